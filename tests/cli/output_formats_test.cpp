// What the commands write, read as their readers read it: JSON by a JSON
// parser, CSV by its header and fields, human output by eye (engineering
// notation, never inf, nan or an exponent), and help and version.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "tests/cli/run_process.h"

namespace cli {
namespace {

using testing::RunCliProcess;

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
    ::testing::Values(
        JsonCase{
            "solve", {"solve", "AstableV1", "--freq", "1k", "--duty", "60", "--json"}, {"designs"}},
        JsonCase{"analyze",
                 {"analyze", "AstableV1", "--r1", "10k", "--r2", "10k", "--cap", "10n", "--samples",
                  "2000", "--spec", "4.5k:5k", "--json"},
                 {"nominal", "worst_case", "monte_carlo", "warnings"}},
        JsonCase{"sweep",
                 {"sweep", "Monostable", "--r1", "1k", "--pot", "1M", "--cap", "1u", "--json"},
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
    EXPECT_LE(designs[0]["error"].get<double>(), designs[2]["error"].get<double>());
}

TEST(JsonOutput, RangeDesignsGiveTheirSweep) {
    const auto r =
        RunCliProcess({"solve", "AstableV2", "--range", "200:2k", "--top", "2", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const nlohmann::json& d : nlohmann::json::parse(r.out)["designs"]) {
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

// Parts at the ends of what the parser takes, in every command with human
// output: whatever the numbers, no inf, nan or exponent reaches the reader.
TEST(HumanOutput, NeverInfNanOrExponent) {
    const std::vector<std::vector<std::string>> runs{
        {"sweep", "AstableV1", "--r1", "0", "--r2", "0", "--pot", "1G", "--cap", "1p", "--steps",
         "10"},
        {"sweep", "AstableV2", "--r1", "1p", "--pot", "1p", "--cap", "1p", "--steps", "10"},
        {"sweep", "Monostable", "--r1", "999G", "--pot", "999G", "--cap", "999G", "--taper", "log"},
        {"analyze", "AstableV1", "--r1", "1", "--r2", "1", "--cap", "1p", "--model", "tlc555",
         "--samples", "1000"},
        {"analyze", "AstableV2", "--r1", "999G", "--cap", "999G", "--model", "ne555", "--samples",
         "1000"},
        {"solve", "AstableV1", "--freq", "999G"},
        {"solve", "Monostable", "--pulse", "1p"},
        {"chips"},
        {"series", "E192"},
    };
    const std::regex bad(R"(inf|nan|\d[eE][-+]?\d)", std::regex::icase);
    for (const auto& args : runs) {
        const auto r = RunCliProcess(args);
        std::string joined;
        for (const std::string& a : args) joined += a + ' ';
        EXPECT_TRUE(r.status == 0 || r.status == 2) << joined;
        std::smatch m;
        EXPECT_FALSE(std::regex_search(r.out, m, bad)) << joined << ": " << m.str() << "\n"
                                                       << r.out;
    }
}

TEST(Help, EveryCommandHasIt) {
    for (const char* command : {"calc", "solve", "analyze", "sweep", "series", "chips"}) {
        const auto r = RunCliProcess({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_NE(r.out.find(std::string("Usage: orvanta-cli ") + command), std::string::npos)
            << r.out;
        EXPECT_EQ(r.err, "");
    }
    const auto top = RunCliProcess({"--help"});
    EXPECT_EQ(top.status, 0);
    for (const char* command : {"calc", "solve", "analyze", "sweep", "series", "chips"})
        EXPECT_NE(top.out.find(command), std::string::npos) << command;
}

TEST(Version, IsTheProjectsVersion) {
    const auto r = RunCliProcess({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "orvanta-cli " ORVANTA_EXPECTED_VERSION "\n");
}

}  // namespace
}  // namespace cli
