// Arguments meant to break the command line: each is refused with its own
// one-line message on standard error, exit status 2 and nothing on standard
// output. A NUL byte cannot travel in a process's argv (the kernel ends the
// argument there), so it is given to RunCli in process, as the whole-command
// fuzz target does.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/run_cli.h"
#include "tests/cli/run_process.h"

namespace cli {
namespace {

using process::RunCliProcess;

struct HostileCase {
    const char* name;
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
    std::vector<std::string> args;
    std::string message;  // the whole of standard error
};

const std::vector<std::string> kAnalyze{"analyze", "AstableV1", "--r2", "1k"};

std::vector<std::string> Analyze(std::vector<std::string> more) {
    std::vector<std::string> args = kAnalyze;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

const std::string kLong(100000, '1');

std::vector<HostileCase> HostileCases() {
    return {
        {"empty_value",
         {"solve", "AstableV1", "--freq", ""},
         "orvanta-cli solve: --freq \"\": empty\n"},
        {"overflow",
         {"solve", "AstableV1", "--freq", "1e999"},
         "orvanta-cli solve: --freq \"1e999\": out of range\n"},
        {"negative_zero",
         {"solve", "AstableV1", "--freq", "-0"},
         "orvanta-cli solve: --freq \"-0\": must be greater than zero\n"},
        {"two_prefixes", Analyze({"--r1", "4k7k", "--cap", "1n"}),
         "orvanta-cli analyze: --r1 \"4k7k\": a prefix after an RKM code\n"},
        {"two_points", Analyze({"--r1", "1k", "--cap", "1..2"}),
         "orvanta-cli analyze: --cap \"1..2\": more than one decimal point\n"},
        {"comma_as_point",
         {"solve", "AstableV1", "--freq", "1,5k"},
         "orvanta-cli solve: --freq \"1,5k\": use \".\" as the decimal point\n"},
        {"hundred_thousand_characters", Analyze({"--cap", "1n", "--r1", kLong}),
         "orvanta-cli analyze: --r1 \"" + kLong.substr(0, 40) +
             "...\" (100000 bytes): longer than 64 characters\n"},
        {"newline_in_value", Analyze({"--r1", "1k", "--cap", "1n\nrm"}),
         "orvanta-cli analyze: --cap \"1n\\x0Arm\": unexpected \"\\x0Arm\" (expected F)\n"},
        {"unknown_capacitor_kind", Analyze({"--r1", "1k", "--cap", "1n", "--cap-kind", "mica"}),
         "orvanta-cli analyze: --cap-kind \"mica\": not a capacitor kind (c0g, film, x7r, x5r, "
         "alu, tantalum)\n"},
        {"negative_stray",
         {"netlist", "Monostable", "--r1", "1k", "--cap", "1n", "--stray", "-1p"},
         "orvanta-cli netlist: --stray \"-1p\": must not be negative\n"},
        {"never_switches",
         {"analyze", "Monostable", "--r1", "1", "--cap", "1u", "--model", "tlc555"},
         "orvanta-cli analyze: Monostable does not run with these parts in model tlc555: the "
         "discharge switch holds the capacitor at 4.67 V (the supply divided by the timing "
         "resistance and the switch's on-resistance), above the 3.33 V threshold: the timer never "
         "switches\n"},
        {"negative_tolerance", Analyze({"--r1", "1k", "--cap", "1n", "--r-tol", "-1"}),
         "orvanta-cli analyze: --r-tol \"-1\": must not be negative\n"},
        {"whole_tolerance", Analyze({"--r1", "1k", "--cap", "1n", "--c-tol", "100"}),
         "orvanta-cli analyze: --c-tol \"100\": a tolerance must be below 100 %\n"},
        {"range_lo_above_hi",
         {"solve", "AstableV1", "--range", "2k:200"},
         "orvanta-cli solve: --range \"2k:200\": low end above high end\n"},
        {"temperature_lo_above_hi", Analyze({"--r1", "1k", "--cap", "1n", "--temp", "85:-40"}),
         "orvanta-cli analyze: --temp \"85:-40\": low end above high end\n"},
        {"temperature_below_absolute_zero",
         Analyze({"--r1", "1k", "--cap", "1n", "--temp", "-300:25"}),
         "orvanta-cli analyze: --temp \"-300:25\": below absolute zero (-273.15 °C)\n"},
        // 1 - 20000 ppm/°C x 60 °C: C at -20 % of its value at 85 °C.
        {"capacitor_drift_through_zero",
         Analyze({"--r1", "1k", "--cap", "1n", "--temp", "25:85", "--c-tc", "-20000"}),
         "orvanta-cli analyze: --c-tc \"-20000\": takes the capacitor to zero or below at "
         "85 °C\n"},
        // 1 + 20000 ppm/°C x -65 °C at the cold end.
        {"resistor_drift_through_zero",
         Analyze({"--r1", "1k", "--cap", "1n", "--temp", "-40:25", "--r-tc", "20000"}),
         "orvanta-cli analyze: --r-tc \"20000\": takes the resistors to zero or below at "
         "-40 °C\n"},
        {"limits_crossed",
         {"solve", "AstableV1", "--freq", "1k", "--r-min", "10M", "--r-max", "1k"},
         "orvanta-cli solve: --r-min \"10M\" is above --r-max \"1k\"\n"},
        {"zero_capacitance", Analyze({"--r1", "1k", "--cap", "0"}),
         "orvanta-cli analyze: --cap \"0\": must be greater than zero\n"},
        {"unknown_series",
         {"series", "E7"},
         "orvanta-cli series: NAME \"E7\": not a series (E3, E6, E12, E24, E48, E96, E192 or "
         "POT)\n"},
        {"unknown_series_option",
         {"solve", "AstableV1", "--freq", "1k", "--c-series", "E5"},
         "orvanta-cli solve: --c-series \"E5\": not a series (E3, E6, E12, E24, E48, E96, E192 or "
         "POT)\n"},
        {"unknown_chip",
         {"chips", "NE556"},
         "orvanta-cli chips: CHIP \"NE556\": not a chip (ICM7555, TLC555, LMC555 or NE555)\n"},
        {"unknown_model",
         {"solve", "AstableV1", "--freq", "1k", "--model", "ne556"},
         "orvanta-cli solve: --model \"ne556\": not a model (window, ideal, icm7555, tlc555, "
         "lmc555 "
         "or ne555)\n"},
        {"unknown_circuit",
         {"calc", "Astable"},
         "orvanta-cli calc: CIRCUIT \"Astable\": not a circuit (AstableV1, Monostable, "
         "AstableV2 or AstableDiode)\n"},
        {"duty_the_circuit_cannot_give",
         {"solve", "AstableV1", "--freq", "1k", "--duty", "40"},
         "orvanta-cli solve: AstableV1 cannot give a 40 % duty cycle: its output is high while C "
         "charges through R1 and R2 and low while it discharges through R2 alone, so its duty "
         "cycle is always above 50 % and below 100 % (AstableDiode: any)\n"},
        {"wiper_beyond_travel",
         {"calc", "AstableV1", "--wiper", "1001"},
         "orvanta-cli calc: --wiper \"1001\": not a wiper position (a whole number from 0 to "
         "1000)\n"},
        {"empty_separator",
         {"calc", "AstableV1", "--separator", ""},
         "orvanta-cli calc: --separator \"\": not a decimal separator (one character, not a digit, "
         "letter, sign or blank)\n"},
        {"letter_separator_reads_as_exponent",
         {"calc", "Monostable", "--separator", "e", "--wiper", "0"},
         "orvanta-cli calc: --separator \"e\": not a decimal separator (one character, not a "
         "digit, letter, sign or blank)\n"},
        {"no_target",
         {"solve", "AstableV1"},
         "orvanta-cli solve: give one target: --freq, --pulse or --range\n"},
        {"faster_than_any_timer",
         {"solve", "AstableV1", "--freq", "999G"},
         "orvanta-cli solve: --freq \"999G\": above 3 MHz: no 555-family timer runs faster "
         "(LMC555, 3 MHz)\n"},
        {"shorter_than_any_timer",
         {"solve", "Monostable", "--pulse", "1p"},
         "orvanta-cli solve: --pulse \"1p\": below 100 ns: shorter than a 555-family timer's own "
         "delay\n"},
        {"range_past_any_timer",
         {"solve", "AstableV2", "--range", "1M:10M"},
         "orvanta-cli solve: --range \"1M:10M\": above 3 MHz: no 555-family timer runs faster "
         "(LMC555, 3 MHz)\n"},
        {"pulse_of_an_oscillator",
         {"solve", "AstableV2", "--pulse", "1m"},
         "orvanta-cli solve: --pulse: AstableV2 oscillates; use --freq\n"},
        {"samples_zero", Analyze({"--r1", "1k", "--cap", "1n", "--samples", "0"}),
         "orvanta-cli analyze: --samples \"0\": not a whole number from 1 to 10000000\n"},
        {"unknown_option",
         {"sweep", "AstableV1", "--frobnicate"},
         "orvanta-cli sweep: The following argument was not expected: --frobnicate (see "
         "'orvanta-cli sweep --help')\n"},
        {"no_command", {}, "orvanta-cli: A subcommand is required (see 'orvanta-cli --help')\n"},
    };
}

class HostileArguments : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileArguments, RefusedWithOneLineAndStatusTwo) {
    const HostileCase& c = GetParam();
    const auto r = RunCliProcess(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileArguments, ::testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileArguments, NulByteInProcess) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"solve", "AstableV1", "--freq", std::string("1k\0", 3)},
          std::vector<std::string>{"calc", std::string("Astable\0V1", 10)}}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(args, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("\\x00"), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find('\0'), std::string::npos);
        EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
    }
}

}  // namespace
}  // namespace cli
