// Solving runs on the GUI thread: the core solves E96/E12 in a few
// milliseconds, so a change shows at once. Only when a solve took longer than
// a frame do further changes wait for a short pause in typing. The Monte Carlo
// run goes to a worker; a newer request makes an older run's result stale.
#include "designer/design_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "design/engineering.h"
#include "design/netlist.h"
#include "design/series.h"
#include "design/timing_model.h"
#include "designer/calculator_settings.h"
#include "designer/design_table_model.h"
#include "designer/plot_widget.h"

namespace designer {

namespace {

// The text inputs: object name, accessible name (also the row's label),
// initial text, unit, the numbers it takes, whether it may be empty and
// whether it holds a range "LO:HI".
struct FieldSpec {
    const char* objectName;
    const char* accessibleName;
    const char* initial;
    design::Unit unit;
    design::Domain domain;
    bool optional;
    bool range;
};

using design::Domain;
using design::Unit;
constexpr FieldSpec kFields[] = {
    {"supply", "Supply voltage", "5 V", Unit::Volt, Domain::Positive, false, false},
    {"target", "Target frequency", "1 kHz", Unit::Hertz, Domain::Positive, false, false},
    {"duty", "Target duty cycle", "", Unit::Percent, Domain::Positive, true, false},
    {"tuningRange", "Tuning range", "", Unit::Hertz, Domain::Positive, true, true},
    {"rMin", "Resistor minimum", "1k", Unit::Ohm, Domain::Positive, false, false},
    {"rMax", "Resistor maximum", "10M", Unit::Ohm, Domain::Positive, false, false},
    {"cMin", "Capacitor minimum", "100p", Unit::Farad, Domain::Positive, false, false},
    {"cMax", "Capacitor maximum", "1000u", Unit::Farad, Domain::Positive, false, false},
    {"rTolerance", "Resistor tolerance", "1 %", Unit::Percent, Domain::NonNegative, false, false},
    {"cTolerance", "Capacitor tolerance", "10 %", Unit::Percent, Domain::NonNegative, false, false},
    {"potTolerance", "Potentiometer tolerance", "20 %", Unit::Percent, Domain::NonNegative, false,
     false},
    {"temperature", "Temperature range", "0:70", Unit::Celsius, Domain::Any, true, true},
};
enum FieldIndex {
    kSupply,
    kTarget,
    kDuty,
    kTuningRange,
    kRMin,
    kRMax,
    kCMin,
    kCMax,
    kRTol,
    kCTol,
    kPotTol,
    kTemperature
};

QString FromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QComboBox* Combo(const char* objectName, const char* accessibleName) {
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(objectName));
    combo->setAccessibleName(QLatin1String(accessibleName));
    return combo;
}

std::vector<QPointF> Points(const std::vector<Point>& points) {
    std::vector<QPointF> out;
    out.reserve(points.size());
    for (const Point& p : points) out.emplace_back(p.x, p.y);
    return out;
}

}  // namespace

struct DesignWindow::Field {
    const FieldSpec* spec;
    QLineEdit* edit;
    QLabel* error;
    double value = 0;
    double high = 0;
    bool empty = false;
};

DesignWindow::DesignWindow(QWidget* parent)
    : QWidget(parent), latest_(std::make_shared<std::atomic<std::uint64_t>>(0)) {
    setObjectName(QStringLiteral("designWindow"));
    setWindowTitle(QStringLiteral("Design a Timer \u2014 Orvanta"));
    pool_.setMaxThreadCount(1);
    launcher_ = [] { return QProcess::startDetached(QCoreApplication::applicationFilePath(), {}); };

    auto* inputs = new QWidget;
    BuildInputs(inputs);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(inputs->sizeHint().width() + 20);

    designs_ = new DesignTableModel(this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(designs_);
    sorted_->setSortRole(Qt::UserRole);
    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("designs"));
    table_->setAccessibleName(QStringLiteral("Designs"));
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(DesignTableModel::Rank, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* copy = new QAction(QStringLiteral("Copy"), table_);
    copy->setObjectName(QStringLiteral("copyDesigns"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &DesignWindow::CopyDesigns);
    table_->addAction(copy);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) ShowDesign(sorted_->mapToSource(current).row());
            });

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    warnings_ = new QLabel;
    warnings_->setObjectName(QStringLiteral("warnings"));
    warnings_->setWordWrap(true);
    warnings_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    warnings_->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto button = [this](const char* name, const QString& text, void (DesignWindow::*slot)()) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button("openInCalculator", QStringLiteral("Open in Calculator"),
                              &DesignWindow::OpenInCalculator));
    buttons->addStretch();
    buttons->addWidget(
        button("exportPlots", QStringLiteral("Export Plots\u2026"), &DesignWindow::ExportPlots));
    buttons->addWidget(
        button("exportSweep", QStringLiteral("Export Sweep\u2026"), &DesignWindow::ExportSweep));
    buttons->addWidget(button("exportSamples", QStringLiteral("Export Samples\u2026"),
                              &DesignWindow::ExportSamples));
    buttons->addWidget(
        button("exportJson", QStringLiteral("Export Design\u2026"), &DesignWindow::ExportJson));
    buttons->addWidget(button("exportNetlist", QStringLiteral("Export Netlist\u2026"),
                              &DesignWindow::ExportNetlist));

    waveform_ = new PlotWidget;
    waveform_->setObjectName(QStringLiteral("waveformPlot"));
    waveform_->setAccessibleName(QStringLiteral("Waveform"));
    sweep_ = new PlotWidget;
    sweep_->setObjectName(QStringLiteral("sweepPlot"));
    sweep_->setAccessibleName(QStringLiteral("Potentiometer sweep"));
    tolerance_ = new PlotWidget;
    tolerance_->setObjectName(QStringLiteral("tolerancePlot"));
    tolerance_->setAccessibleName(QStringLiteral("Tolerance"));

    // Status and rule warnings under the inputs, where the column has room.
    auto* inputColumn = new QWidget;
    auto* inputColumnLayout = new QVBoxLayout(inputColumn);
    inputColumnLayout->setContentsMargins(0, 0, 0, 0);
    inputColumnLayout->addWidget(inputs);
    auto* warningsTitle = new QLabel(QStringLiteral("<b>Design rules</b>"));
    inputColumnLayout->addWidget(warningsTitle);
    inputColumnLayout->addWidget(warnings_);
    inputColumnLayout->addWidget(status_);
    inputColumnLayout->addStretch();
    scroll->setWidget(inputColumn);

    auto* plots = new QWidget;
    auto* plotsLayout = new QHBoxLayout(plots);
    plotsLayout->setContentsMargins(0, 0, 0, 0);
    plotsLayout->addWidget(waveform_);
    plotsLayout->addWidget(sweep_);
    plotsLayout->addWidget(tolerance_);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(table_);
    splitter->addWidget(plots);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);

    auto* rightLayout = new QVBoxLayout;
    rightLayout->addWidget(splitter, 1);
    rightLayout->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(scroll);
    layout->addLayout(rightLayout, 1);
    resize(1280, 800);

    debounce_.setSingleShot(true);
    connect(&debounce_, &QTimer::timeout, this, &DesignWindow::Resolve);

    // Start from what is on the calculator's bench.
    const CalculatorParts bench = LoadCalculatorParts();
    circuit_->setCurrentIndex(static_cast<int>(bench.circuit));
    const design::DesignParts parts{bench.r1Ohms, bench.r2Ohms, bench.potOhms, bench.wiper,
                                    bench.capFarads};
    const design::Timing now = design::Predict(design::Model::Window, bench.circuit, parts, 5);
    const bool mono = bench.circuit == calc::Circuit::Monostable;
    if (now.ok()) {
        fields_[kTarget]->edit->setText(
            FromStd(mono ? design::FormatResult(now.pulseSeconds, Unit::Second)
                         : design::FormatResult(now.frequencyHz, Unit::Hertz)));
        if (bench.circuit == calc::Circuit::AstableV1)
            fields_[kDuty]->edit->setText(
                FromStd(design::FormatResult(now.dutyPercent, Unit::Percent)));
    }
    bench_->setText(QStringLiteral("On the calculator: R1 %1, R2 %2, RV1 %3 at %4, C %5")
                        .arg(FromStd(design::FormatPart(bench.r1Ohms, Unit::Ohm)),
                             FromStd(design::FormatPart(bench.r2Ohms, Unit::Ohm)),
                             FromStd(design::FormatPart(bench.potOhms, Unit::Ohm)),
                             QString::number(bench.wiper),
                             FromStd(design::FormatPart(bench.capFarads, Unit::Farad))));
    UpdateTargetLabels();
    // The first designs are solved once the window has drawn its first frame
    // (see event()), so the inputs show at once.
}

bool DesignWindow::event(QEvent* event) {
    if (!solvedOnce_) {
        const auto solveOnce = [this] {
            if (!solvedOnce_) Resolve();
        };
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, solveOnce, Qt::QueuedConnection);
        // A window shown where nothing draws it still gets its designs.
        else if (event->type() == QEvent::Show)
            QTimer::singleShot(500, this, solveOnce);
    }
    return QWidget::event(event);
}

DesignWindow::~DesignWindow() {
    latest_->store(~std::uint64_t{0});
    pool_.clear();
    pool_.waitForDone();
}

void DesignWindow::BuildInputs(QWidget* panel) {
    auto* form = new QFormLayout(panel);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    circuit_ = Combo("circuit", "Circuit");
    circuit_->addItems(
        {QStringLiteral("AstableV1"), QStringLiteral("Monostable"), QStringLiteral("AstableV2")});
    form->addRow(QStringLiteral("Circuit"), circuit_);
    model_ = Combo("chipModel", "Chip model");
    for (design::Model m : design::AllModels()) model_->addItem(FromStd(design::ModelName(m)));
    form->addRow(QStringLiteral("Chip model"), model_);
    auto series = [&](const char* name, const char* label, design::SeriesId initial, bool pots) {
        QComboBox* combo = Combo(name, label);
        for (const design::Series& s : design::AllSeries()) {
            // Potentiometers come in the coarse series only.
            const bool potSeries = s.id == design::SeriesId::POT || s.id == design::SeriesId::E3 ||
                                   s.id == design::SeriesId::E6;
            if (pots ? !potSeries : s.id == design::SeriesId::POT) continue;
            combo->addItem(FromStd(s.name), static_cast<int>(s.id));
            if (s.id == initial) combo->setCurrentIndex(combo->count() - 1);
        }
        form->addRow(QLatin1String(label), combo);
        return combo;
    };
    for (const FieldSpec& spec : kFields) {
        auto field = std::make_unique<Field>();
        field->spec = &spec;
        field->edit = new QLineEdit(QLatin1String(spec.initial));
        field->edit->setObjectName(QLatin1String(spec.objectName));
        field->edit->setAccessibleName(QLatin1String(spec.accessibleName));
        if (spec.range) field->edit->setPlaceholderText(QStringLiteral("low:high"));
        field->error = new QLabel;
        field->error->setObjectName(QLatin1String(spec.objectName) + QStringLiteral("Error"));
        field->error->setWordWrap(true);
        field->error->hide();
        auto* box = new QWidget;
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(2);
        boxLayout->addWidget(field->edit);
        boxLayout->addWidget(field->error);
        auto* label = new QLabel(QLatin1String(spec.accessibleName));
        label->setBuddy(field->edit);
        if (&spec == &kFields[kTarget]) targetLabel_ = label;
        form->addRow(label, box);
        connect(field->edit, &QLineEdit::textChanged, this, &DesignWindow::OnInputChanged);
        fields_.push_back(std::move(field));
        if (&spec == &kFields[kTuningRange]) {
            rSeries_ = series("rSeries", "Resistor series", design::SeriesId::E24, false);
            cSeries_ = series("cSeries", "Capacitor series", design::SeriesId::E12, false);
            potSeries_ = series("potSeries", "Potentiometer series", design::SeriesId::POT, true);
        }
    }
    bench_ = new QLabel;
    bench_->setObjectName(QStringLiteral("bench"));
    bench_->setWordWrap(true);
    form->addRow(bench_);
    for (QComboBox* combo : {circuit_, model_, rSeries_, cSeries_, potSeries_})
        connect(combo, &QComboBox::currentIndexChanged, this, &DesignWindow::OnInputChanged);
    connect(circuit_, &QComboBox::currentIndexChanged, this, &DesignWindow::UpdateTargetLabels);
}

void DesignWindow::UpdateTargetLabels() {
    const bool mono = circuit_->currentIndex() == static_cast<int>(calc::Circuit::Monostable);
    const QString name =
        mono ? QStringLiteral("Target pulse width") : QStringLiteral("Target frequency");
    targetLabel_->setText(name);
    fields_[kTarget]->edit->setAccessibleName(name);
    fields_[kDuty]->edit->setEnabled(circuit_->currentIndex() ==
                                     static_cast<int>(calc::Circuit::AstableV1));
}

void DesignWindow::OnInputChanged() {
    if (lastSolveMs_ > 16) {
        debounce_.start(static_cast<int>(std::min(lastSolveMs_, 150.0)));
        return;
    }
    Resolve();
}

bool DesignWindow::ReadRequest(DesignRequest& request) {
    const bool mono = circuit_->currentIndex() == static_cast<int>(calc::Circuit::Monostable);
    bool allGood = true;
    for (const auto& field : fields_) {
        const FieldSpec& spec = *field->spec;
        Unit unit = spec.unit;
        if ((&spec == &kFields[kTarget] || &spec == &kFields[kTuningRange]) && mono)
            unit = Unit::Second;
        const std::string text = field->edit->text().toStdString();
        std::string error;
        field->empty = spec.optional && field->edit->text().trimmed().isEmpty();
        if (!field->empty && field->edit->isEnabled()) {
            if (spec.range) {
                const design::ParsedRange parsed = design::ParseRange(text, unit, spec.domain);
                error = parsed.error;
                field->value = parsed.lo;
                field->high = parsed.hi;
            } else {
                const design::ParsedValue parsed = design::ParseValue(text, unit, spec.domain);
                error = parsed.error;
                field->value = parsed.value;
            }
        }
        const bool bad = !error.empty();
        // A field with a bad value is framed in red; a style sheet on that
        // field alone, as one on the window would restyle every widget.
        if (field->edit->property("invalid").toBool() != bad) {
            field->edit->setProperty("invalid", bad);
            field->edit->setStyleSheet(
                bad ? QStringLiteral("QLineEdit { border: 2px solid #d0342c; }") : QString());
        }
        field->error->setText(FromStd(error));
        field->error->setVisible(bad);
        field->edit->setAccessibleDescription(FromStd(error));
        allGood = allGood && !bad;
    }
    if (!allGood) return false;

    request.circuit = static_cast<calc::Circuit>(circuit_->currentIndex());
    design::SolveOptions& o = request.options;
    o.model = design::AllModels()[static_cast<std::size_t>(model_->currentIndex())];
    o.supplyVolts = fields_[kSupply]->value;
    o.rSeries = static_cast<design::SeriesId>(rSeries_->currentData().toInt());
    o.cSeries = static_cast<design::SeriesId>(cSeries_->currentData().toInt());
    o.potSeries = static_cast<design::SeriesId>(potSeries_->currentData().toInt());
    o.rMin = fields_[kRMin]->value;
    o.rMax = fields_[kRMax]->value;
    o.cMin = fields_[kCMin]->value;
    o.cMax = fields_[kCMax]->value;
    o.top = 20;
    design::Target& t = request.target;
    t = {};
    if (!fields_[kTuningRange]->empty) {
        t.kind = design::TargetKind::Range;
        t.lo = fields_[kTuningRange]->value;
        t.hi = fields_[kTuningRange]->high;
    } else {
        t.kind = mono ? design::TargetKind::Pulse : design::TargetKind::Frequency;
        t.value = fields_[kTarget]->value;
        if (request.circuit == calc::Circuit::AstableV1 && !fields_[kDuty]->empty)
            t.dutyPercent = fields_[kDuty]->value;
    }
    design::Tolerances& tol = request.tolerances;
    tol.rPercent = fields_[kRTol]->value;
    tol.cPercent = fields_[kCTol]->value;
    tol.potPercent = fields_[kPotTol]->value;
    tol.tempLoCelsius = fields_[kTemperature]->empty ? 25 : fields_[kTemperature]->value;
    tol.tempHiCelsius = fields_[kTemperature]->empty ? 25 : fields_[kTemperature]->high;
    return true;
}

void DesignWindow::Resolve() {
    solvedOnce_ = true;
    DesignRequest request;
    if (!ReadRequest(request)) {
        status_->setText(
            QStringLiteral("Fix the marked field; the designs shown are for the last "
                           "good inputs."));
        return;
    }
    QElapsedTimer clock;
    clock.start();
    design::SolveResult result = design::Solve(request.circuit, request.target, request.options);
    lastSolveMs_ = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (!result.ok() || result.designs.empty()) {
        status_->setText(result.ok() ? QStringLiteral("No design within the limits.")
                                     : FromStd(result.error));
        return;
    }
    status_->setText(QStringLiteral("%1 designs, best first.").arg(result.designs.size()));
    request_ = request;
    const bool range = request.target.kind == design::TargetKind::Range;
    designs_->SetDesigns(request.circuit, range, std::move(result.designs));
    // Measured once per solve, not on every layout pass as ResizeToContents would.
    table_->resizeColumnsToContents();
    chosenRow_ = -1;
    // The best design, wherever the current sort put it.
    const QModelIndex best = sorted_->mapFromSource(designs_->index(0, 0));
    table_->selectionModel()->setCurrentIndex(
        best, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (chosenRow_ < 0) ShowDesign(0);
    emit designsChanged();
}

const design::Design* DesignWindow::Chosen() const {
    const auto& designs = designs_->Designs();
    if (chosenRow_ < 0 || chosenRow_ >= static_cast<int>(designs.size())) return nullptr;
    return &designs[static_cast<std::size_t>(chosenRow_)];
}

void DesignWindow::ShowDesign(int row) {
    chosenRow_ = row;
    const design::Design* chosen = Chosen();
    if (!chosen) return;
    const bool mono = request_.circuit == calc::Circuit::Monostable;
    const std::string timingUnit = mono ? "s" : "Hz";
    const QString timingName = mono ? QStringLiteral("Pulse") : QStringLiteral("Frequency");

    // The waveform.
    const Waveform wave = WaveformOf(request_, *chosen);
    PlotPicture w;
    w.title = QStringLiteral("Waveform");
    w.x = {QStringLiteral("Time"), "s", 0, 0};
    w.y = {QStringLiteral("Voltage"), "V", 0, wave.supply * 1.04};
    w.curves.push_back(
        {QStringLiteral("Output"), Points(wave.output), PlotColour::Orange, Qt::SolidLine, false});
    w.curves.push_back({QStringLiteral("Capacitor"), Points(wave.capacitor), PlotColour::Blue,
                        Qt::SolidLine, false});
    w.markers.push_back(
        {wave.upper, false, QStringLiteral("threshold"), PlotColour::Limit, Qt::DashLine});
    w.markers.push_back(
        {wave.lower, false, QStringLiteral("trigger"), PlotColour::Limit, Qt::DashLine});
    waveform_->SetPicture(std::move(w));

    // The potentiometer's sweep: the design's own; a design without one shows
    // what a potentiometer of the series' value nearest R1 would add to R1.
    design::Design& swept = swept_;
    swept = *chosen;
    const bool added = swept.parts.potOhms <= 0;
    if (added) {
        const std::vector<double> pots = design::ValuesWithin(
            request_.options.potSeries, swept.parts.r1Ohms / 4, swept.parts.r1Ohms * 4);
        double best = 0;
        for (double pot : pots)
            if (best == 0 || std::fabs(std::log(pot / swept.parts.r1Ohms)) <
                                 std::fabs(std::log(best / swept.parts.r1Ohms)))
                best = pot;
        swept.parts.potOhms = best;
    }
    sweeps_ = SweepsOf(request_, swept, 200);
    PlotPicture s;
    s.title = added && swept.parts.potOhms > 0
                  ? QStringLiteral("Sweep with a %1 potentiometer added")
                        .arg(FromStd(design::FormatPart(swept.parts.potOhms, Unit::Ohm)))
                  : QStringLiteral("Potentiometer sweep");
    s.x = {QStringLiteral("Wiper"), "", 0, 1000};
    s.y = {timingName, timingUnit, 0, 0};
    if (!mono) {
        s.hasY2 = true;
        s.y2 = {QStringLiteral("Duty"), "%", 0, 100};
    }
    auto curve = [&](const std::vector<design::SweepPoint>& points, bool duty) {
        std::vector<QPointF> out;
        for (const design::SweepPoint& p : points)
            if (p.timing.ok())
                out.emplace_back(
                    p.wiper, duty ? p.timing.dutyPercent : TimingValue(request_.circuit, p.timing));
        return out;
    };
    if (!sweeps_.linear.empty()) {
        s.curves.push_back({timingName + QStringLiteral(" lin"), curve(sweeps_.linear, false),
                            PlotColour::Blue, Qt::SolidLine, false});
        s.curves.push_back({timingName + QStringLiteral(" log"), curve(sweeps_.log, false),
                            PlotColour::Blue, Qt::DashLine, false});
        if (!mono) {
            s.curves.push_back({QStringLiteral("Duty lin"), curve(sweeps_.linear, true),
                                PlotColour::Green, Qt::SolidLine, true});
            s.curves.push_back({QStringLiteral("Duty log"), curve(sweeps_.log, true),
                                PlotColour::Green, Qt::DashLine, true});
        }
    } else {
        s.title = QStringLiteral("Potentiometer sweep (no potentiometer)");
    }
    if (request_.target.kind == design::TargetKind::Range)
        s.bands.push_back(
            {request_.target.lo, request_.target.hi, false, QStringLiteral("target")});
    else
        s.markers.push_back({request_.target.value, false, QStringLiteral("target"),
                             PlotColour::Target, Qt::DashLine});
    sweep_->SetPicture(std::move(s));

    // Rule warnings, each with the figure behind it.
    const std::vector<design::Warning> warnings = WarningsOf(request_, *chosen);
    QStringList lines;
    for (const design::Warning& warning : warnings)
        lines << QStringLiteral("<p>\u26a0 <b>%1</b><br>%2<br><i>%3</i></p>")
                     .arg(FromStd(warning.id), FromStd(warning.message).toHtmlEscaped(),
                          FromStd(warning.figure).toHtmlEscaped());
    warnings_->setText(lines.isEmpty() ? QStringLiteral("No warnings for this design.")
                                       : lines.join(QString()));

    // Tolerance: the worst case now, the Monte Carlo histogram when it comes.
    const std::uint64_t generation = ++generation_;
    pendingGeneration_ = generation;
    latest_->store(generation);
    toleranceRun_.reset();
    PlotPicture t = tolerance_->Picture();
    t.title = QStringLiteral("Tolerance (computing\u2026)");
    t.bars = {};
    tolerance_->SetPicture(std::move(t));
    const DesignRequest request = request_;
    const design::Design design = *chosen;
    const std::uint64_t samples = samples_;
    auto latest = latest_;
    pool_.start([this, request, design, samples, generation, latest] {
        if (latest->load() != generation) return;
        auto run = std::make_shared<ToleranceRun>(ToleranceOf(request, design, samples));
        if (latest->load() != generation) return;
        QMetaObject::invokeMethod(
            this, [this, generation, run] { ShowTolerance(generation, run); },
            Qt::QueuedConnection);
    });
}

void DesignWindow::ShowTolerance(std::uint64_t generation,
                                 std::shared_ptr<const ToleranceRun> run) {
    if (generation != generation_) return;
    pendingGeneration_ = 0;
    toleranceRun_ = std::move(run);
    const bool mono = request_.circuit == calc::Circuit::Monostable;
    const design::Band band =
        mono ? toleranceRun_->worstCase.pulse : toleranceRun_->worstCase.frequency;
    PlotPicture t;
    t.title = QStringLiteral("Tolerance: %1 samples").arg(toleranceRun_->samples.size());
    t.x = {mono ? QStringLiteral("Pulse") : QStringLiteral("Frequency"), mono ? "s" : "Hz", 0, 0};
    t.y = {QStringLiteral("Samples"), "", 0, 0};
    t.bars = {toleranceRun_->histogram.start, toleranceRun_->histogram.width,
              toleranceRun_->histogram.counts, QStringLiteral("Samples")};
    if (toleranceRun_->worstCase.status == design::TimingStatus::Ok && band.max > 0) {
        t.markers.push_back(
            {band.min, true, QStringLiteral("worst"), PlotColour::Limit, Qt::DashLine});
        t.markers.push_back(
            {band.max, true, QStringLiteral("worst"), PlotColour::Limit, Qt::DashLine});
    }
    if (request_.target.kind == design::TargetKind::Range)
        t.bands.push_back({request_.target.lo, request_.target.hi, true, QStringLiteral("target")});
    else
        t.markers.push_back({request_.target.value, true, QStringLiteral("target"),
                             PlotColour::Target, Qt::SolidLine});
    tolerance_->SetPicture(std::move(t));
    emit toleranceShown();
}

void DesignWindow::CopyDesigns() {
    QStringList lines;
    QStringList header;
    for (int c = 0; c < sorted_->columnCount(); ++c)
        header << sorted_->headerData(c, Qt::Horizontal).toString();
    lines << header.join(u'\t');
    for (int r = 0; r < sorted_->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < sorted_->columnCount(); ++c)
            cells << sorted_->index(r, c).data().toString();
        lines << cells.join(u'\t');
    }
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

QString DesignWindow::AskFileName(const QString& title, const QString& filters,
                                  const QString& name) {
    QFileDialog dialog(this, title, QString(), filters);
    dialog.setObjectName(QStringLiteral("exportDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

namespace {
bool WriteText(const QString& path, const std::string& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(text.data(), static_cast<qint64>(text.size())) ==
           static_cast<qint64>(text.size());
}
}  // namespace

void DesignWindow::ExportPlots() {
    const QString path = AskFileName(QStringLiteral("Export Plots"),
                                     QStringLiteral("PNG image (*.png);;SVG drawing (*.svg)"),
                                     QStringLiteral("design.png"));
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    const bool svg = info.suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    const QString base = info.path() + u'/' + info.completeBaseName();
    QStringList failed;
    const std::pair<PlotWidget*, const char*> plots[] = {
        {waveform_, "waveform"}, {sweep_, "sweep"}, {tolerance_, "tolerance"}};
    for (const auto& [plot, name] : plots) {
        const QString file = QStringLiteral("%1-%2.%3")
                                 .arg(base, QLatin1String(name),
                                      svg ? QStringLiteral("svg") : QStringLiteral("png"));
        const QSize size(720, 480);
        if (svg) {
            QSvgGenerator generator;
            generator.setFileName(file);
            generator.setSize(size);
            generator.setViewBox(QRect(QPoint(0, 0), size));
            generator.setTitle(plot->Picture().title);
            QPainter painter;
            if (!painter.begin(&generator)) {
                failed << file;
                continue;
            }
            painter.setFont(plot->font());
            DrawPlot(painter, QRectF(QPointF(0, 0), size), plot->Picture(), plot->palette());
        } else {
            // Twice the pixels, so the picture stays sharp on a dense screen.
            QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            QPainter painter(&image);
            painter.setFont(plot->font());
            DrawPlot(painter, QRectF(QPointF(0, 0), size), plot->Picture(), plot->palette());
            painter.end();
            if (!image.save(file, "PNG")) failed << file;
        }
    }
    status_->setText(failed.isEmpty()
                         ? QStringLiteral("Plots saved as %1-*.%2")
                               .arg(base, svg ? QStringLiteral("svg") : QStringLiteral("png"))
                         : QStringLiteral("Could not write %1").arg(failed.join(", ")));
}

void DesignWindow::ExportSweep() {
    if (!Chosen()) return;
    const QString path =
        AskFileName(QStringLiteral("Export Sweep"), QStringLiteral("CSV file (*.csv)"),
                    QStringLiteral("sweep.csv"));
    if (path.isEmpty()) return;
    const TaperSweeps full = SweepsOf(request_, swept_, design::kWiperMax);
    status_->setText(WriteText(path, SweepCsv(request_.circuit, full))
                         ? QStringLiteral("Sweep saved to %1").arg(path)
                         : QStringLiteral("Could not write %1").arg(path));
}

void DesignWindow::ExportSamples() {
    if (!toleranceRun_) return;
    const QString path =
        AskFileName(QStringLiteral("Export Monte Carlo Samples"),
                    QStringLiteral("CSV file (*.csv)"), QStringLiteral("samples.csv"));
    if (path.isEmpty()) return;
    status_->setText(WriteText(path, SamplesCsv(request_.circuit, toleranceRun_->samples))
                         ? QStringLiteral("Samples saved to %1").arg(path)
                         : QStringLiteral("Could not write %1").arg(path));
}

void DesignWindow::ExportJson() {
    if (!Chosen()) return;
    const QString path =
        AskFileName(QStringLiteral("Export Design"), QStringLiteral("JSON file (*.json)"),
                    QStringLiteral("design.json"));
    if (path.isEmpty()) return;
    status_->setText(WriteText(path, DesignJson(request_, *Chosen()))
                         ? QStringLiteral("Design saved to %1").arg(path)
                         : QStringLiteral("Could not write %1").arg(path));
}

// The chosen design for ngspice, in the chosen model at the chosen supply;
// a design the model cannot time says why instead.
void DesignWindow::ExportNetlist() {
    const design::Design* chosen = Chosen();
    if (!chosen) return;
    const design::NetlistResult netlist = design::SpiceNetlist(
        request_.circuit, chosen->parts, request_.options.model, request_.options.supplyVolts);
    if (!netlist.ok()) {
        status_->setText(
            QStringLiteral("No netlist: %1").arg(QString::fromStdString(netlist.error)));
        return;
    }
    const QString path =
        AskFileName(QStringLiteral("Export Netlist"), QStringLiteral("SPICE netlist (*.cir)"),
                    QStringLiteral("design.cir"));
    if (path.isEmpty()) return;
    status_->setText(WriteText(path, netlist.text)
                         ? QStringLiteral("Netlist saved to %1").arg(path)
                         : QStringLiteral("Could not write %1").arg(path));
}

void DesignWindow::OpenInCalculator() {
    const design::Design* chosen = Chosen();
    if (!chosen) return;
    CalculatorParts parts;
    parts.circuit = request_.circuit;
    parts.r1Ohms = chosen->parts.r1Ohms;
    parts.r2Ohms = chosen->parts.r2Ohms;
    parts.potOhms = chosen->parts.potOhms;
    parts.wiper = static_cast<std::int16_t>(chosen->parts.wiper);
    parts.capFarads = chosen->parts.capFarads;
    QString error;
    if (!SaveCalculatorParts(parts, error)) {
        status_->setText(error);
        return;
    }
    status_->setText(launcher_ && launcher_() ? QStringLiteral("Opened in the calculator.")
                                              : QStringLiteral("Saved; could not start the "
                                                               "calculator."));
}

}  // namespace designer
