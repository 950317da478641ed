// Quoting of refused arguments for the one-line messages.
#include "cli/usage_error.h"

#include <cstdio>

namespace cli {

std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    std::size_t cut = text.size() > kShown ? kShown : text.size();
    // Never end inside a UTF-8 sequence: back up to the start of the character.
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    const std::string_view shown = text.substr(0, cut);
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    if (text.size() > kShown) {
        out.insert(out.size() - 1, "...");
        out += " (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

void RefuseValue(std::string_view option, std::string_view text, std::string_view why) {
    std::string message(option);
    message += ' ';
    message += Quoted(text);
    message += ": ";
    // The reason may quote part of the text again (the parser's reasons do):
    // its control bytes are escaped too, so the message stays one line.
    for (const char c : why) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            message += escaped;
        } else {
            message += c;
        }
    }
    throw UsageError(message);
}

}  // namespace cli
