// The design window's exports, each the session's text for the chosen
// design: what they answer, the rows they hold, orvanta-cli's own output for
// the same request byte for byte, and a netlist ngspice runs at the
// frequency the session predicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "design/defaults.h"
#include "design_window/design_session.h"
#include "tests/cli/run_process.h"
#include "tests/design_window/session_test_support.h"

namespace {

using design_window::Action;
using Outcome = design_window::DesignSession::Outcome;
using design_window_test::InputsWith;
using design_window_test::Settings;
using design_window_test::TagOf;

// The design file carries the request it answers, read back here against the
// inputs; the CSV files carry the same as comment lines.
TEST(ExportFiles, SayWhatTheyAnswer) {
    design_window::DesignSession session;
    ASSERT_EQ(
        session.Solve(InputsWith({"target=2k", "duty=60", "rMin=4k7", "cMax=10u", "supply=9"})),
        Outcome::Solved);
    session.Choose(0);
    const design_window::ExportText json = session.Export(Action::ExportDesign);
    ASSERT_TRUE(json.ok()) << json.error;
    const auto request = nlohmann::json::parse(json.text)["request"];
    EXPECT_EQ(request["circuit"], "AstableV1");
    EXPECT_EQ(request["model"], "window");
    EXPECT_EQ(request["supply"], 9);
    EXPECT_EQ(request["target"]["kind"], "frequency");
    EXPECT_EQ(request["target"]["frequency"], 2000);
    EXPECT_EQ(request["target"]["duty"], 60);
    EXPECT_EQ(request["series"]["r"], "E24");
    EXPECT_EQ(request["series"]["c"], "E12");
    EXPECT_EQ(request["limits"]["r_min"], 4700);
    EXPECT_EQ(request["limits"]["r_max"], design::defaults::kRMaxOhms.value);
    EXPECT_DOUBLE_EQ(request["limits"]["c_max"].get<double>(), 10e-6);
    const design_window::ExportText sweep = session.Export(Action::ExportSweep);
    ASSERT_TRUE(sweep.ok()) << sweep.error;
    for (const char* line :
         {"# circuit: AstableV1\n", "# supply: 9.0\n", "# target.kind: frequency\n",
          "# target.frequency: 2000.0\n", "# target.duty: 60.0\n", "# series.r: E24\n",
          "# limits.r_min: 4700.0\n"})
        EXPECT_NE(sweep.text.find(line), std::string::npos) << line << sweep.text.substr(0, 400);
    EXPECT_EQ(sweep.text.rfind("# circuit: AstableV1\n", 0), 0u);
}

// A CSV file's lines after its "# key: value" comment lines.
std::vector<std::string> WithoutComments(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    while (!lines.empty() && lines.front().rfind("# ", 0) == 0) lines.erase(lines.begin());
    return lines;
}

// Each file holds what its name says: both tapers of the sweep from wiper 0,
// every Monte Carlo sample, the chosen design with its every figure.
TEST(ExportFiles, HoldTheirRows) {
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(InputsWith({"target=2k"})), Outcome::Solved);
    session.Choose(0);
    const design_window::ExportText sweep = session.Export(Action::ExportSweep);
    ASSERT_TRUE(sweep.ok()) << sweep.error;
    const std::vector<std::string> lines = WithoutComments(sweep.text);
    ASSERT_EQ(lines.size(), 1 + 2 * 1001 + 1u);  // both tapers, and the last newline
    EXPECT_EQ(lines[0], "taper,wiper,resistance,frequency,period,pulse,duty");
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), 6);
    // Wiper 0 puts none of the track in circuit; numbers as orvanta-cli writes them.
    EXPECT_EQ(lines[1].rfind("lin,0,0.0,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[1002].rfind("log,0,0.0,", 0), 0u) << lines[1002];

    EXPECT_FALSE(session.Export(Action::ExportSamples).ok());  // before the run is in
    const design_window::ToleranceJob job = session.StartTolerance(300);
    ASSERT_TRUE(session.FinishTolerance(
        job.generation, std::make_shared<design_window::ToleranceRun>(
                            design_window::ToleranceOf(job.request, job.design, job.samples))));
    const design_window::ExportText samples = session.Export(Action::ExportSamples);
    ASSERT_TRUE(samples.ok()) << samples.error;
    const std::vector<std::string> rows = WithoutComments(samples.text);
    ASSERT_EQ(rows.size(), 300 + 2u);
    EXPECT_EQ(rows[0], "frequency,duty");
    EXPECT_GT(std::stod(rows[1]), 0);

    const design_window::ExportText json = session.Export(Action::ExportDesign);
    ASSERT_TRUE(json.ok()) << json.error;
    const nlohmann::json document = nlohmann::json::parse(json.text);
    ASSERT_EQ(document["designs"].size(), 1u);
    const nlohmann::json& first = document["designs"][0];
    for (const char* key :
         {"r1", "r2", "pot", "wiper", "cap", "frequency", "period", "pulse", "duty", "error"})
        EXPECT_TRUE(first.contains(key)) << key;
    EXPECT_TRUE(first["pulse"].is_null());
    EXPECT_EQ(first["r1"], session.Chosen()->parts.r1Ohms);
    EXPECT_EQ(first["frequency"], session.Chosen()->timing.frequencyHz);
}

// The chosen design as a netlist, judged by ngspice: it runs the file
// unchanged and measures the frequency the session predicts.
TEST(ExportFiles, TheNetlistRunsInNgspiceAtThePredictedFrequency) {
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(InputsWith({"target=2k"})), Outcome::Solved);
    session.Choose(0);
    const design_window::ExportText netlist = session.Export(Action::ExportNetlist);
    ASSERT_TRUE(netlist.ok()) << netlist.error;
    std::string folder =
        (std::filesystem::temp_directory_path() / "orvanta-design-netlist-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(folder.data()));
    const std::string file = folder + "/design.cir";
    std::ofstream(file) << netlist.text;
    const cli::process::ProcessResult run = cli::process::RunProcess(ORVANTA_NGSPICE, {"-b", file});
    std::filesystem::remove_all(folder);
    std::smatch measured;
    ASSERT_TRUE(std::regex_search(run.out, measured, std::regex("(^|\n)frequency\\s+=\\s+(\\S+)")))
        << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
    EXPECT_NEAR(std::stod(measured[2]) / session.Chosen()->timing.frequencyHz, 1, 0.01)
        << measured[2];
}

// The exports are orvanta-cli's output for the same request, byte for byte:
// the chosen design as `solve --json --top 1` writes the best one, and the
// sweep, after its comment lines, as `sweep --csv` writes each taper, one
// after the other under a "taper" column.
struct CliCase {
    const char* tag;
    Settings settings;
    std::vector<std::string> solve;  // orvanta-cli solve's arguments
};

class CommandLineExports : public testing::TestWithParam<CliCase> {};

std::string Number(double v) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

std::string Cli(std::vector<std::string> arguments) {
    const cli::process::ProcessResult run = cli::process::RunCliProcess(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

// The sweep's rows, as orvanta-cli sweeps the swept design in each taper.
std::string CliSweep(const design_window::DesignSession& session,
                     const std::vector<std::string>& solve) {
    const design::DesignParts& parts = session.Swept().parts;
    std::vector<std::string> sweep{"sweep", solve[0],
                                   "--r1",  Number(parts.r1Ohms),
                                   "--pot", Number(parts.potOhms),
                                   "--cap", Number(parts.capFarads),
                                   "--csv"};
    if (solve[0] == "AstableV1") sweep.insert(sweep.end(), {"--r2", Number(parts.r2Ohms)});
    for (const char* option : {"--model", "--supply"})
        if (const auto at = std::find(solve.begin(), solve.end(), option); at != solve.end())
            sweep.insert(sweep.end(), {option, *(at + 1)});
    std::string expected;
    for (const char* taper : {"lin", "log"}) {
        std::vector<std::string> arguments = sweep;
        arguments.insert(arguments.end(), {"--taper", taper});
        const std::string out = Cli(arguments);
        const std::size_t header = out.find('\n') + 1;
        if (expected.empty()) expected = "taper," + out.substr(0, header);
        for (std::size_t at = header; at < out.size();) {
            const std::size_t end = out.find('\n', at) + 1;
            expected += taper + ("," + out.substr(at, end - at));
            at = end;
        }
    }
    return expected;
}

TEST_P(CommandLineExports, AreItsOutputByteForByte) {
    const CliCase& c = GetParam();
    design_window::DesignSession session;
    ASSERT_EQ(session.Solve(InputsWith(c.settings)), Outcome::Solved) << session.Status();
    session.Choose(0);
    std::vector<std::string> solve{"solve"};
    solve.insert(solve.end(), c.solve.begin(), c.solve.end());
    solve.insert(solve.end(), {"--top", "1", "--json"});
    EXPECT_EQ(session.Export(Action::ExportDesign).text, Cli(solve));

    const std::string written = session.Export(Action::ExportSweep).text;
    std::string comments;
    std::size_t at = 0;
    while (written.compare(at, 2, "# ") == 0) {
        const std::size_t end = written.find('\n', at) + 1;
        comments += written.substr(at, end - at);
        at = end;
    }
    EXPECT_NE(comments.find("# circuit: " + c.solve[0] + '\n'), std::string::npos) << comments;
    EXPECT_NE(comments.find("# series.r: "), std::string::npos) << comments;
    EXPECT_EQ(written.substr(at), CliSweep(session, c.solve));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineExports,
    testing::Values(CliCase{"AstableV1 at 60 %",
                            {"target=2k", "duty=60 %"},
                            {"AstableV1", "--freq", "2k", "--duty", "60"}},
                    CliCase{"Monostable",
                            {"circuit=Monostable", "target=10 ms"},
                            {"Monostable", "--pulse", "10m"}},
                    CliCase{"AstableV2 on a TLC555 at 9 V",
                            {"circuit=AstableV2", "chipModel=tlc555", "supply=9", "target=440"},
                            {"AstableV2", "--freq", "440", "--model", "tlc555", "--supply", "9"}},
                    CliCase{"AstableV1 range, E96",
                            {"rSeries=E96", "targetKind=Tuning range", "tuningRange=200:2k"},
                            {"AstableV1", "--range", "200:2k", "--r-series", "E96"}}),
    [](const testing::TestParamInfo<CliCase>& info) { return TagOf(info.param.tag); });

}  // namespace
