// `orvanta-cli analyze`: one design in every timing model, its worst case
// over the tolerance box, a Monte Carlo run and the design-rule warnings.
#include <optional>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/parts_options.h"
#include "cli/shared_options.h"
#include "cli/text_table.h"
#include "cli/usage_error.h"
#include "cli/value_options.h"
#include "design/analysis.h"
#include "design/defaults.h"
#include "design/engineering.h"
#include "design/text.h"
#include "design/writers.h"

namespace cli {

namespace {

using design::FormatResult;
using design::Unit;

namespace defaults = design::defaults;

struct AnalyzeArgs {
    PartsArgs parts;
    std::string rTol{defaults::kRTolerancePercent.text},
        potTol{defaults::kPotTolerancePercent.text};
    // Without them, the capacitor kind's.
    std::optional<std::string> cTol, cTc;
    std::optional<std::string> temp, spec;
    std::string rTc{defaults::kRTcPpm.text};
    std::string samples{defaults::kSamples.text}, seed{defaults::kSeed.text},
        dist{defaults::kDistribution};
    OutputArgs output;
};

constexpr std::uint64_t kMostSamples = 10'000'000;

// "c0g 5, film 10, ...": each kind's tolerance (or temperature coefficient).
std::string KindFigures(bool tolerance) {
    std::string text;
    for (design::CapKind k : design::AllCapKinds()) {
        const design::CapKindFacts& f = design::FactsOf(k);
        if (!text.empty()) text += ", ";
        text += std::string(design::CapKindName(k)) + " " +
                design::FormatPart(tolerance ? f.tolerancePercent : f.tcPpmPerCelsius,
                                   design::Unit::None);
    }
    return text;
}

void AddToleranceOptions(CLI::App& cmd, AnalyzeArgs& a) {
    cmd.add_option(
        "--r-tol", a.rTol,
        "tolerance of R1 and R2 in percent" + OptionDefault(defaults::kRTolerancePercent.text));
    cmd.add_option("--pot-tol", a.potTol,
                   "tolerance of the potentiometer's track" +
                       OptionDefault(defaults::kPotTolerancePercent.text));
    cmd.add_option("--c-tol", a.cTol,
                   "tolerance of C (the capacitor kind's: " + KindFigures(true) + ")");
    cmd.add_option("--temp", a.temp,
                   "temperature range LO:HI in °C" + OptionDefault(defaults::kTemperatureText));
    cmd.add_option(
        "--r-tc", a.rTc,
        "resistors' temperature coefficient, ppm/°C" + OptionDefault(defaults::kRTcPpm.text));
    cmd.add_option("--c-tc", a.cTc,
                   "capacitor's temperature coefficient, ppm/°C (the capacitor kind's: " +
                       KindFigures(false) + ")");
}

void AddMonteCarloOptions(CLI::App& cmd, AnalyzeArgs& a) {
    cmd.add_option("--samples", a.samples,
                   "Monte Carlo samples, 1 to " + std::to_string(kMostSamples) +
                       OptionDefault(defaults::kSamples.text));
    cmd.add_option("--seed", a.seed, "Monte Carlo seed" + OptionDefault(defaults::kSeed.text));
    cmd.add_option("--dist", a.dist,
                   "uniform, or normal with 3 sigma at the tolerance" +
                       OptionDefault(defaults::kDistribution));
    cmd.add_option("--spec", a.spec, "LO:HI frequency (or pulse) for the yield");
}

// The design core's refusal of an impossible tolerance box, on the option that set it.
void RefuseTolerances(const AnalyzeArgs& a, const design::Tolerances& tol) {
    const auto fault = design::CheckTolerances(tol);
    if (!fault) return;
    using F = design::ToleranceField;
    switch (fault->field) {
        case F::Temperature: RefuseValue("--temp", a.temp.value_or(""), fault->reason);
        case F::RTolerance: RefuseValue("--r-tol", a.rTol, fault->reason);
        case F::PotTolerance: RefuseValue("--pot-tol", a.potTol, fault->reason);
        case F::CTolerance: RefuseValue("--c-tol", a.cTol.value_or(""), fault->reason);
        case F::RDrift: RefuseValue("--r-tc", a.rTc, fault->reason);
        case F::CDrift: RefuseValue("--c-tc", a.cTc.value_or(""), fault->reason);
    }
}

design::Tolerances ReadTolerances(const AnalyzeArgs& a, design::CapKind kind) {
    design::Tolerances tol;
    tol.rPercent = ParseToleranceOption("--r-tol", a.rTol);
    tol.potPercent = ParseToleranceOption("--pot-tol", a.potTol);
    const design::CapKindFacts& facts = design::FactsOf(kind);
    tol.cPercent = a.cTol ? ParseToleranceOption("--c-tol", *a.cTol) : facts.tolerancePercent;
    if (a.temp) {
        const Range t = ParseRangeOption("--temp", *a.temp, Unit::Celsius, design::Domain::Any);
        tol.tempLoCelsius = t.lo;
        tol.tempHiCelsius = t.hi;
    }
    tol.rTcPpm = ParseValueOption("--r-tc", a.rTc, Unit::PpmPerCelsius, design::Domain::Any);
    tol.cTcPpm = a.cTc
                     ? ParseValueOption("--c-tc", *a.cTc, Unit::PpmPerCelsius, design::Domain::Any)
                     : facts.tcPpmPerCelsius;
    RefuseTolerances(a, tol);
    return tol;
}

design::MonteCarloOptions ReadMonteCarlo(const AnalyzeArgs& a, calc::Circuit circuit) {
    design::MonteCarloOptions mc;
    mc.samples = ParseWholeOption("--samples", a.samples, 1, kMostSamples);
    mc.seed = ParseWholeOption("--seed", a.seed, 0, UINT64_MAX / 10);
    if (a.dist == "uniform") {
        mc.distribution = design::Distribution::Uniform;
    } else if (a.dist == "normal") {
        mc.distribution = design::Distribution::Normal;
    } else {
        RefuseValue("--dist", a.dist, "not a distribution (uniform or normal)");
    }
    if (a.spec) {
        const bool oscillates = circuit != calc::Circuit::Monostable;
        const Range s =
            ParseRangeOption("--spec", *a.spec, oscillates ? Unit::Hertz : Unit::Second);
        mc.spec = design::Band{s.lo, s.hi};
    }
    return mc;
}

struct AnalysisRequest {
    PartsRequest request;
    design::Tolerances tol;
    design::MonteCarloOptions mc;
};

AnalysisRequest Read(const AnalyzeArgs& a) {
    AnalysisRequest r{ReadParts(a.parts, true), {}, {}};
    const PartsRequest& p = r.request;
    r.tol = ReadTolerances(a, p.node.capKind.value_or(design::DefaultCapKind(p.parts.capFarads)));
    r.mc = ReadMonteCarlo(a, r.request.circuit);
    return r;
}

std::string StatusReason(design::TimingStatus status, const design::Stall& stall) {
    design::Timing t;
    t.status = status;
    t.stall = stall;
    return design::StatusMessage(t);
}

std::vector<std::string> TimingColumns(bool oscillates, std::string first) {
    return oscillates ? std::vector<std::string>{std::move(first), "frequency", "period",
                                                 "high",           "low",       "duty"}
                      : std::vector<std::string>{std::move(first), "pulse"};
}

std::vector<std::string> TimingRow(bool oscillates, std::string first, const design::Timing& t) {
    std::vector<std::string> row{std::move(first)};
    if (!t.ok()) {
        row.push_back(t.status == design::TimingStatus::NeverSwitches ? "never switches"
                                                                      : "does not run");
    } else if (oscillates) {
        row.insert(
            row.end(),
            {FormatResult(t.frequencyHz, Unit::Hertz), FormatResult(t.periodSeconds, Unit::Second),
             FormatResult(t.highSeconds, Unit::Second), FormatResult(t.lowSeconds, Unit::Second),
             FormatResult(t.dutyPercent, Unit::Percent)});
    } else {
        row.push_back(FormatResult(t.pulseSeconds, Unit::Second));
    }
    return row;
}

void WriteNominal(std::ostream& out, const design::Analysis& a) {
    const bool oscillates = a.circuit != calc::Circuit::Monostable;
    out << "\n\nNominal, in every model, with the chips' typical currents\n";
    TextTable models(TimingColumns(oscillates, "model"));
    for (const auto& [m, t] : a.every)
        models.Add(TimingRow(oscillates, std::string(design::ModelName(m)), t));
    models.Write(out, "  ");
}

// The timing node: the capacitor's kind, the stray capacitance, and what the
// chip's currents and the capacitor's leakage do to the timing.
void WriteNode(std::ostream& out, const design::Analysis& a, double capFarads) {
    const bool oscillates = a.circuit != calc::Circuit::Monostable;
    out << "\nTiming node, model " << design::ModelName(a.model) << ": C "
        << design::CapKindName(a.capKind)
        << (a.node.capKind ? ""
                           : " (the kind for " + design::FormatPart(capFarads, Unit::Farad) + ")")
        << "; stray " << design::FormatPart(a.node.strayFarads, Unit::Farad) << "\n";
    TextTable cases(TimingColumns(oscillates, "currents at the node"));
    cases.Add(TimingRow(oscillates, "none", a.bare));
    cases.Add(TimingRow(oscillates, "typical", a.nominal));
    cases.Add(TimingRow(oscillates, "limits, with C's leakage", a.atLimits));
    cases.Write(out, "  ");
    for (const design::Timing* t : {&a.bare, &a.atLimits})
        if (!t->ok()) out << "  " << design::StatusMessage(*t) << '\n';
}

std::string BandText(const design::Band& b, Unit unit) {
    return FormatResult(b.min, unit) + " to " + FormatResult(b.max, unit);
}

void WriteWorstCase(std::ostream& out, const design::Analysis& a, const design::Tolerances& tol) {
    // The tolerances as given: a part's figures, not four of a result's.
    const auto given = [](double value, Unit unit) { return design::FormatPart(value, unit); };
    out << "\nWorst case, model " << design::ModelName(a.model) << ": R "
        << given(tol.rPercent, Unit::Percent) << ", pot " << given(tol.potPercent, Unit::Percent)
        << ", C " << given(tol.cPercent, Unit::Percent) << ", "
        << given(tol.tempLoCelsius, Unit::Celsius) << " to "
        << given(tol.tempHiCelsius, Unit::Celsius) << "\n";
    const design::WorstCase& worst = a.worstCase;
    if (worst.status != design::TimingStatus::Ok) {
        out << "  a corner does not run: " << StatusReason(worst.status, worst.stall) << '\n';
    } else if (a.circuit != calc::Circuit::Monostable) {
        out << "  frequency  " << BandText(worst.frequency, Unit::Hertz) << "\n  duty       "
            << BandText(worst.duty, Unit::Percent) << '\n';
    } else {
        out << "  pulse  " << BandText(worst.pulse, Unit::Second) << '\n';
    }
}

void WriteMonteCarlo(std::ostream& out, const design::Analysis& a, std::string_view dist) {
    const design::MonteCarlo& mc = a.monteCarlo;
    out << "\nMonte Carlo: " << mc.samples << " samples, seed " << mc.seed << ", " << dist << '\n';
    if (mc.status != design::TimingStatus::Ok) {
        out << "  a sample does not run: " << StatusReason(mc.status, mc.stall) << '\n';
        return;
    }
    TextTable stats({"", "mean", "std", "0.135 %", "99.865 %", "min", "max"});
    const auto add = [&](const char* name, const design::Statistics& s, Unit unit) {
        stats.Add({name, FormatResult(s.mean, unit), FormatResult(s.std, unit),
                   FormatResult(s.q00135, unit), FormatResult(s.q99865, unit),
                   FormatResult(s.min, unit), FormatResult(s.max, unit)});
    };
    if (a.circuit != calc::Circuit::Monostable) {
        add("frequency", mc.frequency, Unit::Hertz);
        add("duty", mc.duty, Unit::Percent);
    } else {
        add("pulse", mc.pulse, Unit::Second);
    }
    stats.Write(out, "  ");
    if (mc.yieldPercent) out << "  yield " << FormatResult(*mc.yieldPercent, Unit::Percent) << '\n';
}

void WriteWarnings(std::ostream& out, const std::vector<design::Warning>& warnings) {
    out << "\nWarnings\n";
    if (warnings.empty()) out << "  none\n";
    for (const design::Warning& w : warnings)
        out << "  " << w.id << ": " << w.message << "\n    (" << w.figure << ")\n";
}

design::Analysis Compute(const AnalysisRequest& r) {
    const PartsRequest& p = r.request;
    design::Analysis a =
        design::Analyze(p.model, p.circuit, p.parts, p.supplyVolts, r.tol, r.mc, p.node);
    if (!a.ok())
        throw UsageError(std::string(design::CircuitName(p.circuit)) +
                         " does not run with these parts in model " +
                         std::string(design::ModelName(p.model)) + ": " +
                         design::StatusMessage(a.nominal));
    return a;
}

void WriteHuman(std::ostream& out, const AnalyzeArgs& args, const AnalysisRequest& r,
                const design::Analysis& a) {
    out << DescribeParts(r.request, true);
    WriteNominal(out, a);
    WriteNode(out, a, r.request.parts.capFarads);
    WriteWorstCase(out, a, r.tol);
    WriteMonteCarlo(out, a, args.dist);
    WriteWarnings(out, a.warnings);
}

}  // namespace

CommandRun AddAnalyzeCommand(CLI::App& app) {
    auto a = std::make_shared<AnalyzeArgs>();
    CLI::App* cmd = app.add_subcommand(
        "analyze",
        "One design: its timing in every model, the worst case over the parts' tolerances, the "
        "chip's levels and the temperature range, a Monte Carlo run, and design-rule warnings.");
    AddPartsOptions(*cmd, a->parts, true);
    AddToleranceOptions(*cmd, *a);
    AddMonteCarloOptions(*cmd, *a);
    AddOutputFlags(*cmd, a->output);

    return [a](std::ostream& out) {
        const AnalysisRequest r = Read(*a);
        const design::Analysis analysis = Compute(r);
        if (a->output.Chosen() == Output::Json) {
            out << design::AnalysisJson(analysis);
            return;
        }
        WriteHuman(out, *a, r, analysis);
    };
}

}  // namespace cli
