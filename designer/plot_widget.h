// A plot drawn with QPainter: curves on a left and an optional right axis, a
// histogram, shaded ranges and marker lines, axes in engineering units, and a
// readout of the values under the pointer. The design window fills one
// picture per plot; export draws the same picture into PNG and SVG devices.
#pragma once

#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "designer/axis_ticks.h"

namespace designer {

// Colours by role, each with a light- and a dark-theme shade.
enum class PlotColour : std::uint8_t { Blue, Orange, Green, Purple, Target, Limit };

struct PlotCurve {
    QString name;
    std::vector<QPointF> points;  // in ascending x
    PlotColour colour = PlotColour::Blue;
    Qt::PenStyle style = Qt::SolidLine;
    bool rightAxis = false;
};

// A line across the plot at `value` on the x axis (vertical) or the left axis.
struct PlotMarker {
    double value = 0;
    bool vertical = true;
    QString label;
    PlotColour colour = PlotColour::Limit;
    Qt::PenStyle style = Qt::DashLine;
};

// A shaded range of the x axis (vertical) or of the left axis.
struct PlotBand {
    double low = 0;
    double high = 0;
    bool vertical = false;
    QString label;
};

// Histogram bins on the left axis, `width` wide from `start`.
struct PlotBars {
    double start = 0;
    double width = 0;
    std::vector<double> counts;
    QString name;
};

struct PlotAxis {
    QString title;
    std::string unit;
    // A fixed range when low < high; otherwise the data's.
    double low = 0;
    double high = 0;
};

struct PlotPicture {
    QString title;
    PlotAxis x, y, y2;
    bool hasY2 = false;
    std::vector<PlotCurve> curves;
    std::vector<PlotBand> bands;
    std::vector<PlotMarker> markers;
    PlotBars bars;
};

// Where a drawn picture put its plotting area and axes, and what the
// pointer's readout said.
struct PlotFrame {
    QRect plot;
    AxisScale x, y, y2;
    QStringList readout;
    // The point of value (x, y) on the left (or right) axis.
    QPointF ToPixel(double vx, double vy, bool rightAxis = false) const;
};

// Draws `picture` into `area` of any paint device, in `palette`'s colours.
// `pointer` (in the same coordinates) adds the cursor line and its readout
// when it lies inside the plotting area.
PlotFrame DrawPlot(QPainter& painter, const QRectF& area, const PlotPicture& picture,
                   const QPalette& palette, const QPointF* pointer = nullptr);

class PlotWidget final : public QWidget {
    Q_OBJECT

  public:
    explicit PlotWidget(QWidget* parent = nullptr);

    void SetPicture(PlotPicture picture);
    const PlotPicture& Picture() const { return picture_; }
    // What the readout under the pointer shows, one value a line; empty when
    // the pointer is away.
    QStringList Readout() const { return frame_.readout; }
    // The geometry of the last paint.
    const PlotFrame& Frame() const { return frame_; }

    QSize sizeHint() const override { return {360, 260}; }
    QSize minimumSizeHint() const override { return {220, 160}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    PlotPicture picture_;
    QPointF pointer_;
    bool pointerInside_ = false;
    PlotFrame frame_;
};

}  // namespace designer
