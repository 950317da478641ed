// The rules the Qt layer applies to the main window, checked without Qt: the
// order the Tab key walks, and the contrast rule that keeps text readable
// whatever the theme.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "view/focus_order.h"
#include "view/readable_colour.h"

namespace view {
namespace {

TEST(FocusOrder, WalksTheInputsThenTheSliderThenTheCircuits) {
    constexpr std::array<std::string_view, 8> kExpected{"txtTop", "txtBot",  "txtCap",  "txtRV1",
                                                        "hsRV1",  "Opt1(0)", "Opt1(1)", "Opt1(2)"};
    ASSERT_EQ(kFocusOrder.size(), kExpected.size());
    for (std::size_t i = 0; i < kExpected.size(); ++i)
        EXPECT_EQ(ElementAt(kFocusOrder[i]).name, kExpected[i]) << "place " << i;
}

TEST(FocusOrder, HoldsEachControlOnceWithRisingTabNumbers) {
    std::set<ElementId> seen(kFocusOrder.begin(), kFocusOrder.end());
    EXPECT_EQ(seen.size(), kFocusOrder.size());
    for (std::size_t i = 0; i < kElementCount; ++i) {
        const bool listed = seen.count(static_cast<ElementId>(i)) == 1;
        EXPECT_EQ(listed, TakesFocus(kElements[i].kind)) << kElements[i].name;
    }
    for (std::size_t i = 1; i < kFocusOrder.size(); ++i)
        EXPECT_LT(ElementAt(kFocusOrder[i - 1]).tab, ElementAt(kFocusOrder[i]).tab);
}

TEST(Contrast, SpansOneToTwentyOneEitherWayRound) {
    EXPECT_DOUBLE_EQ(Contrast(kBlack, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(Contrast(kWhite, kBlack), 21.0);
    const Rgb grey{0.5, 0.5, 0.5};
    EXPECT_DOUBLE_EQ(Contrast(grey, grey), 1.0);
    // Mid grey: (0.2140 + 0.05) / 0.05 against black, published as 5.28.
    EXPECT_NEAR(Contrast(grey, kBlack), 5.28, 0.01);
}

struct ReadableCase {
    std::string tag;
    Rgb wanted;
    Rgb background;
    Rgb shown;
};

class ReadableTest : public testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableTest, KeepsOrReplacesTheTextColour) {
    const ReadableCase& c = GetParam();
    EXPECT_EQ(Readable(c.wanted, c.background), c.shown);
}

// The layout's fills: pale yellow 0xFFFF80 (lblFreq), pale green 0x80FF80.
constexpr Rgb kPaleYellow{128 / 255.0, 1, 1};
constexpr Rgb kPaleGreen{128 / 255.0, 1, 128 / 255.0};
constexpr Rgb kDarkThemeText{0.9, 0.9, 0.9};

INSTANTIATE_TEST_SUITE_P(
    Rows, ReadableTest,
    testing::Values(
        ReadableCase{"BlackOnPaleFillKept", kBlack, kPaleYellow, kBlack},
        ReadableCase{"DarkThemeTextOnPaleYellowTurnsBlack", kDarkThemeText, kPaleYellow, kBlack},
        ReadableCase{"WhiteOnPaleGreenTurnsBlack", kWhite, kPaleGreen, kBlack},
        ReadableCase{"LightTextOnDarkFillKept", kDarkThemeText, Rgb{0.1, 0.1, 0.1}, kDarkThemeText},
        ReadableCase{"BlackOnNavyTurnsWhite", kBlack, Rgb{0, 0, 0.5}, kWhite},
        // Just under the floor on mid grey, black reads better than white.
        ReadableCase{"GreyOnGreyTurnsBlack", Rgb{0.55, 0.55, 0.55}, Rgb{0.5, 0.5, 0.5}, kBlack}),
    [](const auto& info) { return info.param.tag; });

}  // namespace
}  // namespace view
