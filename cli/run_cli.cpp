// The parser of orvanta-cli: the subcommands, --help and --version, and the
// one place that turns a refused argument into its message and exit status.
#include "cli/run_cli.h"

#include <sstream>
#include <string>
#include <utility>

#include "calc/message_text.h"
#include "cli/command.h"
#include "cli/usage_error.h"
#include "identity/version.h"

namespace cli {

namespace {

// A parser's message on one line: newlines and other control bytes made
// blanks, a long offending argument cut between characters (the message
// echoes unknown arguments whole), bytes that are not UTF-8 escaped.
std::string OneLine(std::string_view message) {
    constexpr std::size_t kLongest = 200;
    std::string line(calc::Utf8Prefix(message, kLongest));
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    line = calc::OneLineText(line);
    if (message.size() > kLongest) line += "...";
    return line;
}

using Commands = std::vector<std::pair<CLI::App*, CommandRun>>;

// Registering a command's options is most of a run's own work (the parser
// checks each new option against those before it), so a command line that
// names its command registers that one alone. Without one, all are there for
// the overall help and the message.
Commands AddCommands(CLI::App& app, const std::vector<std::string>& args) {
    constexpr std::pair<std::string_view, CommandRun (*)(CLI::App&)> kCommands[] = {
        {"calc", AddCalcCommand},       {"solve", AddSolveCommand},
        {"analyze", AddAnalyzeCommand}, {"sweep", AddSweepCommand},
        {"series", AddSeriesCommand},   {"chips", AddChipsCommand},
        {"netlist", AddNetlistCommand},
    };
    bool named = false;
    for (const auto& [name, adder] : kCommands) named = named || (!args.empty() && args[0] == name);
    Commands commands;
    for (const auto& [name, adder] : kCommands) {
        if (named && args[0] != name) continue;
        CommandRun run = adder(app);
        commands.emplace_back(app.get_subcommand(std::string(name)), std::move(run));
    }
    return commands;
}

// "orvanta-cli solve": the program and the command that was parsed, if any.
std::string Where(const Commands& commands) {
    std::string where = "orvanta-cli";
    for (const auto& [command, run] : commands)
        if (command->parsed()) where += ' ' + command->get_name();
    return where;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"Design 555 timer circuits: standard parts, chip models, tolerance.",
                 "orvanta-cli"};
    app.set_version_flag("--version", "orvanta-cli " + std::to_string(identity::kVersionMajor) +
                                          "." + std::to_string(identity::kVersionMinor) + "." +
                                          std::to_string(identity::kVersionRevision));
    app.require_subcommand(1);
    app.footer("Run 'orvanta-cli COMMAND --help' for the options of a command.");
    const Commands commands = AddCommands(app, args);
    try {
        // CLI11 takes the arguments last first; a std::string keeps any byte, NUL included.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
        for (const auto& [command, run] : commands) {
            if (!command->parsed()) continue;
            std::ostringstream text;  // all or nothing: a refusal writes no output
            run(text);
            out << text.str();
        }
        return 0;
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e, out, err);  // --help or --version
        const std::string where = Where(commands);
        err << where << ": " << OneLine(e.what()) << " (see '" << where << " --help')\n";
        return kUsageExit;
    } catch (const UsageError& e) {
        err << Where(commands) << ": " << e.what() << '\n';
        return kUsageExit;
    } catch (const NotReached& e) {
        out << e.Output();
        err << Where(commands) << ": " << e.what() << '\n';
        return kNotReachedExit;
    }
}

}  // namespace cli
