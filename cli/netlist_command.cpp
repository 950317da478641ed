// `orvanta-cli netlist`: one design as a SPICE netlist for ngspice on
// standard output, written by design/netlist.h from the shared parts options.
#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/parts_options.h"
#include "cli/usage_error.h"
#include "design/netlist.h"

namespace cli {

CommandRun AddNetlistCommand(CLI::App& app) {
    auto args = std::make_shared<PartsArgs>();
    CLI::App* netlist = app.add_subcommand(
        "netlist",
        "The design as a SPICE netlist for ngspice: its parts, the potentiometer as its two "
        "halves at the wiper, a supply and a behavioural 555 with the model's figures, with "
        ".meas statements that 'ngspice -b FILE' prints (period, frequency, high time and duty, "
        "or the pulse).");
    AddPartsOptions(*netlist, *args, true);

    return [args](std::ostream& out) {
        const PartsRequest request = ReadParts(*args, true);
        const design::NetlistResult net = design::SpiceNetlist(
            request.circuit, request.parts, request.model, request.supplyVolts, request.node);
        if (!net.ok()) throw UsageError("no netlist: " + net.error);
        out << net.text;
    };
}

}  // namespace cli
