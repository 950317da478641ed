// A program that saves its settings over and over, each time with a new long
// R1 text, and says "saved N" after each save, until it is killed. The hostile
// input test kills it in the middle of a save and reads what is left.
#include <QApplication>
#include <cstdio>

#include "app/qt/program.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::qt::Program program(".", [] {});
    program.Start();
    for (int n = 1;; ++n) {
        const std::string text(500'000, char('a' + n % 26));
        program.Model().UserTypes(view::ids::txtTop, text);
        program.Controller().SaveMySettings();
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}
