// The solver. For a fixed target it takes each capacitor (and for AstableV1
// each R2), bounds what the remaining resistor can reach at its two limits,
// skips what cannot beat the designs already held, and otherwise walks the
// standard values from the continuous solution downhill to the best one. The
// objective is the bench error, the largest error across the bench cases;
// each case's error along that resistor has one valley (frequency and duty
// are monotonic in it), so their largest has one too, and the hard rules and
// the timer's switching leave one run of values. The nominal case is one of
// the bench cases, so its reach bounds the bench error from below. For a
// range it takes, per capacitor and R2, the largest R1 that still reaches the
// fast end at the slowest corner of the tolerance box and the smallest
// potentiometer that then reaches the slow end at the fastest corner.
#include "design/solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>

#include "design/engineering.h"
#include "design/pin_levels.h"
#include "design/request_checks.h"
#include "design/rules.h"
#include "design/text.h"

namespace design {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Bench errors closer than this rank as equal (BetterDesign rounds them).
constexpr double kEqualWithin = 1e-9;

// The best `n` designs seen so far, best first.
class TopList {
  public:
    explicit TopList(int n) : n_(static_cast<std::size_t>(n)) {
        items_.reserve(std::min<std::size_t>(n_, 1024) + 1);
    }
    // Anything with a larger bench error cannot enter; the margin lets in
    // errors equal up to rounding (BetterDesign takes them as equal).
    double Bound() const {
        return items_.size() < n_ ? kInf : items_.back().benchError + kEqualWithin;
    }
    void Offer(const Design& d) {
        if (items_.size() == n_ && !BetterDesign(d, items_.back())) return;
        items_.insert(std::upper_bound(items_.begin(), items_.end(), d, BetterDesign), d);
        if (items_.size() > n_) items_.pop_back();
    }
    std::vector<Design> Take() { return std::move(items_); }

  private:
    std::size_t n_;
    std::vector<Design> items_;
};

// One bench case: the stray capacitance at the timing node, and the chip's
// currents and the capacitor's leakage (typical, or at their datasheet limits).
using BenchCase = NodeConditions;

enum class CaseRole : unsigned char { Nominal, Currents, Leakage, Stray };

struct Problem {
    Model model;
    ChipParameters chip;
    double supply;
    Circuit circuit;
    double stray = 0;
    double rFirst = 0, rLast = 0;  // the smallest and largest resistor
    std::optional<Chip> chipName;
    double maxFrequency = kInf;
    double pinRatingAmps = kInf;  // the discharge (or output) current the chip is rated for
    // Nominal first; the roles name each case in a reason.
    std::vector<BenchCase> cases;
    std::vector<CaseRole> roles;

    Timing EvalCase(const BenchCase& k, double r1, double r2, double pot, double c) const {
        const calc::CircuitParts parts{r1, r2, pot, c};
        // The ideal models keep a real capacitor's leakage out of their
        // nominal result; its case is the ideal circuit with the leakage: a
        // chip model (any: it takes the leakage from the node) given the
        // ideal parameters.
        const Model leaky = k.capLeakageAtLimit && !chipName ? Model::TLC555 : Model::Ideal;
        if (model == Model::Ideal) return PredictWith(leaky, chip, circuit, parts, supply, {}, k);
        if (model != Model::Window) return PredictWith(model, chip, circuit, parts, supply, {}, k);
        const Timing t = PredictWith(model, chip, circuit, parts, supply);
        if (!t.ok() || (k.strayFarads == 0 && !k.capLeakageAtLimit)) return t;
        return MoveWindow(k, parts, t, PredictWith(Model::Ideal, chip, circuit, parts, supply));
    }
    // Window stays the calculator (`t`); a case moves its times by what the
    // case does to the same parts in the ideal circuit (`bare` without it).
    Timing MoveWindow(const BenchCase& k, const calc::CircuitParts& parts, Timing t,
                      const Timing& bare) const {
        if (!t.ok() || (k.strayFarads == 0 && !k.capLeakageAtLimit)) return t;
        const Model leaky = k.capLeakageAtLimit ? Model::TLC555 : Model::Ideal;
        const Timing moved = PredictWith(leaky, chip, circuit, parts, supply, {}, k);
        if (!moved.ok()) return moved;
        if (!bare.ok()) return bare;
        if (circuit == Circuit::Monostable) {
            t.pulseSeconds *= moved.pulseSeconds / bare.pulseSeconds;
            return t;
        }
        t.periodSeconds *= moved.periodSeconds / bare.periodSeconds;
        t.frequencyHz = 1 / t.periodSeconds;
        t.dutyPercent += moved.dutyPercent - bare.dutyPercent;
        return t;
    }
    // The nominal case: the typical currents with the stray capacitance
    // (window: the calculator's own numbers).
    Timing Eval(double r1, double r2, double pot, double c) const {
        return EvalCase(cases.front(), r1, r2, pot, c);
    }
    // A floor under the nominal period of AstableV1 for any R1 of at least
    // `ra` and this R2 and C, that falls as `ra`, R2 and C fall (0: none).
    // The capacitor charges from at most the lower level to the upper one
    // towards at most the supply, through at least Ra + Rb, and each phase
    // lasts at least its delay; the window model is the calculator's
    // (Ra + 2Rb) C / 1.44.
    double PeriodFloor(double ra, double r2, double c) const {
        if (circuit != Circuit::AstableV1) return 0;
        if (model == Model::Window) return (ra + r2) * c / 1.44;
        if (!periodFloorOk) return 0;
        return (ra + r2) * (c + cases.front().strayFarads) * chargeLog + chip.delayHighLowSeconds +
               chip.delayLowHighSeconds;
    }
    // A ceiling over the nominal low time of AstableV1 for this R2 and C and
    // any R1 of at least `ra`, that rises with R2 (infinite: none). The
    // capacitor falls from at most the upper level plus what it runs on
    // during tPHL, towards at most the divider of Ra and ron, with a time
    // constant of at most (Rb + ron) C; the window model's low time is
    // Rb C / 1.44.
    double LowTimeCeiling(double ra, double r2, double c) const {
        if (circuit != Circuit::AstableV1) return kInf;
        if (model == Model::Window) return r2 * c / 1.44;
        if (!periodFloorOk) return kInf;
        const double v = supply;
        const double lower = chip.lowerLevel * v;
        const double upper = chip.upperLevel * v;
        const double ron = chip.dischargeOhms;
        const double node = c + cases.front().strayFarads;
        const double floorMax = ron > 0 ? v * ron / (ra + ron) : 0;
        if (!(floorMax < lower) || !(ra * node > 0)) return kInf;
        const double overshoot = std::min(1.0, chip.delayHighLowSeconds / (ra * node));
        const double vMax = upper + (v - upper) * overshoot;
        return (r2 + ron) * node * std::log((vMax - floorMax) / (lower - floorMax)) +
               chip.delayLowHighSeconds;
    }
    // Bounds on the nominal low time of AstableDiode, in seconds, for this
    // R2 and C and every R1 (with the potentiometer) of at least `ra`; both
    // rise with R2 ({0, infinite}: none). The model's low phase
    // (timing_model.cpp) is tLow = tau ln[(vMax - end) / (lower - end)] + tPLH
    // with tau = (Rb + Ra||ron) C', end = V ron / (Ra + ron) - a (Rb + Ra||ron),
    // C' = C + stray and a >= 0 the current drawn from the node (the
    // comparator inputs and the diode's reverse current); the diode is off,
    // so only vMax depends on it. The logarithm rises with vMax and with end
    // (its derivative in end is 1/(lower - end) - 1/(vMax - end) > 0, since
    // vMax > lower > end). Hence:
    //   ceiling: tau <= (Rb + ron) C'; end <= V ron / (ra + ron), which falls
    //   with Ra; and vMax <= upper + (V - upper) min(1, tPHL / (ra C')), since
    //   whatever the diode does, the current into C is at most what Ra passes,
    //   (V - Vc) / Ra, so C runs on past the upper level during tPHL no faster
    //   than through Ra alone from the supply;
    //   floor: tau >= Rb C'; vMax >= upper (C is still charging when it
    //   crosses the level); end >= -a (Rb + ron).
    // The ceiling is linear in Rb. The floor is Rb C' h(Rb + ron) with
    // h(x) = ln[(upper + a x) / (lower + a x)] falling in x; its derivative in
    // Rb is C' (h + Rb h') >= C' (h + x h') >= 0, because ln(p/q) >= (p - q)/p
    // and x h' = -a x (p - q) / (p q) with p = upper + a x, q = lower + a x,
    // a x <= q. Each bound keeps a margin of 1e-6 for the rounding of the
    // model's numbers (its run past the level is integrated numerically).
    struct Span {
        double lo = 0;
        double hi = kInf;
    };
    Span DiodeLowTime(double ra, double r2, double c) const {
        if (circuit != Circuit::AstableDiode || !diodeBoundsOk) return {};
        const double ron = chip.dischargeOhms;
        const double node = c + cases.front().strayFarads;
        const double a = diodeLowAmps;
        const double floorMax = ron > 0 ? supply * ron / (ra + ron) : 0;
        Span s;
        const double endMin = -a * (r2 + ron);
        s.lo =
            (r2 * node * std::log((upper - endMin) / (lower - endMin)) + chip.delayLowHighSeconds) *
            (1 - 1e-6);
        if (floorMax < lower && ra * node > 0) {
            const double overshoot = std::min(1.0, chip.delayHighLowSeconds / (ra * node));
            const double vMax = upper + (supply - upper) * overshoot;
            s.hi = ((r2 + ron) * node * std::log((vMax - floorMax) / (lower - floorMax)) +
                    chip.delayLowHighSeconds) *
                   (1 + 1e-6);
        }
        return s;
    }
    // The nominal comparator levels in volts (a driven control pin moves
    // them as the model does), the current the nominal case draws from the
    // node while C discharges, and whether the diode's bounds hold (that
    // current draws from the node).
    double upper = 0, lower = 0;
    double diodeLowAmps = 0;
    bool diodeBoundsOk = false;
    // ln((V - lower) / (V - upper)), and whether the node's currents all
    // draw from it (none lifts the capacitor above the supply).
    double chargeLog = 0;
    bool periodFloorOk = false;
    // A chip's hard limits: the pin current and the maximum frequency.
    bool WithinLimits(double timingOhms, double r2, const Timing& nominal) const {
        if (!chipName) return true;
        if (PeakPinAmps(chip, circuit, supply, timingOhms, r2) > pinRatingAmps) return false;
        return circuit == Circuit::Monostable || !(nominal.frequencyHz > maxFrequency);
    }
};

// The error of a fixed-target design.
struct Goal {
    bool pulse = false;
    double value = 0;
    bool withDuty = false;
    double duty = 0;

    double Error(const Timing& t) const {
        if (!t.ok()) return kInf;
        if (pulse) return std::fabs(t.pulseSeconds - value) / value;
        const double e = std::fabs(t.frequencyHz - value) / value;
        if (!withDuty) return e;
        return std::max(e, std::fabs(t.dutyPercent - duty) / duty);
    }
};

// A design's nominal timing, its error and its bench error (infinite when a
// hard rule drops it or a case does not switch).
struct Scored {
    Timing timing;
    double error = kInf;
    double bench = kInf;
};

// The timing of bench case `k` beyond the nominal one. Window moves the
// calculator's nominal timing by what the case does to the bare ideal
// circuit (`bare`, unused by the other models).
Timing CaseTiming(const Problem& pb, std::size_t k, const calc::CircuitParts& parts,
                  const Timing& nominal, const Timing& bare) {
    if (pb.model == Model::Window) return pb.MoveWindow(pb.cases[k], parts, nominal, bare);
    return pb.EvalCase(pb.cases[k], parts.r1Ohms, parts.r2Ohms, 0, parts.capFarads);
}

Timing BareTiming(const Problem& pb, const calc::CircuitParts& parts) {
    if (pb.model != Model::Window) return {};
    return PredictWith(Model::Ideal, pb.chip, pb.circuit, parts, pb.supply);
}

// `cap`: a bench error above it is not needed exactly. When the nominal
// error is already above it, that error stands in for the bench error (never
// above it), which saves the other cases.
// `nominal`, when given, is the nominal timing of these parts already worked out.
Scored Score(const Problem& pb, const Goal& goal, double r1, double r2, double c, double cap = kInf,
             const Timing* nominal = nullptr) {
    Scored s;
    s.timing = nominal ? *nominal : pb.Eval(r1, r2, 0, c);
    s.error = goal.Error(s.timing);
    if (!(s.error < kInf) || !pb.WithinLimits(r1, r2, s.timing)) return s;
    if (s.error > cap) {
        s.bench = s.error;
        return s;
    }
    double bench = s.error;
    const calc::CircuitParts parts{r1, r2, 0, c};
    const Timing bare = BareTiming(pb, parts);
    for (std::size_t k = 1; k < pb.cases.size() && bench <= cap; ++k)
        bench = std::max(bench, goal.Error(CaseTiming(pb, k, parts, s.timing, bare)));
    s.bench = bench;
    return s;
}

// Distance of x outside [lo, hi], relative to x.
double Gap(double x, double lo, double hi) {
    if (x < lo) return (lo - x) / x;
    if (x > hi) return (x - hi) / x;
    return 0;
}

std::string Validate(Circuit circuit, const Target& target, const SolveOptions& o,
                     const std::vector<double>& rs, const std::vector<double>& cs) {
    const std::string name(CircuitName(circuit));
    const bool astable = circuit != Circuit::Monostable;
    if (o.top < 1) return "top must be at least 1";
    if (!(o.supplyVolts > 0) || !std::isfinite(o.supplyVolts))
        return "the supply must be greater than zero";
    switch (target.kind) {
        case TargetKind::Frequency:
            if (!astable) return name + " makes a pulse, not a frequency: give a pulse width";
            if (!(target.value > 0) || !std::isfinite(target.value))
                return "the frequency must be greater than zero";
            break;
        case TargetKind::Pulse:
            if (astable) return name + " oscillates: give a frequency, not a pulse width";
            if (!(target.value > 0) || !std::isfinite(target.value))
                return "the pulse width must be greater than zero";
            break;
        case TargetKind::Range:
            if (!(target.lo > 0) || !std::isfinite(target.hi) || target.lo > target.hi)
                return "the range must run from above zero up to its high end";
            if (target.dutyPercent) return "a range design takes no duty cycle";
            break;
    }
    if (target.dutyPercent) {
        const double d = *target.dutyPercent;
        if (!astable) return name + " has no duty cycle";
        if (circuit == Circuit::AstableV1 && !(d > 50 && d < 100)) {
            return name + " cannot give a " + FormatPart(d, Unit::Percent) +
                   " duty cycle: its output is high while C charges through R1 and R2 and low "
                   "while it discharges through R2 alone, so its duty cycle is always above 50 % "
                   "and below 100 % (AstableDiode: any)";
        }
        if (circuit == Circuit::AstableDiode && !(d >= 1 && d <= 99)) {
            return name + " cannot give a " + FormatPart(d, Unit::Percent) +
                   " duty cycle: its designs cover 1 % to 99 %";
        }
        if (circuit == Circuit::AstableV2 && d != 50) {
            return name + " cannot give a " + FormatPart(d, Unit::Percent) +
                   " duty cycle: it charges and discharges C through the same resistance from "
                   "the output's two levels, so its duty cycle is 50 %, off it only by what the "
                   "output's own resistance and levels add, which no design should rely on";
        }
    }
    if (o.control.Driven()) {
        if (std::string why = ControlReason(o.model, *o.control.volts, o.supplyVolts); !why.empty())
            return why;
        if (o.controlRange)
            return "a control-voltage range leaves the control voltage to the design";
    }
    if (o.controlRange) {
        if (target.kind != TargetKind::Range) return "a control-voltage range goes with a range";
        for (const double end : {o.controlRange->lo, o.controlRange->hi})
            if (std::string why = ControlReason(o.model, end, o.supplyVolts); !why.empty())
                return why;
        if (!(o.controlRange->lo < o.controlRange->hi))
            return "the control-voltage range must run from its low end up to its high end";
        if (o.potOhms)
            return "a control-voltage range takes no potentiometer: the voltage tunes it";
    }
    if (o.model == Model::Window && !CalcCircuitOf(circuit)) {
        return name +
               " is not one of the calculator's three circuits, which are all the window "
               "model times: give --model ideal or a chip";
    }
    if (!(o.maxError > 0)) return "the largest error must be above zero";
    if (!(o.rMin > 0) || !(o.rMin <= o.rMax))
        return "the resistor limits must run from above zero upwards";
    if (!(o.cMin > 0) || !(o.cMin <= o.cMax))
        return "the capacitor limits must run from above zero upwards";
    if (o.potOhms && (!(*o.potOhms > 0) || o.wiper < 0 || o.wiper > kWiperMax))
        return "the potentiometer must be above zero and its wiper within 0 to 1000";
    if (rs.empty()) {
        return std::string("no ") + std::string(SeriesOf(o.rSeries).name) + " resistor between " +
               FormatPart(o.rMin, Unit::Ohm) + " and " + FormatPart(o.rMax, Unit::Ohm);
    }
    if (cs.empty()) {
        return std::string("no ") + std::string(SeriesOf(o.cSeries).name) + " capacitor between " +
               FormatPart(o.cMin, Unit::Farad) + " and " + FormatPart(o.cMax, Unit::Farad);
    }
    return {};
}

// AstableV2 charges and discharges through the same resistance: its duty is
// the circuit's, not the parts', so a duty target asks nothing of the parts
// and its frequency alone is ranked (the duty was checked in Validate).
Goal GoalOf(Circuit circuit, const Target& target) {
    Goal g;
    g.pulse = target.kind == TargetKind::Pulse;
    g.value = target.value;
    g.withDuty = target.dutyPercent.has_value() && circuit != Circuit::AstableV2;
    g.duty = target.dutyPercent.value_or(0);
    return g;
}

// Where values sit between their limits, on a log scale: 0 in the middle, 1 at a limit.
struct Middle {
    double mid = 0;
    double half = 0;
    Middle(double lo, double hi)
        : mid(0.5 * (std::log(lo) + std::log(hi))), half(0.5 * (std::log(hi) - std::log(lo))) {}
    double Of(double x) const { return half > 0 ? std::fabs(std::log(x) - mid) / half : 0; }
};

double EdgeOf(const SolveOptions& o, double r1, double r2, double c) {
    const Middle r(o.rMin, o.rMax);
    const Middle cap(o.cMin, o.cMax);
    double edge = std::max(r.Of(r1), cap.Of(c));
    if (r2 > 0) edge = std::max(edge, r.Of(r2));
    return edge;
}

Design MakeDesign(const SolveOptions& o, double r1, double r2, double pot, int wiper, double c,
                  const Scored& s) {
    Design d;
    d.parts = DesignParts{r1, r2, pot, wiper, c};
    d.timing = s.timing;
    d.error = s.error;
    d.benchError = s.bench;
    d.edge = EdgeOf(o, r1, r2, c);
    return d;
}

// The continuous R1 that meets the frequency (or pulse), and for AstableV1
// the one that meets the duty; a starting point only, so the window's
// constants serve every model.
double GuessR1(Circuit circuit, const Goal& goal, double r2, double pot, double c) {
    switch (circuit) {
        case Circuit::AstableV1: {
            const double byFrequency = 1.44 / (goal.value * c) - 2 * r2 - pot;
            if (!goal.withDuty) return byFrequency;
            const double d = goal.duty / 100;
            const double byDuty = r2 * (2 * d - 1) / (1 - d) - pot;
            return (byFrequency + byDuty) / 2;
        }
        case Circuit::Monostable: return goal.value / (1.1 * c) - pot;
        case Circuit::AstableV2: return 1 / (1.4 * goal.value * c) - pot;
        case Circuit::AstableDiode: {
            // High time about 0.9 R1 C with a silicon diode at 5 V, low
            // time ln 2 R2 C.
            const double byFrequency = (1 / goal.value - std::log(2.0) * r2 * c) / (0.9 * c) - pot;
            if (!goal.withDuty) return byFrequency;
            const double d = goal.duty / 100;
            const double byDuty = std::log(2.0) * r2 * d / (0.9 * (1 - d)) - pot;
            return (byFrequency + byDuty) / 2;
        }
    }
    return 0;
}

// The index of the best R1 for these other parts, or none when no value
// runs within the bound: from the guess to the nearest value that runs (they
// form one run), then downhill; `errorAt(i, cap)` may give any error above
// `cap` for one that is. Among equal errors the smaller R1 wins. The
// nominal error (`lowerAt`, a lower bound of the bench error, with one valley)
// closes a direction of the first search once it rises above the bound.
template <typename ErrorAt, typename LowerAt>
std::optional<std::size_t> Walk(std::size_t n, std::size_t start, ErrorAt errorAt, LowerAt lowerAt,
                                double bound, double& best) {
    std::size_t s = std::min(start, n - 1);
    double gs = errorAt(s);
    if (!(gs < kInf)) {
        bool found = false;
        bool upOpen = true, downOpen = true;
        double upLast = lowerAt(s), downLast = upLast;
        for (std::size_t d = 1; d < n && !found && (upOpen || downOpen); ++d) {
            if (upOpen && s + d < n) {
                const double low = lowerAt(s + d);
                if (low > bound && low >= upLast) {
                    upOpen = false;
                } else if ((gs = errorAt(s + d)) < kInf) {
                    s += d;
                    found = true;
                    break;
                }
                upLast = low;
            } else {
                upOpen = false;
            }
            if (downOpen && d <= s) {
                const double low = lowerAt(s - d);
                if (low > bound && low >= downLast) {
                    downOpen = false;
                } else if ((gs = errorAt(s - d)) < kInf) {
                    s -= d;
                    found = true;
                    break;
                }
                downLast = low;
            } else {
                downOpen = false;
            }
        }
        if (!found) return std::nullopt;
    }
    if (s + 1 < n) {
        double next = errorAt(s + 1, gs);
        if (next < gs) {
            ++s;
            gs = next;
            while (s + 1 < n && (next = errorAt(s + 1, gs)) < gs) {
                ++s;
                gs = next;
            }
            best = gs;
            return s;
        }
    }
    double previous;
    while (s > 0 && (previous = errorAt(s - 1, gs)) <= gs) {
        --s;
        gs = previous;
    }
    best = gs;
    return s;
}

std::size_t IndexNear(const std::vector<double>& values, double x) {
    return static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), x) -
                                    values.begin());
}

// The first R2 whose low time can leave the duty within `bound` of its
// target at a frequency within `bound` of its own: the period is at least
// 1 / (f (1 + bound)), the low time at least 1 - d (1 + bound) of it, and a
// smaller R2 only shortens the longest low time it can give.
std::size_t FirstR2(const Problem& pb, const Goal& goal, const std::vector<double>& rs, double ra,
                    double c, double bound) {
    if (!goal.withDuty || !(bound < kInf)) return 0;
    const double highest = goal.duty / 100 * (1 + bound);
    if (!(highest < 1)) return 0;
    const double shortest = (1 - highest) / (goal.value * (1 + bound));
    const auto tooShort = [&](double r2) { return pb.LowTimeCeiling(ra, r2, c) < shortest; };
    return static_cast<std::size_t>(std::partition_point(rs.begin(), rs.end(), tooShort) -
                                    rs.begin());
}

// The capacitors' indices from the one whose R1 for the target (with R2 in
// the middle of the range) is nearest the middle of the range outwards,
// alternately larger and smaller.
std::vector<std::size_t> MiddleFirst(Circuit circuit, const Goal& goal,
                                     const std::vector<double>& rs, const std::vector<double>& cs,
                                     double potEff) {
    std::vector<std::size_t> order;
    if (cs.empty() || rs.empty()) return order;
    const double mid = std::sqrt(rs.front() * rs.back());
    std::size_t m = 0;
    double nearest = kInf;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const double r1 = GuessR1(circuit, goal, mid, potEff, cs[i]);
        const double off = r1 > 0 ? std::fabs(std::log(r1 / mid)) : kInf;
        if (off < nearest) {
            nearest = off;
            m = i;
        }
    }
    order.reserve(cs.size());
    order.push_back(m);
    for (std::size_t d = 1; d < cs.size(); ++d) {
        if (m + d < cs.size()) order.push_back(m + d);
        if (d <= m) order.push_back(m - d);
    }
    return order;
}

// The nominal low time a design within `bound` of the target has, in
// seconds: with the frequency within `bound` the period is between
// 1 / (f (1 + E)) and 1 / (f (1 - E)), and with the duty within it the low
// time is (1 - D) of the period, D between d (1 - E) and d (1 + E).
Problem::Span LowTimeNeeded(const Goal& goal, double bound) {
    Problem::Span s;
    if (!(bound < 1)) return s;
    if (!goal.withDuty) {
        s.hi = 1 / (goal.value * (1 - bound));
        return s;
    }
    const double d = goal.duty / 100;
    s.lo = std::max(0.0, (1 - d * (1 + bound)) / (goal.value * (1 + bound)));
    s.hi = (1 - d * (1 - bound)) / (goal.value * (1 - bound));
    return s;
}

// The nominal timings of one (C, R2) pair by R1 index, kept for the walks
// that come back to the same R1: the last few, looked up in turn.
class NominalMemo {
  public:
    template <typename Compute>
    const Timing& Get(std::size_t i, Compute compute) {
        for (std::size_t k = 0; k < used_; ++k)
            if (keys_[k] == i) return values_[k];
        const std::size_t slot = next_;
        next_ = (next_ + 1) % kSize;
        used_ = std::max(used_, next_ == 0 ? kSize : next_);
        keys_[slot] = i;
        values_[slot] = compute();
        return values_[slot];
    }

    void Clear() { used_ = next_ = 0; }

  private:
    static constexpr std::size_t kSize = 16;
    std::array<std::size_t, kSize> keys_{};
    std::array<Timing, kSize> values_{};
    std::size_t used_ = 0, next_ = 0;
};

void SolveFixed(const Problem& pb, const Goal& goal, const SolveOptions& o,
                const std::vector<double>& rs, const std::vector<double>& cs, TopList& top) {
    const double potEff = o.potOhms ? EffectivePotOhms(*o.potOhms, o.wiper) : 0;
    const double potWhole = o.potOhms.value_or(0);
    const int wiper = o.potOhms ? o.wiper : 0;
    const std::size_t n = rs.size();
    const bool twoResistors = HasR2(pb.circuit);
    // The chip models turn a little where R1 or R2 is small (see
    // timing_model.cpp): there the bounds keep a margin and nothing ends a loop.
    const bool monotoneInR2 = !ChipOf(pb.model).has_value();
    const double margin = monotoneInR2 ? 0 : 0.03;

    // The capacitors whose resistors sit mid-range first: their designs fill
    // the list soonest with small errors, and its bound then prunes the rest.
    const std::vector<std::size_t> order = MiddleFirst(pb.circuit, goal, rs, cs, potEff);
    const std::size_t middle = order.empty() ? 0 : order.front();
    bool largerOut = false;  // every larger capacitor is too slow
    for (const std::size_t ci : order) {
        if (largerOut && ci > middle) continue;
        const double c = cs[ci];
        if (!twoResistors) {
            const auto benchAt = [&](std::size_t i, double cap = kInf) {
                return Score(pb, goal, rs[i] + potEff, 0, c, cap).bench;
            };
            const auto nominalAt = [&](std::size_t i) {
                return goal.Error(pb.Eval(rs[i] + potEff, 0, 0, c));
            };
            double bench = kInf;
            const std::size_t start = IndexNear(rs, GuessR1(pb.circuit, goal, 0, potEff, c));
            if (const auto i = Walk(n, start, benchAt, nominalAt, top.Bound(), bench)) {
                top.Offer(MakeDesign(o, rs[*i], 0, potWhole, wiper, c,
                                     Score(pb, goal, rs[*i] + potEff, 0, c)));
            }
            continue;
        }
        // AstableV1. Where the frequency falls with every part, a capacitor
        // whose highest frequency is already too low ends the search. (In a
        // chip model a small R2 can raise it a little; there the capacitor is
        // passed over only beyond the margin, and nothing ends the search.)
        double bound = top.Bound();
        const double ra = rs.front() + potEff;
        // Every larger capacitor is slower still.
        if (1 / pb.PeriodFloor(ra, rs.front(), c) < goal.value * (1 - bound)) {
            largerOut = largerOut || ci >= middle;
            continue;
        }
        // (The diode astable's R2 are bounded by its low time below instead.)
        if (pb.circuit != Circuit::AstableDiode) {
            const Timing fastest = pb.Eval(rs.front() + potEff, rs.front(), 0, c);
            const Timing slowest = pb.Eval(rs.back() + potEff, rs.back(), 0, c);
            const bool tooSlow =
                fastest.ok() && fastest.frequencyHz * (1 + margin) < goal.value * (1 - bound);
            const bool tooFast =
                slowest.ok() && slowest.frequencyHz * (1 - margin) > goal.value * (1 + bound);
            if (tooSlow && monotoneInR2 && ci >= middle) largerOut = true;
            if (tooSlow || tooFast) continue;
        }

        // One (C, R2) pair: true unless every larger R2 is out of reach too.
        NominalMemo memo;  // one for every pair: it is cleared, not built, per pair
        const auto visit = [&](std::size_t j) -> bool {
            const double r2 = rs[j];
            const std::size_t start = IndexNear(rs, GuessR1(pb.circuit, goal, r2, potEff, c));
            // The walks below come back to the same R1: each nominal timing once.
            memo.Clear();
            const auto nominal = [&](std::size_t i) {
                return memo.Get(i, [&] { return pb.Eval(rs[i] + potEff, r2, 0, c); });
            };
            if (goal.withDuty && bound < kInf) {
                // R1 moves the frequency down and the duty up: where both sit
                // on the same side of the target beyond the bound at one R1,
                // the frequency rules out the R1 on one side of it and the
                // duty those on the other.
                const Timing at = nominal(std::min(start, n - 1));
                if (at.ok()) {
                    const double off = bound + margin;
                    const double f = (at.frequencyHz - goal.value) / goal.value;
                    const double d = (at.dutyPercent - goal.duty) / goal.duty;
                    if ((f > off && d > off) || (f < -off && d < -off)) return true;
                }
            }
            // Without a duty, the frequency's reach adds nothing to the
            // period floor above and the valley below. (The diode astable's
            // low time has ended the R2 already, and its reach at the two
            // ends of R1 covers nearly every target: two model calls that
            // would seldom skip a pair.)
            if (goal.withDuty && pb.circuit != Circuit::AstableDiode) {
                const Timing lowR1 = nominal(0);
                const Timing highR1 = nominal(n - 1);
                if (lowR1.ok() && highR1.ok()) {
                    // R1 moves the frequency down and the duty up between these.
                    const double reach =
                        std::max(Gap(goal.value, highR1.frequencyHz, lowR1.frequencyHz),
                                 Gap(goal.duty, lowR1.dutyPercent, highR1.dutyPercent));
                    if (reach > bound + margin) {
                        if (monotoneInR2 && lowR1.frequencyHz < goal.value * (1 - bound))
                            return false;
                        return true;
                    }
                }
            }
            const auto benchAt = [&](std::size_t i, double cap = kInf) {
                const Timing t = nominal(i);
                return Score(pb, goal, rs[i] + potEff, r2, c, cap, &t).bench;
            };
            const auto nominalAt = [&](std::size_t i) { return goal.Error(nominal(i)); };
            if (bound < kInf) {
                // The nominal error has one valley along R1 and never exceeds
                // the bench error: a pair whose valley is above the bound has
                // nothing to offer, found at one model call an R1.
                double valley = kInf;
                const auto nominalCapped = [&](std::size_t k, double = kInf) {
                    return nominalAt(k);
                };
                Walk(n, start, nominalCapped, nominalAt, bound, valley);
                if (!(valley <= bound)) return true;
            }
            double bench = kInf;
            const auto i = Walk(n, start, benchAt, nominalAt, bound, bench);
            if (i && bench <= bound) {
                const Timing t = nominal(*i);
                top.Offer(MakeDesign(o, rs[*i], r2, potWhole, wiper, c,
                                     Score(pb, goal, rs[*i] + potEff, r2, c, kInf, &t)));
            }
            return true;
        };
        if (pb.circuit != Circuit::AstableDiode) {
            for (std::size_t j = FirstR2(pb, goal, rs, ra, c, bound); j < n; ++j) {
                bound = top.Bound();
                // Every larger R2 is slower still.
                if (1 / pb.PeriodFloor(ra, rs[j], c) < goal.value * (1 - bound)) break;
                if (!visit(j)) break;
            }
            continue;
        }
        // AstableDiode: R2 and C set the low time. From the R2 whose low
        // time is nearest the target's outwards, so that the list fills with
        // small errors first; each way ends where the low time's bounds (they
        // rise with R2) leave what the bound needs, which only narrows as the
        // bound falls.
        std::size_t mid = 0;
        if (goal.withDuty) {
            const double aim = (1 - goal.duty / 100) / goal.value;
            const auto shorter = [&](double r2) {
                const Problem::Span low = pb.DiodeLowTime(ra, r2, c);
                return std::isfinite(low.hi) && low.hi < aim;
            };
            mid = static_cast<std::size_t>(std::partition_point(rs.begin(), rs.end(), shorter) -
                                           rs.begin());
        }
        bool up = true, down = mid > 0;
        for (std::size_t d = 0; up || down; ++d) {
            if (up) {
                const std::size_t j = mid + d;
                const Problem::Span low = pb.DiodeLowTime(ra, rs[std::min(j, n - 1)], c);
                bound = top.Bound();
                if (j >= n || low.lo > LowTimeNeeded(goal, bound).hi)
                    up = false;
                else if (!(low.hi < LowTimeNeeded(goal, bound).lo) && !visit(j))
                    up = false;
            }
            if (down && d > 0) {
                if (d > mid) {
                    down = false;
                } else {
                    const std::size_t j = mid - d;
                    const Problem::Span low = pb.DiodeLowTime(ra, rs[j], c);
                    bound = top.Bound();
                    if (low.hi < LowTimeNeeded(goal, bound).lo)
                        down = false;
                    else if (!(low.lo > LowTimeNeeded(goal, bound).hi))
                        visit(j);
                }
            }
        }
    }
}

// A range design must reach the fast end (high frequency, short pulse) at
// wiper 0 on the slowest corner of its tolerance box, and the slow end at the
// far end of the track on the fastest corner.
struct RangeCheck {
    const Problem& pb;
    const Target& t;
    Tolerances tol;
    bool pulse = false;

    // A VCO design: the nominal case with the control pin at the range's
    // fast end (its low voltage) and at its slow end.
    bool vco = false;
    NodeConditions fastNode;
    NodeConditions slowNode;

    RangeCheck(const Problem& problem, const Target& target, const SolveOptions& o)
        : pb(problem),
          t(target),
          pulse(problem.circuit == Circuit::Monostable),
          vco(o.controlRange.has_value()),
          fastNode(problem.cases.front()),
          slowNode(problem.cases.front()) {
        if (vco) {
            fastNode.control.volts = o.controlRange->lo;
            slowNode.control.volts = o.controlRange->hi;
        }
        if (o.nominal) {
            tol.rPercent = 0;
            tol.potPercent = 0;
            tol.cPercent = 0;
            tol.chipLevels = false;
            tol.tempLoCelsius = tol.tempHiCelsius = 25;
        } else {
            tol = o.tolerances;
        }
    }
    CornerTimings Corners(double r1, double r2, double pot, int wiper, double c) const {
        return ExtremeCorners(pb.model, pb.chip, pb.circuit, DesignParts{r1, r2, pot, wiper, c},
                              pb.supply, tol, pb.cases.front());
    }
    bool Fast(const Timing& slowest) const {
        if (!slowest.ok()) return false;
        return pulse ? slowest.pulseSeconds <= t.lo : slowest.frequencyHz >= t.hi;
    }
    bool Slow(const Timing& fastest) const {
        if (!fastest.ok()) return false;
        return pulse ? fastest.pulseSeconds >= t.hi : fastest.frequencyHz <= t.lo;
    }
    Timing Corner(double r1, double r2, double pot, int wiper, double c, bool slowest) const {
        return ExtremeCorner(pb.model, pb.chip, pb.circuit, DesignParts{r1, r2, pot, wiper, c},
                             pb.supply, tol, pb.cases.front(), slowest);
    }
    bool ReachesFastEnd(double r1, double r2, double c) const {
        return Fast(Corner(r1, r2, 0, 0, c, true));
    }
    bool ReachesSlowEnd(double r1, double r2, double pot, double c) const {
        return Slow(Corner(r1, r2, pot, kWiperMax, c, false));
    }
    // Whether the nominal parts reach both ends of a VCO's range: where the
    // nominal case lies inside the tolerance box (its temperature range
    // holds 25 °C), every corner design needs it, since the slowest corner
    // runs no faster than the nominal parts and the fastest no slower. The
    // margin leaves rounding to the corners themselves.
    bool NominalMayCover(double r1, double r2, double c) const {
        if (!(tol.tempLoCelsius <= 25 && tol.tempHiCelsius >= 25)) return true;
        constexpr double kMargin = 1e-9;
        const Timing fast = pb.EvalCase(fastNode, r1, r2, 0, c);
        const Timing slow = pb.EvalCase(slowNode, r1, r2, 0, c);
        if (!fast.ok() || !slow.ok()) return false;
        if (pulse)
            return fast.pulseSeconds <= t.lo * (1 + kMargin) &&
                   slow.pulseSeconds >= t.hi * (1 - kMargin);
        return fast.frequencyHz >= t.hi * (1 - kMargin) && slow.frequencyHz <= t.lo * (1 + kMargin);
    }
    // A VCO's corners at one end of its control range.
    CornerTimings VcoCorners(double r1, double r2, double c, bool fastEnd) const {
        return ExtremeCorners(pb.model, pb.chip, pb.circuit, DesignParts{r1, r2, 0, 0, c},
                              pb.supply, tol, fastEnd ? fastNode : slowNode);
    }
    Timing VcoCorner(double r1, double r2, double c, bool fastEnd) const {
        return ExtremeCorner(pb.model, pb.chip, pb.circuit, DesignParts{r1, r2, 0, 0, c}, pb.supply,
                             tol, fastEnd ? fastNode : slowNode, fastEnd);
    }
};

// A range design from its corners and nominal timings at the fast end
// (`zero`, `atZero`) and the slow end, or none where a corner misses an end.
std::optional<Design> RangeFrom(const RangeCheck& rc, const SolveOptions& o, double r1, double r2,
                                double pot, double c, const CornerTimings& zero,
                                const CornerTimings& end, const Timing& atZero,
                                const Timing& atEnd) {
    const Problem& pb = rc.pb;
    const Target& t = rc.t;
    if (!rc.Fast(zero.slowest) || !rc.Slow(end.fastest) || !zero.fastest.ok() || !end.slowest.ok())
        return std::nullopt;
    if (!atZero.ok() || !atEnd.ok()) return std::nullopt;
    // The fast end draws the most current and runs the fastest: a chip's
    // hard limits hold there or nowhere.
    if (!pb.WithinLimits(r1, r2, atZero)) return std::nullopt;
    const bool pulse = rc.pulse;
    const double a = pulse ? atZero.pulseSeconds : atZero.frequencyHz;
    const double b = pulse ? atEnd.pulseSeconds : atEnd.frequencyHz;
    Scored s;
    s.timing = atZero;
    Design d = MakeDesign(o, r1, r2, pot, 0, c, s);
    d.sweptMin = std::min(a, b);
    d.sweptMax = std::max(a, b);
    if (!pulse) {
        d.dutyMin = std::min(atZero.dutyPercent, atEnd.dutyPercent);
        d.dutyMax = std::max(atZero.dutyPercent, atEnd.dutyPercent);
    }
    // The overshoot: the widest the sweep can run, from the fast end of the
    // fastest corner to the slow end of the slowest, over the asked span.
    const double outer = pulse ? end.slowest.pulseSeconds / zero.fastest.pulseSeconds
                               : zero.fastest.frequencyHz / end.slowest.frequencyHz;
    d.error = outer / (t.hi / t.lo);
    d.benchError = d.error;
    d.centring = std::fabs(0.5 * std::log((d.sweptMax * d.sweptMin) / (t.hi * t.lo)));
    return d;
}

// A VCO design: the parts at the two ends of the control range.
std::optional<Design> VcoDesign(const RangeCheck& rc, const SolveOptions& o, double r1, double r2,
                                double c) {
    const Problem& pb = rc.pb;
    return RangeFrom(rc, o, r1, r2, 0, c, rc.VcoCorners(r1, r2, c, true),
                     rc.VcoCorners(r1, r2, c, false), pb.EvalCase(rc.fastNode, r1, r2, 0, c),
                     pb.EvalCase(rc.slowNode, r1, r2, 0, c));
}

std::optional<Design> RangeDesign(const RangeCheck& rc, const SolveOptions& o, double r1, double r2,
                                  double pot, double c) {
    const Problem& pb = rc.pb;
    return RangeFrom(rc, o, r1, r2, pot, c, rc.Corners(r1, r2, pot, 0, c),
                     rc.Corners(r1, r2, pot, kWiperMax, c), pb.Eval(r1, r2, 0, c),
                     pb.Eval(r1, r2, EffectivePotOhms(pot, kWiperMax), c));
}

std::vector<double> PotsFor(const SolveOptions& o) {
    if (o.potOhms) return {*o.potOhms};
    return ValuesWithin(o.potSeries, 0, kInf);
}

// The smallest potentiometer with which R1 reaches the slow end, or none.
// Past the slow end a larger track only runs slower or, with the node's
// currents and leakage, stops switching: "slow or stalled" holds for a suffix
// of the potentiometers, and the first of them either reaches the slow end or
// no potentiometer does.
std::optional<double> SmallestPot(const RangeCheck& rc, double r1, double r2, double c,
                                  const std::vector<double>& pots) {
    const auto past = [&](std::size_t k) {
        const Timing fastest = rc.Corner(r1, r2, pots[k], kWiperMax, c, false);
        return !fastest.ok() || rc.Slow(fastest);
    };
    std::size_t first = 0;
    if (!past(0)) {
        if (!past(pots.size() - 1)) return std::nullopt;
        std::size_t lo = 0, hi = pots.size() - 1;  // past(hi) holds, past(lo) does not
        while (hi - lo > 1) {
            const std::size_t mid = lo + (hi - lo) / 2;
            (past(mid) ? hi : lo) = mid;
        }
        first = hi;
    }
    if (!rc.ReachesSlowEnd(r1, r2, pots[first], c)) return std::nullopt;
    return pots[first];
}

// The last index below n where `holds`, which holds for a prefix of the
// indices (none where it fails at 0), by bisection.
template <typename Holds>
std::optional<std::size_t> LastOfPrefix(std::size_t n, Holds holds) {
    if (n == 0 || !holds(0)) return std::nullopt;
    std::size_t lo = 0, hi = n;  // holds(lo); not holds(hi), or hi is n
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        (holds(mid) ? lo : hi) = mid;
    }
    return lo;
}

void SolveRange(const RangeCheck& rc, const SolveOptions& o, const std::vector<double>& rs,
                const std::vector<double>& cs, const std::vector<double>& pots, TopList& top) {
    const Problem& pb = rc.pb;
    const bool twoResistors = HasR2(pb.circuit);
    const std::vector<double> r2s = twoResistors ? rs : std::vector<double>{0};
    // In window and ideal the sweep's ratio falls as R1 grows with the
    // potentiometer fixed, and a smaller R1 needs a larger potentiometer, so
    // the largest R1 that reaches the fast end is the best for its C and R2.
    // A chip's delays and discharge floor break that order: there every R1
    // that reaches the fast end is tried.
    const bool largestR1Wins = !ChipOf(pb.model).has_value();
    for (double c : cs) {
        for (double r2 : r2s) {
            const auto fast = [&](std::size_t i) { return rc.ReachesFastEnd(rs[i], r2, c); };
            if (largestR1Wins) {
                // The fast end holds for a prefix of R1: take its last value.
                const std::optional<std::size_t> last = LastOfPrefix(rs.size(), fast);
                if (!last) continue;
                const std::size_t lo = *last;
                if (auto pot = SmallestPot(rc, rs[lo], r2, c, pots))
                    if (auto d = RangeDesign(rc, o, rs[lo], r2, *pot, c)) top.Offer(*d);
                continue;
            }
            for (std::size_t i = 0; i < rs.size(); ++i) {
                if (!fast(i)) continue;
                if (auto pot = SmallestPot(rc, rs[i], r2, c, pots))
                    if (auto d = RangeDesign(rc, o, rs[i], r2, *pot, c)) top.Offer(*d);
            }
        }
    }
}

// A VCO over the control range. In window and ideal the fast end's
// frequency falls (its pulse grows) with R1 and so does the slow end's:
// the fast end holds for a prefix of R1 and the slow end for a suffix, and
// only the R1 between them are tried. A chip's delays and discharge floor
// break that order: there every R1 is tried.
void SolveVco(const RangeCheck& rc, const SolveOptions& o, const std::vector<double>& rs,
              const std::vector<double>& cs, TopList& top) {
    const Problem& pb = rc.pb;
    const std::vector<double> r2s = pb.circuit == Circuit::AstableV1 ? rs : std::vector<double>{0};
    const bool monotone = !ChipOf(pb.model).has_value();
    for (double c : cs) {
        for (double r2 : r2s) {
            const auto fast = [&](std::size_t i) {
                return rc.Fast(rc.VcoCorner(rs[i], r2, c, true));
            };
            std::size_t first = 0, last = rs.size();  // R1 from first up to, not including, last
            if (monotone) {
                const std::optional<std::size_t> fastLast = LastOfPrefix(rs.size(), fast);
                if (!fastLast) continue;
                const std::size_t lo = *fastLast;
                last = lo + 1;
                const auto slow = [&](std::size_t i) {
                    return rc.Slow(rc.VcoCorner(rs[i], r2, c, false));
                };
                if (!slow(lo)) continue;
                std::size_t below = 0, at = lo;  // slow(at) holds; slow(below) does not, unless 0
                if (slow(0)) {
                    at = 0;
                } else {
                    while (at - below > 1) {
                        const std::size_t mid = below + (at - below) / 2;
                        (slow(mid) ? at : below) = mid;
                    }
                }
                first = at;
            }
            for (std::size_t i = first; i < last; ++i) {
                if (!rc.NominalMayCover(rs[i], r2, c)) continue;
                if (auto d = VcoDesign(rc, o, rs[i], r2, c)) top.Offer(*d);
            }
        }
    }
}

struct Prepared {
    Problem problem;
    std::vector<double> rs;
    std::vector<double> cs;
    std::string error;
};

// The bench cases, the nominal one first: the chip's currents at their
// datasheet limits, the capacitor's leakage at its limit (node_conditions.h:
// given at the rated voltage, scaled as a resistance to the voltage the
// capacitor sees) and the other stray capacitance. Window stays the
// calculator: its nominal case has no stray capacitance, and its cases move
// its times as they move the ideal model's.
void AddCases(Problem& pb, const SolveOptions& o) {
    const double stray = o.strayFarads;
    const auto add = [&](CaseRole role, double strayFarads, CurrentCase currents, bool leakage) {
        pb.cases.push_back(
            BenchCase{strayFarads, currents, o.capKind, leakage, o.control, o.diode});
        pb.roles.push_back(role);
    };
    if (pb.model == Model::Window) {
        add(CaseRole::Nominal, 0, CurrentCase::None, false);
        if (stray > 0) add(CaseRole::Stray, stray, CurrentCase::None, false);
        add(CaseRole::Leakage, stray, CurrentCase::None, true);
        return;
    }
    if (!pb.chipName) {  // ideal: no chip currents
        add(CaseRole::Nominal, stray, CurrentCase::None, false);
        if (stray > 0) add(CaseRole::Stray, 0, CurrentCase::None, false);
        add(CaseRole::Leakage, stray, CurrentCase::None, true);
        return;
    }
    add(CaseRole::Nominal, stray, CurrentCase::Typical, false);
    add(CaseRole::Currents, stray, CurrentCase::Limit, false);
    add(CaseRole::Leakage, stray, CurrentCase::Typical, true);
    if (stray > 0) add(CaseRole::Stray, 0, CurrentCase::Typical, false);
}

Prepared Prepare(Circuit circuit, const Target& target, const SolveOptions& o) {
    Prepared p{Problem{o.model,
                       ParametersOf(o.model, o.supplyVolts),
                       o.supplyVolts,
                       circuit,
                       0,
                       0,
                       0,
                       std::nullopt,
                       kInf,
                       kInf,
                       {},
                       {}},
               ValuesWithin(o.rSeries, o.rMin, o.rMax),
               ValuesWithin(o.cSeries, o.cMin, o.cMax),
               {}};
    Problem& pb = p.problem;
    pb.stray = o.strayFarads;
    if (!p.rs.empty()) {
        pb.rFirst = p.rs.front();
        pb.rLast = p.rs.back();
    }
    pb.chipName = ChipOf(o.model);
    if (pb.chipName) {
        pb.maxFrequency =
            FigureOf(*pb.chipName, Quantity::MaxFrequency, FigureKind::Typical).value_or(kInf);
        if (const ChipFigure* f = PinCurrentRating(*pb.chipName, circuit))
            pb.pinRatingAmps = f->value;
    }
    AddCases(pb, o);
    const NodeCurrents amps = CurrentsOf(pb.chip, pb.cases.front().currents);
    const double v = pb.supply;
    pb.chargeLog = std::log((v - pb.chip.lowerLevel * v) / (v - pb.chip.upperLevel * v));
    // A driven control pin moves the levels the bounds are worked out from:
    // no bounds then.
    pb.periodFloorOk = amps.thresholdAmps >= 0 && amps.triggerAmps >= 0 &&
                       amps.dischargeLeakageAmps >= 0 && pb.chargeLog > 0 && !o.control.Driven();
    const PinLevels levels = LevelsAt(pb.chip, o.control, v);
    pb.upper = levels.upperVolts;
    pb.lower = levels.lowerVolts;
    pb.diodeLowAmps =
        amps.thresholdAmps + amps.triggerAmps + (o.diode.fixed() ? 0 : o.diode.saturationAmps);
    pb.diodeBoundsOk = pb.diodeLowAmps >= 0 && pb.lower > 0 && pb.upper > pb.lower &&
                       std::isfinite(pb.upper) && v > 0;
    p.error = Validate(circuit, target, o, p.rs, p.cs);
    return p;
}

std::string Percent(double fraction) {
    return FormatResult(fraction * 100, Unit::Percent);
}

// Why no design of a fixed target runs at all: the circuit cannot run on
// this chip, or every design breaks a hard rule.
std::string NothingRuns(const Problem& pb, const std::vector<double>& rs,
                        const std::vector<double>& cs) {
    const std::string chip = pb.chipName ? std::string(ChipName(*pb.chipName)) : "";
    if (pb.circuit == Circuit::AstableV2 && pb.chipName) {
        const double high = pb.supply - pb.chip.outputHighDropVolts;
        const double upper = pb.chip.upperLevel * pb.supply;
        if (!(high > upper)) {
            return "the " + chip + "'s output high level, " +
                   FormatPart(pb.chip.outputHighDropVolts, Unit::Volt) + " below the " +
                   FormatPart(pb.supply, Unit::Volt) + " supply, is " +
                   FormatPart(high, Unit::Volt) + ", below the upper threshold " +
                   FormatPart(upper, Unit::Volt) +
                   ": the output-fed astable never oscillates on it; use AstableV1 or a CMOS "
                   "chip";
        }
    }
    const double r = rs[rs.size() / 2];
    const double c = cs[cs.size() / 2];
    const PinCurrent pin = pb.chipName ? PeakPinCurrent(*pb.chipName, pb.chip, pb.circuit,
                                                        pb.supply, rs.front(), rs.front())
                                       : PinCurrent{};
    if (pin.Exceeded() && pb.chipName &&
        PeakPinCurrent(*pb.chipName, pb.chip, pb.circuit, pb.supply, rs.back(), rs.back())
            .Exceeded()) {
        return "every resistor within the limits lets more than the " +
               FormatPart(pin.rating->value, Unit::Ampere) + " the " + chip +
               " is specified for through its " +
               (pb.circuit == Circuit::AstableV2 ? "output" : "discharge pin");
    }
    if (!pb.Eval(r, HasR2(pb.circuit) ? r : 0, 0, c).ok())
        return "no design within the limits makes the " + chip + " switch";
    return "no design within the limits keeps within the " + chip + "'s ratings";
}

// The one line that says which limit keeps a fixed target out of reach.
std::string Binding(const Problem& pb, const Goal& goal, const SolveOptions& o,
                    const std::vector<double>& rs, const std::vector<double>& cs,
                    const Design& closest) {
    const DesignParts& d = closest.parts;
    if (closest.error > o.maxError) {
        // The values themselves: the target needs parts beyond a limit.
        const bool tooFast = goal.pulse ? closest.timing.pulseSeconds < goal.value
                                        : closest.timing.frequencyHz > goal.value;
        const double largestR = std::max(d.r1Ohms, d.r2Ohms);
        if (tooFast && largestR == rs.back())
            return "R above " + FormatPart(o.rMax, Unit::Ohm) + " is needed";
        if (tooFast && d.capFarads == cs.back())
            return "C above " + FormatPart(o.cMax, Unit::Farad) + " is needed";
        if (!tooFast && d.r1Ohms == rs.front())
            return "R below " + FormatPart(o.rMin, Unit::Ohm) + " is needed";
        if (!tooFast && d.capFarads == cs.front())
            return "C below " + FormatPart(o.cMin, Unit::Farad) + " is needed";
        if (tooFast) {
            // Larger parts exist but fail a case: the capacitor's leakage or
            // the chip's currents hold it below the threshold.
            for (std::size_t k = 1; k < pb.cases.size(); ++k) {
                const Timing t = pb.EvalCase(pb.cases[k], rs.back(), d.r2Ohms, 0, cs.back());
                if (t.ok()) continue;
                const std::string what =
                    pb.roles[k] == CaseRole::Leakage
                        ? "the capacitor's leakage at its datasheet limit"
                        : "the " + std::string(ChipName(pb.chipName.value_or(Chip::NE555))) +
                              "'s input currents at their datasheet limits";
                return "larger R and C never switch with " + what + ": the closest design is " +
                       Percent(closest.error) + " off";
            }
        }
        return "the closest standard values are " + Percent(closest.error) +
               " off, above the largest error of " + Percent(o.maxError);
    }
    // A bench case: the one furthest from the target.
    const double potEff = o.potOhms ? EffectivePotOhms(*o.potOhms, o.wiper) : 0;
    std::size_t worst = 0;
    double worstError = -1;
    for (std::size_t k = 0; k < pb.cases.size(); ++k) {
        const double e =
            goal.Error(pb.EvalCase(pb.cases[k], d.r1Ohms + potEff, d.r2Ohms, 0, d.capFarads));
        if (e > worstError) {
            worst = k;
            worstError = e;
        }
    }
    const std::string chip = pb.chipName ? std::string(ChipName(*pb.chipName)) : "";
    std::string when;
    switch (pb.roles[worst]) {
        case CaseRole::Nominal: when = "nominally"; break;
        case CaseRole::Currents:
            when = "with the " + chip + "'s input and discharge currents at their datasheet limits";
            break;
        case CaseRole::Leakage: when = "with the capacitor's leakage at its datasheet limit"; break;
        case CaseRole::Stray:
            when =
                pb.cases[worst].strayFarads > 0
                    ? "with " + FormatPart(pb.cases[worst].strayFarads, Unit::Farad) +
                          " of stray capacitance"
                    : "without the " + FormatPart(pb.stray, Unit::Farad) + " of stray capacitance";
            break;
    }
    if (!(worstError < kInf)) return when + " the closest design never switches";
    return when + " the closest design is " + Percent(worstError) +
           " off, above the largest error of " + Percent(o.maxError);
}

// Keeps the designs within the largest error; with none, the closest design
// alone and the limit that binds.
void ConcludeReach(const Problem& pb, const Target& target, const SolveOptions& o,
                   const std::vector<double>& rs, const std::vector<double>& cs,
                   std::vector<Design> designs, SolveResult& result) {
    const bool range = target.kind == TargetKind::Range;
    const Goal goal = GoalOf(pb.circuit, target);
    if (!range && pb.chipName && pb.circuit != Circuit::Monostable &&
        target.value > pb.maxFrequency) {
        result.reachable = false;
        result.reason = "the " + std::string(ChipName(*pb.chipName)) +
                        "'s typical maximum frequency is " +
                        FormatPart(pb.maxFrequency, Unit::Hertz);
        if (!designs.empty()) designs.resize(1);
        result.designs = std::move(designs);
        return;
    }
    if (designs.empty()) {
        result.reachable = false;
        result.reason = range ? "no design within the limits covers the range at every corner of "
                                "its tolerances"
                              : NothingRuns(pb, rs, cs);
        return;
    }
    if (range) {
        result.designs = std::move(designs);
        return;
    }
    std::vector<Design> kept;
    for (const Design& d : designs)
        if (d.benchError <= o.maxError) kept.push_back(d);
    if (!kept.empty()) {
        result.designs = std::move(kept);
        return;
    }
    result.reachable = false;
    result.reason = Binding(pb, goal, o, rs, cs, designs.front());
    designs.resize(1);
    result.designs = std::move(designs);
}

void Conclude(const Problem& pb, const Target& target, const SolveOptions& o,
              const std::vector<double>& rs, const std::vector<double>& cs,
              std::vector<Design> designs, SolveResult& result) {
    ConcludeReach(pb, target, o, rs, cs, std::move(designs), result);
    for (Design& d : result.designs)
        for (const Warning& w : CheckRules(pb.model, pb.circuit, d.parts, pb.supply))
            if (std::find(d.rules.begin(), d.rules.end(), w.id) == d.rules.end())
                d.rules.push_back(w.id);
}

}  // namespace

bool BetterDesign(const Design& a, const Design& b) {
    // Bench errors that differ only by rounding are equal: the middle decides.
    const double ka = std::nearbyint(a.benchError / kEqualWithin);
    const double kb = std::nearbyint(b.benchError / kEqualWithin);
    return std::tie(ka, a.centring, a.edge, a.parts.capFarads, a.parts.r2Ohms, a.parts.r1Ohms,
                    a.parts.potOhms) < std::tie(kb, b.centring, b.edge, b.parts.capFarads,
                                                b.parts.r2Ohms, b.parts.r1Ohms, b.parts.potOhms);
}

SolveResult Solve(Circuit circuit, const Target& target, const SolveOptions& options) {
    SolveResult result;
    Prepared p = Prepare(circuit, target, options);
    if (!p.error.empty()) {
        result.error = std::move(p.error);
        return result;
    }
    TopList top(options.top);
    if (target.kind == TargetKind::Range) {
        const std::vector<double> pots = PotsFor(options);
        const RangeCheck rc(p.problem, target, options);
        if (options.controlRange)
            SolveVco(rc, options, p.rs, p.cs, top);
        else if (!pots.empty())
            SolveRange(rc, options, p.rs, p.cs, pots, top);
    } else {
        SolveFixed(p.problem, GoalOf(circuit, target), options, p.rs, p.cs, top);
    }
    Conclude(p.problem, target, options, p.rs, p.cs, top.Take(), result);
    return result;
}

SolveResult ExhaustiveSolve(Circuit circuit, const Target& target, const SolveOptions& options) {
    SolveResult result;
    Prepared p = Prepare(circuit, target, options);
    if (!p.error.empty()) {
        result.error = std::move(p.error);
        return result;
    }
    const Problem& pb = p.problem;
    TopList top(options.top);
    const bool twoResistors = HasR2(circuit);
    const std::vector<double> r2s = twoResistors ? p.rs : std::vector<double>{0};
    if (target.kind == TargetKind::Range) {
        const std::vector<double> pots = PotsFor(options);
        const RangeCheck rc(pb, target, options);
        for (double c : p.cs)
            for (double r2 : r2s)
                for (double r1 : p.rs) {
                    if (options.controlRange) {
                        if (auto d = VcoDesign(rc, options, r1, r2, c)) top.Offer(*d);
                        continue;
                    }
                    for (double pot : pots)
                        if (auto d = RangeDesign(rc, options, r1, r2, pot, c)) top.Offer(*d);
                }
    } else {
        const Goal goal = GoalOf(circuit, target);
        const double potEff =
            options.potOhms ? EffectivePotOhms(*options.potOhms, options.wiper) : 0;
        for (double c : p.cs) {
            for (double r2 : r2s) {
                for (double r1 : p.rs) {
                    const Scored s = Score(pb, goal, r1 + potEff, r2, c);
                    if (s.bench < kInf) {
                        top.Offer(MakeDesign(options, r1, r2, options.potOhms.value_or(0),
                                             options.potOhms ? options.wiper : 0, c, s));
                    }
                }
            }
        }
    }
    Conclude(pb, target, options, p.rs, p.cs, top.Take(), result);
    return result;
}

struct DesignScorer::Impl {
    SolveOptions options;
    Prepared prepared;
    std::vector<double> pots;
    double potEff = 0;
    Target anyTarget;  // the corners need none: RangeCheck holds one all the same
    RangeCheck range;

    Impl(Circuit circuit, const SolveOptions& o)
        : options(o),
          prepared(Prepare(circuit, Target{}, o)),
          pots(o.controlRange ? std::vector<double>{} : PotsFor(o)),
          potEff(o.potOhms ? EffectivePotOhms(*o.potOhms, o.wiper) : 0),
          range(prepared.problem, anyTarget, o) {}
    const Problem& pb() const { return prepared.problem; }
};

DesignScorer::DesignScorer(Circuit circuit, const SolveOptions& options)
    : impl_(std::make_unique<Impl>(circuit, options)) {}

DesignScorer::~DesignScorer() = default;

std::string DesignScorer::Refusal(const Target& target) const {
    return Validate(impl_->pb().circuit, target, impl_->options, impl_->prepared.rs,
                    impl_->prepared.cs);
}

const std::vector<double>& DesignScorer::Resistors() const {
    return impl_->prepared.rs;
}

const std::vector<double>& DesignScorer::Capacitors() const {
    return impl_->prepared.cs;
}

const std::vector<double>& DesignScorer::Pots() const {
    return impl_->pots;
}

Timing DesignScorer::Nominal(double r1, double r2, double c) const {
    return impl_->pb().Eval(r1 + impl_->potEff, r2, 0, c);
}

std::vector<Timing> DesignScorer::BenchTimings(double r1, double r2, double c) const {
    const Problem& pb = impl_->pb();
    const calc::CircuitParts parts{r1 + impl_->potEff, r2, 0, c};
    std::vector<Timing> cases{Nominal(r1, r2, c)};
    const Timing bare = BareTiming(pb, parts);
    for (std::size_t k = 1; k < pb.cases.size(); ++k)
        cases.push_back(CaseTiming(pb, k, parts, cases.front(), bare));
    return cases;
}

double DesignScorer::Error(const Target& target, const Timing& timing) const {
    return GoalOf(impl_->pb().circuit, target).Error(timing);
}

std::optional<Design> DesignScorer::FixedDesign(const Target& target, double r1, double r2,
                                                double c, const std::vector<Timing>& bench) const {
    const SolveOptions& o = impl_->options;
    Scored s;
    s.timing = bench.front();
    s.error = Error(target, s.timing);
    if (!(s.error < kInf) || !impl_->pb().WithinLimits(r1 + impl_->potEff, r2, s.timing))
        return std::nullopt;
    s.bench = s.error;
    for (const Timing& t : bench) s.bench = std::max(s.bench, Error(target, t));
    if (!(s.bench < kInf)) return std::nullopt;
    return MakeDesign(o, r1, r2, o.potOhms.value_or(0), o.potOhms ? o.wiper : 0, c, s);
}

Timing DesignScorer::EndCorner(End end, bool slowest, double r1, double r2, double pot,
                               double c) const {
    const RangeCheck& rc = impl_->range;
    const Problem& pb = impl_->pb();
    const bool slowEnd = end == End::Slow;
    if (rc.vco) {
        return ExtremeCorner(pb.model, pb.chip, pb.circuit, DesignParts{r1, r2, 0, 0, c}, pb.supply,
                             rc.tol, slowEnd ? rc.slowNode : rc.fastNode, slowest);
    }
    return rc.Corner(r1, r2, slowEnd ? pot : 0, slowEnd ? kWiperMax : 0, c, slowest);
}

Timing DesignScorer::EndNominal(End end, double r1, double r2, double pot, double c) const {
    const RangeCheck& rc = impl_->range;
    const Problem& pb = impl_->pb();
    const bool slowEnd = end == End::Slow;
    if (rc.vco) return pb.EvalCase(slowEnd ? rc.slowNode : rc.fastNode, r1, r2, 0, c);
    return pb.Eval(r1, r2, slowEnd ? EffectivePotOhms(pot, kWiperMax) : 0, c);
}

std::optional<Design> DesignScorer::RangeDesign(const Target& target, double r1, double r2,
                                                double pot, double c, const EndTimings& fast,
                                                const EndTimings& slow) const {
    const RangeCheck rc(impl_->pb(), target, impl_->options);
    return RangeFrom(rc, impl_->options, r1, r2, pot, c, fast.corners, slow.corners, fast.nominal,
                     slow.nominal);
}

SolveResult DesignScorer::Conclude(const Target& target, std::vector<Design> best) const {
    SolveResult result;
    design::Conclude(impl_->pb(), target, impl_->options, impl_->prepared.rs, impl_->prepared.cs,
                     std::move(best), result);
    return result;
}

}  // namespace design
