// `orvanta-cli calc` as a process against the calculator: captions the
// calculator is known to show, and the window's own controller started with
// the same texts as its saved settings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/run_process.h"
#include "tests/support/form1_fixture.h"

namespace cli {
namespace {

using process::RunCliProcess;

std::string Lines(const std::string& title, const std::string& rv1, const std::string& freq,
                  const std::string& per, const std::string& duty, const std::string& bug) {
    return "title: " + title + "\nlblRV1: " + rv1 + "\nlblFreq: " + freq + "\nlblPer: " + per +
           "\nlblDuty: " + duty + "\nlblbug: " + bug + "\n";
}

TEST(CalcCommand, DefaultsShowWhatTheWindowShowsOnFirstStart) {
    const auto r = RunCliProcess({"calc", "AstableV1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, Lines("7555 V1.2  Freq = 1.44 / [(RV1+R1) + 2*R2] * C", "RV1= 5.0K",
                           "0.929032 Hz", "1.076 Sec", "67.74% Hi", "0  1076388.88888889"));
}

// The window's design texts (R1, R2 and the potentiometer 50, C 10) with the
// slider at 50, in each circuit: captions the calculator is known to give.
struct KnownCase {
    const char* name;
    friend void PrintTo(const KnownCase& c, std::ostream* os) { *os << c.name; }
    const char* circuit;
    const char* freq;
    const char* per;
    const char* duty;
};

class KnownCaptions : public ::testing::TestWithParam<KnownCase> {};

TEST_P(KnownCaptions, MatchTheCalculator) {
    const KnownCase& c = GetParam();
    const auto r = RunCliProcess({"calc", c.circuit, "--r1", "50", "--r2", "50", "--pot", "50",
                                  "--cap", "10", "--wiper", "50", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["lblRV1"], "RV1= 2.5K");
    EXPECT_EQ(j["lblFreq"], c.freq);
    EXPECT_EQ(j["lblPer"], c.per);
    EXPECT_EQ(j["lblDuty"], c.duty);
}

INSTANTIATE_TEST_SUITE_P(
    DesignTexts, KnownCaptions,
    ::testing::Values(KnownCase{"astable_v1", "astablev1", "0.944262 Hz", "1.059 Sec", "67.21% Hi"},
                      // Monostable leaves frequency and duty at their design captions.
                      KnownCase{"monostable", "MONOSTABLE", "Freq", "577.5 mSec", "Duty Cycle"},
                      KnownCase{"astable_v2", "AstableV2", "1.36 Hz", "735.0 mSec", " 50% Hi"}),
    [](const auto& info) { return std::string(info.param.name); });

// Any texts: the command shows what the window shows when it starts with them.
struct WindowCase {
    const char* name;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
    const char* circuit;
    const char* opt;
    const char* r1;
    const char* r2;
    const char* pot;
    const char* cap;
    const char* wiper;
    const char* separator;
};

class SameAsWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SameAsWindow, EveryCaption) {
    const WindowCase& c = GetParam();
    test_support::Window window({}, c.separator);
    window.Store("RV1", c.r1);
    window.Store("RV2", c.r2);
    window.Store("RVset", c.pot);
    window.Store("Cap", c.cap);
    window.Store("RVal", c.wiper);
    window.Store("Opt", c.opt);
    window.form.Form_Load();

    const auto r = RunCliProcess({"calc", c.circuit, "--r1", c.r1, "--r2", c.r2, "--pot", c.pot,
                                  "--cap", c.cap, "--wiper", c.wiper, "--separator", c.separator});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              Lines(std::string(window.model.Title()), std::string(window.Text("lblRV1")),
                    std::string(window.Text("lblFreq")), std::string(window.Text("lblPer")),
                    std::string(window.Text("lblDuty")), std::string(window.Text("lblbug"))));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SameAsWindow,
    ::testing::Values(
        WindowCase{"kilohertz", "AstableV1", "0", "4.7", "10", "100", "0.01", "1000", "."},
        WindowCase{"comma_separator", "AstableV2", "2", "1", "1", "10", "0.0022", "333", ","},
        WindowCase{"two_byte_separator", "Monostable", "1", "33", "0", "0", "4.7", "0", "\xD9\xAB"},
        WindowCase{"text_the_window_reads_as_zero", "AstableV1", "0", "abc", "4k7", "", "1", "7",
                   "."},
        // R1 and the wiper at zero: the window stops with its message.
        WindowCase{"zero_resistance", "Monostable", "1", "0", "0", "10", "1", "0", "."},
        // A negative capacitance: the display check stops with its message.
        WindowCase{"negative_capacitance", "AstableV1", "0", "10", "10", "10", "-1", "500", "."},
        WindowCase{"beyond_the_tables", "AstableV1", "0", "0.001", "0", "0", "0.000001", "0", "."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcCommand, JsonHasTheSixCaptions) {
    const auto r = RunCliProcess({"calc", "Monostable", "--json", "--r1", "0", "--wiper", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    ASSERT_TRUE(j.is_object());
    for (const char* key : {"title", "lblRV1", "lblFreq", "lblPer", "lblDuty", "lblbug"})
        EXPECT_TRUE(j.contains(key) && j[key].is_string()) << key;
    EXPECT_EQ(j.size(), 6u);
    EXPECT_EQ(j["lblbug"], "Zero Resistance!");
}

}  // namespace
}  // namespace cli
