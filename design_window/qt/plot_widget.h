// A plot on screen: paints its picture with DrawPlot and reads the values
// under the pointer. The design window has one per plot; export paints the
// same picture into PNG and SVG devices.
#pragma once

#include <QWidget>

#include "design_window/plot_picture.h"
#include "design_window/qt/plot_painter.h"

namespace design_window::qt {

class PlotWidget final : public QWidget {
    Q_OBJECT

  public:
    explicit PlotWidget(QWidget* parent = nullptr);

    void SetPicture(PlotPicture picture);
    const PlotPicture& Picture() const { return picture_; }
    // What the readout under the pointer shows, one value a line; empty when
    // the pointer is away.
    QStringList Readout() const { return frame_.ReadoutLines(); }
    // The geometry of the last paint.
    const PlotFrame& Frame() const { return frame_; }

    QSize sizeHint() const override { return {360, 260}; }
    // Wide enough for a title in two lines and the labels of two axes; a
    // narrower window scrolls the plots.
    QSize minimumSizeHint() const override { return {280, 160}; }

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

}  // namespace design_window::qt
