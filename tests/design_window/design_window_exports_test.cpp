// The design window's exports and "Open in Calculator" through real clicks:
// each button writes the session's text for it to the file named, with the
// chosen filter's extension, the plots as PNG and SVG pictures; Qt's own
// save dialog, answered by typing; the calculator, started on what the
// window saved, shows the chosen design.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <functional>

#include "tests/design_window/design_window_fixture.h"
#include "tests/qt/program_under_test.h"
#include "tests/qt/qt_test_main.h"

using design_window_test::Std;

namespace {

// Answers Qt's own save dialog, when it opens within the deadline, by typing
// `path` into the field that has the focus and accepting the dialog. A dialog
// still open after that is rejected, so nothing waits for ever. Whether the
// dialog took the name.
bool AnswerRealDialog(QObject* context, const QString& path, const std::function<void()>& open,
                      QString* openedIn = nullptr) {
    bool answered = false;
    QTimer::singleShot(0, context, [&answered, path, openedIn] {
        QFileDialog* dialog = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return dialog && dialog->isVisible();
            },
            5000);
        if (!shown) return;
        // The folder chosen, then the name typed where the focus is (the
        // name field) and the dialog accepted at once, so that the dialog's
        // background read of the folder cannot replace the name.
        const QFileInfo file(path);
        if (openedIn) *openedIn = dialog->directory().absolutePath();
        dialog->setDirectory(file.absolutePath());
        if (QWidget* field = dialog->focusWidget()) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, file.fileName());
        }
        static_cast<QDialog*>(dialog)->accept();
        answered = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
        if (dialog->isVisible()) dialog->reject();
    });
    open();
    return QTest::qWaitFor([&] { return answered; }, 10000);
}

}  // namespace

class DesignWindowExportsTest : public design_window_test::DesignWindowFixture {
    Q_OBJECT

  private slots:
    void exportsWriteTheSessionsFiles() {
        Start();
        Retype(QStringLiteral("target"), QStringLiteral("2k"));
        WaitForTolerance();
        ExpectActionsMirrorSession();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A name typed with or without its extension; the filter chosen
        // decides the format and the extension.
        auto click = [&](const char* button, const QString& file, const QString& filter = {}) {
            chooser_->next = folder.filePath(file);
            chooser_->filter = filter;
            QTest::mouseClick(Find<QPushButton>(QLatin1String(button)), Qt::LeftButton);
        };

        click("exportPlots", QStringLiteral("plots.png"));
        for (const char* plot : {"waveform", "sweep", "tolerance"}) {
            QImage image(folder.filePath(QStringLiteral("plots-%1.png").arg(QLatin1String(plot))));
            QVERIFY2(!image.isNull(),
                     qPrintable(QStringLiteral("%1: %2").arg(
                         QLatin1String(plot), Find<QLabel>(QStringLiteral("status"))->text())));
            QCOMPARE(image.size(), QSize(1440, 960));
            // Not a blank page: the curves' colours are in it.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 7)
                for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
            QVERIFY(colours.size() > 8);
        }
        click("exportPlots", QStringLiteral("plots"), QStringLiteral("SVG drawing (*.svg)"));
        for (const char* plot : {"waveform", "sweep", "tolerance"})
            ExpectSvg(folder.filePath(QStringLiteral("plots-%1.svg").arg(QLatin1String(plot))));

        const auto written = [&](const char* file) {
            return FileBytes(folder.filePath(QLatin1String(file)));
        };
        const auto session = [this](design_window::Action action) {
            return QByteArray::fromStdString(Session().Export(action).text);
        };
        click("exportSweep", QStringLiteral("sweep"));
        QCOMPARE(written("sweep.csv"), session(design_window::Action::ExportSweep));
        click("exportSamples", QStringLiteral("samples.csv"));
        QCOMPARE(written("samples.csv"), session(design_window::Action::ExportSamples));
        click("exportJson", QStringLiteral("design.json"));
        QCOMPARE(written("design.json"), session(design_window::Action::ExportDesign));
        click("exportNetlist", QStringLiteral("design"));
        QCOMPARE(written("design.cir"), session(design_window::Action::ExportNetlist));
        // Every dialog after the first opened where the last export went.
        QCOMPARE(chooser_->folders.size(), 6);
        QCOMPARE(chooser_->folders.front(), QString());
        for (qsizetype i = 1; i < chooser_->folders.size(); ++i)
            QCOMPARE(chooser_->folders[i], QFileInfo(folder.path()).absoluteFilePath());
    }

    // Qt's own save dialog, answered by typing into it: the file it names
    // gets the design.
    void exportGoesThroughQtsOwnDialog() {
        Start(true);
        Retype(QStringLiteral("target"), QStringLiteral("2k"));
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("through-dialog.json"));
        QVERIFY(AnswerRealDialog(window_.get(), path, [this] {
            QTest::mouseClick(Find<QPushButton>(QStringLiteral("exportJson")), Qt::LeftButton);
        }));
        QCOMPARE(FileBytes(path), QByteArray::fromStdString(
                                      Session().Export(design_window::Action::ExportDesign).text));

        // The next export's dialog opens where this one went; a name typed
        // without its extension gets the filter's.
        QString openedIn;
        QVERIFY(AnswerRealDialog(
            window_.get(), folder.filePath(QStringLiteral("next")),
            [this] {
                QTest::mouseClick(Find<QPushButton>(QStringLiteral("exportNetlist")),
                                  Qt::LeftButton);
            },
            &openedIn));
        QCOMPARE(openedIn, QFileInfo(folder.path()).absoluteFilePath());
        QVERIFY2(QFileInfo::exists(folder.filePath(QStringLiteral("next.cir"))),
                 qPrintable(Find<QLabel>(QStringLiteral("status"))->text()));
    }

    // The calculator, started on the settings the window saved for the
    // chosen row, shows its frequency and duty; its window keeps its place.
    void openInCalculatorShowsTheDesignThere() {
        WriteStore(
            "[Properties]\nfrmTop=1234\nfrmLeft=567\nRVset=10\nRV1=50\nRV2=50\nCap=10\n"
            "Opt=0\nRVal=500\n");
        Start();
        Retype(QStringLiteral("target"), QStringLiteral("1.2 kHz"));
        Retype(QStringLiteral("duty"), QStringLiteral("65%"));
        Table()->setFocus();
        QTest::keyClick(Table(), Qt::Key_Down);
        const design::Design chosen = DesignAt(1);
        QCOMPARE(Session().Chosen(), &DesignAt(1));
        QTest::mouseClick(Find<QPushButton>(QStringLiteral("openInCalculator")), Qt::LeftButton);
        QCOMPARE(launches_, 1);
        // The line of what is on the calculator follows.
        QCOMPARE(Find<QLabel>(QStringLiteral("bench"))->text(),
                 Std(design_window::BenchText(*Session().ChosenParts())));
        window_.reset();

        // The file keeps the window position and has the design in kilo-ohms
        // and microfarads.
        QSettings store(StorePath(), QSettings::IniFormat);
        QCOMPARE(store.value(QStringLiteral("Properties/frmTop")).toString(),
                 QStringLiteral("1234"));
        QCOMPARE(store.value(QStringLiteral("Properties/frmLeft")).toString(),
                 QStringLiteral("567"));
        QCOMPARE(store.value(QStringLiteral("Properties/RV1")).toDouble() * 1e3,
                 chosen.parts.r1Ohms);
        QCOMPARE(store.value(QStringLiteral("Properties/Opt")).toString(), QStringLiteral("0"));

        ProgramUnderTest calculator;
        QVERIFY(calculator.exposed);
        const QString freq = calculator.Caption(QStringLiteral("lblFreq"));
        const QString dutyText = calculator.Caption(QStringLiteral("lblDuty"));
        double shown = freq.section(u' ', 0, 0).toDouble();
        if (freq.endsWith(QStringLiteral(" kHz"))) shown *= 1e3;
        QVERIFY2(std::fabs(shown / chosen.timing.frequencyHz - 1) < 1e-4, qPrintable(freq));
        QVERIFY2(
            std::fabs(dutyText.section(u'%', 0, 0).toDouble() - chosen.timing.dutyPercent) < 0.01,
            qPrintable(dutyText));
    }

  private:
    // A file's bytes; the status line when there is no file.
    QByteArray FileBytes(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return "no file: " + Find<QLabel>(QStringLiteral("status"))->text().toUtf8();
        return file.readAll();
    }
    // Well-formed XML with an <svg> root; the curves as vector paths, the
    // labels as text.
    void ExpectSvg(const QString& path) {
        QFile xml(path);
        QVERIFY2(xml.open(QIODevice::ReadOnly), qPrintable(path));
        QXmlStreamReader reader(&xml);
        QVERIFY(reader.readNextStartElement());
        QCOMPARE(reader.name().toString(), QStringLiteral("svg"));
        while (!reader.atEnd()) reader.readNext();
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        const QByteArray bytes = FileBytes(path);
        QVERIFY2(bytes.contains("<path") || bytes.contains("<polyline"),
                 bytes.left(3000).constData());
        QVERIFY(bytes.contains("<text"));
    }
};

ORVANTA_QTEST_MAIN(DesignWindowExportsTest)
#include "design_window_exports_test.moc"
