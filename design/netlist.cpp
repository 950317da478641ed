// The netlist text. The behavioural 555 decides every switching instant with
// ngspice's voltage-controlled switches, whose own step control closes in on
// the crossing, so that the measured times follow the model to a few parts in
// a million instead of to one time step.
#include "design/netlist.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "calc/char_conv.h"
#include "design/engineering.h"
#include "design/pin_levels.h"
#include "design/rules.h"
#include "design/text.h"

namespace design {
namespace {

// Time steps per period (or pulse): the switches place the edges, this only
// bounds how coarsely the capacitor's curve is followed in between.
constexpr double kStepsPerPeriod = 1000;
// The largest step, counted in the shorter phase (high or low time): at most
// five of them. ngspice's smallest step is a fixed fraction of the largest,
// and placing the edges of a phase twenty times shorter than the step already
// needs steps below it.
constexpr double kStepsPerShortPhase = 5;
// Comparator inputs are scaled up so that ngspice's switch step control,
// which allows a last step of 0.05 V past the threshold, stops within 5 µV.
constexpr double kComparatorGain = 1e4;

// Twelve significant figures, never in the locale's notation: "4700",
// "1e-07", "0.666666666667".
std::string Num(double value) {
    char buffer[32];
    char* end =
        calc::DoubleToChars(buffer, buffer + sizeof buffer, value, calc::CharsFormat::General, 12);
    return end != buffer ? std::string(buffer, end) : std::string("0");
}

// A fraction for the comments: "0.6667".
std::string Fraction(double value) {
    char buffer[32];
    char* end =
        calc::DoubleToChars(buffer, buffer + sizeof buffer, value, calc::CharsFormat::General, 4);
    return end != buffer ? std::string(buffer, end) : std::string("0");
}

// Engineering text for the comments, in ASCII so that any SPICE reads them.
// Built anew rather than replaced in place, which GCC 12's -Wrestrict
// misreads at -O2.
std::string Ascii(std::string_view text) {
    constexpr std::pair<std::string_view, std::string_view> kAscii[] = {
        {"Ω", "Ohm"}, {"µ", "u"}, {"—", "-"}};
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto* found = std::find_if(std::begin(kAscii), std::end(kAscii), [&](const auto& r) {
            return text.substr(at, r.first.size()) == r.first;
        });
        if (found == std::end(kAscii)) {
            out += text[at++];
        } else {
            out += found->second;
            at += found->first.size();
        }
    }
    return out;
}

std::string Part(double value, Unit unit) {
    return Ascii(FormatPart(value, unit));
}

std::string Result(double value, Unit unit) {
    return Ascii(FormatResult(value, unit));
}

std::string_view CircuitDescription(Circuit circuit) {
    switch (circuit) {
        case Circuit::AstableV1:
            return "free-running oscillator: RV1 + R1 from the supply to the discharge pin,\n"
                   "*   R2 from there to C at the threshold and trigger pins";
        case Circuit::Monostable:
            return "one-shot: RV1 + R1 from the supply to C at the threshold and discharge\n"
                   "*   pins, one falling pulse on the trigger pin";
        case Circuit::AstableV2:
            return "free-running oscillator with its capacitor charged and discharged from\n"
                   "*   the output: RV1 + R1 from the output to C at the threshold and trigger "
                   "pins";
        case Circuit::AstableDiode:
            return "free-running oscillator of any duty cycle: RV1 + R1 from the supply to the\n"
                   "*   discharge pin, R2 and the diode D1 (anode at the pin) from there to C at\n"
                   "*   the threshold and trigger pins";
    }
    return "";
}

bool Finite(double x) {
    return std::isfinite(x);
}

std::string CheckParts(const DesignParts& p, double supplyVolts) {
    if (!Finite(supplyVolts) || !(supplyVolts > 0)) return "the supply must be above 0 V";
    if (!Finite(p.r1Ohms) || p.r1Ohms < 0) return "R1 must be 0 or more";
    if (!Finite(p.r2Ohms) || p.r2Ohms < 0) return "R2 must be 0 or more";
    if (!Finite(p.potOhms) || p.potOhms < 0) return "the potentiometer must be 0 or more";
    if (p.wiper < 0 || p.wiper > kWiperMax) return "the wiper must be from 0 to 1000";
    if (!Finite(p.capFarads) || !(p.capFarads > 0)) return "C must be above 0";
    return "";
}

// The chip's propagation delays: a timer ramps from 0 to 1 V in the delay
// while the latch holds its new state and drains at once otherwise; a
// comparator switch on the ramp marks the delay's end on `<name>_done` (low
// when done). A zero delay is done as soon as the latch is in that state.
void Timer(std::ostream& out, std::string_view name, double delay, bool high) {
    const std::string held = high ? "V(q,gnd) > 0.5" : "V(q,gnd) < 0.5";
    if (!(delay > 0)) {
        out << "B" << name << "_done " << name << "_done gnd V = " << held << " ? 0 : 1\n";
        return;
    }
    const double farads = 1e-9;
    out << "B" << name << " gnd " << name << " I = " << held << " ? " << Num(farads / delay)
        << "*min(1, 100*(2 - V(" << name << ",gnd))) : -V(" << name << ",gnd)/"
        << Num(delay * 1e-3 / farads) << "\n"
        << "C" << name << " " << name << " gnd " << Num(farads) << "\n"
        << "B" << name << "_in " << name << "_in gnd V = " << Num(kComparatorGain) << "*(V(" << name
        << ",gnd) - 1)\n"
        << "S" << name << " " << name << "_done gnd " << name << "_in gnd comparator\n"
        << "R" << name << " one " << name << "_done 1k\n";
}

// The output's resistances in the netlist: ngspice takes no zero one.
double OutputOhms(double ohms) {
    return ohms > 1e-3 ? ohms : 1e-3;
}

void ChipSubcircuit(std::ostream& out, const ChipParameters& chip, const NodeCurrents& amps,
                    bool atLimit, double settleSeconds, double latchSeconds) {
    const double tPLH = chip.delayLowHighSeconds;
    const double tPHL = chip.delayHighLowSeconds;
    // ngspice takes no zero on-resistance; 1 mOhm stands for the ideal switch.
    const double ron = chip.dischargeOhms > 1e-3 ? chip.dischargeOhms : 1e-3;
    // The levels follow the control pin, which the divider holds at 2/3 of
    // the supply when nothing drives it.
    const double openPin = 2.0 / 3;
    out << "* Behavioural 555 from ngspice's own elements; pins as the chip's: 1 gnd, 2 trig,\n"
           "* 3 out, 5 ctl, 6 thr, 7 dis, 8 vcc (reset, tied to vcc on the board, not "
           "modelled).\n"
           ".subckt orvanta555 gnd trig out thr dis vcc ctl\n"
        << "* The control pin's divider: " << Part(chip.controlDividerOhms, Unit::Ohm)
        << " from the supply to the pin, twice that to ground.\n"
        << "Rctl_top vcc ctl " << Num(chip.controlDividerOhms) << "\n"
        << "Rctl_bottom ctl gnd " << Num(2 * chip.controlDividerOhms) << "\n"
        << "* Comparators: a switch closes when its input passes the level, a fraction of the\n"
           "* control pin's voltage; the input is scaled up so that ngspice's step control lands "
           "on\n* the crossing.\n"
           "Vlogic one gnd 1\n"
        << "Bthr thr_in gnd V = " << Num(kComparatorGain) << "*(V(thr,gnd) - "
        << Num(chip.upperLevel / openPin) << "*V(ctl,gnd))\n"
        << "Sthr thr_done gnd thr_in gnd comparator\n"
           "Rthr one thr_done 1k\n"
        << "Btrig trig_in gnd V = " << Num(kComparatorGain) << "*("
        << Num(chip.lowerLevel / openPin) << "*V(ctl,gnd) - V(trig,gnd))\n"
        << "Strig trig_done gnd trig_in gnd comparator\n"
           "Rtrig one trig_done 1k\n"
           ".model comparator SW(VT=0 VH=0 RON=1 ROFF=1e9)\n"
           "* Latch: the trigger comparator sets it, the threshold comparator resets it, the\n"
           "* trigger first; held reset while the supply comes up.\n"
        << "Blatch latch_in gnd V = time < " << Num(settleSeconds)
        << " ? 0 : (V(trig_done,gnd) < 0.5 ? 1 : (V(thr_done,gnd) < 0.5 ? 0 : (V(q,gnd) > 0.5 ? 1 "
           ": 0)))\n"
           "Rlatch latch_in q 1\n"
        << "Clatch q gnd " << Num(latchSeconds) << "\n";
    if (tPLH > 0 || tPHL > 0) {
        out << "* Propagation delays: the output rises " << Result(tPLH, Unit::Second)
            << " after the latch sets (tPLH) and\n* falls " << Result(tPHL, Unit::Second)
            << " after it resets (tPHL); so does the discharge switch.\n";
        Timer(out, "rise", tPLH, true);
        Timer(out, "fall", tPHL, false);
        out << "Bdelayed delayed_in gnd V = time < " << Num(settleSeconds)
            << " ? 0 : (V(rise_done,gnd) < 0.5 ? 1 : (V(fall_done,gnd) < 0.5 ? 0 : (V(qd,gnd) > "
               "0.5 ? 1 : 0)))\n"
               "Rdelayed delayed_in qd 1\n"
            << "Cdelayed qd gnd " << Num(latchSeconds) << "\n";
    } else {
        out << "* No propagation delays in this model.\n"
               "Bdelayed qd gnd V = V(q,gnd)\n";
    }
    const double rHigh = atLimit ? chip.outputHighOhmsLimit : chip.outputHighOhms;
    const double rLow = atLimit ? chip.outputLowOhmsLimit : chip.outputLowOhms;
    const std::string state = "min(max(2*V(qd,gnd) - 0.5, 0), 1)";
    const std::string level = Num(chip.outputLowVolts) + " + (V(vcc,gnd) - " +
                              Num(chip.outputHighDropVolts) + " - " + Num(chip.outputLowVolts) +
                              ")*" + state;
    out << "* Output stage: high " << Num(chip.outputHighDropVolts)
        << " V below the supply, low at " << Num(chip.outputLowVolts) << " V";
    if (rHigh > 0 || rLow > 0) {
        out << ",\n*   through " << Part(rHigh, Unit::Ohm) << " when high and "
            << Part(rLow, Unit::Ohm) << " when low.\n"
            << "Bout out_level gnd V = " << level << "\n"
            << "Bout_r out_level out I = (V(out_level,gnd) - V(out,gnd))/(" << Num(OutputOhms(rLow))
            << " + " << Num(OutputOhms(rHigh) - OutputOhms(rLow)) << "*" << state << ")\n";
    } else {
        out << ".\nBout out gnd V = " << level << "\n";
    }
    if (amps.thresholdAmps != 0 || amps.triggerAmps != 0 || amps.dischargeLeakageAmps != 0) {
        out << "* Input currents into the threshold and trigger pins, and the discharge pin's\n"
               "* leakage while its switch is off.\n"
            << "Ithr thr gnd " << Num(amps.thresholdAmps) << "\n"
            << "Itrig trig gnd " << Num(amps.triggerAmps) << "\n"
            << "Bdis_leak dis gnd I = " << Num(amps.dischargeLeakageAmps) << "*" << state << "\n";
    }
    out << "* Discharge switch: " << Part(chip.dischargeOhms, Unit::Ohm)
        << " on while the output is low, open (1 TOhm) while high.\n"
        << "Bdis dis gnd I = V(dis,gnd)/" << Num(ron) << "*min(max(1.5 - 2*V(qd,gnd), 0), 1)\n"
        << "Rdis_off dis gnd 1e12\n"
           ".ends orvanta555\n";
}

}  // namespace

NetlistResult SpiceNetlist(Circuit circuit, const DesignParts& parts, Model model,
                           double supplyVolts, const NodeConditions& node) {
    NetlistResult result;
    result.error = CheckParts(parts, supplyVolts);
    if (!result.ok()) return result;
    if (circuit == Circuit::AstableDiode && node.diode.fixed()) {
        result.error = "a fixed drop (" + DiodeText(node.diode) +
                       ") has no SPICE card: give a diode of the table (" + DiodeNames() + ")";
        return result;
    }
    const Timing predicted = Predict(model, circuit, parts, supplyVolts, {}, node);
    if (!predicted.ok()) {
        result.error = StatusMessage(predicted);
        return result;
    }
    const bool oneShot = circuit == Circuit::Monostable;
    if (oneShot ? !(predicted.pulseSeconds > 0) : !(predicted.lowSeconds > 0)) {
        result.error = oneShot ? "the pulse is zero"
                               : "the low time is zero (R2 and the discharge switch's "
                                 "resistance both 0)";
        return result;
    }

    const ChipParameters chip = ParametersOf(model, supplyVolts);
    const double v = supplyVolts;
    // What the node holds besides the parts; the window model takes none.
    const bool window = model == Model::Window;
    const double stray = window ? 0 : node.strayFarads;
    const NodeCurrents amps = window ? NodeCurrents{} : CurrentsOf(chip, node.currents);
    const double leak = LeakageOhms(model, node, parts.capFarads, v);
    const double cycle = oneShot ? predicted.pulseSeconds : predicted.periodSeconds;
    // The shorter phase bounds the step as well as the period: at 99.99 %
    // duty a thousandth of the period is longer than the low time.
    const double shorter = oneShot ? cycle : std::min(predicted.highSeconds, predicted.lowSeconds);
    const double step = std::min(cycle / kStepsPerPeriod, shorter * kStepsPerShortPhase);
    const double settle = cycle / 100;  // the latch is held reset this long
    // The latch's own time constant, 1 Ohm into this: far inside the shorter
    // phase too, or C runs past the trigger level while it turns.
    const double latch = shorter / kStepsPerPeriod * 1e-4;
    const double outHigh = v - chip.outputHighDropVolts;
    const double outMid = (outHigh + chip.outputLowVolts) / 2;
    const double potInCircuit = EffectivePotOhms(parts.potOhms, parts.wiper);
    const bool hasPot = parts.potOhms > 0;

    const PinLevels levels = LevelsAt(chip, node.control, v);
    std::ostringstream out;
    // The first line of a SPICE netlist is its title.
    out << "Orvanta " << CircuitName(circuit) << " 555 timer, model " << ModelName(model) << ", "
        << Part(v, Unit::Volt) << " supply\n"
        << "*\n* Circuit: " << CircuitName(circuit) << ", a " << CircuitDescription(circuit)
        << ".\n* Parts: R1 " << Part(parts.r1Ohms, Unit::Ohm);
    if (HasR2(circuit)) out << ", R2 " << Part(parts.r2Ohms, Unit::Ohm);
    if (circuit == Circuit::AstableDiode) out << ", D1 " << DiodeText(node.diode);
    if (hasPot) {
        out << ", RV1 " << Part(parts.potOhms, Unit::Ohm) << " with its wiper at " << parts.wiper
            << " of " << kWiperMax << " (" << Part(potInCircuit, Unit::Ohm) << " in the circuit)";
    } else {
        out << ", no RV1";
    }
    out << ", C " << Part(parts.capFarads, Unit::Farad) << ".\n"
        << "* Model: " << ModelName(model) << " at " << Part(v, Unit::Volt);
    if (model == Model::Window) {
        out << ": the calculator's constants; the chip below is the ideal one";
    }
    out << ". Threshold at " << Fraction(chip.upperLevel) << " and trigger at "
        << Fraction(chip.lowerLevel) << " of the supply,\n*   discharge on-resistance "
        << Part(chip.dischargeOhms, Unit::Ohm) << ", tPLH "
        << Result(chip.delayLowHighSeconds, Unit::Second) << ", tPHL "
        << Result(chip.delayHighLowSeconds, Unit::Second) << ", output high "
        << Part(outHigh, Unit::Volt) << ", low " << Part(chip.outputLowVolts, Unit::Volt) << ".\n"
        << (node.control.Driven() && !window
                ? "* Driven, the control pin sets the threshold at " +
                      Part(levels.upperVolts, Unit::Volt) + " and the trigger at " +
                      Part(levels.lowerVolts, Unit::Volt) + " instead.\n"
                : std::string())
        << "* On the board, tie the reset pin (4) to the supply (8): left open it can hold\n"
           "*   the timer reset. The subcircuit below has no reset pin.\n";
    for (const Warning& w : CheckLimits(circuit, parts))
        out << "* Warning, " << w.id << ": " << w.message << ".\n";
    std::ostringstream predicts;
    if (oneShot) {
        predicts << "pulse " << Result(predicted.pulseSeconds, Unit::Second);
    } else {
        predicts << "frequency " << Result(predicted.frequencyHz, Unit::Hertz) << ", period "
                 << Result(predicted.periodSeconds, Unit::Second) << ", high "
                 << Result(predicted.highSeconds, Unit::Second) << ", duty "
                 << Result(predicted.dutyPercent, Unit::Percent);
    }
    out << "* Orvanta predicts: " << predicts.str() << ".\n"
        << "* ngspice -b on this file prints the measured "
        << (oneShot ? "pulse (s)" : "period (s), frequency (Hz), high (s) and duty (%)")
        << ".\n*\n";

    out << "Vsupply vcc 0 " << Num(v) << "\n";
    const std::string top = circuit == Circuit::AstableV2 ? "out" : "vcc";
    std::string r1From = top;
    if (hasPot) {
        out << "* RV1 as its two halves at the wiper: the part in the circuit, and the rest to "
               "the\n"
               "* open far end. ngspice reads a 0 Ohm half as 1 mOhm.\n"
            << "RV1a " << top << " rv1_wiper " << Num(potInCircuit) << "\n"
            << "RV1b rv1_wiper rv1_end " << Num(parts.potOhms - potInCircuit) << "\n";
        r1From = "rv1_wiper";
    }
    switch (circuit) {
        case Circuit::AstableV1:
            out << "R1 " << r1From << " dis " << Num(parts.r1Ohms) << "\n"
                << "R2 dis cap " << Num(parts.r2Ohms) << "\n"
                << "C1 cap 0 " << Num(parts.capFarads) << "\n"
                << "XU1 0 cap out cap dis vcc ctl orvanta555\n";
            break;
        case Circuit::Monostable:
            out << "R1 " << r1From << " cap " << Num(parts.r1Ohms) << "\n"
                << "C1 cap 0 " << Num(parts.capFarads) << "\n"
                << "XU1 0 trig out cap cap vcc ctl orvanta555\n"
                << "* One trigger pulse from the supply to 0 V, a tenth of the pulse long.\n"
                << "Vtrigger trig 0 PULSE(" << Num(v) << " 0 " << Num(cycle / 10) << " "
                << Num(step / 10) << " " << Num(step / 10) << " " << Num(cycle / 10) << " "
                << Num(cycle * 100) << ")\n";
            break;
        case Circuit::AstableV2:
            out << "R1 " << r1From << " cap " << Num(parts.r1Ohms) << "\n"
                << "C1 cap 0 " << Num(parts.capFarads) << "\n"
                << "* The discharge pin is not used.\n"
                << "XU1 0 cap out cap dis vcc ctl orvanta555\n";
            break;
        case Circuit::AstableDiode:
            out << "R1 " << r1From << " dis " << Num(parts.r1Ohms) << "\n"
                << "R2 dis cap " << Num(parts.r2Ohms) << "\n"
                << "D1 dis cap dsteer\n"
                << "* The diode's DC card, the one Orvanta's model computes with.\n"
                << ModelCard(node.diode, "dsteer") << "\n"
                << "C1 cap 0 " << Num(parts.capFarads) << "\n"
                << "XU1 0 cap out cap dis vcc ctl orvanta555\n";
            break;
    }
    if (!window && node.control.Driven()) {
        const double volts = *node.control.volts;
        const double source = node.control.sourceOhms;
        out << "* The control pin (5) driven from " << Part(volts, Unit::Volt);
        if (source > 0) {
            out << " through " << Part(source, Unit::Ohm) << ", against the chip's divider.\n"
                << "Vcontrol ctl_source 0 " << Num(volts) << "\n"
                << "Rcontrol ctl_source ctl " << Num(source) << "\n";
        } else {
            out << ".\nVcontrol ctl 0 " << Num(volts) << "\n";
        }
    }
    if (stray > 0) {
        out << "* Board and pin capacitance at the timing node.\n"
            << "Cstray cap 0 " << Num(stray) << "\n";
    }
    if (std::isfinite(leak)) {
        out << "* C's leakage at its datasheet limit, as a resistance across it.\n"
            << "Rleak cap 0 " << Num(leak) << "\n";
    }
    out << "*\n";
    ChipSubcircuit(out, chip, amps, node.currents == CurrentCase::Limit, settle, latch);
    out << "*\n"
        << "* Gear integration: the latch settles in far less than a time step, where the\n"
           "* trapezoidal rule would ring.\n"
           ".options method=gear\n";

    const std::string level = Num(outMid);
    if (oneShot) {
        out << "* The pulse follows the trigger; run until well after its end.\n"
            << ".tran " << Num(step) << " " << Num(cycle / 10 + 2 * cycle) << " 0 " << Num(step)
            << " uic\n"
            << ".meas tran " << kMeasPulse << " TRIG v(out) VAL=" << level
            << " RISE=1 TARG v(out) VAL=" << level << " FALL=1\n";
    } else {
        // Rise 1 is the start; the first high time charges C from empty. From
        // rise 2 on every cycle is the same: five of them are measured.
        out << "* Settle for the first cycle, then measure five periods from the second rise.\n"
            << ".tran " << Num(step) << " " << Num(settle + 9 * cycle) << " 0 " << Num(step)
            << " uic\n"
            << ".meas tran periods TRIG v(out) VAL=" << level << " RISE=2 TARG v(out) VAL=" << level
            << " RISE=7\n"
            << ".meas tran " << kMeasPeriod << " PARAM='periods/5'\n"
            << ".meas tran " << kMeasFrequency << " PARAM='1/" << kMeasPeriod << "'\n"
            << ".meas tran " << kMeasHigh << " TRIG v(out) VAL=" << level
            << " RISE=2 TARG v(out) VAL=" << level << " FALL=2\n"
            << ".meas tran " << kMeasDuty << " PARAM='" << kMeasHigh << "/" << kMeasPeriod
            << "*100'\n";
    }
    out << ".control\n"
        << "echo Orvanta predicts: " << predicts.str() << "\n"
        << "run\n"
           "quit\n"
           ".endc\n"
           ".end\n";
    result.text = Ascii(out.str());
    return result;
}

}  // namespace design
