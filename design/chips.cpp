// The chip table. Every row cites its datasheet, the table it comes from and
// the condition it holds under; all figures are at 5 V and 25 °C unless the
// condition says otherwise. Comparator levels are fractions of the supply.
// Two kinds of row are not read straight off a table, and say so in their
// condition: propagation delays the datasheet does not tabulate (derived from
// the chip's maximum-frequency figure where it has one) and the NE555's
// maximum frequency, derived from its output transition times.
#include "design/chips.h"

#include <array>
#include <cmath>

#include "design/text.h"

namespace design {
namespace {

using enum Quantity;
constexpr FigureKind kTyp = FigureKind::Typical;
constexpr FigureKind kMin = FigureKind::Minimum;
constexpr FigureKind kMax = FigureKind::Maximum;

constexpr std::string_view kTlc = "TI TLC555 datasheet SLFS043F (2005)";
constexpr std::string_view kTlcQ1 = "TI TLC555-Q1 datasheet SLFS078C (2024)";
constexpr std::string_view kTlcDc = "Electrical characteristics, VDD = 5 V, TA = 25 °C";
constexpr std::string_view kTlcOp = "Operating characteristics, VDD = 5 V, TA = 25 °C";
constexpr std::string_view kIcm = "Renesas ICM7555 datasheet FN2867 (Rev. 10.01, 2020)";
constexpr std::string_view kIcmDc = "Electrical Specifications, TA = 25 °C";
constexpr std::string_view kIcmPh = "Philips ICM7555 product specification (1994)";
constexpr std::string_view kIcmPhDc = "DC and AC electrical characteristics, TA = 25 °C";
constexpr std::string_view kLmc = "TI LMC555 datasheet SNAS558J (2013)";
constexpr std::string_view kLmcDc = "Electrical Characteristics, test circuit, T = 25 °C";
constexpr std::string_view kNe = "TI NE555 datasheet SLFS022 (1992, 2014 rev. I)";
constexpr std::string_view kNeDc = "Electrical characteristics, VCC = 5 V, TA = 25 °C";
constexpr std::string_view kNeOp = "Operating characteristics, VCC = 5 V to 15 V, TA = 25 °C";
constexpr std::string_view kNeSt = "ST NE555 datasheet";
constexpr std::string_view kNeStDc = "Electrical characteristics (continued), TA = 25 °C";
constexpr std::string_view kTlcDc15 = "Electrical characteristics, VDD = 15 V, TA = 25 °C";
constexpr std::string_view kTlcFull15 =
    "Electrical characteristics, VDD = 15 V, full range (TLC555C: 0 °C to 70 °C)";
constexpr std::string_view kNeFc = "Fairchild LM555 datasheet (Rev. 1.1.0, 2002)";
constexpr std::string_view kNeFcDc = "Electrical Characteristics, TA = 25 °C, VCC = 5 V to 15 V";
constexpr std::string_view kIcmIntersil = "Intersil ICM7555 datasheet FN2867 (Rev. 9, 2006)";
// The TLC555 and LMC555 datasheets draw the control pin's divider without
// values; TI's application report on the 555 family gives its nominal
// resistors, which the CMOS parts share with the ICM7555's 100 kOhm.
constexpr std::string_view kTiSlaae33 = "TI application report SLAAE33 (2021)";
constexpr std::string_view kTiSlaae33Table = "Functional Overview of 555 Timers vs. Smart DACs";

// The TLC555's delay is the one, equal for both edges, with which the
// delay-aware astable equations give the datasheet's typical 2.1 MHz at its
// test circuit (RA 470 Ω, RB 200 Ω, CT 200 pF, ron 14 Ω); chips_test checks it.
constexpr double kTlcDerivedDelay = 145.0e-9;
// The ICM7555 tabulates no delay, only output rise and fall times of 75 ns,
// with which its model ran near 2.9 MHz at the circuit the datasheet gives
// 1 MHz for. Derived as the TLC555's (RA 470 Ω, RB 270 Ω, C 200 pF, ron 13.3 Ω).
constexpr double kIcmDerivedDelay = 389.0e-9;
// The LMC555 tabulates the trigger delay (100 ns) only; the threshold path's
// delay is the one with which the equations give its typical 3 MHz at its
// test circuit (RA 470 Ω, RB 200 Ω, C 200 pF, ron 15 Ω).
constexpr double kLmcDerivedDelayHighLow = 55.5e-9;
// The TLC555 guarantees 1.2 MHz minimum at the same circuit: the delay, equal
// for both edges, with which the equations give 1.2 MHz there (chips_test).
constexpr double kTlcDerivedMaxDelay = 320.9e-9;
// The NE555 has no maximum-frequency figure. A square wave wants each edge
// within a tenth of its half-period: with the typical 100 ns output rise and
// fall times that is a period of at least 10 (tr + tf) = 2 µs.
constexpr double kNeDerivedMaxFrequency = 1 / (10 * (100e-9 + 100e-9));

constexpr auto kTable = std::to_array<ChipFigure>({
    // TLC555 (CMOS)
    {Chip::TLC555, SupplyVoltage, kMin, 2, Unit::Volt, kTlcQ1, "Pin Functions",
     "VDD: input supply voltage, 2 V to 15 V"},
    {Chip::TLC555, SupplyVoltage, kMax, 15, Unit::Volt, kTlcQ1, "Pin Functions",
     "VDD: input supply voltage, 2 V to 15 V"},
    {Chip::TLC555, SupplyCurrent, kTyp, 170e-6, Unit::Ampere, kTlc, kTlcDc,
     "IDD, THRES tied to DISCH or TRIG", 5},
    {Chip::TLC555, SupplyCurrent, kMax, 350e-6, Unit::Ampere, kTlc, kTlcDc,
     "IDD, THRES tied to DISCH or TRIG", 5},
    {Chip::TLC555, SupplyCurrent, kTyp, 360e-6, Unit::Ampere, kTlc, kTlcDc15,
     "IDD, THRES tied to DISCH or TRIG", 15},
    {Chip::TLC555, SupplyCurrent, kMax, 600e-6, Unit::Ampere, kTlc, kTlcDc15,
     "IDD, THRES tied to DISCH or TRIG", 15},
    {Chip::TLC555, ThresholdLevel, kTyp, 2.0 / 3, Unit::None, kTlc, kTlcDc,
     "control voltage (open circuit) 66.7 % of VDD"},
    {Chip::TLC555, ThresholdLevel, kMin, 2.8 / 5, Unit::None, kTlc, kTlcDc,
     "VIT threshold voltage 2.8 V min"},
    {Chip::TLC555, ThresholdLevel, kMax, 3.8 / 5, Unit::None, kTlc, kTlcDc,
     "VIT threshold voltage 3.8 V max"},
    {Chip::TLC555, TriggerLevel, kTyp, 1.0 / 3, Unit::None, kTlcQ1, "Pin Functions",
     "TRIG < 1/2 CONT sets output high"},
    {Chip::TLC555, TriggerLevel, kMin, 1.36 / 5, Unit::None, kTlc, kTlcDc,
     "VI(TRIG) trigger voltage 1.36 V min"},
    {Chip::TLC555, TriggerLevel, kMax, 1.96 / 5, Unit::None, kTlc, kTlcDc,
     "VI(TRIG) trigger voltage 1.96 V max"},
    {Chip::TLC555, TimingError, kTyp, 1, Unit::Percent, kTlc, kTlcOp,
     "initial error of timing interval, RA = RB = 1 k to 100 k, CT = 0.1 µF"},
    {Chip::TLC555, TimingError, kMax, 3, Unit::Percent, kTlc, kTlcOp,
     "initial error of timing interval, RA = RB = 1 k to 100 k, CT = 0.1 µF"},
    {Chip::TLC555, ThresholdCurrent, kTyp, 10e-12, Unit::Ampere, kTlc, kTlcDc,
     "IIT threshold current"},
    {Chip::TLC555, DischargeOnResistance, kTyp, 14, Unit::Ohm, kTlc, kTlcDc,
     "discharge switch on-state voltage 0.14 V at IOL = 10 mA", 5},
    {Chip::TLC555, DischargeOnResistance, kMax, 50, Unit::Ohm, kTlc, kTlcDc,
     "discharge switch on-state voltage 0.5 V max at IOL = 10 mA", 5},
    {Chip::TLC555, DischargeOnResistance, kTyp, 7.7, Unit::Ohm, kTlc, kTlcDc15,
     "discharge switch on-state voltage 0.77 V at IOL = 100 mA", 15},
    {Chip::TLC555, DischargeOnResistance, kMax, 17, Unit::Ohm, kTlc, kTlcDc15,
     "discharge switch on-state voltage 1.7 V max at IOL = 100 mA", 15},
    {Chip::TLC555, ThresholdCurrent, kMax, 75e-12, Unit::Ampere, kTlc, kTlcFull15,
     "IIT threshold current 75 pA max (no limit at 25 °C)"},
    {Chip::TLC555, TriggerCurrent, kTyp, 10e-12, Unit::Ampere, kTlc, kTlcDc,
     "II(TRIG) trigger current"},
    {Chip::TLC555, TriggerCurrent, kMax, 75e-12, Unit::Ampere, kTlc, kTlcFull15,
     "II(TRIG) trigger current 75 pA max (no limit at 25 °C)"},
    {Chip::TLC555, DischargeLeakage, kTyp, 0.1e-9, Unit::Ampere, kTlc, kTlcDc,
     "discharge switch off-state current 0.1 nA"},
    {Chip::TLC555, DischargeLeakage, kMax, 0.5e-9, Unit::Ampere, kTlc, kTlcFull15,
     "discharge switch off-state current 0.5 nA max (no limit at 25 °C)"},
    {Chip::TLC555, OutputHighResistance, kTyp, 0.2 / 1e-3, Unit::Ohm, kTlc, kTlcDc,
     "VOH 4.8 V typ at IOH = -1 mA: 0.2 V / 1 mA", 5},
    {Chip::TLC555, OutputHighResistance, kMax, 0.9 / 1e-3, Unit::Ohm, kTlc, kTlcDc,
     "VOH 4.1 V min at IOH = -1 mA: 0.9 V / 1 mA", 5},
    {Chip::TLC555, OutputHighResistance, kTyp, 0.1 / 1e-3, Unit::Ohm, kTlc, kTlcDc15,
     "VOH 14.9 V typ at IOH = -1 mA: 0.1 V / 1 mA", 15},
    {Chip::TLC555, OutputHighResistance, kMax, 0.8 / 1e-3, Unit::Ohm, kTlc, kTlcDc15,
     "VOH 14.2 V min at IOH = -1 mA: 0.8 V / 1 mA", 15},
    {Chip::TLC555, OutputLowResistance, kTyp, 0.08 / 3.2e-3, Unit::Ohm, kTlc, kTlcDc,
     "VOL 0.08 V typ at IOL = 3.2 mA", 5},
    {Chip::TLC555, OutputLowResistance, kMax, 0.3 / 3.2e-3, Unit::Ohm, kTlc, kTlcDc,
     "VOL 0.3 V max at IOL = 3.2 mA", 5},
    {Chip::TLC555, OutputLowResistance, kTyp, 0.12 / 10e-3, Unit::Ohm, kTlc, kTlcDc15,
     "VOL 0.12 V typ at IOL = 10 mA", 15},
    {Chip::TLC555, OutputLowResistance, kMax, 0.3 / 10e-3, Unit::Ohm, kTlc, kTlcDc15,
     "VOL 0.3 V max at IOL = 10 mA", 15},
    {Chip::TLC555, DischargeCurrent, kMax, 10e-3, Unit::Ampere, kTlc, kTlcDc,
     "largest current with a specified discharge on-state voltage (IOL = 10 mA)"},
    {Chip::TLC555, OutputCurrent, kMax, 1e-3, Unit::Ampere, kTlc, kTlcDc,
     "largest source current with a specified high level (IOH = -1 mA)"},
    {Chip::TLC555, OutputHighDrop, kTyp, 0.2, Unit::Volt, kTlc, kTlcDc,
     "VOH 4.8 V typ at IOH = -1 mA"},
    {Chip::TLC555, OutputHighDrop, kMax, 0.9, Unit::Volt, kTlc, kTlcDc,
     "VOH 4.1 V min at IOH = -1 mA"},
    {Chip::TLC555, PropagationDelayLowHigh, kTyp, kTlcDerivedDelay, Unit::Second, kTlc, kTlcOp,
     "not tabulated: derived from fmax 2.1 MHz typ (RA 470 Ω, RB 200 Ω, CT 200 pF) with the "
     "delay-aware astable equations"},
    {Chip::TLC555, PropagationDelayHighLow, kTyp, kTlcDerivedDelay, Unit::Second, kTlc, kTlcOp,
     "not tabulated: derived from fmax 2.1 MHz typ (RA 470 Ω, RB 200 Ω, CT 200 pF) with the "
     "delay-aware astable equations"},
    {Chip::TLC555, MaxFrequency, kTyp, 2.1e6, Unit::Hertz, kTlc, kTlcOp,
     "fmax astable, RA = 470 Ω, RB = 200 Ω, CT = 200 pF"},
    {Chip::TLC555, MaxFrequency, kMin, 1.2e6, Unit::Hertz, kTlc, kTlcOp,
     "fmax astable, RA = 470 Ω, RB = 200 Ω, CT = 200 pF"},

    // ICM7555 (CMOS)
    {Chip::ICM7555, SupplyVoltage, kMin, 2, Unit::Volt, kIcm, kIcmDc,
     "VDD functional operation 2.0 V to 18.0 V"},
    {Chip::ICM7555, SupplyVoltage, kMax, 18, Unit::Volt, kIcm, kIcmDc,
     "VDD functional operation 2.0 V to 18.0 V"},
    {Chip::ICM7555, SupplyCurrent, kTyp, 80e-6, Unit::Ampere, kIcmPh, "Features",
     "low supply current: 80 µA (typ)"},
    {Chip::ICM7555, ThresholdLevel, kTyp, 2.0 / 3, Unit::None, kIcm, "Truth Table",
     "threshold at 2/3 (V+)"},
    {Chip::ICM7555, ThresholdLevel, kMin, 0.63, Unit::None, kIcmPh, kIcmPhDc,
     "VTH threshold voltage 0.63 x VDD min, VDD = 5 V"},
    {Chip::ICM7555, ThresholdLevel, kMax, 0.67, Unit::None, kIcmPh, kIcmPhDc,
     "VTH threshold voltage 0.67 x VDD max, VDD = 5 V"},
    {Chip::ICM7555, TriggerLevel, kTyp, 1.0 / 3, Unit::None, kIcm, "Truth Table",
     "trigger at 1/3 (V+)"},
    {Chip::ICM7555, TriggerLevel, kMin, 0.29, Unit::None, kIcmPh, kIcmPhDc,
     "VTRIG trigger voltage 0.29 x VDD min, VDD = 5 V"},
    {Chip::ICM7555, TriggerLevel, kMax, 0.34, Unit::None, kIcmPh, kIcmPhDc,
     "VTRIG trigger voltage 0.34 x VDD max, VDD = 5 V"},
    {Chip::ICM7555, TimingError, kTyp, 1, Unit::Percent, kIcmPh, kIcmPhDc,
     "astable initial accuracy, RA, RB = 1 k to 100 k, C = 0.1 µF"},
    {Chip::ICM7555, TemperatureDrift, kTyp, 50, Unit::PpmPerCelsius, kIcmPh, kIcmPhDc,
     "astable drift with temperature, VDD = 5 V"},
    {Chip::ICM7555, ThresholdCurrent, kTyp, 20e-12, Unit::Ampere, kIcmPh, "Features",
     "trigger, threshold and reset currents 20 pA (typ)"},
    {Chip::ICM7555, DischargeOnResistance, kTyp, 0.2 / 15e-3, Unit::Ohm, kIcm, kIcmDc,
     "VDIS discharge output voltage 0.2 V at ISINK = 15 mA, VDD = 5 V"},
    {Chip::ICM7555, DischargeOnResistance, kMax, 0.4 / 15e-3, Unit::Ohm, kIcm, kIcmDc,
     "VDIS 0.4 V max at ISINK = 15 mA, VDD = 5 V"},
    {Chip::ICM7555, TriggerCurrent, kTyp, 20e-12, Unit::Ampere, kIcmPh, "Features",
     "trigger, threshold and reset currents 20 pA (typ)"},
    {Chip::ICM7555, DischargeLeakage, kMax, 10e-9, Unit::Ampere, kIcm, kIcmDc,
     "IDIS discharge leakage 10 nA max, VDD = 15 V (no typical figure)"},
    {Chip::ICM7555, OutputHighResistance, kTyp, 0.7 / 0.8e-3, Unit::Ohm, kIcm, kIcmDc,
     "VOH 4.3 V typ at ISOURCE = 0.8 mA, VDD = 5 V: 0.7 V / 0.8 mA", 5},
    {Chip::ICM7555, OutputHighResistance, kMax, 1.0 / 0.8e-3, Unit::Ohm, kIcm, kIcmDc,
     "VOH 4.0 V min at ISOURCE = 0.8 mA, VDD = 5 V: 1.0 V / 0.8 mA", 5},
    {Chip::ICM7555, OutputHighResistance, kTyp, 0.4 / 0.8e-3, Unit::Ohm, kIcm, kIcmDc,
     "VOH 14.6 V typ at ISOURCE = 0.8 mA, VDD = 15 V: 0.4 V / 0.8 mA", 15},
    {Chip::ICM7555, OutputHighResistance, kMax, 0.7 / 0.8e-3, Unit::Ohm, kIcm, kIcmDc,
     "VOH 14.3 V min at ISOURCE = 0.8 mA, VDD = 15 V: 0.7 V / 0.8 mA", 15},
    {Chip::ICM7555, OutputLowResistance, kTyp, 0.2 / 3.2e-3, Unit::Ohm, kIcm, kIcmDc,
     "VOL 0.2 V typ at ISINK = 3.2 mA, VDD = 5 V", 5},
    {Chip::ICM7555, OutputLowResistance, kMax, 0.4 / 3.2e-3, Unit::Ohm, kIcm, kIcmDc,
     "VOL 0.4 V max at ISINK = 3.2 mA, VDD = 5 V", 5},
    {Chip::ICM7555, OutputLowResistance, kTyp, 0.4 / 20e-3, Unit::Ohm, kIcm, kIcmDc,
     "VOL 0.4 V typ at ISINK = 20 mA, VDD = 15 V", 15},
    {Chip::ICM7555, OutputLowResistance, kMax, 1.0 / 20e-3, Unit::Ohm, kIcm, kIcmDc,
     "VOL 1.0 V max at ISINK = 20 mA, VDD = 15 V", 15},
    {Chip::ICM7555, DischargeCurrent, kMax, 15e-3, Unit::Ampere, kIcm, kIcmDc,
     "largest current with a specified discharge output voltage (ISINK = 15 mA)"},
    {Chip::ICM7555, OutputCurrent, kMax, 0.8e-3, Unit::Ampere, kIcm, kIcmDc,
     "largest source current with a specified high level (ISOURCE = 0.8 mA)"},
    {Chip::ICM7555, OutputHighDrop, kTyp, 0.7, Unit::Volt, kIcm, kIcmDc,
     "VOH 4.3 V typ at ISOURCE = 0.8 mA, VDD = 5 V"},
    {Chip::ICM7555, OutputHighDrop, kMax, 1.0, Unit::Volt, kIcm, kIcmDc,
     "VOH 4.0 V min at ISOURCE = 0.8 mA, VDD = 5 V"},
    {Chip::ICM7555, PropagationDelayLowHigh, kTyp, kIcmDerivedDelay, Unit::Second, kIcm, kIcmDc,
     "not tabulated: derived from fMAX 1 MHz typ (RA 470 Ω, RB 270 Ω, C 200 pF) with the "
     "delay-aware astable equations (the output rise time tR 75 ns is far shorter)"},
    {Chip::ICM7555, PropagationDelayHighLow, kTyp, kIcmDerivedDelay, Unit::Second, kIcm, kIcmDc,
     "not tabulated: derived from fMAX 1 MHz typ (RA 470 Ω, RB 270 Ω, C 200 pF) with the "
     "delay-aware astable equations (the output fall time tF 75 ns is far shorter)"},
    {Chip::ICM7555, MaxFrequency, kTyp, 1e6, Unit::Hertz, kIcm, kIcmDc,
     "fMAX, VDD = 5 V, RA = 470 Ω, RB = 270 Ω, C = 200 pF"},

    // LMC555 (CMOS)
    {Chip::LMC555, SupplyVoltage, kMin, 1.5, Unit::Volt, kLmc, "Features",
     "1.5 V supply operating voltage guaranteed"},
    {Chip::LMC555, SupplyVoltage, kMax, 15, Unit::Volt, kLmc, "Absolute Maximum Ratings",
     "supply voltage V+ 15 V (an absolute maximum)"},
    {Chip::LMC555, SupplyCurrent, kTyp, 100e-6, Unit::Ampere, kLmc, kLmcDc,
     "IS supply current, VS = 5 V", 5},
    {Chip::LMC555, SupplyCurrent, kMax, 250e-6, Unit::Ampere, kLmc, kLmcDc,
     "IS supply current, VS = 5 V", 5},
    {Chip::LMC555, SupplyCurrent, kTyp, 50e-6, Unit::Ampere, kLmc, kLmcDc,
     "IS supply current, VS = 1.5 V", 1.5},
    {Chip::LMC555, SupplyCurrent, kMax, 150e-6, Unit::Ampere, kLmc, kLmcDc,
     "IS supply current, VS = 1.5 V", 1.5},
    {Chip::LMC555, SupplyCurrent, kTyp, 150e-6, Unit::Ampere, kLmc, kLmcDc,
     "IS supply current, VS = 12 V", 12},
    {Chip::LMC555, SupplyCurrent, kMax, 400e-6, Unit::Ampere, kLmc, kLmcDc,
     "IS supply current, VS = 12 V", 12},
    {Chip::LMC555, ThresholdLevel, kTyp, 2.0 / 3, Unit::None, kLmc, kLmcDc,
     "VCTRL control voltage 3.3 V typ, VS = 5 V"},
    {Chip::LMC555, ThresholdLevel, kMin, 2.9 / 5, Unit::None, kLmc, kLmcDc,
     "VCTRL control voltage 2.9 V min, VS = 5 V"},
    {Chip::LMC555, ThresholdLevel, kMax, 3.8 / 5, Unit::None, kLmc, kLmcDc,
     "VCTRL control voltage 3.8 V max, VS = 5 V"},
    {Chip::LMC555, TriggerLevel, kTyp, 1.0 / 3, Unit::None, kLmc, kLmcDc,
     "VTRIG trigger voltage 4.0 V typ, VS = 12 V"},
    {Chip::LMC555, TriggerLevel, kMin, 3.7 / 12, Unit::None, kLmc, kLmcDc,
     "VTRIG trigger voltage 3.7 V min, VS = 12 V"},
    {Chip::LMC555, TriggerLevel, kMax, 4.3 / 12, Unit::None, kLmc, kLmcDc,
     "VTRIG trigger voltage 4.3 V max, VS = 12 V"},
    {Chip::LMC555, TimingError, kMax, 0.1 / 1.1 * 100, Unit::Percent, kLmc, kLmcDc,
     "timing accuracy 1.0 to 1.20 ms around 1.1 ms typ, SW 2, 4 closed, VS = 5 V"},
    {Chip::LMC555, TemperatureDrift, kTyp, 75, Unit::PpmPerCelsius, kLmc, kLmcDc,
     "timing shift with temperature, VS = 5 V, -40 °C to 85 °C"},
    {Chip::LMC555, ThresholdCurrent, kTyp, 10e-12, Unit::Ampere, kLmc, kLmcDc,
     "ITHRESH threshold current, VS = 5 V"},
    {Chip::LMC555, DischargeOnResistance, kTyp, 15, Unit::Ohm, kLmc, kLmcDc,
     "VDIS discharge saturation 150 mV at IDIS = 10 mA, VS = 5 V", 5},
    {Chip::LMC555, DischargeOnResistance, kMax, 30, Unit::Ohm, kLmc, kLmcDc,
     "VDIS 300 mV max at IDIS = 10 mA, VS = 5 V", 5},
    {Chip::LMC555, DischargeOnResistance, kTyp, 75, Unit::Ohm, kLmc, kLmcDc,
     "VDIS discharge saturation 75 mV at IDIS = 1 mA, VS = 1.5 V", 1.5},
    {Chip::LMC555, DischargeOnResistance, kMax, 150, Unit::Ohm, kLmc, kLmcDc,
     "VDIS 150 mV max at IDIS = 1 mA, VS = 1.5 V", 1.5},
    {Chip::LMC555, TriggerCurrent, kTyp, 10e-12, Unit::Ampere, kLmc, kLmcDc,
     "ITRIG trigger current, VS = 5 V"},
    {Chip::LMC555, DischargeLeakage, kTyp, 1e-9, Unit::Ampere, kLmc, kLmcDc,
     "IDIS discharge leakage, VS = 12 V"},
    {Chip::LMC555, DischargeLeakage, kMax, 100e-9, Unit::Ampere, kLmc, kLmcDc,
     "IDIS discharge leakage, VS = 12 V"},
    {Chip::LMC555, OutputHighResistance, kTyp, 0.25 / 0.25e-3, Unit::Ohm, kLmc, kLmcDc,
     "VOH 1.25 V typ at IO = 0.25 mA, VS = 1.5 V: 0.25 V / 0.25 mA", 1.5},
    {Chip::LMC555, OutputHighResistance, kMax, 0.5 / 0.25e-3, Unit::Ohm, kLmc, kLmcDc,
     "VOH 1.0 V min at IO = 0.25 mA, VS = 1.5 V: 0.5 V / 0.25 mA", 1.5},
    {Chip::LMC555, OutputHighResistance, kTyp, 0.3 / 2e-3, Unit::Ohm, kLmc, kLmcDc,
     "VOH 4.7 V typ at IO = 2 mA, VS = 5 V: 0.3 V / 2 mA", 5},
    {Chip::LMC555, OutputHighResistance, kMax, 0.6 / 2e-3, Unit::Ohm, kLmc, kLmcDc,
     "VOH 4.4 V min at IO = 2 mA, VS = 5 V: 0.6 V / 2 mA", 5},
    {Chip::LMC555, OutputHighResistance, kTyp, 0.7 / 10e-3, Unit::Ohm, kLmc, kLmcDc,
     "VOH 11.3 V typ at IO = 10 mA, VS = 12 V: 0.7 V / 10 mA", 12},
    {Chip::LMC555, OutputHighResistance, kMax, 1.5 / 10e-3, Unit::Ohm, kLmc, kLmcDc,
     "VOH 10.5 V min at IO = 10 mA, VS = 12 V: 1.5 V / 10 mA", 12},
    {Chip::LMC555, OutputLowResistance, kTyp, 0.2 / 1e-3, Unit::Ohm, kLmc, kLmcDc,
     "VOL 0.2 V typ at IO = 1 mA, VS = 1.5 V", 1.5},
    {Chip::LMC555, OutputLowResistance, kMax, 0.4 / 1e-3, Unit::Ohm, kLmc, kLmcDc,
     "VOL 0.4 V max at IO = 1 mA, VS = 1.5 V", 1.5},
    {Chip::LMC555, OutputLowResistance, kTyp, 0.3 / 8e-3, Unit::Ohm, kLmc, kLmcDc,
     "VOL 0.3 V typ at IO = 8 mA, VS = 5 V", 5},
    {Chip::LMC555, OutputLowResistance, kMax, 0.6 / 8e-3, Unit::Ohm, kLmc, kLmcDc,
     "VOL 0.6 V max at IO = 8 mA, VS = 5 V", 5},
    {Chip::LMC555, OutputLowResistance, kTyp, 1.0 / 50e-3, Unit::Ohm, kLmc, kLmcDc,
     "VOL 1.0 V typ at IO = 50 mA, VS = 12 V", 12},
    {Chip::LMC555, OutputLowResistance, kMax, 2.0 / 50e-3, Unit::Ohm, kLmc, kLmcDc,
     "VOL 2.0 V max at IO = 50 mA, VS = 12 V", 12},
    {Chip::LMC555, DischargeCurrent, kMax, 10e-3, Unit::Ampere, kLmc, kLmcDc,
     "largest current with a specified discharge saturation (IDIS = 10 mA)"},
    {Chip::LMC555, OutputCurrent, kMax, 2e-3, Unit::Ampere, kLmc, kLmcDc,
     "largest source current with a specified high level at 5 V (IO = 2 mA)"},
    {Chip::LMC555, OutputHighDrop, kTyp, 0.3, Unit::Volt, kLmc, kLmcDc,
     "VOH 4.7 V typ at IO = 2 mA, VS = 5 V"},
    {Chip::LMC555, OutputHighDrop, kMax, 0.6, Unit::Volt, kLmc, kLmcDc,
     "VOH 4.4 V min at IO = 2 mA, VS = 5 V"},
    {Chip::LMC555, PropagationDelayLowHigh, kTyp, 100e-9, Unit::Second, kLmc, kLmcDc,
     "tPD trigger propagation delay, trigger to output, VS = 5 V"},
    {Chip::LMC555, PropagationDelayHighLow, kTyp, kLmcDerivedDelayHighLow, Unit::Second, kLmc,
     kLmcDc,
     "not tabulated: derived from fMAX 3 MHz typ (RA 470 Ω, RB 200 Ω, C 200 pF) with the "
     "tabulated trigger delay 100 ns and the delay-aware astable equations"},
    {Chip::LMC555, MaxFrequency, kTyp, 3e6, Unit::Hertz, kLmc, kLmcDc,
     "fMAX, maximum frequency test circuit, VS = 5 V"},

    // NE555 (bipolar)
    {Chip::NE555, SupplyVoltage, kMin, 4.5, Unit::Volt, kNe, "Recommended operating conditions",
     "VCC, NE555"},
    {Chip::NE555, SupplyVoltage, kMax, 16, Unit::Volt, kNe, "Recommended operating conditions",
     "VCC, NE555"},
    {Chip::NE555, SupplyCurrent, kTyp, 3e-3, Unit::Ampere, kNe, kNeDc, "ICC output low, no load",
     5},
    {Chip::NE555, SupplyCurrent, kMax, 6e-3, Unit::Ampere, kNe, kNeDc, "ICC output low, no load",
     5},
    {Chip::NE555, SupplyCurrent, kTyp, 7.5e-3, Unit::Ampere, kNeFc, kNeFcDc,
     "ICC supply current (low stable), VCC = 15 V, no load", 15},
    {Chip::NE555, SupplyCurrent, kMax, 15e-3, Unit::Ampere, kNeFc, kNeFcDc,
     "ICC supply current (low stable), VCC = 15 V, no load", 15},
    {Chip::NE555, ThresholdLevel, kTyp, 2.0 / 3, Unit::None, kNe, kNeDc,
     "THRES voltage level 3.3 V typ (two-thirds of VCC)"},
    {Chip::NE555, ThresholdLevel, kMin, 2.4 / 5, Unit::None, kNe, kNeDc,
     "THRES voltage level 2.4 V min"},
    {Chip::NE555, ThresholdLevel, kMax, 4.2 / 5, Unit::None, kNe, kNeDc,
     "THRES voltage level 4.2 V max"},
    {Chip::NE555, TriggerLevel, kTyp, 1.0 / 3, Unit::None, kNe, kNeDc,
     "TRIG voltage level 1.67 V typ (one-third of VCC)"},
    {Chip::NE555, TriggerLevel, kMin, 1.1 / 5, Unit::None, kNe, kNeDc,
     "TRIG voltage level 1.1 V min"},
    {Chip::NE555, TriggerLevel, kMax, 2.2 / 5, Unit::None, kNe, kNeDc,
     "TRIG voltage level 2.2 V max"},
    {Chip::NE555, TimingError, kTyp, 2.25, Unit::Percent, kNe, kNeOp,
     "initial error of timing interval, each timer, astable, RA = 1 k to 100 k, C = 0.1 µF"},
    {Chip::NE555, TemperatureDrift, kTyp, 150, Unit::PpmPerCelsius, kNe, kNeOp,
     "temperature coefficient of timing interval, astable, TA = MIN to MAX"},
    {Chip::NE555, ThresholdCurrent, kTyp, 30e-9, Unit::Ampere, kNe, kNeDc,
     "THRES current (limits RA + RB to about 3.4 MΩ at 5 V)"},
    {Chip::NE555, ThresholdCurrent, kMax, 250e-9, Unit::Ampere, kNe, kNeDc,
     "THRES current (limits RA + RB to about 3.4 MΩ at 5 V)"},
    {Chip::NE555, DischargeOnResistance, kTyp, 0.08 / 4.5e-3, Unit::Ohm, kNeSt, kNeStDc,
     "Vdis(sat) 80 mV at Idis = 4.5 mA, VCC = 5 V", 5},
    {Chip::NE555, DischargeOnResistance, kMax, 0.2 / 4.5e-3, Unit::Ohm, kNeSt, kNeStDc,
     "Vdis(sat) 200 mV max at Idis = 4.5 mA, VCC = 5 V", 5},
    {Chip::NE555, DischargeOnResistance, kTyp, 0.18 / 15e-3, Unit::Ohm, kNeSt, kNeStDc,
     "Vdis(sat) 180 mV at Idis = 15 mA, VCC = 15 V", 15},
    {Chip::NE555, DischargeOnResistance, kMax, 0.48 / 15e-3, Unit::Ohm, kNeSt, kNeStDc,
     "Vdis(sat) 480 mV max at Idis = 15 mA, VCC = 15 V", 15},
    {Chip::NE555, TriggerCurrent, kTyp, 0.01e-6, Unit::Ampere, kNeFc, kNeFcDc,
     "ITR trigger current 0.01 µA at VTR = 0 V, out of the pin (PNP input)"},
    {Chip::NE555, TriggerCurrent, kMax, 2e-6, Unit::Ampere, kNeFc, kNeFcDc,
     "ITR trigger current 2.0 µA max at VTR = 0 V, out of the pin (PNP input)"},
    {Chip::NE555, DischargeLeakage, kTyp, 20e-9, Unit::Ampere, kNeSt, kNeStDc,
     "Idis(off) discharge pin leakage, output high, Vdis = 10 V"},
    {Chip::NE555, DischargeLeakage, kMax, 100e-9, Unit::Ampere, kNeSt, kNeStDc,
     "Idis(off) discharge pin leakage, output high, Vdis = 10 V"},
    {Chip::NE555, DischargeCurrent, kMax, 4.5e-3, Unit::Ampere, kNeSt, kNeStDc,
     "largest current with a specified saturation voltage at 5 V (Idis = 4.5 mA)"},
    {Chip::NE555, OutputCurrent, kMax, 200e-3, Unit::Ampere, kNe,
     "Recommended operating conditions", "output current IO, +-200 mA"},
    {Chip::NE555, OutputHighDrop, kTyp, 1.7, Unit::Volt, kNe, kNeDc,
     "VOH 3.3 V typ at IOH = -100 mA"},
    {Chip::NE555, OutputHighDrop, kMax, 2.25, Unit::Volt, kNe, kNeDc,
     "VOH 2.75 V min at IOH = -100 mA"},
    {Chip::NE555, PropagationDelayLowHigh, kTyp, 100e-9, Unit::Second, kNe, kNeOp,
     "not tabulated: the output-pulse rise time 100 ns (CL = 15 pF) stands in"},
    {Chip::NE555, PropagationDelayHighLow, kTyp, 100e-9, Unit::Second, kNe, kNeOp,
     "not tabulated: the output-pulse fall time 100 ns (CL = 15 pF) stands in"},
    {Chip::NE555, MaxFrequency, kTyp, kNeDerivedMaxFrequency, Unit::Hertz, kNe, kNeOp,
     "not tabulated: derived from the output-pulse rise and fall times, 100 ns typ each "
     "(CL = 15 pF), as the frequency whose half-periods are ten times an edge"},

    // Limits the worst case takes where the datasheets give them.
    {Chip::NE555, TimingErrorMonostable, kTyp, 1, Unit::Percent, kNe, kNeOp,
     "initial error of timing interval, each timer, monostable, RA = 2 k to 100 k, C = 0.1 µF"},
    {Chip::NE555, TimingErrorMonostable, kMax, 3, Unit::Percent, kNe, kNeOp,
     "initial error of timing interval, each timer, monostable, RA = 2 k to 100 k, C = 0.1 µF"},
    {Chip::TLC555, PropagationDelayLowHigh, kMax, kTlcDerivedMaxDelay, Unit::Second, kTlc, kTlcOp,
     "not tabulated: derived from fmax 1.2 MHz min (RA 470 Ω, RB 200 Ω, CT 200 pF) with the "
     "delay-aware astable equations"},
    {Chip::TLC555, PropagationDelayHighLow, kMax, kTlcDerivedMaxDelay, Unit::Second, kTlc, kTlcOp,
     "not tabulated: derived from fmax 1.2 MHz min (RA 470 Ω, RB 200 Ω, CT 200 pF) with the "
     "delay-aware astable equations"},
    // The control pin's internal divider: three equal resistors from the
    // supply through the pin to ground.
    {Chip::ICM7555, ControlDividerResistance, kTyp, 100e3, Unit::Ohm, kIcmIntersil,
     "Functional Diagram", "note: R = 100 kΩ, ±20 % (typ)"},
    {Chip::ICM7555, ControlDividerResistance, kMin, 80e3, Unit::Ohm, kIcmIntersil,
     "Functional Diagram", "note: R = 100 kΩ, ±20 % (typ)"},
    {Chip::ICM7555, ControlDividerResistance, kMax, 120e3, Unit::Ohm, kIcmIntersil,
     "Functional Diagram", "note: R = 100 kΩ, ±20 % (typ)"},
    {Chip::TLC555, ControlDividerResistance, kTyp, 100e3, Unit::Ohm, kTiSlaae33, kTiSlaae33Table,
     "each resistor of the internal divider a nominal 100 kΩ (the TLC555 datasheet gives no "
     "figure)"},
    {Chip::LMC555, ControlDividerResistance, kTyp, 100e3, Unit::Ohm, kTiSlaae33, kTiSlaae33Table,
     "each resistor of the internal divider a nominal 100 kΩ (the LMC555 datasheet gives no "
     "figure)"},
    {Chip::NE555, ControlDividerResistance, kTyp, 5e3, Unit::Ohm, kNeFc, "Internal Block Diagram",
     "three 5 kΩ resistors from VCC to GND, CONT between the first two (TI's SLFS022 draws "
     "them without values)"},
});
constexpr std::array<Chip, 4> kChips = {Chip::ICM7555, Chip::TLC555, Chip::LMC555, Chip::NE555};

}  // namespace

std::span<const Chip> AllChips() {
    return kChips;
}

std::string_view ChipName(Chip chip) {
    switch (chip) {
        case Chip::ICM7555: return "ICM7555";
        case Chip::TLC555: return "TLC555";
        case Chip::LMC555: return "LMC555";
        case Chip::NE555: return "NE555";
    }
    return "";
}

std::string_view QuantityName(Quantity quantity) {
    switch (quantity) {
        case SupplyVoltage: return "supply voltage";
        case SupplyCurrent: return "supply current";
        case ThresholdLevel: return "threshold level";
        case TriggerLevel: return "trigger level";
        case TimingError: return "initial timing error";
        case ThresholdCurrent: return "threshold current";
        case TriggerCurrent: return "trigger current";
        case DischargeLeakage: return "discharge leakage";
        case DischargeOnResistance: return "discharge on-resistance";
        case DischargeCurrent: return "discharge current";
        case OutputCurrent: return "output current";
        case OutputHighDrop: return "output high drop";
        case OutputHighResistance: return "output high resistance";
        case OutputLowResistance: return "output low resistance";
        case PropagationDelayLowHigh: return "propagation delay tPLH";
        case PropagationDelayHighLow: return "propagation delay tPHL";
        case MaxFrequency: return "maximum frequency";
        case TemperatureDrift: return "temperature drift";
        case TimingErrorMonostable: return "monostable initial timing error";
        case ControlDividerResistance: return "control divider resistor";
    }
    return "";
}

std::string_view FigureKindName(FigureKind kind) {
    switch (kind) {
        case FigureKind::Typical: return "typical";
        case FigureKind::Minimum: return "minimum";
        case FigureKind::Maximum: return "maximum";
    }
    return "";
}

std::optional<Chip> FindChip(std::string_view name) {
    for (Chip chip : kChips) {
        if (SameName(ChipName(chip), name)) return chip;
    }
    return std::nullopt;
}

bool IsBipolar(Chip chip) {
    return chip == Chip::NE555;
}

std::span<const ChipFigure> ChipTable() {
    return kTable;
}

const ChipFigure* FindFigure(Chip chip, Quantity quantity, FigureKind kind) {
    for (const ChipFigure& f : kTable)
        if (f.chip == chip && f.quantity == quantity && f.kind == kind) return &f;
    return nullptr;
}

const ChipFigure* FindFigureNear(Chip chip, Quantity quantity, FigureKind kind,
                                 double supplyVolts) {
    const ChipFigure* best = nullptr;
    const auto distance = [supplyVolts](const ChipFigure& f) {
        return f.supplyVolts > 0 ? std::fabs(f.supplyVolts - supplyVolts) : HUGE_VAL;
    };
    for (const ChipFigure& f : kTable) {
        if (f.chip != chip || f.quantity != quantity || f.kind != kind) continue;
        if (!best || distance(f) < distance(*best) ||
            (distance(f) == distance(*best) && f.supplyVolts > best->supplyVolts))
            best = &f;
    }
    return best;
}

std::optional<double> FigureOf(Chip chip, Quantity quantity, FigureKind kind) {
    if (const ChipFigure* f = FindFigure(chip, quantity, kind)) return f->value;
    return std::nullopt;
}

std::optional<double> FigureAt(Chip chip, Quantity quantity, FigureKind kind, double supplyVolts) {
    const ChipFigure* below = nullptr;  // the nearest tabulated supply at or below
    const ChipFigure* above = nullptr;  // the nearest above
    for (const ChipFigure& f : kTable) {
        if (f.chip != chip || f.quantity != quantity || f.kind != kind || f.supplyVolts <= 0)
            continue;
        if (f.supplyVolts <= supplyVolts) {
            if (!below || f.supplyVolts > below->supplyVolts) below = &f;
        } else if (!above || f.supplyVolts < above->supplyVolts) {
            above = &f;
        }
    }
    if (below && above) {
        const double x =
            (supplyVolts - below->supplyVolts) / (above->supplyVolts - below->supplyVolts);
        return below->value + x * (above->value - below->value);
    }
    if (below) return below->value;
    if (above) return above->value;
    return FigureOf(chip, quantity, kind);
}

}  // namespace design
