// The circuits as pure functions: each formula against a hand computation,
// each stop, and the results usable at compile time.
#include "calc/circuit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using calc::Circuit;
using calc::CircuitParts;
using calc::CircuitStatus;
using calc::Evaluate;

// The calculator's defaults: 1k, 10k, a 10k potentiometer at mid-travel, 1 µF.
constexpr CircuitParts kDefaults{1000, 10000, 5000, 1e-6};
static_assert(Evaluate(Circuit::AstableV2, kDefaults).status == CircuitStatus::Ok);
static_assert(Evaluate(Circuit::Monostable, kDefaults).pulseSeconds > 0.0065);

TEST(CircuitTest, AstableV1FollowsItsFormula) {
    const auto r = Evaluate(Circuit::AstableV1, kDefaults);
    ASSERT_EQ(r.status, CircuitStatus::Ok);
    EXPECT_DOUBLE_EQ(r.totalOhms, 26000);
    EXPECT_DOUBLE_EQ(r.frequencyHz, 1.44 / 26000e-6);
    EXPECT_DOUBLE_EQ(r.periodSeconds, 26000e-6 / 1.44);
    EXPECT_DOUBLE_EQ(r.dutyPercent, 16000.0 / 26000 * 100);
    EXPECT_EQ(r.pulseSeconds, 0);
}

TEST(CircuitTest, MonostableGivesOnlyItsPulse) {
    const auto r = Evaluate(Circuit::Monostable, kDefaults);
    ASSERT_EQ(r.status, CircuitStatus::Ok);
    EXPECT_DOUBLE_EQ(r.pulseSeconds, 1.1 * 6000 * 1e-6);
    EXPECT_EQ(r.frequencyHz, 0);
    EXPECT_EQ(r.dutyPercent, 0);
}

TEST(CircuitTest, AstableV2IsHalfHigh) {
    const auto r = Evaluate(Circuit::AstableV2, kDefaults);
    ASSERT_EQ(r.status, CircuitStatus::Ok);
    EXPECT_DOUBLE_EQ(r.frequencyHz, 1 / (1.4 * 6000e-6));
    EXPECT_EQ(r.dutyPercent, 50);
}

struct StopRow {
    std::string tag;
    Circuit circuit;
    CircuitParts parts;
    CircuitStatus status;
};

class CircuitStopTest : public testing::TestWithParam<StopRow> {};

TEST_P(CircuitStopTest, StopsWithItsReason) {
    const auto r = Evaluate(GetParam().circuit, GetParam().parts);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_TRUE(std::isfinite(r.frequencyHz) || r.status == CircuitStatus::OutOfRange);
}

constexpr double kHuge = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Rows, CircuitStopTest,
    testing::Values(
        StopRow{"V1R1AndWiperZeroWhateverR2",
                Circuit::AstableV1,
                {0, 10000, 0, 1e-6},
                CircuitStatus::ZeroResistance},
        StopRow{
            "V1NoCapacitor", Circuit::AstableV1, {1000, 0, 0, 0}, CircuitStatus::DivisionByZero},
        StopRow{"V1TimeConstantUnderflows",
                Circuit::AstableV1,
                {kTiny, 0, 0, kTiny},
                CircuitStatus::DivisionByZero},
        StopRow{"V1FrequencyOverflows",
                Circuit::AstableV1,
                {1e-300, 0, 0, 1e-10},
                CircuitStatus::OutOfRange},
        StopRow{"V1DutyOfInfiniteParts",
                Circuit::AstableV1,
                {kHuge, kHuge, 0, 1},
                CircuitStatus::OutOfRange},
        StopRow{"MonoZeroResistance",
                Circuit::Monostable,
                {0, 5, 0, 1e-6},
                CircuitStatus::ZeroResistance},
        StopRow{"MonoZeroCapacitorIsAZeroPulse",
                Circuit::Monostable,
                {1000, 0, 0, 0},
                CircuitStatus::Ok},
        StopRow{"MonoPulseOverflows",
                Circuit::Monostable,
                {kHuge, 0, 0, 10},
                CircuitStatus::OutOfRange},
        StopRow{
            "V2ZeroResistance", Circuit::AstableV2, {0, 1, 0, 1}, CircuitStatus::ZeroResistance},
        StopRow{"V2NoCapacitor", Circuit::AstableV2, {1, 0, 0, 0}, CircuitStatus::DivisionByZero},
        StopRow{"V2NegativePartsStillCompute",
                Circuit::AstableV2,
                {-1000, 0, 0, 1e-6},
                CircuitStatus::Ok}),
    [](const testing::TestParamInfo<StopRow>& info) { return info.param.tag; });

// The window stores the option button's index; only 0 to 2 name a circuit.
static_assert(calc::CircuitOfOption(0) == Circuit::AstableV1);
static_assert(calc::CircuitOfOption(1) == Circuit::Monostable);
static_assert(calc::CircuitOfOption(2) == Circuit::AstableV2);
static_assert(!calc::CircuitOfOption(3) && !calc::CircuitOfOption(-1));
static_assert(!calc::CircuitOfOption(32767) && !calc::CircuitOfOption(-32768));

}  // namespace
