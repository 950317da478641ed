// A running program for the Qt tests: the real window, started with its
// window exposed, its elements found by their names, and a count of the times
// it asked to end.
#pragma once

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "app/qt/program.h"

class ProgramUnderTest {
  public:
    explicit ProgramUnderTest(std::string separator = ".")
        : program(std::move(separator), [this] { ++ended; }) {
        program.Start();
        exposed = QTest::qWaitForWindowExposed(&program.Window());
    }

    app::qt::MainWindow& Window() { return program.Window(); }

    // The element or menu command called `name`; a missing one ends the test
    // program, as no test can go on without it.
    template <class T = QWidget>
    T* Find(const QString& name) {
        T* found = program.Window().findChild<T*>(name);
        if (!found) qFatal("the window has no %s", qPrintable(name));
        return found;
    }
    QString Caption(const QString& label) { return Find<QLabel>(label)->text(); }

    // Replaces a text box's text as a user does: select all, delete, type.
    void Retype(const QString& box, const QString& text) {
        auto* edit = Find<QLineEdit>(box);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void ChooseMenu(const QString& command) { Find<QAction>(command)->trigger(); }

    app::qt::Program program;
    bool exposed = false;
    int ended = 0;
};

// Saves a picture of `window` to the build's screenshot folder, marked with
// the scale it was drawn at when that is not 1.
inline void SaveScreenshot(QWidget& window, const QString& name) {
    QDir().mkpath(QStringLiteral(ORVANTA_SCREENSHOTS));
    const qreal scale = window.devicePixelRatioF();
    const QString suffix = scale == 1 ? QString() : QStringLiteral("-x%1").arg(scale);
    window.grab().save(QStringLiteral(ORVANTA_SCREENSHOTS "/%1%2.png").arg(name, suffix));
}
