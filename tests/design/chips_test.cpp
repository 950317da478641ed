// The chip table row by row: every row cites its source, limits bracket the
// typical value, each chip has what its model and rules read, and the one
// derived figure (the TLC555's delay) gives back the figure it came from.
#include "design/chips.h"

#include <gtest/gtest.h>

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
        // One row per chip, quantity and kind.
        EXPECT_EQ(design::FindFigure(f.chip, f.quantity, f.kind), &f) << row;
    }
}

TEST(ChipTable, LimitsBracketTheTypicalValue) {
    for (const design::ChipFigure& f : design::ChipTable()) {
        if (f.kind != FigureKind::Typical) continue;
        const std::string row = std::string(design::ChipName(f.chip)) + " " +
                                std::string(design::QuantityName(f.quantity));
        if (auto lo = design::FigureOf(f.chip, f.quantity, FigureKind::Minimum)) {
            EXPECT_LE(*lo, f.value) << row;
        }
        if (auto hi = design::FigureOf(f.chip, f.quantity, FigureKind::Maximum)) {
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

// The TLC555's delays are derived so that its delay-aware equations give
// the datasheet's typical maximum frequency at the datasheet's test circuit.
TEST(ChipTable, TlcDelayReproducesItsMaximumFrequency) {
    const design::DesignParts testCircuit{470, 200, 0, 0, 200e-12};
    const auto t = design::Predict(design::Model::TLC555, calc::Circuit::AstableV1, testCircuit, 5);
    ASSERT_TRUE(t.ok());
    EXPECT_NEAR(t.frequencyHz, 2.1e6, 2.1e6 * 0.002);
}

}  // namespace
