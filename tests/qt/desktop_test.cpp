// The main window as a desktop user meets it beyond the mouse: what a screen
// reader finds in the accessible tree, the keys and the wheel on the wiper,
// the keyboard reaching every control and both menu commands, and a dark
// theme that keeps every caption readable. The offscreen platform has no
// accessibility bridge, so what reaches a screen reader over the bus, and the
// announcement of each new result, is read by tests/atspi.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyleFactory>
#include <QWheelEvent>
#include <memory>

#include "app/qt/element_widgets.h"
#include "tests/qt/program_under_test.h"
#include "tests/qt/qt_test_main.h"
#include "view/element_table.h"

namespace {

QAccessibleInterface* FindByName(QAccessibleInterface* root, const QString& name) {
    if (root->text(QAccessible::Name) == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* found = FindByName(root->child(i), name)) return found;
    return nullptr;
}

// A wheel turned by `notches` (positive: rolled down, towards the user) over
// the middle of `widget`.
void Wheel(QWidget* widget, int notches) {
    const QPoint at = widget->rect().center();
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ProgramUnderTest> run_;

    QWidget* Client() { return run_->Window().ClientArea(); }
    void Start() {
        run_ = std::make_unique<ProgramUnderTest>();
        QVERIFY(run_->exposed);
    }

  private slots:
    void init() { QSettings(QStringLiteral("Orvanta"), QStringLiteral("Orvanta")).clear(); }
    void cleanup() { run_.reset(); }

    void screenReaderFindsNamesRolesAndValues_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("value");
        QTest::newRow("R1 box") << "R1, kilo-ohms" << int(QAccessible::EditableText) << "50";
        QTest::newRow("R2 box") << "R2, kilo-ohms" << int(QAccessible::EditableText) << "50";
        QTest::newRow("RV1 box") << "RV1 full value, kilo-ohms" << int(QAccessible::EditableText)
                                 << "10";
        QTest::newRow("C box") << "C, microfarads" << int(QAccessible::EditableText) << "10";
        QTest::newRow("potentiometer")
            << "RV1 effective value" << int(QAccessible::StaticText) << "RV1= 5.0K";
        QTest::newRow("frequency") << "Frequency" << int(QAccessible::StaticText) << "0.929032 Hz";
        QTest::newRow("period") << "Period" << int(QAccessible::StaticText) << "1.076 Sec";
        QTest::newRow("duty cycle") << "Duty cycle" << int(QAccessible::StaticText) << "67.74% Hi";
        QTest::newRow("circuit") << "AstableV1" << int(QAccessible::RadioButton) << "";
    }
    void screenReaderFindsNamesRolesAndValues() {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, value);
        Start();
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&run_->Window());
        QAccessibleInterface* element = FindByName(root, name);
        QVERIFY2(element, qPrintable(name));
        QCOMPARE(int(element->role()), role);
        QVERIFY(!element->text(QAccessible::Description).isEmpty());
        if (value.isEmpty()) return;
        // The text interface is what the AT-SPI bridge publishes; the value is
        // what other platforms read.
        QAccessibleTextInterface* text = element->textInterface();
        QVERIFY2(text, qPrintable(name));
        QCOMPARE(text->text(0, text->characterCount()), value);
        QCOMPARE(element->text(QAccessible::Value), value);
    }

    void screenReaderReadsTheWiperAsAValue() {
        Start();
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&run_->Window());
        QAccessibleInterface* wiper = FindByName(root, QStringLiteral("RV1 wiper"));
        QVERIFY(wiper && wiper->valueInterface());
        QCOMPARE(int(wiper->role()), int(QAccessible::ScrollBar));
        QCOMPARE(wiper->valueInterface()->currentValue().toInt(), 500);
        QCOMPARE(wiper->valueInterface()->maximumValue().toInt(), 1000);
    }

    // The keys and the wheel move the thumb as they point on a horizontal
    // scroll bar, the wheel as far as on a plain one.
    void keysAndWheelMoveTheWiper_data() {
        QTest::addColumn<int>("key");      // 0: the wheel
        QTest::addColumn<int>("notches");  // wheel notches, positive rolled down
        QTest::addColumn<int>("value");
        QTest::newRow("Right steps right") << int(Qt::Key_Right) << 0 << 501;
        QTest::newRow("Down steps right") << int(Qt::Key_Down) << 0 << 501;
        QTest::newRow("Left steps left") << int(Qt::Key_Left) << 0 << 499;
        QTest::newRow("Up steps left") << int(Qt::Key_Up) << 0 << 499;
        QTest::newRow("Page Down pages right") << int(Qt::Key_PageDown) << 0 << 510;
        QTest::newRow("Page Up pages left") << int(Qt::Key_PageUp) << 0 << 490;
        QTest::newRow("End goes to the full value") << int(Qt::Key_End) << 0 << 1000;
        QTest::newRow("Home goes to zero") << int(Qt::Key_Home) << 0 << 0;
        QTest::newRow("wheel down moves right") << 0 << 1 << 503;
        QTest::newRow("wheel up moves left") << 0 << -1 << 497;
    }
    void keysAndWheelMoveTheWiper() {
        QFETCH(int, key);
        QFETCH(int, notches);
        QFETCH(int, value);
        Start();
        auto* bar = run_->Find<QScrollBar>("hsRV1");
        bar->setFocus();
        if (key != 0) {
            QTest::keyClick(bar, Qt::Key(key));
        } else {
            QScrollBar plain(Qt::Horizontal);
            plain.setRange(bar->minimum(), bar->maximum());
            plain.setValue(bar->value());
            plain.resize(bar->size());
            Wheel(&plain, notches);
            Wheel(bar, notches);
            QCOMPARE(bar->value(), plain.value());
        }
        QCOMPARE(bar->value(), value);
        QCOMPARE(run_->Find<QLabel>("lblRV1")->text(),
                 QStringLiteral("RV1= %1K").arg(QString::number(value / 100.0, 'f', 1)));
    }

    void keyboardChoosesACircuit() {
        Start();
        auto* first = run_->Find<QRadioButton>("Opt1(0)");
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Down);
        QVERIFY(run_->Find<QRadioButton>("Opt1(1)")->isChecked());
        QCOMPARE(run_->Window().windowTitle(),
                 QStringLiteral("7555 V1.2  Period= 1.1*(RV1+R1) *C"));
        QVERIFY(!run_->Find<QLineEdit>("txtBot")->isVisible());
    }

    void keyboardReachesBothMenuCommands() {
        Start();
        QTest::keyClick(&run_->Window(), Qt::Key_F1);
        QWidget* about = run_->program.AboutWindow();
        QVERIFY(about && about->isVisible());
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(!run_->program.AboutWindow());
        QApplication::setActiveWindow(&run_->Window());
        QTest::keyClick(run_->Find<QLineEdit>("txtTop"), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(run_->ended, 1);
        QCOMPARE(QSettings(QStringLiteral("Orvanta"), QStringLiteral("Orvanta"))
                     .value(QStringLiteral("Properties/RVal"))
                     .toString(),
                 QStringLiteral("500"));
    }

    // Fusion with a dark palette: every caption in a system colour stays
    // readable against what it is drawn on.
    void darkThemeKeepsCaptionsReadable() {
        const QPalette light = QApplication::palette();
        const QString style = QApplication::style()->name();  // setStyle deletes the old one
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        dark.setColor(QPalette::HighlightedText, Qt::white);
        QApplication::setPalette(dark);
        Start();
        QCOMPARE(Client()->palette().color(QPalette::Button), QColor(0x35, 0x35, 0x35));
        for (const view::Element& e : view::kElements) {
            auto* w = Client()->findChild<QWidget*>(
                QString::fromUtf8(e.name.data(), qsizetype(e.name.size())));
            QColor text, back;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                text = label->palette().color(label->foregroundRole());
                back = label->palette().color(label->backgroundRole());
            } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
                text = box->palette().color(QPalette::Text);
                back = box->palette().color(QPalette::Base);
            } else {
                continue;
            }
            QVERIFY2(app::qt::Contrast(text, back) >= 3.0,
                     qPrintable(w->objectName() + ": " + text.name() + " on " + back.name()));
        }
        SaveScreenshot(run_->Window(), QStringLiteral("main-window-dark"));
        run_.reset();
        QApplication::setPalette(light);
        QApplication::setStyle(style);
    }
};

ORVANTA_QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
