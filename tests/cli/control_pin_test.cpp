// The control pin through the built orvanta-cli: --control on analyze moves
// every chip model's timing to the closed form's, window refuses it, a
// voltage outside the supply is refused with the reason; sweep --control
// LO:HI as text, JSON and CSV with the same linearity worked out here from
// its own points; solve --control-range records the pin in its request.
#include <gtest/gtest.h>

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
using process::With;

struct RefusalRow {
    const char* tag;
    std::vector<std::string> args;
    std::string reason;  // a part of the one-line refusal
};

class ControlRefusal : public testing::TestWithParam<RefusalRow> {};

TEST_P(ControlRefusal, ExitsTwoWithTheReason) {
    const auto r = RunCliProcess(GetParam().args);
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

const std::vector<std::string> kDrivenAstable = {"analyze", "AstableV1", "--r1", "1k",       "--r2",
                                                 "10k",     "--cap",     "10u",  "--supply", "10"};

INSTANTIATE_TEST_SUITE_P(
    Refusals, ControlRefusal,
    testing::Values(
        RefusalRow{"window", With(kDrivenAstable, {"--control", "5"}), "no control pin"},
        RefusalRow{"windowSource", With(kDrivenAstable, {"--control", "5", "--control-r", "1k"}),
                   "no control pin"},
        RefusalRow{"atSupply", With(kDrivenAstable, {"--model", "ideal", "--control", "10"}),
                   "below the 10 V supply"},
        RefusalRow{"zero", With(kDrivenAstable, {"--model", "ne555", "--control", "0"}),
                   "above 0 V"},
        RefusalRow{"sourceAlone", With(kDrivenAstable, {"--model", "ne555", "--control-r", "1k"}),
                   "--control-r needs --control"},
        RefusalRow{"sweepAboveSupply",
                   {"sweep", "AstableV1", "--r1", "1k", "--r2", "10k", "--cap", "10n", "--model",
                    "ideal", "--control", "1:6"},
                   "below the 5 V supply"},
        RefusalRow{
            "vcoWithoutRange",
            {"solve", "AstableV1", "--freq", "1k", "--model", "ideal", "--control-range", "1:4"},
            "--control-range goes with --range"}),
    [](const testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.tag); });

// The published example (electronics.stackexchange.com/q/101530): 3.05 Hz
// in ideal; the chips add only their delays and discharge resistance at
// these slow parts.
TEST(ControlPinCli, AnalyzeGivesTheWorkedExampleInEveryModel) {
    const auto r =
        RunCliProcess(With(kDrivenAstable, {"--model", "ideal", "--control", "9.5", "--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    const double high = 11e3 * (10e-6 + 10e-12) * std::log((10 - 4.75) / (10 - 9.5));
    const double low = 10e3 * (10e-6 + 10e-12) * std::log(2.0);
    const json& every = j.at("nominal");
    ASSERT_FALSE(every.contains("window")) << "window has no control pin";
    for (const char* model : {"ideal", "icm7555", "tlc555", "lmc555", "ne555"}) {
        const double f = every.at(model).at("frequency").get<double>();
        EXPECT_NEAR(f, 1 / (high + low), 0.01 * f) << model;
    }
    EXPECT_NEAR(every.at("ideal").at("frequency").get<double>(), 1 / (high + low),
                1e-9 / (high + low));
}

// The linearity written in each format is the one the points themselves give.
TEST(ControlPinCli, SweepFormatsAgreeOnTheCurveAndItsLinearity) {
    const std::vector<std::string> args = {
        "sweep",    "Monostable", "--r1",      "10k", "--cap",       "100n", "--model", "ne555",
        "--supply", "9",          "--control", "2:8", "--control-r", "1k",   "--steps", "6"};
    const auto j = RunCliProcess(With(args, {"--json"}));
    const auto c = RunCliProcess(With(args, {"--csv"}));
    const auto t = RunCliProcess(args);
    ASSERT_EQ(j.status, 0) << j.err;
    ASSERT_EQ(c.status, 0) << c.err;
    ASSERT_EQ(t.status, 0) << t.err;
    const json doc = json::parse(j.out);
    const json& points = doc.at("points");
    ASSERT_EQ(points.size(), 7u);
    std::vector<double> x, y;
    for (const json& p : points) {
        x.push_back(p.at("control").get<double>());
        y.push_back(p.at("pulse").get<double>());
        EXPECT_TRUE(p.at("frequency").is_null());
    }
    EXPECT_EQ(x.front(), 2);
    EXPECT_EQ(x.back(), 8);
    double worst = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double line = y.front() + (y.back() - y.front()) * (x[i] - x.front()) / 6;
        worst = std::max(worst, std::fabs(y[i] / line - 1));
    }
    EXPECT_NEAR(doc.at("linearity").get<double>(), worst, 1e-12);
    std::istringstream csv(c.out);
    std::string first, header;
    std::getline(csv, first);
    std::getline(csv, header);
    EXPECT_EQ(first.rfind("# linearity: ", 0), 0u) << first;
    EXPECT_NEAR(std::stod(first.substr(13)), worst, 1e-12);
    EXPECT_EQ(header, "control,frequency,period,pulse,duty");
    char percent[32];
    std::snprintf(percent, sizeof percent, "linearity %.4g %%", worst * 100);
    EXPECT_NE(t.out.find(percent), std::string::npos) << t.out;
}

// A VCO design's request names its control range and source; its designs
// have no potentiometer and cover the range.
TEST(ControlPinCli, SolveRecordsTheControlRange) {
    const std::vector<std::string> args = {"solve",           "AstableV1", "--range",     "1k:3k",
                                           "--control-range", "1:4",       "--control-r", "100",
                                           "--model",         "ideal",     "--top",       "2"};
    const auto j = RunCliProcess(With(args, {"--json"}));
    ASSERT_EQ(j.status, 0) << j.err;
    const json doc = json::parse(j.out);
    const json& control = doc.at("request").at("control");
    EXPECT_EQ(control.at("min").get<double>(), 1);
    EXPECT_EQ(control.at("max").get<double>(), 4);
    EXPECT_EQ(control.at("source_r").get<double>(), 100);
    for (const json& d : doc.at("designs")) {
        EXPECT_TRUE(d.at("pot").is_null());
        EXPECT_LE(d.at("frequency_min").get<double>(), 1000);
        EXPECT_GE(d.at("frequency_max").get<double>(), 3000);
    }
}

}  // namespace
}  // namespace cli
