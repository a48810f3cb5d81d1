#pragma once

#include <limits>

// A window on a state's normalised time, open at both ends, as the species'
// state dispatch tests it. The time is the animator's own value (whole cycles
// played plus the fraction), not reduced to one cycle: a window "below x" holds
// in the first pass only, one "above x" in every later pass too.
//
// The time arrives as the single-precision value of the state info and the
// bounds are decimal thresholds, so the test is made in double on that float:
// the float nearest 0.4 counts as above 0.4, the one nearest 0.9 as below 0.9
// (0.25, 0.5 and 0.75 are exact either way).
struct StateWindow {
    double above = -std::numeric_limits<double>::infinity();
    double below = std::numeric_limits<double>::infinity();

    static constexpr StateWindow Any() { return {}; }
    static constexpr StateWindow Below(double b) { return {-std::numeric_limits<double>::infinity(), b}; }
    static constexpr StateWindow Above(double a) { return {a, std::numeric_limits<double>::infinity()}; }
    static constexpr StateWindow Between(double a, double b) { return {a, b}; }

    constexpr bool Holds(float normalizedTime) const {
        const double t = static_cast<double>(normalizedTime);
        return t > above && t < below;
    }
};
