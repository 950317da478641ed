// The export writers: numbers that read back exactly (no rounding to a fixed
// number of digits), a column null in JSON exactly where it is empty in CSV,
// a range design's wiper null, and the window's two-taper sweep file holding
// each taper's rows under its own tag.
#include "design/writers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "design/rules.h"
#include "design/text.h"

namespace {

using design::Circuit;

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, separator)) cells.push_back(cell);
    // std::getline never yields the empty field after a trailing separator, so it is added here;
    // "a,b," gives three cells ("a", "b", "") and not two, keeping a last empty CSV cell
    // countable. An empty line gives no cells at all.
    if (!line.empty() && line.back() == separator) cells.emplace_back();
    return cells;
}

// The lines of a text that ends in a newline.
std::vector<std::string> Lines(const std::string& text) {
    // Because the text ends in a newline, Split leaves one empty last cell, and the next line
    // drops just that one. "h\nr\n" becomes {"h", "r", ""} and then {"h", "r"}, while "h\n\n"
    // keeps one blank line as {"h", ""}.
    std::vector<std::string> lines = Split(text, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// The tag becomes the generated test's name, so it must be unique and made only of letters, digits
// or underscores, as googletest requires of parameter names.
struct NumberCase {
    const char* tag;
    double value;
};

class CsvNumberReadsBack : public testing::TestWithParam<NumberCase> {};

// The check is exact equality, not a tolerance: strtod of the written text must give back the very
// same double. The text must also hold no comma, space or newline, so one number can never split
// or break a CSV row.
TEST_P(CsvNumberReadsBack, Exactly) {
    const double v = GetParam().value;
    const std::string text = design::CsvNumber(v);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    EXPECT_EQ(text.find_first_of(", \n"), std::string::npos) << text;
}

// The values reach both ends of the double range (the largest finite value and a subnormal), plus
// zero, a negative number and repeating fractions that need many digits.
INSTANTIATE_TEST_SUITE_P(Values, CsvNumberReadsBack,
                         testing::Values(NumberCase{"zero", 0.0}, NumberCase{"third", 1.0 / 3},
                                         // Eleven significant digits: ten would lose the last one.
                                         NumberCase{"elevenDigits", 1234.5678901},
                                         NumberCase{"seventeenDigits", 0.00014583333333333335},
                                         NumberCase{"tiny", 1e-300},
                                         NumberCase{"subnormal", 4.9e-324},
                                         NumberCase{"huge", 1.7976931348623157e308},
                                         NumberCase{"negative", -273.15}),
                         [](const auto& info) { return std::string(info.param.tag); });

// What a sum or a product leaves one step off a round number is written as
// that number; a number that needs all its figures keeps them.
struct CleanCase {
    const char* tag;
    double value;
    // The exact text CsvNumber must produce, so the digits and the form (such as a trailing ".0")
    // are both pinned.
    const char* text;
};

class CsvNumberIsClean : public testing::TestWithParam<CleanCase> {};

// A whole number keeps one decimal: 75.00000000000001 is expected as "75.0", not "75".
TEST_P(CsvNumberIsClean, WithoutRoundingNoise) {
    EXPECT_EQ(design::CsvNumber(GetParam().value), GetParam().text);
}

// 0.1 + 0.2 is 0.30000000000000004, one step above 0.3, yet it is expected as "0.3". The next
// double below 0.001 is expected as "0.001". So these values do not read back bit for bit: the
// read-back suite above holds only for the values it lists. 1/3 keeps its sixteen threes.
INSTANTIATE_TEST_SUITE_P(
    Values, CsvNumberIsClean,
    testing::Values(CleanCase{"dutyOneStepOver", 75.00000000000001, "75.0"},
                    CleanCase{"sumOfTenths", 0.1 + 0.2, "0.3"},
                    CleanCase{"periodOneStepUnder", std::nextafter(1e-3, 0.0), "0.001"},
                    CleanCase{"allFiguresKept", 1.0 / 3, "0.3333333333333333"}),
    [](const auto& info) { return std::string(info.param.tag); });

// HUGE_VAL is positive infinity where doubles are IEEE. Both it and NaN give an empty cell, the
// same empty cell the JSON writer turns into null.
TEST(CsvNumber, EmptyWhenNotFinite) {
    EXPECT_EQ(design::CsvNumber(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(design::CsvNumber(HUGE_VAL), "");
}

struct DesignCase {
    const char* tag;
    Circuit circuit;
    design::Target target;
    // When empty there is no fixed potentiometer; the value is passed to options.potOhms as it
    // stands.
    std::optional<double> pot;
};

class DesignWriters : public testing::TestWithParam<DesignCase> {};

// The same designs through both writers: every CSV cell is the JSON value's
// text, and an empty cell is a JSON null.
TEST_P(DesignWriters, CsvAndJsonAgreeCellByCell) {
    const DesignCase& c = GetParam();
    design::SolveOptions options;
    // The wiper is set for every case, but it may come back only in the one case with a fixed pot
    // and a non-range target (checked below).
    options.potOhms = c.pot;
    options.wiper = 300;
    options.top = 3;
    // ASSERT stops this case with Solve's error text, since the writers would have no designs to
    // compare.
    const design::SolveResult result = design::Solve(c.circuit, c.target, options);
    ASSERT_TRUE(result.ok()) << result.error;
    // The columns come from the same circuit, target and options that Solve used, so both writers
    // are given one column set.
    const design::DesignColumns columns = design::ColumnsOf(c.circuit, c.target, options);
    const auto json = nlohmann::ordered_json::parse(design::DesignsJson(columns, result.designs));
    const std::vector<std::string> lines = Lines(design::DesignsCsv(columns, result.designs));
    // One header line plus one line per design; the last newline has already been dropped by
    // Lines.
    ASSERT_EQ(lines.size(), result.designs.size() + 1);
    // Cell 0 is the rank, and every later header name is also the key of that column in each JSON
    // design object.
    const std::vector<std::string> header = Split(lines[0], ',');
    ASSERT_EQ(json["designs"].size(), result.designs.size());
    for (std::size_t row = 0; row < result.designs.size(); ++row) {
        const std::vector<std::string> cells = Split(lines[row + 1], ',');
        ASSERT_EQ(cells.size(), header.size()) << lines[row + 1];
        // Ranks are written from 1, not 0.
        EXPECT_EQ(cells[0], std::to_string(row + 1));
        const nlohmann::ordered_json& d = json["designs"][row];
        // With the key count matched here and d.at() throwing on any header name the object lacks,
        // the CSV columns and the JSON keys must be the same set.
        ASSERT_EQ(d.size() + 1, header.size());  // all but the rank
        for (std::size_t k = 1; k < header.size(); ++k) {
            const nlohmann::ordered_json& value = d.at(header[k]);
            // The rule ids are joined with ';' in JSON order, so an empty array must be an empty
            // cell; {"a", "b"} must read "a;b".
            if (value.is_array()) {  // the rules' ids
                std::string ids;
                for (const auto& id : value)
                    ids += (ids.empty() ? "" : ";") + id.get<std::string>();
                EXPECT_EQ(cells[k], ids) << header[k];
            } else if (value.is_null()) {
                EXPECT_EQ(cells[k], "") << header[k];
            } else {
                // The number in the cell must parse to exactly the JSON number, so the two writers
                // cannot round differently.
                EXPECT_EQ(std::strtod(cells[k].c_str(), nullptr), value.get<double>()) << header[k];
            }
        }
        const bool range = c.target.kind == design::TargetKind::Range;
        // A range design has no one wiper setting; a fixed pot has its own.
        EXPECT_EQ(d["wiper"].is_null(), range || !c.pot) << d.dump();
        if (!range && c.pot) {
            // nlohmann::json compares numbers across its integer and float kinds, so 300 matches
            // either form.
            EXPECT_EQ(d["wiper"], 300);
        }
        // R2 is written only for AstableV1 and the pulse only for Monostable; every other case
        // must give null.
        EXPECT_EQ(d["r2"].is_null(), c.circuit != Circuit::AstableV1);
        EXPECT_EQ(d["pulse"].is_null(), c.circuit != Circuit::Monostable);
    }
}

// The Target fields are, in order: kind, the single target value (Hz for a frequency, seconds for
// a pulse), an optional duty, then the low and high ends of a range. The request test's expected
// names bear out this order.
INSTANTIATE_TEST_SUITE_P(
    Targets, DesignWriters,
    testing::Values(DesignCase{"frequencyAndDuty",
                               Circuit::AstableV1,
                               {design::TargetKind::Frequency, 1000, 60.0, 0, 0},
                               std::nullopt},
                    DesignCase{"fixedPot",
                               Circuit::AstableV1,
                               {design::TargetKind::Frequency, 1000, std::nullopt, 0, 0},
                               10e3},
                    DesignCase{"pulse",
                               Circuit::Monostable,
                               {design::TargetKind::Pulse, 0.01, std::nullopt, 0, 0},
                               std::nullopt},
                    DesignCase{"rangeAstable",
                               Circuit::AstableV2,
                               {design::TargetKind::Range, 0, std::nullopt, 200, 2000},
                               std::nullopt},
                    DesignCase{"rangeMonostable",
                               Circuit::Monostable,
                               {design::TargetKind::Range, 0, std::nullopt, 1e-3, 1e-2},
                               std::nullopt}),
    [](const auto& info) { return std::string(info.param.tag); });

// One chosen design with the request it answers, field by field as the
// format gives them (writers.h), from designs built by hand.
using Json = nlohmann::json;

// A range design of AstableV2: no R2, no pulse, no one wiper setting (the
// whole travel is the design), its swept ends; the defaults' request.
TEST(DesignJson, RangeDesignWithItsRequest) {
    design::Design d;
    // The parts are r1, r2, pot, wiper and cap, as the expected JSON shows. The zero r2 and the
    // zero wiper both come out null here.
    d.parts = {4700, 0, 100e3, 0, 470e-9};
    d.timing.frequencyHz = 2500;
    d.timing.periodSeconds = 0.0004;
    d.timing.dutyPercent = 50.5;
    d.error = 1.25;
    d.benchError = 1.5;
    // The swept ends are written as frequency_min and frequency_max, the same names the request's
    // range target uses.
    d.sweptMin = 150;
    d.sweptMax = 2500;
    d.dutyMin = 50.25;
    d.dutyMax = 50.5;
    d.rules = {design::rule::kRBelowMinimum};
    const design::Target target{design::TargetKind::Range, 0, std::nullopt, 200, 2000};
    // nlohmann::json (not ordered_json) compares objects by key, so the order of fields is not
    // checked here.
    const Json expected = {
        {"request",
         {{"circuit", "AstableV2"},
          {"model", "window"},
          {"supply", 5.0},
          {"target", {{"kind", "range"}, {"frequency_min", 200.0}, {"frequency_max", 2000.0}}},
          {"series", {{"r", "E24"}, {"c", "E12"}, {"pot", "POT"}}},
          {"limits", {{"r_min", 1e3}, {"r_max", 10e6}, {"c_min", 100e-12}, {"c_max", 1000e-6}}}}},
        {"designs", Json::array({Json{{"r1", 4700.0},
                                      {"r2", nullptr},
                                      {"pot", 100e3},
                                      {"wiper", nullptr},
                                      {"cap", 470e-9},
                                      {"frequency", 2500.0},
                                      {"period", 0.0004},
                                      {"pulse", nullptr},
                                      {"duty", 50.5},
                                      {"error", 1.25},
                                      {"bench_error", 1.5},
                                      {"rules", Json::array({"r-below-minimum"})},
                                      {"frequency_min", 150.0},
                                      {"frequency_max", 2500.0},
                                      {"duty_min", 50.25},
                                      {"duty_max", 50.5}}})}};
    // A default SolveOptions must produce the request shown above: window model, 5 V, E24 and E12
    // series, resistors from 1 kΩ to 10 MΩ and capacitors from 100 pF to 1000 µF.
    const design::SolveOptions defaults;
    // Even a single design is wrapped in a "designs" array of one element.
    const Json json = Json::parse(design::DesignJson(Circuit::AstableV2, target, defaults, d));
    EXPECT_EQ(json, expected) << json.dump(2);
}

// A monostable pulse with a fixed potentiometer: its wiper, a pulse and no
// frequency or duty; the request's own model, supply, series and limits.
TEST(DesignJson, FixedPotDesignWithItsRequest) {
    design::Design d;
    d.parts = {33e3, 0, 10e3, 300, 220e-9};
    d.timing.pulseSeconds = 0.0081;
    // 0.0125 equals (0.0081 − 0.008) / 0.008. The writer only copies it, because the design is
    // built by hand and not solved.
    d.error = 0.0125;
    d.benchError = 0.03;
    design::SolveOptions options;
    options.model = design::Model::TLC555;
    options.supplyVolts = 9;
    options.rSeries = design::SeriesId::E96;
    options.cSeries = design::SeriesId::E6;
    options.rMin = 100;
    options.rMax = 1e6;
    options.cMin = 1e-9;
    options.cMax = 10e-6;
    options.potOhms = 10e3;
    options.wiper = 300;
    const design::Target target{design::TargetKind::Pulse, 0.008, std::nullopt, 0, 0};
    // The model name is written in lower case ("tlc555"), and an empty rules list still appears as
    // an empty array rather than null.
    const Json expected = {
        {"request",
         {{"circuit", "Monostable"},
          {"model", "tlc555"},
          {"supply", 9.0},
          {"target", {{"kind", "pulse"}, {"pulse", 0.008}}},
          {"series", {{"r", "E96"}, {"c", "E6"}, {"pot", "POT"}}},
          {"limits", {{"r_min", 100.0}, {"r_max", 1e6}, {"c_min", 1e-9}, {"c_max", 10e-6}}}}},
        {"designs", Json::array({Json{{"r1", 33e3},
                                      {"r2", nullptr},
                                      {"pot", 10e3},
                                      {"wiper", 300},
                                      {"cap", 220e-9},
                                      {"frequency", nullptr},
                                      {"period", nullptr},
                                      {"pulse", 0.0081},
                                      {"duty", nullptr},
                                      {"error", 0.0125},
                                      {"bench_error", 0.03},
                                      {"rules", Json::array()}}})}};
    const Json json = Json::parse(design::DesignJson(Circuit::Monostable, target, options, d));
    EXPECT_EQ(json, expected) << json.dump(2);
}

// The request a design file answers, for each kind of target: its target
// under the names the designs' own fields use, and the same as CSV comment
// lines, one a leaf.
struct RequestCase {
    const char* tag;
    Circuit circuit;
    design::Target target;
    // These are the keys, other than "kind", expected in request.target; the size check below
    // rules out any extra key.
    std::vector<std::pair<std::string, double>> targetNumbers;
    const char* kind;
};

class RequestObject : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestObject, SaysWhatTheDesignsAnswer) {
    const RequestCase& c = GetParam();
    design::SolveOptions options;
    options.model = design::Model::TLC555;
    options.supplyVolts = 9;
    options.rSeries = design::SeriesId::E96;
    // cSeries and rMax are left at their defaults, so "c" must be E12 and r_max must equal
    // options.rMax.
    options.rMin = 4700;
    const auto json =
        nlohmann::ordered_json::parse(design::DesignsJson(c.circuit, c.target, options, {}));
    const auto& request = json["request"];
    EXPECT_EQ(request["circuit"], std::string(design::CircuitName(c.circuit)));
    EXPECT_EQ(request["model"], "tlc555");
    EXPECT_EQ(request["supply"], 9.0);
    EXPECT_EQ(request["target"]["kind"], c.kind);
    for (const auto& [key, value] : c.targetNumbers)
        EXPECT_EQ(request["target"][key], value) << key;
    EXPECT_EQ(request["target"].size(), c.targetNumbers.size() + 1);
    EXPECT_EQ(request["series"]["r"], "E96");
    EXPECT_EQ(request["series"]["c"], "E12");
    EXPECT_EQ(request["limits"]["r_min"], 4700.0);
    EXPECT_EQ(request["limits"]["r_max"], options.rMax);
    EXPECT_TRUE(json["designs"].empty());

    // One comment line per leaf, in the object's order.
    std::string expected;
    // This builds the expected comment lines. A top-level leaf gives "# supply: 9.0", and a nested
    // object is flattened one level, such as "# series.r: E96". Strings are written without
    // quotes, and numbers as nlohmann dumps them.
    for (const auto& [key, value] : request.items()) {
        if (!value.is_object()) {
            expected += "# " + key + ": " +
                        (value.is_string() ? value.get<std::string>() : value.dump()) + "\n";
            continue;
        }
        for (const auto& [leaf, v] : value.items())
            expected += "# " + key + "." + leaf + ": " +
                        (v.is_string() ? v.get<std::string>() : v.dump()) + "\n";
    }
    EXPECT_EQ(design::RequestComments(c.circuit, c.target, options), expected);
}

// A range target's keys follow the circuit: frequency_min and frequency_max for the astable, but
// pulse_min and pulse_max for the monostable.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RequestObject,
    ::testing::Values(RequestCase{"frequencyWithDuty",
                                  Circuit::AstableV1,
                                  {design::TargetKind::Frequency, 1000, 60.0, 0, 0},
                                  {{"frequency", 1000}, {"duty", 60}},
                                  "frequency"},
                      RequestCase{"pulse",
                                  Circuit::Monostable,
                                  {design::TargetKind::Pulse, 0.01, std::nullopt, 0, 0},
                                  {{"pulse", 0.01}},
                                  "pulse"},
                      RequestCase{"rangeOfFrequencies",
                                  Circuit::AstableV2,
                                  {design::TargetKind::Range, 0, std::nullopt, 200, 2000},
                                  {{"frequency_min", 200}, {"frequency_max", 2000}},
                                  "range"},
                      RequestCase{"rangeOfPulses",
                                  Circuit::Monostable,
                                  {design::TargetKind::Range, 0, std::nullopt, 1e-3, 1e-2},
                                  {{"pulse_min", 1e-3}, {"pulse_max", 1e-2}},
                                  "range"}),
    [](const auto& info) { return std::string(info.param.tag); });

// 10 kΩ + 100 kΩ log pot + 10 nF AstableV1: each taper's rows carry their own
// resistance, (81^x - 1)/80 of the track for the log taper.
TEST(TaperSweepsCsv, BothTapersUnderTheirTags) {
    // The parts are r1 1 kΩ, r2 10 kΩ, pot 100 kΩ, wiper 0 and cap 10 nF, in the order the design
    // test uses.
    const design::DesignParts parts{1e3, 10e3, 100e3, 0, 10e-9};
    const auto lin = design::Sweep(design::Model::Window, Circuit::AstableV1, parts, 5,
                                   design::Taper::Linear, 2);
    const auto log =
        design::Sweep(design::Model::Window, Circuit::AstableV1, parts, 5, design::Taper::Log, 2);
    const std::vector<std::string> lines =
        Lines(design::TaperSweepsCsv(Circuit::AstableV1, lin, log));
    // Each sweep here yields three rows: the header plus three lin rows, then three log rows.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "taper,wiper,resistance,frequency,period,pulse,duty");
    const std::vector<std::string> linMiddle = Split(lines[2], ',');
    const std::vector<std::string> logMiddle = Split(lines[5], ',');
    EXPECT_EQ(linMiddle[0], "lin");
    EXPECT_EQ(logMiddle[0], "log");
    EXPECT_EQ(linMiddle[1], "500");
    // A linear taper at half travel gives 0.5 × 100 kΩ = 50 kΩ, exactly.
    EXPECT_EQ(std::strtod(linMiddle[2].c_str(), nullptr), 50e3);
    // At x = 0.5, (81^0.5 − 1)/80 = (9 − 1)/80 = 0.1, or 10 kΩ. The check allows a few ulps, since
    // the power need not come out as exactly 9.
    EXPECT_DOUBLE_EQ(std::strtod(logMiddle[2].c_str(), nullptr), 10e3);  // 8/80 of 100 kΩ
    EXPECT_EQ(logMiddle[5], "");                                         // no pulse from an astable
    // The rows after the tag are the single-taper writer's rows.
    EXPECT_EQ(lines[5].substr(4), Lines(design::SweepCsv(Circuit::AstableV1, log))[2]);
}

TEST(SamplesCsv, FrequencyAndDutyOrPulseAlone) {
    // Each Sample's first number is written as the frequency for an astable and as the pulse for a
    // monostable. For a monostable the duty is dropped, and 999.0 keeps its ".0".
    const std::vector<design::Sample> samples{{1000.5, 60.25}, {999.0, 59.75}};
    EXPECT_EQ(design::SamplesCsv(Circuit::AstableV2, samples),
              "frequency,duty\n1000.5,60.25\n999.0,59.75\n");
    EXPECT_EQ(design::SamplesCsv(Circuit::Monostable, samples), "pulse\n1000.5\n999.0\n");
}

}  // namespace
