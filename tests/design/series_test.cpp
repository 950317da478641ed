// The standard series against the tables IEC 60063 publishes, row by row,
// and the values a series gives within limits.
#include "design/series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using design::SeriesId;

struct PublishedCase {
    const char* name;
    std::vector<int> values;  // hundredths, as published
};

class Published : public testing::TestWithParam<PublishedCase> {};

TEST_P(Published, MatchesRowByRow) {
    const PublishedCase& c = GetParam();
    const auto id = design::FindSeries(c.name);
    ASSERT_TRUE(id);
    const auto table = design::SeriesOf(*id).hundredths;
    ASSERT_EQ(table.size(), c.values.size());
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i], c.values[i]) << "row " << i;
}

// E3 to E24 as listed; the E96 rows as printed in the standard.
INSTANTIATE_TEST_SUITE_P(
    Iec60063, Published,
    testing::Values(
        PublishedCase{"E3", {100, 220, 470}}, PublishedCase{"E6", {100, 150, 220, 330, 470, 680}},
        PublishedCase{"E12", {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820}},
        PublishedCase{"E24", {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                              330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910}},
        PublishedCase{"E96", {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137,
                              140, 143, 147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191,
                              196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255, 261, 267,
                              274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374,
                              383, 392, 402, 412, 422, 432, 442, 453, 464, 475, 487, 499, 511, 523,
                              536, 549, 562, 576, 590, 604, 619, 634, 649, 665, 681, 698, 715, 732,
                              750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976}},
        PublishedCase{"POT", {100, 200, 250, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

// E48 to E192 are the series 10^(i/n) rounded to three figures, except the
// one value the standard prints otherwise: 9.20 in E192.
TEST(Series, ThreeFigureSeriesFollowTheRoundedFormulaWithOneException) {
    for (auto [id, n] :
         {std::pair{SeriesId::E48, 48}, {SeriesId::E96, 96}, {SeriesId::E192, 192}}) {
        const auto table = design::SeriesOf(id).hundredths;
        ASSERT_EQ(static_cast<int>(table.size()), n);
        for (int i = 0; i < n; ++i) {
            const int rounded = static_cast<int>(std::lround(100 * std::pow(10.0, i / double(n))));
            const int expected = (id == SeriesId::E192 && i == 185) ? 920 : rounded;
            EXPECT_EQ(table[static_cast<std::size_t>(i)], expected) << "E" << n << " row " << i;
        }
    }
    EXPECT_EQ(design::SeriesOf(SeriesId::E192).hundredths[185], 920);
    EXPECT_EQ(design::SeriesOf(SeriesId::E192).hundredths[184], 909);
}

// Each series holds every other value of the next finer one.
TEST(Series, CoarserSeriesAreEveryOtherValueOfTheFinerOne) {
    const std::pair<SeriesId, SeriesId> pairs[] = {{SeriesId::E3, SeriesId::E6},
                                                   {SeriesId::E6, SeriesId::E12},
                                                   {SeriesId::E12, SeriesId::E24},
                                                   {SeriesId::E48, SeriesId::E96},
                                                   {SeriesId::E96, SeriesId::E192}};
    for (auto [coarse, fine] : pairs) {
        const auto c = design::SeriesOf(coarse).hundredths;
        const auto f = design::SeriesOf(fine).hundredths;
        ASSERT_EQ(c.size() * 2, f.size());
        for (std::size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i], f[2 * i]);
    }
}

TEST(Series, ValuesWithinLimitsAreExactAndInclusive) {
    const auto v = design::ValuesWithin(SeriesId::E12, 1000, 10000);
    ASSERT_EQ(v.size(), 13u);
    EXPECT_EQ(v.front(), 1000.0);
    EXPECT_EQ(v[8], 4700.0);
    EXPECT_EQ(v.back(), 10000.0);
    const auto caps = design::ValuesWithin(SeriesId::E6, 100e-12, 1e-6);
    EXPECT_EQ(caps.front(), 100e-12);
    EXPECT_EQ(caps[4], 470e-12);
    EXPECT_EQ(caps.back(), 1e-6);
    EXPECT_EQ(caps.size(), 25u);
    EXPECT_TRUE(design::ValuesWithin(SeriesId::E24, 5, 4).empty());
    EXPECT_EQ(design::SeriesValue(470, -9), 4.7e-9);
    EXPECT_EQ(design::SeriesValue(470, 3), 4700.0);
}

TEST(Series, PotentiometersRunFrom100OhmTo5Megohm) {
    const auto pots = design::ValuesWithin(SeriesId::POT, 0, 1e12);
    ASSERT_EQ(pots.size(), 20u);
    EXPECT_EQ(pots.front(), 100.0);
    EXPECT_EQ(pots[3], 500.0);
    EXPECT_EQ(pots.back(), 5e6);
    EXPECT_EQ(design::ValuesWithin(SeriesId::POT, 1000, 10000),
              (std::vector<double>{1000, 2000, 2500, 5000, 10000}));
}

TEST(Series, FoundByNameInAnyCase) {
    EXPECT_EQ(design::FindSeries("e24"), SeriesId::E24);
    EXPECT_EQ(design::FindSeries("Pot"), SeriesId::POT);
    EXPECT_FALSE(design::FindSeries("E13"));
    EXPECT_FALSE(design::FindSeries(""));
    EXPECT_EQ(design::AllSeries().size(), 8u);
}

}  // namespace
