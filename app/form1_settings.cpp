// Form1's settings: GetMySettings and SaveMySettings over the rows of
// app/settings_table.h. Reading skips whatever fails, one setting at a time;
// writing reports a failed save and lets the program end.
#include <cfloat>
#include <cmath>
#include <ostream>

#include "app/form1.h"
#include "app/settings_table.h"
#include "calc/numeric_text.h"

namespace app {

namespace {

std::string ReadOr(SettingsStore& store, std::string_view key, std::string_view fallback) {
    std::optional<std::string> text = store.Read(kSettingsSection, key);
    return text ? std::move(*text) : std::string(fallback);
}

// Format::Position: the stored position as a single, or nothing when it has
// none: narrowing a double beyond the single range is not a number the
// window could take. The position was written with the locale's separator,
// and is read back with it.
std::optional<float> ReadPosition(std::string_view text, std::string_view separator) {
    const double twips = calc::ReadBackNumber(text, separator);
    if (!std::isfinite(twips) || std::fabs(twips) > FLT_MAX) return std::nullopt;
    return static_cast<float>(twips);
}

// Format::Text: the stored text as it is.
const std::string& ReadText(const std::string& text) {
    return text;
}

// Format::Integer.
std::optional<std::int16_t> ReadInteger(std::string_view text, std::string_view separator) {
    return calc::ParseInteger(text, separator);
}

}  // namespace

void Form1::GetMySettings() {
    const auto place = [this](Holds holds, float twips) {
        if (holds == Holds::WindowTop)
            window_.SetTop(twips);
        else
            window_.SetLeft(twips);
    };
    const auto set = [this](Holds holds, std::int16_t value) {
        if (holds == Holds::Circuit)
            mode_ = value;
        else
            window_.SetScrollValue(value);  // refused outside the slider's range
    };
    for (const Setting& s : kSettings) {
        const std::string text = ReadOr(settings_, s.key, s.fallback);
        switch (s.format) {
            case Format::Position:
                if (std::optional<float> twips = ReadPosition(text, separator_))
                    place(s.holds, *twips);
                break;
            case Format::Text: window_.SetText(s.box, ReadText(text)); break;
            case Format::Integer:
                if (std::optional<std::int16_t> value = ReadInteger(text, separator_))
                    set(s.holds, *value);
                break;
        }
    }
}

void Form1::SaveMySettings() {
    for (const Setting& s : kSettings) {
        switch (s.format) {
            case Format::Position: {
                const float twips = s.holds == Holds::WindowTop ? window_.Top() : window_.Left();
                settings_.Write(kSettingsSection, s.key, calc::NumberText(twips, separator_));
                break;
            }
            case Format::Text: settings_.Write(kSettingsSection, s.key, window_.Text(s.box)); break;
            case Format::Integer: {
                const std::int16_t value =
                    s.holds == Holds::Circuit ? mode_ : window_.ScrollValue();
                settings_.Write(kSettingsSection, s.key, calc::NumberText(value));
                break;
            }
        }
    }
    if (!settings_.Commit())
        errors_ << "Orvanta: could not save the settings to " << settings_.Location() << '\n';
}

}  // namespace app
