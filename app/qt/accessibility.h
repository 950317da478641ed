// Screen-reader support for the main window: each input, display and control
// gets its name and description from view::kAccessibleNames, and the result
// displays offer their caption as their text, announced when it changes.
#pragma once

class QLabel;
class QString;
class QWidget;

namespace app::qt {

// Names every widget of the window's table that has an entry, and marks the
// displays so that their caption is read as their text.
void NameElements(QWidget& client);

// Tells a listening screen reader that a display's caption changed from
// `before` to its current text. Costs nothing when no assistive technology is
// active.
void AnnounceCaption(QLabel& display, const QString& before);

// Serves the accessible interface of the marked displays while it lives.
class DisplayAccessibility {
  public:
    DisplayAccessibility();
    ~DisplayAccessibility();
    DisplayAccessibility(const DisplayAccessibility&) = delete;
    DisplayAccessibility& operator=(const DisplayAccessibility&) = delete;
};

}  // namespace app::qt
