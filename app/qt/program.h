// The running program: the window model, its controller, the Qt window that
// mirrors it, the settings store and the About window, wired together. main()
// makes one and starts it; the tests make one per case.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "app/form1.h"
#include "app/qt/main_window.h"
#include "app/qt/qt_settings_store.h"
#include "app/window_model.h"

class QWidget;

namespace app::qt {

class Program final : public Shell {
  public:
    // `separator` is the locale's decimal separator; `endProgram` ends the
    // event loop (QCoreApplication::exit in the real program).
    Program(std::string separator, std::function<void()> endProgram);
    ~Program();

    void Start() { form_.Form_Load(); }

    MainWindow& Window() { return window_; }
    WindowModel& Model() { return model_; }
    Form1& Controller() { return form_; }
    QWidget* AboutWindow() const { return about_; }

    // Shell
    void ShowAbout() override;
    void EndProgram() override;

  private:
    WindowModel model_;
    QtSettingsStore store_;
    MainWindow window_;
    Form1 form_;
    std::function<void()> endProgram_;
    QPointer<QWidget> about_;
};

// The user's decimal separator, from the system locale.
std::string LocaleSeparator();

// Names the application to Qt: title (also the settings store's organisation
// and application), version and desktop entry.
void IdentifyApplication();

}  // namespace app::qt
