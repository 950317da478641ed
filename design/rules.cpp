// The design rules, each a comparison of the design against one chip-table
// figure (or, for stray capacitance, a fixed 100 pF), with the figure quoted.
#include "design/rules.h"

#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "design/chips.h"
#include "design/defaults.h"
#include "design/engineering.h"

namespace design {
namespace {

constexpr double kCBelowStrayFarads = 100e-12;

// "TLC555 discharge current 10 mA maximum (TI TLC555 datasheet ..., table: condition)"
std::string Cite(const ChipFigure& f) {
    std::string s(ChipName(f.chip));
    s += ' ';
    s += QuantityName(f.quantity);
    s += ' ';
    s += f.unit == Unit::None ? std::to_string(f.value) : FormatPart(f.value, f.unit);
    s += ' ';
    s += FigureKindName(f.kind);
    s += " (";
    s += f.datasheet;
    s += ", ";
    s += f.table;
    s += ": ";
    s += f.condition;
    s += ")";
    return s;
}

const ChipFigure* Limit(Chip chip, Quantity q) {
    if (const ChipFigure* f = FindFigure(chip, q, FigureKind::Maximum)) return f;
    return FindFigure(chip, q, FigureKind::Typical);
}

// The relative change of a charging interval when the threshold input draws
// `current` from the timing node: the capacitor then heads for V - I R.
double ThresholdShift(double v, double from, double to, double r, double current) {
    const double nominal = std::log((v - from) / (v - to));
    const double target = v - current * r;
    if (!(target > to)) return HUGE_VAL;
    return std::log((target - from) / (target - to)) / nominal - 1;
}

// The largest current into the discharge pin. In the monostable the switch
// holds the capacitor down while R1 and the track carry the supply into it.
// In AstableV1 (and AstableDiode) it closes with C at the upper level: C dumps through R2 into
// the switch's on-resistance while R1 still feeds the same node, whose
// voltage is the conductance-weighted mean of the supply and C.
double DischargePeak(Circuit circuit, double v, double capVolts, double r1, double r2, double ron) {
    if (!HasR2(circuit)) return v / r1;
    if (!(ron > 0)) return r2 > 0 ? v / r1 + capVolts / r2 : HUGE_VAL;
    if (!(r2 > 0)) return capVolts / ron;
    const double node = (v / r1 + capVolts / r2) / (1 / r1 + 1 / r2 + 1 / ron);
    return node / ron;
}

// Where a rule's warnings go: each under the id of the rule's row.
struct RuleOutput {
    std::string_view id;
    std::vector<Warning>& warnings;
    void Add(std::string message, std::string figure) {
        warnings.push_back({id, std::move(message), std::move(figure)});
    }
};

// The parts against the solver's default limits (defaults.h). A capacitor
// below them is c-below-stray's; a zero resistor is a choice, not a slip.
void AddLimitWarnings(RuleOutput& out, Circuit circuit, const DesignParts& parts) {
    const std::string limits = FormatPart(defaults::kRMinOhms.value, Unit::Ohm) + " to " +
                               FormatPart(defaults::kRMaxOhms.value, Unit::Ohm) + ", " +
                               FormatPart(defaults::kCMinFarads.value, Unit::Farad) + " to " +
                               FormatPart(defaults::kCMaxFarads.value, Unit::Farad);
    const auto resistor = [&](std::string_view name, double ohms) {
        if (ohms == 0) return;
        const bool below = ohms < defaults::kRMinOhms.value;
        if (!below && !(ohms > defaults::kRMaxOhms.value)) return;
        out.Add(std::string(name) + " = " + FormatPart(ohms, Unit::Ohm) + " is " +
                    (below ? "below " + FormatPart(defaults::kRMinOhms.value, Unit::Ohm) +
                                 ", the smallest resistor the solver takes"
                           : "above " + FormatPart(defaults::kRMaxOhms.value, Unit::Ohm) +
                                 ", the largest resistor the solver takes") +
                    "; check its unit",
                "the solver's default limits: " + limits);
    };
    resistor("R1", parts.r1Ohms);
    if (HasR2(circuit)) resistor("R2", parts.r2Ohms);
    resistor("the potentiometer", parts.potOhms);
    if (parts.capFarads > defaults::kCMaxFarads.value) {
        out.Add("C = " + FormatPart(parts.capFarads, Unit::Farad) + " is above " +
                    FormatPart(defaults::kCMaxFarads.value, Unit::Farad) +
                    ", the largest capacitor the solver takes; a number without a "
                    "prefix is in farads: write 0.1u for 0.1 µF",
                "the solver's default limits: " + limits);
    }
}

// What the rules read: the design, and for a model of a chip the chip, its
// name and its parameters at the supply.
struct RuleInput {
    Model model;
    Circuit circuit;
    const DesignParts& parts;
    double v;
    std::optional<Chip> chip;
    std::string name;
    ChipParameters params;
    double timing;  // R1 and the wiper's part of the track
};

RuleInput MakeRuleInput(Model model, Circuit circuit, const DesignParts& parts, double v) {
    RuleInput in{model, circuit, parts, v, ChipOf(model), {}, {}, 0};
    if (in.chip) {
        in.name = ChipName(*in.chip);
        in.params = ParametersOf(model, v);
        in.timing = parts.r1Ohms + EffectivePotOhms(parts.potOhms, parts.wiper);
    }
    return in;
}

void RuleCBelowStray(const RuleInput& in, RuleOutput& out) {
    if (!(in.parts.capFarads < kCBelowStrayFarads)) return;
    out.Add("C = " + FormatPart(in.parts.capFarads, Unit::Farad) +
                " is below 100 pF, where the stray capacitance of the pins and "
                "the board (a few pF) shifts the timing",
            "100 pF");
}

void RuleSupplyRange(const RuleInput& in, RuleOutput& out) {
    const ChipFigure* low = FindFigure(*in.chip, Quantity::SupplyVoltage, FigureKind::Minimum);
    const ChipFigure* high = FindFigure(*in.chip, Quantity::SupplyVoltage, FigureKind::Maximum);
    if (!((low && in.v < low->value) || (high && in.v > high->value))) return;
    out.Add("the supply " + FormatPart(in.v, Unit::Volt) + " is outside the " + in.name +
                "'s range of " + FormatPart(low ? low->value : 0, Unit::Volt) + " to " +
                FormatPart(high ? high->value : 0, Unit::Volt),
            (low ? Cite(*low) : std::string()) + (low && high ? "; " : "") +
                (high ? Cite(*high) : std::string()));
}

// The timing resistance drives more current through a pin than the chip is
// specified for: out of the output in AstableV2, into the discharge pin
// otherwise.
void RulePinCurrent(const RuleInput& in, RuleOutput& out) {
    const PinCurrent pin =
        PeakPinCurrent(*in.chip, in.params, in.circuit, in.v, in.timing, in.parts.r2Ohms);
    if (!pin.Exceeded() || !(in.timing > 0)) return;
    const ChipFigure& f = *pin.rating;
    std::string what = "R1 + RV1 = " + FormatPart(in.timing, Unit::Ohm);
    if (in.circuit == Circuit::AstableV2) {
        out.Add(what + " draws " + FormatResult(pin.amps, Unit::Ampere) +
                    " from the output, above the " + FormatPart(f.value, Unit::Ampere) + " the " +
                    in.name + " is specified for",
                Cite(f));
        return;
    }
    if (HasR2(in.circuit)) {
        what += " from the supply and R2 = " + FormatPart(in.parts.r2Ohms, Unit::Ohm) +
                " from C at " + FormatPart(in.params.upperLevel * in.v, Unit::Volt) +
                ", with the switch's " + FormatPart(in.params.dischargeOhms, Unit::Ohm) + ",";
    }
    what += " let " + FormatResult(pin.amps, Unit::Ampere);
    out.Add(what + " into the discharge pin, above the " + FormatPart(f.value, Unit::Ampere) +
                " the " + in.name + " is specified for",
            Cite(f));
}

// The threshold input's current, drawn through the timing resistance, moves
// the charging interval by more than 1 %.
void RuleThresholdCurrent(const RuleInput& in, RuleOutput& out) {
    const ChipFigure* f = Limit(*in.chip, Quantity::ThresholdCurrent);
    if (!f) return;
    const double upper = in.params.upperLevel * in.v;
    double r = in.timing;
    double from = in.params.lowerLevel * in.v;
    if (in.circuit == Circuit::AstableV1) r = in.timing + in.parts.r2Ohms;
    if (in.circuit == Circuit::Monostable) from = 0;
    const double shift = ThresholdShift(in.v, from, upper, r, f->value);
    if (!(shift > 0.01 || shift < -0.01)) return;
    const std::string what = std::isfinite(shift)
                                 ? "shifts the timing by " +
                                       FormatResult(std::fabs(shift) * 100, Unit::Percent) +
                                       ", more than 1 %"
                                 : "holds the capacitor below the threshold: it never switches";
    out.Add("the timing resistance " + FormatPart(r, Unit::Ohm) + " with the threshold current " +
                FormatPart(f->value, Unit::Ampere) + " " + what,
            Cite(*f));
}

void RuleMaxFrequency(const RuleInput& in, RuleOutput& out) {
    if (in.circuit == Circuit::Monostable) return;
    const ChipFigure* f = FindFigure(*in.chip, Quantity::MaxFrequency, FigureKind::Typical);
    if (!f) return;
    const Timing t = Predict(in.model, in.circuit, in.parts, in.v);
    if (!t.ok() || !(t.frequencyHz > f->value)) return;
    const auto [frequency, limit] = FormatApart(t.frequencyHz, f->value, Unit::Hertz);
    out.Add(frequency + " is above the " + in.name + "'s typical maximum of " + limit, Cite(*f));
}

// AstableV2 charges C from the output, whose high level a bipolar chip holds
// well below the supply.
void RuleOutputFedBipolar(const RuleInput& in, RuleOutput& out) {
    if (in.circuit != Circuit::AstableV2 || !IsBipolar(*in.chip)) return;
    const ChipFigure* drop = Limit(*in.chip, Quantity::OutputHighDrop);
    const double dropVolts = drop ? drop->value : in.params.outputHighDropVolts;
    const double outputHigh = in.v - dropVolts;
    const double upper = in.params.upperLevel * in.v;
    out.Add("the " + in.name + "'s output high may sit " + FormatPart(dropVolts, Unit::Volt) +
                " below the supply, at " + FormatPart(outputHigh, Unit::Volt) +
                (outputHigh > upper
                     ? ", only " + FormatPart(outputHigh - upper, Unit::Volt) +
                           " above the upper threshold " + FormatPart(upper, Unit::Volt)
                     : ", which does not reach the upper threshold " +
                           FormatPart(upper, Unit::Volt) + ": the oscillator can stall") +
                "; a CMOS 555 swings to the rails",
            drop ? Cite(*drop) : std::string());
}

void RulePartLimits(const RuleInput& in, RuleOutput& out) {
    AddLimitWarnings(out, in.circuit, in.parts);
}

// Which models a rule reads: every model, or only those of a chip (not
// `window` and `ideal`), whose figures it compares against.
enum class RuleScope : unsigned char { AnyModel, ChipModels };

struct RuleRow {
    std::string_view id;
    RuleScope scope;
    void (*check)(const RuleInput&, RuleOutput&);
};

// In the order the warnings are listed.
constexpr std::array<RuleRow, 7> kRuleTable = {{
    {rule::kCBelowStray, RuleScope::AnyModel, RuleCBelowStray},
    {rule::kSupplyOutOfRange, RuleScope::ChipModels, RuleSupplyRange},
    {rule::kRBelowMinimum, RuleScope::ChipModels, RulePinCurrent},
    {rule::kRAboveMaximum, RuleScope::ChipModels, RuleThresholdCurrent},
    {rule::kAboveMaxFrequency, RuleScope::ChipModels, RuleMaxFrequency},
    {rule::kOutputFedBipolar, RuleScope::ChipModels, RuleOutputFedBipolar},
    {rule::kPartOutsideLimits, RuleScope::AnyModel, RulePartLimits},
}};

}  // namespace

std::vector<Warning> CheckLimits(Circuit circuit, const DesignParts& parts) {
    std::vector<Warning> warnings;
    RuleOutput out{rule::kPartOutsideLimits, warnings};
    AddLimitWarnings(out, circuit, parts);
    return warnings;
}

double PeakPinAmps(const ChipParameters& params, Circuit circuit, double supplyVolts,
                   double timingOhms, double r2Ohms) {
    if (!(timingOhms > 0)) return HUGE_VAL;
    // AstableV2: the output drives the timing resistor, most just after it
    // switches, with the capacitor a level away.
    if (circuit == Circuit::AstableV2) return params.upperLevel * supplyVolts / timingOhms;
    return DischargePeak(circuit, supplyVolts, params.upperLevel * supplyVolts, timingOhms, r2Ohms,
                         params.dischargeOhms);
}

const ChipFigure* PinCurrentRating(Chip chip, Circuit circuit) {
    return Limit(
        chip, circuit == Circuit::AstableV2 ? Quantity::OutputCurrent : Quantity::DischargeCurrent);
}

PinCurrent PeakPinCurrent(Chip chip, const ChipParameters& params, Circuit circuit,
                          double supplyVolts, double timingOhms, double r2Ohms) {
    return {PeakPinAmps(params, circuit, supplyVolts, timingOhms, r2Ohms),
            PinCurrentRating(chip, circuit)};
}

std::vector<Warning> CheckRules(Model model, Circuit circuit, const DesignParts& parts,
                                double supplyVolts) {
    const RuleInput in = MakeRuleInput(model, circuit, parts, supplyVolts);
    std::vector<Warning> warnings;
    for (const RuleRow& row : kRuleTable) {
        if (row.scope == RuleScope::ChipModels && !in.chip) continue;
        RuleOutput out{row.id, warnings};
        row.check(in, out);
    }
    return warnings;
}

std::optional<Warning> CheckCapKind(CapKind kind, double workingVolts) {
    if (!AboveDcBiasLimit(kind, workingVolts)) return std::nullopt;
    const CapKindFacts& f = FactsOf(kind);
    std::string name(CapKindName(kind));
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return Warning{rule::kCDcBias,
                   "C sees up to " + FormatPart(workingVolts, Unit::Volt) + ", above " +
                       FormatPart(f.biasFraction * 100, Unit::Percent) + " of a typical " + name +
                       " part's " + FormatPart(f.biasRatedVolts, Unit::Volt) +
                       " rating: a class-2 ceramic loses capacitance under DC bias; choose a "
                       "higher rating or a C0G or film part",
                   std::string(f.biasSource)};
}

}  // namespace design
