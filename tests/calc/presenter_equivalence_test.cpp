// Temporary: the old compute-and-present path against the presenter of
// Evaluate's results, over a million random inputs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <span>
#include <string>

#include "calc/input_stage.h"
#include "calc/numeric_text.h"
#include "calc/range_tables.h"
#include "calc/timing_modes.h"

namespace calc {
namespace old_path {
struct OldValues {
    double RV1Max = 0;
    double RV1Fraction = 0;
    double RV1Value = 0;
    double R1Ohms = 0;
    double R2Ohms = 0;
    double CapFarads = 0;
    double RTotal = 0;
    double Freq = 0;
    double Period = 0;
    double PulseMicros = 0;
    double Duty = 0;
};

namespace {

// Where a circuit writes: the display, the locale's separator, and the
// caller's buffer for composing captions.
struct Output {
    ResultDisplay& display;
    std::string_view separator;
    std::string& scratch;

    void Show(ResultLabel label, double value, std::string_view pattern, std::string_view suffix) {
        scratch.clear();
        AppendFormatNumber(scratch, value, pattern, separator);
        scratch.append(suffix);
        display.SetCaption(label, scratch);
    }
    // Ends the recalculation with its reason in the diagnostics label; the
    // captions not yet set keep what they showed.
    void Stop(std::string_view reason) { display.SetCaption(ResultLabel::Bug, reason); }
};

// Shows `value`, scaled by the first row whose range holds `tested`; when no
// row holds, the value stays unscaled and the label keeps its caption.
void ShowInRange(std::span<const RangeRow> table, double tested, double& value, ResultLabel label,
                 Output& out) {
    for (const RangeRow& row : table) {
        if (tested >= row.from && tested <= row.to) {
            value = row.scaling.Apply(value);
            out.Show(label, value, row.pattern, row.suffix);
            return;
        }
    }
}

// The frequency as the user reads it off the label, written with the
// locale's separator.
double FrequencyShown(Output& out) {
    return ReadBackNumber(out.display.Caption(ResultLabel::Freq), out.separator);
}

// What both oscillators do once their frequency is computed: the period, the
// diagnostics, the frequency display and the check of what it reads as, the
// period display. False when a step stopped the recalculation.
bool ShowOscillator(OldValues& v, std::span<const RangeRow> frequencyTable, Output& out) {
    v.Period = (1 / v.Freq) * 1000000;
    if (!std::isfinite(v.Freq) || !std::isfinite(v.Period)) {
        out.Stop(diagnostic::kOutOfRange);
        return false;
    }
    out.scratch.clear();
    AppendNumberText(out.scratch, std::floor(v.Freq), out.separator);
    out.scratch.append("  ");
    AppendNumberText(out.scratch, v.Period, out.separator);
    out.display.SetCaption(ResultLabel::Bug, out.scratch);

    ShowInRange(frequencyTable, v.Freq, v.Freq, ResultLabel::Freq, out);
    if (FrequencyShown(out) == 0) {
        out.Stop(diagnostic::kDivByZero);
        return false;
    }
    ShowInRange(kAstablePeriodTable, v.Period, v.Period, ResultLabel::Per, out);
    return true;
}

void AstableV1(OldValues& v, Output& out) {
    out.display.SetTitle(title::kAstableV1);
    // R1 and the wiper both at zero short the discharge path, whatever R2 is.
    if (v.R1Ohms + v.RV1Value == 0) return out.Stop(diagnostic::kZeroResistance);
    v.RTotal = (v.R1Ohms + v.RV1Value) + 2 * v.R2Ohms;
    const double timeConstant = v.RTotal * v.CapFarads;
    if (timeConstant == 0) return out.Stop(diagnostic::kDivByZero);
    v.Freq = 1.44 / timeConstant;
    if (!ShowOscillator(v, kAstableV1FrequencyTable, out)) return;
    v.Duty = ((v.R1Ohms + v.RV1Value) + v.R2Ohms) / ((v.R1Ohms + v.RV1Value) + 2 * v.R2Ohms) * 100;
    if (!std::isfinite(v.Duty)) return out.Stop(diagnostic::kOutOfRange);
    out.Show(ResultLabel::Duty, v.Duty, "##0.0#", "% Hi");
}

void Monostable(OldValues& v, Output& out) {
    out.display.SetTitle(title::kMonostable);
    v.RTotal = v.R1Ohms + v.RV1Value;
    if (v.RTotal == 0) return out.Stop(diagnostic::kZeroResistance);
    v.Period = (1.1 * v.RTotal) * v.CapFarads;
    v.PulseMicros = v.Period * 1000000;
    if (!std::isfinite(v.PulseMicros)) return out.Stop(diagnostic::kOutOfRange);
    out.scratch.clear();
    AppendNumberText(out.scratch, v.PulseMicros, out.separator);
    out.display.SetCaption(ResultLabel::Bug, out.scratch);
    ShowInRange(kMonostablePulseTable, v.PulseMicros, v.Period, ResultLabel::Per, out);
}

void AstableV2(OldValues& v, Output& out) {
    out.display.SetTitle(title::kAstableV2);
    v.RTotal = v.R1Ohms + v.RV1Value;
    if (v.RTotal == 0) return out.Stop(diagnostic::kZeroResistance);
    const double timeConstant = v.RTotal * v.CapFarads;
    if (timeConstant == 0) return out.Stop(diagnostic::kDivByZero);
    v.Freq = 1 / (1.4 * timeConstant);
    if (!ShowOscillator(v, kAstableV2FrequencyTable, out)) return;
    out.display.SetCaption(ResultLabel::Duty, " 50% Hi");
}

}  // namespace

void ShowResults(std::int16_t mode, OldValues& v, ResultDisplay& display,
                 std::string_view separator, std::string& scratch) {
    Output out{display, separator, scratch};
    switch (mode) {
        case 0: AstableV1(v, out); break;
        case 1: Monostable(v, out); break;
        case 2: AstableV2(v, out); break;
        default: break;  // a stored mode outside the three circuits computes nothing
    }
}

}  // namespace old_path

namespace {

class Display final : public ResultDisplay {
  public:
    void SetTitle(std::string_view t) override { title.assign(t); }
    void SetCaption(ResultLabel label, std::string_view caption) override {
        captions[static_cast<std::size_t>(label)].assign(caption);
    }
    std::string_view Caption(ResultLabel label) const override {
        return captions[static_cast<std::size_t>(label)];
    }
    bool operator==(const Display& o) const { return title == o.title && captions == o.captions; }
    std::string title = "7555 V1.2  Freq = 1.44 / [(RV1+R1) + 2*Rbot] * C";
    std::array<std::string, 4> captions{"Freq", "Period", "Duty Cycle", "Label1"};
};

// A text as a user might type it: mostly numbers over many decades, written
// with "." or ",", sometimes signs, unit letters, blanks, junk, or numbers
// beyond the double range.
std::string TypedText(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> pick(0, 99);
    const int kind = pick(rng);
    static const std::array<std::string, 16> kOdd{"",
                                                  "0",
                                                  "-0",
                                                  "abc",
                                                  "1e5",
                                                  std::string(400, '9'),
                                                  "-" + std::string(400, '9'),
                                                  "4.7k",
                                                  " 12",
                                                  "0.0000001",
                                                  ".5",
                                                  "-",
                                                  "1..2",
                                                  "0,5",
                                                  "1e-300",
                                                  "  -3.3u"};
    if (kind < 8) return kOdd[std::uniform_int_distribution<std::size_t>(0, kOdd.size() - 1)(rng)];
    std::string text;
    if (kind < 14) text.push_back('-');
    const int digits = std::uniform_int_distribution<int>(1, 17)(rng);
    const int point = std::uniform_int_distribution<int>(-14, 14)(rng);
    std::uniform_int_distribution<int> digit(0, 9);
    if (point <= 0) {
        text.append("0");
        text.push_back(pick(rng) < 80 ? '.' : ',');
        text.append(static_cast<std::size_t>(-point), '0');
        for (int i = 0; i < digits; ++i) text.push_back(static_cast<char>('0' + digit(rng)));
    } else {
        for (int i = 0; i < point; ++i) text.push_back(static_cast<char>('0' + digit(rng)));
        if (digits > point) {
            text.push_back(pick(rng) < 80 ? '.' : ',');
            for (int i = point; i < digits; ++i)
                text.push_back(static_cast<char>('0' + digit(rng)));
        }
    }
    if (kind >= 95) text.append("k");
    return text;
}

TEST(PresenterEquivalence, MillionRandomInputsShowTheSameCaptions) {
    std::mt19937_64 rng(20261213);
    constexpr long kRuns = 1000000;
    std::array<Display, 2> oldDisplays, newDisplays;  // one per separator, kept between runs
    long stops = 0, shownDuty = 0, kilohertz = 0, micro = 0, milli = 0, seconds = 0;
    std::array<long, 4> byMode{};
    for (long run = 0; run < kRuns; ++run) {
        const std::size_t which = static_cast<std::size_t>(run & 1);
        const std::string_view separator = which ? "," : ".";
        const std::int16_t mode =
            static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 99)(rng) < 2
                                          ? 3
                                          : std::uniform_int_distribution<int>(0, 2)(rng));
        const std::int16_t position =
            static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 99)(rng) < 3
                                          ? std::uniform_int_distribution<int>(-32768, 32767)(rng)
                                          : std::uniform_int_distribution<int>(0, 1000)(rng));
        const std::string rv1 = TypedText(rng), r1 = TypedText(rng), r2 = TypedText(rng),
                          cap = TypedText(rng);

        WorkingValues v;
        std::string scratch;
        ComputeRV1(v, rv1, position, separator, scratch);
        ConvertInputs(v, r1, r2, cap);
        if (const std::optional<Circuit> circuit = CircuitOfOption(mode))
            ShowResults(*circuit, v, newDisplays[which], separator, scratch);

        old_path::OldValues o;
        o.RV1Max = v.RV1Max;
        o.RV1Fraction = v.RV1Fraction;
        o.RV1Value = v.RV1Value;
        o.R1Ohms = v.R1Ohms;
        o.R2Ohms = v.R2Ohms;
        o.CapFarads = v.CapFarads;
        std::string oldScratch;
        old_path::ShowResults(mode, o, oldDisplays[which], separator, oldScratch);

        ++byMode[static_cast<std::size_t>(mode)];
        const std::string& freq = oldDisplays[which].captions[0];
        const std::string& per = oldDisplays[which].captions[1];
        if (freq.ends_with(" kHz")) ++kilohertz;
        if (per.ends_with(" uSec")) ++micro;
        if (per.ends_with(" mSec")) ++milli;
        if (per.ends_with(" Sec") && !per.ends_with("uSec") && !per.ends_with("mSec")) ++seconds;
        const std::string& bug = oldDisplays[which].captions[3];
        if (mode < 3 && !bug.empty() && bug.back() == '!') ++stops;
        if (mode == 0 && oldDisplays[which].captions[2].find('%') != std::string::npos) ++shownDuty;
        ASSERT_EQ(newDisplays[which], oldDisplays[which])
            << "run " << run << " mode " << mode << " position " << position << " rv1 '" << rv1
            << "' r1 '" << r1 << "' r2 '" << r2 << "' cap '" << cap << "' sep '" << separator
            << "'\nold: " << oldDisplays[which].title << " | " << oldDisplays[which].captions[0]
            << " | " << oldDisplays[which].captions[1] << " | " << oldDisplays[which].captions[2]
            << " | " << oldDisplays[which].captions[3] << "\nnew: " << newDisplays[which].title
            << " | " << newDisplays[which].captions[0] << " | " << newDisplays[which].captions[1]
            << " | " << newDisplays[which].captions[2] << " | " << newDisplays[which].captions[3];
    }
    std::printf(
        "runs %ld: modes %ld/%ld/%ld/%ld, stops shown %ld, AstableV1 duty shown %ld, "
        "kHz %ld, uSec %ld, mSec %ld, Sec %ld\n",
        kRuns, byMode[0], byMode[1], byMode[2], byMode[3], stops, shownDuty, kilohertz, micro,
        milli, seconds);
}

}  // namespace
}  // namespace calc
