// Axis scales for the design window's plots: a 1-2-5 step that gives a
// handful of ticks, the range widened to whole steps, and tick labels in
// engineering notation with one SI prefix for the whole axis. Standard C++;
// the plot widget draws what this returns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace designer {

struct Tick {
    double value = 0;
    std::string label;
};

struct AxisScale {
    double low = 0;
    double high = 1;
    double step = 0.2;
    std::vector<Tick> ticks;
};

// A scale covering [low, high] with at most `maxTicks` ticks (at least 2).
// An empty or non-finite range gets a small one around its value. `unit` is
// appended to each label; "%" and an empty unit take no SI prefix.
AxisScale NiceAxis(double low, double high, int maxTicks, std::string_view unit);

// One value with a prefix chosen for it and `digits` significant figures,
// for the pointer's readout: "1.52 kHz", "470 nF", "62.3 %".
std::string EngineeringText(double value, std::string_view unit, int digits = 3);

}  // namespace designer
