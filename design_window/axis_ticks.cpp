// The step is found from the coarsest that keeps the labels within their
// count, then made finer until the data fill the axis; labels go on the
// multiples of a coarser 1-2-5 step when the ticks outnumber them.
#include "design_window/axis_ticks.h"

#include <algorithm>
#include <cmath>

#include "design/engineering.h"

namespace design_window {

namespace {

// The ladder ... 0.5, 1, 2, 5, 10 ... as factor times a power of ten.
struct Step {
    int factor;  // 1, 2 or 5
    int power;
    double Value() const { return factor * std::pow(10.0, power); }
    Step Finer() const {
        return factor == 1 ? Step{5, power - 1} : Step{factor == 5 ? 2 : 1, power};
    }
    Step Coarser() const {
        return factor == 5 ? Step{1, power + 1} : Step{factor == 1 ? 2 : 5, power};
    }
};

double Floor(double value, double step) {
    return std::floor(value / step + 1e-9) * step;
}
double Ceil(double value, double step) {
    return std::ceil(value / step - 1e-9) * step;
}
int TickCount(double low, double high, double step) {
    return static_cast<int>(std::lround((Ceil(high, step) - Floor(low, step)) / step)) + 1;
}

// The smallest step on the ladder not below `rough`.
Step AtLeast(double rough) {
    Step step{1, static_cast<int>(std::floor(std::log10(rough))) - 1};
    while (step.Value() < rough * (1 - 1e-9)) step = step.Coarser();
    return step;
}

Step StepFor(double low, double high, int maxLabels) {
    Step step = AtLeast((high - low) / (maxLabels - 1));
    // Around zero two ticks may never do: no step beyond the span.
    while (TickCount(low, high, step.Value()) > maxLabels && step.Value() < high - low)
        step = step.Coarser();
    const auto fill = [&](const Step& s) {
        return (high - low) / (Ceil(high, s.Value()) - Floor(low, s.Value()));
    };
    while (fill(step) < kMinimumFill) step = step.Finer();
    return step;
}

bool OnStep(double value, double step) {
    const double ratio = value / step;
    return std::fabs(ratio - std::round(ratio)) < 1e-6;
}

// Which ticks carry a label: the multiples of the finest 1-2-5 step that
// keeps to the count when that labels two or more; otherwise every m-th tick
// from the low end, both ends included where they can be.
std::vector<bool> Labelled(double lo, double step, int count, int maxLabels) {
    std::vector<bool> labelled(static_cast<std::size_t>(count), false);
    for (Step label = AtLeast(step);; label = label.Coarser()) {
        int n = 0;
        for (int i = 0; i < count; ++i) n += OnStep(lo + i * step, label.Value());
        if (n > maxLabels) continue;
        if (n >= 2) {
            for (int i = 0; i < count; ++i)
                labelled[static_cast<std::size_t>(i)] = OnStep(lo + i * step, label.Value());
            return labelled;
        }
        break;
    }
    const int every = std::max(1, (count - 1 + maxLabels - 2) / std::max(1, maxLabels - 1));
    for (int i = 0; i < count; i += every) labelled[static_cast<std::size_t>(i)] = true;
    return labelled;
}

// The fewest decimals (under the prefix) that show every labelled value exactly.
int DecimalsFor(const AxisScale& scale, const std::vector<bool>& labelled, int exponent) {
    const double unit = std::pow(10.0, exponent);
    for (int decimals = 0; decimals < 12; ++decimals) {
        bool exact = true;
        for (std::size_t i = 0; i < labelled.size() && exact; ++i) {
            if (!labelled[i]) continue;
            const double shifted =
                (scale.low + static_cast<double>(i) * scale.step) / unit * std::pow(10.0, decimals);
            exact =
                std::fabs(shifted - std::round(shifted)) < 1e-6 * std::max(1.0, std::fabs(shifted));
        }
        if (exact) return decimals;
    }
    return 12;
}

}  // namespace

AxisScale NiceAxis(double low, double high, int maxLabels, design::Unit unit) {
    maxLabels = std::max(maxLabels, 2);
    if (!std::isfinite(low) || !std::isfinite(high)) low = 0, high = 1;
    if (low > high) std::swap(low, high);
    if (high - low <= std::fabs(high) * 1e-9) {
        const double half = high == 0 ? 1 : std::fabs(high) * 0.05;
        low -= half;
        high += half;
    }
    AxisScale scale;
    scale.step = StepFor(low, high, maxLabels).Value();
    scale.low = Floor(low, scale.step);
    scale.high = Ceil(high, scale.step);
    const int count = static_cast<int>(std::lround((scale.high - scale.low) / scale.step)) + 1;
    const std::vector<bool> labelled = Labelled(scale.low, scale.step, count, maxLabels);
    const double magnitude = std::max(std::fabs(scale.low), std::fabs(scale.high));
    // Long times stay in seconds, as the table writes them (result_text.h).
    const design::SiPrefix prefix = design::PrefixFor(
        unit == design::Unit::Second ? std::min(magnitude, 1.0) : magnitude, unit);
    const int decimals = DecimalsFor(scale, labelled, prefix.exponent);
    for (int i = 0; i < count; ++i) {
        const double value = scale.low + i * scale.step;
        scale.ticks.push_back({value, labelled[static_cast<std::size_t>(i)]
                                          ? design::FormatFixed(value, unit, prefix, decimals)
                                          : std::string()});
    }
    return scale;
}

}  // namespace design_window
