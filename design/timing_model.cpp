// The timing models. Window hands the parts to calc::Evaluate unchanged; the
// others time the capacitor between the comparator levels with the delays,
// discharge resistance and output drop of the chip, so that ideal is the chip
// model with every one of those at zero.
#include "design/timing_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "design/pin_levels.h"
#include "design/text.h"

namespace design {
namespace {

constexpr std::array<Model, 6> kModels = {Model::Window, Model::Ideal,  Model::ICM7555,
                                          Model::TLC555, Model::LMC555, Model::NE555};

// exp(-t/tau), with an instant (tau 0) transition complete after any time.
double Decay(double t, double tau) {
    if (tau > 0) return std::exp(-t / tau);
    return t > 0 ? 0.0 : 1.0;
}

Timing Finish(double high, double low) {
    Timing t;
    t.highSeconds = high;
    t.lowSeconds = low;
    t.periodSeconds = high + low;
    t.frequencyHz = 1 / t.periodSeconds;
    t.dutyPercent = high / t.periodSeconds * 100;
    if (!std::isfinite(t.frequencyHz) || !std::isfinite(t.periodSeconds) ||
        !std::isfinite(t.dutyPercent) || !(t.periodSeconds > 0)) {
        t.status = TimingStatus::OutOfRange;
    }
    return t;
}

Timing FromCalc(const calc::CircuitResult& r, double scale) {
    Timing t;
    switch (r.status) {
        case calc::CircuitStatus::Ok: break;
        case calc::CircuitStatus::ZeroResistance: t.status = TimingStatus::ZeroResistance; break;
        case calc::CircuitStatus::DivisionByZero: t.status = TimingStatus::DivisionByZero; break;
        case calc::CircuitStatus::OutOfRange: t.status = TimingStatus::OutOfRange; break;
    }
    if (scale == 1) {
        t.frequencyHz = r.frequencyHz;
        t.periodSeconds = r.periodSeconds;
        t.pulseSeconds = r.pulseSeconds;
    } else {
        t.periodSeconds = r.periodSeconds * scale;
        t.frequencyHz = r.frequencyHz / scale;
        t.pulseSeconds = r.pulseSeconds * scale;
    }
    t.dutyPercent = r.dutyPercent;
    t.highSeconds = t.periodSeconds * (r.dutyPercent / 100);
    t.lowSeconds = t.periodSeconds - t.highSeconds;
    return t;
}

Timing Stopped(TimingStatus status) {
    Timing t;
    t.status = status;
    return t;
}

Timing NeverSwitches(Level level, StallCause cause, double endVolts, double levelVolts) {
    Timing t;
    t.status = TimingStatus::NeverSwitches;
    t.stall = {level, cause, endVolts, levelVolts};
    return t;
}

std::string Volts(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f V", v);
    return buf;
}

}  // namespace

std::span<const Model> AllModels() {
    return kModels;
}

std::string_view ModelName(Model model) {
    switch (model) {
        case Model::Window: return "window";
        case Model::Ideal: return "ideal";
        case Model::ICM7555: return "icm7555";
        case Model::TLC555: return "tlc555";
        case Model::LMC555: return "lmc555";
        case Model::NE555: return "ne555";
    }
    return "";
}

std::optional<Model> FindModel(std::string_view name) {
    for (Model m : kModels) {
        if (SameName(ModelName(m), name)) return m;
    }
    return std::nullopt;
}

std::optional<Chip> ChipOf(Model model) {
    switch (model) {
        case Model::ICM7555: return Chip::ICM7555;
        case Model::TLC555: return Chip::TLC555;
        case Model::LMC555: return Chip::LMC555;
        case Model::NE555: return Chip::NE555;
        default: return std::nullopt;
    }
}

ChipParameters ParametersOf(Model model, double supplyVolts) {
    ChipParameters p;
    // Window and ideal: the bipolar ladder, for a source resistance at the
    // control pin.
    p.controlDividerOhms =
        FigureOf(Chip::NE555, Quantity::ControlDividerResistance, FigureKind::Typical).value_or(0);
    const std::optional<Chip> chip = ChipOf(model);
    if (!chip) return p;
    // Each figure at the supply, interpolated where the datasheet tabulates
    // it at several; levels are ratios of the supply.
    const auto typical = [&](Quantity q, double fallback) {
        return FigureAt(*chip, q, FigureKind::Typical, supplyVolts).value_or(fallback);
    };
    // A limit, or the typical figure where the datasheet gives no limit.
    const auto limit = [&](Quantity q, double fallback) {
        return FigureAt(*chip, q, FigureKind::Maximum, supplyVolts).value_or(typical(q, fallback));
    };
    p.upperLevel = typical(Quantity::ThresholdLevel, 2.0 / 3);
    p.lowerLevel = typical(Quantity::TriggerLevel, 1.0 / 3);
    p.dischargeOhms = typical(Quantity::DischargeOnResistance, 0);
    p.delayLowHighSeconds = typical(Quantity::PropagationDelayLowHigh, 0);
    p.delayHighLowSeconds = typical(Quantity::PropagationDelayHighLow, 0);
    if (FindFigure(*chip, Quantity::OutputHighResistance, FigureKind::Typical)) {
        // A CMOS output: a switch to the rail, its drop in proportion to the
        // load current, as the datasheets' VOH at a given current describe it.
        p.outputHighOhms = typical(Quantity::OutputHighResistance, 0);
        p.outputHighOhmsLimit = limit(Quantity::OutputHighResistance, 0);
    } else {
        // A bipolar output: the Darlington's drop, nearly the same at any load.
        p.outputHighDropVolts = typical(Quantity::OutputHighDrop, 0);
    }
    p.outputLowOhms = typical(Quantity::OutputLowResistance, 0);
    p.outputLowOhmsLimit = limit(Quantity::OutputLowResistance, 0);
    p.driftPpmPerCelsius = typical(Quantity::TemperatureDrift, 0);
    p.timingErrorPercent = FigureOf(*chip, Quantity::TimingError, FigureKind::Maximum)
                               .value_or(typical(Quantity::TimingError, 0));
    p.controlDividerOhms = typical(Quantity::ControlDividerResistance, p.controlDividerOhms);
    // A bipolar trigger input is a PNP comparator: its current (given at
    // TRIG = 0 V) flows only while the trigger holds it below the level,
    // which the capacitor never is during a timing phase. A CMOS input leaks
    // its few picoamperes at any voltage, taken as drawn from the node.
    const bool triggerLeaks = !IsBipolar(*chip);
    p.typicalCurrents = {typical(Quantity::ThresholdCurrent, 0),
                         triggerLeaks ? typical(Quantity::TriggerCurrent, 0) : 0,
                         typical(Quantity::DischargeLeakage, 0)};
    p.limitCurrents = {limit(Quantity::ThresholdCurrent, 0),
                       triggerLeaks ? limit(Quantity::TriggerCurrent, 0) : 0,
                       limit(Quantity::DischargeLeakage, 0)};
    return p;
}

namespace {

// One timing phase: the capacitor runs towards `end` with time constant `tau`.
struct Phase {
    double end = 0;
    double tau = 0;
};

// The node driven from `source` through `ohms`, with the capacitor's leakage
// `leakOhms` to ground (infinite: none) and `amps` drawn from it: the
// Thevenin equivalent seen by the capacitor.
Phase Drive(double source, double ohms, double leakOhms, double amps, double farads) {
    if (!std::isfinite(leakOhms)) return {source - amps * ohms, ohms * farads};
    const double parallel = ohms * leakOhms / (ohms + leakOhms);
    return {source * leakOhms / (ohms + leakOhms) - amps * parallel, parallel * farads};
}

// Time to run from `from` to `level` towards `end` (level between them).
double TimeTo(const Phase& p, double from, double level) {
    return p.tau * std::log((p.end - from) / (p.end - level));
}

// The charge of AstableDiode through Ra and the exponential diode with Rb
// across it, in the junction voltage x (timing_model.h gives the forms).
// `source` is the supply less what the discharge pin's leakage drops on Ra;
// `amps` is drawn from the capacitor; `leakOhms` lies across it.
class DiodeCharge {
  public:
    DiodeCharge(const Diode& d, double source, double ra, double rb, double leakOhms, double amps,
                double farads)
        : d_(d),
          v_(source),
          ra_(ra),
          rb_(rb),
          leakOhms_(leakOhms),
          amps_(amps),
          c_(farads),
          k_(std::isfinite(leakOhms) ? 1 + ra / leakOhms : 1) {}

    // The network at junction voltage x, from one exponential: the diode's
    // current and its slope, the drop u, and g, the current through Ra.
    struct Point {
        double amps = 0;       // I(x)
        double ampsSlope = 0;  // I'(x)
        double drop = 0;       // u = x + Rs I
        double dropSlope = 0;  // u'
        double g = 0;          // I + u / Rb
        double gSlope = 0;     // g'
    };
    Point At(double x) const {
        Point p;
        p.amps = DiodeAmps(d_, x);
        p.ampsSlope = (p.amps + d_.saturationAmps) / (d_.emission * kThermalVolts);
        p.drop = x + d_.seriesOhms * p.amps;
        p.dropSlope = 1 + d_.seriesOhms * p.ampsSlope;
        p.g = p.amps + p.drop / rb_;
        p.gSlope = p.ampsSlope + p.dropSlope / rb_;
        return p;
    }
    // The capacitor's voltage at a point.
    double Vc(const Point& p) const { return v_ - p.drop - ra_ * p.g; }
    double Vc(double x) const { return Vc(At(x)); }
    // The net current into the capacitor at a point.
    double F(const Point& p) const {
        const double leak = std::isfinite(leakOhms_) ? Vc(p) / leakOhms_ : 0;
        return p.g - amps_ - leak;
    }
    double F(double x) const { return F(At(x)); }
    // dVc/dx (negative).
    double VcSlope(const Point& p) const { return -(p.dropSlope + ra_ * p.gSlope); }
    // The junction voltage at capacitor voltage vc (Vc falls with x).
    double XAt(double vc) const {
        const double span = v_ - vc;
        double lo = std::min(0.0, span), hi = std::max(0.0, span);
        // Ra passes at most span / Ra, so the diode carries no more and x is
        // at most where it would carry that; Vc falls ever faster with x (it
        // is concave), so Newton's steps from there stay on that side and
        // come down to the root in a few steps.
        const double most =
            span > 0 ? d_.emission * kThermalVolts * std::log1p(span / (ra_ * d_.saturationAmps))
                     : d_.emission * kThermalVolts * 20;
        double x = std::clamp(most, lo, hi);
        for (int i = 0; i < 200; ++i) {
            const Point p = At(x);
            const double h = Vc(p) - vc;  // falls with x
            if (h > 0)
                lo = x;
            else
                hi = x;
            double next = x - h / VcSlope(p);
            if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
            if (std::fabs(next - x) <= 1e-15 + 1e-13 * std::fabs(x)) return next;
            x = next;
        }
        return x;
    }
    // Where the net current is zero: the capacitor's end voltage.
    double EndVolts() const {
        // F rises with x; at x = 0 it is -amps - V'/Rleak <= 0.
        if (!(F(0) < 0)) return Vc(0);
        double lo = 0, hi = XAt(0);
        if (!(F(hi) > 0)) return 0;
        for (int i = 0; i < 200 && hi - lo > 1e-15; ++i) {
            const double mid = 0.5 * (lo + hi);
            (F(mid) > 0 ? hi : lo) = mid;
        }
        return Vc(0.5 * (lo + hi));
    }
    // Time from capacitor voltage `from` to `to` (to above from, below the
    // end voltage).
    double Seconds(double from, double to) const { return SecondsX(XAt(from), XAt(to)); }
    // The same between junction voltages xa (the start) and xb.
    double SecondsX(double xa, double xb) const {
        const double log = ra_ * std::log(F(xa) / F(xb));
        const auto integrand = [&](double x) {
            const Point p = At(x);
            return p.dropSlope / F(p);
        };
        const double whole = Gauss(integrand, xb, xa);
        // To 1e-12 of the whole time: each half's share of it.
        const double tolerance = 1e-12 * (std::fabs(log) + std::fabs(whole));
        const double rest = Adaptive(integrand, xb, xa, whole, tolerance, 30);
        return c_ / k_ * (log + rest);
    }
    // The capacitor's voltage `seconds` after it stood at junction voltage
    // x: classical Runge-Kutta in x, dx/dt = -f(x) / (C (u' + Ra g')).
    double VoltsAfterX(double x, double seconds) const {
        if (!(seconds > 0)) return Vc(x);
        const auto slope = [&](double at) {
            const Point p = At(at);
            return F(p) / (c_ * VcSlope(p));
        };
        // The capacitor's voltage moves the current into it by at most 1/Ra
        // a volt, so its time constant is at least Ra C: steps of at most
        // 1/256 of that, the longest of the 16 steps of a run of Ra C / 16,
        // and never more than 16.
        const double steps = std::ceil(256 * seconds / (ra_ * c_));
        const int count = static_cast<int>(std::clamp(steps, 2.0, 16.0));
        const double h = seconds / count;
        for (int i = 0; i < count; ++i) {
            const double k1 = slope(x), k2 = slope(x + h / 2 * k1), k3 = slope(x + h / 2 * k2),
                         k4 = slope(x + h * k3);
            x += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        }
        return Vc(x);
    }

  private:
    // 10-point Gauss-Legendre over [a, b].
    template <typename Fn>
    static double Gauss(const Fn& fn, double a, double b) {
        static constexpr std::array<double, 5> kX{0.1488743389816312, 0.4333953941292472,
                                                  0.6794095682990244, 0.8650633666889845,
                                                  0.9739065285171717};
        static constexpr std::array<double, 5> kW{0.2955242247147529, 0.2692667193099963,
                                                  0.2190863625159820, 0.1494513491505806,
                                                  0.0666713443086881};
        const double mid = 0.5 * (a + b), half = 0.5 * (b - a);
        double sum = 0;
        for (std::size_t i = 0; i < kX.size(); ++i)
            sum += kW[i] * (fn(mid - half * kX[i]) + fn(mid + half * kX[i]));
        return sum * half;
    }
    // Halves [a, b] until the two halves agree with the whole within
    // `tolerance`, which each half then shares.
    template <typename Fn>
    static double Adaptive(const Fn& fn, double a, double b, double whole, double tolerance,
                           int depth) {
        const double m = 0.5 * (a + b);
        const double left = Gauss(fn, a, m), right = Gauss(fn, m, b);
        if (depth == 0 || std::fabs(left + right - whole) <= tolerance) return left + right;
        return Adaptive(fn, a, m, left, tolerance / 2, depth - 1) +
               Adaptive(fn, m, b, right, tolerance / 2, depth - 1);
    }

    Diode d_;
    double v_, ra_, rb_, leakOhms_, amps_, c_, k_;
};

}  // namespace

double ControlPinVolts(const ChipParameters& chip, const ControlPin& pin, double supplyVolts) {
    const double open = 2.0 * supplyVolts / 3;
    if (!pin.volts) return open;
    if (!(pin.sourceOhms > 0)) return *pin.volts;
    // The divider seen from the pin: R to the supply in parallel with 2R to
    // ground, behind which the pin sits at 2/3 of the supply.
    const double divider = chip.controlDividerOhms * 2 / 3;
    return (*pin.volts * divider + open * pin.sourceOhms) / (divider + pin.sourceOhms);
}

NodeCurrents CurrentsOf(const ChipParameters& chip, CurrentCase currents) {
    switch (currents) {
        case CurrentCase::None: break;
        case CurrentCase::Typical: return chip.typicalCurrents;
        case CurrentCase::Limit: return chip.limitCurrents;
    }
    return {};
}

double LeakageOhms(Model model, const NodeConditions& node, double capFarads, double supplyVolts) {
    // The capacitor's leakage belongs to a real part on a real chip; ideal
    // stays ideal.
    if (!node.capLeakageAtLimit || !ChipOf(model) || !(capFarads > 0))
        return std::numeric_limits<double>::infinity();
    return LeakageOhmsAtLimit(node.capKind.value_or(DefaultCapKind(capFarads)), capFarads,
                              supplyVolts);
}

Timing PredictWith(Model model, const ChipParameters& chip, Circuit circuit,
                   const calc::CircuitParts& parts, double supplyVolts,
                   const Perturbation& perturbation, const NodeConditions& node) {
    if (model == Model::Window) {
        if (!CalcCircuitOf(circuit)) return Stopped(TimingStatus::NotInWindow);
        Timing t = FromCalc(calc::Evaluate(CalcCircuitOf(circuit).value(), parts),
                            perturbation.timingScale);
        if (t.ok()) {
            t.capMinVolts = circuit == Circuit::Monostable ? 0 : supplyVolts / 3;
            t.capMaxVolts = supplyVolts * 2 / 3;
        }
        return t;
    }

    const double v = supplyVolts;
    const double pinScale = LevelScale(chip, node.control, v);
    const double upper = (chip.upperLevel * pinScale + perturbation.upperLevelShift) * v;
    const double lower = (chip.lowerLevel * pinScale + perturbation.lowerLevelShift) * v;
    // An upper level at or above what the capacitor can reach is a timer
    // that never switches, found below with its end voltage.
    if (!(v > 0) || !(lower > 0) || !(upper > lower)) return Stopped(TimingStatus::OutOfRange);
    const double scale = perturbation.timingScale;
    const double tPLH = chip.delayLowHighSeconds;
    const double tPHL = chip.delayHighLowSeconds;
    const double c = parts.capFarads + node.strayFarads;
    const bool atLimit = node.currents == CurrentCase::Limit;
    const NodeCurrents amps = CurrentsOf(chip, node.currents);
    const double leak = LeakageOhms(model, node, parts.capFarads, v);
    // Both comparator inputs sit on the capacitor in the astables.
    const double inputAmps = amps.thresholdAmps + amps.triggerAmps;

    switch (circuit) {
        case Circuit::AstableV1: {
            const double ra = parts.r1Ohms + parts.potOhms;
            if (ra == 0) return Stopped(TimingStatus::ZeroResistance);
            if (!((ra + parts.r2Ohms) * c > 0)) return Stopped(TimingStatus::DivisionByZero);
            // Charging: from the supply through Ra and Rb, less the discharge
            // pin's leakage through Ra.
            const Phase high =
                Drive(v - amps.dischargeLeakageAmps * ra, ra + parts.r2Ohms, leak, inputAmps, c);
            // With the discharge switch on, Ra still feeds the node it holds
            // down: the capacitor falls through Rb towards the divider of Ra
            // and ron, not to ground (the datasheets' forms take Ra as open).
            const double ron = chip.dischargeOhms;
            const double floor = ron > 0 ? v * ron / (ra + ron) : 0;
            const Phase low = Drive(floor, parts.r2Ohms + (ron > 0 ? ra * ron / (ra + ron) : 0),
                                    leak, inputAmps, c);
            if (!(high.end > upper))
                return NeverSwitches(Level::Threshold, StallCause::Charging, high.end, upper);
            if (!(low.end < lower))
                return NeverSwitches(Level::Trigger, StallCause::DischargeDivider, low.end, lower);
            // The capacitor runs past each level for the delay before the
            // output (and the discharge switch) turns.
            const double vMin = low.end + (lower - low.end) * Decay(tPLH, low.tau);
            const double vMax = high.end - (high.end - upper) * Decay(tPHL, high.tau);
            const double tHigh = TimeTo(high, vMin, upper) + tPHL;
            const double tLow = TimeTo(low, vMax, lower) + tPLH;
            Timing t = Finish(tHigh * scale, tLow * scale);
            t.capMinVolts = vMin;
            t.capMaxVolts = vMax;
            return t;
        }
        case Circuit::Monostable: {
            const double r = parts.r1Ohms + parts.potOhms;
            if (r == 0) return Stopped(TimingStatus::ZeroResistance);
            // From where the discharge switch held the capacitor (the divider
            // of R and ron) to the upper level, then the delay. The discharge
            // pin is on the capacitor and leaks once its switch is off.
            const double ron = chip.dischargeOhms;
            const double start = ron > 0 ? Drive(v * ron / (r + ron), r * ron / (r + ron), leak,
                                                 amps.thresholdAmps, c)
                                               .end
                                         : 0;
            const Phase charge =
                Drive(v, r, leak, amps.thresholdAmps + amps.dischargeLeakageAmps, c);
            if (!(start < upper))
                return NeverSwitches(Level::Threshold, StallCause::DischargeDivider, start, upper);
            if (!(charge.end > upper))
                return NeverSwitches(Level::Threshold, StallCause::Charging, charge.end, upper);
            Timing t;
            t.pulseSeconds = (TimeTo(charge, start, upper) + tPHL) * scale;
            t.capMinVolts = start;
            t.capMaxVolts = charge.end - (charge.end - upper) * Decay(tPHL, charge.tau);
            if (!std::isfinite(t.pulseSeconds)) t.status = TimingStatus::OutOfRange;
            return t;
        }
        case Circuit::AstableV2: {
            const double r = parts.r1Ohms + parts.potOhms;
            if (r == 0) return Stopped(TimingStatus::ZeroResistance);
            if (!(r * c > 0)) return Stopped(TimingStatus::DivisionByZero);
            // The output drives R from its level through its own resistance.
            const double rHigh = atLimit ? chip.outputHighOhmsLimit : chip.outputHighOhms;
            const double rLow = atLimit ? chip.outputLowOhmsLimit : chip.outputLowOhms;
            const Phase high = Drive(v - chip.outputHighDropVolts, r + rHigh, leak, inputAmps, c);
            const Phase low = Drive(chip.outputLowVolts, r + rLow, leak, inputAmps, c);
            if (!(high.end > upper))
                return NeverSwitches(Level::Threshold, StallCause::OutputHigh, high.end, upper);
            if (!(low.end < lower))
                return NeverSwitches(Level::Trigger, StallCause::OutputLow, low.end, lower);
            const double vMin = low.end + (lower - low.end) * Decay(tPLH, low.tau);
            const double vMax = high.end - (high.end - upper) * Decay(tPHL, high.tau);
            const double tHigh = TimeTo(high, vMin, upper) + tPHL;
            const double tLow = TimeTo(low, vMax, lower) + tPLH;
            Timing t = Finish(tHigh * scale, tLow * scale);
            t.capMinVolts = vMin;
            t.capMaxVolts = vMax;
            return t;
        }
        case Circuit::AstableDiode: {
            const Diode& diode = node.diode;
            const double ra = parts.r1Ohms + parts.potOhms;
            const double rb = parts.r2Ohms;
            if (ra == 0 || rb == 0) return Stopped(TimingStatus::ZeroResistance);
            if (!(c > 0)) return Stopped(TimingStatus::DivisionByZero);
            // Discharging as AstableV1, the diode reverse biased: its
            // saturation current flows out of the capacitor.
            const double ron = chip.dischargeOhms;
            const double floor = ron > 0 ? v * ron / (ra + ron) : 0;
            const double reverse = diode.fixed() ? 0 : diode.saturationAmps;
            const Phase low = Drive(floor, rb + (ron > 0 ? ra * ron / (ra + ron) : 0), leak,
                                    inputAmps + reverse, c);
            // Charging from the supply less the discharge pin's leakage
            // through Ra.
            const double source = v - amps.dischargeLeakageAmps * ra;
            const double vMin = low.end + (lower - low.end) * Decay(tPLH, low.tau);
            double tCharge = 0;
            double vMax = 0;
            if (diode.fixed()) {
                const double vd = diode.fixedDropVolts;
                const Phase on = Drive(source - vd, ra, leak, inputAmps, c);
                const Phase off = Drive(source, ra + rb, leak, inputAmps, c);
                const double knee = source - vd - ra * vd / rb;
                if (!(knee > upper))
                    return NeverSwitches(Level::Threshold, StallCause::DiodeDrop, knee, upper);
                if (!(on.end > upper))
                    return NeverSwitches(Level::Threshold, StallCause::Charging, on.end, upper);
                tCharge = TimeTo(on, vMin, upper);
                vMax = on.end - (on.end - upper) * Decay(tPHL, on.tau);
                if (vMax > knee && off.end > knee) {
                    const double toKnee = TimeTo(on, upper, knee);
                    vMax = off.end - (off.end - knee) * Decay(tPHL - toKnee, off.tau);
                }
            } else {
                const DiodeCharge charge(diode, source, ra, rb, leak, inputAmps, c);
                const double atUpper = charge.XAt(upper);
                if (!(charge.F(atUpper) > 0)) {
                    // Through Ra alone, without the diode's drop, C would
                    // pass the level: the drop is what holds it below.
                    const Phase direct = Drive(source, ra, leak, inputAmps, c);
                    return NeverSwitches(
                        Level::Threshold,
                        direct.end > upper ? StallCause::DiodeSettles : StallCause::Charging,
                        charge.EndVolts(), upper);
                }
                tCharge = charge.SecondsX(charge.XAt(vMin), atUpper);
                vMax = charge.VoltsAfterX(atUpper, tPHL);
            }
            if (!(low.end < lower))
                return NeverSwitches(Level::Trigger, StallCause::DischargeDivider, low.end, lower);
            const double tHigh = tCharge + tPHL;
            const double tLow = TimeTo(low, vMax, lower) + tPLH;
            Timing t = Finish(tHigh * scale, tLow * scale);
            t.capMinVolts = vMin;
            t.capMaxVolts = vMax;
            return t;
        }
    }
    return Stopped(TimingStatus::OutOfRange);
}

Timing Predict(Model model, Circuit circuit, const DesignParts& parts, double supplyVolts,
               const Perturbation& perturbation, const NodeConditions& node) {
    return PredictWith(model, ParametersOf(model, supplyVolts), circuit, ToCircuitParts(parts),
                       supplyVolts, perturbation, node);
}

std::string StatusMessage(const Timing& timing) {
    switch (timing.status) {
        case TimingStatus::Ok: return "";
        case TimingStatus::ZeroResistance:
            return "the timing resistance is zero (R1 and the potentiometer's part at 0)";
        case TimingStatus::DivisionByZero: return "the time constant is zero";
        case TimingStatus::OutOfRange: return "its timing is beyond the numbers a double holds";
        case TimingStatus::NotInWindow:
            return "the window model is the calculator's, which has three circuits (AstableV1, "
                   "Monostable, AstableV2): give --model ideal or a chip";
        case TimingStatus::NeverSwitches: break;
    }
    const Stall& s = timing.stall;
    if (s.cause == StallCause::DiodeDrop) {
        return "the diode stops steering the charge at " + Volts(s.endVolts) +
               " (above it R2 carries more of the charge than the diode), below the " +
               Volts(s.levelVolts) + " threshold: the supply is too low for the diode's drop";
    }
    if (s.cause == StallCause::DiodeSettles) {
        return "the capacitor settles at " + Volts(s.endVolts) + ", held below the " +
               Volts(s.levelVolts) +
               " threshold by the diode's forward drop (through R1 alone it would pass it): the "
               "supply is too low for the diode's drop";
    }
    const bool threshold = s.level == Level::Threshold;
    const std::string level = Volts(s.levelVolts) + (threshold ? " threshold" : " trigger level");
    const std::string side = s.endVolts < s.levelVolts ? "below" : "above";
    std::string where;
    switch (s.cause) {
        case StallCause::Charging: where = "the capacitor settles at " + Volts(s.endVolts); break;
        case StallCause::DischargeDivider:
            where = "the discharge switch holds the capacitor at " + Volts(s.endVolts) +
                    " (the supply divided by the timing resistance and the switch's "
                    "on-resistance)";
            break;
        case StallCause::OutputHigh:
            where = "the output's high level charges the capacitor to " + Volts(s.endVolts) +
                    " at most";
            break;
        case StallCause::DiodeDrop:
        case StallCause::DiodeSettles: break;
        case StallCause::OutputLow:
            where = "the output's low level discharges the capacitor to " + Volts(s.endVolts) +
                    " at least";
            break;
    }
    return where + ", " + side + " the " + level + ": the timer never switches";
}

}  // namespace design

namespace design {

double DiodeChargeSeconds(const Diode& diode, double sourceVolts, double ra, double rb,
                          double farads, double fromVolts, double toVolts) {
    const double inf = std::numeric_limits<double>::infinity();
    if (diode.fixed()) {
        const double vd = diode.fixedDropVolts;
        const Phase on{sourceVolts - vd, ra * farads};
        const Phase off{sourceVolts, (ra + rb) * farads};
        const double knee = sourceVolts - vd - ra * vd / rb;
        if (!(toVolts < off.end)) return inf;
        if (toVolts <= knee) return TimeTo(on, fromVolts, toVolts);
        if (fromVolts >= knee) return TimeTo(off, fromVolts, toVolts);
        return TimeTo(on, fromVolts, knee) + TimeTo(off, knee, toVolts);
    }
    const DiodeCharge charge(diode, sourceVolts, ra, rb, inf, 0, farads);
    if (!(toVolts < charge.EndVolts())) return inf;
    return charge.Seconds(fromVolts, toVolts);
}

}  // namespace design
