#pragma once

#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

// The graphics quality of the run: a named level and the settings the game
// adjusts directly. Each new world starts from the defaults (level 3 of six,
// all shadows at 40 units, four per-pixel lights). The frame rate the game
// asks for is Application::SetTargetFrameRate.
class QualitySettings {
public:
    static const std::vector<std::string>& Names();
    static int GetQualityLevel();
    // Levels outside the list are clamped into it.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality q);
    static float ShadowDistance();
    static void SetShadowDistance(float d);
    static int PixelLightCount();
    static void SetPixelLightCount(int n);
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);
    static int VSyncCount();
    static void SetVSyncCount(int n);
    static float LodBias();
    static void SetLodBias(float b);

    static void Reset();
};

} // namespace engine
