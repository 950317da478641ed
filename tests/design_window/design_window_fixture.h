// What the design window's widget tests share: the window on the offscreen
// platform with a file chooser that answers at once and a calculator
// launcher that only counts; real keys and clicks into its inputs; and the
// check that every widget shows what the session holds. What the session
// holds is checked against the design core by design_session_test.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <memory>

#include "design/diodes.h"
#include "design/engineering.h"
#include "design/node_conditions.h"
#include "design/series.h"
#include "design/text.h"
#include "design/timing_model.h"
#include "design_window/pictures.h"
#include "design_window/qt/design_table_model.h"
#include "design_window/qt/design_window.h"
#include "design_window/qt/file_chooser.h"
#include "design_window/qt/plot_widget.h"
#include "design_window/result_text.h"
#include "qtcommon/text.h"
#include "tests/qt/settings_files.h"

namespace design_window_test {

inline QString Std(std::string_view text) {
    return qtcommon::FromUtf8(text);
}

// Answers the window's questions for a file name with the next path and
// filter it was given, and keeps the titles and folders it was asked with.
class AnsweringChooser final : public design_window::qt::FileChooser {
  public:
    design_window::qt::SaveChoice SaveName(QWidget*, const design_window::ExportSpec& spec,
                                           const QString& folder) override {
        asked << Std(spec.title);
        folders << folder;
        return {next, filter};
    }
    QString next;
    QString filter;  // empty: the export's first filter
    QStringList asked;
    QStringList folders;
};

// The plots' blue, on the window's light or dark ground.
inline QColor Blue(const QWidget& widget) {
    return QColor::fromRgb(widget.palette().color(QPalette::Base).lightness() < 128 ? 0x6fa8ff
                                                                                    : 0x1f5fbf);
}

// Whether a pixel is near `colour`, for finding a curve in a grab.
inline bool Near(QRgb pixel, QColor colour) {
    return std::abs(qRed(pixel) - colour.red()) < 60 &&
           std::abs(qGreen(pixel) - colour.green()) < 60 &&
           std::abs(qBlue(pixel) - colour.blue()) < 60;
}

// Whether the grab has a pixel near `colour` within `radius` of `at`
// (logical coordinates).
inline bool CurveNear(const QImage& image, QPointF at, QColor colour, int radius = 3) {
    const qreal scale = image.devicePixelRatio();
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(qRound((at.x() + dx) * scale), qRound((at.y() + dy) * scale));
            if (image.rect().contains(p) && Near(image.pixel(p), colour)) return true;
        }
    return false;
}

// Every element of a picture, one a line, numbers to the last digit.
inline QStringList Describe(const design_window::PlotPicture& p) {
    const auto n = [](double v) { return QString::number(v, 'g', 17); };
    QStringList lines{Std(p.title)};
    for (const design_window::PlotAxis* axis : {&p.x, &p.y, &p.y2})
        lines << Std(axis->title) + u' ' + n(axis->low) + u' ' + n(axis->high);
    for (const design_window::PlotCurve& curve : p.curves) {
        lines << Std(curve.name) + QStringLiteral(" %1 points").arg(curve.points.size());
        for (const design_window::Point& point : curve.points)
            lines << n(point.x) + u' ' + n(point.y);
    }
    for (const design_window::PlotMarker& m : p.markers) lines << Std(m.label) + u' ' + n(m.value);
    for (const design_window::PlotBand& b : p.bands) lines << n(b.low) + u' ' + n(b.high);
    lines << n(p.bars.start) + u' ' + n(p.bars.width);
    for (const double count : p.bars.counts) lines << n(count);
    return lines;
}

// What a request asks, every member, one a line.
inline QStringList Describe(const design_window::DesignRequest& r) {
    const auto n = [](double v) { return QString::number(v, 'g', 17); };
    const design::SolveOptions& o = r.options;
    const auto series = [](design::SeriesId id) { return Std(design::SeriesOf(id).name); };
    return {Std(design::CircuitName(r.circuit)),
            QStringLiteral("target %1 %2 %3 %4 %5")
                .arg(int(r.target.kind))
                .arg(n(r.target.value), n(r.target.dutyPercent.value_or(-1)), n(r.target.lo),
                     n(r.target.hi)),
            Std(design::ModelName(o.model)) + u' ' + n(o.supplyVolts),
            series(o.rSeries) + u' ' + series(o.cSeries) + u' ' + series(o.potSeries),
            n(o.rMin) + u' ' + n(o.rMax) + u' ' + n(o.cMin) + u' ' + n(o.cMax),
            QStringLiteral("stray %1 kind %2")
                .arg(n(o.strayFarads), o.capKind ? Std(design::CapKindName(*o.capKind)) : "-"),
            QStringLiteral("pin %1 through %2, range %3")
                .arg(n(o.control.volts.value_or(-1)), n(o.control.sourceOhms),
                     o.controlRange ? n(o.controlRange->lo) + u':' + n(o.controlRange->hi) : "-"),
            QStringLiteral("sweep span %1")
                .arg(r.controlSpan ? n(r.controlSpan->lo) + u':' + n(r.controlSpan->hi) : "-"),
            Std(design::DiodeText(o.diode)),
            QStringLiteral("tolerances %1 %2 %3 %4:%5")
                .arg(n(r.tolerances.rPercent), n(r.tolerances.cPercent), n(r.tolerances.potPercent),
                     n(r.tolerances.tempLoCelsius), n(r.tolerances.tempHiCelsius)),
            QStringLiteral("sweep pot %1").arg(n(r.sweepPotOhms.value_or(-1)))};
}

class DesignWindowFixture : public QObject {
    Q_OBJECT

  protected:
    std::unique_ptr<design_window::qt::DesignWindow> window_;
    AnsweringChooser* chooser_ = nullptr;  // owned by the window
    int launches_ = 0;
    // Monte Carlo samples a run: fewer than the window's own unless a test
    // draws pictures for a person (0: the window's own).
    std::uint64_t samples_ = 2000;

    template <class T = QWidget>
    T* Find(const QString& name) {
        T* found = window_->findChild<T*>(name);
        if (!found) qFatal("the design window has no %s", qPrintable(name));
        return found;
    }
    template <class T = QWidget>
    T* Find(std::string_view name) {
        return Find<T>(Std(name));
    }
    const design_window::DesignSession& Session() const { return window_->Session(); }
    // The window, with a file chooser that answers directly unless the test
    // goes through Qt's own dialog.
    void Start(bool realDialog = false) {
        window_ = std::make_unique<design_window::qt::DesignWindow>();
        window_->SetCalculatorLauncher([this] { return ++launches_, true; });
        if (samples_ > 0) window_->SetMonteCarloSamples(samples_);
        chooser_ = nullptr;
        if (!realDialog) {
            auto chooser = std::make_unique<AnsweringChooser>();
            chooser_ = chooser.get();
            window_->SetFileChooser(std::move(chooser));
        }
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        Settle();
    }
    void Retype(const QString& field, const QString& text) {
        auto* edit = Find<QLineEdit>(field);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        // A disabled input takes no keys.
        if (edit->isEnabled()) QCOMPARE(edit->text(), text);
        Settle();
    }
    // Until a solve held back while typing has run.
    void Settle() {
        QVERIFY(QTest::qWaitFor([this] { return !window_->SolvePending(); }, 5000));
    }
    void Choose(const QString& combo, const QString& item) {
        auto* box = Find<QComboBox>(combo);
        const int index = box->findText(item);
        QVERIFY2(index >= 0, qPrintable(item));
        box->setFocus();
        // Home, then Down to the item: the keyboard walks the list.
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentIndex(), index);
        Settle();
    }
    // "name=value": the box `name` on its item `value`, or `value` typed into
    // the input `name`, each in turn.
    void Apply(const QStringList& settings) {
        for (const QString& setting : settings) {
            const QString name = setting.section(u'=', 0, 0);
            if (window_->findChild<QComboBox*>(name))
                Choose(name, setting.section(u'=', 1));
            else
                Retype(name, setting.section(u'=', 1));
        }
    }
    // A tuning range, or a fixed target when `range` is empty.
    void SetRange(const QString& range) {
        Choose(QStringLiteral("targetKind"),
               range.isEmpty() ? QStringLiteral("Fixed target") : QStringLiteral("Tuning range"));
        if (!range.isEmpty()) Retype(QStringLiteral("tuningRange"), range);
    }
    QString TextOf(const char* name) { return Find<QLineEdit>(QLatin1String(name))->text(); }
    void WaitForTolerance() {
        QVERIFY(QTest::qWaitFor([this] { return !window_->TolerancePending(); }, 20000));
    }

    QTableView* Table() { return Find<QTableView>(QStringLiteral("designs")); }
    // The section under `header`, or -1.
    int SectionOf(const char* header) {
        for (int c = 0; c < Table()->model()->columnCount(); ++c)
            if (Table()->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String(header))
                return c;
        return -1;
    }
    int ColumnOf(const char* header) {
        const int section = SectionOf(header);
        if (section < 0) qFatal("the table has no column %s", header);
        return section;
    }
    QString Cell(int row, int column) {
        return Table()->model()->index(row, column).data().toString();
    }
    // The table's texts, rank order.
    QStringList Rows() {
        QStringList rows;
        for (int r = 0; r < Table()->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < Table()->model()->columnCount(); ++c) cells << Cell(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
    // The session's row behind a row of the table in its current order.
    int SessionRow(int row) {
        auto* proxy = qobject_cast<QSortFilterProxyModel*>(Table()->model());
        return proxy->mapToSource(proxy->index(row, 0)).row();
    }
    const design::Design& DesignAt(int row) {
        return Session().Designs()[static_cast<std::size_t>(SessionRow(row))];
    }
    // The inputs as the widgets show them.
    design_window::Inputs Shown() {
        design_window::Inputs inputs;
        for (const design_window::ChoiceSpec& spec : design_window::kChoices)
            inputs.choices[static_cast<std::size_t>(spec.id)] =
                Find<QComboBox>(spec.objectName)->currentIndex();
        for (const design_window::FieldSpec& spec : design_window::kFields)
            inputs.texts[static_cast<std::size_t>(spec.id)] =
                Find<QLineEdit>(spec.objectName)->text().toStdString();
        return inputs;
    }

    // The geometry the window will show: a restyled field's or a changed
    // label's layout request may still wait in the queue.
    static void Lay() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }
    QImage Grab(QWidget* widget) {
        Lay();
        widget->repaint();
        return widget->grab().toImage();
    }

    // Every widget shows what the session holds, and the session holds what
    // the inputs show.
    void ExpectMirrorsSession() {
        ExpectInputsMirrorSession();
        ExpectTableMirrorsSession();
        ExpectActionsMirrorSession();
        ExpectPlotsMirrorSession();
    }

    // Each input enabled when it counts, marked with the session's reason
    // (named by its caption, under the form, and as its accessible
    // description); the line over the table and the model's note; and the
    // session's marks and request those of the inputs shown.
    void ExpectInputsMirrorSession() {
        Lay();
        const design_window::DesignSession& s = Session();
        const design_window::Inputs shown = Shown();
        const design::Circuit circuit = design_window::CircuitOf(shown);
        for (const design_window::FieldSpec& spec : design_window::kFields) {
            auto* edit = Find<QLineEdit>(spec.objectName);
            QVERIFY2(
                edit->isEnabled() == design_window::FieldEnabled(
                                         spec.id, circuit, design_window::TargetChoiceOf(shown)),
                spec.objectName.data());
            const std::string_view caption = spec.id == design_window::FieldId::Target
                                                 ? design_window::TargetName(circuit)
                                                 : spec.accessibleName;
            ExpectMarked(edit, Std(spec.objectName), Std(caption),
                         s.FieldErrors()[static_cast<std::size_t>(spec.id)]);
        }
        for (const design_window::ChoiceSpec& spec : design_window::kChoices)
            ExpectMarked(Find<QComboBox>(spec.objectName), Std(spec.objectName),
                         Std(spec.accessibleName),
                         s.ChoiceErrors()[static_cast<std::size_t>(spec.id)]);
        QCOMPARE(Find<QLineEdit>(QStringLiteral("target"))->accessibleName(),
                 Std(design_window::TargetName(circuit)));
        QCOMPARE(Find<QLabel>(QStringLiteral("answers"))->text(), Std(s.AnswerText()));
        const auto model = static_cast<design::Model>(
            Find<QComboBox>(QStringLiteral("chipModel"))->currentData().toInt());
        QCOMPARE(Find<QLabel>(QStringLiteral("modelNote"))->text(),
                 Std(design_window::ModelNote(model)));
        const design_window::ReadResult read = design_window::ReadRequest(shown);
        QVERIFY(s.FieldErrors() == read.errors);
        QVERIFY(s.ChoiceErrors() == read.choiceErrors);
        if (s.Current()) {
            QVERIFY(read.request);
            QCOMPARE(Describe(s.Request()), Describe(*read.request));
        }
    }
    void ExpectMarked(QWidget* input, const QString& name, const QString& caption,
                      const std::string& reason) {
        const bool bad = !reason.empty();
        auto* why = Find<QLabel>(name + Std(design_window::kErrorSuffix));
        const QString message = bad ? caption + QStringLiteral(": ") + Std(reason) : QString();
        QVERIFY2(input->property("invalid").toBool() == bad, qPrintable(name));
        QVERIFY2(why->isVisible() == bad, qPrintable(name));
        QCOMPARE(why->text(), message);
        QCOMPARE(input->accessibleDescription(), message);
    }

    // The session's designs row for row, in the core's engineering text,
    // greyed while they do not answer; or the out-of-reach line in place of
    // the table.
    void ExpectTableMirrorsSession() {
        const design_window::DesignSession& s = Session();
        auto* line = Find<QLabel>(QStringLiteral("outOfReach"));
        QCOMPARE(line->text(), Std(s.OutOfReachText()));
        QCOMPARE(line->isVisible(), !s.OutOfReachText().empty());
        QCOMPARE(Table()->isVisible(), s.OutOfReachText().empty());
        if (!s.OutOfReachText().empty()) return;
        QCOMPARE(Table()->model()->rowCount(), int(s.Designs().size()));
        const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        for (int r = 0; r < Table()->model()->rowCount(); ++r) {
            const design::Design& d = DesignAt(r);
            QCOMPARE(Cell(r, ColumnOf("Rank")).toInt(), SessionRow(r) + 1);
            QCOMPARE(Cell(r, ColumnOf("R1")),
                     Std(design::FormatPart(d.parts.r1Ohms, design::Unit::Ohm)));
            QCOMPARE(Cell(r, ColumnOf("C")),
                     Std(design::FormatPart(d.parts.capFarads, design::Unit::Farad)));
            if (const int r2 = SectionOf("R2"); r2 >= 0)
                QCOMPARE(Cell(r, r2), Std(design::FormatPart(d.parts.r2Ohms, design::Unit::Ohm)));
            ExpectTimingCells(r, d);
            const QBrush foreground =
                Table()->model()->index(r, 0).data(Qt::ForegroundRole).value<QBrush>();
            QCOMPARE(foreground.style() != Qt::NoBrush && foreground.color() == grey, !s.Answers());
        }
    }
    void ExpectTimingCells(int row, const design::Design& d) {
        const bool mono = Session().Request().circuit == design::Circuit::Monostable;
        const design::Unit unit = mono ? design::Unit::Second : design::Unit::Hertz;
        const int timing = ColumnOf(mono ? "Pulse" : "Frequency");
        if (Session().IsRange()) {
            QCOMPARE(Cell(row, timing), Std(design_window::ResultText(d.sweptMin, unit)) +
                                            QStringLiteral(" \u2013 ") +
                                            Std(design_window::ResultText(d.sweptMax, unit)));
            QCOMPARE(Cell(row, ColumnOf("Potentiometer")).section(u' ', 0, 1),
                     d.parts.potOhms > 0
                         ? Std(design::FormatPart(d.parts.potOhms, design::Unit::Ohm))
                         : QStringLiteral("\u2014"));
            return;
        }
        QCOMPARE(Cell(row, timing),
                 Std(design_window::ResultText(mono ? d.timing.pulseSeconds : d.timing.frequencyHz,
                                               unit)));
        if (!mono)
            QCOMPARE(Cell(row, ColumnOf("Duty")),
                     Std(design::FormatResult(d.timing.dutyPercent, design::Unit::Percent)));
        QCOMPARE(Cell(row, ColumnOf("Bench error")),
                 Std(design::FormatResult(d.benchError * 100, design::Unit::Percent)));
    }

    // A button only for a chosen design that answers the inputs, the samples
    // once the Monte Carlo run is in, the calculator for its own circuits;
    // the notes of the chosen design.
    void ExpectActionsMirrorSession() {
        const design_window::DesignSession& s = Session();
        for (const design_window::ButtonSpec& button : design_window::kButtons) {
            const bool ready = button.action == design_window::Action::ExportSamples
                                   ? s.Tolerance() != nullptr
                               : button.action == design_window::Action::OpenInCalculator
                                   ? s.ChosenParts().has_value()
                                   : true;
            QVERIFY2(Find<QPushButton>(button.objectName)->isEnabled() ==
                         (s.Answers() && s.Chosen() && ready),
                     button.objectName.data());
        }
        const QString notes = Find<QLabel>(QStringLiteral("warnings"))->text();
        const std::vector<design::Warning> listed = s.Notes();
        if (listed.empty()) {
            QCOMPARE(notes, QStringLiteral("No warnings for this design."));
            return;
        }
        QCOMPARE(notes.count(QStringLiteral("<p>")), qsizetype(listed.size()));
        for (const design::Warning& w : listed) {
            QVERIFY2(notes.contains(Std(w.id)), qPrintable(notes));
            QVERIFY2(notes.contains(Std(w.message).toHtmlEscaped()), qPrintable(notes));
            QVERIFY2(notes.contains(Std(w.figure).toHtmlEscaped()), qPrintable(notes));
        }
    }

    // Each plot the session's picture of the chosen design; the tolerance
    // plot says it is computing until the Monte Carlo run is in.
    void ExpectPlotsMirrorSession() {
        const design_window::DesignSession& s = Session();
        const design::Design* chosen = s.Chosen();
        if (!chosen) return;
        const design_window::DesignRequest& request = s.Request();
        QCOMPARE(
            Describe(Plot("waveformPlot")->Picture()),
            Describe(design_window::WaveformPicture(design_window::WaveformOf(request, *chosen))));
        QCOMPARE(Describe(Plot("sweepPlot")->Picture()),
                 Describe(design_window::SweepPicture(request, s.Sweeps(), s.AddedPotOhms(),
                                                      s.AddedPotReason())));
        const design_window::PlotPicture& tolerance = Plot("tolerancePlot")->Picture();
        if (s.Tolerance())
            QCOMPARE(Describe(tolerance),
                     Describe(design_window::TolerancePicture(request, *s.Tolerance(), *chosen)));
        else
            QCOMPARE(Std(tolerance.title), QStringLiteral("Tolerance (computing\u2026)"));
    }
    design_window::qt::PlotWidget* Plot(const char* name) {
        return Find<design_window::qt::PlotWidget>(QLatin1String(name));
    }

  private slots:
    void init() {
        ClearStore();
        launches_ = 0;
    }
    void cleanup() { window_.reset(); }
};

}  // namespace design_window_test
