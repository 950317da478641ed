// Wires the window model, its controller and their Qt counterparts; ending
// the program closes every window before the event loop stops.
#include "app/qt/program.h"

#include <QApplication>
#include <QLocale>
#include <iostream>

#include "about/about_window.h"
#include "identity/app_identity.h"
#include "qtcommon/text.h"

namespace app::qt {

using qtcommon::FromUtf8;

Program::Program(std::string separator, std::function<void()> endProgram)
    : window_(model_),
      form_(model_, store_, *this, std::move(separator), std::cerr),
      endProgram_(std::move(endProgram)) {}

Program::~Program() {
    delete about_;
}

void Program::ShowAbout() {
    // One About window: the command brings an open one to the front; a closed
    // one was deleted and loads afresh.
    if (!about_) about_ = new about::AboutWindow();
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void Program::EndProgram() {
    if (about_) about_->close();
    window_.close();
    if (endProgram_) endProgram_();
}

std::string LocaleSeparator() {
    return QLocale::system().decimalPoint().toStdString();
}

void IdentifyApplication() {
    const QString title = FromUtf8(identity::kAppTitle);
    QApplication::setApplicationName(title);
    QApplication::setOrganizationName(title);
    QApplication::setApplicationVersion(FromUtf8(identity::kVersionText));
    QApplication::setDesktopFileName(FromUtf8(identity::kDesktopFileName));
}

}  // namespace app::qt
