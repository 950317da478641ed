// Grid, frame and bars are drawn without antialiasing on whole logical pixels,
// so that they stay one or two device pixels sharp at scale 1 and 2; curves
// are antialiased. Colours follow the palette's base and text, so the same
// picture reads on a light and a dark theme.
#include "designer/plot_widget.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "designer/axis_ticks.h"

namespace designer {

namespace {

struct Shades {
    QRgb light;
    QRgb dark;
};
// Indexed by PlotColour: saturated on a light ground, lighter on a dark one.
constexpr std::array<Shades, 6> kShades{{
    {0x1f5fbf, 0x6fa8ff},  // Blue
    {0xc85a00, 0xffa04d},  // Orange
    {0x1e8a3a, 0x6cd98a},  // Green
    {0x7b3fb5, 0xc49bf0},  // Purple
    {0x138a8a, 0x5fd6d6},  // Target
    {0xb3261e, 0xff7b72},  // Limit
}};

bool IsDark(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() < 128;
}

QColor Colour(PlotColour colour, const QPalette& palette) {
    const Shades& shades = kShades[static_cast<std::size_t>(colour)];
    return QColor::fromRgb(IsDark(palette) ? shades.dark : shades.light);
}

QColor Mix(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - share) + b.redF() * share),
                            static_cast<float>(a.greenF() * (1 - share) + b.greenF() * share),
                            static_cast<float>(a.blueF() * (1 - share) + b.blueF() * share));
}

struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void Add(double v) {
        if (!std::isfinite(v)) return;
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

Range FixedOr(const PlotAxis& axis, const Range& data) {
    if (axis.low < axis.high) return {axis.low, axis.high};
    if (data.low > data.high) return {0, 1};
    return data;
}

// The data ranges of the three axes.
void DataRanges(const PlotPicture& p, Range& x, Range& y, Range& y2) {
    for (const PlotCurve& curve : p.curves)
        for (const QPointF& point : curve.points) {
            x.Add(point.x());
            (curve.rightAxis ? y2 : y).Add(point.y());
        }
    if (!p.bars.counts.empty()) {
        x.Add(p.bars.start);
        x.Add(p.bars.start + p.bars.width * static_cast<double>(p.bars.counts.size()));
        y.Add(0);
        for (double count : p.bars.counts) y.Add(count * 1.05);
    }
    for (const PlotBand& band : p.bands) {
        (band.vertical ? x : y).Add(band.low);
        (band.vertical ? x : y).Add(band.high);
    }
    for (const PlotMarker& marker : p.markers) (marker.vertical ? x : y).Add(marker.value);
}

// The curve's value at `x`, by straight lines between its points.
std::optional<double> ValueAt(const PlotCurve& curve, double x) {
    const auto& pts = curve.points;
    if (pts.empty() || x < pts.front().x() || x > pts.back().x()) return std::nullopt;
    const auto after = std::lower_bound(pts.begin(), pts.end(), x,
                                        [](const QPointF& p, double v) { return p.x() < v; });
    if (after == pts.begin()) return after->y();
    const QPointF& b = *after;
    const QPointF& a = *(after - 1);
    if (b.x() == a.x()) return b.y();
    return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
}

class Mapper {
  public:
    Mapper(const QRect& r, const AxisScale& x, const AxisScale& y) : r_(r), x_(x), y_(y) {}
    double X(double v) const { return r_.left() + (v - x_.low) / (x_.high - x_.low) * r_.width(); }
    double Y(double v) const {
        return r_.bottom() + 1 - (v - y_.low) / (y_.high - y_.low) * r_.height();
    }
    double ValueX(double px) const {
        return x_.low + (px - r_.left()) / r_.width() * (x_.high - x_.low);
    }

  private:
    QRect r_;
    const AxisScale& x_;
    const AxisScale& y_;
};

double WidestLabel(const QFontMetricsF& fm, const AxisScale& scale) {
    double widest = 0;
    for (const Tick& tick : scale.ticks)
        widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(tick.label)));
    return widest;
}

}  // namespace

QPointF PlotFrame::ToPixel(double vx, double vy, bool rightAxis) const {
    const AxisScale& ys = rightAxis ? y2 : y;
    return {plot.left() + (vx - x.low) / (x.high - x.low) * plot.width(),
            plot.bottom() + 1 - (vy - ys.low) / (ys.high - ys.low) * plot.height()};
}

PlotFrame DrawPlot(QPainter& painter, const QRectF& area, const PlotPicture& picture,
                   const QPalette& palette, const QPointF* pointer) {
    painter.save();
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QColor grid = Mix(base, text, 0.16);
    const QColor frame = Mix(base, text, 0.55);
    painter.fillRect(area, base);

    const QFontMetricsF fm(painter.font());
    const double line = std::ceil(fm.height());
    Range xData, yData, y2Data;
    DataRanges(picture, xData, yData, y2Data);
    const Range xr = FixedOr(picture.x, xData);
    const Range yr = FixedOr(picture.y, yData);
    const Range y2r = FixedOr(picture.y2, y2Data);

    // Rows above: the title, then the legend, wrapped to the width.
    struct LegendEntry {
        QString name;
        QPen pen;
        QPointF at;
    };
    std::vector<LegendEntry> legend;
    if (!picture.bars.counts.empty() && !picture.bars.name.isEmpty())
        legend.push_back({picture.bars.name, QPen(Colour(PlotColour::Blue, palette), 6), {}});
    for (const PlotCurve& curve : picture.curves)
        if (!curve.name.isEmpty())
            legend.push_back({curve.name, QPen(Colour(curve.colour, palette), 2, curve.style), {}});
    double legendX = area.left() + 8;
    double legendY = area.top() + line + 4;
    for (LegendEntry& entry : legend) {
        const double w = 22 + fm.horizontalAdvance(entry.name);
        if (legendX + w > area.right() - 4 && legendX > area.left() + 8) {
            legendX = area.left() + 8;
            legendY += line;
        }
        entry.at = {legendX, legendY};
        legendX += w + 12;
    }
    const double legendRows = legend.empty() ? 0 : (legendY - area.top() - line - 4) / line + 1;
    const double top = area.top() + line * (1 + legendRows) + 8;
    const double bottom = area.bottom() - line * 2 - 6;
    const int yTicks = std::clamp(static_cast<int>((bottom - top) / (line * 2.2)), 2, 8);
    const AxisScale ys = NiceAxis(yr.low, yr.high, yTicks, picture.y.unit);
    const AxisScale y2s = NiceAxis(y2r.low, y2r.high, yTicks, picture.y2.unit);
    const double left = area.left() + line + 8 + WidestLabel(fm, ys);
    const double right =
        area.right() - (picture.hasY2 ? line + 8 + WidestLabel(fm, y2s)
                                      : fm.horizontalAdvance(QStringLiteral("000.0 kHz")) / 2);
    const int xTicks =
        std::clamp(static_cast<int>((right - left) / (fm.averageCharWidth() * 11)), 2, 10);
    const AxisScale xs = NiceAxis(xr.low, xr.high, xTicks, picture.x.unit);

    const QRect plot(
        QPoint(static_cast<int>(std::round(left)), static_cast<int>(std::round(top))),
        QPoint(static_cast<int>(std::round(right)) - 1, static_cast<int>(std::round(bottom)) - 1));
    if (plot.width() < 20 || plot.height() < 20) {
        painter.restore();
        return {};
    }
    PlotFrame result{plot, xs, ys, y2s, {}};
    const Mapper map(plot, xs, ys);
    const Mapper map2(plot, xs, y2s);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Shaded ranges under everything else.
    for (const PlotBand& band : picture.bands) {
        QColor shade = Colour(PlotColour::Target, palette);
        shade.setAlphaF(0.18f);
        QRectF r = band.vertical ? QRectF(QPointF(map.X(band.low), plot.top()),
                                          QPointF(map.X(band.high), plot.bottom() + 1))
                                 : QRectF(QPointF(plot.left(), map.Y(band.high)),
                                          QPointF(plot.right() + 1, map.Y(band.low)));
        painter.fillRect(r.intersected(QRectF(plot).adjusted(0, 0, 1, 1)), shade);
    }

    // Grid on the ticks, labels beside them.
    painter.setPen(QPen(grid, 1));
    for (const Tick& tick : xs.ticks) {
        const int px = static_cast<int>(std::round(map.X(tick.value)));
        painter.drawLine(px, plot.top(), px, plot.bottom());
    }
    for (const Tick& tick : ys.ticks) {
        const int py = static_cast<int>(std::round(map.Y(tick.value)));
        painter.drawLine(plot.left(), py, plot.right(), py);
    }
    painter.setPen(text);
    for (const Tick& tick : xs.ticks) {
        const double px = map.X(tick.value);
        const QString label = QString::fromStdString(tick.label);
        const double w = fm.horizontalAdvance(label);
        painter.drawText(QPointF(std::round(px - w / 2), plot.bottom() + 4 + fm.ascent()), label);
    }
    for (const Tick& tick : ys.ticks) {
        const QString label = QString::fromStdString(tick.label);
        const double py = std::round(map.Y(tick.value) + fm.ascent() / 2 - 1);
        painter.drawText(QPointF(plot.left() - 5 - fm.horizontalAdvance(label), py), label);
    }
    if (picture.hasY2)
        for (const Tick& tick : y2s.ticks) {
            const double py = std::round(map2.Y(tick.value) + fm.ascent() / 2 - 1);
            painter.drawText(QPointF(plot.right() + 6, py), QString::fromStdString(tick.label));
        }

    // The histogram.
    if (!picture.bars.counts.empty()) {
        QColor fill = Colour(PlotColour::Blue, palette);
        fill.setAlphaF(0.55f);
        painter.setPen(Qt::NoPen);
        for (std::size_t i = 0; i < picture.bars.counts.size(); ++i) {
            const double x0 = picture.bars.start + picture.bars.width * static_cast<double>(i);
            const int l = static_cast<int>(std::round(map.X(x0)));
            const int r = static_cast<int>(std::round(map.X(x0 + picture.bars.width)));
            const int t = static_cast<int>(std::round(map.Y(picture.bars.counts[i])));
            const int b = static_cast<int>(std::round(map.Y(0)));
            if (b > t)
                painter.fillRect(QRect(QPoint(l, t), QPoint(std::max(l, r - 1), b - 1)), fill);
        }
    }

    // Curves and markers, clipped to the plotting area.
    painter.save();
    painter.setClipRect(plot.adjusted(0, 0, 1, 1));
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const PlotCurve& curve : picture.curves) {
        if (curve.points.empty()) continue;
        const Mapper& m = curve.rightAxis ? map2 : map;
        QPainterPath path;
        path.moveTo(m.X(curve.points.front().x()), m.Y(curve.points.front().y()));
        for (const QPointF& p : curve.points) path.lineTo(m.X(p.x()), m.Y(p.y()));
        QPen pen(Colour(curve.colour, palette), 2, curve.style, Qt::FlatCap, Qt::RoundJoin);
        painter.strokePath(path, pen);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const PlotMarker& marker : picture.markers) {
        const QColor colour = Colour(marker.colour, palette);
        painter.setPen(QPen(colour, 2, marker.style));
        if (marker.vertical) {
            const int px = static_cast<int>(std::round(map.X(marker.value)));
            painter.drawLine(px, plot.top(), px, plot.bottom());
            if (!marker.label.isEmpty()) {
                painter.setPen(colour);
                const double w = fm.horizontalAdvance(marker.label);
                // A label goes right of its line unless that runs out of the
                // plot or into the next marker's label.
                bool right = px + 3 + w < plot.right();
                for (const PlotMarker& other : picture.markers)
                    if (&other != &marker && other.vertical && other.value > marker.value &&
                        map.X(other.value) - px < w + 6)
                        right = false;
                const double lx = right ? px + 3 : px - 3 - w;
                painter.drawText(QPointF(lx, plot.top() + fm.ascent() + 2), marker.label);
            }
        } else {
            const int py = static_cast<int>(std::round(map.Y(marker.value)));
            painter.drawLine(plot.left(), py, plot.right(), py);
            if (!marker.label.isEmpty()) {
                painter.setPen(colour);
                painter.drawText(QPointF(plot.left() + 4, py - 3), marker.label);
            }
        }
    }
    painter.restore();

    // Frame, axis titles, title and legend.
    painter.setPen(QPen(frame, 1));
    painter.drawRect(plot);
    painter.setPen(text);
    const QString xTitle = picture.x.title;
    painter.drawText(QRectF(plot.left(), area.bottom() - line - 1, plot.width(), line),
                     Qt::AlignHCenter | Qt::AlignVCenter, xTitle);
    auto verticalTitle = [&](const QString& title, double x, double angle) {
        painter.save();
        painter.translate(x, plot.center().y());
        painter.rotate(angle);
        painter.drawText(QRectF(-plot.height() / 2.0, -line / 2, plot.height(), line),
                         Qt::AlignCenter, title);
        painter.restore();
    };
    verticalTitle(picture.y.title, area.left() + line / 2 + 1, -90);
    if (picture.hasY2) verticalTitle(picture.y2.title, area.right() - line / 2 - 1, 90);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRectF(area.left() + 4, area.top() + 2, area.width() - 8, line),
                     Qt::AlignLeft | Qt::AlignVCenter, picture.title);
    bold.setBold(false);
    painter.setFont(bold);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const LegendEntry& entry : legend) {
        painter.setPen(entry.pen);
        painter.drawLine(QPointF(entry.at.x(), entry.at.y() + line / 2),
                         QPointF(entry.at.x() + 18, entry.at.y() + line / 2));
        painter.setPen(text);
        painter.drawText(QPointF(entry.at.x() + 22, entry.at.y() + fm.ascent()), entry.name);
    }

    // The pointer's readout.
    QStringList readout;
    if (pointer && plot.contains(pointer->toPoint())) {
        const double xv = map.ValueX(pointer->x());
        readout << QStringLiteral("%1: %2").arg(
            xTitle, QString::fromStdString(EngineeringText(xv, picture.x.unit)));
        for (const PlotCurve& curve : picture.curves) {
            const std::optional<double> v = ValueAt(curve, xv);
            if (!v || curve.name.isEmpty()) continue;
            const std::string& unit = curve.rightAxis ? picture.y2.unit : picture.y.unit;
            readout << QStringLiteral("%1: %2").arg(
                curve.name, QString::fromStdString(EngineeringText(*v, unit)));
            const Mapper& m = curve.rightAxis ? map2 : map;
            painter.setPen(Qt::NoPen);
            painter.setBrush(Colour(curve.colour, palette));
            painter.drawEllipse(QPointF(m.X(xv), m.Y(*v)), 3.5, 3.5);
        }
        if (!picture.bars.counts.empty() && picture.bars.width > 0) {
            const double bin = std::floor((xv - picture.bars.start) / picture.bars.width);
            if (bin >= 0 && bin < static_cast<double>(picture.bars.counts.size()))
                readout << QStringLiteral("%1: %2").arg(
                    picture.bars.name,
                    QString::number(picture.bars.counts[static_cast<std::size_t>(bin)]));
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(frame, 1, Qt::DotLine));
        const int px = static_cast<int>(std::round(pointer->x()));
        painter.drawLine(px, plot.top(), px, plot.bottom());
        double w = 0;
        for (const QString& l : readout) w = std::max(w, fm.horizontalAdvance(l));
        const QSizeF box(w + 12, line * readout.size() + 8);
        QPointF at(pointer->x() + 12, pointer->y() + 12);
        if (at.x() + box.width() > plot.right()) at.setX(pointer->x() - 12 - box.width());
        if (at.y() + box.height() > plot.bottom()) at.setY(pointer->y() - 12 - box.height());
        at.setX(std::max<double>(at.x(), plot.left() + 1));
        at.setY(std::max<double>(at.y(), plot.top() + 1));
        const QRectF boxRect(QPointF(std::round(at.x()), std::round(at.y())), box);
        QColor fill = palette.color(QPalette::ToolTipBase);
        if (IsDark(palette) != (fill.lightness() < 128)) fill = Mix(base, text, 0.08);
        painter.setBrush(fill);
        painter.setPen(QPen(frame, 1));
        painter.drawRect(boxRect);
        painter.setPen(text);
        for (int i = 0; i < readout.size(); ++i)
            painter.drawText(
                QPointF(boxRect.left() + 6, boxRect.top() + 4 + line * i + fm.ascent()),
                readout[i]);
    }
    painter.restore();
    result.readout = readout;
    return result;
}

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void PlotWidget::SetPicture(PlotPicture picture) {
    picture_ = std::move(picture);
    update();
}

void PlotWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    frame_ = DrawPlot(painter, rect(), picture_, palette(), pointerInside_ ? &pointer_ : nullptr);
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position();
    pointerInside_ = true;
    update();
}

void PlotWidget::leaveEvent(QEvent*) {
    pointerInside_ = false;
    update();
}

}  // namespace designer
