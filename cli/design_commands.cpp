#include "cli/command.h"
namespace cli {
CommandRun AddSolveCommand(CLI::App& app) {
    app.add_subcommand("solve", "x");
    return [](std::ostream&) {};
}
CommandRun AddAnalyzeCommand(CLI::App& app) {
    app.add_subcommand("analyze", "x");
    return [](std::ostream&) {};
}
CommandRun AddSweepCommand(CLI::App& app) {
    app.add_subcommand("sweep", "x");
    return [](std::ostream&) {};
}
CommandRun AddSeriesCommand(CLI::App& app) {
    app.add_subcommand("series", "x");
    return [](std::ostream&) {};
}
CommandRun AddChipsCommand(CLI::App& app) {
    app.add_subcommand("chips", "x");
    return [](std::ostream&) {};
}
}  // namespace cli
