// Grid, frame and bars are drawn without antialiasing on whole logical pixels,
// so that they stay one or two device pixels sharp at scale 1 and 2; curves
// are antialiased. Colours follow the palette's base and text, so the same
// picture reads on a light and a dark theme.
#include "design_window/qt/plot_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "qtcommon/text.h"

namespace design_window::qt {

using qtcommon::FromUtf8;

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

QColor Mix(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - share) + b.redF() * share),
                            static_cast<float>(a.greenF() * (1 - share) + b.greenF() * share),
                            static_cast<float>(a.blueF() * (1 - share) + b.blueF() * share));
}

Qt::PenStyle PenStyle(LineStyle style) {
    return style == LineStyle::Dash ? Qt::DashLine : Qt::SolidLine;
}

// The palette's colours for one picture.
struct Ink {
    const QPalette& palette;
    QColor base = palette.color(QPalette::Base);
    QColor text = palette.color(QPalette::Text);
    QColor grid = Mix(base, text, 0.16);
    QColor frame = Mix(base, text, 0.55);
    QColor Of(PlotColour colour) const {
        const Shades& shades = kShades[static_cast<std::size_t>(colour)];
        return QColor::fromRgb(IsDark(palette) ? shades.dark : shades.light);
    }
};

struct LegendEntry {
    QString name;
    QPen pen;
    QPointF at;
};

// Where everything goes: the plotting area, the mapping onto it, the legend.
struct Layout {
    QRectF area;
    QRect plot;
    PlotMapping map;
    std::vector<LegendEntry> legend;
    double line = 0;
    int titleLines = 1;  // a title wider than the plot wraps onto a second line
};

QPointF At(const PlotMapping& map, double vx, double vy, bool rightAxis = false) {
    const Point p = map.ToPixel(vx, vy, rightAxis);
    return {p.x, p.y};
}
int Column(const PlotMapping& map, double vx) {
    return static_cast<int>(std::round(map.ToPixel(vx, map.y.low).x));
}
int Row(const PlotMapping& map, double vy, bool rightAxis = false) {
    return static_cast<int>(std::round(map.ToPixel(map.x.low, vy, rightAxis).y));
}

// How far under the plot the x labels' line starts: clear of the lowest y
// label, which is centred on the bottom tick, so that the two never touch in
// a corner.
double XLabelGap(const QFontMetricsF& fm) {
    return std::ceil(fm.ascent() / 2 + fm.descent()) + 1;
}

double WidestLabel(const QFontMetricsF& fm, const AxisScale& scale) {
    double widest = 0;
    for (const Tick& tick : scale.ticks)
        widest = std::max(widest, fm.horizontalAdvance(FromUtf8(tick.label)));
    return widest;
}

// The legend's entries placed in rows under the title, wrapped to the width;
// the number of rows.
double PlaceLegend(Layout& layout, const PlotPicture& picture, const Ink& ink,
                   const QFontMetricsF& fm) {
    if (!picture.bars.counts.empty() && !picture.bars.name.empty())
        layout.legend.push_back(
            {FromUtf8(picture.bars.name), QPen(ink.Of(PlotColour::Blue), 6), {}});
    for (const PlotCurve& curve : picture.curves)
        if (!curve.name.empty())
            layout.legend.push_back(
                {FromUtf8(curve.name), QPen(ink.Of(curve.colour), 2, PenStyle(curve.style)), {}});
    const QRectF& area = layout.area;
    double x = area.left() + 8;
    double y = area.top() + layout.line * layout.titleLines + 4;
    for (LegendEntry& entry : layout.legend) {
        const double w = 22 + fm.horizontalAdvance(entry.name);
        if (x + w > area.right() - 4 && x > area.left() + 8) {
            x = area.left() + 8;
            y += layout.line;
        }
        entry.at = {x, y};
        x += w + 12;
    }
    return layout.legend.empty() ? 0 : (y - area.top() - layout.line - 4) / layout.line + 1;
}

// How many lines the title takes, wrapped at its words to `width`; it is
// bold, a tenth wider than the plain metrics say.
int TitleLines(const QFontMetricsF& fm, const QString& title, double width) {
    int lines = 1;
    double used = 0;
    const double space = fm.horizontalAdvance(u' ') * 1.1;
    for (const QString& word : title.split(u' ', Qt::SkipEmptyParts)) {
        const double w = fm.horizontalAdvance(word) * 1.1;
        if (used > 0 && used + space + w > width) {
            ++lines;
            used = w;
        } else {
            used += (used > 0 ? space : 0) + w;
        }
    }
    return lines;
}

// The plotting area between the title and legend above, the x labels below
// and the y labels either side; false when it has no room.
bool LayOut(Layout& layout, const PlotPicture& picture, const Ink& ink, const QFontMetricsF& fm) {
    const QRectF& area = layout.area;
    layout.line = std::ceil(fm.height());
    const double line = layout.line;
    layout.titleLines = TitleLines(fm, FromUtf8(picture.title), area.width() - 8);
    // Under the title and legend, room for the top y label's upper half, as
    // it is centred on its tick.
    const double top = area.top() +
                       line * (layout.titleLines + PlaceLegend(layout, picture, ink, fm)) + 8 +
                       std::ceil(fm.ascent() / 2);
    const double bottom = area.bottom() - line * 2 - 2 - XLabelGap(fm);
    const int yLabels = std::clamp(static_cast<int>((bottom - top) / (line * 2.2)), 2, 8);
    PlotMapping& map = layout.map;
    map.y = ScaleOf(picture, Axis::Y, yLabels);
    map.y2 = ScaleOf(picture, Axis::Y2, yLabels);
    const double left = area.left() + line + 8 + WidestLabel(fm, map.y);
    const double right =
        area.right() - (picture.hasY2 ? line + 8 + WidestLabel(fm, map.y2)
                                      : fm.horizontalAdvance(QStringLiteral("000.0 kHz")) / 2);
    const int xLabels =
        std::clamp(static_cast<int>((right - left) / (fm.averageCharWidth() * 11)), 2, 10);
    map.x = ScaleOf(picture, Axis::X, xLabels);
    layout.plot = QRect(
        QPoint(static_cast<int>(std::round(left)), static_cast<int>(std::round(top))),
        QPoint(static_cast<int>(std::round(right)) - 1, static_cast<int>(std::round(bottom)) - 1));
    map.left = layout.plot.left();
    map.top = layout.plot.top();
    map.width = layout.plot.width();
    map.height = layout.plot.height();
    return layout.plot.width() >= 20 && layout.plot.height() >= 20;
}

void DrawBands(QPainter& painter, const Layout& layout, const PlotPicture& picture,
               const Ink& ink) {
    const QRect& plot = layout.plot;
    for (const PlotBand& band : picture.bands) {
        QColor shade = ink.Of(PlotColour::Target);
        shade.setAlphaF(0.18f);
        const QRectF r = band.vertical
                             ? QRectF(QPointF(At(layout.map, band.low, 0).x(), plot.top()),
                                      QPointF(At(layout.map, band.high, 0).x(), plot.bottom() + 1))
                             : QRectF(QPointF(plot.left(), At(layout.map, 0, band.high).y()),
                                      QPointF(plot.right() + 1, At(layout.map, 0, band.low).y()));
        painter.fillRect(r.normalized().intersected(QRectF(plot).adjusted(0, 0, 1, 1)), shade);
    }
}

// Grid lines on every tick; labels beside the labelled ones.
void DrawAxes(QPainter& painter, const Layout& layout, const PlotPicture& picture, const Ink& ink,
              const QFontMetricsF& fm) {
    const QRect& plot = layout.plot;
    const PlotMapping& map = layout.map;
    painter.setPen(QPen(ink.grid, 1));
    for (const Tick& tick : map.x.ticks)
        painter.drawLine(Column(map, tick.value), plot.top(), Column(map, tick.value),
                         plot.bottom());
    for (const Tick& tick : map.y.ticks)
        painter.drawLine(plot.left(), Row(map, tick.value), plot.right(), Row(map, tick.value));
    painter.setPen(ink.text);
    for (const Tick& tick : map.x.ticks) {
        const QString label = FromUtf8(tick.label);
        const double px = At(map, tick.value, 0).x() - fm.horizontalAdvance(label) / 2;
        painter.drawText(QPointF(std::round(px), plot.bottom() + XLabelGap(fm) + fm.ascent()),
                         label);
    }
    const auto rowOf = [&](double value, bool right) {
        return std::round(At(map, 0, value, right).y() + fm.ascent() / 2 - 1);
    };
    for (const Tick& tick : map.y.ticks) {
        const QString label = FromUtf8(tick.label);
        painter.drawText(
            QPointF(plot.left() - 5 - fm.horizontalAdvance(label), rowOf(tick.value, false)),
            label);
    }
    if (picture.hasY2)
        for (const Tick& tick : map.y2.ticks)
            painter.drawText(QPointF(plot.right() + 6, rowOf(tick.value, true)),
                             FromUtf8(tick.label));
}

void DrawBars(QPainter& painter, const Layout& layout, const PlotBars& bars, const Ink& ink) {
    QColor fill = ink.Of(PlotColour::Blue);
    fill.setAlphaF(0.55f);
    painter.setPen(Qt::NoPen);
    const int b = Row(layout.map, 0);
    for (std::size_t i = 0; i < bars.counts.size(); ++i) {
        const double x0 = bars.start + bars.width * static_cast<double>(i);
        const int l = Column(layout.map, x0);
        const int r = Column(layout.map, x0 + bars.width);
        const int t = Row(layout.map, bars.counts[i]);
        if (b > t) painter.fillRect(QRect(QPoint(l, t), QPoint(std::max(l, r - 1), b - 1)), fill);
    }
}

void DrawCurves(QPainter& painter, const Layout& layout, const PlotPicture& picture,
                const Ink& ink) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const PlotCurve& curve : picture.curves) {
        if (curve.points.empty()) continue;
        QPainterPath path;
        path.moveTo(
            At(layout.map, curve.points.front().x, curve.points.front().y, curve.rightAxis));
        for (const Point& p : curve.points) path.lineTo(At(layout.map, p.x, p.y, curve.rightAxis));
        painter.strokePath(
            path, QPen(ink.Of(curve.colour), 2, PenStyle(curve.style), Qt::FlatCap, Qt::RoundJoin));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

// A marker label's box: beside a vertical line (right of it unless that runs
// out of the plot), a row lower for each label it would overlap; above a
// horizontal line, or under it where above leaves the plot, and clear of the
// x axis. `placed` holds the boxes already taken.
QRectF MarkerLabelBox(const QRect& plot, const QFontMetricsF& fm, double at, bool vertical,
                      double width, const std::vector<QRectF>& placed) {
    const double h = fm.height();
    QRectF box;
    if (vertical) {
        const double x = at + 3 + width < plot.right() ? at + 3 : at - 3 - width;
        box = QRectF(x, plot.top() + 2, width, h);
    } else {
        const double y = at - 3 - h >= plot.top() ? at - 3 - h : at + 3;
        box = QRectF(plot.left() + 4, std::min(y, plot.bottom() - 2 - h), width, h);
    }
    const auto overlaps = [&placed](const QRectF& r) {
        for (const QRectF& other : placed)
            if (other.intersects(r)) return true;
        return false;
    };
    for (int i = 0; i < 8 && overlaps(box); ++i)
        box.translate(vertical ? 0 : width + 8, vertical ? h : 0);
    return box;
}

namespace {

void DrawMarkers(QPainter& painter, const Layout& layout, const PlotPicture& picture,
                 const Ink& ink, const QFontMetricsF& fm) {
    const QRect& plot = layout.plot;
    std::vector<QRectF> placed;
    for (const PlotMarker& marker : picture.markers) {
        const QColor colour = ink.Of(marker.colour);
        const QString label = FromUtf8(marker.label);
        painter.setPen(QPen(colour, 2, PenStyle(marker.style)));
        const int at =
            marker.vertical ? Column(layout.map, marker.value) : Row(layout.map, marker.value);
        if (marker.vertical)
            painter.drawLine(at, plot.top(), at, plot.bottom());
        else
            painter.drawLine(plot.left(), at, plot.right(), at);
        painter.setPen(colour);
        const QRectF box =
            MarkerLabelBox(plot, fm, at, marker.vertical, fm.horizontalAdvance(label), placed);
        painter.drawText(QPointF(box.left(), box.top() + fm.ascent()), label);
        placed.push_back(box);
    }
}

// Bars, curves and markers, clipped to the plotting area.
void DrawSeries(QPainter& painter, const Layout& layout, const PlotPicture& picture, const Ink& ink,
                const QFontMetricsF& fm) {
    painter.save();
    painter.setClipRect(layout.plot.adjusted(0, 0, 1, 1));
    if (!picture.bars.counts.empty()) DrawBars(painter, layout, picture.bars, ink);
    DrawCurves(painter, layout, picture, ink);
    DrawMarkers(painter, layout, picture, ink, fm);
    painter.restore();
}

// Frame, axis titles, title and legend.
void DrawTitles(QPainter& painter, const Layout& layout, const PlotPicture& picture, const Ink& ink,
                const QFontMetricsF& fm) {
    const QRect& plot = layout.plot;
    const QRectF& area = layout.area;
    const double line = layout.line;
    painter.setPen(QPen(ink.frame, 1));
    painter.drawRect(plot);
    painter.setPen(ink.text);
    painter.drawText(QRectF(plot.left(), area.bottom() - line - 1, plot.width(), line),
                     Qt::AlignHCenter | Qt::AlignVCenter, FromUtf8(picture.x.title));
    const auto vertical = [&](const std::string& title, double x, double angle) {
        painter.save();
        painter.translate(x, plot.center().y());
        painter.rotate(angle);
        painter.drawText(QRectF(-plot.height() / 2.0, -line / 2, plot.height(), line),
                         Qt::AlignCenter, FromUtf8(title));
        painter.restore();
    };
    vertical(picture.y.title, area.left() + line / 2 + 1, -90);
    if (picture.hasY2) vertical(picture.y2.title, area.right() - line / 2 - 1, 90);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(
        QRectF(area.left() + 4, area.top() + 2, area.width() - 8, line * layout.titleLines),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, FromUtf8(picture.title));
    font.setBold(false);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const LegendEntry& entry : layout.legend) {
        painter.setPen(entry.pen);
        painter.drawLine(QPointF(entry.at.x(), entry.at.y() + line / 2),
                         QPointF(entry.at.x() + 18, entry.at.y() + line / 2));
        painter.setPen(ink.text);
        painter.drawText(QPointF(entry.at.x() + 22, entry.at.y() + fm.ascent()), entry.name);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// The cursor line at the value read, a dot on each curve, and the readout's
// box beside the pointer, inside the plot.
void DrawReadout(QPainter& painter, const Layout& layout, const PlotPicture& picture,
                 const Readout& readout, QPointF pointer, const Ink& ink, const QFontMetricsF& fm) {
    const QRect& plot = layout.plot;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    for (const Readout::Dot& dot : readout.dots) {
        const PlotCurve& curve = picture.curves[dot.curve];
        painter.setBrush(ink.Of(curve.colour));
        painter.drawEllipse(At(layout.map, readout.x, dot.y, curve.rightAxis), 3.5, 3.5);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ink.frame, 1, Qt::DotLine));
    const int px = Column(layout.map, readout.x);
    painter.drawLine(px, plot.top(), px, plot.bottom());
    double w = 0;
    for (const std::string& l : readout.lines) w = std::max(w, fm.horizontalAdvance(FromUtf8(l)));
    const QSizeF box(w + 12, layout.line * static_cast<double>(readout.lines.size()) + 8);
    QPointF at(pointer.x() + 12, pointer.y() + 12);
    if (at.x() + box.width() > plot.right()) at.setX(pointer.x() - 12 - box.width());
    if (at.y() + box.height() > plot.bottom()) at.setY(pointer.y() - 12 - box.height());
    at.setX(std::max<double>(at.x(), plot.left() + 1));
    at.setY(std::max<double>(at.y(), plot.top() + 1));
    const QRectF boxRect(QPointF(std::round(at.x()), std::round(at.y())), box);
    QColor fill = ink.palette.color(QPalette::ToolTipBase);
    if (IsDark(ink.palette) != (fill.lightness() < 128)) fill = Mix(ink.base, ink.text, 0.08);
    painter.setBrush(fill);
    painter.setPen(QPen(ink.frame, 1));
    painter.drawRect(boxRect);
    painter.setPen(ink.text);
    for (std::size_t i = 0; i < readout.lines.size(); ++i)
        painter.drawText(
            QPointF(boxRect.left() + 6,
                    boxRect.top() + 4 + layout.line * static_cast<double>(i) + fm.ascent()),
            FromUtf8(readout.lines[i]));
}

}  // namespace

QPointF PlotFrame::ToPixel(double vx, double vy, bool rightAxis) const {
    return At(mapping, vx, vy, rightAxis);
}

QStringList PlotFrame::ReadoutLines() const {
    QStringList lines;
    for (const std::string& line : readout.lines) lines << FromUtf8(line);
    return lines;
}

PlotFrame DrawPlot(QPainter& painter, const QRectF& area, const PlotPicture& picture,
                   const QPalette& palette, const QPointF* pointer) {
    painter.save();
    const Ink ink{palette};
    painter.fillRect(area, ink.base);
    const QFontMetricsF fm(painter.font());
    Layout layout;
    layout.area = area;
    PlotFrame frame;
    if (LayOut(layout, picture, ink, fm)) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        DrawBands(painter, layout, picture, ink);  // under everything else
        DrawAxes(painter, layout, picture, ink, fm);
        DrawSeries(painter, layout, picture, ink, fm);
        DrawTitles(painter, layout, picture, ink, fm);
        frame = {layout.plot, layout.map, {}};
        if (pointer && layout.plot.contains(pointer->toPoint()))
            frame.readout = ReadoutAt(picture, layout.map.XAt(pointer->x()));
        if (!frame.readout.empty())
            DrawReadout(painter, layout, picture, frame.readout, *pointer, ink, fm);
    }
    painter.restore();
    return frame;
}

}  // namespace design_window::qt
