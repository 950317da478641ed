// The logic without Qt under Google Benchmark: the recalculation on the window
// model in each circuit, its pieces, and the number <-> text conversions, each
// with the heap allocations it makes per call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/window_model.h"
#include "bench/bench_table.h"
#include "calc/input_stage.h"
#include "calc/numeric_text.h"
#include "calc/timing_modes.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/no_shell.h"

// Every heap allocation in this binary goes through these, so a benchmark can
// tell how many a call makes.
namespace {
std::uint64_t g_allocations = 0;

void* Allocate(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    const auto alignment = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

namespace ids = view::ids;

// Counts the allocations made between construction and Report.
class AllocationCount {
  public:
    AllocationCount() : start_(g_allocations) {}
    void Report(benchmark::State& state) const {
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocations - start_),
                                                      benchmark::Counter::kAvgIterations);
    }

  private:
    std::uint64_t start_;
};

using test_support::NoShell;

// The main window as the program loads it, on the in-memory store: the entries
// at their first-run texts, the slider at 500, circuit `mode` selected.
struct LoadedWindow {
    explicit LoadedWindow(int mode) : form(model, store, shell, ".", errors) {
        store.Write("Properties", "Opt", calc::NumberText(static_cast<std::int16_t>(mode)));
        form.Form_Load();
    }
    app::WindowModel model;
    test_support::MemorySettingsStore store;
    NoShell shell;
    std::ostringstream errors;
    app::Form1 form;
};

// The slider walking one step at a time from 500 to 1000, down to 0 and back,
// so that every step is a new value.
class SliderWalk {
  public:
    int Next() {
        if (value_ + direction_ > view::kScrollMax || value_ + direction_ < view::kScrollMin)
            direction_ = -direction_;
        value_ += direction_;
        return value_;
    }

  private:
    int value_ = 500;
    int direction_ = 1;
};

const char* const kCircuits[] = {"AstableV1", "Monostable", "AstableV2"};

// Enter runs UpdateRV1 and then Recalculate (which updates RV1 again): the
// recalculation as the user triggers it after typing.
void Recalculate_Enter(benchmark::State& state) {
    LoadedWindow window(static_cast<int>(state.range(0)));
    window.model.UserPressesKey(app::kEnterKeyAscii);
    const long before = window.form.Recalculations();
    AllocationCount allocations;
    for (auto _ : state) window.model.UserPressesKey(app::kEnterKeyAscii);
    allocations.Report(state);
    if (window.form.Recalculations() - before != static_cast<long>(state.iterations()))
        state.SkipWithError("Enter did not recalculate");
    state.SetLabel(kCircuits[state.range(0)]);
}
BENCHMARK(Recalculate_Enter)->DenseRange(0, 2);

// The slider's Change event (UpdateRV1, Recalculate) over the whole range, so
// that every caption changes as it does while the user moves the slider.
void Recalculate_SliderSweep(benchmark::State& state) {
    LoadedWindow window(static_cast<int>(state.range(0)));
    SliderWalk walk;
    for (int i = 0; i < 2000; ++i)
        window.model.SetScrollValue(walk.Next());  // captions at full length
    AllocationCount allocations;
    for (auto _ : state) window.model.SetScrollValue(walk.Next());
    allocations.Report(state);
    state.SetLabel(kCircuits[state.range(0)]);
}
BENCHMARK(Recalculate_SliderSweep)->DenseRange(0, 2);

// UpdateRV1's body (it is private to Form1): the potentiometer from its text and
// the slider, its caption onto the model.
void UpdateRV1(benchmark::State& state) {
    LoadedWindow window(0);
    calc::WorkingValues values;
    std::string caption;
    SliderWalk walk;
    AllocationCount allocations;
    for (auto _ : state) {
        if (calc::ComputeRV1(values, window.model.Text(ids::txtRV1),
                             static_cast<std::int16_t>(walk.Next()), ".", caption))
            window.model.SetText(ids::lblRV1, caption);
    }
    allocations.Report(state);
}
BENCHMARK(UpdateRV1);

// The pieces of a recalculation, apart.
void Piece_ComputeRV1(benchmark::State& state) {
    calc::WorkingValues values;
    std::string caption;
    AllocationCount allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::ComputeRV1(values, "10", 500, ".", caption));
        benchmark::DoNotOptimize(caption.data());
    }
    allocations.Report(state);
}
BENCHMARK(Piece_ComputeRV1);

void Piece_ConvertInputs(benchmark::State& state) {
    calc::WorkingValues values;
    AllocationCount allocations;
    for (auto _ : state) {
        values.RV1Value = 5;
        calc::ConvertInputs(values, "50", "50", "10");
        benchmark::DoNotOptimize(values);
    }
    allocations.Report(state);
}
BENCHMARK(Piece_ConvertInputs);

// A display that only keeps what it is shown, as the window model would.
class KeptDisplay final : public calc::ResultDisplay {
  public:
    void SetTitle(std::string_view title) override { title_ = title; }
    void SetCaption(calc::ResultLabel label, std::string_view caption) override {
        captions_[static_cast<int>(label)].assign(caption);
    }
    std::string_view Caption(calc::ResultLabel label) const override {
        return captions_[static_cast<int>(label)];
    }

  private:
    std::string_view title_;
    std::string captions_[4];
};

void Piece_ShowResults(benchmark::State& state) {
    const auto circuit = static_cast<calc::Circuit>(state.range(0));
    KeptDisplay display;
    std::string scratch;
    calc::WorkingValues inputs;
    calc::ComputeRV1(inputs, "10", 500, ".", scratch);
    calc::ConvertInputs(inputs, "50", "50", "10");
    calc::WorkingValues values = inputs;
    calc::ShowResults(circuit, values, display, ".", scratch);
    AllocationCount allocations;
    for (auto _ : state) {
        values = inputs;
        calc::ShowResults(circuit, values, display, ".", scratch);
    }
    allocations.Report(state);
    state.SetLabel(kCircuits[state.range(0)]);
}
BENCHMARK(Piece_ShowResults)->DenseRange(0, 2);

// The conversions on the inputs they meet: entries as typed, captions as the
// display ranges write them, settings as they are stored.
void Text_ParseNumber(benchmark::State& state) {
    const char* const inputs[] = {"50", "4.7k", "0.0022", " 1041.67 uSec"};
    const std::string_view text = inputs[state.range(0)];
    AllocationCount allocations;
    for (auto _ : state) benchmark::DoNotOptimize(calc::ParseNumber(text));
    allocations.Report(state);
    state.SetLabel(std::string(text));
}
BENCHMARK(Text_ParseNumber)->DenseRange(0, 3);

void Text_FormatNumber(benchmark::State& state) {
    struct Case {
        double value;
        const char* pattern;
    };
    const Case cases[] = {
        {5.0, "##0.0"}, {1.44 / 1.5, "##0.0#####"}, {1041.6666666666667, "###0.0##"}};
    const Case c = cases[state.range(0)];
    AllocationCount allocations;
    for (auto _ : state) benchmark::DoNotOptimize(calc::FormatNumber(c.value, c.pattern, "."));
    allocations.Report(state);
    state.SetLabel(calc::FormatNumber(c.value, c.pattern, ".") + " (" + c.pattern + ")");
}
BENCHMARK(Text_FormatNumber)->DenseRange(0, 2);

void Text_AppendFormatNumber(benchmark::State& state) {
    std::string out;
    AllocationCount allocations;
    for (auto _ : state) {
        out.clear();
        calc::AppendFormatNumber(out, 1041.6666666666667, "###0.0##", ".");
        benchmark::DoNotOptimize(out.data());
    }
    allocations.Report(state);
    state.SetLabel("reused buffer");
}
BENCHMARK(Text_AppendFormatNumber);

void Text_NumberText_Double(benchmark::State& state) {
    const double values[] = {960.0, 1041666.6666666667, 0.5};
    const double value = values[state.range(0)];
    AllocationCount allocations;
    for (auto _ : state) benchmark::DoNotOptimize(calc::NumberText(value, "."));
    allocations.Report(state);
    state.SetLabel(calc::NumberText(value, "."));
}
BENCHMARK(Text_NumberText_Double)->DenseRange(0, 2);

void Text_NumberText_Single(benchmark::State& state) {
    const float value = 1234.5f;
    AllocationCount allocations;
    for (auto _ : state) benchmark::DoNotOptimize(calc::NumberText(value, "."));
    allocations.Report(state);
    state.SetLabel(calc::NumberText(value, "."));
}
BENCHMARK(Text_NumberText_Single);

void Text_NumberText_Integer(benchmark::State& state) {
    const std::int16_t value = 500;
    AllocationCount allocations;
    for (auto _ : state) benchmark::DoNotOptimize(calc::NumberText(value));
    allocations.Report(state);
    state.SetLabel(calc::NumberText(value));
}
BENCHMARK(Text_NumberText_Integer);

void Text_ParseInteger(benchmark::State& state) {
    const char* const inputs[] = {"500", "2.5", " -12 "};
    const std::string_view text = inputs[state.range(0)];
    AllocationCount allocations;
    for (auto _ : state) benchmark::DoNotOptimize(calc::ParseInteger(text, "."));
    allocations.Report(state);
    state.SetLabel(std::string(text));
}
BENCHMARK(Text_ParseInteger)->DenseRange(0, 2);

// Prints each benchmark as a row of the shared table: the spread of the
// repetitions' mean times, and the allocations per call.
class TableReporter final : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                if (run.error_occurred)
                    std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(),
                                 run.error_message.c_str());
                continue;
            }
            // Interleaved repetitions arrive in any order; the table keeps the
            // order in which the benchmarks are registered.
            auto [it, added] =
                results_.try_emplace({run.family_index, run.per_family_instance_index});
            it->second.name = Describe(run.run_name.str(), run.report_label);
            it->second.nanoseconds.push_back(run.GetAdjustedRealTime() * Multiplier(run.time_unit));
            if (auto c = run.counters.find("allocs"); c != run.counters.end())
                it->second.allocations.push_back(c->second.value);
        }
    }
    void Finalize() override {
        for (const auto& [index, r] : results_) {
            const std::string note =
                "allocs/call " + bench::Figure(bench::SpreadOf(r.allocations).max);
            bench::PrintRow("logic", r.name, bench::SpreadOf(r.nanoseconds), "ns", note);
        }
    }

  private:
    struct Result {
        std::string name;
        std::vector<double> nanoseconds;
        std::vector<double> allocations;
    };
    static double Multiplier(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1;
            case benchmark::kMicrosecond: return 1e3;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kSecond: return 1e9;
        }
        return 1;
    }
    // "Recalculate_Enter/1" with label "Monostable" reads "Recalculate_Enter Monostable".
    static std::string Describe(const std::string& name, const std::string& label) {
        const std::string base = name.substr(0, name.find('/'));
        return label.empty() ? base : base + " " + label;
    }

    std::map<std::pair<std::int64_t, std::int64_t>, Result> results_;
};

}  // namespace

// With --table the figures go into the shared table, each benchmark repeated
// and interleaved with the others; without it Google Benchmark reports as usual.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    bool table = false;
    for (auto it = args.begin(); it != args.end();) {
        if (std::strcmp(*it, "--table") == 0) {
            table = true;
            it = args.erase(it);
        } else {
            ++it;
        }
    }
    static char repetitions[] = "--benchmark_repetitions=7";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char minTime[] = "--benchmark_min_time=0.05";
    if (table) args.insert(args.begin() + 1, {repetitions, interleave, minTime});
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    if (table) {
        TableReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
