// The design defaults: each text a front end shows and reads reads back as
// the number the core starts from, and each name finds the enumerator the
// options start with, so the help, the window's fields and the core cannot
// drift apart.
#include "design/defaults.h"

#include <gtest/gtest.h>

#include <string>

#include "design/engineering.h"
#include "design/node_conditions.h"
#include "design/solver.h"
#include "design/tolerance.h"

namespace {

using design::Domain;
using design::Unit;
namespace defaults = design::defaults;

struct TextCase {
    const char* tag;
    std::string_view text;
    Unit unit;
    Domain domain;
    double value;  // as the core's options hold it
};

class DefaultText : public testing::TestWithParam<TextCase> {};

TEST_P(DefaultText, ReadsBackAsTheCoresNumber) {
    const TextCase& c = GetParam();
    const design::ParsedValue parsed = design::ParseValue(c.text, c.unit, c.domain);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value, c.value);
}

const design::SolveOptions kSolve;
const design::Tolerances kTol;
const design::MonteCarloOptions kMonteCarlo;

INSTANTIATE_TEST_SUITE_P(
    Defaults, DefaultText,
    testing::Values(
        TextCase{"supply", defaults::kSupplyVolts.text, Unit::Volt, Domain::Positive,
                 kSolve.supplyVolts},
        TextCase{"rMin", defaults::kRMinOhms.text, Unit::Ohm, Domain::Positive, kSolve.rMin},
        TextCase{"rMax", defaults::kRMaxOhms.text, Unit::Ohm, Domain::Positive, kSolve.rMax},
        TextCase{"cMin", defaults::kCMinFarads.text, Unit::Farad, Domain::Positive, kSolve.cMin},
        TextCase{"cMax", defaults::kCMaxFarads.text, Unit::Farad, Domain::Positive, kSolve.cMax},
        TextCase{"top", defaults::kTop.text, Unit::None, Domain::Positive, 10},
        TextCase{"stray", defaults::kStrayFarads.text, Unit::Farad, Domain::NonNegative,
                 design::defaults::kStrayFarads.value},
        TextCase{"rTolerance", defaults::kRTolerancePercent.text, Unit::Percent,
                 Domain::NonNegative, kTol.rPercent},
        TextCase{"potTolerance", defaults::kPotTolerancePercent.text, Unit::Percent,
                 Domain::NonNegative, kTol.potPercent},
        TextCase{"cTolerance", defaults::kCTolerancePercent.text, Unit::Percent,
                 Domain::NonNegative, kTol.cPercent},
        TextCase{"rTc", defaults::kRTcPpm.text, Unit::PpmPerCelsius, Domain::Any, kTol.rTcPpm},
        TextCase{"cTc", defaults::kCTcPpm.text, Unit::PpmPerCelsius, Domain::Any, kTol.cTcPpm},
        TextCase{"samples", defaults::kSamples.text, Unit::None, Domain::Positive,
                 static_cast<double>(kMonteCarlo.samples)},
        TextCase{"seed", defaults::kSeed.text, Unit::None, Domain::Positive,
                 static_cast<double>(kMonteCarlo.seed)},
        TextCase{"sweepSteps", defaults::kSweepSteps.text, Unit::None, Domain::Positive,
                 design::kWiperMax}),
    [](const auto& info) { return std::string(info.param.tag); });

// 25 °C alone: the temperature the parts' values are given at.
TEST(Defaults, TemperatureRangeIsRoomTemperatureAlone) {
    const design::ParsedRange range =
        design::ParseRange(defaults::kTemperatureText, Unit::Celsius, Domain::Any);
    ASSERT_TRUE(range.ok()) << range.error;
    EXPECT_EQ(range.lo, 25);
    EXPECT_EQ(range.hi, 25);
    EXPECT_EQ(kTol.tempLoCelsius, 25);
    EXPECT_EQ(kTol.tempHiCelsius, 25);
}

TEST(Defaults, NamesFindTheOptionsStartingChoices) {
    EXPECT_EQ(design::FindModel(defaults::kModel), kSolve.model);
    EXPECT_EQ(design::FindSeries(defaults::kRSeries), kSolve.rSeries);
    EXPECT_EQ(design::FindSeries(defaults::kCSeries), kSolve.cSeries);
    EXPECT_EQ(design::FindSeries(defaults::kPotSeries), kSolve.potSeries);
}

}  // namespace
