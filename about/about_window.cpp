// A first About window with the title, the version and OK; Esc and the
// close box close it as QDialog does.
#include "about/about_window.h"

#include <QLabel>
#include <QPushButton>

#include "calc/numeric_text.h"

namespace about {

namespace {
constexpr const char* kTitle = "Orvanta";
constexpr std::int16_t kMajor = 1, kMinor = 0, kRevision = 0;
}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About MyApp"));
    auto* title = new QLabel(QStringLiteral("Application Title"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setGeometry(70, 16, 259, 32);
    auto* version = new QLabel(QStringLiteral("Version"), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setGeometry(70, 52, 259, 15);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(283, 175, 84, 23);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    setFixedSize(382, 237);
    Form_Load();
}

void AboutWindow::Form_Load() {
    setWindowTitle(QStringLiteral("About ") + QLatin1String(kTitle));
    findChild<QLabel*>(QStringLiteral("lblVersion"))
        ->setText(QString::fromStdString("Version " + calc::NumberText(kMajor) + "." +
                                         calc::NumberText(kMinor) + "." +
                                         calc::NumberText(kRevision)));
    findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(QLatin1String(kTitle));
}

void AboutWindow::cmdOK_Click() {
    close();
}

}  // namespace about
