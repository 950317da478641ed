// What a bench user trips over, through the program itself: supplies outside
// the chip's range, units typed the way engineers type them, the chip's own
// spread in the worst case, output that hides or invents digits, and the
// facts a board needs (the first cycle, the reset pin, the supply current,
// an electrolytic's tolerance). Text rows check what a reader sees; number
// rows check the --json figures against computations made here.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/run_process.h"

namespace cli {
namespace {

using process::Args;
using process::RunCliProcess;
using process::With;

// One text row: the command line to run, the exit status it must end with, substrings that must
// show up in its output and substrings that must not. The command line starts with the subcommand
// and carries no --json, so what is matched is the human-readable text.
struct TextCase {
    // Used as the test's name by the instantiation's name generator and by PrintTo, so each tag
    // must be unique within the suite and made only of letters, digits and underscores.
    const char* tag;  // what the row pins
    Args args;
    int status;
    // Searched in standard output and standard error joined together, so a row does not pin which
    // stream the text is written to; warnings and refusals can land on either.
    std::vector<std::string> present;  // in standard output or standard error
    // Defaults to empty so rows with nothing to rule out can stop after `present`.
    std::vector<std::string> absent = {};
};

// Found by argument-dependent lookup in this namespace; gtest calls it when it prints a failing
// parameter, so a failure shows the row's tag instead of a raw byte dump of the struct.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.tag;
}

// Holds no state of its own; each test instance only reads its row through GetParam.
class BenchText : public testing::TestWithParam<TextCase> {};

// Runs the program once per row and checks status, wanted text and unwanted text in that order;
// every failed check prints the whole output so the row can be diagnosed from the log.
TEST_P(BenchText, SaysWhatTheBenchNeeds) {
    const TextCase& c = GetParam();
    const auto r = RunCliProcess(c.args);
    // Both streams go into the message because a wrong status is usually explained by what the
    // program printed.
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    // Joined once here so each substring check below is one find over the same text.
    const std::string all = r.out + r.err;
    // Every wanted substring must occur; the message names the substring and the full text it was
    // looked for in.
    for (const std::string& s : c.present)
        EXPECT_NE(all.find(s), std::string::npos) << s << "\n" << all;
    // Every unwanted substring must be missing; these catch output such as "1 samples", a stray "
    // ks" prefix or extra digits like "75.00000000000001".
    for (const std::string& s : c.absent)
        EXPECT_EQ(all.find(s), std::string::npos) << s << "\n" << all;
    // In these rows status 2 marks a refused command line; for those, standard output must stay
    // empty, so a refusal cannot also print partial results next to its message.
    if (c.status == 2) {
        EXPECT_EQ(r.out, "");
    }
}

// The analyze command most text rows start from, left without --cap so each row passes it to With
// together with its own capacitor and options; 100 samples keep the Monte Carlo part short.
const Args kBenchAstable{"analyze", "AstableV1", "--r1", "10k", "--r2", "10k", "--samples", "100"};

// The name generator turns each row's tag into the test name, e.g.
// Rows/BenchText.tlcRefusesThirtySixVolts.
INSTANTIATE_TEST_SUITE_P(
    Rows, BenchText,
    testing::Values(
        // A supply outside the chosen chip's recommended range is refused with the range.
        TextCase{"tlcRefusesThirtySixVolts",
                 {"solve", "AstableV1", "--freq", "1k", "--model", "tlc555", "--supply", "36"},
                 2,
                 {"--supply \"36\": outside the TLC555's supply range of 2 V to 15 V"}},
        TextCase{"neRefusesThreeVolts",
                 {"solve", "AstableV1", "--freq", "1k", "--model", "ne555", "--supply", "3"},
                 2,
                 {"--supply \"3\": outside the NE555's supply range of 4.5 V to 16 V"}},
        TextCase{"analyzeRefusesNeAtHundredVolts",
                 With(kBenchAstable, {"--cap", "10n", "--model", "ne555", "--supply", "100"}),
                 2,
                 {"outside the NE555's supply range of 4.5 V to 16 V"}},
        TextCase{"netlistRefusesTooLowASupply",
                 {"netlist", "Monostable", "--r1", "10k", "--cap", "1u", "--model", "ne555",
                  "--supply", "3"},
                 2,
                 {"outside the NE555's supply range"}},
        TextCase{
            "allModelsTableMarksTheChipThatCannotRun",
            With(kBenchAstable, {"--cap", "10n", "--model", "tlc555", "--supply", "3"}),
            0,
            {"ne555 *  not at 3 V", "* ne555: outside the NE555's supply range of 4.5 V to 16 V"},
            {"icm7555 *", "tlc555 *", "lmc555 *"}},
        // Units: f is femto, a lower-case unit leaves m and M ambiguous, IEC codes for C.
        TextCase{"femtoNotFarad", With(kBenchAstable, {"--cap", "100f"}), 0, {"C 0.1 pF"}},
        TextCase{"milliOrMegahertzRefused",
                 {"solve", "AstableV1", "--freq", "1mhz"},
                 2,
                 {"--freq \"1mhz\": ambiguous: 1 mHz (milli) or 1 MHz (mega)? write \"1mHz\" or "
                  "\"1MHz\""}},
        TextCase{"iecCodeLetterFirst", With(kBenchAstable, {"--cap", "n47"}), 0, {"C 470 pF"}},
        TextCase{"iecCodeMicro", With(kBenchAstable, {"--cap", "u1"}), 0, {"C 100 nF"}},
        // A part beyond the solver's default limits is warned about in analyze, sweep, netlist.
        TextCase{"bareCapacitanceInFaradsWarned",
                 With(kBenchAstable, {"--cap", "47"}),
                 0,
                 {"part-outside-limits: C = 47 F is above 1 mF"},
                 {"Warnings\n  none"}},
        TextCase{"calculatorsMicrofaradsNotTheDesignCommands",
                 With(kBenchAstable, {"--cap", "0.1"}),
                 0,
                 {"part-outside-limits: C = 100 mF is above 1 mF", "write 0.1u for 0.1 µF"}},
        TextCase{
            "calcStillReadsMicrofarads",
            {"calc", "AstableV1", "--r1", "4.7", "--r2", "10", "--cap", "0.1", "--wiper", "250"},
            0,
            {"lblFreq: 529.41176 Hz"}},
        TextCase{"sweepWarns",
                 {"sweep", "AstableV1", "--r1", "1k", "--r2", "10k", "--pot", "100k", "--cap", "47",
                  "--steps", "2"},
                 0,
                 {"part-outside-limits: C = 47 F"}},
        TextCase{"netlistWarns",
                 {"netlist", "AstableV1", "--r1", "100", "--r2", "10k", "--cap", "10n"},
                 0,
                 {"* Warning, part-outside-limits: R1 = 100 Ohm is below 1 kOhm"}},
        // The chip's own term, from its datasheet's limits, named in the header.
        TextCase{"worstCaseNamesTheTlcLimit",
                 {"analyze", "AstableV1", "--r1", "470", "--r2", "200", "--cap", "200p", "--model",
                  "tlc555", "--samples", "100"},
                 0,
                 {"TLC555 initial timing error 3 % maximum, delays 145 ns typical to 320.9 ns "
                  "maximum"}},
        TextCase{"worstCaseTakesTheNeMonostableLimit",
                 {"analyze", "Monostable", "--r1", "47k", "--cap", "100n", "--model", "ne555",
                  "--samples", "100"},
                 0,
                 {"NE555 monostable initial timing error 3 % maximum"},
                 {"2.25 %"}},
        // Cosmetics.
        TextCase{"comparisonShowsTheDifferingDigit",
                 {"analyze", "AstableV1", "--r1", "470", "--r2", "200", "--cap", "200p", "--model",
                  "tlc555", "--samples", "100"},
                 0,
                 {"2.1002 MHz is above the TLC555's typical maximum of 2.1000 MHz"}},
        TextCase{"noPotToleranceWithoutAPot",
                 With(kBenchAstable, {"--cap", "10n", "--c-tol", "10"}),
                 0,
                 {"Worst case, model window: R 1 %, C 10 %"},
                 {"pot 20 %"}},
        TextCase{"potToleranceWithAPot",
                 With(kBenchAstable,
                      {"--cap", "10n", "--c-tol", "10", "--pot", "10k", "--wiper", "500"}),
                 0,
                 {"R 1 %, pot 20 %, C 10 %"}},
        TextCase{"roundingNoiseIsNoSpread",
                 {"analyze", "AstableV2", "--r1", "10k", "--cap", "10n", "--model", "ideal",
                  "--samples", "1000"},
                 0,
                 {"  duty       50.00 %    0.000 %"}},
        TextCase{"oneSampleSingular",
                 {"analyze", "AstableV1", "--r1", "10k", "--r2", "10k", "--cap", "10n", "--samples",
                  "1"},
                 0,
                 {"Monte Carlo: 1 sample, seed 1"},
                 {"1 samples"}},
        TextCase{"csvWithoutBinaryTail",
                 {"sweep", "AstableV1", "--r1", "20k", "--r2", "10k", "--pot", "10k", "--cap",
                  "10n", "--steps", "1", "--csv"},
                 0,
                 {"0,0.0,3600.0,0.00027777777777777783,,75.0\n"},
                 {"75.00000000000001"}},
        TextCase{"longTimesWithoutAPrefix",
                 {"analyze", "AstableV1", "--r1", "10M", "--r2", "10M", "--cap", "1000u",
                  "--samples", "100"},
                 0,
                 {"20830 s"},
                 {" ks", " Ms"}},
        // What the board needs.
        TextCase{"firstCycleFromADischargedCapacitor",
                 With(kBenchAstable, {"--cap", "10n", "--model", "ideal", "--stray", "0"}),
                 0,
                 {"first high time from a discharged capacitor (at power-up): 219.7 µs, then "
                  "138.6 µs"}},
        TextCase{"netlistTiesResetToTheSupply",
                 {"netlist", "AstableV1", "--r1", "10k", "--r2", "10k", "--cap", "10n"},
                 0,
                 {"tie the reset pin (4) to the supply (8)"}},
        TextCase{
            "supplyCurrentFromTheChipTable",
            With(kBenchAstable, {"--cap", "10n", "--model", "ne555"}),
            0,
            {"Supply current: 3.000 mA typical, 6.000 mA maximum", "TI NE555 datasheet SLFS022"}},
        TextCase{"electrolyticToleranceInTheHeader",
                 With(kBenchAstable, {"--cap", "10u", "--c-tol", "-20:+80"}),
                 0,
                 {"C -20 % to +80 %"}},
        TextCase{"asymmetricToleranceMustStraddleTheValue",
                 With(kBenchAstable, {"--cap", "10u", "--c-tol", "5:80"}),
                 2,
                 {"--c-tol \"5:80\": a range runs from a fall to a rise around the value"}}),
    [](const auto& info) { return std::string(info.param.tag); });

// Figures in --json against computations made here.
struct NumberCase {
    // The test name, as for TextCase.
    const char* tag;
    // A full command line starting with the subcommand; the test appends --json itself, so rows
    // must not add it.
    Args args;
    // A JSON pointer into the output, e.g. "/worst_case/frequency/0" for the lower end of the
    // worst-case frequency pair.
    std::string pointer;
    // Computed here, apart from the program: by simulation, from a datasheet figure or from the
    // textbook formula.
    double expected;
    // Relative: the allowed error is expected times this. A relative of 1e-12 asks for agreement
    // up to rounding; 3e-3 leaves room where the chip model carries delays and limits on top of
    // the formula.
    double relative;
};

// Same role as the TextCase overload: failures print the tag.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.tag;
}

// Stateless; each instance reads one NumberCase.
class BenchNumbers : public testing::TestWithParam<NumberCase> {};

// Runs the program with --json and compares one figure against the row's independently computed
// value.
TEST_P(BenchNumbers, MatchTheIndependentFigure) {
    const NumberCase& c = GetParam();
    // Copied because the row is const and --json must be added last.
    Args args = c.args;
    args.push_back("--json");
    const auto r = RunCliProcess(args);
    // ASSERT rather than EXPECT: after a failed run the output may not be JSON, and parse would
    // throw.
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // at with a json_pointer throws when the path is missing, which gtest reports as a failure of
    // this row.
    const auto& at = j.at(nlohmann::json::json_pointer(c.pointer));
    // get<double> on a string or null would throw, so the type is asserted first to give a
    // readable message with the whole output.
    ASSERT_TRUE(at.is_number()) << c.pointer << " in " << r.out;
    // With c.expected * c.relative, a row whose expected value were zero would demand exact
    // equality.
    EXPECT_NEAR(at.get<double>(), c.expected, c.expected * c.relative) << c.pointer;
}

// The first high phase by fine Euler steps of dv/dt = (V - v) / RC from 0 V
// to the upper level 2/3 V, the ideal model's comparator.
double EulerFirstHigh(double rc) {
    // One million steps per time constant. The 5 V supply cancels out because the target is a
    // fixed share of it; only rc sets the result. Worked: rc = 20e3 * 10e-9 = 200 µs, so dt = 200
    // ps, and the exact crossing RC ln 3 ≈ 219.7 µs takes about 1.1 million steps, matching the
    // text row's "219.7 µs".
    const double v = 5, upper = v * 2 / 3, dt = rc * 1e-6;
    double cap = 0, t = 0;
    // Stops at the first step that reaches the level, so t overshoots the true crossing by under
    // one dt, about 1e-6 of RC, well inside the row's 1e-5.
    while (cap < upper) {
        // v - cap stays positive below the level, so cap rises on every step and the loop ends.
        cap += (v - cap) / rc * dt;
        t += dt;
    }
    return t;
}

// The ideal AstableV1 frequency for R1 + 2 R2 = 30 kΩ and C = 10 µF with no stray: 1 / (0.6931 *
// 30e3 * 10e-6) ≈ 4.809 Hz. Because frequency goes as 1 / C, the electrolytic rows divide it by
// 1.8 for the lowest corner and by 0.8 for the highest.
const double kIdealHz = 1 / (std::log(2.0) * 30e3 * 10e-6);

// Each row sets --r-tol, --c-tol and --stray to 0 where it needs a single-cause figure, so only
// the quantity under test can move the value at its pointer.
INSTANTIATE_TEST_SUITE_P(
    Rows, BenchNumbers,
    testing::Values(NumberCase{"firstHighByEuler",
                               {"analyze", "AstableV1", "--r1", "10k", "--r2", "10k", "--cap",
                                "10n", "--model", "ideal", "--stray", "0", "--samples", "10"},
                               "/first_high",
                               EulerFirstHigh(20e3 * 10e-9),
                               1e-5},
                    // TI SLFS043: fmax 1.2 MHz minimum at RA 470, RB 200, CT 200 pF, with the
                    // 3 % timing-error limit on top; 2.1 MHz typical, the same either way.
                    NumberCase{"tlcFmaxGuaranteedMinimum",
                               {"analyze", "AstableV1", "--r1", "470", "--r2", "200", "--cap",
                                "200p", "--model", "tlc555", "--r-tol", "0", "--c-tol", "0",
                                "--stray", "0", "--samples", "10"},
                               "/worst_case/frequency/0",
                               1.2e6 / 1.03,
                               3e-3},
                    NumberCase{"tlcFmaxTypicalTop",
                               {"analyze", "AstableV1", "--r1", "470", "--r2", "200", "--cap",
                                "200p", "--model", "tlc555", "--r-tol", "0", "--c-tol", "0",
                                "--stray", "0", "--samples", "10"},
                               "/worst_case/frequency/1",
                               2.1e6 / 0.97,
                               3e-3},
                    // C from 0.8 to 1.8 times its value, nothing else moving.
                    NumberCase{"electrolyticLowEnd",
                               {"analyze", "AstableV1", "--r1", "10k", "--r2", "10k", "--cap",
                                "10u", "--model", "ideal", "--r-tol", "0", "--c-tol", "-20:+80",
                                "--stray", "0", "--samples", "10"},
                               "/worst_case/frequency/0",
                               kIdealHz / 1.8,
                               1e-12},
                    NumberCase{"electrolyticHighEnd",
                               {"analyze", "AstableV1", "--r1", "10k", "--r2", "10k", "--cap",
                                "10u", "--model", "ideal", "--r-tol", "0", "--c-tol", "-20:+80",
                                "--stray", "0", "--samples", "10"},
                               "/worst_case/frequency/1",
                               kIdealHz / 0.8,
                               1e-12},
                    // The supply current the datasheet gives at the board's supply.
                    // TI TLC555 SLFS043F, electrical characteristics: IDD 170 µA typ
                    // at VDD = 5 V, 360 µA typ and 600 µA max at VDD = 15 V.
                    NumberCase{"tlcSupplyCurrentAt5V",
                               {"analyze", "AstableV1", "--r1", "10k", "--r2", "10k", "--cap",
                                "10n", "--model", "tlc555", "--samples", "10"},
                               "/supply_current/typical",
                               170e-6,
                               1e-12},
                    NumberCase{"tlcSupplyCurrentAt15V",
                               {"analyze", "AstableV1", "--r1", "10k", "--r2", "10k", "--cap",
                                "10n", "--model", "tlc555", "--supply", "15", "--samples", "10"},
                               "/supply_current/typical",
                               360e-6,
                               1e-12},
                    NumberCase{"tlcSupplyCurrentLimitAt15V",
                               {"analyze", "AstableV1", "--r1", "10k", "--r2", "10k", "--cap",
                                "10n", "--model", "tlc555", "--supply", "15", "--samples", "10"},
                               "/supply_current/maximum",
                               600e-6,
                               1e-12},
                    // TI LMC555 SNAS558J, electrical characteristics: IS 150 µA typ at VS = 12 V.
                    NumberCase{"lmcSupplyCurrentAt12V",
                               {"analyze", "AstableV1", "--r1", "10k", "--r2", "10k", "--cap",
                                "10n", "--model", "lmc555", "--supply", "12", "--samples", "10"},
                               "/supply_current/typical",
                               150e-6,
                               1e-12}),
    [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
}  // namespace cli
