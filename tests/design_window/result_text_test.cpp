// A computed value as the window writes it: the core's engineering text, but
// a time of 1000 s or more in seconds.
#include "design_window/result_text.h"

#include <gtest/gtest.h>

#include "tests/design_window/session_test_support.h"

namespace {

using design_window_test::TagOf;

struct TextCase {
    const char* tag;
    double value;
    design::Unit unit;
    const char* text;
};

class WindowTexts : public testing::TestWithParam<TextCase> {};

TEST_P(WindowTexts, LongTimesStayInSeconds) {
    EXPECT_EQ(design_window::ResultText(GetParam().value, GetParam().unit), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowTexts,
    testing::Values(TextCase{"999.9 s", 999.9, design::Unit::Second, "999.9 s"},
                    TextCase{"1000 s", 1000, design::Unit::Second, "1000 s"},
                    TextCase{"1500 s", 1500, design::Unit::Second, "1500 s"},
                    TextCase{"100000 s", 1e5, design::Unit::Second, "100000 s"},
                    TextCase{"10 ms", 0.01, design::Unit::Second, "10.00 ms"},
                    TextCase{"1500 Hz keeps its prefix", 1500, design::Unit::Hertz, "1.500 kHz"}),
    [](const testing::TestParamInfo<TextCase>& info) { return TagOf(info.param.tag); });

}  // namespace
