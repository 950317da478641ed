// The diode-steered astable through the built orvanta-cli: analyze's worst
// case against the corners of the tolerance box worked out here in the
// fixed-drop formula, Monte Carlo spreading the diode's drop alone, sweep's
// rows against the same formula along the wiper, and the status a supply
// too low for the diode's drop gives, for a fixed drop and for the 1N4148.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_process.h"

namespace cli {
namespace {

using nlohmann::json;
using process::RunCliProcess;

constexpr double kSupply = 5;
constexpr double kDefaultStray = 10e-12;  // every model but window adds it to C
// The spread of a fixed drop either way (design/diodes.h: the 1N4148's
// N Vt ln 3 between two published cards).
constexpr double kDropSpread = 0.048;

struct Timing {
    double frequency;
    double duty;
};

// The ideal model with a fixed drop Vd that conducts all the way to the
// upper level (its knee above it): C charges from V/3 to 2V/3 towards
// V - Vd through R1 and discharges through R2 from 2V/3 to V/3.
Timing FixedDrop(double r1, double r2, double farads, double vd) {
    const double c = farads + kDefaultStray;
    const double high =
        r1 * c * std::log((kSupply - vd - kSupply / 3) / (kSupply - vd - 2 * kSupply / 3));
    const double low = r2 * c * std::log(2.0);
    return {1 / (high + low), 100 * high / (high + low)};
}

const std::vector<std::string> kParts = {"AstableDiode", "--r1", "10k",     "--r2",     "22k",
                                         "--cap",        "100n", "--diode", "ideal:0.7"};

std::vector<std::string> Command(const std::string& verb, std::vector<std::string> more) {
    std::vector<std::string> args{verb};
    args.insert(args.end(), kParts.begin(), kParts.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// R 1 % and C 10 % (x7r at 100 nF) with the drop's own spread: the worst
// case is the extremes over the 16 corners.
TEST(DiodeAstableCli, WorstCaseIsTheCornersOfTheFixedDropFormula) {
    const auto r =
        RunCliProcess(Command("analyze", {"--samples", "1000", "--seed", "7", "--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    double fLo = 1e300, fHi = 0, dLo = 1e300, dHi = 0;
    for (int corner = 0; corner < 16; ++corner) {
        const auto sign = [corner](int bit) { return (corner >> bit) & 1 ? 1.0 : -1.0; };
        const Timing t = FixedDrop(10e3 * (1 + 0.01 * sign(0)), 22e3 * (1 + 0.01 * sign(1)),
                                   100e-9 * (1 + 0.1 * sign(2)), 0.7 + kDropSpread * sign(3));
        fLo = std::min(fLo, t.frequency);
        fHi = std::max(fHi, t.frequency);
        dLo = std::min(dLo, t.duty);
        dHi = std::max(dHi, t.duty);
    }
    const json& worst = j.at("worst_case");
    EXPECT_NEAR(worst.at("frequency").at(0).get<double>(), fLo, 1e-9 * fLo);
    EXPECT_NEAR(worst.at("frequency").at(1).get<double>(), fHi, 1e-9 * fHi);
    EXPECT_NEAR(worst.at("duty").at(0).get<double>(), dLo, 1e-9);
    EXPECT_NEAR(worst.at("duty").at(1).get<double>(), dHi, 1e-9);
    // Every Monte Carlo sample lies inside the box.
    const json& mc = j.at("monte_carlo").at("frequency");
    EXPECT_GE(mc.at("min").get<double>(), fLo * (1 - 1e-9));
    EXPECT_LE(mc.at("max").get<double>(), fHi * (1 + 1e-9));
}

// With exact resistors and capacitor only the diode's drop spreads: uniform
// samples fill most of the span between the drop's two ends, and no more.
TEST(DiodeAstableCli, MonteCarloSpreadsTheDiodesDrop) {
    const auto r = RunCliProcess(
        Command("analyze", {"--r-tol", "0", "--c-tol", "0", "--samples", "2000", "--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const json mc = json::parse(r.out).at("monte_carlo");
    const double slow = FixedDrop(10e3, 22e3, 100e-9, 0.7 + kDropSpread).frequency;
    const double fast = FixedDrop(10e3, 22e3, 100e-9, 0.7 - kDropSpread).frequency;
    const double lo = mc.at("frequency").at("min").get<double>();
    const double hi = mc.at("frequency").at("max").get<double>();
    EXPECT_GE(lo, slow * (1 - 1e-9));
    EXPECT_LE(hi, fast * (1 + 1e-9));
    EXPECT_GT(hi - lo, 0.9 * (fast - slow)) << "the drop does not spread";
    const double nominal = FixedDrop(10e3, 22e3, 100e-9, 0.7).frequency;
    EXPECT_NEAR(mc.at("frequency").at("mean").get<double>(), nominal, 0.01 * nominal);
}

// The potentiometer in series with R1: each row is the formula at
// R1 + wiper/1000 of the track; the 1N4148's rows fall in frequency and rise
// in duty along it, and its last row is analyze's with R1 + the track.
TEST(DiodeAstableCli, SweepRowsFollowTheWiper) {
    const auto r = RunCliProcess(Command("sweep", {"--pot", "10k", "--steps", "4", "--csv"}));
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream in(r.out);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "wiper,resistance,frequency,period,pulse,duty");
    int rows = 0;
    while (std::getline(in, line)) {
        double wiper = 0, ohms = 0, f = 0, period = 0, duty = 0;
        ASSERT_EQ(
            std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,,%lf", &wiper, &ohms, &f, &period, &duty), 5)
            << line;
        EXPECT_EQ(wiper, 250.0 * rows) << line;
        EXPECT_DOUBLE_EQ(ohms, 10e3 * wiper / 1000) << line;
        const Timing t = FixedDrop(10e3 + ohms, 22e3, 100e-9, 0.7);
        EXPECT_NEAR(f, t.frequency, 1e-9 * f) << line;
        EXPECT_NEAR(duty, t.duty, 1e-9) << line;
        ++rows;
    }
    EXPECT_EQ(rows, 5);

    std::vector<std::string> exponential = Command("sweep", {"--pot", "10k", "--json"});
    exponential[std::find(exponential.begin(), exponential.end(), "ideal:0.7") -
                exponential.begin()] = "1n4148";
    const auto s = RunCliProcess(exponential);
    ASSERT_EQ(s.status, 0) << s.err;
    const json points = json::parse(s.out).at("points");
    ASSERT_EQ(points.size(), 1001u);
    for (std::size_t k = 1; k < points.size(); ++k) {
        EXPECT_LT(points[k].at("frequency").get<double>(),
                  points[k - 1].at("frequency").get<double>())
            << "wiper " << k;
        EXPECT_GT(points[k].at("duty").get<double>(), points[k - 1].at("duty").get<double>())
            << "wiper " << k;
    }
    const auto a = RunCliProcess({"analyze", "AstableDiode", "--r1", "20k", "--r2", "22k", "--cap",
                                  "100n", "--model", "ideal", "--samples", "10", "--json"});
    ASSERT_EQ(a.status, 0) << a.err;
    const double f = json::parse(a.out).at("nominal").at("ideal").at("frequency").get<double>();
    EXPECT_NEAR(points.back().at("frequency").get<double>(), f, 1e-12 * f);
}

struct LowSupplyRow {
    const char* tag;
    std::vector<std::string> args;
    int status;
    std::string says;  // a part of what it prints (out or err)
};

class DiodeLowSupply : public testing::TestWithParam<LowSupplyRow> {};

TEST_P(DiodeLowSupply, SaysTheSupplyIsTooLowForTheDiodesDrop) {
    const LowSupplyRow& row = GetParam();
    const auto r = RunCliProcess(row.args);
    EXPECT_EQ(r.status, row.status) << r.out << r.err;
    const std::string all = r.out + r.err;
    EXPECT_NE(all.find(row.says), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DiodeLowSupply,
    testing::Values(
        // A fixed 0.7 V at 2 V: R2 takes over the charge at 0.98 V, below
        // the 1.33 V threshold.
        LowSupplyRow{"fixedDropAt2V",
                     {"analyze", "AstableDiode", "--r1", "10k", "--r2", "22k", "--cap", "100n",
                      "--diode", "ideal:0.7", "--supply", "2"},
                     2,
                     "the diode stops steering the charge at 0.98 V (above it R2 carries more of "
                     "the charge than the diode), below the 1.33 V threshold: the supply is too "
                     "low for the diode's drop"},
        // The 1N4148 at 1.8 V on an LMC555 with a 1 mF aluminium capacitor's
        // leakage at its limit: through R1 alone C would pass 1.20 V, but
        // the diode's drop at that current holds it at 1.08 V.
        LowSupplyRow{
            "n4148At1V8Leakage",
            {"analyze", "AstableDiode", "--r1", "33k", "--r2", "1M", "--cap", "1m", "--cap-kind",
             "alu", "--model", "lmc555", "--supply", "1.8", "--samples", "100"},
            0,
            "the capacitor settles at 1.08 V, held below the 1.20 V threshold by the "
            "diode's forward drop (through R1 alone it would pass it): the supply is too "
            "low for the diode's drop"},
        // With a smaller R1 the same leakage leaves C above the threshold:
        // it runs.
        LowSupplyRow{
            "n4148At1V8Runs",
            {"analyze", "AstableDiode", "--r1", "10k", "--r2", "1M", "--cap", "1m", "--cap-kind",
             "alu", "--model", "lmc555", "--supply", "1.8", "--samples", "100"},
            0,
            "limits, with C's leakage  11.90 mHz"}),
    [](const testing::TestParamInfo<LowSupplyRow>& info) { return std::string(info.param.tag); });

}  // namespace
}  // namespace cli
