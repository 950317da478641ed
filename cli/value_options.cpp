// Reading the design commands' option texts, with the one-line refusals.
#include "cli/value_options.h"

#include "cli/usage_error.h"
#include "design/chips.h"
#include "design/request_checks.h"
#include "design/text.h"

namespace cli {

namespace {

// "a, b or c"
std::string Names(auto all, auto name) {
    std::string names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i > 0) names += i + 1 == all.size() ? " or " : ", ";
        names += name(all[i]);
    }
    return names;
}

}  // namespace

std::string CircuitNames() {
    return Names(design::AllCircuits(), design::CircuitName);
}

std::string ModelNames() {
    return Names(design::AllModels(), design::ModelName);
}

std::string SeriesNames() {
    return Names(design::AllSeries(), [](const design::Series& s) { return s.name; });
}

std::string ChipNames() {
    return Names(design::AllChips(), design::ChipName);
}

double ParseValueOption(std::string_view option, std::string_view text, design::Unit unit,
                        design::Domain domain) {
    const design::ParsedValue parsed = design::ParseValue(text, unit, domain);
    if (!parsed.ok()) RefuseValue(option, text, parsed.reason);
    return parsed.value;
}

Range ParseRangeOption(std::string_view option, std::string_view text, design::Unit unit,
                       design::Domain domain) {
    const design::ParsedRange parsed = design::ParseRange(text, unit, domain);
    if (!parsed.ok()) RefuseValue(option, text, parsed.reason);
    return {parsed.lo, parsed.hi};
}

double ParseToleranceOption(std::string_view option, std::string_view text) {
    const double percent =
        ParseValueOption(option, text, design::Unit::Percent, design::Domain::NonNegative);
    if (const std::string why = design::ToleranceReason(percent); !why.empty())
        RefuseValue(option, text, why);
    return percent;
}

std::uint64_t ParseWholeOption(std::string_view option, std::string_view text, std::uint64_t lo,
                               std::uint64_t hi) {
    std::uint64_t value = 0;
    bool ok = !text.empty() && text.size() <= 19;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            ok = false;
            break;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (!ok || value < lo || value > hi)
        RefuseValue(option, text,
                    "not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return value;
}

design::Model ParseModelOption(std::string_view option, std::string_view text) {
    if (std::optional<design::Model> model = design::FindModel(text)) return *model;
    RefuseValue(option, text, "not a model (" + ModelNames() + ")");
}

design::SeriesId ParseSeriesOption(std::string_view option, std::string_view text) {
    if (std::optional<design::SeriesId> id = design::FindSeries(text)) return *id;
    RefuseValue(option, text, "not a series (" + SeriesNames() + ")");
}

}  // namespace cli
