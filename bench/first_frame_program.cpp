// Orvanta started as its main() starts it, ending right after the main
// window's first painted frame with the time since launch and the peak memory.
#include <QApplication>

#include "about/app_identity.h"
#include "app/qt/program.h"
#include "bench/first_frame.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString title = QString::fromUtf8(about::kAppTitle.data(), about::kAppTitle.size());
    QApplication::setApplicationName(title);
    QApplication::setOrganizationName(title);
    QApplication::setApplicationVersion(
        QString::fromUtf8(about::kVersionText.data(), about::kVersionText.size()));
    QApplication::setDesktopFileName(QStringLiteral("org.orvanta.Orvanta"));
    app::qt::Program program(app::qt::LocaleSeparator(), [] { QCoreApplication::exit(0); });
    new bench::FirstFrame(program.Window());
    program.Start();
    return QApplication::exec();
}
