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

// The UTF-16 length of UTF-8 text: one unit per character, two for one
// beyond the Basic Multilingual Plane (a four-byte sequence).
std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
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
