// The design window's pictures for a person to judge, each circuit in a
// light and a dark theme, at scale 1 and 2, with the diode, the control pin,
// a stale table, the bench inputs and a target out of reach; and what each
// must show, checked on what its plots paint: data filling the axes as their
// scales promise, and no two texts on top of each other.
#include <QDir>
#include <QStyleFactory>

#include "design/sweep.h"
#include "design_window/axis_ticks.h"
#include "tests/design_window/design_window_fixture.h"
#include "tests/design_window/paint_recording.h"
#include "tests/qt/qt_test_main.h"

using design_window_test::PaintedShape;
using design_window_test::PaintedText;
using design_window_test::PaintRecording;
using design_window_test::Std;

namespace {

// The palette of a dark desktop theme, on the Fusion style.
QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b2b2b));
    p.setColor(QPalette::WindowText, QColor(0xe6e6e6));
    p.setColor(QPalette::Base, QColor(0x1e1e1e));
    p.setColor(QPalette::AlternateBase, QColor(0x2b2b2b));
    p.setColor(QPalette::Text, QColor(0xe6e6e6));
    p.setColor(QPalette::Button, QColor(0x353535));
    p.setColor(QPalette::ButtonText, QColor(0xe6e6e6));
    p.setColor(QPalette::Highlight, QColor(0x3d6ab3));
    p.setColor(QPalette::HighlightedText, QColor(0xffffff));
    p.setColor(QPalette::ToolTipBase, QColor(0x353535));
    p.setColor(QPalette::ToolTipText, QColor(0xe6e6e6));
    // Disabled inputs and a stale table greyed, as a dark theme does.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x7a7a7a));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0x262626));
    return p;
}

// The screenshots' folder, made when missing.
QString ScreenshotPath(const QString& name) {
    QDir().mkpath(QStringLiteral(ORVANTA_SCREENSHOTS));
    return QStringLiteral(ORVANTA_SCREENSHOTS "/%1.png").arg(name);
}

// "text" at its box, for a message.
QString Where(const PaintedText& t) {
    return QStringLiteral("\"%1\" (%2, %3 to %4, %5)")
        .arg(t.text)
        .arg(t.ink.left())
        .arg(t.ink.top())
        .arg(t.ink.right())
        .arg(t.ink.bottom());
}

// The extent of a set of spans on one axis.
struct Span {
    double low = 1e300;
    double high = -1e300;
    void Add(double a, double b) {
        low = std::min(low, a);
        high = std::max(high, b);
    }
    double Length() const { return high > low ? high - low : 0; }
};

}  // namespace

class DesignWindowScreenshotsTest : public design_window_test::DesignWindowFixture {
    Q_OBJECT

  private slots:
    void screenshots_data() {
        QTest::addColumn<QString>("circuit");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("range");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");  // 0 for the window's own
        for (bool dark : {false, true}) {
            const QString theme = dark ? QStringLiteral("-dark") : QString();
            const auto row = [&](const char* name, const char* circuit, const char* target,
                                 const char* range, int width) {
                QTest::newRow(qPrintable(QLatin1String(name) + theme))
                    << circuit << target << range << dark << width;
            };
            row("astablev1", "AstableV1", "1 kHz", "", 0);
            row("monostable", "Monostable", "100 ms", "", 0);
            row("astablev2", "AstableV2", "50 Hz", "", 0);
            row("narrow", "AstableV1", "1 kHz", "", 800);
            row("range", "AstableV1", "1 kHz", "200:2k", 0);
        }
    }
    // Each circuit, with the pointer over the sweep reading the core's own
    // figures at the wiper nearest it, in the table's engineering text.
    void screenshots() {
        QFETCH(QString, circuit);
        QFETCH(QString, target);
        QFETCH(QString, range);
        QFETCH(bool, dark);
        QFETCH(int, width);
        const QPalette light = QApplication::palette();
        const QString styleName = QApplication::style()->name();
        if (dark) {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            QApplication::setPalette(DarkPalette());
        }
        StartWith(0);
        if (width > 0) window_->resize(width, 600);
        Choose(QStringLiteral("circuit"), circuit);
        Retype(QStringLiteral("duty"), QString());
        Retype(QStringLiteral("target"), target);
        SetRange(range);
        WaitForTolerance();
        ExpectPlotsReadable();
        auto* sweep = Plot("sweepPlot");
        const design_window::PlotMapping& map = sweep->Frame().mapping;
        const QPoint over = sweep->Frame().ToPixel(600, (map.y.low + map.y.high) / 2).toPoint();
        QTest::mouseMove(sweep, over);
        QMouseEvent move(QEvent::MouseMove, over, sweep->mapToGlobal(over), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(sweep, &move);
        sweep->repaint();
        const QStringList readout = sweep->Readout();
        QVERIFY(!readout.isEmpty());
        const int wiper = readout[0].section(QStringLiteral(": "), 1).toInt();
        QVERIFY2(std::abs(wiper - 600) <= 5, qPrintable(readout[0]));
        QCOMPARE(readout, CoresReadout(wiper));
        Save(QStringLiteral("design-") + QTest::currentDataTag(), true);
        window_.reset();
        if (dark) {
            QApplication::setStyle(styleName);
            QApplication::setPalette(light);
        }
    }

    // The window with the diode and the control pin.
    void diodeAndControlScreenshots_data() {
        QTest::addColumn<QString>("circuit");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("duty");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("range");
        QTest::newRow("diode-30") << "AstableDiode"
                                  << "ne555"
                                  << "30"
                                  << ""
                                  << "";
        QTest::newRow("diode-window") << "AstableDiode"
                                      << "window"
                                      << "30"
                                      << ""
                                      << "";
        QTest::newRow("control-fixed") << "AstableV1"
                                       << "ne555"
                                       << ""
                                       << "4"
                                       << "";
        QTest::newRow("control-range") << "AstableV1"
                                       << "ideal"
                                       << ""
                                       << "1:4"
                                       << "";
        QTest::newRow("control-vco") << "AstableV1"
                                     << "ne555"
                                     << ""
                                     << "1.5:4"
                                     << "1k:2k";
    }
    void diodeAndControlScreenshots() {
        QFETCH(QString, circuit);
        QFETCH(QString, model);
        QFETCH(QString, duty);
        QFETCH(QString, control);
        QFETCH(QString, range);
        // Fewer samples: the diode's charge time is an integral per sample.
        StartWith(5000);
        Choose(QStringLiteral("chipModel"),
               model == QLatin1String("window") ? QStringLiteral("ideal") : model);
        Choose(QStringLiteral("circuit"), circuit);
        Retype(QStringLiteral("duty"), duty);
        Retype(QStringLiteral("target"), QStringLiteral("1k"));
        Retype(QStringLiteral("control"), control);
        SetRange(range);
        WaitForTolerance();
        // The window model last: its refusal over the designs it leaves stale.
        if (model == QLatin1String("window")) Choose(QStringLiteral("chipModel"), model);
        QCOMPARE(Session().Answers(), model != QLatin1String("window"));
        ExpectPlotsReadable();
        Save(QStringLiteral("design-") + QTest::currentDataTag(), false);
    }

    // A stale table over its refusal, the bench inputs with the last row
    // chosen, and the line of a target out of reach in place of the table.
    void stateScreenshots_data() {
        QTest::addColumn<QStringList>("inputs");  // "name=value", in order
        QTest::addColumn<bool>("lastRow");
        QTest::newRow("stale") << QStringList{"circuit=Monostable", "target=10ms", "rTolerance=150"}
                               << false;
        QTest::newRow("bench") << QStringList{"circuit=Monostable", "chipModel=ne555", "duty=",
                                              "target=1 s",         "capKind=alu",     "stray=10p"}
                               << true;
        QTest::newRow("out-of-reach")
            << QStringList{"chipModel=tlc555", "duty=", "target=2.5M"} << false;
    }
    void stateScreenshots() {
        QFETCH(QStringList, inputs);
        QFETCH(bool, lastRow);
        StartWith(0);
        Apply(inputs);
        if (lastRow) {
            Table()->setFocus();
            QTest::keyClick(Table(), Qt::Key_End, Qt::ControlModifier);
        }
        WaitForTolerance();
        ExpectPlotsReadable();
        Save(QStringLiteral("design-") + QTest::currentDataTag(), false);
    }

  private:
    // `samples` 0: the window's own Monte Carlo run, as a person sees it.
    void StartWith(std::uint64_t samples) {
        samples_ = samples;
        Start();
    }

    // The window as on screen, and, for `twice`, at twice the pixels, as a
    // screen at scale 2 shows it: the same paint events into an image of
    // device pixel ratio 2. Its plots, texts and table are pixel for pixel
    // what a run under QT_SCALE_FACTOR=2 draws; only the style's bevels and
    // arrows, which it caches at the window's own ratio, come scaled up.
    void Save(const QString& name, bool twice) {
        QVERIFY(window_->grab().save(ScreenshotPath(name)));
        if (!twice) return;
        QImage image(window_->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        window_->render(&image);
        QVERIFY(image.save(ScreenshotPath(name + QStringLiteral("-x2"))));
    }

    // Each plot as it paints: its data (curves, bars and the marker lines on
    // an axis) span at least kMinimumFill of the plotting area across and
    // up, as its axes' scales promise; no two of its texts' inked boxes
    // overlap, and each lies within the plot.
    void ExpectPlotsReadable() {
        for (const design_window::PlotSpec& spec : design_window::kPlots) {
            auto* plot = Find<design_window::qt::PlotWidget>(spec.objectName);
            const PaintRecording painted(*plot);
            ExpectDataFill(*plot, painted);
            ExpectTextsApart(*plot, painted);
        }
    }
    void ExpectDataFill(const design_window::qt::PlotWidget& plot, const PaintRecording& painted) {
        const QRectF area = QRectF(plot.Frame().plot).adjusted(0, 0, 1, 1);
        Span across;
        Span up;
        for (const PaintedShape& shape : painted.shapes) {
            const QRectF& e = shape.extent;
            if (!area.contains(e.center())) continue;
            const double left = std::max(e.left(), area.left());
            const double right = std::min(e.right(), area.right());
            const double top = std::max(e.top(), area.top());
            const double bottom = std::min(e.bottom(), area.bottom());
            const bool curve = shape.kind == PaintedShape::Path && shape.pen.widthF() >= 2;
            const bool bar = shape.kind == PaintedShape::Fill &&
                             shape.brush.color().rgb() == design_window_test::Blue(plot).rgb();
            const bool marker = shape.kind == PaintedShape::Line && shape.pen.widthF() >= 2;
            if (curve || bar || (marker && e.width() < 0.5)) across.Add(left, right);
            if (curve || (marker && e.height() < 0.5)) up.Add(top, bottom);
            // A bar with the room its axis keeps over it for the marker labels.
            if (bar) up.Add(bottom - (bottom - top) * design_window::kBarsHeadroom, bottom);
        }
        const QString what = plot.objectName();
        QVERIFY2(across.Length() >= design_window::kMinimumFill * area.width() - 1,
                 qPrintable(QStringLiteral("%1: %2 of %3 px across")
                                .arg(what)
                                .arg(across.Length())
                                .arg(area.width())));
        QVERIFY2(up.Length() >= design_window::kMinimumFill * area.height() - 1,
                 qPrintable(QStringLiteral("%1: %2 of %3 px up")
                                .arg(what)
                                .arg(up.Length())
                                .arg(area.height())));
    }
    void ExpectTextsApart(const design_window::qt::PlotWidget& plot,
                          const PaintRecording& painted) {
        const std::vector<PaintedText>& texts = painted.texts;
        QVERIFY(texts.size() > 4);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            QVERIFY2(QRectF(plot.rect()).contains(texts[i].ink),
                     qPrintable(plot.objectName() + QStringLiteral(": \"") + texts[i].text +
                                QStringLiteral("\" leaves the plot")));
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                QVERIFY2(!texts[i].ink.intersects(texts[j].ink),
                         qPrintable(plot.objectName() + QStringLiteral(": ") + Where(texts[i]) +
                                    QStringLiteral(" over ") + Where(texts[j])));
        }
    }

    // What the sweep's readout must say at `wiper`: the core's sweep of the
    // design the window shows, both tapers, each value as the table writes it.
    QStringList CoresReadout(int wiper) {
        const design_window::DesignRequest& request = Session().Request();
        const bool mono = request.circuit == design::Circuit::Monostable;
        const QString name = mono ? QStringLiteral("Pulse") : QStringLiteral("Frequency");
        QStringList lines{QStringLiteral("Wiper: %1").arg(wiper)};
        QStringList duty;
        for (const auto& [taper, tag] :
             {std::pair{design::Taper::Linear, "lin"}, std::pair{design::Taper::Log, "log"}}) {
            for (const design::SweepPoint& p : design::Sweep(
                     request.options.model, request.circuit, Session().Swept().parts,
                     request.options.supplyVolts, taper, 200,
                     design::TypicalNode(request.options.strayFarads, request.options.capKind))) {
                if (p.wiper != wiper) continue;
                lines << QStringLiteral("%1 %2: %3")
                             .arg(name, QLatin1String(tag),
                                  Std(mono ? design::FormatResult(p.timing.pulseSeconds,
                                                                  design::Unit::Second)
                                           : design::FormatResult(p.timing.frequencyHz,
                                                                  design::Unit::Hertz)));
                duty << QStringLiteral("Duty %1: %2")
                            .arg(QLatin1String(tag),
                                 Std(design::FormatResult(p.timing.dutyPercent,
                                                          design::Unit::Percent)));
            }
        }
        if (!mono) lines << duty;
        return lines;
    }
};

ORVANTA_QTEST_MAIN(DesignWindowScreenshotsTest)
#include "design_window_screenshots_test.moc"
