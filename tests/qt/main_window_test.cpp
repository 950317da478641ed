// The real main window driven through real input: keys, mouse clicks and
// drags on the widgets, found by their element names.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <memory>

#include "app/qt/program.h"
#include "tests/qt/qt_test_main.h"

namespace {

QString Caption(QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// The centre of one part of the scroll bar (thumb, arrows) in its coordinates.
QPoint PartOf(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<app::qt::Program> program_;
    int ended_ = 0;

    QWidget* Window() { return &program_->Window(); }
    template <class T>
    T* Find(const char* name) {
        auto* widget = Window()->findChild<T*>(QString::fromLatin1(name));
        if (!widget) qFatal("no element %s", name);
        return widget;
    }
    void Start(const QString& separator = QStringLiteral(".")) {
        program_ =
            std::make_unique<app::qt::Program>(separator.toStdString(), [this] { ++ended_; });
        program_->Start();
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
    }
    void Retype(const char* box, const QString& text) {
        auto* edit = Find<QLineEdit>(box);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void Screenshot(const QString& name) {
        QDir().mkpath(QStringLiteral(ORVANTA_SCREENSHOTS));
        Window()->grab().save(QStringLiteral(ORVANTA_SCREENSHOTS "/%1.png").arg(name));
    }

  private slots:
    void init() {
        QSettings(QStringLiteral("Orvanta"), QStringLiteral("Orvanta")).clear();
        ended_ = 0;
    }
    void cleanup() { program_.reset(); }

    void firstStartShowsTheDefaults() {
        Start();
        QCOMPARE(Caption(Window(), "lblRV1"), QStringLiteral("RV1= 5.0K"));
        QCOMPARE(Caption(Window(), "lblFreq"), QStringLiteral("0.929032 Hz"));
        QCOMPARE(Caption(Window(), "lblPer"), QStringLiteral("1.076 Sec"));
        QCOMPARE(Caption(Window(), "lblDuty"), QStringLiteral("67.74% Hi"));
        QCOMPARE(Window()->windowTitle(),
                 QStringLiteral("7555 V1.2  Freq = 1.44 / [(RV1+R1) + 2*R2] * C"));
        QVERIFY(Find<QRadioButton>("Opt1(0)")->isChecked());
        QCOMPARE(Find<QScrollBar>("hsRV1")->value(), 500);
        QCOMPARE(program_->Window().ClientArea()->size(), QSize(375, 272));
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>("txtTop"));
        Screenshot(QStringLiteral("main-window-first-start"));
    }

    void enterRecalculatesAndOtherKeysOnlyType_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("freq");
        QTest::newRow("Return recalculates") << int(Qt::Key_Return) << "1.31267 Hz";
        QTest::newRow("keypad Enter recalculates") << int(Qt::Key_Enter) << "1.31267 Hz";
        QTest::newRow("Tab only moves the focus") << int(Qt::Key_Tab) << "0.929032 Hz";
        QTest::newRow("Space only types") << int(Qt::Key_Space) << "0.929032 Hz";
    }
    void enterRecalculatesAndOtherKeysOnlyType() {
        QFETCH(int, key);
        QFETCH(QString, freq);
        Start();
        Retype("txtTop", QStringLiteral("4.7k"));
        QCOMPARE(Caption(Window(), "lblFreq"), QStringLiteral("0.929032 Hz"));  // typing alone
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(Caption(Window(), "lblFreq"), freq);
    }

    void enterStillReachesTheFocusedBox() {
        Start();
        auto* box = Find<QLineEdit>("txtCap");
        box->setFocus();
        QSignalSpy returned(box, &QLineEdit::returnPressed);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(returned.count(), 1);
    }

    // Run once as is and once under LC_ALL=de_DE.UTF-8: the results are
    // written with the locale's separator.
    void startsWithTheSystemLocalesSeparator() {
        const bool german = qgetenv("LC_ALL").startsWith("de_DE");
        program_ = std::make_unique<app::qt::Program>(app::qt::LocaleSeparator(), [] {});
        program_->Start();
        QCOMPARE(Caption(Window(), "lblFreq"),
                 german ? QStringLiteral("0,929032 Hz") : QStringLiteral("0.929032 Hz"));
        QCOMPARE(Caption(Window(), "lblRV1"),
                 german ? QStringLiteral("RV1= 5,0K") : QStringLiteral("RV1= 5.0K"));
    }

    void enterRecalculatesWhereverTheFocusIs_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("in the slider") << "hsRV1";
        QTest::newRow("on an option button") << "Opt1(0)";
        QTest::newRow("in another text box") << "txtRV1";
    }
    void enterRecalculatesWhereverTheFocusIs() {
        QFETCH(QString, focus);
        Start();
        Retype("txtCap", QStringLiteral("20"));
        auto* target = Window()->findChild<QWidget*>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(Caption(Window(), "lblFreq"), QStringLiteral("0.464516 Hz"));
    }

    void draggingTheThumbUpdatesDuringTheDrag() {
        Start();
        auto* bar = Find<QScrollBar>("hsRV1");
        const QPoint thumb = PartOf(bar, QStyle::SC_ScrollBarSlider);
        QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
        QStringList seen;
        for (int dx = 5; dx <= 30; dx += 5) {
            QTest::mouseMove(bar, thumb + QPoint(dx, 0));
            seen << Caption(Window(), "lblRV1");
        }
        QVERIFY2(bar->isSliderDown(), "the thumb is still held");
        QVERIFY2(seen.first() != QStringLiteral("RV1= 5.0K"), qPrintable(seen.join(u',')));
        seen.removeDuplicates();
        QVERIFY2(seen.size() >= 3, qPrintable(seen.join(u',')));
        const QString duringDrag = Caption(Window(), "lblFreq");
        QVERIFY(duringDrag != QStringLiteral("0.929032 Hz"));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(30, 0));
        QCOMPARE(Caption(Window(), "lblFreq"), duringDrag);
    }

    void arrowClickMovesOneStep_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("value");
        QTest::newRow("right arrow") << int(QStyle::SC_ScrollBarAddLine) << 501;
        QTest::newRow("left arrow") << int(QStyle::SC_ScrollBarSubLine) << 499;
    }
    void arrowClickMovesOneStep() {
        QFETCH(int, part);
        QFETCH(int, value);
        Start();
        Retype("txtRV1", QStringLiteral("1000"));  // so that one step shows in the caption
        auto* bar = Find<QScrollBar>("hsRV1");
        QTest::mouseClick(bar, Qt::LeftButton, {}, PartOf(bar, QStyle::SubControl(part)));
        QCOMPARE(bar->value(), value);
        QCOMPARE(Caption(Window(), "lblRV1"),
                 QStringLiteral("RV1= %1.0K").arg(value));  // recalculated with the new text
    }

    void doubleClickOnThePotentiometerCentresTheSlider() {
        QSettings(QStringLiteral("Orvanta"), QStringLiteral("Orvanta"))
            .setValue(QStringLiteral("Properties/RVal"), QStringLiteral("100"));
        Start();
        auto* bar = Find<QScrollBar>("hsRV1");
        QCOMPARE(bar->value(), 100);
        QCOMPARE(Caption(Window(), "lblRV1"), QStringLiteral("RV1= 1.0K"));
        QTest::mouseDClick(Find<QLabel>("lblRV1"), Qt::LeftButton);
        QCOMPARE(bar->value(), 500);
        QCOMPARE(Caption(Window(), "lblRV1"), QStringLiteral("RV1= 5.0K"));
        QCOMPARE(Caption(Window(), "lblFreq"), QStringLiteral("0.929032 Hz"));
    }

    void eachCircuitShowsItsResults_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("freq");
        QTest::addColumn<QString>("per");
        QTest::addColumn<QString>("duty");
        QTest::newRow("AstableV1") << "Opt1(0)"
                                   << "7555 V1.2  Freq = 1.44 / [(RV1+R1) + 2*R2] * C"
                                   << "0.464516 Hz"
                                   << "2.153 Sec"
                                   << "67.74% Hi";
        // Monostable leaves the frequency and duty labels as AstableV1 left them.
        QTest::newRow("Monostable") << "Opt1(1)"
                                    << "7555 V1.2  Period= 1.1*(RV1+R1) *C"
                                    << "0.929032 Hz"
                                    << "1.21 Sec"
                                    << "67.74% Hi";
        QTest::newRow("AstableV2") << "Opt1(2)"
                                   << "755 V1.2  Freq = 1 / 1.4 * [RV1+R1] * C"
                                   << "0.649 Hz"
                                   << "1.54 Sec"
                                   << " 50% Hi";
    }
    void eachCircuitShowsItsResults() {
        QFETCH(QString, option);
        QFETCH(QString, title);
        QFETCH(QString, freq);
        QFETCH(QString, per);
        QFETCH(QString, duty);
        Start();
        QTest::mouseClick(Window()->findChild<QRadioButton*>(option), Qt::LeftButton);
        QCOMPARE(Window()->windowTitle(), title);
        Retype("txtCap", QStringLiteral("20"));
        QTest::keyClick(Find<QLineEdit>("txtCap"), Qt::Key_Return);
        QCOMPARE(Caption(Window(), "lblFreq"), freq);
        QCOMPARE(Caption(Window(), "lblPer"), per);
        QCOMPARE(Caption(Window(), "lblDuty"), duty);
        Screenshot(QStringLiteral("main-window-") + QString::fromLatin1(QTest::currentDataTag()));
    }

    void commaLocaleWritesCommasAndReadsPeriods() {
        Start(QStringLiteral(","));
        Retype("txtTop", QStringLiteral("4.7"));
        QTest::keyClick(Find<QLineEdit>("txtTop"), Qt::Key_Return);
        QCOMPARE(Caption(Window(), "lblFreq"), QStringLiteral("1,31267 Hz"));
        QCOMPARE(Caption(Window(), "lblRV1"), QStringLiteral("RV1= 5,0K"));
        QCOMPARE(Caption(Window(), "lblDuty"), QStringLiteral("54,42% Hi"));
    }

    void exitSaveEndsTheProgram() {
        Start();
        auto* exit = Window()->findChild<QAction*>(QStringLiteral("mnuExit"));
        QVERIFY(exit);
        QCOMPARE(exit->text(), QStringLiteral("Exit&&Save"));
        exit->trigger();
        QCOMPARE(ended_, 1);
        QVERIFY(!Window()->isVisible());
    }
};

ORVANTA_QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
