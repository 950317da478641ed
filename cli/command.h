// One subcommand of orvanta-cli: its options registered on the parser, and
// the work to run once parsing succeeded. A command writes its whole output
// to `out` only when it succeeds; a refused value throws UsageError before
// anything is written.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <ostream>

namespace cli {

using CommandRun = std::function<void(std::ostream& out)>;

CommandRun AddCalcCommand(CLI::App& app);
CommandRun AddSolveCommand(CLI::App& app);
CommandRun AddAnalyzeCommand(CLI::App& app);
CommandRun AddSweepCommand(CLI::App& app);
CommandRun AddSeriesCommand(CLI::App& app);
CommandRun AddChipsCommand(CLI::App& app);
CommandRun AddNetlistCommand(CLI::App& app);

}  // namespace cli
