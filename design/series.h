// The standard value series of IEC 60063 (E3 to E192) and the usual
// potentiometer values, as constexpr tables of the figures within one decade,
// and the values of a series within limits. The solver draws its parts from
// here and `orvanta-cli series` prints them.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace design {

enum class SeriesId : unsigned char { E3, E6, E12, E24, E48, E96, E192, POT };

// One series: its figures per decade in hundredths (4.7 is 470), from 100 up,
// and the absolute values it exists in (potentiometers: 100 Ω to 5 MΩ; the E
// series: unlimited).
struct Series {
    SeriesId id;
    std::string_view name;  // "E3" ... "E192", "POT"
    std::span<const int> hundredths;
    double minValue;
    double maxValue;
};

std::span<const Series> AllSeries();
const Series& SeriesOf(SeriesId id);
// By name, any case ("e24", "pot"); empty when there is none of that name.
std::optional<SeriesId> FindSeries(std::string_view name);

// figure x 10^exponent with one rounding, so 4.7 k is exactly 4700 and
// 4.7 n is the double nearest 4.7e-9.
double SeriesValue(int hundredths, int exponent);

// Every value of the series in [lo, hi] (and within the series' own limits),
// ascending, each as SeriesValue gives it. Empty when lo > hi.
std::vector<double> ValuesWithin(SeriesId id, double lo, double hi);

}  // namespace design
