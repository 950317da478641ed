// The chip table row by row: every row cites its source, limits bracket the
// typical value, each chip has what its model and rules read, and the one
// derived figure (the delays no datasheet tabulates, the NE555's maximum
// frequency) gives back the figure it came from.
// Then each chip model at the test circuits its datasheet publishes a result
// for, against that result.
#include "design/chips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/timing_model.h"

namespace {

using design::Chip;
using design::FigureKind;
using design::Quantity;

TEST(ChipTable, EveryRowCitesItsSourceAndIsPlausible) {
    for (const design::ChipFigure& f : design::ChipTable()) {
        const std::string row = std::string(design::ChipName(f.chip)) + " " +
                                std::string(design::QuantityName(f.quantity));
        EXPECT_FALSE(f.datasheet.empty()) << row;
        EXPECT_FALSE(f.table.empty()) << row;
        EXPECT_FALSE(f.condition.empty()) << row;
        EXPECT_GT(f.value, 0) << row;
        if (f.quantity == Quantity::ThresholdLevel || f.quantity == Quantity::TriggerLevel) {
            EXPECT_LT(f.value, 1) << row;
            EXPECT_EQ(f.unit, design::Unit::None) << row;
        }
        // One row per chip, quantity, kind and supply.
        if (f.supplyVolts == 0) {
            EXPECT_EQ(design::FindFigure(f.chip, f.quantity, f.kind), &f) << row;
        }
        for (const design::ChipFigure& g : design::ChipTable()) {
            if (&g == &f) continue;
            EXPECT_FALSE(g.chip == f.chip && g.quantity == f.quantity && g.kind == f.kind &&
                         g.supplyVolts == f.supplyVolts)
                << row << " twice";
            // A figure given at several supplies is given at each of them.
            if (g.chip == f.chip && g.quantity == f.quantity && g.kind == f.kind) {
                EXPECT_GT(f.supplyVolts, 0) << row;
            }
        }
    }
}

TEST(ChipTable, LimitsBracketTheTypicalValue) {
    for (const design::ChipFigure& f : design::ChipTable()) {
        if (f.kind != FigureKind::Typical) continue;
        const std::string row = std::string(design::ChipName(f.chip)) + " " +
                                std::string(design::QuantityName(f.quantity));
        // At the supply the typical figure is given at, where it names one.
        const double at = f.supplyVolts > 0 ? f.supplyVolts : 5;
        if (auto lo = design::FigureAt(f.chip, f.quantity, FigureKind::Minimum, at)) {
            EXPECT_LE(*lo, f.value) << row;
        }
        if (auto hi = design::FigureAt(f.chip, f.quantity, FigureKind::Maximum, at)) {
            EXPECT_GE(*hi, f.value) << row;
        }
    }
}

// What the models and rules read, for every chip.
TEST(ChipTable, EveryChipHasWhatItsModelNeeds) {
    for (Chip chip : design::AllChips()) {
        const std::string name(design::ChipName(chip));
        for (Quantity q :
             {Quantity::ThresholdLevel, Quantity::TriggerLevel, Quantity::DischargeOnResistance,
              Quantity::PropagationDelayLowHigh, Quantity::PropagationDelayHighLow,
              Quantity::OutputHighDrop, Quantity::ThresholdCurrent}) {
            EXPECT_TRUE(design::FigureOf(chip, q, FigureKind::Typical))
                << name << " " << design::QuantityName(q);
        }
        EXPECT_TRUE(design::FigureOf(chip, Quantity::SupplyVoltage, FigureKind::Minimum)) << name;
        EXPECT_TRUE(design::FigureOf(chip, Quantity::SupplyVoltage, FigureKind::Maximum)) << name;
        EXPECT_TRUE(design::FigureOf(chip, Quantity::SupplyCurrent, FigureKind::Typical)) << name;
        EXPECT_TRUE(design::FigureOf(chip, Quantity::DischargeCurrent, FigureKind::Maximum))
            << name;
        EXPECT_TRUE(design::FigureOf(chip, Quantity::OutputCurrent, FigureKind::Maximum)) << name;
        // Without it the above-max-frequency rule stays silent for the chip.
        EXPECT_TRUE(design::FigureOf(chip, Quantity::MaxFrequency, FigureKind::Typical)) << name;
        EXPECT_TRUE(design::FigureOf(chip, Quantity::TimingError, FigureKind::Typical) ||
                    design::FigureOf(chip, Quantity::TimingError, FigureKind::Maximum))
            << name;
        EXPECT_EQ(design::FindChip(name), chip);
    }
    EXPECT_EQ(design::FindChip("tlc555"), Chip::TLC555);
    EXPECT_FALSE(design::FindChip("LM555"));
    EXPECT_TRUE(design::IsBipolar(Chip::NE555));
    EXPECT_FALSE(design::IsBipolar(Chip::ICM7555));
}

// The datasheet figures as read, in the units the table keeps.
TEST(ChipTable, KeyFiguresAsPublished) {
    EXPECT_DOUBLE_EQ(*design::FigureOf(Chip::TLC555, Quantity::MaxFrequency, FigureKind::Typical),
                     2.1e6);
    EXPECT_DOUBLE_EQ(
        *design::FigureOf(Chip::TLC555, Quantity::DischargeOnResistance, FigureKind::Typical), 14);
    EXPECT_DOUBLE_EQ(*design::FigureOf(Chip::TLC555, Quantity::SupplyCurrent, FigureKind::Typical),
                     170e-6);
    EXPECT_DOUBLE_EQ(*design::FigureOf(Chip::ICM7555, Quantity::SupplyCurrent, FigureKind::Typical),
                     80e-6);
    EXPECT_NEAR(
        *design::FigureOf(Chip::ICM7555, Quantity::DischargeOnResistance, FigureKind::Typical),
        13.3, 0.1);
    EXPECT_DOUBLE_EQ(*design::FigureOf(Chip::LMC555, Quantity::MaxFrequency, FigureKind::Typical),
                     3e6);
    EXPECT_DOUBLE_EQ(
        *design::FigureOf(Chip::LMC555, Quantity::PropagationDelayLowHigh, FigureKind::Typical),
        100e-9);
    EXPECT_DOUBLE_EQ(*design::FigureOf(Chip::NE555, Quantity::SupplyCurrent, FigureKind::Typical),
                     3e-3);
    EXPECT_NEAR(
        *design::FigureOf(Chip::NE555, Quantity::DischargeOnResistance, FigureKind::Typical), 17.8,
        0.1);
    EXPECT_DOUBLE_EQ(*design::FigureOf(Chip::NE555, Quantity::OutputHighDrop, FigureKind::Typical),
                     1.7);
}

// Delays a datasheet does not tabulate are derived so that the delay-aware
// equations give back the chip's typical maximum frequency at the test
// circuit that figure is published for.
struct DerivedDelayCase {
    const char* tag;
    design::Model model;
    design::DesignParts testCircuit;  // R1 = RA, R2 = RB, C
    Chip chip;
};

void PrintTo(const DerivedDelayCase& c, std::ostream* os) {
    *os << c.tag;
}

class DerivedDelay : public testing::TestWithParam<DerivedDelayCase> {};

TEST_P(DerivedDelay, ReproducesTheMaximumFrequency) {
    const DerivedDelayCase& c = GetParam();
    const auto fmax = design::FigureOf(c.chip, Quantity::MaxFrequency, FigureKind::Typical);
    ASSERT_TRUE(fmax);
    const auto t = design::Predict(c.model, design::Circuit::AstableV1, c.testCircuit, 5);
    ASSERT_TRUE(t.ok());
    EXPECT_NEAR(t.frequencyHz, *fmax, *fmax * 0.002);
}

INSTANTIATE_TEST_SUITE_P(
    Chips, DerivedDelay,
    testing::Values(
        DerivedDelayCase{"tlc555", design::Model::TLC555, {470, 200, 0, 0, 200e-12}, Chip::TLC555},
        DerivedDelayCase{
            "icm7555", design::Model::ICM7555, {470, 270, 0, 0, 200e-12}, Chip::ICM7555},
        DerivedDelayCase{"lmc555", design::Model::LMC555, {470, 200, 0, 0, 200e-12}, Chip::LMC555}),
    [](const auto& info) { return std::string(info.param.tag); });

// The TLC555's longest delay gives back its guaranteed minimum fmax, 1.2 MHz
// at the same test circuit (TI SLFS043).
TEST(ChipTable, LongestDelayGivesTheMinimumMaximumFrequency) {
    const auto fmin = design::FigureOf(Chip::TLC555, Quantity::MaxFrequency, FigureKind::Minimum);
    ASSERT_TRUE(fmin);
    EXPECT_DOUBLE_EQ(*fmin, 1.2e6);
    design::ChipParameters chip = design::ParametersOf(design::Model::TLC555, 5);
    chip.delayLowHighSeconds =
        *design::FigureOf(Chip::TLC555, Quantity::PropagationDelayLowHigh, FigureKind::Maximum);
    chip.delayHighLowSeconds =
        *design::FigureOf(Chip::TLC555, Quantity::PropagationDelayHighLow, FigureKind::Maximum);
    const auto t = design::PredictWith(design::Model::TLC555, chip, design::Circuit::AstableV1,
                                       {470, 200, 0, 200e-12}, 5);
    ASSERT_TRUE(t.ok());
    EXPECT_NEAR(t.frequencyHz, *fmin, *fmin * 0.002);
}

// The NE555's maximum frequency, not tabulated, follows from its typical
// output rise and fall times (TI SLFS022), which its two delays stand in
// for: a square wave wants each half-period ten edges long. The model gives
// the same through its own switching: an astable whose RC is negligible runs
// as fast as its two edges let it, a tenth of the maximum frequency's period.
TEST(ChipTable, NeMaximumFrequencyFollowsFromItsEdges) {
    const double rise =
        *design::FigureOf(Chip::NE555, Quantity::PropagationDelayLowHigh, FigureKind::Typical);
    const double fall =
        *design::FigureOf(Chip::NE555, Quantity::PropagationDelayHighLow, FigureKind::Typical);
    const double fmax = *design::FigureOf(Chip::NE555, Quantity::MaxFrequency, FigureKind::Typical);
    EXPECT_NEAR(fmax * 10 * (rise + fall), 1, 1e-12);
    // RA C = 1 ns: the capacitor crosses a third of the supply in under 1 ns.
    const auto t =
        design::Predict(design::Model::NE555, design::Circuit::AstableV1, {1e3, 1, 0, 0, 1e-12}, 5);
    ASSERT_TRUE(t.ok());
    EXPECT_NEAR(fmax * 10 * t.periodSeconds, 1, 0.01) << t.periodSeconds;
}

// A datasheet's test circuit and the result it publishes for it, at 5 V and
// 25 °C. Typical maximum frequencies are held to 10 %, a minimum as a floor;
// the timing formulas the datasheets print (1.44 / (RA + 2 RB) C, 1.1 RA C)
// to the chip's typical initial error of the timing interval at that circuit.
struct DatasheetCase {
    const char* tag;
    design::Model model;
    design::Circuit circuit;
    design::DesignParts parts;  // R1 = RA, R2 = RB, C
    double published;           // Hz, or s for the monostable's pulse
    double tolerance;           // relative; 0 for a floor the model must not go below
    const char* source;
    const char* knownFault = nullptr;  // why the model misses the figure, while it does
};

void PrintTo(const DatasheetCase& c, std::ostream* os) {
    *os << c.tag;
}

class DatasheetCircuit : public testing::TestWithParam<DatasheetCase> {};

TEST_P(DatasheetCircuit, ModelGivesThePublishedResult) {
    const DatasheetCase& c = GetParam();
    const auto t = design::Predict(c.model, c.circuit, c.parts, 5);
    ASSERT_TRUE(t.ok()) << c.source;
    const double result = c.circuit == design::Circuit::Monostable ? t.pulseSeconds : t.frequencyHz;
    const bool holds = c.tolerance == 0 ? result >= c.published
                                        : std::fabs(result / c.published - 1) <= c.tolerance;
    if (c.knownFault != nullptr) {
        if (holds) ADD_FAILURE() << c.tag << " now holds (" << result << "): drop its known fault";
        GTEST_SKIP() << c.knownFault << " (model: " << result << ", " << c.source << ")";
    }
    EXPECT_TRUE(holds) << "model " << result << ", published " << c.published << " within "
                       << c.tolerance * 100 << " %: " << c.source;
}

using design::Circuit;
using design::Model;

INSTANTIATE_TEST_SUITE_P(
    Published, DatasheetCircuit,
    testing::Values(
        DatasheetCase{"tlc555_fmax_typical",
                      Model::TLC555,
                      Circuit::AstableV1,
                      {470, 200, 0, 0, 200e-12},
                      2.1e6,
                      0.10,
                      "TI TLC555 SLFS043, operating characteristics: fmax 2.1 MHz typ, RA 470 Ω, "
                      "RB 200 Ω, CT 200 pF"},
        DatasheetCase{"tlc555_fmax_minimum",
                      Model::TLC555,
                      Circuit::AstableV1,
                      {470, 200, 0, 0, 200e-12},
                      1.2e6,
                      0,
                      "TI TLC555 SLFS043, operating characteristics: fmax 1.2 MHz min, RA 470 Ω, "
                      "RB 200 Ω, CT 200 pF"},
        DatasheetCase{"icm7555_fmax_typical",
                      Model::ICM7555,
                      Circuit::AstableV1,
                      {470, 270, 0, 0, 200e-12},
                      1e6,
                      0.10,
                      "Renesas ICM7555 FN2867, electrical specifications: fMAX 1 MHz typ, "
                      "VDD 5 V, RA 470 Ω, RB 270 Ω, C 200 pF"},
        DatasheetCase{"lmc555_fmax_typical",
                      Model::LMC555,
                      Circuit::AstableV1,
                      {470, 200, 0, 0, 200e-12},
                      3e6,
                      0.10,
                      "TI LMC555 SNAS558, electrical characteristics: fMAX 3.0 MHz typ, maximum "
                      "frequency test circuit RA 470 Ω, RB 200 Ω, C 200 pF, VS 5 V"},
        DatasheetCase{"tlc555_astable_initial_error",
                      Model::TLC555,
                      Circuit::AstableV1,
                      {10e3, 10e3, 0, 0, 100e-9},
                      1.44 / (30e3 * 100e-9),
                      0.01,
                      "TI TLC555 SLFS043: f = 1.44 / (RA + 2 RB) CT; initial error of timing "
                      "interval 1 % typ, RA = RB = 1 kΩ to 100 kΩ, CT = 0.1 µF"},
        DatasheetCase{"ne555_astable_initial_error",
                      Model::NE555,
                      Circuit::AstableV1,
                      {10e3, 10e3, 0, 0, 100e-9},
                      1.44 / (30e3 * 100e-9),
                      0.0225,
                      "TI NE555 SLFS022: f = 1.44 / (RA + 2 RB) C; initial error of timing "
                      "interval, astable, 2.25 % typ, RA, RB = 1 kΩ to 100 kΩ, C = 0.1 µF"},
        DatasheetCase{"ne555_monostable_initial_error",
                      Model::NE555,
                      Circuit::Monostable,
                      {10e3, 0, 0, 0, 100e-9},
                      1.1 * 10e3 * 100e-9,
                      0.01,
                      "TI NE555 SLFS022: tw = 1.1 RA C; initial error of timing interval, "
                      "monostable, 1 % typ, RA = 2 kΩ to 100 kΩ, C = 0.1 µF"}),
    [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
