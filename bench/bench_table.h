// The one table every benchmark of Orvanta prints into: a row per figure with
// its minimum, median and maximum over the runs, so noise shows as spread.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// Figures keep three significant digits at most: runs on a shared machine do
// not support more.
inline std::string Figure(double value) {
    char text[32];
    if (value >= 100 || value <= -100)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

inline void PrintRow(const std::string& part, const std::string& what, const Spread& s,
                     const std::string& unit, const std::string& note) {
    std::printf("| %-7s | %-50s | %9s | %9s | %9s | %-7s | %s |\n", part.c_str(), what.c_str(),
                Figure(s.min).c_str(), Figure(s.median).c_str(), Figure(s.max).c_str(),
                unit.c_str(), note.c_str());
    std::fflush(stdout);
}

}  // namespace bench
