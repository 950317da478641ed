// The page's requests read and answered by the design core. Every value is
// read by design/engineering.h and checked by design/request_checks.h, as
// orvanta-cli reads its options; a bad one is named with the core's reason
// and the rest of the answer is left out, so the page keeps its last good
// results. The downloads come from design/writers.h and design/netlist.h,
// the writers orvanta-cli prints through.
#include "web/core_api.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "design/analysis.h"
#include "design/circuits.h"
#include "design/defaults.h"
#include "design/design_table.h"
#include "design/diodes.h"
#include "design/engineering.h"
#include "design/json_text.h"
#include "design/netlist.h"
#include "design/node_conditions.h"
#include "design/request_checks.h"
#include "design/rules.h"
#include "design/series.h"
#include "design/solver.h"
#include "design/sweep.h"
#include "design/text.h"
#include "design/timing_model.h"
#include "design/tolerance.h"
#include "design/writers.h"

namespace web {

namespace {

using Json = nlohmann::ordered_json;
using design::Unit;
namespace defaults = design::defaults;

// The most samples the page draws for its histogram and samples file.
constexpr std::uint64_t kMostSamples = 200'000;
// Points of the sweep plot; the sweep file has every wiper position, as
// `orvanta-cli sweep` writes it by default.
constexpr int kSweepPlotSteps = 200;
// The wiper field's setting until one is typed: the middle of the track.
constexpr std::string_view kWiperText = "500";

// A request's field texts, with each bad one's reason.
class Fields {
  public:
    explicit Fields(std::string_view text) {
        Json parsed = Json::parse(text, nullptr, false);
        if (parsed.is_object()) json_ = std::move(parsed);
    }

    std::string Text(const char* key, std::string_view fallback = {}) const {
        const auto it = json_.find(key);
        if (it == json_.end() || !it->is_string()) return std::string(fallback);
        return it->get<std::string>();
    }
    bool Given(const char* key) const {
        const std::string t = Text(key);
        return t.find_first_not_of(" \t") != std::string::npos;
    }

    std::optional<double> Value(const char* key, std::string_view fallback, Unit unit,
                                design::Domain domain = design::Domain::Positive) {
        const design::ParsedValue v = design::ParseValue(Text(key, fallback), unit, domain);
        if (!v.ok()) return Mark(key, v.reason), std::nullopt;
        return v.value;
    }
    std::optional<design::ParsedRange> Range(const char* key, std::string_view fallback, Unit unit,
                                             design::Domain domain = design::Domain::Positive) {
        design::ParsedRange r = design::ParseRange(Text(key, fallback), unit, domain);
        if (!r.ok()) return Mark(key, r.reason), std::nullopt;
        return r;
    }
    std::optional<long> Whole(const char* key, std::string_view fallback, long lo, long hi) {
        const std::string t = Text(key, fallback);
        char* end = nullptr;
        const long v = std::strtol(t.c_str(), &end, 10);
        if (t.empty() || *end != '\0' || t.find_first_not_of("0123456789") != std::string::npos)
            return Mark(key, "not a whole number"), std::nullopt;
        if (v < lo || v > hi)
            return Mark(key, "must be " + std::to_string(lo) + " to " + std::to_string(hi)),
                   std::nullopt;
        return v;
    }
    // Whether `why` (a request check's reason) is empty; otherwise marks `key`.
    bool Check(const char* key, const std::string& why) {
        if (why.empty()) return true;
        Mark(key, why);
        return false;
    }
    void Mark(const char* key, std::string reason) {
        if (!marks_.contains(key)) marks_[key] = std::move(reason);
    }
    bool Clean() const { return marks_.empty(); }
    const Json& Marks() const { return marks_; }

  private:
    Json json_ = Json::object();
    Json marks_ = Json::object();
};

struct Request {
    design::Circuit circuit = design::Circuit::AstableV1;
    design::Target target;
    design::SolveOptions options;
    design::NodeConditions node;
    design::Tolerances tolerances;  // the box of the Monte Carlo run (and of a range design)
    int chosen = 0;
    std::uint64_t samples = 0;
    std::uint64_t seed = defaults::kSeed.value;
};

design::SeriesId SeriesField(Fields& f, const char* key, std::string_view fallback) {
    const std::optional<design::SeriesId> id = design::FindSeries(f.Text(key, fallback));
    if (!id) f.Mark(key, "not a series");
    return id.value_or(design::SeriesId::E24);
}

design::Tolerances ReadTolerances(Fields& f) {
    design::Tolerances tol;
    const auto percent = [&f](const char* key, std::string_view fallback, double& out) {
        if (const auto v = f.Value(key, fallback, Unit::Percent, design::Domain::NonNegative))
            if (f.Check(key, design::ToleranceReason(*v))) out = *v;
    };
    percent("rTol", defaults::kRTolerancePercent.text, tol.rPercent);
    percent("potTol", defaults::kPotTolerancePercent.text, tol.potPercent);
    percent("cTol", defaults::kCTolerancePercent.text, tol.cPercent);
    if (const auto t =
            f.Range("temp", defaults::kTemperatureText, Unit::Celsius, design::Domain::Any)) {
        tol.tempLoCelsius = t->lo;
        tol.tempHiCelsius = t->hi;
    }
    if (const auto v =
            f.Value("rTc", defaults::kRTcPpm.text, Unit::PpmPerCelsius, design::Domain::Any))
        tol.rTcPpm = *v;
    if (const auto v =
            f.Value("cTc", defaults::kCTcPpm.text, Unit::PpmPerCelsius, design::Domain::Any))
        tol.cTcPpm = *v;
    if (f.Clean()) {
        if (const auto fault = design::CheckTolerances(tol)) {
            constexpr const char* kKeys[] = {"temp", "rTol", "potTol", "cTol", "rTc", "cTc"};
            f.Mark(kKeys[static_cast<int>(fault->field)], fault->reason);
        }
    }
    return tol;
}

void ReadTarget(Fields& f, Request& r) {
    const bool astable = r.circuit != design::Circuit::Monostable;
    const Unit unit = astable ? Unit::Hertz : Unit::Second;
    const std::string kind = f.Text("target", astable ? "frequency" : "pulse");
    design::Target& t = r.target;
    if (kind == "range") {
        t.kind = design::TargetKind::Range;
        if (const auto range = f.Range("range", "", unit)) {
            if (f.Check("range", design::TargetReason(range->lo, unit)) &&
                f.Check("range", design::TargetReason(range->hi, unit))) {
                t.lo = range->lo;
                t.hi = range->hi;
            }
        }
    } else if (astable) {
        t.kind = design::TargetKind::Frequency;
        if (const auto v = f.Value("freq", "", Unit::Hertz))
            if (f.Check("freq", design::TargetReason(*v, Unit::Hertz))) t.value = *v;
        if (f.Given("duty")) {
            if (const auto d = f.Value("duty", "", Unit::Percent))
                if (f.Check("duty", design::DutyReason(*d))) t.dutyPercent = *d;
        }
    } else {
        t.kind = design::TargetKind::Pulse;
        if (const auto v = f.Value("pulse", "", Unit::Second))
            if (f.Check("pulse", design::TargetReason(*v, Unit::Second))) t.value = *v;
    }
}

// A fixed potentiometer in series with R1 and its wiper, beside a fixed
// target (a range design picks its own); an empty field: none.
void ReadPot(Fields& f, Request& r) {
    if (r.target.kind == design::TargetKind::Range || !f.Given("pot")) return;
    if (const auto pot = f.Value("pot", "", Unit::Ohm)) r.options.potOhms = *pot;
    if (const auto wiper = f.Whole("wiper", kWiperText, 0, design::kWiperMax))
        r.options.wiper = static_cast<int>(*wiper);
}

// The control pin: a voltage driven onto it (an empty field: open) through a
// source resistance; with a range target, a control range instead makes the
// design a VCO over that range, with no potentiometer.
void ReadControl(Fields& f, Request& r) {
    const design::Model model = r.options.model;
    const double supply = r.options.supplyVolts;
    design::ControlPin& pin = r.node.control;
    if (f.Given("control")) {
        if (const auto v = f.Value("control", "", Unit::Volt, design::Domain::Any))
            if (f.Check("control", design::ControlReason(model, *v, supply))) pin.volts = *v;
    }
    if (const auto ohms = f.Value("controlR", "0", Unit::Ohm, design::Domain::NonNegative)) {
        if (*ohms > 0 && f.Check("controlR", design::ControlSourceReason(model)))
            pin.sourceOhms = *ohms;
    }
    const bool span = r.target.kind == design::TargetKind::Range && f.Given("controlRange");
    if (span) {
        if (const auto v = f.Range("controlRange", "", Unit::Volt, design::Domain::Any)) {
            if (f.Check("controlRange", design::ControlReason(model, v->lo, supply)) &&
                f.Check("controlRange", design::ControlReason(model, v->hi, supply)) &&
                f.Check("controlRange",
                        v->lo < v->hi ? "" : "the low end must be below the high end"))
                r.options.controlRange = design::ControlSpan{v->lo, v->hi};
        }
        if (f.Given("control"))
            f.Mark("control", "leave it empty: a design over a control range drives the pin");
    }
    if (pin.sourceOhms > 0 && !f.Given("control") && !span)
        f.Mark("controlR", "needs a control voltage (or a control range)");
}

void ReadOptions(Fields& f, Request& r) {
    design::SolveOptions& o = r.options;
    const std::optional<design::Model> model = design::FindModel(f.Text("model", defaults::kModel));
    if (!model) f.Mark("model", "not a model");
    o.model = model.value_or(design::Model::Window);
    if (const auto v = f.Value("supply", defaults::kSupplyVolts.text, Unit::Volt))
        if (f.Check("supply", design::SupplyReason(o.model, *v))) o.supplyVolts = *v;
    o.rSeries = SeriesField(f, "rSeries", defaults::kRSeries);
    o.cSeries = SeriesField(f, "cSeries", defaults::kCSeries);
    o.potSeries = SeriesField(f, "potSeries", defaults::kPotSeries);
    const auto rMin = f.Value("rMin", defaults::kRMinOhms.text, Unit::Ohm);
    const auto rMax = f.Value("rMax", defaults::kRMaxOhms.text, Unit::Ohm);
    const auto cMin = f.Value("cMin", defaults::kCMinFarads.text, Unit::Farad);
    const auto cMax = f.Value("cMax", defaults::kCMaxFarads.text, Unit::Farad);
    if (rMin && rMax && f.Check("rMin", design::LimitsReason(*rMin, *rMax))) {
        o.rMin = *rMin;
        o.rMax = *rMax;
    }
    if (cMin && cMax && f.Check("cMin", design::LimitsReason(*cMin, *cMax))) {
        o.cMin = *cMin;
        o.cMax = *cMax;
    }
    if (const auto top = f.Whole("top", defaults::kTop.text, 1, 1000))
        o.top = static_cast<int>(*top);
    if (const auto e = f.Value("maxError", defaults::kMaxErrorPercent.text, Unit::Percent))
        o.maxError = *e / 100;
    const std::optional<double> stray =
        f.Value("stray", defaults::kStrayFarads.text, Unit::Farad, design::Domain::NonNegative);
    std::optional<design::CapKind> kind;
    if (f.Given("capKind") && f.Text("capKind") != "auto") {
        kind = design::FindCapKind(f.Text("capKind"));
        if (!kind) f.Mark("capKind", "not a capacitor kind");
    }
    r.node = design::TypicalNode(stray.value_or(defaults::kStrayFarads.value), kind);
    o.strayFarads = r.node.strayFarads;
    o.capKind = r.node.capKind;
    ReadPot(f, r);
    ReadControl(f, r);
    if (r.circuit == design::Circuit::AstableDiode) {
        if (const auto diode = design::ParseDiode(f.Text("diode", design::kDefaultDiode)))
            r.node.diode = *diode;
        else
            f.Mark("diode", design::DiodeReason());
    }
    o.control = r.node.control;
    o.diode = r.node.diode;
    r.tolerances = ReadTolerances(f);
    // orvanta-cli solve takes the tolerance box with a range target alone.
    if (r.target.kind == design::TargetKind::Range) o.tolerances = r.tolerances;
    if (f.Given("chosen"))
        if (const auto c = f.Whole("chosen", "0", 0, 999)) r.chosen = static_cast<int>(*c);
    if (const auto s = f.Whole("samples", "10000", 1, kMostSamples))
        r.samples = static_cast<std::uint64_t>(*s);
}

// Reads the whole request; `fields` holds the bad ones.
Request Read(Fields& f) {
    Request r;
    const std::optional<design::Circuit> circuit =
        design::FindCircuit(f.Text("circuit", "AstableV1"));
    if (!circuit) f.Mark("circuit", "not a circuit");
    r.circuit = circuit.value_or(design::Circuit::AstableV1);
    ReadTarget(f, r);
    ReadOptions(f, r);
    return r;
}

// The table as orvanta-cli prints it.
Json Table(const design::DesignColumns& c, const std::vector<design::Design>& designs) {
    Json rows = Json::array();
    int rank = 0;
    for (const design::Design& d : designs) rows.push_back(design::DesignTableRow(++rank, c, d));
    return Json{{"header", design::DesignTableHeader(c)}, {"rows", std::move(rows)}};
}

// The notes of the chosen design: the soft rules it breaks, with their figures.
Json Notes(const Request& r, const design::Design& d) {
    Json notes = Json::array();
    for (const design::Warning& w :
         design::CheckRules(r.options.model, r.circuit, d.parts, r.options.supplyVolts))
        if (std::find(d.rules.begin(), d.rules.end(), w.id) != d.rules.end())
            notes.push_back({{"id", w.id}, {"message", w.message}, {"figure", w.figure}});
    return notes;
}

Json Waveform(const Request& r, const design::Design& d) {
    const design::Timing t =
        design::Predict(r.options.model, r.circuit, d.parts, r.options.supplyVolts, {}, r.node);
    return {{"oscillates", r.circuit != design::Circuit::Monostable},
            {"ok", t.ok()},
            {"status", design::StatusMessage(t)},
            {"high", design::JsonNumber(t.highSeconds)},
            {"low", design::JsonNumber(t.lowSeconds)},
            {"pulse", design::JsonNumber(t.pulseSeconds)},
            {"period", design::JsonNumber(t.periodSeconds)},
            {"capMin", design::JsonNumber(t.capMinVolts)},
            {"capMax", design::JsonNumber(t.capMaxVolts)},
            {"supply", design::JsonNumber(r.options.supplyVolts)}};
}

Json SweepPlot(const Request& r, const std::vector<design::SweepPoint>& points) {
    Json out = Json::array();
    for (const design::SweepPoint& p : points)
        out.push_back({{"wiper", p.wiper},
                       {"resistance", design::JsonNumber(p.resistanceOhms)},
                       {"frequency", design::JsonNumber(p.timing.frequencyHz)},
                       {"pulse", design::JsonNumber(p.timing.pulseSeconds)},
                       {"duty", design::JsonNumber(p.timing.dutyPercent)},
                       {"ok", p.timing.ok()}});
    (void)r;
    return out;
}

// The downloads of the chosen design, each as orvanta-cli writes it:
// `solve --top 1 --json` (with the chosen design), `sweep --csv`, `netlist`.
Json Downloads(const Request& r, const design::Design& d) {
    design::SolveResult one;
    one.designs = {d};
    Json out = Json::object();
    out["design.json"] = design::SolveResultJson(r.circuit, r.target, r.options, one);
    if (d.parts.potOhms > 0) {
        const std::vector<design::SweepPoint> full =
            design::Sweep(r.options.model, r.circuit, d.parts, r.options.supplyVolts,
                          design::Taper::Linear, design::kWiperMax, r.node);
        out["sweep.csv"] = design::SweepCsv(r.circuit, full);
    } else {
        out["sweep.csv"] = nullptr;
    }
    const design::NetlistResult net =
        design::SpiceNetlist(r.circuit, d.parts, r.options.model, r.options.supplyVolts, r.node);
    out["netlist.cir"] = net.ok() ? Json(net.text) : Json(nullptr);
    return out;
}

Json Refused(const Fields& f, std::string error = {}) {
    return {{"ok", false}, {"fields", f.Marks()}, {"error", std::move(error)}};
}

// A request the solver refuses as a whole; when the chip model cannot time
// the circuit (the window model and AstableDiode), the model is marked.
Json Unsolved(Fields& f, const Request& r, const design::SolveResult& result) {
    const design::Timing t =
        design::Predict(r.options.model, r.circuit, {}, r.options.supplyVolts, {}, r.node);
    if (t.status == design::TimingStatus::NotInWindow) f.Mark("model", result.error);
    return Refused(f, result.error);
}

}  // namespace

std::string DefaultsJson() {
    Json circuits = Json::array();
    for (const design::Circuit c : design::AllCircuits())
        circuits.push_back(design::CircuitName(c));
    Json models = Json::array();
    for (const design::Model m : design::AllModels()) models.push_back(design::ModelName(m));
    Json series = Json::array();
    for (const design::Series& s : design::AllSeries()) series.push_back(s.name);
    Json kinds = Json::array({"auto"});
    for (const design::CapKind k : design::AllCapKinds()) kinds.push_back(design::CapKindName(k));
    Json fields = {{"circuit", "AstableV1"},
                   {"model", defaults::kModel},
                   {"supply", defaults::kSupplyVolts.text},
                   {"target", "frequency"},
                   {"freq", "1k"},
                   {"duty", ""},
                   {"pulse", "10m"},
                   {"range", "500:2k"},
                   {"rSeries", defaults::kRSeries},
                   {"cSeries", defaults::kCSeries},
                   {"potSeries", defaults::kPotSeries},
                   {"rMin", defaults::kRMinOhms.text},
                   {"rMax", defaults::kRMaxOhms.text},
                   {"cMin", defaults::kCMinFarads.text},
                   {"cMax", defaults::kCMaxFarads.text},
                   {"top", defaults::kTop.text},
                   {"maxError", defaults::kMaxErrorPercent.text},
                   {"rTol", defaults::kRTolerancePercent.text},
                   {"potTol", defaults::kPotTolerancePercent.text},
                   {"cTol", defaults::kCTolerancePercent.text},
                   {"temp", defaults::kTemperatureText},
                   {"rTc", defaults::kRTcPpm.text},
                   {"cTc", defaults::kCTcPpm.text},
                   {"capKind", "auto"},
                   {"stray", defaults::kStrayFarads.text},
                   {"samples", "10000"},
                   {"pot", ""},
                   {"wiper", kWiperText},
                   {"diode", design::kDefaultDiode},
                   {"control", ""},
                   {"controlR", "0"},
                   {"controlRange", ""}};
    return design::JsonText({{"fields", std::move(fields)},
                             {"circuits", std::move(circuits)},
                             {"models", std::move(models)},
                             {"series", std::move(series)},
                             {"capKinds", std::move(kinds)}});
}

std::string SolveJson(std::string_view text) {
    Fields f(text);
    const Request r = Read(f);
    if (!f.Clean()) return design::JsonText(Refused(f));
    const design::SolveResult result = design::Solve(r.circuit, r.target, r.options);
    if (!result.ok()) return design::JsonText(Unsolved(f, r, result));
    const design::DesignColumns columns = design::ColumnsOf(r.circuit, r.target, r.options);
    Json out = {
        {"ok", true},
        {"fields", Json::object()},
        {"error", ""},
        {"reachable", result.reachable},
        {"reason", result.reason},
        {"oscillates", columns.oscillates},
        {"range", columns.range},
        {"solve", Json::parse(design::SolveResultJson(r.circuit, r.target, r.options, result))},
        {"table", Table(columns, result.designs)}};
    if (result.designs.empty()) return design::JsonText(out);
    const int chosen = std::min(r.chosen, static_cast<int>(result.designs.size()) - 1);
    const design::Design& d = result.designs[static_cast<std::size_t>(chosen)];
    out["chosen"] = chosen;
    out["notes"] = Notes(r, d);
    out["waveform"] = Waveform(r, d);
    if (d.parts.potOhms > 0)
        out["sweep"] =
            SweepPlot(r, design::Sweep(r.options.model, r.circuit, d.parts, r.options.supplyVolts,
                                       design::Taper::Linear, kSweepPlotSteps, r.node));
    else
        out["sweep"] = nullptr;
    out["downloads"] = Downloads(r, d);
    return design::JsonText(out);
}

std::string ToleranceJson(std::string_view text) {
    Fields f(text);
    const Request r = Read(f);
    if (!f.Clean()) return design::JsonText(Refused(f));
    const design::SolveResult result = design::Solve(r.circuit, r.target, r.options);
    if (!result.ok()) return design::JsonText(Unsolved(f, r, result));
    if (result.designs.empty()) return design::JsonText(Refused(f, "no design to analyse"));
    const int chosen = std::min(r.chosen, static_cast<int>(result.designs.size()) - 1);
    const design::Design& d = result.designs[static_cast<std::size_t>(chosen)];
    design::MonteCarloOptions mc;
    mc.samples = r.samples;
    mc.seed = r.seed;
    std::vector<design::Sample> samples;
    design::DrawSamples(r.options.model, r.circuit, d.parts, r.options.supplyVolts, r.tolerances,
                        mc, samples, r.node);
    Json values = Json::array();
    for (const design::Sample& s : samples) values.push_back(design::JsonNumber(s.value));
    const design::Timing nominal =
        design::Predict(r.options.model, r.circuit, d.parts, r.options.supplyVolts, {}, r.node);
    return design::JsonText(
        {{"ok", true},
         {"chosen", chosen},
         {"oscillates", r.circuit != design::Circuit::Monostable},
         {"nominal",
          design::JsonNumber(r.circuit == design::Circuit::Monostable ? nominal.pulseSeconds
                                                                      : nominal.frequencyHz)},
         {"values", std::move(values)},
         {"samplesCsv", design::RequestComments(r.circuit, r.target, r.options) +
                            design::SamplesCsv(r.circuit, samples)}});
}

}  // namespace web

// The C interface the page's worker calls: a request's JSON text in, a
// malloc'd JSON text out, which the caller frees.
namespace {
char* Copy(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}
}  // namespace

extern "C" {
char* orvanta_defaults() {
    return Copy(web::DefaultsJson());
}
char* orvanta_solve(const char* request) {
    return Copy(web::SolveJson(request));
}
char* orvanta_tolerance(const char* request) {
    return Copy(web::ToleranceJson(request));
}
}
