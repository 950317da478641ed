// Steps are 1, 2 or 5 times a power of ten, so labels need only as many
// decimals as the step's power below the prefix.
#include "designer/axis_ticks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace designer {

namespace {

struct Prefix {
    int exponent;
    const char* symbol;
};
constexpr std::array<Prefix, 8> kPrefixes{
    {{-12, "p"}, {-9, "n"}, {-6, "\u00b5"}, {-3, "m"}, {0, ""}, {3, "k"}, {6, "M"}, {9, "G"}}};

bool TakesPrefix(std::string_view unit) {
    return !unit.empty() && unit != "%";
}

// The prefix for a magnitude: the largest whose power of ten fits in it.
Prefix PrefixFor(double magnitude, std::string_view unit) {
    if (!TakesPrefix(unit) || magnitude == 0 || !std::isfinite(magnitude)) return kPrefixes[4];
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude) / 3 + 1e-9)) * 3;
    const int clamped = std::clamp(exponent, kPrefixes.front().exponent, kPrefixes.back().exponent);
    return kPrefixes[static_cast<std::size_t>((clamped + 12) / 3)];
}

std::string Label(double mantissa, int decimals, const Prefix& prefix, std::string_view unit) {
    if (std::fabs(mantissa) < 0.5 * std::pow(10.0, -decimals)) mantissa = 0;  // no "-0"
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, mantissa);
    std::string label = text;
    if (!unit.empty() || *prefix.symbol) {
        label += unit == "%" ? "" : " ";
        label += prefix.symbol;
        label += unit;
    }
    return label;
}

}  // namespace

AxisScale NiceAxis(double low, double high, int maxTicks, std::string_view unit) {
    maxTicks = std::max(maxTicks, 2);
    if (!std::isfinite(low) || !std::isfinite(high)) low = 0, high = 1;
    if (low > high) std::swap(low, high);
    if (high - low <= std::fabs(high) * 1e-9) {
        const double half = high == 0 ? 1 : std::fabs(high) * 0.05;
        low -= half;
        high += half;
    }
    // The smallest 1-2-5 step that keeps the ticks within the count.
    const double rough = (high - low) / (maxTicks - 1);
    int power = static_cast<int>(std::floor(std::log10(rough)));
    double step = 0;
    auto fits = [&](double candidate) {
        const double first = std::floor(low / candidate + 1e-9);
        const double last = std::ceil(high / candidate - 1e-9);
        return last - first + 1 <= maxTicks;
    };
    for (bool found = false; !found; ++power) {
        for (double factor : {1.0, 2.0, 5.0}) {
            step = factor * std::pow(10.0, power);
            if ((found = fits(step))) break;
        }
    }
    --power;  // the loop stepped past the power it found
    AxisScale scale;
    scale.step = step;
    scale.low = std::floor(low / step + 1e-9) * step;
    scale.high = std::ceil(high / step - 1e-9) * step;
    const Prefix prefix = PrefixFor(std::max(std::fabs(scale.low), std::fabs(scale.high)), unit);
    const double unitScale = std::pow(10.0, prefix.exponent);
    const int decimals = std::max(0, prefix.exponent - power);
    const int count = static_cast<int>(std::lround((scale.high - scale.low) / step)) + 1;
    for (int i = 0; i < count; ++i) {
        const double value = scale.low + i * step;
        scale.ticks.push_back({value, Label(value / unitScale, decimals, prefix, unit)});
    }
    return scale;
}

std::string EngineeringText(double value, std::string_view unit, int digits) {
    if (!std::isfinite(value)) return "\u2014";
    const Prefix prefix = PrefixFor(std::fabs(value), unit);
    const double mantissa = value / std::pow(10.0, prefix.exponent);
    const int whole =
        mantissa == 0 ? 1 : static_cast<int>(std::floor(std::log10(std::fabs(mantissa)))) + 1;
    return Label(mantissa, std::max(0, digits - whole), prefix, unit);
}

}  // namespace designer
