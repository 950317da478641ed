// A design solve offers must work on the chip it was solved for: each design
// of a chip-model solve, run back through `analyze`, breaks none of the rules
// that drop a design (the discharge or output current, the chip's maximum
// frequency, its supply range), and the notes solve lists with it are
// exactly the rules analyze finds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/run_process.h"

namespace cli {
namespace {

using nlohmann::json;
using process::RunCliProcess;

struct SolvedCase {
    const char* name;
    friend void PrintTo(const SolvedCase& c, std::ostream* os) { *os << c.name; }
    std::string model;
    std::vector<std::string> target;  // circuit, target and limits
    std::string supply;
};

std::string Number(double x) {
    return json(x).dump();  // the shortest text that reads back as x
}

class SolvedDesigns : public ::testing::TestWithParam<SolvedCase> {};

// The rules whose breach removes a design from solve's list.
const std::set<std::string> kHardRules{"r-below-minimum", "above-max-frequency",
                                       "supply-out-of-range"};

TEST_P(SolvedDesigns, BreakNoHardRuleAndListTheRest) {
    const SolvedCase& c = GetParam();
    std::vector<std::string> solve{"solve"};
    solve.insert(solve.end(), c.target.begin(), c.target.end());
    solve.insert(solve.end(), {"--model", c.model, "--supply", c.supply, "--top", "5", "--json"});
    const auto solved = RunCliProcess(solve);
    ASSERT_EQ(solved.status, 0) << solved.err;
    const json designs = json::parse(solved.out)["designs"];
    ASSERT_FALSE(designs.empty());
    for (const json& d : designs) {
        std::vector<std::string> analyze{
            "analyze", c.target[0], "--r1",   Number(d["r1"]), "--cap", Number(d["cap"]), "--model",
            c.model,   "--supply",  c.supply, "--samples",     "10",    "--json"};
        if (d["r2"].is_number()) analyze.insert(analyze.end(), {"--r2", Number(d["r2"])});
        if (d["pot"].is_number()) {
            const std::string wiper =
                d["wiper"].is_number() ? std::to_string(d["wiper"].get<int>()) : "1000";
            analyze.insert(analyze.end(), {"--pot", Number(d["pot"]), "--wiper", wiper});
        }
        const auto r = RunCliProcess(analyze);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string parts = "R1 " + Number(d["r1"]) + ", C " + Number(d["cap"]);
        const json analyzed = json::parse(r.out);
        std::set<std::string> found;
        for (const json& w : analyzed["warnings"]) {
            const std::string id = w["id"].get<std::string>();
            EXPECT_EQ(kHardRules.count(id), 0U) << parts << ": " << w["message"];
            // The DC-bias note needs the capacitor's kind, which analyze takes by value.
            if (id != "c-dc-bias") found.insert(id);
        }
        std::set<std::string> listed;
        for (const json& id : d["rules"]) listed.insert(id.get<std::string>());
        listed.erase("c-dc-bias");
        EXPECT_EQ(listed, found) << parts;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chips, SolvedDesigns,
    ::testing::Values(
        SolvedCase{"tlc555_1kHz", "tlc555", {"AstableV1", "--freq", "1k", "--duty", "60"}, "5"},
        SolvedCase{
            "tlc555_100mHz", "tlc555", {"AstableV1", "--freq", "0.1", "--c-max", "10u"}, "5"},
        SolvedCase{"tlc555_200kHz", "tlc555", {"AstableV1", "--freq", "200k"}, "5"},
        SolvedCase{"tlc555_pulse_1us", "tlc555", {"Monostable", "--pulse", "1u"}, "5"},
        SolvedCase{"tlc555_output_fed_range", "tlc555", {"AstableV2", "--range", "200:2k"}, "15"},
        SolvedCase{"icm7555_1kHz", "icm7555", {"AstableV1", "--freq", "1k", "--duty", "60"}, "5"},
        SolvedCase{"icm7555_pulse_10ms", "icm7555", {"Monostable", "--pulse", "10m"}, "5"},
        SolvedCase{"icm7555_output_fed", "icm7555", {"AstableV2", "--freq", "1k"}, "15"},
        SolvedCase{"lmc555_1kHz", "lmc555", {"AstableV1", "--freq", "1k", "--duty", "60"}, "5"},
        SolvedCase{"lmc555_output_fed", "lmc555", {"AstableV2", "--freq", "1k"}, "15"},
        SolvedCase{"ne555_200kHz", "ne555", {"AstableV1", "--freq", "200k"}, "5"},
        SolvedCase{"ne555_1kHz", "ne555", {"AstableV1", "--freq", "1k", "--duty", "60"}, "5"},
        // Within 10 µF the NE555's threshold current keeps 0.1 Hz out of reach.
        SolvedCase{"ne555_100mHz", "ne555", {"AstableV1", "--freq", "0.1", "--c-max", "100u"}, "5"},
        SolvedCase{"ne555_pulse_10ms", "ne555", {"Monostable", "--pulse", "10m"}, "5"},
        SolvedCase{"ne555_output_fed", "ne555", {"AstableV2", "--freq", "1k"}, "15"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cli
