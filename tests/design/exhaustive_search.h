// Exhaustive search for checking the solver's own: every combination of
// standard values within the limits, each scored as the solver scores it
// (design::DesignScorer, the timing model and the ranking), none passed over
// by a bound of the solver's. A table keeps the timings of one circuit and
// one set of options, which no target changes, for every target that shares
// them; it passes over a combination only where the combination's own
// timings already rule it out.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "design/solver.h"

namespace exhaustive {

// The best `n` designs offered, best first, in the solver's order.
class Best {
  public:
    explicit Best(std::size_t n) : n_(n) {}
    // A design whose bench error is above this cannot enter: BetterDesign
    // takes bench errors as equal only within 1e-9 of each other, so one
    // further than twice that above the last design ranks below it.
    double Bound() const {
        return items_.size() < n_ ? std::numeric_limits<double>::infinity()
                                  : items_.back().benchError + 2e-9;
    }
    void Offer(const design::Design& d) {
        if (items_.size() == n_ && !design::BetterDesign(d, items_.back())) return;
        items_.insert(std::upper_bound(items_.begin(), items_.end(), d, design::BetterDesign), d);
        if (items_.size() > n_) items_.pop_back();
    }
    std::vector<design::Design> Take() { return std::move(items_); }

  private:
    std::size_t n_;
    std::vector<design::Design> items_;
};

class Table {
  public:
    // `keep`: hold every timing worked out for the targets to come (without
    // it, one target's search works out each timing once all the same).
    Table(design::Circuit circuit, const design::SolveOptions& options, bool keep)
        : scorer_(circuit, options),
          circuit_(circuit),
          vco_(options.controlRange.has_value()),
          keep_(keep) {}

    // What design::Solve gives, the best `top` designs first.
    design::SolveResult Solve(const design::Target& target, int top) {
        design::SolveResult result;
        result.error = scorer_.Refusal(target);
        if (!result.error.empty()) return result;
        const auto n = static_cast<std::size_t>(top);
        return scorer_.Conclude(target, target.kind == design::TargetKind::Range
                                            ? RangeDesigns(target, n)
                                            : FixedDesigns(target, n));
    }

  private:
    using End = design::DesignScorer::End;
    struct EndSlots {
        std::optional<design::Timing> slowest, fastest, nominal;
    };

    // Calls f(index, R1, R2, C) for every combination.
    template <typename F>
    void ForEachCombination(F f) const {
        const std::vector<double>& rs = scorer_.Resistors();
        const std::vector<double> r2s = design::HasR2(circuit_) ? rs : std::vector<double>{0};
        std::size_t at = 0;
        for (const double c : scorer_.Capacitors())
            for (const double r2 : r2s)
                for (const double r1 : rs) f(at++, r1, r2, c);
    }

    std::vector<design::Design> FixedDesigns(const design::Target& target, std::size_t top) {
        Best best(top);
        ForEachCombination([&](std::size_t at, double r1, double r2, double c) {
            // The nominal case is one of the bench cases: its error alone
            // can rule a design out (checked below on every design scored).
            const design::Timing nominal = Nominal(at, r1, r2, c);
            if (scorer_.Error(target, nominal) > best.Bound()) return;
            const auto d = scorer_.FixedDesign(target, r1, r2, c, Bench(at, r1, r2, c));
            if (!d) return;
            EXPECT_EQ(d->error, scorer_.Error(target, nominal));
            EXPECT_GE(d->benchError, d->error);
            best.Offer(*d);
        });
        return best.Take();
    }

    std::vector<design::Design> RangeDesigns(const design::Target& target, std::size_t top) {
        Best best(top);
        const std::vector<double> pots = vco_ ? std::vector<double>{0} : scorer_.Pots();
        ForEachCombination([&](std::size_t at, double r1, double r2, double c) {
            // The fast end is the same for every potentiometer: a design must
            // reach it at its slowest corner, or no potentiometer helps.
            EndSlots& fast = Slots(fastEnds_, at, fastScratch_);
            if (!CoversFastEnd(target, Corner(fast, End::Fast, true, r1, r2, 0, c))) return;
            for (std::size_t k = 0; k < pots.size(); ++k) {
                EndSlots& slow = Slots(slowEnds_, at * pots.size() + k, slowScratch_);
                if (!CoversSlowEnd(target, Corner(slow, End::Slow, false, r1, r2, pots[k], c)))
                    continue;
                const design::DesignScorer::EndTimings fastEnd{
                    {Corner(fast, End::Fast, true, r1, r2, 0, c),
                     Corner(fast, End::Fast, false, r1, r2, 0, c)},
                    EndNominal(fast, End::Fast, r1, r2, 0, c)};
                const design::DesignScorer::EndTimings slowEnd{
                    {Corner(slow, End::Slow, true, r1, r2, pots[k], c),
                     Corner(slow, End::Slow, false, r1, r2, pots[k], c)},
                    EndNominal(slow, End::Slow, r1, r2, pots[k], c)};
                if (auto d = scorer_.RangeDesign(target, r1, r2, pots[k], c, fastEnd, slowEnd))
                    best.Offer(*d);
            }
        });
        return best.Take();
    }

    // A range's fast end is its high frequency or short pulse.
    bool CoversFastEnd(const design::Target& t, const design::Timing& slowest) const {
        if (!slowest.ok()) return false;
        return Pulse() ? slowest.pulseSeconds <= t.lo : slowest.frequencyHz >= t.hi;
    }
    bool CoversSlowEnd(const design::Target& t, const design::Timing& fastest) const {
        if (!fastest.ok()) return false;
        return Pulse() ? fastest.pulseSeconds >= t.hi : fastest.frequencyHz <= t.lo;
    }
    bool Pulse() const { return circuit_ == design::Circuit::Monostable; }

    design::Timing Nominal(std::size_t at, double r1, double r2, double c) {
        if (!keep_) return scorer_.Nominal(r1, r2, c);
        auto [it, added] = nominals_.try_emplace(at);
        if (added) it->second = scorer_.Nominal(r1, r2, c);
        return it->second;
    }
    std::vector<design::Timing> Bench(std::size_t at, double r1, double r2, double c) {
        if (!keep_) return scorer_.BenchTimings(r1, r2, c);
        auto [it, added] = bench_.try_emplace(at);
        if (added) it->second = scorer_.BenchTimings(r1, r2, c);
        return it->second;
    }

    // One target visits each combination, and each end of it, once: without
    // `keep` the slots last until the next combination.
    EndSlots& Slots(std::unordered_map<std::size_t, EndSlots>& kept, std::size_t at,
                    EndSlots& scratch) {
        if (keep_) return kept[at];
        scratch = {};
        return scratch;
    }
    const design::Timing& Corner(EndSlots& s, End end, bool slowest, double r1, double r2,
                                 double pot, double c) const {
        std::optional<design::Timing>& slot = slowest ? s.slowest : s.fastest;
        if (!slot) slot = scorer_.EndCorner(end, slowest, r1, r2, pot, c);
        return *slot;
    }
    const design::Timing& EndNominal(EndSlots& s, End end, double r1, double r2, double pot,
                                     double c) const {
        if (!s.nominal) s.nominal = scorer_.EndNominal(end, r1, r2, pot, c);
        return *s.nominal;
    }

    design::DesignScorer scorer_;
    design::Circuit circuit_;
    bool vco_;
    bool keep_;
    std::unordered_map<std::size_t, design::Timing> nominals_;
    std::unordered_map<std::size_t, std::vector<design::Timing>> bench_;
    std::unordered_map<std::size_t, EndSlots> fastEnds_, slowEnds_;
    EndSlots fastScratch_, slowScratch_;
};

// One target alone.
inline design::SolveResult Solve(design::Circuit circuit, const design::Target& target,
                                 const design::SolveOptions& options) {
    return Table(circuit, options, false).Solve(target, options.top);
}

}  // namespace exhaustive
