// The shared options' texts, registered and read once.
#include "cli/shared_options.h"

#include "cli/arguments.h"
#include "cli/usage_error.h"
#include "cli/value_options.h"
#include "design/engineering.h"

namespace cli {

std::string OptionDefault(std::string_view text) {
    return " (" + std::string(text) + ")";
}

void AddCircuitOption(CLI::App& cmd, std::string& circuit) {
    cmd.add_option("CIRCUIT", circuit, CircuitNames())->required();
}

void AddChipOptions(CLI::App& cmd, ChipArgs& a) {
    cmd.add_option("--model", a.model, ModelNames() + OptionDefault(design::defaults::kModel));
    cmd.add_option("--supply", a.supply,
                   "supply voltage" + OptionDefault(design::defaults::kSupplyVolts.text));
}

Chip ReadChip(const ChipArgs& a) {
    return {ParseModelOption("--model", a.model),
            ParseValueOption("--supply", a.supply, design::Unit::Volt)};
}

std::string CapKindNames() {
    std::string names;
    for (design::CapKind k : design::AllCapKinds()) {
        if (!names.empty()) names += ", ";
        names += design::CapKindName(k);
    }
    return names;
}

void AddNodeOptions(CLI::App& cmd, NodeArgs& a) {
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
}

design::NodeConditions ReadNode(const NodeArgs& a) {
    const double stray =
        ParseValueOption("--stray", a.stray, design::Unit::Farad, design::Domain::NonNegative);
    std::optional<design::CapKind> kind;
    if (a.capKind) {
        kind = design::FindCapKind(*a.capKind);
        if (!kind)
            RefuseValue("--cap-kind", *a.capKind, "not a capacitor kind (" + CapKindNames() + ")");
    }
    return design::TypicalNode(stray, kind);
}

void AddOutputFlags(CLI::App& cmd, OutputArgs& a, std::string_view csvHelp) {
    CLI::Option* json = cmd.add_flag("--json", a.json, "JSON in SI units");
    if (!csvHelp.empty()) cmd.add_flag("--csv", a.csv, std::string(csvHelp))->excludes(json);
}

}  // namespace cli
