// The design window's inputs through real keys: every input reaches the
// session, and the widgets show what it holds; a bad value marks its field
// without moving any input; the target kind and the circuit decide what
// counts, and a target keeps its meaning across circuits; the window starts
// from the calculator's parts and keeps its own inputs between starts.
#include <QSettings>

#include "app/qt/program.h"
#include "app/qt/qt_settings_store.h"
#include "design_window/calculator_parts.h"
#include "tests/design_window/design_window_fixture.h"
#include "tests/qt/qt_test_main.h"

using design_window_test::Std;

class DesignWindowInputsTest : public design_window_test::DesignWindowFixture {
    Q_OBJECT

  private slots:
    // The first inputs ask for what the calculator holds.
    void startsFromTheCalculatorsSavedParts_data() {
        QTest::addColumn<QByteArray>("store");
        QTest::newRow("AstableV1")
            << QByteArray("[Properties]\nRVset=100\nRV1=10\nRV2=47\nCap=0.1\nOpt=0\nRVal=0\n");
        QTest::newRow("Monostable") << QByteArray("[Properties]\nRV1=100\nCap=1\nOpt=1\nRVal=0\n");
    }
    void startsFromTheCalculatorsSavedParts() {
        QFETCH(QByteArray, store);
        WriteStore(store);
        app::qt::QtSettingsStore settings;
        const design_window::Inputs expected = design_window::InputsFor(
            design_window::LoadCalculatorParts(settings, app::qt::LocaleSeparator()));
        Start();
        QVERIFY(Shown().choices == expected.choices);
        QVERIFY(Shown().texts == expected.texts);
        ExpectMirrorsSession();
    }

    // Each input chosen or typed, in turn: the session solves what the
    // widgets show, and the table, the plots, the notes and the buttons show
    // what it holds.
    void eachInputReachesTheSession_data() {
        QTest::addColumn<QStringList>("inputs");  // "name=value", in order
        const auto row = [](const char* tag, const QStringList& inputs) {
            QTest::newRow(tag) << inputs;
        };
        row("chip model icm7555", {"chipModel=icm7555"});
        row("chip model ne555", {"chipModel=ne555"});
        row("resistor series E96", {"rSeries=E96"});
        row("capacitor series E6", {"cSeries=E6"});
        row("potentiometer series E6", {"potSeries=E6"});
        row("supply 12 V", {"supply=12 V"});
        row("resistor minimum 22k", {"rMin=22k"});
        row("resistor maximum 100k", {"rMax=100k"});
        row("capacitor minimum 10n", {"cMin=10n"});
        // Out of reach for the calculator's first parts: the line instead.
        row("capacitor maximum 47n", {"cMax=47n"});
        row("resistor tolerance 5 %", {"rTolerance=5 %"});
        row("capacitor tolerance 1 %", {"cTolerance=1%"});
        row("potentiometer tolerance 10 %, range",
            {"targetKind=Tuning range", "tuningRange=200:2k", "potTolerance=10 %"});
        row("temperature -40 to 85", {"temperature=-40:85"});
        row("a sweep potentiometer", {"duty=", "target=1k", "sweepPot=470k"});
        row("a sweep potentiometer, then a range",
            {"duty=", "target=1k", "sweepPot=470k", "targetKind=Tuning range",
             "tuningRange=200:2k"});
        row("NE555 1 s pulse, electrolytic",
            {"circuit=Monostable", "chipModel=ne555", "target=1 s", "capKind=alu", "stray=10p"});
        row("TLC555 10 s pulse, X7R",
            {"circuit=Monostable", "chipModel=tlc555", "target=10 s", "capKind=x7r", "stray=22p"});
        row("NE555 1 kHz, no stray",
            {"chipModel=ne555", "duty=", "target=1 kHz", "capKind=by value", "stray=0"});
        row("ideal 1 Hz, film, 47 pF",
            {"chipModel=ideal", "duty=", "target=1 Hz", "capKind=film", "stray=47p"});
        row("AstableDiode at 30 %",
            {"chipModel=ne555", "circuit=AstableDiode", "diode=1n4148", "duty=30", "target=1k"});
        row("AstableDiode at 10 %, 1N914",
            {"chipModel=tlc555", "circuit=AstableDiode", "diode=1n914", "duty=10 %", "target=5k"});
        row("AstableDiode, a fixed drop, the pin at 3 V",
            {"chipModel=ideal", "circuit=AstableDiode", "diode=ideal:0.7", "duty=25", "target=2k",
             "control=3 V"});
        row("AstableV1, the pin at 4 V", {"chipModel=ne555", "duty=", "target=1k", "control=4"});
        row("Monostable, the pin at 2 V through 10k",
            {"chipModel=icm7555", "circuit=Monostable", "target=10 ms", "control=2",
             "controlSource=10k"});
        row("the pin swept 1 V to 4 V", {"chipModel=ideal", "target=1k", "control=1:4"});
        row("a VCO over 1.5 V to 4 V",
            {"chipModel=ne555", "control=1.5:4", "targetKind=Tuning range", "tuningRange=1k:2k"});
        // Designs that break a soft rule.
        row("TLC555 at 16 V", {"chipModel=tlc555", "supply=16 V"});
        row("NE555 1 s pulse from 3.6 MOhm",
            {"circuit=Monostable", "chipModel=ne555", "rMin=3.6M", "target=1 s"});
        row("82 pF at 100 kHz, no stray",
            {"cMax=82p", "cMin=10p", "stray=0", "duty=", "target=100k"});
    }
    void eachInputReachesTheSession() {
        QFETCH(QStringList, inputs);
        Start();
        Apply(inputs);
        WaitForTolerance();
        QVERIFY2(Session().Current(), Session().Status().c_str());
        ExpectMirrorsSession();
    }

    // One bad value: its field is marked with the session's reason, no input
    // moves, and the table and plots stay those the session keeps; the good
    // value again clears the mark.
    void aBadValueMarksItsFieldAndKeepsTheResults_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* tag, const char* field, const char* text) {
            QTest::newRow(tag) << QString::fromUtf8(field) << QString::fromUtf8(text);
        };
        row("two prefixes", "target", "4k7k");
        row("letters", "target", "fast");
        row("negative supply", "supply", "-5 V");
        row("empty resistor limit", "rMax", "");
        row("negative tolerance", "rTolerance", "-1 %");
        row("low above high", "temperature", "70:0");
        // The command line's limits.
        row("tolerance of 150 %", "rTolerance", "150");
        row("duty of 100 %", "duty", "100");
        row("faster than any timer", "target", "3.1M");
        row("a sweep potentiometer of none", "sweepPot", "-1");
        row("a negative stray capacitance", "stray", "-10p");
        // The window model has no control pin.
        row("a control voltage in the window model", "control", "3");
        row("a control range upside down", "control", "4:1");
        row("a negative control source", "controlSource", "-1");
        // A pair that cannot hold together: both marked.
        row("R min above R max", "rMin", "20M");
    }
    void aBadValueMarksItsFieldAndKeepsTheResults() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        Start();
        Retype(QStringLiteral("target"), QStringLiteral("3.3k"));
        WaitForTolerance();
        const QString good = TextOf(field.toLatin1().constData());
        // What shows before the last keystroke, which makes the value bad
        // (the text before it may still be good: "4k7" of "4k7k").
        auto* edit = Find<QLineEdit>(field);
        Retype(field, text.chopped(std::min<qsizetype>(1, text.size())));
        if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        WaitForTolerance();
        // Where every input is, to see that no message moves one.
        const auto places = [this] {
            Lay();
            QList<QPoint> at;
            for (QLineEdit* input : window_->findChildren<QLineEdit*>())
                at << input->mapTo(window_.get(), QPoint(0, 0));
            return at;
        };
        const QList<QPoint> inputsAt = places();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClick(edit, text.back().toLatin1());
        Settle();
        QCOMPARE(places(), inputsAt);
        QVERIFY(edit->property("invalid").toBool());
        ExpectMirrorsSession();

        Retype(field, good);
        QVERIFY(!edit->property("invalid").toBool());
        ExpectMirrorsSession();
    }

    // The target kind chosen: what it does not use is disabled, the session
    // reads the other kind, and the Error column is named for its measure.
    void theTargetKindDecidesWhatCounts() {
        Start();
        Retype(QStringLiteral("target"), QStringLiteral("1k"));
        Choose(QStringLiteral("targetKind"), QStringLiteral("Tuning range"));
        ExpectInputsMirrorSession();
        Retype(QStringLiteral("tuningRange"), QStringLiteral("200:2k"));
        QCOMPARE(Session().Request().target.kind, design::TargetKind::Range);
        QCOMPARE(Table()
                     ->model()
                     ->headerData(Table()->model()->columnCount() - 1, Qt::Horizontal)
                     .toString(),
                 QStringLiteral("Span/asked"));
        ExpectMirrorsSession();
        Choose(QStringLiteral("targetKind"), QStringLiteral("Fixed target"));
        QCOMPARE(Session().Request().target.kind, design::TargetKind::Frequency);
        QCOMPARE(Table()
                     ->model()
                     ->headerData(Table()->model()->columnCount() - 2, Qt::Horizontal)
                     .toString(),
                 QStringLiteral("Error"));
        QCOMPARE(Table()
                     ->model()
                     ->headerData(Table()->model()->columnCount() - 1, Qt::Horizontal)
                     .toString(),
                 QStringLiteral("Bench error"));
        ExpectMirrorsSession();
    }

    // Another circuit chosen with the keyboard: the target shown is the one
    // the session converts it to, and is solved as such or marked.
    void switchingCircuitsConvertsTheTarget_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("to");
        QTest::newRow("1 kHz to a 1 ms pulse") << "AstableV1"
                                               << "1k"
                                               << "Monostable";
        QTest::newRow("10 ms to 100 Hz") << "Monostable"
                                         << "10ms"
                                         << "AstableV1";
        QTest::newRow("unreadable, cleared") << "AstableV1"
                                             << "1,5k"
                                             << "Monostable";
    }
    void switchingCircuitsConvertsTheTarget() {
        QFETCH(QString, from);
        QFETCH(QString, target);
        QFETCH(QString, to);
        Start();
        Retype(QStringLiteral("duty"), QString());
        Choose(QStringLiteral("circuit"), from);
        Retype(QStringLiteral("target"), target);
        const design_window::Inputs before = Shown();
        Choose(QStringLiteral("circuit"), to);
        const design_window::Inputs after = design_window::WithCircuit(
            before, Find<QComboBox>(QStringLiteral("circuit"))->currentIndex());
        QCOMPARE(TextOf("target"),
                 Std(after.texts[static_cast<std::size_t>(design_window::FieldId::Target)]));
        ExpectMirrorsSession();
    }

    // Typed a key at a time, the line over the table names the request the
    // table answers, which is the field's text, or says the table is stale.
    void liveTypingNeverShowsAnotherRequest_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a comma for a point") << "1,5k";
        QTest::newRow("an exponent past the doubles") << "1e999";
    }
    void liveTypingNeverShowsAnotherRequest() {
        QFETCH(QString, typed);
        Start();
        Retype(QStringLiteral("duty"), QString());
        auto* edit = Find<QLineEdit>(QStringLiteral("target"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar key : typed) {
            QTest::keyClick(edit, key.toLatin1());
            Settle();
            ExpectInputsMirrorSession();
            ExpectActionsMirrorSession();
        }
        QVERIFY(!Session().Answers());
        ExpectMirrorsSession();
    }

    // Each input says what it takes; the model's note follows the model
    // chosen.
    void everyInputExplainsItself() {
        Start();
        for (const design_window::FieldSpec& spec : design_window::kFields)
            QCOMPARE(Find<QLineEdit>(spec.objectName)->toolTip(),
                     Std(design_window::FieldTip(spec.id)));
        for (const design_window::ChoiceSpec& spec : design_window::kChoices)
            QCOMPARE(Find<QComboBox>(spec.objectName)->toolTip(), Std(spec.tip));
        Choose(QStringLiteral("chipModel"), QStringLiteral("ideal"));
        ExpectInputsMirrorSession();
    }

    // Closed and started again, the window shows the inputs it was left
    // with, and solves them; the calculator's section stays as it was.
    void theWindowKeepsItsInputs() {
        WriteStore("[Properties]\nRV1=50\nRV2=50\nCap=10\nOpt=0\n");
        Start();
        Apply({"circuit=AstableV2", "chipModel=icm7555", "rSeries=E96", "rTolerance=5 %",
               "cMax=47u", "targetKind=Tuning range", "tuningRange=300:3k", "capKind=film",
               "stray=4.7p"});
        const design_window::Inputs left = Shown();
        window_->close();
        window_.reset();
        QSettings store(StorePath(), QSettings::IniFormat);
        QCOMPARE(store.value(QStringLiteral("Properties/RV1")).toString(), QStringLiteral("50"));
        Start();
        QVERIFY(Shown().choices == left.choices);
        QVERIFY(Shown().texts == left.texts);
        QVERIFY2(Session().Answers(), Session().Status().c_str());
        ExpectMirrorsSession();
    }

    // AstableDiode under the window model: the model's box is marked, the
    // table goes stale and nothing is sent on; another model solves it, and
    // still nothing opens in the calculator.
    void theWindowModelRefusesAstableDiode() {
        Start();
        Choose(QStringLiteral("chipModel"), QStringLiteral("window"));
        Retype(QStringLiteral("target"), QStringLiteral("1k"));
        // AstableV2 is the item before AstableDiode: its designs show when
        // the keyboard steps on.
        Choose(QStringLiteral("circuit"), QStringLiteral("AstableV2"));
        QVERIFY(Session().Answers());
        ExpectMirrorsSession();
        // One step down, so that no other circuit is solved on the way.
        auto* circuit = Find<QComboBox>(QStringLiteral("circuit"));
        QTest::keyClick(circuit, Qt::Key_Down);
        QCOMPARE(circuit->currentText(), QStringLiteral("AstableDiode"));
        Settle();
        QVERIFY(Find<QComboBox>(QStringLiteral("chipModel"))->property("invalid").toBool());
        ExpectMirrorsSession();

        Choose(QStringLiteral("chipModel"), QStringLiteral("ideal"));
        QVERIFY(Session().Answers());
        ExpectMirrorsSession();
        // A click on the disabled button saves nothing.
        QTest::mouseClick(Find<QPushButton>(QStringLiteral("openInCalculator")), Qt::LeftButton);
        QCOMPARE(launches_, 0);
    }
};

ORVANTA_QTEST_MAIN(DesignWindowInputsTest)
#include "design_window_inputs_test.moc"
