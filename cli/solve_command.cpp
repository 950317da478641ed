// `orvanta-cli solve`: standard-part designs for a frequency (and duty), a
// pulse width or a potentiometer's tuning range, best first.
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/json_output.h"
#include "cli/text_table.h"
#include "cli/usage_error.h"
#include "cli/value_options.h"
#include "design/solver.h"

namespace cli {

namespace {

using design::Unit;

struct SolveArgs {
    std::string circuit;
    std::optional<std::string> freq, duty, pulse, range, pot, wiper;
    std::string model = "window", supply = "5";
    std::string rSeries = "E24", cSeries = "E12", potSeries = "POT";
    std::string rMin = "1k", rMax = "10M", cMin = "100p", cMax = "1000u";
    std::string top = "10";
    bool json = false, csv = false;
};

struct Request {
    calc::Circuit circuit;
    design::Target target;
    design::SolveOptions options;
};

Request Read(const SolveArgs& a) {
    Request r;
    r.circuit = ParseCircuit(a.circuit);
    const bool astable = r.circuit != calc::Circuit::Monostable;
    const int targets = (a.freq ? 1 : 0) + (a.pulse ? 1 : 0) + (a.range ? 1 : 0);
    if (targets != 1) throw UsageError("give one target: --freq, --pulse or --range");
    if (a.freq) {
        if (!astable)
            throw UsageError("--freq: Monostable gives a pulse, not a frequency; use --pulse");
        r.target.kind = design::TargetKind::Frequency;
        r.target.value = ParseValueOption("--freq", *a.freq, Unit::Hertz);
    } else if (a.pulse) {
        if (astable)
            throw UsageError("--pulse: " + std::string(CircuitName(r.circuit)) +
                             " oscillates; use --freq");
        r.target.kind = design::TargetKind::Pulse;
        r.target.value = ParseValueOption("--pulse", *a.pulse, Unit::Second);
    } else {
        const Range range =
            ParseRangeOption("--range", *a.range, astable ? Unit::Hertz : Unit::Second);
        r.target.kind = design::TargetKind::Range;
        r.target.lo = range.lo;
        r.target.hi = range.hi;
    }
    if (a.duty) {
        if (!a.freq) throw UsageError("--duty goes with --freq");
        const double duty = ParseValueOption("--duty", *a.duty, Unit::Percent);
        if (duty >= 100) RefuseValue("--duty", *a.duty, "a duty cycle must be below 100 %");
        r.target.dutyPercent = duty;
    }

    design::SolveOptions& o = r.options;
    o.model = ParseModelOption("--model", a.model);
    o.supplyVolts = ParseValueOption("--supply", a.supply, Unit::Volt);
    o.rSeries = ParseSeriesOption("--r-series", a.rSeries);
    o.cSeries = ParseSeriesOption("--c-series", a.cSeries);
    o.potSeries = ParseSeriesOption("--pot-series", a.potSeries);
    o.rMin = ParseValueOption("--r-min", a.rMin, Unit::Ohm);
    o.rMax = ParseValueOption("--r-max", a.rMax, Unit::Ohm);
    o.cMin = ParseValueOption("--c-min", a.cMin, Unit::Farad);
    o.cMax = ParseValueOption("--c-max", a.cMax, Unit::Farad);
    if (o.rMin > o.rMax)
        throw UsageError("--r-min " + Quoted(a.rMin) + " is above --r-max " + Quoted(a.rMax));
    if (o.cMin > o.cMax)
        throw UsageError("--c-min " + Quoted(a.cMin) + " is above --c-max " + Quoted(a.cMax));
    if (a.pot) o.potOhms = ParseValueOption("--pot", *a.pot, Unit::Ohm);
    if (a.wiper) o.wiper = ParseWiper("--wiper", *a.wiper);
    if (a.pot && !a.wiper && r.target.kind != design::TargetKind::Range)
        throw UsageError("--pot needs --wiper: the setting of the potentiometer in the design");
    if (a.wiper && !a.pot) throw UsageError("--wiper needs --pot");
    o.top = static_cast<int>(ParseWholeOption("--top", a.top, 1, 1000));
    return r;
}

// What a design has, by circuit: null where the circuit has no such part or result.
struct Columns {
    bool r2, pot, oscillates, range;
};

Columns ColumnsOf(const Request& r) {
    const bool range = r.target.kind == design::TargetKind::Range;
    return {r.circuit == calc::Circuit::AstableV1, range || r.options.potOhms.has_value(),
            r.circuit != calc::Circuit::Monostable, range};
}

std::optional<double> When(bool present, double value) {
    return present ? std::optional<double>(value) : std::nullopt;
}

void WriteJsonDesigns(std::ostream& out, const Columns& c, const design::SolveResult& result) {
    nlohmann::ordered_json designs = nlohmann::ordered_json::array();
    for (const design::Design& d : result.designs) {
        const design::Timing& t = d.timing;
        nlohmann::ordered_json j;
        j["r1"] = JsonNumber(d.parts.r1Ohms);
        j["r2"] = JsonNumber(When(c.r2, d.parts.r2Ohms));
        j["pot"] = JsonNumber(When(c.pot, d.parts.potOhms));
        // A range design has no one setting: the whole travel is the design.
        j["wiper"] = c.pot && !c.range ? nlohmann::ordered_json(d.parts.wiper) : nullptr;
        j["cap"] = JsonNumber(d.parts.capFarads);
        j["frequency"] = JsonNumber(When(c.oscillates && t.ok(), t.frequencyHz));
        j["period"] = JsonNumber(When(c.oscillates && t.ok(), t.periodSeconds));
        j["pulse"] = JsonNumber(When(!c.oscillates && t.ok(), t.pulseSeconds));
        j["duty"] = JsonNumber(When(c.oscillates && t.ok(), t.dutyPercent));
        j["error"] = JsonNumber(d.error);
        if (c.range) {
            const std::string what = c.oscillates ? "frequency" : "pulse";
            j[what + "_min"] = JsonNumber(d.sweptMin);
            j[what + "_max"] = JsonNumber(d.sweptMax);
            j["duty_min"] = JsonNumber(When(c.oscillates, d.dutyMin));
            j["duty_max"] = JsonNumber(When(c.oscillates, d.dutyMax));
        }
        designs.push_back(std::move(j));
    }
    WriteJson(out, nlohmann::ordered_json{{"designs", std::move(designs)}});
}

void WriteCsvDesigns(std::ostream& out, const Columns& c, const design::SolveResult& result) {
    out << "rank,r1,r2,pot,wiper,cap,frequency,period,pulse,duty,error";
    if (c.range)
        out << (c.oscillates ? ",frequency_min,frequency_max" : ",pulse_min,pulse_max")
            << ",duty_min,duty_max";
    out << '\n';
    int rank = 0;
    for (const design::Design& d : result.designs) {
        const design::Timing& t = d.timing;
        const auto cell = [](std::optional<double> v) { return v ? CsvNumber(*v) : std::string(); };
        out << ++rank << ',' << CsvNumber(d.parts.r1Ohms) << ',' << cell(When(c.r2, d.parts.r2Ohms))
            << ',' << cell(When(c.pot, d.parts.potOhms)) << ','
            << (c.pot && !c.range ? std::to_string(d.parts.wiper) : "") << ','
            << CsvNumber(d.parts.capFarads) << ','
            << cell(When(c.oscillates && t.ok(), t.frequencyHz)) << ','
            << cell(When(c.oscillates && t.ok(), t.periodSeconds)) << ','
            << cell(When(!c.oscillates && t.ok(), t.pulseSeconds)) << ','
            << cell(When(c.oscillates && t.ok(), t.dutyPercent)) << ',' << CsvNumber(d.error);
        if (c.range)
            out << ',' << CsvNumber(d.sweptMin) << ',' << CsvNumber(d.sweptMax) << ','
                << cell(When(c.oscillates, d.dutyMin)) << ','
                << cell(When(c.oscillates, d.dutyMax));
        out << '\n';
    }
}

std::string Percent(double ratio) {
    return design::FormatResult(ratio * 100, Unit::Percent);
}

void WriteHumanDesigns(std::ostream& out, const Request& r, const Columns& c,
                       const design::SolveResult& result) {
    const design::Target& t = r.target;
    const design::SolveOptions& o = r.options;
    out << CircuitName(r.circuit) << ": ";
    switch (t.kind) {
        case design::TargetKind::Frequency:
            out << design::FormatResult(t.value, Unit::Hertz);
            if (t.dutyPercent)
                out << " at " << design::FormatResult(*t.dutyPercent, Unit::Percent) << " duty";
            break;
        case design::TargetKind::Pulse:
            out << design::FormatResult(t.value, Unit::Second) << " pulse";
            break;
        case design::TargetKind::Range: {
            const Unit unit = c.oscillates ? Unit::Hertz : Unit::Second;
            out << design::FormatResult(t.lo, unit) << " to " << design::FormatResult(t.hi, unit)
                << " over the potentiometer's sweep";
            break;
        }
    }
    out << "; model " << design::ModelName(o.model) << ", "
        << design::FormatPart(o.supplyVolts, Unit::Volt) << ", R "
        << design::SeriesOf(o.rSeries).name << ", C " << design::SeriesOf(o.cSeries).name;
    if (c.range) out << ", pot " << design::SeriesOf(o.potSeries).name;
    out << '\n';

    std::vector<std::string> header{"#", "R1"};
    if (c.r2) header.push_back("R2");
    if (c.pot) header.push_back("pot");
    if (c.pot && !c.range) header.push_back("wiper");
    header.push_back("C");
    if (c.range) {
        if (c.oscillates) {
            header.insert(header.end(), {"frequency min", "frequency max", "duty"});
        } else {
            header.insert(header.end(), {"pulse min", "pulse max"});
        }
        header.push_back("span/asked");
    } else if (c.oscillates) {
        header.insert(header.end(), {"frequency", "duty", "error"});
    } else {
        header.insert(header.end(), {"pulse", "error"});
    }
    TextTable table(header);
    int rank = 0;
    for (const design::Design& d : result.designs) {
        std::vector<std::string> row{std::to_string(++rank),
                                     design::FormatPart(d.parts.r1Ohms, Unit::Ohm)};
        if (c.r2) row.push_back(design::FormatPart(d.parts.r2Ohms, Unit::Ohm));
        if (c.pot) {
            row.push_back(design::FormatPart(d.parts.potOhms, Unit::Ohm));
            if (!c.range) row.push_back(std::to_string(d.parts.wiper));
        }
        row.push_back(design::FormatPart(d.parts.capFarads, Unit::Farad));
        if (c.range) {
            const Unit unit = c.oscillates ? Unit::Hertz : Unit::Second;
            row.push_back(design::FormatResult(d.sweptMin, unit));
            row.push_back(design::FormatResult(d.sweptMax, unit));
            if (c.oscillates)
                row.push_back(d.dutyMin == d.dutyMax
                                  ? design::FormatResult(d.dutyMin, Unit::Percent)
                                  : design::FormatResult(d.dutyMin, Unit::Percent) + " to " +
                                        design::FormatResult(d.dutyMax, Unit::Percent));
            row.push_back(design::FormatResult(d.error, Unit::None));
        } else {
            if (c.oscillates) {
                row.push_back(design::FormatResult(d.timing.frequencyHz, Unit::Hertz));
                row.push_back(design::FormatResult(d.timing.dutyPercent, Unit::Percent));
            } else {
                row.push_back(design::FormatResult(d.timing.pulseSeconds, Unit::Second));
            }
            row.push_back(Percent(d.error));
        }
        table.Add(std::move(row));
    }
    table.Write(out);
}

}  // namespace

CommandRun AddSolveCommand(CLI::App& app) {
    auto a = std::make_shared<SolveArgs>();
    CLI::App* cmd = app.add_subcommand(
        "solve",
        "Standard parts for a target: --freq F [--duty D] (astables), --pulse T (Monostable), or "
        "--range LO:HI that the potentiometer's full sweep must cover. Best design first.");
    cmd->add_option("CIRCUIT", a->circuit, "AstableV1, Monostable or AstableV2")->required();
    cmd->add_option("--freq", a->freq, "target frequency, e.g. 1k or 1kHz");
    cmd->add_option("--duty", a->duty, "target duty cycle in percent, with --freq");
    cmd->add_option("--pulse", a->pulse, "target pulse width, e.g. 10m or 10ms");
    cmd->add_option("--range", a->range,
                    "LO:HI frequency (astables) or pulse (Monostable) the potentiometer sweeps");
    cmd->add_option("--model", a->model,
                    "window, ideal, icm7555, tlc555, lmc555 or ne555 (window)");
    cmd->add_option("--supply", a->supply, "supply voltage (5)");
    cmd->add_option("--r-series", a->rSeries, "resistor series (E24)");
    cmd->add_option("--c-series", a->cSeries, "capacitor series (E12)");
    cmd->add_option("--pot-series", a->potSeries, "potentiometer series for --range (POT)");
    cmd->add_option("--r-min", a->rMin, "smallest resistor (1k)");
    cmd->add_option("--r-max", a->rMax, "largest resistor (10M)");
    cmd->add_option("--c-min", a->cMin, "smallest capacitor (100p)");
    cmd->add_option("--c-max", a->cMax, "largest capacitor (1000u)");
    cmd->add_option("--pot", a->pot, "a fixed potentiometer in series with R1 (needs --wiper)");
    cmd->add_option("--wiper", a->wiper, "its wiper, 0 to 1000");
    cmd->add_option("--top", a->top, "how many designs to list (10)");
    auto* json = cmd->add_flag("--json", a->json, "JSON in SI units");
    cmd->add_flag("--csv", a->csv, "CSV in SI units")->excludes(json);

    return [a](std::ostream& out) {
        const Request r = Read(*a);
        const design::SolveResult result = design::Solve(r.circuit, r.target, r.options);
        if (!result.ok()) throw UsageError(result.error);
        const Columns c = ColumnsOf(r);
        if (a->json) return WriteJsonDesigns(out, c, result);
        if (a->csv) return WriteCsvDesigns(out, c, result);
        WriteHumanDesigns(out, r, c, result);
    };
}

}  // namespace cli
