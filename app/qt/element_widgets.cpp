// Wires are axis-parallel bars two pixels thick, centred on their end points
// and reaching one pixel past them, so that wires meeting at a corner close it.
#include "app/qt/element_widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/qt/utf8.h"

namespace app::qt {

int Pixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / view::kTwipsPerPixel));
}

namespace {
QPalette::ColorRole SystemRole(view::Colour system) {
    switch (system & 0xFF) {
        case 14: return QPalette::HighlightedText;
        case 15: return QPalette::Button;  // button face
        case 18: return QPalette::ButtonText;
        case 8:  // window text
        default: return QPalette::WindowText;
    }
}

QColor Explicit(view::Colour bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
}  // namespace

QColor ResolveColour(view::Colour stored, view::Colour standard, const QPalette& palette) {
    if (stored == view::kStandard) stored = standard;
    if (view::IsSystemColour(stored)) return palette.color(SystemRole(stored));
    return Explicit(stored);
}

void ApplyColour(QWidget& widget, QPalette::ColorRole role, view::Colour stored,
                 view::Colour standard) {
    if (stored == view::kStandard) stored = standard;
    if (stored == view::kStandard) return;  // the kind's own look
    const bool background = role == QPalette::Window || role == QPalette::Base;
    if (view::IsSystemColour(stored)) {
        if (background)
            widget.setBackgroundRole(SystemRole(stored));
        else
            widget.setForegroundRole(SystemRole(stored));
        return;
    }
    QPalette palette = widget.palette();
    palette.setColor(role, Explicit(stored));
    widget.setPalette(palette);
    if (role == QPalette::Window) widget.setBackgroundRole(QPalette::Window);
    if (role == QPalette::WindowText) widget.setForegroundRole(QPalette::WindowText);
}

double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& wanted, const QColor& background) {
    constexpr double kReadable = 3.0;  // large-text contrast floor
    if (Contrast(wanted, background) >= kReadable) return wanted;
    const QColor black(Qt::black), white(Qt::white);
    return Contrast(black, background) >= Contrast(white, background) ? black : white;
}

int OptionButtonStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                   const QWidget* widget) const {
    if (metric == PM_RadioButtonLabelSpacing) return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void HorizontalScrollBar::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // A mirrored layout draws the minimum on the right.
        const bool towardsMaximum = (key == Qt::Key_Right) != isRightToLeft();
        triggerAction(towardsMaximum ? SliderSingleStepAdd : SliderSingleStepSub);
        event->accept();
        return;
    }
    QScrollBar::keyPressEvent(event);
}

namespace {
constexpr view::Colour kWindowText = 0x80000008u;
}

Drawing::Drawing(const view::Element& element, QWidget* parent)
    : QWidget(parent), element_(element) {
    setObjectName(FromUtf8(element.name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    Place();
    changeEvent(nullptr);
}

void Drawing::Place() {
    const auto& p = element_.place;
    if (element_.kind == view::Kind::Line) {
        const int half = view::kLinePixels / 2;
        const int x1 = Pixels(std::min(p[0], p[2])), x2 = Pixels(std::max(p[0], p[2]));
        const int y1 = Pixels(std::min(p[1], p[3])), y2 = Pixels(std::max(p[1], p[3]));
        setGeometry(x1 - half, y1 - half, x2 - x1 + 2 * half, y2 - y1 + 2 * half);
    } else {
        setGeometry(Pixels(p[0]), Pixels(p[1]), Pixels(p[2]), Pixels(p[3]));
    }
}

void Drawing::changeEvent(QEvent* event) {
    if (event == nullptr || event->type() == QEvent::PaletteChange) {
        if (element_.kind == view::Kind::Line) {
            colour_ = ResolveColour(element_.foreground, kWindowText, palette());
        } else {
            colour_ = ResolveColour(element_.background, kWindowText, palette());
            outline_ = ResolveColour(kWindowText, kWindowText, palette());
        }
        if (event) update();
    }
    if (event) QWidget::changeEvent(event);
}

void Drawing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    if (element_.kind == view::Kind::Shape) {
        painter.setPen(QPen(outline_, 0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace app::qt
