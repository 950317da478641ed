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

// Shows `value`, scaled by the first row whose range holds `tested`; when no
// row holds, the value stays unscaled and the label keeps its caption.
void ShowInRange(std::span<const RangeRow> table, double tested, double& value, ResultLabel label,
                 ResultDisplay& display, std::string_view separator, std::string& scratch) {
    for (const RangeRow& row : table) {
        if (tested >= row.from && tested <= row.to) {
            value = row.scaling.Apply(value);
            scratch.clear();
            AppendFormatNumber(scratch, value, row.pattern, separator);
            scratch.append(row.suffix);
            display.SetCaption(label, scratch);
            return;
        }
    }
}

// The frequency as the user reads it off the label. The label is written with
// the locale's separator, so "0,944262 Hz" must read as 0.944262, not as 0.
double FrequencyShown(const ResultDisplay& display, std::string_view separator,
                      std::string& scratch) {
    std::string_view caption = display.Caption(ResultLabel::Freq);
    if (separator == "." || caption.find(separator) == std::string_view::npos)
        return ParseNumber(caption);
    scratch.assign(caption);
    scratch.replace(scratch.find(separator), separator.size(), ".");
    return ParseNumber(scratch);
}

void ShowDiagnostics(const WorkingValues& v, ResultDisplay& display, std::string_view separator,
                     std::string& scratch) {
    scratch.clear();
    AppendNumberText(scratch, std::floor(v.Freq), separator);
    scratch.append("  ");
    AppendNumberText(scratch, v.Period, separator);
    display.SetCaption(ResultLabel::Bug, scratch);
}

void Stop(ResultDisplay& display, std::string_view reason) {
    display.SetCaption(ResultLabel::Bug, reason);
}

void AstableV1(WorkingValues& v, ResultDisplay& display, std::string_view separator,
               std::string& scratch) {
    display.SetTitle(title::kAstableV1);
    // R1 and the wiper both at zero short the discharge path, whatever R2 is.
    if (v.R1Ohms + v.RV1Value == 0) {
        Stop(display, diagnostic::kZeroResistance);
        return;
    }
    v.RTotal = (v.R1Ohms + v.RV1Value) + 2 * v.R2Ohms;
    const double timeConstant = v.RTotal * v.CapFarads;
    if (timeConstant == 0) {
        Stop(display, diagnostic::kDivByZero);
        return;
    }
    v.Freq = 1.44 / timeConstant;
    v.Period = (1 / v.Freq) * 1000000;
    if (!std::isfinite(v.Freq) || !std::isfinite(v.Period)) {
        Stop(display, diagnostic::kOutOfRange);
        return;
    }
    ShowDiagnostics(v, display, separator, scratch);
    ShowInRange(kAstableV1FrequencyTable, v.Freq, v.Freq, ResultLabel::Freq, display, separator,
                scratch);
    if (FrequencyShown(display, separator, scratch) == 0) {
        Stop(display, diagnostic::kDivByZero);
        return;
    }
    ShowInRange(kAstablePeriodTable, v.Period, v.Period, ResultLabel::Per, display, separator,
                scratch);
    v.Duty = ((v.R1Ohms + v.RV1Value) + v.R2Ohms) / ((v.R1Ohms + v.RV1Value) + 2 * v.R2Ohms) * 100;
    if (!std::isfinite(v.Duty)) {
        Stop(display, diagnostic::kOutOfRange);
        return;
    }
    scratch.clear();
    AppendFormatNumber(scratch, v.Duty, "##0.0#", separator);
    scratch.append("% Hi");
    display.SetCaption(ResultLabel::Duty, scratch);
}

void Monostable(WorkingValues& v, ResultDisplay& display, std::string_view separator,
                std::string& scratch) {
    display.SetTitle(title::kMonostable);
    v.RTotal = v.R1Ohms + v.RV1Value;
    if (v.RTotal == 0) {
        Stop(display, diagnostic::kZeroResistance);
        return;
    }
    v.Period = (1.1 * v.RTotal) * v.CapFarads;
    v.PulseMicros = v.Period * 1000000;
    if (!std::isfinite(v.PulseMicros)) {
        Stop(display, diagnostic::kOutOfRange);
        return;
    }
    scratch.clear();
    AppendNumberText(scratch, v.PulseMicros, separator);
    display.SetCaption(ResultLabel::Bug, scratch);
    ShowInRange(kMonostablePulseTable, v.PulseMicros, v.Period, ResultLabel::Per, display,
                separator, scratch);
}

void AstableV2(WorkingValues& v, ResultDisplay& display, std::string_view separator,
               std::string& scratch) {
    display.SetTitle(title::kAstableV2);
    v.RTotal = v.R1Ohms + v.RV1Value;
    if (v.RTotal == 0) {
        Stop(display, diagnostic::kZeroResistance);
        return;
    }
    const double timeConstant = v.RTotal * v.CapFarads;
    if (timeConstant == 0) {
        Stop(display, diagnostic::kDivByZero);
        return;
    }
    v.Freq = 1 / (1.4 * timeConstant);
    v.Period = (1 / v.Freq) * 1000000;
    if (!std::isfinite(v.Freq) || !std::isfinite(v.Period)) {
        Stop(display, diagnostic::kOutOfRange);
        return;
    }
    ShowDiagnostics(v, display, separator, scratch);
    ShowInRange(kAstableV2FrequencyTable, v.Freq, v.Freq, ResultLabel::Freq, display, separator,
                scratch);
    if (FrequencyShown(display, separator, scratch) == 0) {
        Stop(display, diagnostic::kDivByZero);
        return;
    }
    ShowInRange(kAstablePeriodTable, v.Period, v.Period, ResultLabel::Per, display, separator,
                scratch);
    display.SetCaption(ResultLabel::Duty, " 50% Hi");
}

}  // namespace

void ShowResults(std::int16_t mode, WorkingValues& v, ResultDisplay& display,
                 std::string_view separator, std::string& scratch) {
    switch (mode) {
        case 0: AstableV1(v, display, separator, scratch); break;
        case 1: Monostable(v, display, separator, scratch); break;
        case 2: AstableV2(v, display, separator, scratch); break;
        default: break;  // a stored mode outside the three circuits computes nothing
    }
}

}  // namespace calc
