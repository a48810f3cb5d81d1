#pragma once

#include <limits>

// A window on a state's normalised time, open at both ends unless made with
// AtLeast/AtMost, as the species' state dispatch (player and wild) tests it.
// The time is the animator's own value (whole cycles played plus the
// fraction), not reduced to one cycle: a window "below x" holds in the first
// pass only, one "above x" in every later pass too.
//
// The time arrives as the single-precision value of the state info and the
// bounds are decimal thresholds, so the test is made in double on that float:
// the float nearest 0.4 counts as above 0.4, the one nearest 0.9 as below 0.9
// (0.25, 0.5 and 0.75 are exact either way).
struct StateWindow {
    double above = -std::numeric_limits<double>::infinity();
    double below = std::numeric_limits<double>::infinity();
    bool closedAbove = false; // the time may equal `above`
    bool closedBelow = false; // the time may equal `below`

    static constexpr StateWindow Any() { return {}; }
    static constexpr StateWindow Below(double b) { return {-std::numeric_limits<double>::infinity(), b}; }
    static constexpr StateWindow AtMost(double b) {
        return {-std::numeric_limits<double>::infinity(), b, false, true};
    }
    static constexpr StateWindow Above(double a) { return {a, std::numeric_limits<double>::infinity()}; }
    static constexpr StateWindow AtLeast(double a) {
        return {a, std::numeric_limits<double>::infinity(), true, false};
    }
    static constexpr StateWindow Between(double a, double b) { return {a, b}; }

    constexpr bool Holds(float normalizedTime) const {
        const double t = static_cast<double>(normalizedTime);
        return (closedAbove ? t >= above : t > above) && (closedBelow ? t <= below : t < below);
    }
};
