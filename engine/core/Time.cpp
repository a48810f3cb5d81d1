/*
 * Answers clock queries from the one bound TimeState and does not advance it. Game time and delta
 * time switch to the fixed clock while inFixedStep is set; RealtimeSinceStartup alone reads a real
 * clock.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {
namespace {
TimeState fallbackState;
TimeState* current = &fallbackState;
// Taken at static initialization and untouched by Bind, so real time counts from program load.
const auto startWallClock = std::chrono::steady_clock::now();
} // namespace

TimeState& Time::State() {
    return *current;
}
// The state is not owned and must outlive its binding. Null returns to the fallback, so current is
// never null.
void Time::Bind(TimeState* state) {
    current = state ? state : &fallbackState;
}

float Time::GameTime() {
    return static_cast<float>(GameTimeAsDouble());
}
double Time::GameTimeAsDouble() {
    return current->inFixedStep ? current->fixedTime : current->gameTime;
}
float Time::DeltaTime() {
    return static_cast<float>(current->inFixedStep ? current->fixedDeltaTime : current->deltaTime);
}
float Time::UnscaledTime() {
    return static_cast<float>(current->unscaledTime);
}
double Time::UnscaledTimeAsDouble() {
    return current->unscaledTime;
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(current->unscaledDeltaTime);
}
float Time::FixedTime() {
    return static_cast<float>(current->fixedTime);
}
float Time::FixedDeltaTime() {
    return static_cast<float>(current->fixedDeltaTime);
}
// Zero and negative steps are ignored and the old step stays.
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) current->fixedDeltaTime = seconds;
}
float Time::MaximumDeltaTime() {
    return static_cast<float>(current->maximumDeltaTime);
}
float Time::TimeScale() {
    return static_cast<float>(current->timeScale);
}
void Time::SetTimeScale(float scale) {
    current->timeScale = scale < 0 ? 0 : scale;
}
std::int64_t Time::FrameCount() {
    return current->frameCount;
}
std::int64_t Time::FixedStepCount() {
    return current->fixedStepCount;
}
bool Time::InFixedStep() {
    return current->inFixedStep;
}

double Time::RealtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startWallClock).count();
}

} // namespace engine
