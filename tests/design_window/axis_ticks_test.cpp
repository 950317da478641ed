// Axis scales on a 1-2-5 ladder: the ticks and their labels for a range, at
// most the labels asked for, one prefix for the whole axis.
#include "design_window/axis_ticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/design_window/session_test_support.h"

namespace {

using design_window_test::TagOf;

struct AxisCase {
    const char* tag;
    double low, high;
    int maxLabels;
    design::Unit unit;
    std::vector<std::string> labels;  // "" for a tick without a label
};

class AxisTicks : public testing::TestWithParam<AxisCase> {};

TEST_P(AxisTicks, StepsOfOneTwoOrFiveWithOnePrefix) {
    const AxisCase& c = GetParam();
    const design_window::AxisScale scale =
        design_window::NiceAxis(c.low, c.high, c.maxLabels, c.unit);
    std::vector<std::string> labels;
    int labelled = 0;
    for (const design_window::Tick& tick : scale.ticks) {
        labels.push_back(tick.label);
        labelled += !tick.label.empty();
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_LE(scale.low, c.low);
    EXPECT_GE(scale.high, c.high);
    EXPECT_LE(labelled, c.maxLabels);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AxisTicks,
    testing::Values(
        AxisCase{"volts",
                 0,
                 5.2,
                 8,
                 design::Unit::Volt,
                 {"0 V", "1 V", "2 V", "3 V", "4 V", "5 V", "6 V"}},
        AxisCase{"kilohertz",
                 880,
                 1130,
                 6,
                 design::Unit::Hertz,
                 {"", "0.9 kHz", "", "1.0 kHz", "", "1.1 kHz", ""}},
        AxisCase{"milliseconds",
                 0,
                 0.002,
                 5,
                 design::Unit::Second,
                 {"0.0 ms", "0.5 ms", "1.0 ms", "1.5 ms", "2.0 ms"}},
        AxisCase{"percent",
                 0,
                 100,
                 6,
                 design::Unit::Percent,
                 {"0 %", "20 %", "40 %", "60 %", "80 %", "100 %"}},
        AxisCase{"wiper, no unit", 0, 1000, 3, design::Unit::None, {"0", "500", "1000"}},
        // 2.1 s of curve: to 3 s, not 4 s, even with room for 3 labels only.
        AxisCase{"seconds, few labels", 0, 2.1, 3, design::Unit::Second, {"0 s", "", "2 s", ""}},
        // Too few round values inside: the ends are labelled.
        AxisCase{"narrow", 0.96, 1.04, 2, design::Unit::Volt, {"0.95 V", "", "1.05 V"}},
        AxisCase{"around zero", -1, 1, 2, design::Unit::None, {"-1", "", "1"}},
        AxisCase{"a point widened",
                 5,
                 5,
                 5,
                 design::Unit::Volt,
                 {"", "4.8 V", "", "5.0 V", "", "5.2 V", ""}}),
    [](const testing::TestParamInfo<AxisCase>& info) { return TagOf(info.param.tag); });

}  // namespace
