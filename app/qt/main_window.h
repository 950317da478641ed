// The main window on screen: one widget per row of the element table, placed
// in twips converted to pixels and stacked as the table orders them. It
// mirrors every change of the window model and turns real input (typing, the
// slider, clicks, double-clicks, the menu, key presses) into the model's
// input calls, which raise the program's events.
#pragma once

#include <QMainWindow>
#include <array>

#include "app/qt/accessibility.h"
#include "app/window_model.h"

class QButtonGroup;
class QScrollBar;
class QStyle;

namespace app::qt {

class MainWindow final : public QMainWindow, public WindowObserver {
    Q_OBJECT

  public:
    explicit MainWindow(WindowModel& model);
    ~MainWindow() override;

    // The widget of an element; its objectName is the element's name.
    QWidget* Element(ElementId id) const { return widgets_[id]; }
    // The area the elements are placed in, below the menu bar.
    QWidget* ClientArea() const { return centralWidget(); }

    // WindowObserver
    void Shown() override;
    void TitleChanged() override;
    void PositionChanged() override;
    void TextChanged(ElementId id) override;
    void VisibleChanged(ElementId id) override;
    void ScrollValueChanged() override;
    void OptionSelected() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    void BuildMenu();
    void BuildElements();
    void ConnectInput();
    void UpdateTextColours();

    WindowModel& model_;
    DisplayAccessibility accessibility_;
    std::array<QWidget*, view::kElementCount> widgets_{};
    QButtonGroup* options_ = nullptr;
    QScrollBar* slider_ = nullptr;
    QStyle* optionStyle_ = nullptr;
};

}  // namespace app::qt
