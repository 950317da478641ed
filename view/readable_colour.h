// The readable-contrast rule for text on the window's fills: a text colour
// that a theme makes too faint on its background gives way to black or
// white. The Qt layer resolves the colours from the palette and applies the
// choice; the rule itself needs no toolkit.
#pragma once

#include <algorithm>
#include <cmath>

namespace view {

// A colour as red, green and blue from 0 to 1.
struct Rgb {
    double red = 0;
    double green = 0;
    double blue = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{1, 1, 1};

// The contrast ratio of the Web Content Accessibility Guidelines, 1 (none)
// to 21 (black on white).
inline double Contrast(const Rgb& a, const Rgb& b) {
    const auto luminance = [](const Rgb& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The floor for the window's text, that of large text.
inline constexpr double kReadableContrast = 3.0;

// `wanted`, unless it is too faint to read on `background` (a system text
// colour of a dark theme on one of the layout's pale fills, say): then black
// or white, whichever reads better.
inline Rgb Readable(const Rgb& wanted, const Rgb& background) {
    if (Contrast(wanted, background) >= kReadableContrast) return wanted;
    return Contrast(kBlack, background) >= Contrast(kWhite, background) ? kBlack : kWhite;
}

}  // namespace view
