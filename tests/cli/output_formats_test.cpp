// What the commands write, read as their readers read it: JSON by a JSON
// parser, CSV by its header and fields, human output by eye (engineering
// notation, never inf, nan or an exponent), and help and version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "tests/cli/run_process.h"

namespace cli {
namespace {

using process::RunCliProcess;

void ExpectFiniteOrNull(const nlohmann::ordered_json& j, const std::string& where) {
    if (j.is_number()) {
        EXPECT_TRUE(std::isfinite(j.get<double>())) << where;
    }
    if (!j.is_structured()) return;
    for (auto it = j.begin(); it != j.end(); ++it)
        ExpectFiniteOrNull(*it, where + "/" + (j.is_object() ? it.key() : "[]"));
}

struct JsonCase {
    const char* name;
    friend void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.name; }
    std::vector<std::string> args;
    std::vector<std::string> keys;  // the top-level object's keys, in order
};

class JsonOutput : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonOutput, ParsesWithTheDocumentedKeys) {
    const JsonCase& c = GetParam();
    const auto r = RunCliProcess(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto j = nlohmann::ordered_json::parse(r.out);  // throws on anything but JSON
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, c.keys);
    ExpectFiniteOrNull(j, "");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, JsonOutput,
    ::testing::Values(JsonCase{"solve",
                               {"solve", "AstableV1", "--freq", "1k", "--duty", "60", "--json"},
                               {"request", "reachable", "reason", "designs"}},
                      JsonCase{"analyze",
                               {"analyze", "AstableV1", "--r1", "10k", "--r2", "10k", "--cap",
                                "10n", "--samples", "2000", "--spec", "4.5k:5k", "--json"},
                               {"nominal", "node", "worst_case", "monte_carlo", "warnings"}},
                      JsonCase{"sweep",
                               {"sweep", "Monostable", "--r1", "1k", "--pot", "1M", "--cap", "1u",
                                "--json"},
                               {"points"}},
                      JsonCase{"series", {"series", "E24", "--json"}, {"name", "values"}},
                      JsonCase{"chips", {"chips", "--json"}, {"figures"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonOutput, SolveDesignsHaveEveryKeyAbsentOnesNull) {
    const auto r = RunCliProcess({"solve", "Monostable", "--pulse", "10m", "--top", "3", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json designs = nlohmann::json::parse(r.out)["designs"];
    ASSERT_EQ(designs.size(), 3u);
    for (const nlohmann::json& d : designs) {
        for (const char* key : {"r1", "cap", "pulse", "error"})
            EXPECT_TRUE(d[key].is_number()) << key;
        for (const char* key : {"r2", "pot", "wiper", "frequency", "period", "duty"})
            EXPECT_TRUE(d.contains(key) && d[key].is_null()) << key;
        EXPECT_NEAR(d["pulse"].get<double>(), 10e-3, 10e-3 * d["error"].get<double>() * 1.0001);
    }
    EXPECT_LE(designs[0]["bench_error"].get<double>(), designs[2]["bench_error"].get<double>());
}

TEST(JsonOutput, RangeDesignsGiveTheirSweep) {
    const auto r =
        RunCliProcess({"solve", "AstableV2", "--range", "200:2k", "--top", "2", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json parsed = nlohmann::json::parse(r.out);
    for (const nlohmann::json& d : parsed["designs"]) {
        EXPECT_LE(d["frequency_min"].get<double>(), 200.0);
        EXPECT_GE(d["frequency_max"].get<double>(), 2000.0);
        EXPECT_TRUE(d["pot"].is_number());
        EXPECT_TRUE(d["duty_min"].is_number() && d["duty_max"].is_number());
    }
}

TEST(CsvOutput, SweepHasItsHeaderAndOneRowPerStep) {
    const auto r = RunCliProcess({"sweep", "AstableV1", "--r1", "1k", "--r2", "10k", "--pot",
                                  "100k", "--cap", "10n", "--steps", "4", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "wiper,resistance,frequency,period,pulse,duty");
    std::vector<std::string> rows;
    while (std::getline(lines, line)) rows.push_back(line);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.front().substr(0, 6), "0,0.0,");
    EXPECT_EQ(rows.back().substr(0, 14), "1000,100000.0,");
    // AstableV1 has no pulse: that field is empty, the others are numbers.
    for (const std::string& row : rows)
        EXPECT_TRUE(std::regex_match(row, std::regex(R"(\d+(,[-+0-9.e]+){3},,[-+0-9.e]+)"))) << row;
}

// Fields of one CSV line; a quoted field may hold commas and doubled quotes.
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted && ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += ch;
        }
    }
    return fields;
}

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::istringstream lines(text);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(CsvFields(line));
    return rows;
}

double Field(const std::vector<std::string>& header, const std::vector<std::string>& row,
             const std::string& name) {
    for (std::size_t i = 0; i < header.size() && i < row.size(); ++i)
        if (header[i] == name) return std::stod(row[i]);
    ADD_FAILURE() << "no field " << name;
    return 0;
}

// solve --csv in the window model, each row checked against the calculator's
// formulas worked from the row's own parts, and best first.
TEST(CsvOutput, SolveRowsGiveWhatTheirPartsGive) {
    const auto fixed = RunCliProcess(
        {"solve", "AstableV1", "--freq", "1k", "--duty", "60", "--top", "4", "--csv"});
    ASSERT_EQ(fixed.status, 0) << fixed.err;
    auto rows = CsvRows(fixed.out);
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::string> header = rows[0];
    EXPECT_EQ(header, (std::vector<std::string>{"rank", "r1", "r2", "pot", "wiper", "cap",
                                                "frequency", "period", "pulse", "duty", "error",
                                                "bench_error", "rules"}));
    double lastError = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(row[0], std::to_string(i));
        EXPECT_EQ(row[3] + row[4] + row[8], "");  // no pot, wiper or pulse
        const double r1 = Field(header, row, "r1"), r2 = Field(header, row, "r2"),
                     c = Field(header, row, "cap");
        const double f = 1.44 / ((r1 + 2 * r2) * c), duty = (r1 + r2) / (r1 + 2 * r2) * 100;
        EXPECT_NEAR(Field(header, row, "frequency"), f, f * 1e-12);
        EXPECT_NEAR(Field(header, row, "period"), 1 / f, 1e-12 / f);
        EXPECT_NEAR(Field(header, row, "duty"), duty, 1e-10);
        const double error = std::max(std::fabs(f / 1000 - 1), std::fabs(duty / 60 - 1));
        EXPECT_NEAR(Field(header, row, "error"), error, 1e-12);
        // Ranked by the bench error, which is never below the nominal one.
        const double bench = Field(header, row, "bench_error");
        EXPECT_GE(bench, error);
        EXPECT_GE(bench, lastError);
        lastError = bench;
    }

    const auto mono =
        RunCliProcess({"solve", "Monostable", "--pulse", "10m", "--top", "2", "--csv"});
    ASSERT_EQ(mono.status, 0) << mono.err;
    rows = CsvRows(mono.out);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double pulse = 1.1 * Field(header, rows[i], "r1") * Field(header, rows[i], "cap");
        EXPECT_NEAR(Field(header, rows[i], "pulse"), pulse, pulse * 1e-12);
        EXPECT_EQ(rows[i][2] + rows[i][6] + rows[i][7] + rows[i][9], "");
    }

    const auto range =
        RunCliProcess({"solve", "AstableV2", "--range", "200:2k", "--top", "2", "--csv"});
    ASSERT_EQ(range.status, 0) << range.err;
    rows = CsvRows(range.out);
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string> rangeHeader = rows[0];
    EXPECT_EQ(std::vector<std::string>(rangeHeader.end() - 4, rangeHeader.end()),
              (std::vector<std::string>{"frequency_min", "frequency_max", "duty_min", "duty_max"}));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double r1 = Field(rangeHeader, rows[i], "r1"),
                     pot = Field(rangeHeader, rows[i], "pot"),
                     c = Field(rangeHeader, rows[i], "cap");
        const double lo = 1 / (1.4 * (r1 + pot) * c), hi = 1 / (1.4 * r1 * c);
        EXPECT_NEAR(Field(rangeHeader, rows[i], "frequency_min"), lo, lo * 1e-12);
        EXPECT_NEAR(Field(rangeHeader, rows[i], "frequency_max"), hi, hi * 1e-12);
        EXPECT_LE(lo, 200.0);
        EXPECT_GE(hi, 2000.0);
    }
}

// chips as CSV, as JSON and as text, all of the table or one chip: the same
// figures, each with its source, in each form.
class ChipsOutput : public ::testing::TestWithParam<const char*> {};

TEST_P(ChipsOutput, EveryFormGivesTheSameFigures) {
    const std::string chip = GetParam();  // "" for the whole table
    std::vector<std::string> args{"chips"};
    if (!chip.empty()) args.push_back(chip);
    auto withFlag = [&](const char* flag) {
        std::vector<std::string> a = args;
        a.push_back(flag);
        return RunCliProcess(a);
    };
    const auto json = withFlag("--json");
    const auto csv = withFlag("--csv");
    const auto text = RunCliProcess(args);
    ASSERT_EQ(json.status, 0) << json.err;
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(text.status, 0) << text.err;
    const nlohmann::json figures = nlohmann::json::parse(json.out)["figures"];
    const auto rows = CsvRows(csv.out);
    ASSERT_FALSE(figures.empty());
    ASSERT_EQ(rows.size(), figures.size() + 1);
    const std::vector<std::string> keys{"chip",      "quantity", "kind",      "value", "unit",
                                        "datasheet", "table",    "condition", "supply"};
    EXPECT_EQ(rows[0], keys);
    std::istringstream lines(text.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.substr(0, 5), "chip ");
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const nlohmann::json& f = figures[i];
        const auto& row = rows[i + 1];
        ASSERT_EQ(row.size(), keys.size()) << i;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (keys[k] == "value") {
                EXPECT_DOUBLE_EQ(std::stod(row[k]), f["value"].get<double>()) << i;
            } else if (keys[k] == "supply") {
                // Empty for a figure given once, the volts for one of several.
                if (f["supply"].is_null()) {
                    EXPECT_EQ(row[k], "") << i;
                } else {
                    EXPECT_DOUBLE_EQ(std::stod(row[k]), f["supply"].get<double>()) << i;
                }
            } else {
                EXPECT_EQ(row[k], f[keys[k]].get<std::string>()) << i << " " << keys[k];
            }
        }
        if (!chip.empty()) {
            EXPECT_EQ(f["chip"].get<std::string>(), chip == "tlc555" ? "TLC555" : chip);
        }
        // The text has the same row: chip, quantity and kind, then the source.
        ASSERT_TRUE(std::getline(lines, line)) << i;
        EXPECT_EQ(line.rfind(row[0] + " ", 0), 0u) << line;
        for (std::size_t k : {1u, 2u, 5u, 7u})
            EXPECT_NE(line.find(row[k]), std::string::npos) << line << " lacks " << row[k];
    }
    EXPECT_FALSE(std::getline(lines, line)) << line;
}

INSTANTIATE_TEST_SUITE_P(Chips, ChipsOutput,
                         ::testing::Values("", "ICM7555", "TLC555", "LMC555", "NE555", "tlc555"),
                         [](const auto& info) {
                             const std::string chip = info.param;
                             return chip.empty() ? std::string("all") : chip;
                         });

// The TLC555's published maximum frequency, as every form writes it.
TEST(ChipsOutput, TlcMaximumFrequencyAsPublished) {
    const auto csv = RunCliProcess({"chips", "TLC555", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.out.find("TLC555,maximum frequency,typical,2100000.0,\"Hz\","), std::string::npos)
        << csv.out;
    const auto text = RunCliProcess({"chips", "TLC555"});
    EXPECT_TRUE(
        std::regex_search(text.out, std::regex("TLC555 +maximum frequency +typical +2\\.100 MHz")))
        << text.out;
}

// Human output at the ends of the range, in every model and circuit: parts
// from 1 Ω (100 Ω where a chip's discharge switch needs more) to 100 MΩ and
// 1 pF to 1000 µF for analyze and sweep, and solve's targets at the ends of
// those limits. Every row runs (exit 0), and whatever the numbers, no inf, nan
// or exponent reaches the reader.
struct HumanCase {
    std::string name;
    friend void PrintTo(const HumanCase& c, std::ostream* os) { *os << c.name; }
    std::vector<std::string> args;
};

std::vector<HumanCase> HumanCases() {
    const char* models[] = {"window", "ideal", "icm7555", "tlc555", "lmc555", "ne555"};
    std::vector<HumanCase> cases{
        // The parser's own ends, where the models still give numbers.
        {"sweep_zero_r1_r2_gigaohm_pot",
         {"sweep", "AstableV1", "--r1", "0", "--r2", "0", "--pot", "1G", "--cap", "1p", "--steps",
          "10"}},
        {"sweep_picoohm_parts",
         {"sweep", "AstableV2", "--r1", "1p", "--pot", "1p", "--cap", "1p", "--steps", "10"}},
        {"sweep_999G_everything_log",
         {"sweep", "Monostable", "--r1", "999G", "--pot", "999G", "--cap", "999G", "--taper",
          "log"}},
        {"solve_fastest_3MHz", {"solve", "AstableV1", "--freq", "3M"}},
        {"solve_shortest_100ns_pulse", {"solve", "Monostable", "--pulse", "100n"}},
        {"chips", {"chips"}},
        {"chips_one", {"chips", "NE555"}},
        {"series_E192", {"series", "E192"}},
        {"series_POT", {"series", "POT"}},
    };
    for (const char* circuit : {"AstableV1", "Monostable", "AstableV2"}) {
        const std::string c(circuit);
        for (const char* model : models) {
            const std::string m(model);
            const bool chip = m != "window" && m != "ideal";
            // The NE555's output high level is below 2/3 of a 5 V supply.
            const std::vector<std::string> supply = m == "ne555" && c == "AstableV2"
                                                        ? std::vector<std::string>{"--supply", "15"}
                                                        : std::vector<std::string>{};
            const std::string tag = c + "_" + m + "_";
            struct Corner {
                const char* name;
                std::string r1, r2, pot;
            };
            // The NE555's threshold current and discharge-pin leakage (30 nA
            // and 20 nA typical) hold a 5 V capacitor below its threshold
            // through more than about 30 MΩ: its high end is 10 MΩ.
            const std::string high = m == "ne555" && c != "AstableV2" ? "10M" : "100M";
            for (const Corner& k : {Corner{"low_r", chip ? "100" : "1", "1", "100"},
                                    Corner{"high_r", high, high, high}}) {
                for (const char* cap : {"1p", "1000u"}) {
                    std::vector<std::string> parts{"--r1", k.r1};
                    if (c == "AstableV1") parts.insert(parts.end(), {"--r2", k.r2});
                    const std::string where =
                        tag + k.name + "_" + (std::string(cap) == "1p" ? "1pF" : "1000uF");
                    std::vector<std::string> analyze{"analyze", c};
                    analyze.insert(analyze.end(), parts.begin(), parts.end());
                    analyze.insert(analyze.end(),
                                   {"--cap", cap, "--model", m, "--samples", "2000"});
                    analyze.insert(analyze.end(), supply.begin(), supply.end());
                    cases.push_back({"analyze_" + where, analyze});
                    std::vector<std::string> sweep{"sweep", c};
                    sweep.insert(sweep.end(), parts.begin(), parts.end());
                    sweep.insert(sweep.end(),
                                 {"--pot", k.pot, "--cap", cap, "--model", m, "--steps", "4"});
                    sweep.insert(sweep.end(), supply.begin(), supply.end());
                    cases.push_back({"sweep_" + where, sweep});
                }
            }
            std::vector<std::string> limits{"--r-min", "1",     "--r-max", "100M", "--c-min", "1p",
                                            "--c-max", "1000u", "--top",   "3",    "--model", m};
            limits.insert(limits.end(), supply.begin(), supply.end());
            const bool mono = c == "Monostable";
            const std::vector<std::pair<std::string, std::vector<std::string>>> targets{
                {"slowest", mono ? std::vector<std::string>{"--pulse", "100k"}
                                 : std::vector<std::string>{"--freq", "50u"}},
                {"fastest", mono ? std::vector<std::string>{"--pulse", "100n"}
                            : c == "AstableV1"
                                ? std::vector<std::string>{"--freq", "1M", "--duty", "75"}
                                : std::vector<std::string>{"--freq", "1M"}},
                {"range", mono ? std::vector<std::string>{"--range", "1m:100"}
                               : std::vector<std::string>{"--range", "10:1k"}}};
            for (const auto& [name, target] : targets) {
                std::vector<std::string> solve{"solve", c};
                solve.insert(solve.end(), target.begin(), target.end());
                solve.insert(solve.end(), limits.begin(), limits.end());
                cases.push_back({"solve_" + tag + name, solve});
            }
        }
    }
    return cases;
}

std::string Joined(const std::vector<std::string>& args) {
    std::string joined;
    for (const std::string& a : args) joined += a + ' ';
    return joined;
}

class HumanOutput : public ::testing::TestWithParam<HumanCase> {};

TEST_P(HumanOutput, NeverInfNanOrExponent) {
    const HumanCase& c = GetParam();
    const auto r = RunCliProcess(c.args);
    // 1: a target out of reach, with the closest design and one line saying why.
    ASSERT_TRUE(r.status == 0 || r.status == 1) << Joined(c.args) << "\n" << r.err;
    if (r.status == 0) {
        EXPECT_EQ(r.err, "");
    } else {
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(\d)"))) << r.out;
    const std::regex bad(R"(inf|nan|\d[eE][-+]?\d)", std::regex::icase);
    std::smatch m;
    EXPECT_FALSE(std::regex_search(r.out, m, bad)) << m.str() << "\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(Extremes, HumanOutput, ::testing::ValuesIn(HumanCases()),
                         [](const auto& info) { return info.param.name; });

// Parts a chip model cannot time are refused: one line on standard error,
// exit 2 and nothing a script could take for a result.
TEST(HumanOutputRefusal, PartsTheModelCannotTimeWriteNothing) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"analyze", "AstableV1", "--r1", "1", "--r2", "1", "--cap", "1p",
                                   "--model", "tlc555", "--samples", "1000"},
          std::vector<std::string>{"analyze", "AstableV2", "--r1", "999G", "--cap", "999G",
                                   "--model", "ne555", "--samples", "1000"}}) {
        const auto r = RunCliProcess(args);
        EXPECT_EQ(r.status, 2) << Joined(args);
        EXPECT_EQ(r.out, "") << Joined(args);
        EXPECT_EQ(
            r.err.rfind("orvanta-cli analyze: " + args[1] + " does not run with these parts", 0),
            0u)
            << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

TEST(Help, EveryCommandHasIt) {
    for (const char* command :
         {"calc", "solve", "analyze", "sweep", "series", "chips", "netlist"}) {
        const auto r = RunCliProcess({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_NE(r.out.find(std::string("Usage: orvanta-cli ") + command), std::string::npos)
            << r.out;
        EXPECT_EQ(r.err, "");
    }
    const auto top = RunCliProcess({"--help"});
    EXPECT_EQ(top.status, 0);
    for (const char* command : {"calc", "solve", "analyze", "sweep", "series", "chips", "netlist"})
        EXPECT_NE(top.out.find(command), std::string::npos) << command;
}

// Output that cannot be written is an error a script can see, as it is for
// the window program's --version: status 1 and a line on standard error,
// never a silent 0 with the results lost.
class WriteFailure : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(WriteFailure, FullDiskIsAnError) {
    std::vector<std::string> args{"-c", "exec \"$0\" \"$@\" > /dev/full", ORVANTA_CLI};
    args.insert(args.end(), GetParam().begin(), GetParam().end());
    const auto r = process::RunProcess("/bin/sh", args);
    EXPECT_EQ(r.status, 1) << Joined(GetParam()) << r.err;
    EXPECT_EQ(r.err, "orvanta-cli: could not write the output\n");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, WriteFailure,
    ::testing::Values(std::vector<std::string>{"--version"}, std::vector<std::string>{"--help"},
                      std::vector<std::string>{"series", "E3"},
                      std::vector<std::string>{"chips", "--csv"},
                      std::vector<std::string>{"solve", "AstableV1", "--freq", "1k", "--json"}),
    [](const auto& info) {
        std::string name;
        for (const std::string& a : info.param)
            for (char ch : a)
                if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST(Version, IsTheProjectsVersion) {
    const auto r = RunCliProcess({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "orvanta-cli " ORVANTA_EXPECTED_VERSION "\n");
}

}  // namespace
}  // namespace cli
