#pragma once

#include "engine/scene/Asset.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

// A mixer with exposed parameters, levels in decibels (0 dB is full level):
//   {"asset": "AudioMixer", "exposed": {"AudioValue": 0}}
// Only exposed parameters can be set or read. The mixer is one shared asset,
// so a level set once holds for the rest of the run.
class AudioMixer : public Asset {
    ENGINE_TYPE(AudioMixer, Asset)
public:
    // False (and nothing set) when no parameter of that name is exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the value the mixer was loaded with.
    bool ClearFloat(std::string_view name);
    bool IsExposed(std::string_view name) const { return values_.count(name) > 0; }
    // Creates or changes an exposed parameter and its default (mixers built in code).
    void Expose(std::string name, float defaultValue);

    static float DecibelsToLinear(float dB);

    void LoadFromJson(const nlohmann::json& json, LoadContext& ctx) override;
    static void Reflect(TypeBuilder<AudioMixer>&) {}

private:
    std::map<std::string, float, std::less<>> values_;
    std::map<std::string, float, std::less<>> defaults_;
};

} // namespace engine
