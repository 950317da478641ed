// The design window's standard-C++ parts: axis scales with 1-2-5 steps and
// one prefix per axis, and the calculator's setting texts read and written as
// the calculator itself reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/numeric_text.h"
#include "designer/axis_ticks.h"
#include "designer/calculator_parts.h"

namespace {

struct AxisCase {
    const char* tag;
    double low, high;
    int maxTicks;
    const char* unit;
    std::vector<std::string> labels;
};

class AxisTicks : public testing::TestWithParam<AxisCase> {};

TEST_P(AxisTicks, StepsOfOneTwoOrFiveWithOnePrefix) {
    const AxisCase& c = GetParam();
    const designer::AxisScale scale = designer::NiceAxis(c.low, c.high, c.maxTicks, c.unit);
    std::vector<std::string> labels;
    for (const designer::Tick& tick : scale.ticks) labels.push_back(tick.label);
    EXPECT_EQ(labels, c.labels);
    EXPECT_LE(scale.low, c.low);
    EXPECT_GE(scale.high, c.high);
    EXPECT_LE(static_cast<int>(scale.ticks.size()), c.maxTicks);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AxisTicks,
    testing::Values(
        AxisCase{"volts", 0, 5.2, 8, "V", {"0 V", "1 V", "2 V", "3 V", "4 V", "5 V", "6 V"}},
        AxisCase{"kilohertz",
                 880,
                 1130,
                 6,
                 "Hz",
                 {"0.8 kHz", "0.9 kHz", "1.0 kHz", "1.1 kHz", "1.2 kHz"}},
        AxisCase{
            "milliseconds", 0, 0.002, 5, "s", {"0.0 ms", "0.5 ms", "1.0 ms", "1.5 ms", "2.0 ms"}},
        AxisCase{"percent", 0, 100, 6, "%", {"0%", "20%", "40%", "60%", "80%", "100%"}},
        AxisCase{"wiper, no unit", 0, 1000, 3, "", {"0", "500", "1000"}},
        AxisCase{"a point widened", 5, 5, 5, "V", {"4.6 V", "4.8 V", "5.0 V", "5.2 V", "5.4 V"}}),
    [](const testing::TestParamInfo<AxisCase>& info) {
        std::string name = info.param.tag;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(CalculatorParts, TextsReadBackAsTheCalculatorReadsThem) {
    designer::CalculatorParts parts;
    parts.circuit = calc::Circuit::Monostable;
    parts.r1Ohms = 4700;
    parts.r2Ohms = 2.2e6;
    parts.potOhms = 0;
    parts.capFarads = 100e-9;
    parts.wiper = 0;
    const designer::CalculatorTexts texts = designer::WriteParts(parts);
    EXPECT_EQ(*texts.rv1, "4.7");
    EXPECT_EQ(*texts.rv2, "2200");
    EXPECT_EQ(*texts.cap, "0.1");
    EXPECT_EQ(*texts.opt, "1");
    EXPECT_EQ(*texts.rVal, "0");
    // The calculator's own reading: kilo-ohms and microfarads by ParseNumber.
    EXPECT_DOUBLE_EQ(calc::ParseNumber(*texts.rv1) * 1000, parts.r1Ohms);
    EXPECT_DOUBLE_EQ(calc::ParseNumber(*texts.cap) * 1e-6, parts.capFarads);
    const designer::CalculatorParts back = designer::ReadParts(texts);
    EXPECT_EQ(back.circuit, parts.circuit);
    EXPECT_DOUBLE_EQ(back.r1Ohms, parts.r1Ohms);
    EXPECT_DOUBLE_EQ(back.capFarads, parts.capFarads);
}

TEST(CalculatorParts, MissingOrUnusableSettingsKeepTheDefaults) {
    designer::CalculatorTexts texts;
    texts.opt = "7";      // no such circuit
    texts.rVal = "1500";  // beyond the slider
    texts.rv1 = "abc";    // reads as 0, as in the calculator
    const designer::CalculatorParts parts = designer::ReadParts(texts);
    EXPECT_EQ(parts.circuit, calc::Circuit::AstableV1);
    EXPECT_EQ(parts.wiper, 500);
    EXPECT_EQ(parts.r1Ohms, 0);
    EXPECT_EQ(parts.r2Ohms, 50e3);
    EXPECT_EQ(parts.capFarads, 10e-6);
}

}  // namespace
