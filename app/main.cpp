// Starts Orvanta: checks that there is a display to show the window on, then
// creates the main window, whose load sequence does the rest.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/qt/program.h"
#include "designer/design_window.h"

namespace {

// Whether Qt will find a display. Without one Qt aborts with a long message;
// the program says so in one line instead.
bool HasDisplay() {
    if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform && *platform) return true;
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) return true;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return false;
    // A local X display ":N" has its socket under /tmp/.X11-unix.
    const std::string name = display;
    if (name.front() != ':') return true;
    const std::string number = name.substr(1, name.find('.') - 1);
    std::error_code error;
    return std::filesystem::exists("/tmp/.X11-unix/X" + number, error);
}

// `--design` opens the design window instead of the calculator.
bool WantsDesignWindow(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--design") == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!HasDisplay()) {
        std::fputs("orvanta: no display available (DISPLAY and WAYLAND_DISPLAY do not name one)\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    app::qt::IdentifyApplication();
    if (WantsDesignWindow(argc, argv)) {
        designer::DesignWindow design;
        design.show();
        return QApplication::exec();
    }
    app::qt::Program program(app::qt::LocaleSeparator(), [] { QCoreApplication::exit(0); });
    program.Start();
    return QApplication::exec();
}
