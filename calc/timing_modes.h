// The second stage of a recalculation: what the chosen circuit does, from
// calc/circuit.h, presented on the display the main window passes in. Each
// circuit sets the window title first; a stop leaves the result labels as
// they were and writes its reason to the hidden diagnostics label.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/circuit.h"
#include "calc/working_values.h"

namespace calc {

enum class ResultLabel : std::uint8_t { Freq, Period, Duty, Diagnostics };

// Where the results go: the window title and four labels, one of which is
// read back to check what it shows.
class ResultDisplay {
  public:
    virtual void SetTitle(std::string_view title) = 0;
    virtual void SetCaption(ResultLabel label, std::string_view caption) = 0;
    virtual std::string_view Caption(ResultLabel label) const = 0;

  protected:
    ~ResultDisplay() = default;
};

namespace title {
inline constexpr std::string_view kAstableV1 = "7555 V1.2  Freq = 1.44 / [(RV1+R1) + 2*R2] * C";
inline constexpr std::string_view kMonostable = "7555 V1.2  Period= 1.1*(RV1+R1) *C";
inline constexpr std::string_view kAstableV2 = "755 V1.2  Freq = 1 / 1.4 * [RV1+R1] * C";
}  // namespace title

namespace diagnostic {
inline constexpr std::string_view kZeroResistance = "Zero Resistance!";
inline constexpr std::string_view kDivByZero = "Div by Zero!";
inline constexpr std::string_view kOutOfRange = "Out of Range!";
}  // namespace diagnostic

// Evaluates `circuit` on the working values and shows its results; returns
// them unscaled. `scratch` is a buffer the caller keeps between calls so that
// composing captions does not allocate.
CircuitResult ShowResults(Circuit circuit, const WorkingValues& v, ResultDisplay& display,
                          std::string_view separator, std::string& scratch);

}  // namespace calc
