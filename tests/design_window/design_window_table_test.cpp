// The design window's table and the line over it, through real keys and
// clicks: only the columns a circuit uses, each as wide as its content,
// holding the session's designs; sorted by a header's click, walked by the
// keyboard, copied as text; stale, it sends nothing on; out of reach, a line
// in its place.
#include <QClipboard>
#include <QDir>
#include <QHeaderView>

#include "tests/design_window/design_window_fixture.h"
#include "tests/qt/qt_test_main.h"

class DesignWindowTableTest : public design_window_test::DesignWindowFixture {
    Q_OBJECT

  private slots:
    // Typed and chosen: the table holds the session's designs, the best one
    // current and drawn, in only the columns the circuit uses.
    void theTableShowsTheSessionsDesigns_data() {
        QTest::addColumn<QStringList>("inputs");  // "name=value", in order
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("AstableV1 with a duty")
            << QStringList{"duty=60 %", "target=1.5 kHz"}
            << QStringList{"Rank", "R1", "R2", "C", "Frequency", "Duty", "Error", "Bench error"};
        QTest::newRow("AstableV1, RKM-free text")
            << QStringList{"duty=", "target=2.2k"}
            << QStringList{"Rank", "R1", "R2", "C", "Frequency", "Duty", "Error", "Bench error"};
        QTest::newRow("AstableV2")
            << QStringList{"circuit=AstableV2", "target=440Hz"}
            << QStringList{"Rank", "R1", "C", "Frequency", "Duty", "Error", "Bench error"};
        QTest::newRow("Monostable")
            << QStringList{"circuit=Monostable", "target=10 ms"}
            << QStringList{"Rank", "R1", "C", "Pulse", "Error", "Bench error"};
        QTest::newRow("AstableV1 range")
            << QStringList{"duty=", "target=1 kHz", "targetKind=Tuning range", "tuningRange=200:2k"}
            << QStringList{"Rank", "R1",        "Potentiometer", "R2",
                           "C",    "Frequency", "Duty",          "Span/asked"};
        QTest::newRow("AstableDiode with the pin at 3 V")
            << QStringList{"chipModel=ideal", "circuit=AstableDiode", "duty=25", "target=2k",
                           "control=3 V"}
            << QStringList{"Rank", "R1", "R2", "C", "Frequency", "Duty", "Error", "Bench error"};
    }
    void theTableShowsTheSessionsDesigns() {
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, headers);
        Start();
        Apply(inputs);
        QVERIFY(Session().Answers());
        QStringList shown;
        for (int c = 0; c < Table()->model()->columnCount(); ++c) {
            shown << Table()->model()->headerData(c, Qt::Horizontal).toString();
            const int content =
                std::max(static_cast<QAbstractItemView*>(Table())->sizeHintForColumn(c),
                         Table()->horizontalHeader()->sectionSizeHint(c));
            QVERIFY2(Table()->columnWidth(c) <= content + 2,
                     qPrintable(QStringLiteral("column %1: %2 for %3")
                                    .arg(c)
                                    .arg(Table()->columnWidth(c))
                                    .arg(content)));
        }
        QCOMPARE(shown, headers);
        // The best design is current and drawn.
        QCOMPARE(Table()->currentIndex().row(), 0);
        QCOMPARE(Session().Chosen(), &Session().Designs().front());
        ExpectMirrorsSession();
    }

    void theTableSortsNavigatesAndCopies() {
        Start();
        Retype(QStringLiteral("target"), QStringLiteral("1k"));
        Retype(QStringLiteral("duty"), QStringLiteral("70%"));
        QTableView* table = Table();
        QVERIFY(table->model()->rowCount() > 3);
        // A click on the C header sorts by capacitance, not by its text.
        const int cColumn = ColumnOf("C");
        QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(table->horizontalHeader()->sectionViewportPosition(cColumn) + 5,
                                 table->horizontalHeader()->height() / 2));
        for (int r = 1; r < table->model()->rowCount(); ++r)
            QVERIFY(table->model()->index(r - 1, cColumn).data(Qt::UserRole).toDouble() <=
                    table->model()->index(r, cColumn).data(Qt::UserRole).toDouble());
        ExpectTableMirrorsSession();
        // Down and End walk the rows, each chosen in the session as it comes;
        // Ctrl+C copies the table as text.
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentIndex().row(), 1);
        QCOMPARE(Session().Chosen(), &DesignAt(1));
        ExpectMirrorsSession();
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(table->currentIndex().row(), table->model()->rowCount() - 1);
        QCOMPARE(Session().Chosen(), &DesignAt(table->model()->rowCount() - 1));
        ExpectMirrorsSession();
        QApplication::clipboard()->clear();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines =
            QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), table->model()->rowCount() + 1);
        // The columns shown: no potentiometer in a fixed design.
        QCOMPARE(lines[0], QStringLiteral("Rank\tR1\tR2\tC\tFrequency\tDuty\tError\tBench error"));
        QCOMPARE(lines[1].split(u'\t')[3], Cell(0, cColumn));
    }

    // A table that no longer answers the inputs says so and what it does
    // answer, greyed; "Open in Calculator" and the exports wait until it
    // answers, and a click on them does nothing.
    void aStaleTableSendsNothingOn_data() {
        QTest::addColumn<QStringList>("inputs");  // "name=value", in order
        QTest::newRow("a bad target") << QStringList{"target=fast"};
        QTest::newRow("a tolerance of 150 %") << QStringList{"rTolerance=150"};
        QTest::newRow("no part in the limits") << QStringList{"rMin=1.05k", "rMax=1.08k"};
    }
    void aStaleTableSendsNothingOn() {
        QFETCH(QStringList, inputs);
        WriteStore("[Properties]\nRV1=50\nRV2=50\nCap=10\nOpt=0\n");
        const QByteArray stored = StoreBytes();
        Start();
        Choose(QStringLiteral("circuit"), QStringLiteral("Monostable"));
        Retype(QStringLiteral("target"), QStringLiteral("10ms"));
        WaitForTolerance();
        QVERIFY(Session().Answers());
        ExpectMirrorsSession();
        Apply(inputs);
        QVERIFY(!Session().Answers());
        ExpectMirrorsSession();
        chooser_->next = QDir::temp().filePath(QStringLiteral("never-written.json"));
        QTest::mouseClick(Find<QPushButton>(QStringLiteral("openInCalculator")), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(QStringLiteral("exportJson")), Qt::LeftButton);
        QCOMPARE(launches_, 0);
        QVERIFY(chooser_->asked.isEmpty());
        QCOMPARE(StoreBytes(), stored);
    }

    // A target no design reaches: the session's line in place of the table,
    // fitting its space; the closest design's plots; nothing sent on. A
    // target in reach brings the table back.
    void anOutOfReachTargetShowsItsLineInPlaceOfTheTable() {
        Start();
        Choose(QStringLiteral("chipModel"), QStringLiteral("tlc555"));
        Retype(QStringLiteral("duty"), QString());
        Retype(QStringLiteral("target"), QStringLiteral("2.5M"));
        WaitForTolerance();
        auto* line = Find<QLabel>(QStringLiteral("outOfReach"));
        QVERIFY(line->isVisible());
        ExpectMirrorsSession();
        // The line fits the space of the table, nothing cut.
        QVERIFY(line->heightForWidth(line->width()) <= line->height());
        Retype(QStringLiteral("target"), QStringLiteral("1M"));
        QVERIFY2(Session().Answers(), Session().Status().c_str());
        QVERIFY(Table()->model()->rowCount() > 0);
        ExpectMirrorsSession();
    }

    // A pulse of 1000 s or more reads in seconds, never "ks", in the field,
    // the table and the line over it.
    void longPulsesReadInSeconds() {
        Start();
        Retype(QStringLiteral("target"), QStringLiteral("0.5 mHz"));
        Choose(QStringLiteral("circuit"), QStringLiteral("Monostable"));
        QCOMPARE(TextOf("target"), QStringLiteral("2000 s"));
        // Designs, or the line that says it is out of reach: either answers.
        QVERIFY(Session().Current());
        ExpectMirrorsSession();
        for (const QString& text :
             {Find<QLabel>(QStringLiteral("outOfReach"))->text(),
              Find<QLabel>(QStringLiteral("answers"))->text(), Rows().join(u'\n')})
            QVERIFY2(!text.contains(QStringLiteral("ks")), qPrintable(text));
    }
};

ORVANTA_QTEST_MAIN(DesignWindowTableTest)
#include "design_window_table_test.moc"
