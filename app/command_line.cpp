// Finds the requested option in the table and lays the table out as the help
// text, its summaries in one column wide enough for the longest option.
#include "app/command_line.h"

#include <algorithm>

namespace app {

namespace {

std::string Names(const Option& option) {
    std::string names = option.shortName.empty() ? "    " : std::string(option.shortName) + ", ";
    names += option.longName;
    return names;
}

}  // namespace

Request RequestOf(std::span<const char* const> arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i] ? arguments[i] : "";
        for (const Option& option : kOptions)
            if (argument == option.longName ||
                (!option.shortName.empty() && argument == option.shortName))
                return option.request;
    }
    return Request::Run;
}

std::string HelpText() {
    std::size_t width = 0;
    for (const Option& option : kOptions) width = std::max(width, Names(option).size());
    std::string text =
        "Usage: orvanta [OPTION]...\n"
        "Calculator for 555 timer circuits: the frequency, the period or pulse width\n"
        "and the duty cycle of two astable and one monostable 555/7555 circuit.\n"
        "\n"
        "Options:\n";
    for (const Option& option : kOptions) {
        const std::string names = Names(option);
        text += "  " + names + std::string(width - names.size() + 2, ' ');
        text += option.summary;
        text += '\n';
    }
    text +=
        "\n"
        "Qt's standard options (-platform NAME, -style NAME, ...) are accepted too.\n"
        "\n"
        "Settings: $XDG_CONFIG_HOME/Orvanta/Orvanta.conf (~/.config when unset),\n"
        "section [Properties].\n";
    return text;
}

}  // namespace app
