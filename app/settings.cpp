// The eight settings the main window keeps between runs, in section
// "Properties" of the application's store. Reading skips whatever fails, one
// setting at a time, and says which stored text it refused; writing reports a
// failed save and lets the program end.
#include <cfloat>
#include <cmath>
#include <ostream>

#include "app/form1.h"
#include "calc/numeric_text.h"

namespace app {

namespace ids = view::ids;

namespace {
constexpr std::string_view kSection = "Properties";

// A text box holds at most this many UTF-16 code units (QLineEdit's limit).
// A longer stored text could not be shown whole, and laying it out would
// hold the window up, so it counts as a bad value.
constexpr std::size_t kMaxBoxText = 32'767;

// The length of UTF-8 text in UTF-16 code units, as a text box counts it: one
// for each character, two beyond the Basic Multilingual Plane, and one for
// each byte outside a well-formed sequence (the toolkit puts at most one
// replacement character in its place).
std::size_t Utf16Length(std::string_view utf8) {
    const auto byte = [utf8](std::size_t at) {
        return at < utf8.size() ? static_cast<unsigned char>(utf8[at]) : 0u;
    };
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned lead = byte(i);
        std::size_t length = 0;            // of the sequence `lead` opens; 0: none
        unsigned low = 0x80, high = 0xBF;  // the second byte's range
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // no overlong form
            if (lead == 0xED) high = 0x9F;  // no surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // no overlong form
            if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
        }
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned next = byte(i + k);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) length = 0;
        }
        units += length == 4 ? 2 : 1;
        i += length == 0 ? 1 : length;
    }
    return units;
}

std::string ReadOr(SettingsStore& store, std::string_view key, std::string_view fallback) {
    std::optional<std::string> text = store.Read(kSection, key);
    return text ? std::move(*text) : std::string(fallback);
}

// The stored position as a single, or nothing when it has none: narrowing a
// double beyond the single range is not a number the window could take. Read
// like every other number, up to the first character that is not part of one:
// in a comma locale "1935,5" gives 1935.
std::optional<float> ReadPosition(SettingsStore& store, std::string_view key) {
    const double twips = calc::ParseNumber(ReadOr(store, key, "0"));
    if (!std::isfinite(twips) || std::fabs(twips) > FLT_MAX) return std::nullopt;
    return static_cast<float>(twips);
}

// The stored text of a text box, or `fallback` when it is absent or too long
// for the box; a refused text is named on `errors`.
std::string ReadBoxText(SettingsStore& store, std::string_view key, std::string_view fallback,
                        std::ostream& errors) {
    std::string text = ReadOr(store, key, fallback);
    if (Utf16Length(text) <= kMaxBoxText) return text;
    errors << "Orvanta: ignored " << key << " in " << store.Location() << ": longer than "
           << kMaxBoxText << " characters\n";
    return std::string(fallback);
}
}  // namespace

void Form1::GetMySettings() {
    if (std::optional<float> top = ReadPosition(settings_, "frmTop")) window_.SetTop(*top);
    if (std::optional<float> left = ReadPosition(settings_, "frmLeft")) window_.SetLeft(*left);
    window_.SetText(ids::txtRV1, ReadBoxText(settings_, "RVset", "10", errors_));
    window_.SetText(ids::txtTop, ReadBoxText(settings_, "RV1", "50", errors_));
    window_.SetText(ids::txtBot, ReadBoxText(settings_, "RV2", "50", errors_));
    window_.SetText(ids::txtCap, ReadBoxText(settings_, "Cap", "10", errors_));
    if (std::optional<std::int16_t> mode =
            calc::ParseInteger(ReadOr(settings_, "Opt", "0"), separator_))
        mode_ = *mode;
    if (std::optional<std::int16_t> position =
            calc::ParseInteger(ReadOr(settings_, "RVal", "500"), separator_))
        window_.SetScrollValue(*position);  // refused outside the slider's range
}

void Form1::SaveMySettings() {
    settings_.Write(kSection, "frmTop", calc::NumberText(window_.Top(), separator_));
    settings_.Write(kSection, "frmLeft", calc::NumberText(window_.Left(), separator_));
    settings_.Write(kSection, "RVset", window_.Text(ids::txtRV1));
    settings_.Write(kSection, "RV1", window_.Text(ids::txtTop));
    settings_.Write(kSection, "RV2", window_.Text(ids::txtBot));
    settings_.Write(kSection, "Cap", window_.Text(ids::txtCap));
    settings_.Write(kSection, "Opt", calc::NumberText(mode_));
    settings_.Write(kSection, "RVal", calc::NumberText(window_.ScrollValue()));
    if (!settings_.Commit())
        errors_ << "Orvanta: could not save the settings to " << settings_.Location() << '\n';
}

}  // namespace app
