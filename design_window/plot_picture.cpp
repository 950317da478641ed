// Fixed ranges stand for the data of their axis (the wiper's 0 to 1000, the
// supply); a band is context and is clipped to the axes, so a wide tuning range
// cannot squeeze a narrow histogram.
#include "design_window/plot_picture.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "design/engineering.h"
#include "design_window/result_text.h"

namespace design_window {

namespace {

void Add(Range& range, double v) {
    if (!std::isfinite(v)) return;
    range.low = range.empty ? v : std::min(range.low, v);
    range.high = range.empty ? v : std::max(range.high, v);
    range.empty = false;
}

const PlotAxis& AxisOf(const PlotPicture& p, Axis axis) {
    return axis == Axis::X ? p.x : axis == Axis::Y ? p.y : p.y2;
}

void AddBars(const PlotBars& bars, Axis axis, Range& range) {
    if (bars.counts.empty()) return;
    if (axis == Axis::X) {
        Add(range, bars.start);
        Add(range, bars.start + bars.width * static_cast<double>(bars.counts.size()));
    } else if (axis == Axis::Y) {
        Add(range, 0);
        for (double count : bars.counts) Add(range, count * kBarsHeadroom);
    }
}

// The curve's value at `x`, by straight lines between its points.
std::optional<double> ValueAt(const PlotCurve& curve, double x) {
    const auto& pts = curve.points;
    if (pts.empty() || x < pts.front().x || x > pts.back().x) return std::nullopt;
    const auto after = std::lower_bound(pts.begin(), pts.end(), x,
                                        [](const Point& p, double v) { return p.x < v; });
    if (after == pts.begin()) return after->y;
    const Point& b = *after;
    const Point& a = *(after - 1);
    if (b.x == a.x) return b.y;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

// The computed x nearest `x`: a point of the first curve that spans it, or
// the middle of the bin it falls in; nothing off the data.
std::optional<double> Snap(const PlotPicture& p, double x) {
    for (const PlotCurve& curve : p.curves) {
        const auto& pts = curve.points;
        if (pts.empty() || x < pts.front().x || x > pts.back().x) continue;
        const auto after = std::lower_bound(pts.begin(), pts.end(), x,
                                            [](const Point& q, double v) { return q.x < v; });
        if (after == pts.begin()) return after->x;
        return x - (after - 1)->x < after->x - x ? (after - 1)->x : after->x;
    }
    if (!p.bars.counts.empty() && p.bars.width > 0) {
        const double bin = std::floor((x - p.bars.start) / p.bars.width);
        if (bin >= 0 && bin < static_cast<double>(p.bars.counts.size()))
            return p.bars.start + (bin + 0.5) * p.bars.width;
    }
    return std::nullopt;
}

// A plain number (the wiper) without trailing zeros; a quantity with four
// figures, as the table shows it.
std::string ValueText(double value, design::Unit unit) {
    return unit == design::Unit::None ? design::FormatPart(value, unit) : ResultText(value, unit);
}

}  // namespace

Range DataRange(const PlotPicture& p, Axis axis) {
    const PlotAxis& fixed = AxisOf(p, axis);
    if (fixed.low < fixed.high) return {fixed.low, fixed.high, false};
    Range range;
    for (const PlotCurve& curve : p.curves)
        for (const Point& point : curve.points) {
            if (axis == Axis::X) Add(range, point.x);
            if ((axis == Axis::Y2) == curve.rightAxis && axis != Axis::X) Add(range, point.y);
        }
    AddBars(p.bars, axis, range);
    for (const PlotMarker& marker : p.markers)
        if (marker.vertical == (axis == Axis::X) && axis != Axis::Y2) Add(range, marker.value);
    return range;
}

// A marker on the scale's end would sit on the axis, its label on the axis's
// own labels: the scale then reaches a tick further at that end, where the
// data still fill kMinimumFill of it.
AxisScale ScaleOf(const PlotPicture& picture, Axis axis, int maxLabels) {
    const Range range = DataRange(picture, axis);
    double low = range.empty ? 0 : range.low;
    double high = range.empty ? 1 : range.high;
    const PlotAxis& spec = AxisOf(picture, axis);
    AxisScale scale = NiceAxis(low, high, maxLabels, spec.unit);
    if (spec.low < spec.high || axis == Axis::Y2) return scale;
    const double near = (scale.high - scale.low) * 1e-6;
    bool widen = false;
    for (const PlotMarker& m : picture.markers) {
        if (m.vertical != (axis == Axis::X)) continue;
        if (std::fabs(m.value - scale.low) <= near && scale.low > 0) {
            low = scale.low - near * 10;
            widen = true;
        }
        if (std::fabs(m.value - scale.high) <= near) {
            high = scale.high + near * 10;
            widen = true;
        }
    }
    if (!widen) return scale;
    AxisScale wider = NiceAxis(low, high, maxLabels, spec.unit);
    const double fill = (range.high - range.low) / (wider.high - wider.low);
    return fill >= kMinimumFill ? wider : scale;
}

Point PlotMapping::ToPixel(double vx, double vy, bool rightAxis) const {
    const AxisScale& ys = rightAxis ? y2 : y;
    return {left + (vx - x.low) / (x.high - x.low) * width,
            top + height - (vy - ys.low) / (ys.high - ys.low) * height};
}

double PlotMapping::XAt(double px) const {
    return x.low + (px - left) / width * (x.high - x.low);
}

Readout ReadoutAt(const PlotPicture& p, double x) {
    Readout readout;
    const std::optional<double> snapped = Snap(p, x);
    if (!snapped) return readout;
    readout.x = *snapped;
    readout.lines.push_back(p.x.title + ": " + ValueText(readout.x, p.x.unit));
    for (std::size_t i = 0; i < p.curves.size(); ++i) {
        const PlotCurve& curve = p.curves[i];
        const std::optional<double> v = ValueAt(curve, readout.x);
        if (!v || curve.name.empty()) continue;
        const design::Unit unit = curve.rightAxis ? p.y2.unit : p.y.unit;
        readout.lines.push_back(curve.name + ": " + ValueText(*v, unit));
        readout.dots.push_back({i, *v});
    }
    if (!p.bars.counts.empty() && p.bars.width > 0) {
        const double bin = std::floor((readout.x - p.bars.start) / p.bars.width);
        if (bin >= 0 && bin < static_cast<double>(p.bars.counts.size()))
            readout.lines.push_back(
                p.bars.name + ": " +
                std::to_string(std::llround(p.bars.counts[static_cast<std::size_t>(bin)])));
    }
    return readout;
}

}  // namespace design_window
