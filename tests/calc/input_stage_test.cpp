// The input stage: typed texts and the slider position to ohms and farads,
// and the potentiometer's caption.
#include "calc/input_stage.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace calc {
namespace {

struct Rv1Case {
    const char* name;
    friend void PrintTo(const Rv1Case& c, std::ostream* os) { *os << c.name; }
    const char* fullValue;
    std::int16_t position;
    double kiloOhms;
    const char* caption;
};

class ComputeRV1Test : public testing::TestWithParam<Rv1Case> {};

TEST_P(ComputeRV1Test, ShowsTheEffectiveValue) {
    const Rv1Case& c = GetParam();
    WorkingValues v;
    std::string caption = "RV1";
    ASSERT_TRUE(ComputeRV1(v, c.fullValue, c.position, ".", caption));
    EXPECT_DOUBLE_EQ(v.RV1Value, c.kiloOhms);
    EXPECT_EQ(caption, c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ComputeRV1Test,
    testing::Values(Rv1Case{"DesignTextsAtFifty", "50", 50, 2.5, "RV1= 2.5K"},
                    Rv1Case{"FullTravel", "50", 1000, 50, "RV1= 50.0K"},
                    Rv1Case{"WiperAtZero", "50", 0, 0, "RV1= 0.0K"},
                    Rv1Case{"EmptyFullValue", "", 700, 0, "RV1= 0.0K"},
                    Rv1Case{"NotANumber", "abc", 700, 0, "RV1= 0.0K"},
                    Rv1Case{"UnitLetterIgnored", "4.7k", 1000, 4.7, "RV1= 4.7K"},
                    Rv1Case{"RoundingCarries", "9.96", 1000, 9.96, "RV1= 10.0K"},
                    Rv1Case{"Negative", "-10", 500, -5, "RV1= -5.0K"}),
    [](const auto& info) { return info.param.name; });

TEST(ComputeRV1, FractionIsTheExactQuotientOfThePosition) {
    WorkingValues v;
    std::string caption;
    ComputeRV1(v, "50", 50, ".", caption);
    EXPECT_EQ(v.RV1Fraction, 50.0 / 1000);
}

TEST(ComputeRV1, WritesTheLocaleSeparator) {
    WorkingValues v;
    std::string caption;
    ComputeRV1(v, "50", 50, ",", caption);
    EXPECT_EQ(caption, "RV1= 2,5K");
}

TEST(ComputeRV1, KeepsTheCaptionWhenTheValueIsNotFinite) {
    const std::string nines(400, '9');
    for (std::int16_t position : {0, 500}) {  // 0 times infinity is not a number
        WorkingValues v;
        std::string caption = "RV1= 2.5K";
        EXPECT_FALSE(ComputeRV1(v, nines, position, ".", caption));
        EXPECT_EQ(caption, "RV1= 2.5K");
    }
}

TEST(ConvertInputs, ScalesToOhmsAndFarads) {
    WorkingValues v;
    v.RV1Value = 2.5;
    ConvertInputs(v, "4.7k", "-5", "0.1");
    EXPECT_EQ(v.R1Ohms, 4.7 * 1000);
    EXPECT_EQ(v.R2Ohms, -5000);
    EXPECT_EQ(v.RV1Value, 2500);
    EXPECT_EQ(v.CapFarads, 0.1 * 0.000001);
}

TEST(ConvertInputs, DoesNotCompoundWhenTheStageRunsAgain) {
    WorkingValues v;
    std::string caption;
    for (int run = 0; run < 3; ++run) {
        ComputeRV1(v, "50", 50, ".", caption);
        ConvertInputs(v, "50", "50", "10");
        EXPECT_EQ(v.RV1Value, 2500);
    }
}

}  // namespace
}  // namespace calc
