// orvanta-cli as a function: the arguments after the program's name in, the
// output and the messages out, the exit status returned. main() and the
// fuzz target both call it; it keeps no state between calls.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// 0 on success (also for --help and --version); 2 when an argument is refused,
// with one line on `err` and nothing on `out`; 1 when a request is out of
// reach, with the closest answer on `out` and the reason on `err`.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cli
