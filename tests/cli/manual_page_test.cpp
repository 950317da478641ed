// orvanta-cli(1) against the program's own --help, command by command: every
// option a command's --help lists is named in that command's part of the
// manual page (its synopsis line and its paragraph under COMMANDS), and every
// option named there is one its --help lists.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/cli/run_process.h"

namespace cli {
namespace {

using process::RunCliProcess;

std::string ManualPageText() {
    std::ifstream in(ORVANTA_CLI_MANPAGE);
    std::ostringstream read;
    read << in.rdbuf();
    // roff writes a hyphen-minus as "\-".
    std::string text = read.str();
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at))
        text.erase(at, 1);
    return text;
}

// The text from `start` to the first `end` after it, or "" without a start.
std::string Between(const std::string& text, const std::string& start, const std::string& end) {
    const std::size_t at = text.find(start);
    if (at == std::string::npos) return "";
    const std::size_t stop = text.find(end, at + start.size());
    return text.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
}

bool InName(char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (!first && c == '-');
}

// The long option "--name" that starts at `at`, or "".
std::string OptionAt(const std::string& text, std::size_t at) {
    if (text.compare(at, 2, "--") != 0 || at + 2 >= text.size() || !InName(text[at + 2], true))
        return "";
    std::size_t end = at + 3;
    while (end < text.size() && InName(text[end], false)) ++end;
    return text.substr(at, end - at);
}

std::set<std::string> LongOptions(const std::string& text) {
    std::set<std::string> options;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 1))
        if (std::string o = OptionAt(text, at); !o.empty()) options.insert(o);
    return options;
}

// The rows of --help's "Options:" list ("  --name" or "  -x,--name"), not the
// options its prose mentions.
std::set<std::string> HelpOptions(const std::string& help) {
    const std::string list = Between(help, "\nOptions:\n", "\n\n");
    std::set<std::string> options;
    for (std::size_t at = list.find("\n  "); at != std::string::npos;
         at = list.find("\n  ", at + 1)) {
        std::size_t name = at + 3;
        if (list.compare(name, 1, "-") == 0 && name + 2 < list.size() &&
            InName(list[name + 1], true) && list[name + 2] == ',')
            name += 3;
        if (std::string o = OptionAt(list, name); !o.empty()) options.insert(o);
    }
    return options;
}

std::string Listed(const std::set<std::string>& options) {
    std::string text;
    for (const std::string& o : options) text += o + " ";
    return text;
}

class ManualPage : public ::testing::TestWithParam<const char*> {};

TEST_P(ManualPage, NamesEveryOptionTheHelpLists) {
    const std::string command = GetParam();
    const std::string manual = ManualPageText();
    ASSERT_NE(manual.find(".TH ORVANTA-CLI 1"), std::string::npos) << ORVANTA_CLI_MANPAGE;
    const std::string synopsisPart = Between(manual, "\n.SH SYNOPSIS\n", "\n.SH ");
    const std::string commandsPart = Between(manual, "\n.SH COMMANDS\n", "\n.SH ");
    const auto help = RunCliProcess(command.empty() ? std::vector<std::string>{"--help"}
                                                    : std::vector<std::string>{command, "--help"});
    ASSERT_EQ(help.status, 0) << help.err;
    std::set<std::string> listed = HelpOptions(help.out);
    ASSERT_FALSE(listed.empty()) << help.out;

    std::string section;
    if (command.empty()) {
        section = Between(synopsisPart, "\n.B orvanta-cli\n", "\n.SH ");
    } else {
        // Every command takes --help; the page says so once, in its description.
        EXPECT_TRUE(listed.erase("--help")) << help.out;
        EXPECT_NE(Between(manual, "\n.SH DESCRIPTION\n", "\n.SH ").find("--help"),
                  std::string::npos);
        section = Between(synopsisPart, "\n.B orvanta-cli " + command + "\n", "\n.br") +
                  Between(commandsPart, "\n.TP\n.B " + command + "\n", "\n.TP");
    }
    ASSERT_NE(section, "") << "the manual page has no part for " << command;
    const std::set<std::string> named = LongOptions(section);
    for (const std::string& option : listed)
        EXPECT_TRUE(named.count(option)) << "orvanta-cli(1) does not name " << option << " for '"
                                         << command << "'; it names: " << Listed(named);
    for (const std::string& option : named)
        EXPECT_TRUE(listed.count(option))
            << "orvanta-cli(1) names " << option << " for '" << command
            << "', which its --help does not list: " << Listed(listed);
}

INSTANTIATE_TEST_SUITE_P(Commands, ManualPage,
                         ::testing::Values("", "calc", "solve", "analyze", "sweep", "series",
                                           "chips", "netlist"),
                         [](const auto& info) {
                             const std::string command = info.param;
                             return command.empty() ? std::string("program") : command;
                         });

}  // namespace
}  // namespace cli
