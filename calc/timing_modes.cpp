// Each circuit is written out step by step in the order its results appear,
// with every expression grouped as the circuit's formula is, so that the last
// digit shown is the last digit of that formula in double precision.
#include "calc/timing_modes.h"

#include <cmath>
#include <span>

#include "calc/numeric_text.h"
#include "calc/range_tables.h"

namespace calc {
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
bool ShowOscillator(WorkingValues& v, std::span<const RangeRow> frequencyTable, Output& out) {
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

void AstableV1(WorkingValues& v, Output& out) {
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

void Monostable(WorkingValues& v, Output& out) {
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

void AstableV2(WorkingValues& v, Output& out) {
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

void ShowResults(std::int16_t mode, WorkingValues& v, ResultDisplay& display,
                 std::string_view separator, std::string& scratch) {
    Output out{display, separator, scratch};
    switch (mode) {
        case 0: AstableV1(v, out); break;
        case 1: Monostable(v, out); break;
        case 2: AstableV2(v, out); break;
        default: break;  // a stored mode outside the three circuits computes nothing
    }
}

}  // namespace calc
