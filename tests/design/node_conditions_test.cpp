// What the timing node holds besides the parts: the chips' input and
// discharge-pin currents, the capacitor's leakage, the stray capacitance and a
// CMOS output's resistance. Each closed form is checked against a direct
// numerical integration (RK4) of the same circuit, node by node; the new chip
// figures against the datasheet lines they come from; the capacitor kinds;
// and the words a timer that never switches is given.
#include "design/node_conditions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "design/chips.h"
#include "design/timing_model.h"

namespace {

using design::CapKind;
using design::Chip;
using design::Circuit;
using design::CurrentCase;
using design::DesignParts;
using design::FigureKind;
using design::Model;
using design::NodeConditions;
using design::Quantity;

// --- The circuit, integrated -------------------------------------------------

// The capacitor's voltage in one state of the output (high: discharge switch
// off), written from the circuit's nodes rather than from any Thevenin form.
using Slope = std::function<double(double vc, bool high)>;

double Rk4(const Slope& f, double v, bool high, double h) {
    const double k1 = f(v, high);
    const double k2 = f(v + h / 2 * k1, high);
    const double k3 = f(v + h / 2 * k2, high);
    const double k4 = f(v + h * k3, high);
    return v + h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
}

// Integrates from `v` in state `high` until the voltage crosses `level`; the
// crossing step found by bisection on its length. Returns the time taken.
double RunTo(const Slope& f, double& v, bool high, double level, double step) {
    double t = 0;
    const double side = v - level;
    for (long n = 0; n < 100'000'000; ++n) {
        const double next = Rk4(f, v, high, step);
        if ((next - level) * side <= 0) {
            double lo = 0;
            double hi = step;
            for (int i = 0; i < 80; ++i) {
                const double mid = (lo + hi) / 2;
                if ((Rk4(f, v, high, mid) - level) * side > 0) {
                    lo = mid;
                } else {
                    hi = mid;
                }
            }
            v = Rk4(f, v, high, hi);
            return t + hi;
        }
        v = next;
        t += step;
    }
    ADD_FAILURE() << "no crossing";
    return 0;
}

// Integrates for exactly `duration` in state `high`.
void RunFor(const Slope& f, double& v, bool high, double duration, double step) {
    if (!(duration > 0)) return;
    const long n = static_cast<long>(std::ceil(duration / step));
    const double h = duration / static_cast<double>(n);
    for (long i = 0; i < n; ++i) v = Rk4(f, v, high, h);
}

struct Simulated {
    double highSeconds = 0;
    double lowSeconds = 0;
    double pulseSeconds = 0;
};

struct NodeCase {
    const char* tag;
    Model model;
    Circuit circuit;
    DesignParts parts;
    double supply;
    NodeConditions node;
    friend void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.tag; }
};

NodeConditions Node(double stray, CurrentCase currents, bool leak, std::optional<CapKind> kind) {
    NodeConditions n;
    n.strayFarads = stray;
    n.currents = currents;
    n.capLeakageAtLimit = leak;
    n.capKind = kind;
    return n;
}

Simulated Simulate(const NodeCase& c) {
    const double v = c.supply;
    const design::ChipParameters chip = design::ParametersOf(c.model, v);
    const bool atLimit = c.node.currents == CurrentCase::Limit;
    const design::NodeCurrents amps = c.node.currents == CurrentCase::Typical ? chip.typicalCurrents
                                      : atLimit                               ? chip.limitCurrents
                                                : design::NodeCurrents{};
    const double cap = c.parts.capFarads + c.node.strayFarads;
    const double leak =
        c.node.capLeakageAtLimit && design::ChipOf(c.model)
            ? design::LeakageOhmsAtLimit(
                  c.node.capKind.value_or(design::DefaultCapKind(c.parts.capFarads)),
                  c.parts.capFarads, v)
            : std::numeric_limits<double>::infinity();
    const double ron = chip.dischargeOhms;
    const double ra = c.parts.r1Ohms;
    const double rb = c.parts.r2Ohms;
    const double upper = chip.upperLevel * v;
    const double lower = chip.lowerLevel * v;
    const double inputs = amps.thresholdAmps + amps.triggerAmps;
    const auto leakAmps = [&](double vc) { return std::isfinite(leak) ? vc / leak : 0.0; };
    Simulated s;

    if (c.circuit == Circuit::Monostable) {
        // Held by the switch (its node is the capacitor's), then released.
        const Slope f = [&](double vc, bool high) {
            double i = (v - vc) / ra - amps.thresholdAmps - leakAmps(vc);
            if (high) {
                i -= amps.dischargeLeakageAmps;
            } else {
                i -= vc / ron;
            }
            return i / cap;
        };
        double vc = 0;
        const double holdTau = (ra * ron / (ra + ron)) * cap;
        RunFor(f, vc, false, 60 * holdTau, holdTau / 200);
        const double step = ra * cap / 2000;
        s.pulseSeconds = RunTo(f, vc, true, upper, step) + chip.delayHighLowSeconds;
        return s;
    }

    Slope f;
    double step = 0;
    if (c.circuit == Circuit::AstableV1) {
        f = [&](double vc, bool high) {
            // The discharge node between Ra and Rb: Kirchhoff's current law.
            double vd = 0;
            if (high) {
                vd = (v / ra - amps.dischargeLeakageAmps + vc / rb) / (1 / ra + 1 / rb);
            } else {
                vd = (v / ra + vc / rb) / (1 / ra + 1 / ron + 1 / rb);
            }
            return ((vd - vc) / rb - inputs - leakAmps(vc)) / cap;
        };
        step = (rb + ra * ron / (ra + ron)) * cap / 2000;
    } else {
        const double rHigh = atLimit ? chip.outputHighOhmsLimit : chip.outputHighOhms;
        const double rLow = atLimit ? chip.outputLowOhmsLimit : chip.outputLowOhms;
        f = [&, rHigh, rLow](double vc, bool high) {
            const double out = high ? v - chip.outputHighDropVolts : chip.outputLowVolts;
            const double r = ra + (high ? rHigh : rLow);
            return ((out - vc) / r - inputs - leakAmps(vc)) / cap;
        };
        step = ra * cap / 2000;
    }
    // From the trigger level, output high; the third cycle is measured.
    double vc = lower;
    for (int cycle = 0; cycle < 3; ++cycle) {
        const double up = RunTo(f, vc, true, upper, step);
        RunFor(f, vc, true, chip.delayHighLowSeconds, step);
        const double down = RunTo(f, vc, false, lower, step);
        RunFor(f, vc, false, chip.delayLowHighSeconds, step);
        s.highSeconds = up + chip.delayHighLowSeconds;
        s.lowSeconds = down + chip.delayLowHighSeconds;
    }
    // The first high time starts at the level, not past it: the cycles after
    // it have settled, and so has this one's low time; take the high time of
    // a fourth.
    s.highSeconds = RunTo(f, vc, true, upper, step) + chip.delayHighLowSeconds;
    return s;
}

class ClosedForm : public testing::TestWithParam<NodeCase> {};

TEST_P(ClosedForm, MatchesTheIntegratedCircuit) {
    const NodeCase& c = GetParam();
    const design::Timing t = design::Predict(c.model, c.circuit, c.parts, c.supply, {}, c.node);
    ASSERT_TRUE(t.ok()) << design::StatusMessage(t);
    const Simulated s = Simulate(c);
    if (c.circuit == Circuit::Monostable) {
        EXPECT_NEAR(t.pulseSeconds, s.pulseSeconds, s.pulseSeconds * 1e-6);
    } else {
        EXPECT_NEAR(t.highSeconds, s.highSeconds, s.highSeconds * 1e-6);
        EXPECT_NEAR(t.lowSeconds, s.lowSeconds, s.lowSeconds * 1e-6);
    }
    // And the node's conditions moved the result: none of these rows is the
    // bare parts' timing.
    const design::Timing bare = design::Predict(c.model, c.circuit, c.parts, c.supply);
    const double moved = c.circuit == Circuit::Monostable
                             ? t.pulseSeconds / bare.pulseSeconds - 1
                             : t.periodSeconds / bare.periodSeconds - 1;
    EXPECT_GT(std::fabs(moved), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Nodes, ClosedForm,
                         testing::Values(
                             // NE555 threshold current and discharge leakage through megohms.
                             NodeCase{"ne555_astable_megohms_typical", Model::NE555,
                                      Circuit::AstableV1, DesignParts{1e6, 2e6, 0, 0, 1e-9}, 5,
                                      Node(10e-12, CurrentCase::Typical, false, std::nullopt)},
                             // An electrolytic's leakage at its limit, as a resistance across C.
                             NodeCase{"ne555_astable_alu_limits", Model::NE555, Circuit::AstableV1,
                                      DesignParts{10e3, 47e3, 0, 0, 47e-6}, 12,
                                      Node(10e-12, CurrentCase::Limit, true, CapKind::Alu)},
                             // The TLC555 at 9 V: its switch between the 5 V and 15 V figures.
                             NodeCase{"tlc555_astable_9V_limits", Model::TLC555, Circuit::AstableV1,
                                      DesignParts{1e3, 470, 0, 0, 10e-9}, 9,
                                      Node(10e-12, CurrentCase::Limit, true, CapKind::X7R)},
                             // 150 pF with 10 pF stray on an LMC555.
                             NodeCase{"lmc555_astable_150p_stray", Model::LMC555,
                                      Circuit::AstableV1, DesignParts{18e3, 39e3, 0, 0, 150e-12}, 5,
                                      Node(10e-12, CurrentCase::Typical, false, std::nullopt)},
                             // The CMOS output as the rail through its resistance.
                             NodeCase{"icm7555_output_fed_typical", Model::ICM7555,
                                      Circuit::AstableV2, DesignParts{100e3, 0, 0, 0, 10e-9}, 5,
                                      Node(10e-12, CurrentCase::Typical, false, std::nullopt)},
                             NodeCase{"tlc555_output_fed_1k_limits", Model::TLC555,
                                      Circuit::AstableV2, DesignParts{1e3, 0, 0, 0, 100e-9}, 5,
                                      Node(10e-12, CurrentCase::Limit, true, CapKind::X7R)},
                             NodeCase{"ne555_output_fed_15V_tantalum_limits", Model::NE555,
                                      Circuit::AstableV2, DesignParts{220e3, 0, 0, 0, 10e-6}, 15,
                                      Node(10e-12, CurrentCase::Limit, true, CapKind::Tantalum)},
                             NodeCase{"ne555_monostable_megohms_typical", Model::NE555,
                                      Circuit::Monostable, DesignParts{3e6, 0, 0, 0, 1e-6}, 5,
                                      Node(10e-12, CurrentCase::Typical, false, std::nullopt)},
                             NodeCase{"ne555_monostable_alu_limits", Model::NE555,
                                      Circuit::Monostable, DesignParts{10e3, 0, 0, 0, 100e-6}, 5,
                                      Node(10e-12, CurrentCase::Limit, true, CapKind::Alu)},
                             NodeCase{"lmc555_monostable_12V_film_limits", Model::LMC555,
                                      Circuit::Monostable, DesignParts{1e6, 0, 0, 0, 1e-6}, 12,
                                      Node(10e-12, CurrentCase::Limit, true, CapKind::Film)},
                             // Ideal takes the stray capacitance and nothing else.
                             NodeCase{"ideal_astable_stray", Model::Ideal, Circuit::AstableV1,
                                      DesignParts{18e3, 39e3, 0, 0, 150e-12}, 5,
                                      Node(10e-12, CurrentCase::Limit, true, CapKind::Alu)}),
                         [](const auto& info) { return std::string(info.param.tag); });

// Ideal stays ideal apart from the stray capacitance, and window is the
// calculator whatever the node holds.
TEST(NodeConditions, IdealTakesOnlyTheStrayAndWindowNothing) {
    const DesignParts p{10e3, 10e3, 0, 0, 1e-6};
    const NodeConditions all = Node(10e-12, CurrentCase::Limit, true, CapKind::Alu);
    const NodeConditions strayOnly = Node(10e-12, CurrentCase::None, false, std::nullopt);
    for (Circuit circuit : {Circuit::AstableV1, Circuit::Monostable, Circuit::AstableV2}) {
        const auto ideal = design::Predict(Model::Ideal, circuit, p, 5, {}, all);
        const auto idealStray = design::Predict(Model::Ideal, circuit, p, 5, {}, strayOnly);
        EXPECT_EQ(ideal.periodSeconds, idealStray.periodSeconds);
        EXPECT_EQ(ideal.pulseSeconds, idealStray.pulseSeconds);
        const auto window = design::Predict(Model::Window, circuit, p, 5, {}, all);
        const auto bare = design::Predict(Model::Window, circuit, p, 5);
        EXPECT_EQ(window.periodSeconds, bare.periodSeconds);
        EXPECT_EQ(window.pulseSeconds, bare.pulseSeconds);
        EXPECT_EQ(window.dutyPercent, bare.dutyPercent);
    }
}

// --- The chip figures, against their datasheet lines ------------------------

struct FigureCase {
    const char* tag;
    Chip chip;
    Quantity quantity;
    FigureKind kind;
    double supply;      // where it is read
    double expected;    // worked from the datasheet line
    const char* quote;  // what the row's condition quotes (empty: interpolated)
    friend void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.tag; }
};

class ChipFigures : public testing::TestWithParam<FigureCase> {};

TEST_P(ChipFigures, AsTheDatasheetGivesThem) {
    const FigureCase& c = GetParam();
    const auto value = design::FigureAt(c.chip, c.quantity, c.kind, c.supply);
    ASSERT_TRUE(value);
    EXPECT_NEAR(*value, c.expected, std::fabs(c.expected) * 1e-12);
    if (*c.quote == '\0') return;
    bool quoted = false;
    for (const design::ChipFigure& f : design::ChipTable())
        if (f.chip == c.chip && f.quantity == c.quantity && f.kind == c.kind &&
            (f.supplyVolts == 0 || f.supplyVolts == c.supply) &&
            std::string(f.condition).find(c.quote) != std::string::npos)
            quoted = true;
    EXPECT_TRUE(quoted) << "no row quotes " << c.quote;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, ChipFigures,
    testing::Values(
        // TI TLC555 SLFS043: 5 V and 15 V tables.
        FigureCase{"tlc555_ron_15V", Chip::TLC555, Quantity::DischargeOnResistance,
                   FigureKind::Typical, 15, 0.77 / 0.1, "0.77 V at IOL = 100 mA"},
        FigureCase{"tlc555_ron_10V_between", Chip::TLC555, Quantity::DischargeOnResistance,
                   FigureKind::Typical, 10, (14 + 7.7) / 2, ""},
        FigureCase{"tlc555_ron_3V_below_the_table", Chip::TLC555, Quantity::DischargeOnResistance,
                   FigureKind::Typical, 3, 14, ""},
        FigureCase{"tlc555_ron_18V_above_the_table", Chip::TLC555, Quantity::DischargeOnResistance,
                   FigureKind::Maximum, 18, 17, ""},
        FigureCase{"tlc555_threshold_current_max", Chip::TLC555, Quantity::ThresholdCurrent,
                   FigureKind::Maximum, 5, 75e-12, "75 pA max"},
        FigureCase{"tlc555_discharge_off_typ", Chip::TLC555, Quantity::DischargeLeakage,
                   FigureKind::Typical, 5, 0.1e-9, "0.1 nA"},
        FigureCase{"tlc555_voh_5V", Chip::TLC555, Quantity::OutputHighResistance,
                   FigureKind::Typical, 5, 0.2 / 1e-3, "VOH 4.8 V typ at IOH = -1 mA"},
        FigureCase{"tlc555_voh_15V_min", Chip::TLC555, Quantity::OutputHighResistance,
                   FigureKind::Maximum, 15, 0.8 / 1e-3, "VOH 14.2 V min"},
        // Renesas ICM7555 FN2867: VOH at 0.8 mA, 5 V and 15 V.
        FigureCase{"icm7555_voh_5V", Chip::ICM7555, Quantity::OutputHighResistance,
                   FigureKind::Typical, 5, 0.7 / 0.8e-3, "VOH 4.3 V typ at ISOURCE = 0.8 mA"},
        FigureCase{"icm7555_voh_5V_min", Chip::ICM7555, Quantity::OutputHighResistance,
                   FigureKind::Maximum, 5, 1.0 / 0.8e-3, "VOH 4.0 V min"},
        FigureCase{"icm7555_voh_15V", Chip::ICM7555, Quantity::OutputHighResistance,
                   FigureKind::Typical, 15, 0.4 / 0.8e-3, "VOH 14.6 V typ"},
        FigureCase{"icm7555_vol_5V", Chip::ICM7555, Quantity::OutputLowResistance,
                   FigureKind::Typical, 5, 0.2 / 3.2e-3, "VOL 0.2 V typ at ISINK = 3.2 mA"},
        FigureCase{"icm7555_discharge_leakage_max", Chip::ICM7555, Quantity::DischargeLeakage,
                   FigureKind::Maximum, 15, 10e-9, "10 nA max"},
        // TI LMC555 SNAS558: 1.5 V, 5 V and 12 V columns.
        FigureCase{"lmc555_voh_12V", Chip::LMC555, Quantity::OutputHighResistance,
                   FigureKind::Typical, 12, 0.7 / 10e-3, "VOH 11.3 V typ at IO = 10 mA"},
        FigureCase{"lmc555_vol_1V5", Chip::LMC555, Quantity::OutputLowResistance,
                   FigureKind::Typical, 1.5, 0.2 / 1e-3, "VOL 0.2 V typ at IO = 1 mA"},
        FigureCase{"lmc555_ron_1V5", Chip::LMC555, Quantity::DischargeOnResistance,
                   FigureKind::Typical, 1.5, 0.075 / 1e-3, "75 mV at IDIS = 1 mA"},
        FigureCase{"lmc555_discharge_leakage_max", Chip::LMC555, Quantity::DischargeLeakage,
                   FigureKind::Maximum, 12, 100e-9, "IDIS discharge leakage"},
        // ST NE555 and Fairchild LM555 (the bipolar 555).
        FigureCase{"ne555_discharge_leakage_typ", Chip::NE555, Quantity::DischargeLeakage,
                   FigureKind::Typical, 5, 20e-9, "Idis(off)"},
        FigureCase{"ne555_discharge_leakage_max", Chip::NE555, Quantity::DischargeLeakage,
                   FigureKind::Maximum, 5, 100e-9, "Idis(off)"},
        FigureCase{"ne555_ron_15V", Chip::NE555, Quantity::DischargeOnResistance,
                   FigureKind::Typical, 15, 0.18 / 15e-3, "180 mV at Idis = 15 mA"},
        FigureCase{"ne555_supply_current_15V", Chip::NE555, Quantity::SupplyCurrent,
                   FigureKind::Typical, 15, 7.5e-3, "VCC = 15 V, no load"},
        FigureCase{"ne555_supply_current_10V_between", Chip::NE555, Quantity::SupplyCurrent,
                   FigureKind::Typical, 10, (3e-3 + 7.5e-3) / 2, ""},
        FigureCase{"tlc555_supply_current_15V_max", Chip::TLC555, Quantity::SupplyCurrent,
                   FigureKind::Maximum, 15, 600e-6, "IDD"},
        FigureCase{"lmc555_supply_current_12V", Chip::LMC555, Quantity::SupplyCurrent,
                   FigureKind::Typical, 12, 150e-6, "VS = 12 V"},
        FigureCase{"ne555_trigger_current_max", Chip::NE555, Quantity::TriggerCurrent,
                   FigureKind::Maximum, 5, 2e-6, "2.0 µA max at VTR = 0 V"}),
    [](const auto& info) { return std::string(info.param.tag); });

// What the models take from the figures: a CMOS output is the rail through
// its resistance, a bipolar one its fixed drop; the NE555's trigger current
// (out of a PNP input, given at TRIG = 0 V) stays out of the timing phases.
TEST(ChipFigures, WhatTheModelsTake) {
    const auto icm = design::ParametersOf(Model::ICM7555, 5);
    EXPECT_EQ(icm.outputHighDropVolts, 0);
    EXPECT_DOUBLE_EQ(icm.outputHighOhms, 875);
    EXPECT_DOUBLE_EQ(icm.outputHighOhmsLimit, 1250);
    EXPECT_DOUBLE_EQ(icm.limitCurrents.dischargeLeakageAmps, 10e-9);
    EXPECT_EQ(icm.typicalCurrents.dischargeLeakageAmps, 0);  // no typical figure
    const auto ne = design::ParametersOf(Model::NE555, 5);
    EXPECT_DOUBLE_EQ(ne.outputHighDropVolts, 1.7);
    EXPECT_EQ(ne.outputHighOhms, 0);
    EXPECT_EQ(ne.limitCurrents.triggerAmps, 0);
    EXPECT_DOUBLE_EQ(ne.typicalCurrents.thresholdAmps, 30e-9);
    EXPECT_DOUBLE_EQ(ne.limitCurrents.thresholdAmps, 250e-9);
    EXPECT_DOUBLE_EQ(design::ParametersOf(Model::TLC555, 10).dischargeOhms, (14 + 7.7) / 2);
}

// --- Capacitor kinds ---------------------------------------------------------

TEST(CapKinds, NamesAndTheKindForAValue) {
    for (CapKind k : design::AllCapKinds()) {
        EXPECT_EQ(design::FindCapKind(design::CapKindName(k)), k);
        EXPECT_EQ(design::FactsOf(k).kind, k);
        EXPECT_FALSE(design::FactsOf(k).source.empty());
    }
    EXPECT_EQ(design::FindCapKind("X7R"), CapKind::X7R);
    EXPECT_FALSE(design::FindCapKind("mica"));
    EXPECT_EQ(design::DefaultCapKind(150e-12), CapKind::C0G);
    EXPECT_EQ(design::DefaultCapKind(10e-9), CapKind::C0G);
    EXPECT_EQ(design::DefaultCapKind(12e-9), CapKind::X7R);
    EXPECT_EQ(design::DefaultCapKind(1e-6), CapKind::X7R);
    EXPECT_EQ(design::DefaultCapKind(1.2e-6), CapKind::Alu);
    EXPECT_EQ(design::DefaultCapKind(1000e-6), CapKind::Alu);
}

struct LeakCase {
    const char* tag;
    CapKind kind;
    double farads;
    double supply;
    double ohms;  // worked from the kind's rule
    friend void PrintTo(const LeakCase& c, std::ostream* os) { *os << c.tag; }
};

class Leakage : public testing::TestWithParam<LeakCase> {};

TEST_P(Leakage, FollowsTheKindsRule) {
    const LeakCase& c = GetParam();
    EXPECT_NEAR(design::LeakageOhmsAtLimit(c.kind, c.farads, c.supply), c.ohms, c.ohms * 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Leakage,
    testing::Values(
        // 0.01 C V at 6.3 V for 100 µF is 6.3 µA, above 3 µA: 6.3 V / 6.3 µA.
        LeakCase{"alu_100u_cv_rule", CapKind::Alu, 100e-6, 5, 1e6},
        // 0.01 C V for 10 µF at 6.3 V is 0.63 µA: the 3 µA floor, 6.3 V / 3 µA.
        LeakCase{"alu_10u_floor", CapKind::Alu, 10e-6, 5, 6.3 / 3e-6},
        // At 12 V the rating is 16 V: 16 V / 3 µA.
        LeakCase{"alu_10u_12V_floor", CapKind::Alu, 10e-6, 12, 16 / 3e-6},
        // 0.01 C V for 1 µF at 6.3 V is 63 nA: the 0.5 µA floor.
        LeakCase{"tantalum_1u_floor", CapKind::Tantalum, 1e-6, 5, 6.3 / 0.5e-6},
        LeakCase{"tantalum_100u_cv_rule", CapKind::Tantalum, 100e-6, 5, 1e6},
        // 500 MΩ·µF for 1 µF is 500 MΩ, below 10 GΩ.
        LeakCase{"x7r_1u", CapKind::X7R, 1e-6, 5, 500e6},
        // 10 GΩ for 1 nF (500 MΩ·µF would be 500 GΩ).
        LeakCase{"c0g_1n_cap", CapKind::C0G, 1e-9, 5, 10e9},
        LeakCase{"x5r_10u", CapKind::X5R, 10e-6, 5, 10e6},
        LeakCase{"film_1u", CapKind::Film, 1e-6, 5, 1250e6}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST(CapKinds, DcBiasRuleForClassTwoCeramics) {
    // X5R: half of a typical 6.3 V rating is 3.15 V; 5 V's threshold is 3.33 V.
    EXPECT_TRUE(design::AboveDcBiasLimit(CapKind::X5R, 5.0 * 2 / 3));
    EXPECT_FALSE(design::AboveDcBiasLimit(CapKind::X5R, 3.0));
    // X7R: half of 16 V.
    EXPECT_FALSE(design::AboveDcBiasLimit(CapKind::X7R, 5.0 * 2 / 3));
    EXPECT_TRUE(design::AboveDcBiasLimit(CapKind::X7R, 15.0 * 2 / 3));
    for (CapKind k : {CapKind::C0G, CapKind::Film, CapKind::Alu, CapKind::Tantalum})
        EXPECT_FALSE(design::AboveDcBiasLimit(k, 100));
}

// --- A timer that never switches ---------------------------------------------

struct StallCase {
    const char* tag;
    Model model;
    Circuit circuit;
    DesignParts parts;
    NodeConditions node;
    const char* message;
    friend void PrintTo(const StallCase& c, std::ostream* os) { *os << c.tag; }
};

class Stall : public testing::TestWithParam<StallCase> {};

TEST_P(Stall, NamesTheLevelAndWhereTheCapacitorSettles) {
    const StallCase& c = GetParam();
    const design::Timing t = design::Predict(c.model, c.circuit, c.parts, 5, {}, c.node);
    EXPECT_EQ(t.status, design::TimingStatus::NeverSwitches);
    EXPECT_EQ(design::StatusMessage(t), c.message);
    // A one-shot is never said to oscillate.
    EXPECT_EQ(design::StatusMessage(t).find("oscillat"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Stalls, Stall,
    testing::Values(
        // 5 V x 14 / (10 + 14) = 2.92 V, above 5 / 3 V.
        StallCase{"astable_discharge_divider",
                  Model::TLC555,
                  Circuit::AstableV1,
                  DesignParts{10, 10, 0, 0, 1e-6},
                  {},
                  "the discharge switch holds the capacitor at 2.92 V (the supply divided by the "
                  "timing resistance and the switch's on-resistance), above the 1.67 V trigger "
                  "level: the timer never switches"},
        // 5 V x 14 / (1 + 14) = 4.67 V, above 10 / 3 V.
        StallCase{"monostable_discharge_divider",
                  Model::TLC555,
                  Circuit::Monostable,
                  DesignParts{1, 0, 0, 0, 1e-6},
                  {},
                  "the discharge switch holds the capacitor at 4.67 V (the supply divided by the "
                  "timing resistance and the switch's on-resistance), above the 3.33 V "
                  "threshold: the timer never switches"},
        // The threshold current's and the discharge pin's limits, 250 nA + 100 nA,
        // through 9.1 MΩ, with 100 nF of X7R leaking through 500 MΩ·µF = 5 GΩ:
        // 5 V x 5000 / 5009.1 - 350 nA x (9.1 MΩ || 5 GΩ) = 1.81 V.
        StallCase{"monostable_threshold_current", Model::NE555, Circuit::Monostable,
                  DesignParts{9.1e6, 0, 0, 0, 100e-9},
                  Node(10e-12, CurrentCase::Limit, true, std::nullopt),
                  "the capacitor settles at 1.81 V, below the 3.33 V threshold: the timer never "
                  "switches"},
        // A 100 µF electrolytic leaks through 1 MΩ at its limit (0.01 C V at
        // 6.3 V): 1 MΩ of timing resistance into it settles at half the supply.
        StallCase{"astable_electrolytic_leakage", Model::ICM7555, Circuit::AstableV1,
                  DesignParts{500e3, 500e3, 0, 0, 100e-6},
                  Node(10e-12, CurrentCase::Limit, true, CapKind::Alu),
                  "the capacitor settles at 2.50 V, below the 3.33 V threshold: the timer never "
                  "switches"},
        StallCase{"output_fed_bipolar_high",
                  Model::NE555,
                  Circuit::AstableV2,
                  DesignParts{10e3, 0, 0, 0, 10e-9},
                  {},
                  "the output's high level charges the capacitor to 3.30 V at most, below the "
                  "3.33 V threshold: the timer never switches"}),
    [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
