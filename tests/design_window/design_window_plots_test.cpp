// The design window's plots through real keys and the pointer: a row chosen
// with the keyboard redraws them as the session's pictures of it, painted
// where their mapping puts each point; a control range puts the pin's
// voltage on the sweep's axis, read under the pointer; marker labels never
// overlap; from 800 px wide the window still fits its buttons.
#include <QMouseEvent>

#include "design/engineering.h"
#include "tests/design_window/design_window_fixture.h"
#include "tests/qt/qt_test_main.h"

using design_window_test::Blue;
using design_window_test::CurveNear;
using design_window_test::Std;

class DesignWindowPlotsTest : public design_window_test::DesignWindowFixture {
    Q_OBJECT

  private slots:
    void selectingARowRedrawsThePlots_data() {
        QTest::addColumn<QString>("circuit");
        QTest::addColumn<QString>("target");
        QTest::newRow("AstableV1") << "AstableV1"
                                   << "1 kHz";
        QTest::newRow("Monostable") << "Monostable"
                                    << "1 ms";
        QTest::newRow("AstableV2") << "AstableV2"
                                   << "1 kHz";
    }
    // Down to the first row whose timing differs from the best one's: the
    // session chooses it, and every plot is its picture, painted anew.
    void selectingARowRedrawsThePlots() {
        QFETCH(QString, circuit);
        QFETCH(QString, target);
        Start();
        Choose(QStringLiteral("circuit"), circuit);
        Retype(QStringLiteral("duty"), QString());
        Retype(QStringLiteral("target"), target);
        QVERIFY(Table()->model()->rowCount() > 2);
        ExpectCapacitorPainted();
        const QImage sweepBefore = Grab(Plot("sweepPlot"));
        WaitForTolerance();
        const QImage toleranceBefore = Grab(Plot("tolerancePlot"));

        const bool mono = Session().Request().circuit == design::Circuit::Monostable;
        const auto timingOf = [&](int row) {
            return mono ? DesignAt(row).timing.pulseSeconds : DesignAt(row).timing.frequencyHz;
        };
        int other = 1;
        while (other + 1 < Table()->model()->rowCount() &&
               std::fabs(timingOf(other) / timingOf(0) - 1) < 1e-3)
            ++other;
        Table()->setFocus();
        for (int i = 0; i < other; ++i) QTest::keyClick(Table(), Qt::Key_Down);
        QCOMPARE(Table()->currentIndex().row(), other);
        QCOMPARE(Session().Chosen(), &DesignAt(other));
        ExpectMirrorsSession();
        ExpectCapacitorPainted();
        QVERIFY(Grab(Plot("sweepPlot")) != sweepBefore);
        WaitForTolerance();
        ExpectPlotsMirrorSession();
        if (std::fabs(timingOf(other) / timingOf(0) - 1) >= 1e-3)
            QVERIFY(Grab(Plot("tolerancePlot")) != toleranceBefore);
    }

    // A control range: the sweep's x axis is the pin's voltage, painted over
    // the whole range, the curve where the mapping puts the session's
    // points, and the pointer reads the picture's values under it.
    void aControlRangeSweepsThePinsVoltage_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("control");
        QTest::newRow("fixed target, 1 V to 4 V") << "ideal"
                                                  << ""
                                                  << "1:4";
        QTest::newRow("a VCO for 1 kHz to 2 kHz over 1.5 V to 4 V") << "ne555"
                                                                    << "1k:2k"
                                                                    << "1.5:4";
    }
    void aControlRangeSweepsThePinsVoltage() {
        QFETCH(QString, model);
        QFETCH(QString, range);
        QFETCH(QString, control);
        Start();
        Choose(QStringLiteral("chipModel"), model);
        Retype(QStringLiteral("target"), QStringLiteral("1k"));
        Retype(QStringLiteral("control"), control);
        SetRange(range);
        QVERIFY2(Session().Answers(), Session().Status().c_str());
        ExpectMirrorsSession();
        auto* sweep = Plot("sweepPlot");
        const design_window::PlotPicture& picture = sweep->Picture();
        const QImage image = Grab(sweep);  // painted: its frame is the picture's
        const design::ParsedRange volts =
            design::ParseRange(control.toStdString(), design::Unit::Volt);
        const design_window::PlotMapping& map = sweep->Frame().mapping;
        QVERIFY(map.x.low <= volts.lo && map.x.high >= volts.hi);
        QVERIFY((volts.hi - volts.lo) / (map.x.high - map.x.low) >= design_window::kMinimumFill);
        // The blue curve is painted where the mapping puts its point a
        // quarter of the way (the duty curve may cross it in the middle).
        const std::vector<design_window::Point>& curve = picture.curves.front().points;
        const design_window::Point& quarter = curve[curve.size() / 4];
        QVERIFY(CurveNear(image, sweep->Frame().ToPixel(quarter.x, quarter.y), Blue(*window_)));
        // The pointer at 2.5 V reads the picture there.
        const QPoint over = sweep->Frame().ToPixel(2.5, (map.y.low + map.y.high) / 2).toPoint();
        QTest::mouseMove(sweep, over);
        QMouseEvent move(QEvent::MouseMove, over, sweep->mapToGlobal(over), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(sweep, &move);
        sweep->repaint();
        QStringList expected;
        for (const std::string& line : design_window::ReadoutAt(picture, map.XAt(over.x())).lines)
            expected << Std(line);
        QCOMPARE(sweep->Readout(), expected);
        QVERIFY2(expected.value(0).startsWith(QStringLiteral("Control voltage: 2.")),
                 qPrintable(expected.value(0)));
    }

    // Marker labels never overlap and stay clear of the x axis.
    void markerLabelsDoNotCollide_data() {
        QTest::addColumn<QList<double>>("at");  // pixels from the plot's left (or top)
        QTest::addColumn<bool>("vertical");
        QTest::newRow("target on worst") << QList<double>{150, 150} << true;
        QTest::newRow("target beside worst") << QList<double>{150, 160, 170} << true;
        QTest::newRow("at the right edge") << QList<double>{299, 296} << true;
        QTest::newRow("target on the x axis") << QList<double>{200} << false;
        QTest::newRow("threshold at the top") << QList<double>{0, 1} << false;
    }
    void markerLabelsDoNotCollide() {
        QFETCH(QList<double>, at);
        QFETCH(bool, vertical);
        const QRect plot(0, 0, 300, 200);
        const QFontMetricsF fm(QApplication::font());
        std::vector<QRectF> placed;
        for (double px : at) {
            const QRectF box = design_window::qt::MarkerLabelBox(
                plot, fm, px, vertical, fm.horizontalAdvance(QStringLiteral("target")), placed);
            for (const QRectF& other : placed) QVERIFY(!other.intersects(box));
            QVERIFY(box.top() >= plot.top());
            QVERIFY2(box.bottom() <= plot.bottom() - 1, qPrintable(QString::number(box.bottom())));
            QVERIFY(box.left() >= plot.left());
            placed.push_back(box);
        }
    }

    // From 800 px wide: the window takes the width, the buttons fit.
    void theWindowWorksFromEightHundredPixels() {
        Start();
        window_->resize(800, 600);
        QVERIFY(QTest::qWaitFor([this] { return window_->width() == 800; }, 2000));
        for (const design_window::ButtonSpec& button : design_window::kButtons) {
            auto* b = Find<QPushButton>(button.objectName);
            QVERIFY2(b->width() >= b->sizeHint().width(), button.objectName.data());
            QVERIFY(window_->rect().contains(
                b->geometry().translated(b->parentWidget()->mapTo(window_.get(), QPoint(0, 0)))));
        }
        QVERIFY(window_->minimumSizeHint().width() <= 800);
    }

  private:
    // The capacitor's curve painted through the points of the waveform's
    // picture, where its mapping puts them.
    void ExpectCapacitorPainted() {
        auto* waveform = Plot("waveformPlot");
        const QImage image = Grab(waveform);
        const design_window::PlotPicture& picture = waveform->Picture();
        const auto capacitor = std::find_if(picture.curves.begin(), picture.curves.end(),
                                            [](const auto& c) { return c.name == "Capacitor"; });
        QVERIFY(capacitor != picture.curves.end());
        QVERIFY(capacitor->points.size() > 100);
        // Inside the frame, which is drawn over the curve's ends.
        const QRectF inside = QRectF(waveform->Frame().plot).adjusted(3, 3, -3, -3);
        int checked = 0;
        for (std::size_t i = 0; i < capacitor->points.size(); i += 4) {
            const design_window::Point& p = capacitor->points[i];
            const QPointF at = waveform->Frame().ToPixel(p.x, p.y);
            if (!inside.contains(at)) continue;
            QVERIFY2(CurveNear(image, at, Blue(*window_)),
                     qPrintable(QStringLiteral("at %1 s, %2 V").arg(p.x).arg(p.y)));
            ++checked;
        }
        QVERIFY(checked > 10);
    }
};

ORVANTA_QTEST_MAIN(DesignWindowPlotsTest)
#include "design_window_plots_test.moc"
