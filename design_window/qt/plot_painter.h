// Paints a plot picture (design_window/plot_picture.h) with QPainter on any
// device: the widget, and the PNG and SVG exports. The picture is laid out
// (title, legend, margins for the tick labels), its axes drawn, then its
// series (bands, bars, curves, markers), then the pointer's readout; every
// step places values through the one PlotMapping of the layout.
#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QStringList>
#include <vector>

#include "design_window/plot_picture.h"

namespace design_window::qt {

// Where a painted picture put its plotting area and axes, and what the
// pointer's readout said.
struct PlotFrame {
    QRect plot;
    PlotMapping mapping;
    Readout readout;
    QPointF ToPixel(double vx, double vy, bool rightAxis = false) const;
    QStringList ReadoutLines() const;
};

// Where a marker's label goes on `plot`, beside its line at pixel `at`, clear
// of the labels already `placed` and of the x axis.
QRectF MarkerLabelBox(const QRect& plot, const QFontMetricsF& fm, double at, bool vertical,
                      double width, const std::vector<QRectF>& placed);

// Draws `picture` into `area` in `palette`'s colours. `pointer` (in the same
// coordinates) adds the cursor line and its readout when it lies inside the
// plotting area.
PlotFrame DrawPlot(QPainter& painter, const QRectF& area, const PlotPicture& picture,
                   const QPalette& palette, const QPointF* pointer = nullptr);

}  // namespace design_window::qt
