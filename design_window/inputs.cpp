// A disabled or empty optional input is not read; the target kind decides
// between the fixed target and the tuning range; an empty temperature range
// is the core's 25 °C. Each value then goes through the design core's request
// checks, as the command line's option for it does.
#include "design_window/inputs.h"

#include <cctype>
#include <utility>

#include "calc/message_text.h"
#include "design/diodes.h"
#include "design/request_checks.h"
#include "design/series.h"
#include "design/text.h"
#include "design/timing_model.h"
#include "design_window/result_text.h"

namespace design_window {

namespace {

bool IsPotSeries(design::SeriesId id) {
    // Potentiometers come in the coarse series only.
    return id == design::SeriesId::POT || id == design::SeriesId::E3 || id == design::SeriesId::E6;
}

std::vector<ChoiceItem> SeriesItems(bool pots) {
    std::vector<ChoiceItem> items;
    for (const design::Series& s : design::AllSeries())
        if (pots ? IsPotSeries(s.id) : s.id != design::SeriesId::POT)
            items.push_back({std::string(s.name), static_cast<int>(s.id)});
    return items;
}

int IndexOf(ChoiceId choice, int value) {
    const std::vector<ChoiceItem> items = ChoiceItems(choice);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].value == value) return static_cast<int>(i);
    return 0;
}

int ValueOf(const Inputs& inputs, ChoiceId choice) {
    const std::vector<ChoiceItem> items = ChoiceItems(choice);
    const auto index = static_cast<std::size_t>(inputs.choices[static_cast<std::size_t>(choice)]);
    return index < items.size() ? items[index].value : items.front().value;
}

bool IsBlank(const std::string& text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// One input's text into `value` (and `high` for a range), or the diode; the
// error, if any.
struct FieldValue {
    double value = 0;
    double high = 0;
    bool empty = false;
    bool isRange = false;
    design::Diode diode;
};

std::string ReadField(const FieldSpec& spec, design::Unit unit, const std::string& text,
                      FieldValue& out) {
    if (spec.id == FieldId::Diode) {
        const std::optional<design::Diode> diode = design::ParseDiode(Trimmed(text));
        if (!diode) return calc::Quoted(text) + ": " + design::DiodeReason();
        out.diode = *diode;
        return {};
    }
    out.isRange =
        spec.range || (spec.id == FieldId::Control && text.find(':') != std::string::npos);
    if (out.isRange) {
        const design::ParsedRange parsed = design::ParseRange(text, unit, spec.domain);
        out.value = parsed.lo;
        out.high = parsed.hi;
        return parsed.error;
    }
    const design::ParsedValue parsed = design::ParseValue(text, unit, spec.domain);
    out.value = parsed.value;
    return parsed.error;
}

// The unit an input reads in: the target and tuning range in seconds for the
// monostable.
design::Unit UnitOf(const FieldSpec& spec, design::Circuit circuit) {
    const bool timing = spec.id == FieldId::Target || spec.id == FieldId::TuningRange;
    return timing && circuit == design::Circuit::Monostable ? design::Unit::Second : spec.unit;
}

void FillRequest(DesignRequest& request, const Inputs& inputs,
                 const std::array<FieldValue, kFieldCount>& v) {
    const auto at = [&v](FieldId id) -> const FieldValue& {
        return v[static_cast<std::size_t>(id)];
    };
    design::SolveOptions& o = request.options;
    o.model = static_cast<design::Model>(ValueOf(inputs, ChoiceId::ChipModel));
    o.supplyVolts = at(FieldId::Supply).value;
    o.rSeries = static_cast<design::SeriesId>(ValueOf(inputs, ChoiceId::RSeries));
    o.cSeries = static_cast<design::SeriesId>(ValueOf(inputs, ChoiceId::CSeries));
    o.potSeries = static_cast<design::SeriesId>(ValueOf(inputs, ChoiceId::PotSeries));
    o.rMin = at(FieldId::RMin).value;
    o.rMax = at(FieldId::RMax).value;
    o.cMin = at(FieldId::CMin).value;
    o.cMax = at(FieldId::CMax).value;
    o.top = 20;
    o.strayFarads = at(FieldId::Stray).value;
    const int kind = ValueOf(inputs, ChoiceId::CapKind);
    if (kind != kCapKindByValue) o.capKind = static_cast<design::CapKind>(kind);
    design::Target& t = request.target;
    const bool mono = request.circuit == design::Circuit::Monostable;
    if (TargetChoiceOf(inputs) == TargetChoice::Range) {
        t.kind = design::TargetKind::Range;
        t.lo = at(FieldId::TuningRange).value;
        t.hi = at(FieldId::TuningRange).high;
    } else {
        t.kind = mono ? design::TargetKind::Pulse : design::TargetKind::Frequency;
        t.value = at(FieldId::Target).value;
        if (design::HasR2(request.circuit) && !at(FieldId::Duty).empty)
            t.dutyPercent = at(FieldId::Duty).value;
    }
    if (request.circuit == design::Circuit::AstableDiode) o.diode = at(FieldId::Diode).diode;
    const FieldValue& control = at(FieldId::Control);
    if (!control.empty) {
        o.control.sourceOhms = at(FieldId::ControlSource).value;
        if (control.isRange) {
            request.controlSpan = design::ControlSpan{control.value, control.high};
            if (t.kind == design::TargetKind::Range) o.controlRange = request.controlSpan;
        } else {
            o.control.volts = control.value;
        }
    }
    design::Tolerances& tol = request.tolerances;
    tol.rPercent = at(FieldId::RTolerance).value;
    tol.cPercent = at(FieldId::CTolerance).value;
    tol.potPercent = at(FieldId::PotTolerance).value;
    const FieldValue& temperature = at(FieldId::Temperature);
    if (!temperature.empty) {
        tol.tempLoCelsius = temperature.value;
        tol.tempHiCelsius = temperature.high;
    }
    if (!at(FieldId::SweepPot).empty &&
        FieldEnabled(FieldId::SweepPot, request.circuit, TargetChoiceOf(inputs)))
        request.sweepPotOhms = at(FieldId::SweepPot).value;
}

std::string& ErrorOf(ReadResult& result, FieldId id) {
    return result.errors[static_cast<std::size_t>(id)];
}

// The design core's checks beyond reading, on the values read; a pair that
// cannot hold together marks both its fields.
void CheckValues(ReadResult& result, design::Circuit circuit,
                 const std::array<FieldValue, kFieldCount>& v, const Inputs& inputs) {
    const auto at = [&v](FieldId id) -> const FieldValue& {
        return v[static_cast<std::size_t>(id)];
    };
    const auto mark = [&result](FieldId id, const std::string& why) {
        if (!why.empty() && ErrorOf(result, id).empty()) ErrorOf(result, id) = why;
    };
    const design::Unit timing =
        circuit == design::Circuit::Monostable ? design::Unit::Second : design::Unit::Hertz;
    const TargetChoice kind = TargetChoiceOf(inputs);
    if (FieldEnabled(FieldId::Target, circuit, kind))
        mark(FieldId::Target, design::TargetReason(at(FieldId::Target).value, timing));
    if (FieldEnabled(FieldId::TuningRange, circuit, kind) && !at(FieldId::TuningRange).empty) {
        mark(FieldId::TuningRange, design::TargetReason(at(FieldId::TuningRange).value, timing));
        mark(FieldId::TuningRange, design::TargetReason(at(FieldId::TuningRange).high, timing));
    }
    if (FieldEnabled(FieldId::Duty, circuit, kind) && !at(FieldId::Duty).empty)
        mark(FieldId::Duty, design::DutyReason(at(FieldId::Duty).value));
    const auto model = static_cast<design::Model>(ValueOf(inputs, ChoiceId::ChipModel));
    const double supply = at(FieldId::Supply).value;
    if (const FieldValue& control = at(FieldId::Control); !control.empty) {
        mark(FieldId::Control,
             control.isRange
                 ? design::ControlRangeReason(model, control.value, control.high, supply)
                 : design::ControlReason(model, control.value, supply));
        if (at(FieldId::ControlSource).value > 0)
            mark(FieldId::ControlSource, design::ControlSourceReason(model));
    }
    for (FieldId id : {FieldId::RTolerance, FieldId::CTolerance, FieldId::PotTolerance})
        mark(id, design::ToleranceReason(at(id).value));
    for (auto [min, max] :
         {std::pair{FieldId::RMin, FieldId::RMax}, std::pair{FieldId::CMin, FieldId::CMax}}) {
        const std::string why = design::LimitsReason(at(min).value, at(max).value);
        mark(min, why);
        mark(max, why);
    }
}

// What the tolerance box cannot be, by the core's own check, on its field.
void CheckTolerances(ReadResult& result, const DesignRequest& request) {
    const std::optional<design::ToleranceFault> fault = design::CheckTolerances(request.tolerances);
    if (!fault) return;
    using F = design::ToleranceField;
    switch (fault->field) {
        case F::Temperature: ErrorOf(result, FieldId::Temperature) = fault->reason; return;
        case F::RTolerance: ErrorOf(result, FieldId::RTolerance) = fault->reason; return;
        case F::PotTolerance: ErrorOf(result, FieldId::PotTolerance) = fault->reason; return;
        case F::CTolerance: ErrorOf(result, FieldId::CTolerance) = fault->reason; return;
        case F::RDrift:
        case F::CDrift: return;  // the window sets no drift
    }
}

bool AllGood(const ReadResult& result) {
    for (const std::string& error : result.errors)
        if (!error.empty()) return false;
    for (const std::string& error : result.choiceErrors)
        if (!error.empty()) return false;
    return true;
}

// A chip model that does not time the circuit, on the model's box.
void CheckChoices(ReadResult& result, const Inputs& inputs) {
    const auto model = static_cast<design::Model>(ValueOf(inputs, ChoiceId::ChipModel));
    if (const std::string why = design::ModelCircuitReason(model, CircuitOf(inputs)); !why.empty())
        result.choiceErrors[static_cast<std::size_t>(ChoiceId::ChipModel)] =
            why + ": choose ideal or a chip";
}

// 1/x of one value's text in `to`; empty when the text does not read.
std::string Reciprocal(const std::string& text, design::Unit from, design::Unit to) {
    const design::ParsedValue parsed = design::ParseValue(text, from);
    if (!parsed.ok()) return {};
    return ResultText(1 / parsed.value, to);
}

std::string ReciprocalRange(const std::string& text, design::Unit from, design::Unit to) {
    const design::ParsedRange parsed = design::ParseRange(text, from);
    if (!parsed.ok()) return {};
    return ResultText(1 / parsed.hi, to) + ":" + ResultText(1 / parsed.lo, to);
}

}  // namespace

design::NodeConditions NodeOf(const DesignRequest& request) {
    const design::SolveOptions& o = request.options;
    design::NodeConditions node = design::TypicalNode(o.strayFarads, o.capKind);
    node.control = o.control;
    if (o.controlRange) node.control.volts = o.controlRange->lo;
    node.diode = o.diode;
    return node;
}

std::vector<ChoiceItem> ChoiceItems(ChoiceId choice) {
    switch (choice) {
        case ChoiceId::Circuit:
            return {{"AstableV1", static_cast<int>(design::Circuit::AstableV1)},
                    {"Monostable", static_cast<int>(design::Circuit::Monostable)},
                    {"AstableV2", static_cast<int>(design::Circuit::AstableV2)},
                    {"AstableDiode", static_cast<int>(design::Circuit::AstableDiode)}};
        case ChoiceId::ChipModel: {
            std::vector<ChoiceItem> items;
            for (design::Model m : design::AllModels())
                items.push_back({std::string(design::ModelName(m)), static_cast<int>(m)});
            return items;
        }
        case ChoiceId::TargetKind:
            return {{"Fixed target", static_cast<int>(TargetChoice::Fixed)},
                    {"Tuning range", static_cast<int>(TargetChoice::Range)}};
        case ChoiceId::RSeries:
        case ChoiceId::CSeries: return SeriesItems(false);
        case ChoiceId::PotSeries: return SeriesItems(true);
        case ChoiceId::CapKind: {
            std::vector<ChoiceItem> items{{std::string(kCapKindByValueText), kCapKindByValue}};
            for (design::CapKind k : design::AllCapKinds())
                items.push_back({std::string(design::CapKindName(k)), static_cast<int>(k)});
            return items;
        }
    }
    return {};
}

int InitialChoice(ChoiceId choice) {
    const design::SolveOptions defaults;
    switch (choice) {
        case ChoiceId::Circuit:
        case ChoiceId::TargetKind:
        case ChoiceId::CapKind: return 0;
        case ChoiceId::ChipModel: return IndexOf(choice, static_cast<int>(defaults.model));
        case ChoiceId::RSeries: return IndexOf(choice, static_cast<int>(defaults.rSeries));
        case ChoiceId::CSeries: return IndexOf(choice, static_cast<int>(defaults.cSeries));
        case ChoiceId::PotSeries: return IndexOf(choice, static_cast<int>(defaults.potSeries));
    }
    return 0;
}

Inputs InitialInputs() {
    Inputs inputs;
    for (const ChoiceSpec& c : kChoices)
        inputs.choices[static_cast<std::size_t>(c.id)] = InitialChoice(c.id);
    for (const FieldSpec& f : kFields) {
        std::string& text = inputs.texts[static_cast<std::size_t>(f.id)];
        text = f.initial;
        if (f.initialUnit) text += " " + std::string(design::UnitSymbol(f.unit));
    }
    return inputs;
}

bool FieldEnabled(FieldId field, design::Circuit circuit, TargetChoice kind) {
    const bool fixed = kind == TargetChoice::Fixed;
    switch (field) {
        case FieldId::Target:
        case FieldId::SweepPot: return fixed;
        case FieldId::Duty: return fixed && design::HasR2(circuit);
        case FieldId::TuningRange: return !fixed;
        case FieldId::Diode: return circuit == design::Circuit::AstableDiode;
        default: return true;
    }
}

design::Circuit CircuitOf(const Inputs& inputs) {
    return static_cast<design::Circuit>(ValueOf(inputs, ChoiceId::Circuit));
}

TargetChoice TargetChoiceOf(const Inputs& inputs) {
    return static_cast<TargetChoice>(ValueOf(inputs, ChoiceId::TargetKind));
}

Inputs WithCircuit(const Inputs& inputs, int circuitIndex) {
    Inputs out = inputs;
    out.choices[static_cast<std::size_t>(ChoiceId::Circuit)] = circuitIndex;
    const bool wasMono = CircuitOf(inputs) == design::Circuit::Monostable;
    const bool isMono = CircuitOf(out) == design::Circuit::Monostable;
    if (wasMono == isMono) return out;
    const design::Unit from = wasMono ? design::Unit::Second : design::Unit::Hertz;
    const design::Unit to = isMono ? design::Unit::Second : design::Unit::Hertz;
    std::string& target = out.texts[static_cast<std::size_t>(FieldId::Target)];
    target = Reciprocal(target, from, to);
    std::string& range = out.texts[static_cast<std::size_t>(FieldId::TuningRange)];
    if (!IsBlank(range)) range = ReciprocalRange(range, from, to);
    return out;
}

std::string RequestText(const DesignRequest& request) {
    const design::Target& t = request.target;
    const design::Unit unit =
        request.circuit == design::Circuit::Monostable ? design::Unit::Second : design::Unit::Hertz;
    std::string text = "Designs for ";
    switch (t.kind) {
        case design::TargetKind::Frequency:
            text += "a " + ResultText(t.value, unit) + " frequency";
            if (t.dutyPercent)
                text += " at " + ResultText(*t.dutyPercent, design::Unit::Percent) + " duty";
            break;
        case design::TargetKind::Pulse: text += "a " + ResultText(t.value, unit) + " pulse"; break;
        case design::TargetKind::Range:
            text += "a tuning range of " + ResultText(t.lo, unit) + " to " + ResultText(t.hi, unit);
            break;
    }
    const design::SolveOptions& o = request.options;
    const std::string source =
        o.control.sourceOhms > 0
            ? " through " + design::FormatPart(o.control.sourceOhms, design::Unit::Ohm)
            : std::string();
    if (o.controlRange)
        text += " over a control voltage of " +
                design::FormatPart(o.controlRange->lo, design::Unit::Volt) + " to " +
                design::FormatPart(o.controlRange->hi, design::Unit::Volt) + source;
    text += " (" + std::string(design::CircuitName(request.circuit));
    if (request.circuit == design::Circuit::AstableDiode)
        text += " with " + design::DiodeText(o.diode);
    text += ", model " + std::string(design::ModelName(o.model)) + ", " +
            design::FormatPart(o.supplyVolts, design::Unit::Volt) + ", R " +
            std::string(design::SeriesOf(o.rSeries).name) + ", C " +
            std::string(design::SeriesOf(o.cSeries).name);
    if (o.control.Driven())
        text +=
            ", control pin at " + design::FormatPart(*o.control.volts, design::Unit::Volt) + source;
    return text + ")";
}

std::string ModelNote(design::Model model) {
    switch (model) {
        case design::Model::Window:
            return "window: the calculator\u2019s own constants, so a design opens in the "
                   "Calculator with the same figures.";
        case design::Model::Ideal:
            return "ideal: comparator levels at exactly 1/3 and 2/3 of the supply, no delays.";
        default:
            return std::string(design::ModelName(model)) +
                   ": the chip\u2019s datasheet levels, delays and discharge.";
    }
}

std::string CapKindNote(int value) {
    if (value == kCapKindByValue) {
        const auto farads = [](double value) {
            return design::FormatPart(value, design::Unit::Farad);
        };
        return "By each design's value, as a parts catalogue stocks them: c0g up to " +
               farads(design::kC0GMaxFarads) + ", x7r up to " + farads(design::kX7RMaxFarads) +
               ", alu above.";
    }
    const design::CapKindFacts& facts = design::FactsOf(static_cast<design::CapKind>(value));
    return std::string(design::CapKindName(facts.kind)) + ": \u00b1" +
           design::FormatPart(facts.tolerancePercent, design::Unit::Percent) +
           " tolerance; leakage limit: " + std::string(facts.source) + ".";
}

std::string FieldTip(FieldId field) {
    std::string tip(Field(field).tip);
    if (field == FieldId::Diode) tip += " The table: " + design::DiodeNames() + ".";
    return tip;
}

std::string_view TargetName(design::Circuit circuit) {
    return circuit == design::Circuit::Monostable ? kTargetPulseName
                                                  : Field(FieldId::Target).accessibleName;
}

std::string FieldTextError(FieldId field, design::Circuit circuit, const std::string& text) {
    const FieldSpec& spec = Field(field);
    if (spec.optional && IsBlank(text)) return {};
    FieldValue value;
    return ReadField(spec, UnitOf(spec, circuit), text, value);
}

ReadResult ReadRequest(const Inputs& inputs) {
    ReadResult result;
    const design::Circuit circuit = CircuitOf(inputs);
    const TargetChoice kind = TargetChoiceOf(inputs);
    std::array<FieldValue, kFieldCount> values{};
    for (const FieldSpec& spec : kFields) {
        const auto i = static_cast<std::size_t>(spec.id);
        // The tuning range is what a range asks: it may not be empty then.
        const bool optional = spec.optional && spec.id != FieldId::TuningRange;
        values[i].empty = optional && IsBlank(inputs.texts[i]);
        if (!values[i].empty && FieldEnabled(spec.id, circuit, kind))
            result.errors[i] = ReadField(spec, UnitOf(spec, circuit), inputs.texts[i], values[i]);
    }
    CheckChoices(result, inputs);
    if (!AllGood(result)) return result;
    CheckValues(result, circuit, values, inputs);
    if (!AllGood(result)) return result;
    DesignRequest request;
    request.circuit = circuit;
    FillRequest(request, inputs, values);
    CheckTolerances(result, request);
    if (AllGood(result)) result.request = request;
    return result;
}

}  // namespace design_window
