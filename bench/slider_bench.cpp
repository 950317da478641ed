// The slider on the real window: steps of the "hsRV1" scroll bar through the
// program's Change handler, recalculation and label updates, each step's paint
// done before the next, timed beside a floor in the same run: the same window
// and scroll bar with the captions and title set straight from texts computed
// beforehand. Also counts the widgets each step repaints.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/qt/program.h"
#include "bench/bench_table.h"
#include "qtcommon/text.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/no_shell.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ORVANTA_CALLGRIND 1
#endif

namespace {

namespace ids = view::ids;

// Five laps of the slider for the timing; one when counting instructions.
constexpr int kSteps = 10000;
constexpr std::size_t kLap = 2000;
constexpr std::array<app::ElementId, 5> kResultLabels{ids::lblRV1, ids::lblbug, ids::lblFreq,
                                                      ids::lblPer, ids::lblDuty};
const char* const kCircuits[] = {"AstableV1", "Monostable", "AstableV2"};

using qtcommon::FromUtf8;

// The slider walking one step at a time from 500 to 1000, down to 0 and back:
// every step a new value, and each lap of 2,000 steps ends where it began.
std::vector<int> SliderWalk(int steps) {
    std::vector<int> values;
    int value = 500;
    int direction = 1;
    for (int i = 0; i < steps; ++i) {
        if (value + direction > view::kScrollMax || value + direction < view::kScrollMin)
            direction = -direction;
        value += direction;
        values.push_back(value);
    }
    return values;
}

struct Texts {
    std::array<QString, kResultLabels.size()> captions;
    QString title;
};

using test_support::NoShell;

Texts TextsOf(const app::WindowModel& model) {
    Texts texts;
    for (std::size_t k = 0; k < kResultLabels.size(); ++k)
        texts.captions[k] = FromUtf8(model.Text(kResultLabels[k]));
    texts.title = FromUtf8(model.Title());
    return texts;
}

// The window model alone, put through the same steps as the real window, to
// tell what the window shows at each step of the walk.
class ShadowWindow {
  public:
    ShadowWindow() : form_(model_, store_, shell_, ".", errors_) { form_.Form_Load(); }

    Texts SelectCircuit(int mode) {
        model_.SelectOption(static_cast<std::int16_t>(mode));
        return TextsOf(model_);
    }
    std::vector<Texts> Walk(const std::vector<int>& walk) {
        std::vector<Texts> texts;
        texts.reserve(walk.size());
        for (int value : walk) {
            model_.SetScrollValue(value);
            texts.push_back(TextsOf(model_));
        }
        return texts;
    }

  private:
    app::WindowModel model_;
    test_support::MemorySettingsStore store_;
    NoShell shell_;
    std::ostringstream errors_;
    app::Form1 form_;
};

QString RectText(const QRect& r) {
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

class PaintCounter final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
            areas[watched] |= static_cast<QPaintEvent*>(event)->region().boundingRect();
        }
        return false;
    }
    std::map<QObject*, long> paints;
    std::map<QObject*, QRect> areas;
};

class SliderBench {
  public:
    SliderBench(app::qt::Program& program, int steps)
        : program_(program), walk_(SliderWalk(steps)) {
        slider_ = program_.Window().findChild<QScrollBar*>(QStringLiteral("hsRV1"));
        for (std::size_t k = 0; k < kResultLabels.size(); ++k)
            labels_[k] = static_cast<QLabel*>(program_.Window().Element(kResultLabels[k]));
    }

    bool SelectCircuit(int mode) {
        program_.Model().SelectOption(static_cast<std::int16_t>(mode));
        QCoreApplication::processEvents();
        const Texts start = shadow_.SelectCircuit(mode);
        texts_ = shadow_.Walk(walk_);
        return Shows(start);
    }

    // The real path: the scroll bar's value, its valueChanged, the program.
    // Microseconds per step.
    double RealSteps() {
        const long before = program_.Controller().Recalculations();
        QElapsedTimer timer;
        timer.start();
        for (std::size_t i = 0; i < walk_.size(); ++i) RealStep(i);
        const double perStep = PerStep(timer);
        // One recalculation a step: a second one would be work the floor
        // cannot show.
        recalculatedOnce_ = recalculatedOnce_ && program_.Controller().Recalculations() - before ==
                                                     static_cast<long>(walk_.size());
        return perStep;
    }
    bool RecalculatedOncePerStep() const { return recalculatedOnce_; }

    // The floor: the same scroll bar moves and repaints, but its signal is
    // held back and the captions come from the list.
    double FloorSteps() {
        const bool wasBlocked = slider_->blockSignals(true);
        QElapsedTimer timer;
        timer.start();
        for (std::size_t i = 0; i < walk_.size(); ++i) FloorStep(i);
        const double perStep = PerStep(timer);
        slider_->blockSignals(wasBlocked);
        return perStep;
    }

    // Widgets painted per step over one lap, beside those a step has to
    // paint: the scroll bar and the client area under it (the scroll bar
    // does not fill its own background), each label whose text changed, and
    // any widget stacked over the part of such a label that is redrawn.
    struct Repaints {
        double painted = 0;
        double needed = 0;
    };
    Repaints CountRepaints(bool real) {
        QWidget& window = program_.Window();
        PaintCounter counter;
        window.installEventFilter(&counter);
        const QList<QWidget*> children = window.findChildren<QWidget*>();
        for (QWidget* w : children) w->installEventFilter(&counter);
        long needed = 0;
        const bool wasBlocked = slider_->blockSignals(!real);
        for (std::size_t i = 0; i < kLap; ++i) {
            if (real)
                RealStep(i);
            else
                FloorStep(i);
            const Texts& before = i == 0 ? texts_.back() : texts_[i - 1];
            std::set<QWidget*> redrawn{slider_, slider_->parentWidget()};
            for (std::size_t k = 0; k < labels_.size(); ++k) {
                if (!labels_[k]->isVisible() || texts_[i].captions[k] == before.captions[k])
                    continue;
                redrawn.insert(labels_[k]);
                for (QWidget* above : Above(labels_[k])) redrawn.insert(above);
            }
            needed += static_cast<long>(redrawn.size());
        }
        window.removeEventFilter(&counter);
        for (QWidget* w : children) w->removeEventFilter(&counter);
        // The rest of the walk, so that the next run starts where the walk does.
        for (std::size_t i = kLap; i < walk_.size(); ++i) {
            if (real)
                RealStep(i);
            else
                FloorStep(i);
        }
        slider_->blockSignals(wasBlocked);

        long painted = 0;
        for (const auto& [object, count] : counter.paints) {
            painted += count;
            // ORVANTA_BENCH_PAINTS=1 lists what was painted, to find a repaint
            // that nothing asked for.
            if (qEnvironmentVariableIsSet("ORVANTA_BENCH_PAINTS"))
                std::fprintf(stderr, "%s: %s painted %ld times in %zu steps, within %s\n",
                             real ? "real" : "floor", qPrintable(object->objectName()), count, kLap,
                             qPrintable(RectText(counter.areas[object])));
        }
        return {static_cast<double>(painted) / kLap, static_cast<double>(needed) / kLap};
    }

    bool Shows(const Texts& texts) const {
        for (std::size_t k = 0; k < labels_.size(); ++k)
            if (labels_[k]->text() != texts.captions[k]) return false;
        return program_.Window().windowTitle() == texts.title;
    }
    bool ShowsLast() const { return Shows(texts_.back()); }

  private:
    void RealStep(std::size_t i) {
        slider_->setValue(walk_[i]);
        QCoreApplication::sendPostedEvents();  // the update request: paint and flush
    }

    void FloorStep(std::size_t i) {
        slider_->setValue(walk_[i]);
        const Texts& t = texts_[i];
        for (std::size_t k = 0; k < labels_.size(); ++k) labels_[k]->setText(t.captions[k]);
        program_.Window().setWindowTitle(t.title);
        QCoreApplication::sendPostedEvents();
    }

    double PerStep(const QElapsedTimer& timer) const {
        return static_cast<double>(timer.nsecsElapsed()) / 1000.0 /
               static_cast<double>(walk_.size());
    }

    // The visible siblings stacked over the part of `label` that a new text
    // redraws.
    static std::vector<QWidget*> Above(QLabel* label) {
        std::vector<QWidget*> above;
        const QRect area = label->contentsRect().translated(label->pos());
        const QObjectList& siblings = label->parentWidget()->children();
        for (qsizetype j = siblings.indexOf(label) + 1; j < siblings.size(); ++j) {
            auto* w = qobject_cast<QWidget*>(siblings[j]);
            if (w && w->isVisible() && w->geometry().intersects(area)) above.push_back(w);
        }
        return above;
    }

    app::qt::Program& program_;
    std::vector<int> walk_;
    ShadowWindow shadow_;
    std::vector<Texts> texts_;
    QScrollBar* slider_ = nullptr;
    std::array<QLabel*, kResultLabels.size()> labels_{};
    bool recalculatedOnce_ = true;
};

// The timing: warm-up, then rounds of the real path and the floor in turn.
bool TimeCircuit(SliderBench& bench, int mode, int rounds) {
    const std::string circuit = kCircuits[mode];
    bench.RealSteps();  // warm-up: caches, glyphs, every caption once
    bench.FloorSteps();
    std::vector<double> real, floor, ratio;
    for (int r = 0; r < rounds; ++r) {
        // Alternate which goes first, so a drift in the machine's speed falls
        // on both alike.
        double a = 0, b = 0;
        if (r % 2 == 0) {
            a = bench.RealSteps();
            b = bench.FloorSteps();
        } else {
            b = bench.FloorSteps();
            a = bench.RealSteps();
        }
        real.push_back(a);
        floor.push_back(b);
        ratio.push_back(a / b);
    }
    if (!bench.RecalculatedOncePerStep()) {
        std::fprintf(stderr, "slider bench: %s does not recalculate once a step\n",
                     circuit.c_str());
        return false;
    }
    if (!bench.ShowsLast()) {
        std::fprintf(stderr, "slider bench: %s ends on other captions than the model\n",
                     circuit.c_str());
        return false;
    }
    const SliderBench::Repaints realPaints = bench.CountRepaints(true);
    const SliderBench::Repaints floorPaints = bench.CountRepaints(false);
    char note[160];
    std::snprintf(note, sizeof note, "%d steps x %d rounds; widgets painted/step %.2f, needed %.2f",
                  kSteps, rounds, realPaints.painted, realPaints.needed);
    bench::PrintRow("slider", "step, real window, " + circuit, bench::SpreadOf(real), "us", note);
    std::snprintf(note, sizeof note, "captions from a list; widgets painted/step %.2f, needed %.2f",
                  floorPaints.painted, floorPaints.needed);
    bench::PrintRow("slider", "step, floor, " + circuit, bench::SpreadOf(floor), "us", note);
    bench::PrintRow("slider", "ratio real/floor, " + circuit, bench::SpreadOf(ratio), "x",
                    "round by round; target <= 1.25");
    return true;
}

// Under callgrind (--collect-atstart=no): one lap of each path collected on its
// own and dumped under the circuit's name, "real AstableV1", "floor AstableV1".
bool CountInstructions(SliderBench& bench, int mode) {
#ifdef ORVANTA_CALLGRIND
    // The names outlive the requests: the macros read them after the
    // statement that passes them has ended.
    const std::string real = std::string("real ") + kCircuits[mode];
    const std::string floor = std::string("floor ") + kCircuits[mode];
    bench.RealSteps();
    bench.FloorSteps();
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    bench.RealSteps();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(real.c_str());
    CALLGRIND_TOGGLE_COLLECT;
    bench.FloorSteps();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(floor.c_str());
    return true;
#else
    (void)bench;
    (void)mode;
    std::fputs("slider bench: built without valgrind/callgrind.h\n", stderr);
    return false;
#endif
}

}  // namespace

// orvanta_slider_bench [--instructions] [ROUNDS [CIRCUIT...]]: 5 rounds of the
// three circuits (0 AstableV1, 1 Monostable, 2 AstableV2) by default.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;  // first-run settings, and none of the user's touched
    if (!config.isValid()) return 2;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", config.path().toUtf8());
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));

    int arg = 1;
    const bool instructions = argc > arg && std::strcmp(argv[arg], "--instructions") == 0;
    if (instructions) ++arg;
    int rounds = 5;
    if (argc > arg) rounds = std::max(1, std::atoi(argv[arg++]));
    std::vector<int> circuits;
    for (; arg < argc; ++arg) circuits.push_back(std::atoi(argv[arg]));
    if (circuits.empty()) circuits = {0, 1, 2};

    app::qt::Program program(".", [] {});
    program.Start();
    QWidget& window = program.Window();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        std::fputs("slider bench: the window was never exposed\n", stderr);
        return 1;
    }

    SliderBench bench(program, instructions ? static_cast<int>(kLap) : kSteps);
    for (int mode : circuits) {
        if (mode < 0 || mode > 2) continue;
        if (!bench.SelectCircuit(mode)) {
            std::fprintf(stderr, "slider bench: %s does not start as the model does\n",
                         kCircuits[mode]);
            return 1;
        }
        if (!(instructions ? CountInstructions(bench, mode) : TimeCircuit(bench, mode, rounds)))
            return 1;
    }
    return 0;
}
