// The shared options' texts, registered and read once.
#include "cli/shared_options.h"

#include "cli/arguments.h"
#include "cli/usage_error.h"
#include "cli/value_options.h"
#include "design/engineering.h"
#include "design/request_checks.h"
#include "design/text.h"

namespace cli {

std::string OptionDefault(std::string_view text) {
    return " (" + std::string(text) + ")";
}

void AddCircuitOption(CLI::App& cmd, std::string& circuit) {
    cmd.add_option("CIRCUIT", circuit, CircuitNames())->required();
}

void AddChipOptions(CLI::App& cmd, ChipArgs& a) {
    cmd.add_option("--model", a.model,
                   ModelNames() + OptionDefault(design::defaults::kModel) +
                       "; ideal for AstableDiode, which the calculator's window model has not");
    cmd.add_option("--supply", a.supply,
                   "supply voltage" + OptionDefault(design::defaults::kSupplyVolts.text));
}

Chip ReadChip(const ChipArgs& a, design::Circuit circuit) {
    const std::string model = a.model.value_or(
        design::CalcCircuitOf(circuit) ? std::string(design::defaults::kModel)
                                       : std::string(design::ModelName(design::Model::Ideal)));
    const Chip chip{ParseModelOption("--model", model),
                    ParseValueOption("--supply", a.supply, design::Unit::Volt)};
    if (const std::string why = design::SupplyReason(chip.model, chip.supplyVolts); !why.empty())
        RefuseValue("--supply", a.supply, why);
    return chip;
}

std::string CapKindNames() {
    std::string names;
    for (design::CapKind k : design::AllCapKinds()) {
        if (!names.empty()) names += ", ";
        names += design::CapKindName(k);
    }
    return names;
}

void AddNodeOptions(CLI::App& cmd, NodeArgs& a, std::string_view controlRange) {
    using design::FormatPart;
    using design::Unit;
    cmd.add_option("--stray", a.stray,
                   "board and pin capacitance at the timing node, added to C in every model but "
                   "window" +
                       OptionDefault(design::defaults::kStrayFarads.text));
    cmd.add_option("--cap-kind", a.capKind,
                   "the capacitor's kind: " + CapKindNames() +
                       "; it sets C's leakage and, in analyze, the default --c-tol and --c-tc "
                       "(by its value: c0g up to " +
                       FormatPart(design::kC0GMaxFarads, Unit::Farad) + ", x7r up to " +
                       FormatPart(design::kX7RMaxFarads, Unit::Farad) + ", alu above)");
    cmd.add_option("--control", a.control,
                   "a voltage driven onto the control pin (5): the upper level moves to it and "
                   "the lower to half of it; above 0 V and below the supply, not in window "
                   "(open when not given)" +
                       std::string(controlRange));
    cmd.add_option("--control-r", a.controlR,
                   "the control source's resistance, against the chip's internal divider "
                   "(ideal: the NE555's 5 kΩ ladder)" +
                       OptionDefault("0"));
    cmd.add_option("--diode", a.diode,
                   "AstableDiode's diode: " + design::DiodeNames() +
                       " (SPICE cards), or ideal:V for a fixed drop of V volts" +
                       OptionDefault(design::kDefaultDiode));
}

bool IsControlRange(const NodeArgs& a) {
    return a.control && a.control->find(':') != std::string::npos;
}

namespace {

void CheckControl(const NodeArgs& a, const Chip& chip, double volts) {
    if (const std::string why = design::ControlReason(chip.model, volts, chip.supplyVolts);
        !why.empty())
        RefuseValue("--control", *a.control, why);
}

}  // namespace

ControlRange ReadControlRange(const NodeArgs& a, const Chip& chip) {
    const Range r = ParseRangeOption("--control", a.control.value_or(""), design::Unit::Volt,
                                     design::Domain::Any);
    CheckControl(a, chip, r.lo);
    CheckControl(a, chip, r.hi);
    if (!(r.lo < r.hi))
        RefuseValue("--control", *a.control, "the low end must be below the high end");
    return {r.lo, r.hi};
}

design::NodeConditions ReadNode(const NodeArgs& a, const Chip& chip, design::Circuit circuit,
                                bool sourceAlone) {
    const double stray =
        ParseValueOption("--stray", a.stray, design::Unit::Farad, design::Domain::NonNegative);
    std::optional<design::CapKind> kind;
    if (a.capKind) {
        kind = design::FindCapKind(*a.capKind);
        if (!kind)
            RefuseValue("--cap-kind", *a.capKind, "not a capacitor kind (" + CapKindNames() + ")");
    }
    design::NodeConditions node = design::TypicalNode(stray, kind);
    if (a.controlR) {
        node.control.sourceOhms = ParseValueOption("--control-r", *a.controlR, design::Unit::Ohm,
                                                   design::Domain::NonNegative);
        if (const std::string why = design::ControlSourceReason(chip.model); !why.empty())
            RefuseValue("--control-r", *a.controlR, why);
        if (!a.control && !sourceAlone) throw UsageError("--control-r needs --control");
    }
    if (a.control && !IsControlRange(a)) {
        node.control.volts =
            ParseValueOption("--control", *a.control, design::Unit::Volt, design::Domain::Any);
        CheckControl(a, chip, *node.control.volts);
    }
    if (a.diode) {
        if (circuit != design::Circuit::AstableDiode)
            throw UsageError("--diode: " + std::string(design::CircuitName(circuit)) +
                             " has no diode; AstableDiode has");
        const auto diode = design::ParseDiode(*a.diode);
        if (!diode) {
            RefuseValue("--diode", *a.diode, design::DiodeReason());
        }
        node.diode = *diode;
    }
    return node;
}

void AddOutputFlags(CLI::App& cmd, OutputArgs& a, std::string_view csvHelp) {
    CLI::Option* json = cmd.add_flag("--json", a.json, "JSON in SI units");
    if (!csvHelp.empty()) cmd.add_flag("--csv", a.csv, std::string(csvHelp))->excludes(json);
}

}  // namespace cli
