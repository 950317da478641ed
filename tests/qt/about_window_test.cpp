// The About window opened from the main window's menu and closed through
// real input: keys and mouse clicks on its widgets, found by element name;
// and the application's icon both windows carry.
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <memory>

#include "about/app_icon.h"
#include "tests/qt/program_under_test.h"
#include "tests/qt/qt_test_main.h"

namespace {

enum class Input { Return, KeypadEnter, Escape, ClickOk, CloseBox };

QWidgetList AboutWindows() {
    QWidgetList found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("frmAbout")) found << window;
    return found;
}

QString Caption(QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Notes whether a window had an icon when its first frame was painted.
class FirstPaint final : public QObject {
  public:
    bool seen = false;
    bool hadIcon = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen && event->type() == QEvent::Paint) {
            seen = true;
            hadIcon = !static_cast<QWidget*>(watched)->windowIcon().isNull();
        }
        return false;
    }
};

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

}  // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ProgramUnderTest> run_;

    QWidget* MainWindow() { return &run_->Window(); }
    void Start() {
        run_ = std::make_unique<ProgramUnderTest>();
        QVERIFY(run_->exposed);
    }
    void ChooseMenu(const char* name) { run_->ChooseMenu(QString::fromLatin1(name)); }
    // "About" from the menu; the one About window there is, once it is active.
    QWidget* ChooseAbout() {
        ChooseMenu("mnuAbout");
        const QWidgetList windows = AboutWindows();
        if (windows.size() != 1 || !QTest::qWaitForWindowActive(windows.front())) return nullptr;
        return windows.front();
    }
    static void ExpectLoaded(QWidget* about) {
        QCOMPARE(about->windowTitle(), QStringLiteral("About Orvanta"));
        QCOMPARE(Caption(about, "lblTitle"), QStringLiteral("Orvanta"));
        QCOMPARE(Caption(about, "lblVersion"), QStringLiteral("Version 1.0.0"));
        QCOMPARE(Caption(about, "lblDescription"), QStringLiteral("App Description"));
        QCOMPARE(Caption(about, "lblDisclaimer"), QStringLiteral("Warning: ..."));
    }

  private slots:
    void cleanup() { run_.reset(); }

    void opensLoadedWithOkFocused() {
        Start();
        QWidget* about = ChooseAbout();
        QVERIFY(about);
        ExpectLoaded(about);
        auto* icon = about->findChild<QLabel*>(QStringLiteral("picIcon"));
        QVERIFY(icon && icon->isVisible());
        QCOMPARE(icon->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
        QCOMPARE(icon->size(), QSize(36, 36));
        for (QWidget* window : {about, MainWindow()})
            QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
        QCOMPARE(FocusName(), QStringLiteral("cmdOK"));
        QCOMPARE(about->font(), MainWindow()->font());

        QCOMPARE(about->geometry(), QRect(156, 129, 382, 237));  // client area, not frame
        QCOMPARE(about->minimumSize(), about->maximumSize());
        const Qt::WindowFlags flags = about->windowFlags();
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowTitleHint);

        const QColor face = about->palette().color(QPalette::Button);
        for (const char* name : {"lblTitle", "lblDescription", "lblDisclaimer", "lblVersion"}) {
            auto* label = about->findChild<QLabel*>(QString::fromLatin1(name));
            const QColor text = QByteArray(name) == "lblVersion"
                                    ? about->palette().color(QPalette::ButtonText)
                                    : QColor(Qt::black);
            QCOMPARE(label->palette().color(label->foregroundRole()), text);
        }

        const QImage shot = about->grab().toImage();
        QCOMPARE(shot.pixelColor(4, 4), face);      // the window
        QCOMPARE(shot.pixelColor(320, 140), face);  // an empty part of lblDescription
        QCOMPARE(shot.pixelColor(190, 163), QColor(128, 128, 128));  // the etched rule
        QCOMPARE(shot.pixelColor(190, 164), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(190, 165), QColor(Qt::white));
        QDir().mkpath(QStringLiteral(ORVANTA_SCREENSHOTS));
        QVERIFY(shot.save(QStringLiteral(ORVANTA_SCREENSHOTS "/about-window.png")));
    }

    void tabVisitsOnlyOkAndTheIcon() {
        Start();
        QVERIFY(ChooseAbout());
        QStringList visited;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << FocusName();
        }
        QCOMPARE(visited, QStringList({"picIcon", "cmdOK", "picIcon", "cmdOK"}));
    }

    // Enter and Esc press OK, as the default and the cancel button; the
    // close box closes the window without it.
    void closes_data() {
        QTest::addColumn<Input>("input");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("okClicks");
        QTest::newRow("Return on OK") << Input::Return << "cmdOK" << 1;
        QTest::newRow("Return on the icon") << Input::Return << "picIcon" << 1;
        QTest::newRow("keypad Enter on the icon") << Input::KeypadEnter << "picIcon" << 1;
        QTest::newRow("Esc on OK") << Input::Escape << "cmdOK" << 1;
        QTest::newRow("Esc on the icon") << Input::Escape << "picIcon" << 1;
        QTest::newRow("OK clicked") << Input::ClickOk << "picIcon" << 1;
        QTest::newRow("close box") << Input::CloseBox << "cmdOK" << 0;
    }
    void closes() {
        QFETCH(Input, input);
        QFETCH(QString, focus);
        QFETCH(int, okClicks);
        Start();
        QPointer<QWidget> about = ChooseAbout();
        QVERIFY(about);
        auto* ok = about->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        QSignalSpy clicked(ok, &QPushButton::clicked);
        for (int i = 0; i < 3 && FocusName() != focus; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), focus);

        switch (input) {
            case Input::Return: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
            case Input::KeypadEnter:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case Input::Escape: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
            case Input::ClickOk: QTest::mouseClick(ok, Qt::LeftButton); break;
            case Input::CloseBox:
                // The offscreen platform draws no frame; this is the request the
                // window system sends when its close box is clicked.
                about->windowHandle()->close();
                break;
        }
        QCOMPARE(clicked.count(), okClicks);
        QTRY_VERIFY(about.isNull());
        QVERIFY(!run_->program.AboutWindow());
        QVERIFY(MainWindow()->isVisible());
        QCOMPARE(run_->ended, 0);
    }

    void aboutAgainBringsTheOpenWindowForward() {
        Start();
        QWidget* about = ChooseAbout();
        QVERIFY(about);
        MainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainWindow()));
        QCOMPARE(ChooseAbout(), about);
        QCOMPARE(AboutWindows().size(), 1);
        QCOMPARE(QApplication::activeWindow(), about);
    }

    void reopenedWindowLoadsAfresh() {
        Start();
        QPointer<QWidget> first = ChooseAbout();
        QVERIFY(first);
        QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QTRY_VERIFY(first.isNull());
        QWidget* second = ChooseAbout();
        QVERIFY(second);
        ExpectLoaded(second);
        QCOMPARE(FocusName(), QStringLiteral("cmdOK"));
    }

    // Each size comes from the file that holds it, or from the next larger
    // one scaled down, and is never larger than asked for.
    void iconDrawsEachSizeFromItsFile_data() {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("file");
        QTest::newRow("16, its own file") << QSize(16, 16) << 16 << 16;
        QTest::newRow("32, its own file") << QSize(32, 32) << 32 << 32;
        QTest::newRow("256, its own file") << QSize(256, 256) << 256 << 256;
        QTest::newRow("24, the 32 scaled down") << QSize(24, 24) << 24 << 32;
        QTest::newRow("100, the 128 scaled down") << QSize(100, 100) << 100 << 128;
        QTest::newRow("512, the largest there is") << QSize(512, 512) << 256 << 256;
        QTest::newRow("64x48, the square inside") << QSize(64, 48) << 48 << 48;
    }
    void iconDrawsEachSizeFromItsFile() {
        QFETCH(QSize, asked);
        QFETCH(int, side);
        QFETCH(int, file);
        const QIcon icon = about::AppIcon();
        QCOMPARE(icon.actualSize(asked), QSize(side, side));
        // The file scaled as a pixmap scales it, with its colours
        // premultiplied by their opacity.
        const QImage expected =
            QImage(QStringLiteral(":/orvanta/orvanta-%1.png").arg(file))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QImage drawn = icon.pixmap(asked).toImage();
        QCOMPARE(drawn.size(), QSize(side, side));
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
    }

    // The main window's first frame goes without the icon; the window has it
    // right after.
    void mainWindowGetsTheIconAfterItsFirstFrame() {
        app::qt::Program program(".", [] {});
        FirstPaint firstPaint;
        program.Window().installEventFilter(&firstPaint);
        program.Start();
        QVERIFY(QTest::qWaitForWindowExposed(&program.Window()));
        QTRY_VERIFY(firstPaint.seen);
        QVERIFY(!firstPaint.hadIcon);
        QList<QSize> sizes;
        for (int side : about::kIconSizes) sizes << QSize(side, side);
        QTRY_COMPARE(program.Window().windowIcon().availableSizes(), sizes);
    }

    void exitSaveClosesTheAboutWindow() {
        Start();
        QPointer<QWidget> about = ChooseAbout();
        QVERIFY(about);
        ChooseMenu("mnuExit");
        QCOMPARE(run_->ended, 1);
        QTRY_VERIFY(about.isNull());
        QVERIFY(!MainWindow()->isVisible());
    }
};

ORVANTA_QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
