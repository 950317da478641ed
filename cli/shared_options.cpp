// The shared options' texts, registered and read once.
#include "cli/shared_options.h"

#include "cli/arguments.h"
#include "cli/usage_error.h"
#include "cli/value_options.h"
#include "design/request_checks.h"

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
    const Chip chip{ParseModelOption("--model", a.model),
                    ParseValueOption("--supply", a.supply, design::Unit::Volt)};
    if (const std::string why = design::SupplyReason(chip.model, chip.supplyVolts); !why.empty())
        RefuseValue("--supply", a.supply, why);
    return chip;
}

void AddOutputFlags(CLI::App& cmd, OutputArgs& a, std::string_view csvHelp) {
    CLI::Option* json = cmd.add_flag("--json", a.json, "JSON in SI units");
    if (!csvHelp.empty()) cmd.add_flag("--csv", a.csv, std::string(csvHelp))->excludes(json);
}

}  // namespace cli
