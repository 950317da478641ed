// Accessible names from the table, and the display labels' own interface.
#include "app/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "qtcommon/text.h"
#include "view/accessible_names.h"

namespace app::qt {

using qtcommon::FromUtf8;

namespace {

constexpr const char* kDisplayProperty = "orvantaDisplay";

// A result display: its accessible name says what it shows ("Frequency"),
// its value is the caption ("0.929032 Hz").
class DisplayInterface final : public QAccessibleWidget {
  public:
    explicit DisplayInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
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

void AnnounceValue(QWidget& display) {
    if (!QAccessible::isActive() || !display.property(kDisplayProperty).toBool()) return;
    QAccessibleValueChangeEvent event(&display, static_cast<QLabel&>(display).text());
    QAccessible::updateAccessibility(&event);
}

DisplayAccessibility::DisplayAccessibility() {
    QAccessible::installFactory(DisplayFactory);
}
DisplayAccessibility::~DisplayAccessibility() {
    QAccessible::removeFactory(DisplayFactory);
}

}  // namespace app::qt
