// Accessible names from the table, and the display labels' own interface.
// The AT-SPI bridge publishes a static text's caption only through a text
// interface (a value reaches the bus only from a numeric value interface, and
// a label with a name of its own hides its caption), so a display is a static
// text with its name, its description and its caption as read-only text.
#include "app/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

#include "app/qt/utf8.h"
#include "view/accessible_names.h"

namespace app::qt {

namespace {

constexpr const char* kDisplayProperty = "orvantaDisplay";

// A result display: its accessible name says what it shows ("Frequency"),
// its text is the caption ("0.929032 Hz"), also given as its value for the
// platforms that read one.
class DisplayInterface final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit DisplayInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Caption();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface: a caption has no cursor and no selection.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return Caption().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Caption().size()); }
    QRect characterRect(int offset) const override {
        const QString caption = Caption();
        if (offset < 0 || offset >= caption.size()) return {};
        const QFontMetrics metrics(Label().font());
        const QRect line = TextLine(metrics);
        const int left = line.left() + metrics.horizontalAdvance(caption.left(offset));
        const QRect glyph(left, line.top(), metrics.horizontalAdvance(caption.at(offset)),
                          line.height());
        return glyph.translated(Label().mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point)) return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  private:
    const QLabel& Label() const { return *static_cast<const QLabel*>(widget()); }
    QString Caption() const { return Label().text(); }
    // The caption's one line as the label draws it, in the label's coordinates.
    QRect TextLine(const QFontMetrics& metrics) const {
        const QSize size(metrics.horizontalAdvance(Caption()), metrics.height());
        return QStyle::alignedRect(Label().layoutDirection(), Label().alignment(), size,
                                   Label().contentsRect());
    }
};

QAccessibleInterface* DisplayFactory(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label && label->property(kDisplayProperty).toBool()) return new DisplayInterface(label);
    return nullptr;
}

}  // namespace

void NameElements(QWidget& client) {
    for (const view::AccessibleName& entry : view::kAccessibleNames) {
        QWidget* widget = client.findChild<QWidget*>(FromUtf8(view::ElementAt(entry.element).name));
        if (!widget) continue;
        if (entry.captionIsValue) {
            widget->setProperty(kDisplayProperty, true);
            // Qt made and cached a plain interface when the label was built;
            // dropping it lets the next query reach the display factory.
            if (QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(widget))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(plain));
        }
        widget->setAccessibleName(FromUtf8(entry.name));
        widget->setAccessibleDescription(FromUtf8(entry.description));
    }
}

void AnnounceCaption(QLabel& display, const QString& before) {
    if (!QAccessible::isActive() || !display.property(kDisplayProperty).toBool()) return;
    if (display.text() == before) return;
    // The bridge turns this into "text-changed:delete" of the old caption and
    // "text-changed:insert" of the new one.
    QAccessibleTextUpdateEvent event(&display, 0, before, display.text());
    QAccessible::updateAccessibility(&event);
}

DisplayAccessibility::DisplayAccessibility() {
    QAccessible::installFactory(DisplayFactory);
}
DisplayAccessibility::~DisplayAccessibility() {
    QAccessible::removeFactory(DisplayFactory);
}

}  // namespace app::qt
