// The solver. For a fixed target it takes each capacitor (and for AstableV1
// each R2), bounds what the remaining resistor can reach at its two limits,
// skips what cannot beat the designs already held, and otherwise walks the
// standard values from the continuous solution downhill to the best one; the
// error along that resistor has one valley because frequency and duty are
// monotonic in it. For a range it takes, per capacitor and R2, the largest R1
// that still reaches the fast end and the smallest potentiometer that then
// reaches the slow end, which gives the tightest sweep for that pair.
#include "design/solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "design/engineering.h"
#include "design/text.h"

namespace design {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The best `n` designs seen so far, best first.
class TopList {
  public:
    explicit TopList(int n) : n_(static_cast<std::size_t>(n)) {
        items_.reserve(std::min<std::size_t>(n_, 1024) + 1);
    }
    // Anything with a larger error cannot enter.
    double Bound() const { return items_.size() < n_ ? kInf : items_.back().error; }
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

struct Problem {
    Model model;
    ChipParameters chip;
    double supply;
    calc::Circuit circuit;

    Timing Eval(double r1, double r2, double pot, double c) const {
        return PredictWith(model, chip, circuit, calc::CircuitParts{r1, r2, pot, c}, supply);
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

// Distance of x outside [lo, hi], relative to x.
double Gap(double x, double lo, double hi) {
    if (x < lo) return (lo - x) / x;
    if (x > hi) return (x - hi) / x;
    return 0;
}

std::string Validate(calc::Circuit circuit, const Target& target, const SolveOptions& o,
                     const std::vector<double>& rs, const std::vector<double>& cs) {
    const std::string name(CircuitName(circuit));
    const bool astable = circuit != calc::Circuit::Monostable;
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
        if (circuit == calc::Circuit::AstableV1 && !(d > 50 && d < 100)) {
            return name + " cannot give a " + FormatPart(d, Unit::Percent) +
                   " duty cycle: its output is high while C charges through R1 and R2 and low "
                   "while it discharges through R2 alone, so its duty cycle is always above 50 % "
                   "and below 100 %";
        }
        if (circuit == calc::Circuit::AstableV2 && d != 50) {
            return name + " cannot give a " + FormatPart(d, Unit::Percent) +
                   " duty cycle: it charges and discharges C through the same resistance from "
                   "the output's two levels, so its duty cycle is 50 %, off it only by what the "
                   "output's own resistance and levels add, which no design should rely on";
        }
    }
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

Goal GoalOf(const Target& target) {
    Goal g;
    g.pulse = target.kind == TargetKind::Pulse;
    g.value = target.value;
    g.withDuty = target.dutyPercent.has_value();
    g.duty = target.dutyPercent.value_or(0);
    return g;
}

Design MakeDesign(double r1, double r2, double pot, int wiper, double c, const Timing& t,
                  double error) {
    Design d;
    d.parts = DesignParts{r1, r2, pot, wiper, c};
    d.timing = t;
    d.error = error;
    return d;
}

// The continuous R1 that meets the frequency (or pulse), and for AstableV1
// the one that meets the duty; a starting point only, so the window's
// constants serve every model.
double GuessR1(calc::Circuit circuit, const Goal& goal, double r2, double pot, double c) {
    switch (circuit) {
        case calc::Circuit::AstableV1: {
            const double byFrequency = 1.44 / (goal.value * c) - 2 * r2 - pot;
            if (!goal.withDuty) return byFrequency;
            const double d = goal.duty / 100;
            const double byDuty = r2 * (2 * d - 1) / (1 - d) - pot;
            return (byFrequency + byDuty) / 2;
        }
        case calc::Circuit::Monostable: return goal.value / (1.1 * c) - pot;
        case calc::Circuit::AstableV2: return 1 / (1.4 * goal.value * c) - pot;
    }
    return 0;
}

// The index of the best R1 for these other parts: downhill from the guess.
// Among equal errors the smaller R1 wins, as BetterDesign orders them.
template <typename ErrorAt>
std::size_t Walk(std::size_t n, std::size_t start, ErrorAt errorAt, double& best) {
    std::size_t s = std::min(start, n - 1);
    double gs = errorAt(s);
    if (s + 1 < n) {
        double next = errorAt(s + 1);
        if (next < gs) {
            ++s;
            gs = next;
            while (s + 1 < n && (next = errorAt(s + 1)) < gs) {
                ++s;
                gs = next;
            }
            best = gs;
            return s;
        }
    }
    double previous;
    while (s > 0 && (previous = errorAt(s - 1)) <= gs) {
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

void SolveFixed(const Problem& pb, const Goal& goal, const SolveOptions& o,
                const std::vector<double>& rs, const std::vector<double>& cs, TopList& top) {
    const double potEff = o.potOhms ? EffectivePotOhms(*o.potOhms, o.wiper) : 0;
    const double potWhole = o.potOhms.value_or(0);
    const int wiper = o.potOhms ? o.wiper : 0;
    const std::size_t n = rs.size();
    const bool twoResistors = pb.circuit == calc::Circuit::AstableV1;
    // The chip models turn a little where R1 or R2 is small (see
    // timing_model.cpp): there the bounds keep a margin and nothing ends a loop.
    const bool monotoneInR2 = !ChipOf(pb.model).has_value();
    const double margin = monotoneInR2 ? 0 : 0.03;

    for (double c : cs) {
        if (!twoResistors) {
            const auto errorAt = [&](std::size_t i) {
                return goal.Error(pb.Eval(rs[i] + potEff, 0, 0, c));
            };
            double error;
            const std::size_t start = IndexNear(rs, GuessR1(pb.circuit, goal, 0, potEff, c));
            const std::size_t i = Walk(n, start, errorAt, error);
            if (error < kInf) {
                top.Offer(MakeDesign(rs[i], 0, potWhole, wiper, c, pb.Eval(rs[i] + potEff, 0, 0, c),
                                     error));
            }
            continue;
        }
        // AstableV1. Where the frequency falls with every part, a capacitor
        // whose highest frequency is already too low ends the search. (In a
        // chip model a small R2 can raise it; there only R1 is relied on.)
        double bound = top.Bound();
        if (monotoneInR2) {
            const Timing fastest = pb.Eval(rs.front() + potEff, rs.front(), 0, c);
            if (fastest.ok() && fastest.frequencyHz < goal.value * (1 - bound)) break;
            const Timing slowest = pb.Eval(rs.back() + potEff, rs.back(), 0, c);
            if (slowest.ok() && slowest.frequencyHz > goal.value * (1 + bound)) continue;
        }

        for (double r2 : rs) {
            bound = top.Bound();
            const Timing lowR1 = pb.Eval(rs.front() + potEff, r2, 0, c);
            const Timing highR1 = pb.Eval(rs.back() + potEff, r2, 0, c);
            if (lowR1.ok() && highR1.ok()) {
                // R1 moves the frequency down and the duty up between these.
                double reach = Gap(goal.value, highR1.frequencyHz, lowR1.frequencyHz);
                if (goal.withDuty)
                    reach = std::max(reach, Gap(goal.duty, lowR1.dutyPercent, highR1.dutyPercent));
                if (reach > bound + margin) {
                    if (monotoneInR2 && lowR1.frequencyHz < goal.value * (1 - bound)) break;
                    continue;
                }
            }
            const auto errorAt = [&](std::size_t i) {
                return goal.Error(pb.Eval(rs[i] + potEff, r2, 0, c));
            };
            double error;
            const std::size_t start = IndexNear(rs, GuessR1(pb.circuit, goal, r2, potEff, c));
            const std::size_t i = Walk(n, start, errorAt, error);
            if (error < kInf && error <= bound) {
                top.Offer(MakeDesign(rs[i], r2, potWhole, wiper, c,
                                     pb.Eval(rs[i] + potEff, r2, 0, c), error));
            }
        }
    }
}

// What a range design sweeps, from wiper 0 to the far end.
struct Swept {
    bool ok = false;
    Timing atZero;
    Timing atEnd;
};

Swept SweepEnds(const Problem& pb, double r1, double r2, double pot, double c) {
    Swept s;
    s.atZero = pb.Eval(r1, r2, 0, c);
    s.atEnd = pb.Eval(r1, r2, EffectivePotOhms(pot, kWiperMax), c);
    s.ok = s.atZero.ok() && s.atEnd.ok();
    return s;
}

// Whether wiper 0 reaches the fast (high-frequency, short-pulse) end.
bool ReachesFastEnd(const Problem& pb, const Target& t, const Timing& atZero) {
    if (!atZero.ok()) return false;
    if (pb.circuit == calc::Circuit::Monostable) return atZero.pulseSeconds <= t.lo;
    return atZero.frequencyHz >= t.hi;
}

bool ReachesSlowEnd(const Problem& pb, const Target& t, const Timing& atEnd) {
    if (!atEnd.ok()) return false;
    if (pb.circuit == calc::Circuit::Monostable) return atEnd.pulseSeconds >= t.hi;
    return atEnd.frequencyHz <= t.lo;
}

std::optional<Design> RangeDesign(const Problem& pb, const Target& t, double r1, double r2,
                                  double pot, double c) {
    const Swept s = SweepEnds(pb, r1, r2, pot, c);
    if (!s.ok || !ReachesFastEnd(pb, t, s.atZero) || !ReachesSlowEnd(pb, t, s.atEnd))
        return std::nullopt;
    const bool pulse = pb.circuit == calc::Circuit::Monostable;
    const double a = pulse ? s.atZero.pulseSeconds : s.atZero.frequencyHz;
    const double b = pulse ? s.atEnd.pulseSeconds : s.atEnd.frequencyHz;
    Design d = MakeDesign(r1, r2, pot, 0, c, s.atZero, 0);
    d.sweptMin = std::min(a, b);
    d.sweptMax = std::max(a, b);
    if (!pulse) {
        d.dutyMin = std::min(s.atZero.dutyPercent, s.atEnd.dutyPercent);
        d.dutyMax = std::max(s.atZero.dutyPercent, s.atEnd.dutyPercent);
    }
    d.error = (d.sweptMax / d.sweptMin) / (t.hi / t.lo);
    d.centring = std::fabs(0.5 * std::log((d.sweptMax * d.sweptMin) / (t.hi * t.lo)));
    return d;
}

std::vector<double> PotsFor(const SolveOptions& o) {
    if (o.potOhms) return {*o.potOhms};
    return ValuesWithin(o.potSeries, 0, kInf);
}

// The smallest potentiometer with which R1 reaches the slow end (the slow
// end holds for a suffix of the potentiometers), or none.
std::optional<double> SmallestPot(const Problem& pb, const Target& t, double r1, double r2,
                                  double c, const std::vector<double>& pots) {
    const auto slow = [&](std::size_t k) {
        return ReachesSlowEnd(pb, t, pb.Eval(r1, r2, EffectivePotOhms(pots[k], kWiperMax), c));
    };
    if (!slow(pots.size() - 1)) return std::nullopt;
    if (slow(0)) return pots.front();
    std::size_t lo = 0, hi = pots.size() - 1;  // slow(hi) holds, slow(lo) does not
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        (slow(mid) ? hi : lo) = mid;
    }
    return pots[hi];
}

void SolveRange(const Problem& pb, const Target& t, const std::vector<double>& rs,
                const std::vector<double>& cs, const std::vector<double>& pots, TopList& top) {
    const bool twoResistors = pb.circuit == calc::Circuit::AstableV1;
    const std::vector<double> r2s = twoResistors ? rs : std::vector<double>{0};
    // In window and ideal the sweep's ratio falls as R1 grows with the
    // potentiometer fixed, and a smaller R1 needs a larger potentiometer, so
    // the largest R1 that reaches the fast end is the best for its C and R2.
    // A chip's delays and discharge floor break that order: there every R1
    // that reaches the fast end is tried.
    const bool largestR1Wins = !ChipOf(pb.model).has_value();
    for (double c : cs) {
        for (double r2 : r2s) {
            const auto fast = [&](std::size_t i) {
                return ReachesFastEnd(pb, t, pb.Eval(rs[i], r2, 0, c));
            };
            if (largestR1Wins) {
                // The fast end holds for a prefix of R1: take its last value.
                if (!fast(0)) continue;
                std::size_t lo = 0, hi = rs.size();  // fast(lo) holds, fast(hi) does not
                while (hi - lo > 1) {
                    const std::size_t mid = lo + (hi - lo) / 2;
                    (fast(mid) ? lo : hi) = mid;
                }
                if (auto pot = SmallestPot(pb, t, rs[lo], r2, c, pots))
                    if (auto d = RangeDesign(pb, t, rs[lo], r2, *pot, c)) top.Offer(*d);
                continue;
            }
            for (std::size_t i = 0; i < rs.size(); ++i) {
                if (!fast(i)) continue;
                if (auto pot = SmallestPot(pb, t, rs[i], r2, c, pots))
                    if (auto d = RangeDesign(pb, t, rs[i], r2, *pot, c)) top.Offer(*d);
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

Prepared Prepare(calc::Circuit circuit, const Target& target, const SolveOptions& o) {
    Prepared p{Problem{o.model, ParametersOf(o.model, o.supplyVolts), o.supplyVolts, circuit},
               ValuesWithin(o.rSeries, o.rMin, o.rMax),
               ValuesWithin(o.cSeries, o.cMin, o.cMax),
               {}};
    p.error = Validate(circuit, target, o, p.rs, p.cs);
    return p;
}

}  // namespace

bool BetterDesign(const Design& a, const Design& b) {
    return std::tie(a.error, a.centring, a.parts.capFarads, a.parts.r2Ohms, a.parts.r1Ohms,
                    a.parts.potOhms) < std::tie(b.error, b.centring, b.parts.capFarads,
                                                b.parts.r2Ohms, b.parts.r1Ohms, b.parts.potOhms);
}

SolveResult Solve(calc::Circuit circuit, const Target& target, const SolveOptions& options) {
    SolveResult result;
    Prepared p = Prepare(circuit, target, options);
    if (!p.error.empty()) {
        result.error = std::move(p.error);
        return result;
    }
    TopList top(options.top);
    if (target.kind == TargetKind::Range) {
        const std::vector<double> pots = PotsFor(options);
        if (!pots.empty()) SolveRange(p.problem, target, p.rs, p.cs, pots, top);
    } else {
        SolveFixed(p.problem, GoalOf(target), options, p.rs, p.cs, top);
    }
    result.designs = top.Take();
    if (result.designs.empty()) result.error = "no design within the limits meets the target";
    return result;
}

SolveResult ExhaustiveSolve(calc::Circuit circuit, const Target& target,
                            const SolveOptions& options) {
    SolveResult result;
    Prepared p = Prepare(circuit, target, options);
    if (!p.error.empty()) {
        result.error = std::move(p.error);
        return result;
    }
    const Problem& pb = p.problem;
    TopList top(options.top);
    const bool twoResistors = circuit == calc::Circuit::AstableV1;
    const std::vector<double> r2s = twoResistors ? p.rs : std::vector<double>{0};
    if (target.kind == TargetKind::Range) {
        const std::vector<double> pots = PotsFor(options);
        for (double c : p.cs)
            for (double r2 : r2s)
                for (double r1 : p.rs)
                    for (double pot : pots)
                        if (auto d = RangeDesign(pb, target, r1, r2, pot, c)) top.Offer(*d);
    } else {
        const Goal goal = GoalOf(target);
        const double potEff =
            options.potOhms ? EffectivePotOhms(*options.potOhms, options.wiper) : 0;
        for (double c : p.cs) {
            for (double r2 : r2s) {
                for (double r1 : p.rs) {
                    const Timing t = pb.Eval(r1 + potEff, r2, 0, c);
                    const double error = goal.Error(t);
                    if (error < kInf) {
                        top.Offer(MakeDesign(r1, r2, options.potOhms.value_or(0),
                                             options.potOhms ? options.wiper : 0, c, t, error));
                    }
                }
            }
        }
    }
    result.designs = top.Take();
    if (result.designs.empty()) result.error = "no design within the limits meets the target";
    return result;
}

}  // namespace design
