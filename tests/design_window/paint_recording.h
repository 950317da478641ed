// What a widget paints, recorded instead of drawn: a paint device whose
// engine keeps, in the widget's coordinates, the inked box of every text it
// writes and the extent of every path, line and filled rectangle with its
// pen or brush. The widget paints into it through QWidget::render, with its
// own paint event, font and resolution.
#pragma once

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <QWidget>
#include <vector>

namespace design_window_test {

struct PaintedText {
    QString text;
    QRectF ink;  // the pixels its glyphs cover
};

struct PaintedShape {
    enum Kind { Path, Line, Fill };
    Kind kind;
    QRectF extent;
    QPen pen;
    QBrush brush;
};

class PaintRecording final : public QPaintDevice {
  public:
    explicit PaintRecording(const QWidget& widget) : widget_(widget), engine_(*this) {
        const_cast<QWidget&>(widget).render(this);
    }
    ~PaintRecording() override = default;
    QPaintEngine* paintEngine() const override { return &engine_; }

    // The texts, a run of items written one after the other on one baseline
    // (a font's fallback for Ω or µ) joined into one.
    std::vector<PaintedText> texts;
    std::vector<PaintedShape> shapes;

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth: return widget_.width();
            case PdmHeight: return widget_.height();
            case PdmWidthMM: return widget_.widthMM();
            case PdmHeightMM: return widget_.heightMM();
            case PdmNumColors: return 0;
            case PdmDepth: return 32;
            case PdmDpiX: return widget_.logicalDpiX();
            case PdmDpiY: return widget_.logicalDpiY();
            case PdmPhysicalDpiX: return widget_.physicalDpiX();
            case PdmPhysicalDpiY: return widget_.physicalDpiY();
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    class Engine final : public QPaintEngine {
      public:
        explicit Engine(PaintRecording& to) : QPaintEngine(AllFeatures), to_(to) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyTransform) transform_ = state.transform();
            if (state.state() & DirtyPen) pen_ = state.pen();
            if (state.state() & DirtyBrush) brush_ = state.brush();
        }
        using QPaintEngine::drawLines;
        using QPaintEngine::drawPolygon;
        using QPaintEngine::drawRects;
        void drawPath(const QPainterPath& path) override {
            Add(PaintedShape::Path, transform_.map(path).boundingRect());
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
            Add(PaintedShape::Path,
                transform_.map(QPolygonF(QList<QPointF>(points, points + count))).boundingRect());
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i)
                Add(PaintedShape::Line,
                    QRectF(transform_.map(lines[i].p1()), transform_.map(lines[i].p2()))
                        .normalized());
        }
        void drawRects(const QRectF* rects, int count) override {
            for (int i = 0; i < count; ++i)
                Add(brush_.style() == Qt::NoBrush ? PaintedShape::Line : PaintedShape::Fill,
                    transform_.mapRect(rects[i]));
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            const QRectF ink = transform_.mapRect(
                QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(at));
            const QPointF end = transform_.map(at + QPointF(item.width(), 0));
            if (!to_.texts.empty() && QLineF(last_, transform_.map(at)).length() < 0.01) {
                to_.texts.back().text += item.text();
                to_.texts.back().ink |= ink;
            } else {
                to_.texts.push_back({item.text(), ink});
            }
            last_ = end;
        }

      private:
        void Add(PaintedShape::Kind kind, const QRectF& extent) {
            to_.shapes.push_back({kind, extent, pen_, brush_});
        }
        PaintRecording& to_;
        QTransform transform_;
        QPen pen_;
        QBrush brush_;
        QPointF last_;
    };

    const QWidget& widget_;
    mutable Engine engine_;
};

}  // namespace design_window_test
