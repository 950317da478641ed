// What each of analyze's options does to its results, not only that it is
// taken: tolerances, the potentiometer's tolerance, temperature with the
// parts' and the chip's drifts, the chip's initial error, seed, distribution,
// the yield's window and the supply. Each row runs `analyze ... --json` and
// checks figures worked out here, apart from the program: the corners of the
// tolerance box in the textbook (ideal) and calculator (window) formulas, a
// uniform or cut-normal distribution's probability of landing in the window,
// the mean of 1/C over a uniform C.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/run_process.h"

namespace cli {
namespace {

using nlohmann::json;
using process::RunCliProcess;

constexpr double kR = 10e3, kC = 10e-9;
// The board's capacitance every model but window adds to C by default.
constexpr double kStray = 10e-12;
const double kLn2 = std::log(2.0);

// Ideal astable frequency, (R1 + 2 R2) = `ohms`.
double Ideal(double ohms, double farads) {
    return 1 / (kLn2 * ohms * farads);
}
// The ideal frequency of the starting design, with the stray capacitance.
const double kF0 = Ideal(3 * kR, kC + kStray);

// AstableV2 with R = 10 kΩ, C = 10 nF (and the stray) from a CMOS output at
// the rails through `high` ohms when high and `low` when low: ln 2 through
// each, the delays aside.
double OutputFed(double high, double low) {
    return 1 / ((2 * kR + high + low) * (kC + kStray) * kLn2);
}

// The share of a normal distribution with 3 sigma at the tolerance and cut
// there that lands within `fraction` of the tolerance.
double CutNormalShare(double fraction) {
    return std::erf(3 * fraction / std::sqrt(2.0)) / std::erf(3 / std::sqrt(2.0));
}

std::string Text(double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", x);
    return buffer;
}

struct Check {
    std::string pointer;  // into the JSON, e.g. "/worst_case/frequency/0"
    double expected;      // or a factor on `reference`
    double tolerance;     // relative, or absolute for percentages (yield, duty)
    bool absolute = false;
    std::string reference = "";  // when set, expected is a factor on this figure
};

using process::Args;
using process::With;

// The design most rows start from: AstableV1, R1 = R2 = 10 kΩ, C = 10 nF.
const Args kAstable{"AstableV1", "--r1", "10k", "--r2", "10k", "--cap", "10n"};

struct OptionsCase {
    const char* name;
    friend void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }
    Args design;
    Args options;
    std::vector<Check> checks;
    // A second run, whose figures at `same` must equal and at `differ` must
    // differ from this run's.
    Args otherOptions = {};
    std::vector<std::string> same = {};
    std::vector<std::string> differ = {};
};

json Analyze(const Args& design, const Args& options) {
    Args args{"analyze"};
    args.insert(args.end(), design.begin(), design.end());
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("--json");
    const auto r = RunCliProcess(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return json::parse(r.out);
}

class AnalyzeOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(AnalyzeOptions, MoveTheResultsAsWorkedOut) {
    const OptionsCase& c = GetParam();
    const json j = Analyze(c.design, c.options);
    for (const Check& check : c.checks) {
        SCOPED_TRACE(check.pointer);
        const double actual = j.at(json::json_pointer(check.pointer)).get<double>();
        const double expected =
            check.reference.empty()
                ? check.expected
                : check.expected * j.at(json::json_pointer(check.reference)).get<double>();
        EXPECT_NEAR(actual, expected,
                    check.absolute ? check.tolerance : std::fabs(expected) * check.tolerance);
    }
    if (c.otherOptions.empty()) return;
    const json other = Analyze(c.design, c.otherOptions);
    for (const std::string& p : c.same)
        EXPECT_EQ(j.at(json::json_pointer(p)), other.at(json::json_pointer(p))) << p;
    for (const std::string& p : c.differ)
        EXPECT_NE(j.at(json::json_pointer(p)), other.at(json::json_pointer(p))) << p;
}

const Args kNoTolerance{"--r-tol", "0", "--c-tol", "0", "--samples", "1000"};

std::vector<OptionsCase> OptionsCases() {
    // Only C varies, uniformly or cut-normal over 10 %: frequency is f0 / c,
    // and the window f0 / 1.05 to f0 / 0.95 holds exactly the draws with c
    // within half the tolerance.
    // The parts alone (no stray), so that the frequency is exactly f0 / c.
    const double f0 = Ideal(3 * kR, kC);
    const Args onlyC{
        "--model", "ideal",   "--r-tol", "0",      "--c-tol",
        "10",      "--stray", "0",       "--spec", Text(f0 / 1.05) + ":" + Text(f0 / 0.95)};
    const double ppmR = 100e-6, ppmC = -200e-6;
    // Frequency goes as 1 / (R C); each part moves by 1 + tc (T - 25 °C), the
    // stray capacitance stays.
    auto temperature = [&](double dt) {
        return Ideal(3 * kR * (1 + ppmR * dt), kC * (1 + ppmC * dt) + kStray);
    };
    return {
        {"parts_tolerances_give_the_corners",
         kAstable,
         {"--model", "ideal", "--r-tol", "5", "--c-tol", "2", "--samples", "1000"},
         {{"/worst_case/frequency/0", Ideal(3 * kR * 1.05, kC * 1.02 + kStray), 1e-12},
          {"/worst_case/frequency/1", Ideal(3 * kR * 0.95, kC * 0.98 + kStray), 1e-12},
          // Duty (R1 + R2) / (R1 + 2 R2): lowest with R1 low and R2 high.
          {"/worst_case/duty/0", 100 * (9.5 + 10.5) / (9.5 + 21), 1e-9, true},
          {"/worst_case/duty/1", 100 * (10.5 + 9.5) / (10.5 + 19), 1e-9, true},
          {"/nominal/ideal/frequency", kF0, 1e-12},
          {"/nominal/window/frequency", 1.44 / (3 * kR * kC), 1e-12}}},
        // R 1 %, and C the tolerance of its kind: 10 nF is a C0G part, 5 %.
        {"default_tolerances_in_the_window_model",
         kAstable,
         {"--samples", "1000"},
         {{"/worst_case/frequency/0", 1.44 / (3 * kR * 1.01 * kC * 1.05), 1e-12},
          {"/worst_case/frequency/1", 1.44 / (3 * kR * 0.99 * kC * 0.95), 1e-12}}},
        // An aluminium electrolytic's 20 %, unless --c-tol says otherwise.
        {"capacitor_kind_sets_the_c_tolerance",
         kAstable,
         {"--cap-kind", "alu", "--samples", "1000"},
         {{"/worst_case/frequency/0", 1.44 / (3 * kR * 1.01 * kC * 1.2), 1e-12},
          {"/worst_case/frequency/1", 1.44 / (3 * kR * 0.99 * kC * 0.8), 1e-12}}},
        {"given_c_tolerance_wins_over_the_kind",
         kAstable,
         {"--cap-kind", "alu", "--c-tol", "2", "--samples", "1000"},
         {{"/worst_case/frequency/0", 1.44 / (3 * kR * 1.01 * kC * 1.02), 1e-12},
          {"/worst_case/frequency/1", 1.44 / (3 * kR * 0.99 * kC * 0.98), 1e-12}}},
        // The stray capacitance adds to C in ideal, never in window.
        {"stray_adds_to_c_but_not_in_window",
         kAstable,
         {"--model", "ideal", "--stray", "1n", "--samples", "1000"},
         {{"/nominal/ideal/frequency", Ideal(3 * kR, kC + 1e-9), 1e-12},
          {"/nominal/window/frequency", 1.44 / (3 * kR * kC), 1e-12},
          {"/node/stray", 1e-9, 1e-12}},
         {"--model", "ideal", "--stray", "0", "--samples", "1000"},
         {"/nominal/window"},
         {"/nominal/ideal"}},
        {"pot_tolerance_moves_the_wiper_resistance",
         kAstable,
         With({"--model", "ideal", "--pot", "10k", "--wiper", "500", "--pot-tol", "20"},
              kNoTolerance),
         // RV 5 kΩ +- 20 %: R1 + RV from 14 kΩ to 16 kΩ.
         {{"/worst_case/frequency/0", Ideal(16e3 + 2 * kR, kC + kStray), 1e-12},
          {"/worst_case/frequency/1", Ideal(14e3 + 2 * kR, kC + kStray), 1e-12}}},
        {"temperature_with_the_parts_drifts",
         kAstable,
         With({"--model", "ideal", "--temp", "-40:85", "--r-tc", "100", "--c-tc", "-200"},
              kNoTolerance),
         {{"/worst_case/frequency/0", temperature(-65), 1e-12},
          {"/worst_case/frequency/1", temperature(60), 1e-12}}},
        {"temperature_alone_moves_nothing_without_drifts",
         kAstable,
         With({"--model", "ideal", "--temp", "-40:85"}, kNoTolerance),
         {{"/worst_case/frequency/0", kF0, 1e-12}, {"/worst_case/frequency/1", kF0, 1e-12}}},
        {"chip_initial_error_and_drift",
         kAstable,
         // NE555: 2.25 % initial error and 150 ppm/°C (its datasheet), over
         // 25 °C to 85 °C, either sign: the interval scales by 1 +- 0.0225
         // and 1 +- 0.009. The slowest corner has the node's currents at
         // their limits (they slow this design), the fastest the typical ones.
         With({"--model", "ne555", "--temp", "25:85"}, kNoTolerance),
         {{"/worst_case/frequency/0", 1 / (1.0225 * 1.009), 1e-12, false, "/node/limits/frequency"},
          {"/worst_case/frequency/1", 1 / (0.9775 * 0.991), 1e-12, false,
           "/nominal/ne555/frequency"},
          {"/node/typical_currents/frequency", 1, 0, false, "/nominal/ne555/frequency"}}},
        {"monostable_pulse_corners",
         {"Monostable", "--r1", "100k", "--cap", "1u"},
         {"--model", "ideal", "--r-tol", "1", "--c-tol", "5", "--samples", "1000"},
         // ln 3 R C at the corners.
         {{"/worst_case/pulse/0", std::log(3.0) * 99e3 * (0.95e-6 + kStray), 1e-12},
          {"/worst_case/pulse/1", std::log(3.0) * 101e3 * (1.05e-6 + kStray), 1e-12}}},
        {"uniform_distribution_yield",
         kAstable,
         With(onlyC, {"--dist", "uniform"}),
         {{"/monte_carlo/yield", 50, 1, true},
          // E[1/c] over c uniform in [0.9, 1.1]: ln(1.1 / 0.9) / 0.2.
          {"/monte_carlo/frequency/mean", f0 * std::log(1.1 / 0.9) / 0.2, 2e-3},
          {"/monte_carlo/frequency/min", f0 / 1.1, 2e-3},
          {"/monte_carlo/frequency/max", f0 / 0.9, 2e-3},
          {"/worst_case/frequency/0", f0 / 1.1, 1e-12},
          {"/worst_case/frequency/1", f0 / 0.9, 1e-12}}},
        {"normal_distribution_yield",
         kAstable,
         With(onlyC, {"--dist", "normal"}),
         {{"/monte_carlo/yield", 100 * CutNormalShare(0.5), 0.6, true},
          {"/monte_carlo/frequency/min", f0 / 1.1, 2e-3},
          {"/monte_carlo/frequency/max", f0 / 0.9, 2e-3}}},
        {"spec_holding_every_draw",
         kAstable,
         {"--model", "ideal", "--spec", Text(kF0 / 1.12) + ":" + Text(kF0 / 0.88), "--samples",
          "1000"},
         {{"/monte_carlo/yield", 100, 0, true}}},
        {"spec_missing_every_draw",
         kAstable,
         {"--model", "ideal", "--spec", Text(kF0 * 1.2) + ":" + Text(kF0 * 1.3), "--samples",
          "1000"},
         {{"/monte_carlo/yield", 0, 0, true}}},
        {"seed_changes_the_draws_not_the_worst_case",
         kAstable,
         {"--model", "ideal", "--seed", "7", "--samples", "1000"},
         {{"/monte_carlo/seed", 7, 0, true}, {"/monte_carlo/samples", 1000, 0, true}},
         {"--model", "ideal", "--seed", "8", "--samples", "1000"},
         {"/worst_case", "/nominal"},
         {"/monte_carlo/frequency/mean", "/monte_carlo/frequency/std"}},
        {"same_seed_same_draws",
         kAstable,
         {"--model", "ideal", "--seed", "7", "--samples", "1000"},
         {},
         {"--model", "ideal", "--seed", "7", "--samples", "1000"},
         {"/monte_carlo"}},
        {"ideal_model_ignores_the_supply",
         kAstable,
         {"--model", "ideal", "--supply", "15", "--samples", "1000"},
         {{"/nominal/ideal/frequency", kF0, 1e-12}},
         {"--model", "ideal", "--supply", "3", "--samples", "1000"},
         {"/nominal/ideal", "/nominal/window", "/worst_case", "/monte_carlo"}},
        // AstableV2 charges from the output, a CMOS switch to the rails
        // through its resistance: the TLC555's VOH 4.8 V at 1 mA is 200 Ω,
        // its VOL 0.08 V at 3.2 mA 25 Ω at 5 V; at 15 V, 100 Ω and 12 Ω
        // (14.9 V at 1 mA, 0.12 V at 10 mA). Each half is ln 2 through R and
        // the output's resistance, give or take the 145 ns delays.
        {"chip_model_follows_the_supply",
         {"AstableV2", "--r1", "10k", "--cap", "10n"},
         {"--model", "tlc555", "--supply", "5", "--samples", "1000"},
         {{"/nominal/tlc555/frequency", OutputFed(200, 25), 5e-3},
          {"/nominal/ideal/frequency", 1 / (2 * kLn2 * kR * (kC + kStray)), 1e-12}},
         {"--model", "tlc555", "--supply", "15", "--samples", "1000"},
         {"/nominal/window"},
         {"/nominal/tlc555/frequency", "/worst_case/frequency"}},
        {"chip_model_at_fifteen_volts",
         {"AstableV2", "--r1", "10k", "--cap", "10n"},
         {"--model", "tlc555", "--supply", "15", "--samples", "1000"},
         {{"/nominal/tlc555/frequency", OutputFed(100, 12), 5e-3}}},
        // The ICM7555's output, 0.7 V below the rail at 0.8 mA (875 Ω) and
        // 0.2 V at 3.2 mA sinking (62.5 Ω), into 100 kΩ: near the rails,
        // near 50 %; the worst case takes the 1.0 V and 0.4 V limits too.
        {"output_fed_cmos_near_the_rails",
         {"AstableV2", "--r1", "100k", "--cap", "10n"},
         {"--model", "icm7555", "--samples", "1000"},
         {{"/nominal/icm7555/frequency", 1 / ((2 * 100e3 + 875 + 62.5) * (kC + kStray) * kLn2),
           2e-3},
          {"/nominal/icm7555/duty", 100 * (100e3 + 875) / (2 * 100e3 + 875 + 62.5), 0.02, true},
          {"/worst_case/duty/1", 100 * (100e3 + 1250) / (2 * 100e3 + 1250 + 125), 0.02, true}}},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, AnalyzeOptions, ::testing::ValuesIn(OptionsCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cli
