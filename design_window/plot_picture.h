// A plot as data: curves on a left and an optional right axis, a histogram,
// shaded ranges and marker lines; the scale of each axis for it; the one
// mapping between values and pixels; and the readout of the values under the
// pointer. Standard C++: the Qt layer lays out, paints and exports what this
// describes, and the tests check the same scales and readouts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/units.h"
#include "design_window/axis_ticks.h"
#include "design_window/plot_data.h"

namespace design_window {

// Colours by role; the Qt layer gives each a light- and a dark-theme shade.
enum class PlotColour : std::uint8_t { Blue, Orange, Green, Purple, Target, Limit };
enum class LineStyle : std::uint8_t { Solid, Dash };

struct PlotCurve {
    std::string name;
    std::vector<Point> points;  // in ascending x
    PlotColour colour = PlotColour::Blue;
    LineStyle style = LineStyle::Solid;
    bool rightAxis = false;
};

// A line across the plot at `value` on the x axis (vertical) or the left axis.
struct PlotMarker {
    double value = 0;
    bool vertical = true;
    std::string label;
    PlotColour colour = PlotColour::Limit;
    LineStyle style = LineStyle::Dash;
};

// A shaded range of the x axis (vertical) or of the left axis, drawn where it
// meets the data's axes; it does not widen them.
struct PlotBand {
    double low = 0;
    double high = 0;
    bool vertical = false;
    std::string label;
};

// Histogram bins on the left axis, `width` wide from `start`.
struct PlotBars {
    double start = 0;
    double width = 0;
    std::vector<double> counts;
    std::string name;
};

struct PlotAxis {
    std::string title;
    design::Unit unit = design::Unit::None;
    // A fixed range when low < high; otherwise the data's.
    double low = 0;
    double high = 0;
};

struct PlotPicture {
    std::string title;
    PlotAxis x, y, y2;
    bool hasY2 = false;
    std::vector<PlotCurve> curves;
    std::vector<PlotBand> bands;
    std::vector<PlotMarker> markers;
    PlotBars bars;
};

enum class Axis : std::uint8_t { X, Y, Y2 };

// How far a histogram's axis reaches over its tallest bar: room for the
// marker labels at the top of the plot.
inline constexpr double kBarsHeadroom = 1.05;

struct Range {
    double low = 0;
    double high = 0;
    bool empty = true;
};
// What an axis must show: its fixed range, or else the curves, bars and
// markers on it.
Range DataRange(const PlotPicture& picture, Axis axis);
// The axis's scale with at most `maxLabels` labelled ticks.
AxisScale ScaleOf(const PlotPicture& picture, Axis axis, int maxLabels);

// The plotting area in pixels and the scales drawn on it: the one mapping
// from values to pixels and back that painting, pointer and tests share.
struct PlotMapping {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    AxisScale x, y, y2;
    // The point of value (vx, vy) on the left (or right) axis.
    Point ToPixel(double vx, double vy, bool rightAxis = false) const;
    // The x value at a pixel column.
    double XAt(double px) const;
};

// What the pointer reads at x value `x`: the nearest computed point of the
// first curve (or the middle of the bin) that x falls on, then each named
// curve's value there and the bin's count. Each line is "name: value", the
// values in the design core's engineering text.
struct Readout {
    double x = 0;
    std::vector<std::string> lines;
    struct Dot {
        std::size_t curve;
        double y;
    };
    std::vector<Dot> dots;  // where each curve's value sits
    bool empty() const { return lines.empty(); }
};
Readout ReadoutAt(const PlotPicture& picture, double x);

}  // namespace design_window
