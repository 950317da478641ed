// The figures of the four 555 chips the timing models know, in one table:
// each figure with its value, unit, whether it is a typical value or a limit,
// and where it comes from (datasheet, table, condition). The chip models
// (timing_model.h), the design rules (rules.h) and `orvanta-cli chips` read
// this table and nothing else about the chips.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "design/units.h"

namespace design {

enum class Chip : unsigned char { ICM7555, TLC555, LMC555, NE555 };

enum class Quantity : unsigned char {
    SupplyVoltage,             // V, the recommended operating range (Minimum, Maximum)
    SupplyCurrent,             // A, no load, output low (at 5 V unless the row names a supply)
    ThresholdLevel,            // fraction of the supply (2/3 nominal), at 5 V
    TriggerLevel,              // fraction of the supply (1/3 nominal), at 5 V
    TimingError,               // %, initial error of the timing interval (level tolerance)
    ThresholdCurrent,          // A, into the threshold input
    TriggerCurrent,            // A, of the trigger input (bipolar: out of it, at TRIG = 0 V)
    DischargeLeakage,          // A, into the discharge pin with its switch off
    DischargeOnResistance,     // Ω, discharge saturation voltage over its current
    DischargeCurrent,          // A, the discharge current the datasheet rates
    OutputCurrent,             // A, the output current the datasheet rates
    OutputHighDrop,            // V, supply minus output high level under load
    OutputHighResistance,      // Ω, CMOS: the output high drop over its load current
    OutputLowResistance,       // Ω, CMOS: the output low level over its sink current
    PropagationDelayLowHigh,   // s, trigger to output rising (tPLH)
    PropagationDelayHighLow,   // s, threshold to output falling (tPHL)
    MaxFrequency,              // Hz, astable
    TemperatureDrift,          // ppm/°C, of the timing interval
    TimingErrorMonostable,     // %, initial error of the monostable's interval, where it differs
    ControlDividerResistance,  // Ω, each of the three equal resistors from the supply through
                               // the control pin to ground
};

enum class FigureKind : unsigned char { Typical, Minimum, Maximum };

struct ChipFigure {
    Chip chip;
    Quantity quantity;
    FigureKind kind;
    double value;
    Unit unit;                   // Unit::None for fractions of the supply
    std::string_view datasheet;  // e.g. "TI TLC555 datasheet (SLFS043)"
    std::string_view table;      // e.g. "Electrical Characteristics, VDD = 5 V"
    std::string_view condition;  // e.g. "IDIS = 10 mA: 0.14 V"
    // The supply the figure is tabulated at, where the datasheet gives the
    // same figure at several supplies; 0 for a figure given once (at 5 V, or
    // as its condition says), which holds at any supply.
    double supplyVolts = 0;
};

std::span<const Chip> AllChips();
std::string_view ChipName(Chip chip);  // "ICM7555", "TLC555", "LMC555", "NE555"
std::string_view QuantityName(Quantity quantity);
std::string_view FigureKindName(FigureKind kind);  // "typical", "minimum", "maximum"
// Any case: "tlc555", "NE555".
std::optional<Chip> FindChip(std::string_view name);
// The bipolar NE555; the others are CMOS.
bool IsBipolar(Chip chip);

std::span<const ChipFigure> ChipTable();
// The figure of that kind, when the table has one.
std::optional<double> FigureOf(Chip chip, Quantity quantity, FigureKind kind);
const ChipFigure* FindFigure(Chip chip, Quantity quantity, FigureKind kind);
// The row tabulated at the supply nearest `supplyVolts` (a tie goes to the
// higher supply); a row that names no supply only where there is no other.
// For citing a figure as the datasheet gives it, where FigureAt interpolates.
const ChipFigure* FindFigureNear(Chip chip, Quantity quantity, FigureKind kind, double supplyVolts);
// The figure at `supplyVolts`: where the table holds it at several supplies,
// interpolated linearly between the two around it (the nearest one beyond
// them); otherwise FigureOf.
std::optional<double> FigureAt(Chip chip, Quantity quantity, FigureKind kind, double supplyVolts);

}  // namespace design
