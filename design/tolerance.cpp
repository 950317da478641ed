// Worst case and Monte Carlo over one tolerance box. Each result is monotonic
// in every dimension of the box (parts, temperature, the chip's timing error
// and the sign of its drift), so its extremes lie on the corners, and any
// draw inside the box lies between them. Monte Carlo draws with splitmix64
// and a rational inverse of the normal distribution, cut at 3 sigma, into one
// buffer allocated per run.
#include "design/tolerance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "design/engineering.h"

namespace design {
namespace {

// The dimensions of the box, each as a value in [-1, 1] (0 nominal).
struct Point {
    double r1 = 0, r2 = 0, pot = 0, c = 0;
    double temperature = 0;  // -1 at the low end of the range, +1 at the high end
    double chipError = 0;
    double chipDrift = 0;
    double chipDelay = 0;  // -1 at the typical delays, +1 at the longest
    // AstableDiode: the diode's saturation current from 1/kSaturationSpread
    // (-1) to kSaturationSpread (+1) times its card's, on a log scale (a
    // fixed drop +- kFixedDropSpreadVolts): diodes.h says why.
    double diode = 0;
};
constexpr int kDimensions = 9;

class Box {
  public:
    Box(Model model, Circuit circuit, const DesignParts& parts, double supply,
        const Tolerances& tol, const NodeConditions& node)
        : Box(model, circuit, parts, supply, tol, node, ParametersOf(model, supply)) {}
    Box(Model model, Circuit circuit, const DesignParts& parts, double supply,
        const Tolerances& tol, const NodeConditions& node, const ChipParameters& chip)
        : model_(model),
          circuit_(circuit),
          parts_(parts),
          supply_(supply),
          tol_(tol),
          chip_(chip),
          node_(node) {
        hasChip_ = ChipOf(model).has_value();
        const ChipSpread spread = ChipSpreadOf(model, circuit);
        chipError_ = hasChip_ && tol.chipLevels ? spread.errorPercent() / 100 : 0;
        if (spread.longestDelay && tol.chipLevels) {
            const ChipFigure* highLow = FindFigure(
                spread.longestDelay->chip, Quantity::PropagationDelayHighLow, FigureKind::Maximum);
            longestLowHigh_ = spread.longestDelay->value;
            longestHighLow_ = highLow ? highLow->value : chip_.delayHighLowSeconds;
        } else {
            longestLowHigh_ = chip_.delayLowHighSeconds;
            longestHighLow_ = chip_.delayHighLowSeconds;
        }
        chipDrift_ = hasChip_ ? chip_.driftPpmPerCelsius * 1e-6 : 0;
        r_ = tol.rPercent / 100;
        pot_ = tol.potPercent / 100;
        // C from 1 - below to 1 + above: its middle and half-width.
        const double below = tol.cBelowPercent.value_or(tol.cPercent) / 100;
        const double above = tol.cPercent / 100;
        cMiddle_ = (above - below) / 2;
        c_ = (above + below) / 2;
        rTc_ = tol.rTcPpm * 1e-6;
        cTc_ = tol.cTcPpm * 1e-6;
        track_ = EffectivePotOhms(parts.potOhms, parts.wiper);
    }

    Timing At(const Point& x) const {
        const double dt = Temperature(x.temperature) - 25;
        const double rTemp = 1 + rTc_ * dt;
        const double cTemp = 1 + cTc_ * dt;
        calc::CircuitParts p;
        p.r1Ohms = parts_.r1Ohms * (1 + x.r1 * r_) * rTemp;
        p.r2Ohms = parts_.r2Ohms * (1 + x.r2 * r_) * rTemp;
        p.potOhms = track_ * (1 + x.pot * pot_) * rTemp;
        p.capFarads = parts_.capFarads * (1 + cMiddle_ + x.c * c_) * cTemp;
        Perturbation pert;
        pert.timingScale = (1 + x.chipError * chipError_) * (1 + x.chipDrift * chipDrift_ * dt);
        NodeConditions node = node_;
        if (x.diode != 0) {
            if (node.diode.fixed())
                node.diode.fixedDropVolts += x.diode * kFixedDropSpreadVolts;
            else
                node.diode.saturationAmps *= std::pow(kSaturationSpread, x.diode);
        }
        if (!DelaysMove()) return PredictWith(model_, chip_, circuit_, p, supply_, pert, node);
        // The delays from typical (-1) to the longest (+1).
        ChipParameters chip = chip_;
        const double share = (x.chipDelay + 1) / 2;
        chip.delayLowHighSeconds += share * (longestLowHigh_ - chip_.delayLowHighSeconds);
        chip.delayHighLowSeconds += share * (longestHighLow_ - chip_.delayHighLowSeconds);
        return PredictWith(model_, chip, circuit_, p, supply_, pert, node);
    }

    bool DelaysMove() const {
        return longestLowHigh_ != chip_.delayLowHighSeconds ||
               longestHighLow_ != chip_.delayHighLowSeconds;
    }

    double Temperature(double x) const {
        const double mid = (tol_.tempLoCelsius + tol_.tempHiCelsius) / 2;
        const double half = (tol_.tempHiCelsius - tol_.tempLoCelsius) / 2;
        return mid + x * half;
    }

    // Which dimensions move at all, so corners are not repeated.
    std::array<bool, kDimensions> Active() const {
        return {tol_.rPercent != 0,
                HasR2(circuit_) && tol_.rPercent != 0 && parts_.r2Ohms != 0,
                tol_.potPercent != 0 && parts_.potOhms != 0 && parts_.wiper != 0,
                c_ != 0,
                tol_.tempHiCelsius != tol_.tempLoCelsius,
                chipError_ != 0,
                chipDrift_ != 0 && (tol_.tempLoCelsius != 25 || tol_.tempHiCelsius != 25),
                DelaysMove(),
                circuit_ == Circuit::AstableDiode};
    }

  private:
    Model model_;
    Circuit circuit_;
    DesignParts parts_;
    double supply_;
    Tolerances tol_;
    ChipParameters chip_;
    NodeConditions node_;
    bool hasChip_ = false;
    double chipError_ = 0;
    double chipDrift_ = 0;
    double r_ = 0, pot_ = 0, c_ = 0, cMiddle_ = 0, rTc_ = 0, cTc_ = 0, track_ = 0;
    double longestLowHigh_ = 0, longestHighLow_ = 0;
};

void SetDimension(Point& p, int d, double v) {
    switch (d) {
        case 0: p.r1 = v; break;
        case 1: p.r2 = v; break;
        case 2: p.pot = v; break;
        case 3: p.c = v; break;
        case 4: p.temperature = v; break;
        case 5: p.chipError = v; break;
        case 6: p.chipDrift = v; break;
        case 7: p.chipDelay = v; break;
        case 8: p.diode = v; break;
    }
}

void Widen(Band& b, double v, bool first) {
    if (first) {
        b = {v, v};
    } else {
        b.min = std::min(b.min, v);
        b.max = std::max(b.max, v);
    }
}

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Uniform01(std::uint64_t& state) {
    return static_cast<double>(SplitMix(state) >> 11) * 0x1.0p-53;
}

// The inverse of the standard normal distribution (Acklam's rational
// approximation, relative error below 1.2e-9).
double InverseNormal(double p) {
    static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                                   -2.759285104469687e+02, 1.383577518672690e+02,
                                   -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                                   -1.556989798598866e+02, 6.680131188771972e+01,
                                   -1.328068155288572e+01};
    static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                                   -2.400758277161838e+00, -2.549732539343734e+00,
                                   4.374664141464968e+00,  2.938163982698783e+00};
    static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01,
                                   2.445134137142996e+00, 3.754408661907416e+00};
    constexpr double low = 0.02425;
    if (p < low) {
        const double q = std::sqrt(-2 * std::log(p));
        return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
               ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    if (p > 1 - low) {
        const double q = std::sqrt(-2 * std::log(1 - p));
        return -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
               ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    const double q = p - 0.5;
    const double r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

// The normal distribution cut at 3 sigma, as its quantile function over
// [0, 1] in a table: a draw is then one lookup and one interpolation.
class CutNormal {
  public:
    CutNormal() {
        constexpr double kLowTail = 0.0013498980316300946;  // Phi(-3)
        for (std::size_t i = 0; i <= kSteps; ++i) {
            const double u = static_cast<double>(i) / kSteps;
            table_[i] = std::clamp(InverseNormal(kLowTail + u * (1 - 2 * kLowTail)) / 3, -1.0, 1.0);
        }
        table_.front() = -1;
        table_.back() = 1;
    }
    double operator()(double u) const {
        const double at = u * kSteps;
        const auto i = std::min(static_cast<std::size_t>(at), kSteps - 1);
        const double f = at - static_cast<double>(i);
        return table_[i] + f * (table_[i + 1] - table_[i]);
    }

  private:
    static constexpr std::size_t kSteps = 4096;
    std::array<double, kSteps + 1> table_{};
};

// Draws in [-1, 1]: uniform, or normal with 3 sigma at 1 and cut there.
class Draw {
  public:
    Draw(std::uint64_t seed, Distribution dist, const CutNormal& normal)
        : state_(seed), normal_(dist == Distribution::Normal ? &normal : nullptr) {}
    double Next() {
        const double u = Uniform01(state_);
        return normal_ ? (*normal_)(u) : 2 * u - 1;
    }
    // Temperature and the sign of the chip's drift are uniform whatever the parts do.
    double NextUniform() { return 2 * Uniform01(state_) - 1; }

  private:
    std::uint64_t state_;
    const CutNormal* normal_;
};

template <typename Each>
Timing Run(const Box& box, const MonteCarloOptions& options, Each each) {
    const auto normal = std::make_unique<CutNormal>();
    Draw draw(options.seed, options.distribution, *normal);
    // Every dimension draws, moving or not, so that a seed means the same
    // parts whatever else is switched on.
    std::array<double, kDimensions> on{};
    const auto active = box.Active();
    for (std::size_t d = 0; d < kDimensions; ++d) on[d] = active[d] ? 1 : 0;
    Timing failure;
    for (std::uint64_t i = 0; i < options.samples; ++i) {
        Point x;
        x.r1 = draw.Next() * on[0];
        x.r2 = draw.Next() * on[1];
        x.pot = draw.Next() * on[2];
        x.c = draw.Next() * on[3];
        x.temperature = draw.NextUniform() * on[4];
        x.chipError = draw.Next() * on[5];
        x.chipDrift = draw.NextUniform() * on[6];
        // Drawn only where it moves, so that the other draws keep their seed.
        x.chipDelay = on[7] != 0 ? draw.NextUniform() : 0;
        x.diode = on[8] != 0 ? draw.Next() : 0;
        const Timing t = box.At(x);
        if (!t.ok()) {
            failure = t;
            continue;
        }
        each(t);
    }
    return failure;
}

// The nearest rank (1 .. n) of quantile q.
std::size_t Rank(double q, std::size_t n) {
    const auto k = static_cast<std::size_t>(std::ceil(q * static_cast<double>(n)));
    return std::clamp<std::size_t>(k, 1, n);
}

// The k smallest and the k largest values seen, in two heaps of fixed size:
// enough for the 0.135 % and 99.865 % quantiles without keeping every sample.
class Tails {
  public:
    explicit Tails(std::size_t k) : k_(std::max<std::size_t>(k, 1)) {
        low_.reserve(k_);
        high_.reserve(k_);
    }
    void Add(double v) {
        if (low_.size() < k_) {
            low_.push_back(v);
            std::push_heap(low_.begin(), low_.end());  // largest on top
        } else if (v < low_.front()) {
            std::pop_heap(low_.begin(), low_.end());
            low_.back() = v;
            std::push_heap(low_.begin(), low_.end());
        }
        if (high_.size() < k_) {
            high_.push_back(v);
            std::push_heap(high_.begin(), high_.end(), std::greater<>());  // smallest on top
        } else if (v > high_.front()) {
            std::pop_heap(high_.begin(), high_.end(), std::greater<>());
            high_.back() = v;
            std::push_heap(high_.begin(), high_.end(), std::greater<>());
        }
    }
    // The k-th smallest and the k-th largest (from 1), k within what is kept.
    double Smallest(std::size_t k) const {
        std::vector<double> sorted = low_;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(k, sorted.size()) - 1];
    }
    double Largest(std::size_t k) const {
        std::vector<double> sorted = high_;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        return sorted[std::min(k, sorted.size()) - 1];
    }

  private:
    std::size_t k_;
    std::vector<double> low_;
    std::vector<double> high_;
};

struct Accumulator {
    double sum = 0, sumSquares = 0, min = std::numeric_limits<double>::infinity(), max = -min;
    double shift = 0;  // first value, for a stable variance
    std::uint64_t n = 0;
    void Add(double x) {
        if (n == 0) shift = x;
        const double d = x - shift;
        sum += d;
        sumSquares += d * d;
        min = std::min(min, x);
        max = std::max(max, x);
        ++n;
    }
    Statistics Result() const {
        Statistics s;
        if (n == 0) return s;
        const double mean = sum / static_cast<double>(n);
        s.mean = shift + mean;
        const double variance = n > 1 ? (sumSquares - sum * mean) / static_cast<double>(n - 1) : 0;
        s.std = std::sqrt(std::max(variance, 0.0));
        s.min = min;
        s.max = max;
        return s;
    }
};

}  // namespace

// A chip model's frequency is not monotonic everywhere: a small R2 lets the
// capacitor undershoot during the delay, and a small Ra lifts the floor the
// discharge switch holds (V ron/(Ra+ron)). So for AstableV1 on a chip the
// worst case also looks, from each corner, for a peak or dip along R1, R2
// and the potentiometer inside their tolerance: ternary search over a
// function with at most one turn.
template <typename Value>
double TurnAlong(Point x, int dimension, const Box& box, Value value, bool peak) {
    double lo = -1, hi = 1;
    const auto at = [&](double v) {
        SetDimension(x, dimension, v);
        const Timing t = box.At(x);
        return t.ok() ? value(t) : (peak ? -HUGE_VAL : HUGE_VAL);
    };
    for (int i = 0; i < 40; ++i) {
        const double m1 = lo + (hi - lo) / 3;
        const double m2 = hi - (hi - lo) / 3;
        if ((at(m1) < at(m2)) == peak)
            lo = m1;
        else
            hi = m2;
    }
    return (lo + hi) / 2;
}

double Coordinate(const Point& x, int dimension) {
    switch (dimension) {
        case 0: return x.r1;
        case 1: return x.r2;
        case 2: return x.pot;
        default: return 0;
    }
}

ChipSpread ChipSpreadOf(Model model, Circuit circuit) {
    ChipSpread spread;
    const std::optional<Chip> chip = ChipOf(model);
    if (!chip) return spread;
    const auto limitOr = [&](Quantity q) {
        const ChipFigure* f = FindFigure(*chip, q, FigureKind::Maximum);
        return f ? f : FindFigure(*chip, q, FigureKind::Typical);
    };
    if (circuit == Circuit::Monostable) spread.error = limitOr(Quantity::TimingErrorMonostable);
    if (!spread.error) spread.error = limitOr(Quantity::TimingError);
    spread.longestDelay = FindFigure(*chip, Quantity::PropagationDelayLowHigh, FigureKind::Maximum);
    return spread;
}

std::optional<ToleranceFault> CheckTolerances(const Tolerances& tol) {
    constexpr double kAbsoluteZeroCelsius = -273.15;
    if (tol.tempLoCelsius < kAbsoluteZeroCelsius || tol.tempHiCelsius < kAbsoluteZeroCelsius)
        return ToleranceFault{ToleranceField::Temperature, "below absolute zero (-273.15 °C)"};
    const struct {
        ToleranceField field;
        double percent;
    } tolerances[] = {{ToleranceField::RTolerance, tol.rPercent},
                      {ToleranceField::PotTolerance, tol.potPercent},
                      {ToleranceField::CTolerance, tol.cPercent},
                      {ToleranceField::CTolerance, tol.cBelowPercent.value_or(0)}};
    for (const auto& t : tolerances) {
        if (!(std::fabs(t.percent) < 100))
            return ToleranceFault{t.field, "a tolerance of 100 % or more takes the part to zero"};
    }
    // A part scales by 1 + tc (T - 25 °C), smallest at one end of the range.
    const struct {
        ToleranceField field;
        double ppm;
        const char* part;
    } drifts[] = {{ToleranceField::RDrift, tol.rTcPpm, "the resistors"},
                  {ToleranceField::CDrift, tol.cTcPpm, "the capacitor"}};
    for (const auto& d : drifts) {
        for (const double t : {tol.tempLoCelsius, tol.tempHiCelsius}) {
            const double factor = 1 + d.ppm * 1e-6 * (t - 25);
            if (!(factor > 0)) {
                return ToleranceFault{d.field, std::string("takes ") + d.part +
                                                   " to zero or below at " +
                                                   FormatPart(t, Unit::Celsius)};
            }
        }
    }
    return std::nullopt;
}

WorstCase AnalyzeWorstCase(Model model, Circuit circuit, const DesignParts& parts,
                           double supplyVolts, const Tolerances& tol, const NodeConditions& node) {
    const Box box(model, circuit, parts, supplyVolts, tol, node);
    // Every corner also with the node's currents and the capacitor's leakage
    // at their limits, when the node has currents at all.
    const bool limits = node.currents != CurrentCase::None;
    const Box atLimits(model, circuit, parts, supplyVolts, tol, LimitNode(node));
    const auto active = box.Active();
    std::array<int, kDimensions> dims{};
    int count = 0;
    for (int d = 0; d < kDimensions; ++d)
        if (active[static_cast<std::size_t>(d)]) dims[static_cast<std::size_t>(count++)] = d;
    const bool turns = ChipOf(model) && HasR2(circuit);

    WorstCase w;
    bool first = true;
    const auto widen = [&](const Timing& t) {
        if (!t.ok()) {
            w.status = t.status;
            w.stall = t.stall;
            return;
        }
        if (circuit == Circuit::Monostable) {
            Widen(w.pulse, t.pulseSeconds, first);
        } else {
            Widen(w.frequency, t.frequencyHz, first);
            Widen(w.period, t.periodSeconds, first);
            Widen(w.duty, t.dutyPercent, first);
        }
        first = false;
    };
    const auto take = [&](const Point& x) {
        widen(box.At(x));
        if (limits) widen(atLimits.At(x));
    };
    for (unsigned corner = 0; corner < (1u << count); ++corner) {
        Point x;
        for (int k = 0; k < count; ++k)
            SetDimension(x, dims[static_cast<std::size_t>(k)], (corner >> k) & 1u ? 1.0 : -1.0);
        take(x);
        if (!turns) continue;
        const auto frequency = [](const Timing& t) { return t.frequencyHz; };
        for (int d = 0; d < 3; ++d) {
            // From the low end of each resistor only: the search spans both ends.
            if (!active[static_cast<std::size_t>(d)] || Coordinate(x, d) > 0) continue;
            for (bool peak : {true, false}) {
                Point inside = x;
                SetDimension(inside, d, TurnAlong(x, d, box, frequency, peak));
                take(inside);
            }
        }
    }
    return w;
}

void DrawSamples(Model model, Circuit circuit, const DesignParts& parts, double supplyVolts,
                 const Tolerances& tol, const MonteCarloOptions& options, std::vector<Sample>& out,
                 const NodeConditions& node) {
    const Box box(model, circuit, parts, supplyVolts, tol, node);
    out.clear();
    out.reserve(options.samples);
    const bool pulse = circuit == Circuit::Monostable;
    Run(box, options, [&](const Timing& t) {
        out.push_back({pulse ? t.pulseSeconds : t.frequencyHz, t.dutyPercent});
    });
}

MonteCarlo AnalyzeMonteCarlo(Model model, Circuit circuit, const DesignParts& parts,
                             double supplyVolts, const Tolerances& tol,
                             const MonteCarloOptions& options, const NodeConditions& node) {
    const Box box(model, circuit, parts, supplyVolts, tol, node);
    const bool pulse = circuit == Circuit::Monostable;
    MonteCarlo mc;
    mc.seed = options.seed;

    // The tails of the main result (frequency or pulse) and of the duty,
    // for their quantiles; the period's are the frequency's reciprocals.
    const auto kept =
        static_cast<std::size_t>(std::ceil(0.00135 * static_cast<double>(options.samples)) + 2);
    Tails mainTails(kept);
    Tails dutyTails(pulse ? 1 : kept);
    Accumulator main, period, duty;
    std::uint64_t inSpec = 0;
    std::size_t n = 0;
    const Timing failure = Run(box, options, [&](const Timing& t) {
        const double v = pulse ? t.pulseSeconds : t.frequencyHz;
        main.Add(v);
        mainTails.Add(v);
        if (!pulse) {
            period.Add(t.periodSeconds);
            duty.Add(t.dutyPercent);
            dutyTails.Add(t.dutyPercent);
        }
        if (options.spec && v >= options.spec->min && v <= options.spec->max) ++inSpec;
        ++n;
    });
    mc.status = failure.status;
    mc.stall = failure.stall;
    mc.samples = n;
    if (n == 0) return mc;

    const std::size_t low = Rank(0.00135, n);
    const std::size_t high = n + 1 - Rank(0.99865, n);  // counted from the top
    Statistics s = main.Result();
    s.q00135 = mainTails.Smallest(low);
    s.q99865 = mainTails.Largest(high);
    if (pulse) {
        mc.pulse = s;
    } else {
        mc.frequency = s;
        mc.period = period.Result();
        mc.period.q00135 = 1 / mainTails.Largest(low);
        mc.period.q99865 = 1 / mainTails.Smallest(high);
        mc.duty = duty.Result();
        mc.duty.q00135 = dutyTails.Smallest(low);
        mc.duty.q99865 = dutyTails.Largest(high);
    }
    if (options.spec)
        mc.yieldPercent = 100.0 * static_cast<double>(inSpec) / static_cast<double>(n);
    return mc;
}

Timing ExtremeCorner(Model model, const ChipParameters& chip, Circuit circuit,
                     const DesignParts& parts, double supplyVolts, const Tolerances& tol,
                     const NodeConditions& node, bool slowest) {
    const Box box(model, circuit, parts, supplyVolts, tol, node, chip);
    // Each corner also with the node's currents and the capacitor's leakage
    // at their limits, as the worst case takes them.
    const bool limits = node.currents != CurrentCase::None;
    const Box atLimits(model, circuit, parts, supplyVolts, tol, LimitNode(node), chip);
    const auto active = box.Active();
    const auto length = [&](const Timing& t) {
        return circuit == Circuit::Monostable ? t.pulseSeconds : t.periodSeconds;
    };
    // Every part and the chip's error at one end; the temperature and the
    // drift's sign at whichever ends give the longest (or shortest) time.
    const double side = slowest ? 1 : -1;
    Timing chosen;
    bool first = true;
    for (const double temperature : {-1.0, 1.0}) {
        if (!active[4] && temperature > 0) break;
        for (const double drift : {-1.0, 1.0}) {
            if (!active[6] && drift > 0) break;
            Point x;
            x.r1 = active[0] ? side : 0;
            x.r2 = active[1] ? side : 0;
            x.pot = active[2] ? side : 0;
            x.c = active[3] ? side : 0;
            x.temperature = active[4] ? temperature : 0;
            x.chipError = active[5] ? side : 0;
            x.chipDrift = active[6] ? drift : 0;
            for (const Box* b : {&box, &atLimits}) {
                if (b == &atLimits && !limits) break;
                const Timing t = b->At(x);
                if (!t.ok()) return t;
                if (first || (slowest ? length(t) > length(chosen) : length(t) < length(chosen)))
                    chosen = t;
                first = false;
            }
        }
    }
    return chosen;
}

CornerTimings ExtremeCorners(Model model, const ChipParameters& chip, Circuit circuit,
                             const DesignParts& parts, double supplyVolts, const Tolerances& tol,
                             const NodeConditions& node) {
    return {ExtremeCorner(model, chip, circuit, parts, supplyVolts, tol, node, true),
            ExtremeCorner(model, chip, circuit, parts, supplyVolts, tol, node, false)};
}

}  // namespace design
