#pragma once

#include <cstdint>

namespace engine {

// The clocks of the running world. All times are seconds.
//   game time      advances by the scaled frame time; inside a fixed step it
//                  reads the fixed-step time, as the platform does;
//   unscaled time  advances by the frame time whatever the time scale;
//   frame count    counts rendered frames; fixed steps are counted apart.
// Clocks are monotonic across scene loads.
struct TimeState {
    // The most game time one frame runs, unless the game changes maximumDeltaTime.
    static constexpr double LongestFrame = 1.0 / 3.0;

    double gameTime = 0;
    double fixedTime = 0;
    double unscaledTime = 0;
    double deltaTime = 0;         // scaled frame time of the current frame
    double unscaledDeltaTime = 0; // frame time of the current frame
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = LongestFrame;
    double timeScale = 1;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float GameTime();
    static double GameTimeAsDouble();
    static float DeltaTime(); // the fixed step inside a fixed step
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    static float UnscaledDeltaTime();
    static float FixedTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();
    static std::int64_t FixedStepCount();
    static bool InFixedStep();
    // Wall-clock seconds since the world started (real time, not simulated).
    static double RealtimeSinceStartup();

    // The state the functions above read; owned by the running world.
    static TimeState& State();
    static void Bind(TimeState* state);
};

} // namespace engine
