// The settings file as the running program keeps it: what one run saves the
// next run shows, hand edits show as written, and a save that cannot reach the
// file says so without keeping the program from ending.
#include <unistd.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryFile>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

#include "app/qt/program.h"
#include "tests/qt/qt_test_main.h"
#include "tests/qt/settings_files.h"

using namespace Qt::StringLiterals;

namespace {

// What reaches standard error, the real file descriptor, while `run` runs.
QByteArray CaptureStandardError(const std::function<void()>& run) {
    QTemporaryFile sink;
    if (!sink.open()) return "cannot capture standard error";
    std::cerr.flush();
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(sink.handle(), STDERR_FILENO);
    run();
    std::cerr.flush();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    QFile written(sink.fileName());
    if (!written.open(QIODevice::ReadOnly)) return "cannot read captured standard error";
    return written.readAll();
}

// Types as a keyboard would: characters outside ASCII arrive, as from a
// keyboard layout or input method, as key events carrying their text.
void Type(QLineEdit* box, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Clicks into the box, selects all, deletes and types, as a user would.
void Retype(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    Type(box, text);
}

// A key on the slider (none when 0), then clicks on its right arrow (a
// positive count) or its left arrow. The arrows, unlike the arrow keys, move
// the same way in every style.
void MoveSlider(QScrollBar* slider, int key, int arrowClicks) {
    if (key != 0) QTest::keyClick(slider, static_cast<Qt::Key>(key));
    const int y = slider->height() / 2;
    const QPoint arrow = arrowClicks > 0 ? QPoint(slider->width() - 3, y) : QPoint(2, y);
    for (int i = 0; i < std::abs(arrowClicks); ++i)
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, arrow);
}

}  // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<app::qt::Program> program_;
    int ended_ = 0;

    app::qt::MainWindow& Window() { return program_->Window(); }

    template <class W>
    W* Find(const QString& name) {
        W* found = Window().findChild<W*>(name);
        if (found == nullptr) qFatal("the window has no %s", qPrintable(name));
        return found;
    }
    QLineEdit* Box(const QString& name) { return Find<QLineEdit>(name); }
    QRadioButton* Option(int index) { return Find<QRadioButton>(u"Opt1(%1)"_s.arg(index)); }

    void StartProgram() {
        program_.reset();
        program_ = std::make_unique<app::qt::Program>(".", [this] { ++ended_; });
        program_->Start();
        QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    }

    void ExitAndSave() { Find<QAction>("mnuExit")->trigger(); }

  private slots:
    void init() {
        program_.reset();
        ended_ = 0;
        ClearStore();
    }

    void cleanup() { program_.reset(); }

    void roundTrip_data() {
        QTest::addColumn<QStringList>("texts");  // txtTop, txtBot, txtRV1, txtCap
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("sliderKey");
        QTest::addColumn<int>("arrowClicks");
        QTest::addColumn<int>("sliderValue");

        const int home = Qt::Key_Home;
        const int end = Qt::Key_End;
        QTest::newRow("each box keeps its own text")
            << QStringList{"47", "22", "100", "3.3"} << 2 << 0 << 3 << 503;
        QTest::newRow("blanks at either end")
            << QStringList{"  4.7k ", " 1", "2 ", "   "} << 1 << end << 0 << 1000;
        QTest::newRow("commas") << QStringList{"1,5", "1, 5", ",", "1,,2,"} << 2 << home << 0 << 0;
        QTest::newRow("double quotes")
            << QStringList{"\"47\"", "\"", "a\"b\"c", "\"1, 5\""} << 1 << 0 << -2 << 498;
        QTest::newRow("single quotes")
            << QStringList{"'47'", "'", "it's", "'1, 5'"} << 0 << end << -1 << 999;
        QTest::newRow("backslashes")
            << QStringList{"\\", "a\\b", "\\n", "1\\"} << 2 << home << 2 << 2;
        QTest::newRow("equals signs") << QStringList{"=", "a=b", "=5", "5="} << 1 << 0 << 1 << 501;
        QTest::newRow("semicolons") << QStringList{";", "1;2", ";x", "x ;y"} << 2 << 0 << -1 << 499;
        QTest::newRow("hash at the start")
            << QStringList{"#", "#47", "# 1", "#;x"} << 1 << end << 0 << 1000;
        QTest::newRow("at sign at the start")
            << QStringList{"@foo", "@", "@@x", "@Variant(1)"} << 2 << home << 0 << 0;
        QTest::newRow("non-ASCII letters")
            << QStringList{u"Ωµ ÄÖ 電"_s, u"Ω"_s, u"µF"_s, u"電"_s} << 1 << 0 << 3 << 503;
        QTest::newRow("empty texts") << QStringList{"", "", "", ""} << 2 << 0 << 0 << 500;
    }

    void roundTrip() {
        QFETCH(QStringList, texts);
        QFETCH(int, option);
        QFETCH(int, sliderKey);
        QFETCH(int, arrowClicks);
        QFETCH(int, sliderValue);

        const std::array<const char*, 4> boxes{"txtTop", "txtBot", "txtRV1", "txtCap"};
        StartProgram();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            Retype(Box(boxes[i]), texts[i]);
            QCOMPARE(Box(boxes[i])->text(), texts[i]);  // the keys reached the box
        }
        QTest::mouseClick(Option(option), Qt::LeftButton);
        QVERIFY(Option(option)->isChecked());
        auto* slider = Find<QScrollBar>("hsRV1");
        MoveSlider(slider, sliderKey, arrowClicks);
        QCOMPARE(slider->value(), sliderValue);
        ExitAndSave();
        QCOMPARE(ended_, 1);

        StartProgram();
        for (std::size_t i = 0; i < boxes.size(); ++i) QCOMPARE(Box(boxes[i])->text(), texts[i]);
        QVERIFY(Option(option)->isChecked());
        QCOMPARE(Find<QScrollBar>("hsRV1")->value(), sliderValue);
    }

    void handEditedText_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");

        QTest::newRow("comma") << "txtCap" << QByteArray("[Properties]\nCap=1,5\n") << "1,5";
        QTest::newRow("blank after a comma")
            << "txtCap" << QByteArray("[Properties]\nCap=1, 5\n") << "1, 5";
        QTest::newRow("blanks around commas")
            << "txtTop" << QByteArray("[Properties]\nRV1=a , b ,c,\n") << "a , b ,c,";
        QTest::newRow("empty item between commas")
            << "txtBot" << QByteArray("[Properties]\nRV2=1,, 2\n") << "1,, 2";
        QTest::newRow("non-ASCII around a comma")
            << "txtRV1" << QByteArray("[Properties]\nRVset=Ω, µ\n") << u"Ω, µ"_s;
        QTest::newRow("blanks at the ends trimmed as for any value")
            << "txtCap" << QByteArray("[Properties]\nCap =  1, 5 \n") << "1, 5";
        QTest::newRow("comment after a listed value")
            << "txtCap" << QByteArray("[Properties]\nCap=1, 5 ;was 10\n") << "1, 5";
        QTest::newRow("last of a repeated key")
            << "txtCap" << QByteArray("[Properties]\nCap=1, 5\nCap=2, 6\n") << "2, 6";
        QTest::newRow("same key in another section ignored")
            << "txtCap"
            << QByteArray("[Other]\nCap=9, 9\n[Properties]\nCap=1, 5\n[More]\nCap=8, 8\n")
            << "1, 5";
        QTest::newRow("quoted value")
            << "txtCap" << QByteArray("[Properties]\nCap=\"1, 5\"\n") << "1, 5";
        QTest::newRow("at sign at the start")
            << "txtCap" << QByteArray("[Properties]\nCap=@foo\n") << "@foo";
        QTest::newRow("empty value is not the default")
            << "txtCap" << QByteArray("[Properties]\nCap=\n") << "";
        QTest::newRow("missing key gives the default")
            << "txtCap" << QByteArray("[Properties]\nRV1=7\n") << "10";
    }

    void handEditedText() {
        QFETCH(QString, box);
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);

        WriteStore(file);
        StartProgram();
        QCOMPARE(Box(box)->text(), shown);
    }

    // One line per refused text, naming the key and the file; the boxes show
    // their defaults and the other settings still count.
    void storedTextTooLongForItsBoxIsNamed() {
        WriteStore("[Properties]\nRV1=" + QByteArray(32'768, '7') +
                   "\nRV2=22\nCap=" + QByteArray(10'000'000, '1') + "\nOpt=2\n");
        QByteArrayList said;  // the program's own lines, not Qt's
        for (const QByteArray& line : CaptureStandardError([this] { StartProgram(); }).split('\n'))
            if (line.startsWith("Orvanta: ")) said << line;
        const QByteArray path = StorePath().toUtf8();
        QCOMPARE(said, QByteArrayList(
                           {"Orvanta: ignored RV1 in " + path + ": longer than 32767 characters",
                            "Orvanta: ignored Cap in " + path + ": longer than 32767 characters"}));
        QCOMPARE(Box("txtTop")->text(), u"50"_s);
        QCOMPARE(Box("txtCap")->text(), u"10"_s);
        QCOMPARE(Box("txtBot")->text(), u"22"_s);
        QVERIFY(Option(2)->isChecked());
    }

    void handEditedPosition_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QPoint>("position");

        QTest::newRow("twips to pixels")
            << QByteArray("[Properties]\nfrmTop=600\nfrmLeft=300\n") << QPoint(20, 40);
        QTest::newRow("empty top is zero")
            << QByteArray("[Properties]\nfrmTop=\nfrmLeft=300\n") << QPoint(20, 0);
    }

    void handEditedPosition() {
        QFETCH(QByteArray, file);
        QFETCH(QPoint, position);

        WriteStore(file);
        StartProgram();
        QCOMPARE(Window().pos(), position);
    }

    void missingFileGivesDefaults() {
        StartProgram();
        QCOMPARE(Box("txtRV1")->text(), u"10"_s);
        QCOMPARE(Box("txtTop")->text(), u"50"_s);
        QCOMPARE(Box("txtBot")->text(), u"50"_s);
        QCOMPARE(Box("txtCap")->text(), u"10"_s);
        QVERIFY(Option(0)->isChecked());
        QCOMPARE(Find<QScrollBar>("hsRV1")->value(), 500);
        QCOMPARE(Find<QLabel>("lblRV1")->text(), u"RV1= 5.0K"_s);
    }

    void closeBoxWritesNothing_data() {
        QTest::addColumn<QByteArray>("before");  // null: no file

        QTest::newRow("no file stays absent") << QByteArray();
        QTest::newRow("hand-edited file kept byte for byte")
            << QByteArray("[Properties]\nCap = 1, 5 ;mine\n\n[Other]\nx=1\n");
    }

    void closeBoxWritesNothing() {
        QFETCH(QByteArray, before);

        if (!before.isNull()) WriteStore(before);
        StartProgram();
        Retype(Box("txtCap"), u"99"_s);
        QTest::mouseClick(Option(2), Qt::LeftButton);
        Window().close();
        program_.reset();  // QSettings would write pending changes as it goes
        QCOMPARE(StoreBytes(), before);
    }

    void saveReport_data() {
        QTest::addColumn<QByteArray>("before");  // null: the store's folder is a file
        QTest::addColumn<bool>("reported");
        QTest::addColumn<QString>("capNextRun");

        QTest::newRow("folder is a file: reported, nothing kept")
            << QByteArray() << true << u"10"_s;
        QTest::newRow("line without a key saved over, not reported")
            << QByteArray("[Properties]\nCap=2.2\nnot a setting\n") << false << u"3.3"_s;
        QTest::newRow("unclosed section header saved over, not reported")
            << QByteArray("[Properties\nCap=2.2\n") << false << u"3.3"_s;
    }

    void saveReport() {
        QFETCH(QByteArray, before);
        QFETCH(bool, reported);
        QFETCH(QString, capNextRun);

        if (before.isNull()) {
            QFile blocker(StoreFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            WriteStore(before);
        }
        StartProgram();
        Retype(Box("txtCap"), u"3.3"_s);
        const QByteArray errors = CaptureStandardError([this] { ExitAndSave(); });
        QCOMPARE(ended_, 1);
        const QByteArray path = StorePath().toUtf8();
        qsizetype naming = 0;
        for (const QByteArray& line : errors.split('\n')) naming += line.contains(path);
        QCOMPARE(naming, reported ? 1 : 0);

        StartProgram();
        QCOMPARE(Box("txtCap")->text(), capNextRun);
    }

    void savedFileLayout() {
        StartProgram();
        Window().move(20, 40);
        ExitAndSave();

        QMap<QByteArray, QByteArray> saved;
        QByteArray section;
        for (const QByteArray& line : StoreBytes().split('\n')) {
            if (line.startsWith('['))
                section = line;
            else if (const qsizetype equals = line.indexOf('='); equals > 0)
                saved[section + ' ' + line.left(equals)] = line.mid(equals + 1);
        }
        const QMap<QByteArray, QByteArray> expected{
            {"[Properties] frmTop", "600"}, {"[Properties] frmLeft", "300"},
            {"[Properties] RVset", "10"},   {"[Properties] RV1", "50"},
            {"[Properties] RV2", "50"},     {"[Properties] Cap", "10"},
            {"[Properties] Opt", "0"},      {"[Properties] RVal", "500"},
        };
        QCOMPARE(saved, expected);
    }
};

ORVANTA_QTEST_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
