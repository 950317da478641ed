// Each circuit presents its result step by step in the order the captions
// appear. The circuits' formulas are grouped as the titles write them; the
// display scalings here are grouped as they always were ((1/f)*1000000 for
// the period in microseconds), so that the last digit shown stays the last
// digit of that arithmetic in double precision.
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
    void Stop(std::string_view reason) { display.SetCaption(ResultLabel::Diagnostics, reason); }
};

// Shows `value`, scaled by the first row whose range holds `tested`; when no
// row holds, the label keeps its caption.
void ShowInRange(std::span<const RangeRow> table, double tested, double value, ResultLabel label,
                 Output& out) {
    for (const RangeRow& row : table) {
        if (tested >= row.from && tested <= row.to) {
            out.Show(label, row.scaling.Apply(value), row.pattern, row.suffix);
            return;
        }
    }
}

// The frequency as the user reads it off the label, written with the
// locale's separator.
double FrequencyShown(Output& out) {
    return ReadBackNumber(out.display.Caption(ResultLabel::Freq), out.separator);
}

// The stops the circuits check before any result is shown.
bool StoppedEarly(const CircuitResult& r, Output& out) {
    switch (r.status) {
        case CircuitStatus::ZeroResistance: out.Stop(diagnostic::kZeroResistance); return true;
        case CircuitStatus::DivisionByZero: out.Stop(diagnostic::kDivByZero); return true;
        case CircuitStatus::Ok:
        case CircuitStatus::OutOfRange: break;  // found step by step, as the results are shown
    }
    return false;
}

// What both oscillators show: the diagnostics, the frequency display and the
// check of what it reads as, the period display. False when a step stopped
// the recalculation.
bool ShowOscillator(const CircuitResult& r, std::span<const RangeRow> frequencyTable, Output& out) {
    const double frequency = r.frequencyHz;
    const double periodMicros = r.periodSeconds * 1000000;  // (1 / frequency) * 1000000
    if (!std::isfinite(frequency) || !std::isfinite(periodMicros)) {
        out.Stop(diagnostic::kOutOfRange);
        return false;
    }
    out.scratch.clear();
    AppendNumberText(out.scratch, std::floor(frequency), out.separator);
    out.scratch.append("  ");
    AppendNumberText(out.scratch, periodMicros, out.separator);
    out.display.SetCaption(ResultLabel::Diagnostics, out.scratch);

    ShowInRange(frequencyTable, frequency, frequency, ResultLabel::Freq, out);
    if (FrequencyShown(out) == 0) {
        out.Stop(diagnostic::kDivByZero);
        return false;
    }
    ShowInRange(kAstablePeriodTable, periodMicros, periodMicros, ResultLabel::Period, out);
    return true;
}

void AstableV1(const CircuitResult& r, Output& out) {
    out.display.SetTitle(title::kAstableV1);
    if (StoppedEarly(r, out) || !ShowOscillator(r, kAstableV1FrequencyTable, out)) return;
    if (!std::isfinite(r.dutyPercent)) return out.Stop(diagnostic::kOutOfRange);
    out.Show(ResultLabel::Duty, r.dutyPercent, "##0.0#", "% Hi");
}

void Monostable(const CircuitResult& r, Output& out) {
    out.display.SetTitle(title::kMonostable);
    if (StoppedEarly(r, out)) return;
    const double pulseMicros = r.pulseSeconds * 1000000;
    if (!std::isfinite(pulseMicros)) return out.Stop(diagnostic::kOutOfRange);
    out.scratch.clear();
    AppendNumberText(out.scratch, pulseMicros, out.separator);
    out.display.SetCaption(ResultLabel::Diagnostics, out.scratch);
    ShowInRange(kMonostablePulseTable, pulseMicros, r.pulseSeconds, ResultLabel::Period, out);
}

void AstableV2(const CircuitResult& r, Output& out) {
    out.display.SetTitle(title::kAstableV2);
    if (StoppedEarly(r, out) || !ShowOscillator(r, kAstableV2FrequencyTable, out)) return;
    out.display.SetCaption(ResultLabel::Duty, " 50% Hi");
}

}  // namespace

CircuitResult ShowResults(Circuit circuit, const WorkingValues& v, ResultDisplay& display,
                          std::string_view separator, std::string& scratch) {
    Output out{display, separator, scratch};
    const CircuitResult result = Evaluate(circuit, v.Parts());
    switch (circuit) {
        case Circuit::AstableV1: AstableV1(result, out); break;
        case Circuit::Monostable: Monostable(result, out); break;
        case Circuit::AstableV2: AstableV2(result, out); break;
    }
    return result;
}

}  // namespace calc
