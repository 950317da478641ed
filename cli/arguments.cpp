// The circuit names, wiper positions and separators of the command line.
#include "cli/arguments.h"

#include <array>
#include <utility>

#include "cli/usage_error.h"

namespace cli {

namespace {

constexpr std::array<std::pair<std::string_view, calc::Circuit>, 3> kCircuits{{
    {"AstableV1", calc::Circuit::AstableV1},
    {"Monostable", calc::Circuit::Monostable},
    {"AstableV2", calc::Circuit::AstableV2},
}};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The length of the UTF-8 sequence starting `text`, or 0 when it is not one.
std::size_t Utf8Length(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

calc::Circuit ParseCircuit(std::string_view text) {
    for (const auto& [name, circuit] : kCircuits)
        if (SameIgnoringCase(text, name)) return circuit;
    RefuseValue("CIRCUIT", text, "not a circuit (AstableV1, Monostable or AstableV2)");
}

std::string_view CircuitName(calc::Circuit circuit) {
    for (const auto& [name, c] : kCircuits)
        if (c == circuit) return name;
    return "?";
}

std::int16_t ParseWiper(std::string_view option, std::string_view text) {
    int value = 0;
    bool ok = !text.empty() && text.size() <= 6;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            ok = false;
            break;
        }
        value = value * 10 + (c - '0');
    }
    if (!ok || value > 1000)
        RefuseValue(option, text, "not a wiper position (a whole number from 0 to 1000)");
    return static_cast<std::int16_t>(value);
}

std::string ParseSeparator(std::string_view option, std::string_view text) {
    const std::size_t length = Utf8Length(text);
    const auto lead = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    const bool refused = length == 0 || length != text.size() || lead <= 0x20 || lead == 0x7F ||
                         (lead >= '0' && lead <= '9') || lead == '+' || lead == '-';
    if (refused)
        RefuseValue(option, text,
                    "not a decimal separator (one character, not a digit, sign or blank)");
    return std::string(text);
}

}  // namespace cli
