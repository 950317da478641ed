// The program's own command-line options: which one was asked for and the
// help that lists them. main() answers them before Qt starts, so they need no
// display; every other argument is left to Qt.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace app {

enum class Request { Run, Help, Version, Design };

struct Option {
    std::string_view shortName;  // empty when there is none
    std::string_view longName;
    Request request;
    std::string_view summary;
};

// One row per option, in the order --help lists them.
inline constexpr std::array kOptions{
    Option{"-h", "--help", Request::Help, "print this help and exit"},
    Option{"-v", "--version", Request::Version, "print the version and exit"},
    Option{"", "--design", Request::Design, "open the design window instead of the calculator"},
};

// The first argument after the program's name that names an option of the
// table; Run when none does.
Request RequestOf(std::span<const char* const> arguments);

// The text of --help: usage, the options of the table, Qt's own options and
// the settings file.
std::string HelpText();

}  // namespace app
