// An icon engine over the PNG files that reads a file when a size is asked
// for, where QIcon::addFile would decode every file at once; and the helper
// that hands the icon to a window after its first frame.
#include "about/app_icon.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace about {

namespace {

QString FileOf(int side) {
    return QStringLiteral(":/orvanta/orvanta-%1.png").arg(side);
}

// The largest square inside `size`.
int SideWithin(const QSize& size) {
    return std::min(size.width(), size.height());
}

// The file drawn for a square of `side` pixels: the smallest that is at
// least as large (scaled down to it), else the largest there is.
int SourceFor(int side) {
    for (int available : kIconSizes)
        if (available >= side) return available;
    return kIconSizes.back();
}

class PngFilesEngine final : public QIconEngine {
  public:
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(SideWithin(size), kIconSizes.back());
        return side > 0 ? QSize(side, side) : QSize();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize target = actualSize(size, mode, state);
        if (target.isEmpty()) return {};
        // QPixmap keeps what it loads from a file in QPixmapCache, so a size
        // asked for again is not decoded again.
        QPixmap picture(FileOf(SourceFor(target.width())));
        if (picture.size() != target)
            picture = picture.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device()->devicePixelRatio();
        QPixmap picture = pixmap(rect.size() * scale, mode, state);
        picture.setDevicePixelRatio(scale);
        const QSize shown = picture.deviceIndependentSize().toSize();
        painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, shown, rect),
                            picture);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : kIconSizes) sizes.append(QSize(side, side));
        return sizes;
    }

    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("OrvantaPngFiles"); }
    QIconEngine* clone() const override { return new PngFilesEngine(*this); }
};

class IconAfterFirstFrame final : public QObject {
  public:
    explicit IconAfterFirstFrame(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window's own paint opens a frame; the queued call runs once the
        // whole frame is done.
        if (watched != &window_) return false;
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(
                this, [this] { Apply(); }, Qt::QueuedConnection);
        // A window shown where nothing draws it (another workspace) still
        // gets its icon for the task bar.
        else if (event->type() == QEvent::Show)
            QTimer::singleShot(2000, this, [this] { Apply(); });
        return false;
    }

  private:
    void Apply() {
        if (done_) return;
        done_ = true;
        window_.removeEventFilter(this);
        window_.setWindowIcon(AppIcon());
        deleteLater();
    }

    QWidget& window_;
    bool done_ = false;
};

}  // namespace

QIcon AppIcon() {
    return QIcon(new PngFilesEngine);
}

void SetAppIconAfterFirstFrame(QWidget& window) {
    new IconAfterFirstFrame(window);
}

}  // namespace about
