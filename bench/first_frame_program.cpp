// Orvanta started as its main() starts it, ending right after the main
// window's first painted frame with the time since launch and the peak memory.
#include <QApplication>

#include "app/qt/program.h"
#include "bench/first_frame.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    app::qt::IdentifyApplication();
    app::qt::Program program(app::qt::LocaleSeparator(), [] { QCoreApplication::exit(0); });
    new bench::FirstFrame(program.Window());
    program.Start();
    return QApplication::exec();
}
