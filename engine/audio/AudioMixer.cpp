/*
 * Keeps current levels and defaults in two maps with the same keys. Names enter only through
 * Expose, so setting, reading or clearing an unknown name changes nothing and returns false.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistration.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

ENGINE_REGISTER(AudioMixer)

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    it->second = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    value = it->second;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    // The result needs no check: Expose writes each name to both maps, so a name found in values_
    // is in defaults_ too.
    it->second = defaults_.find(name)->second;
    return true;
}

void AudioMixer::Expose(std::string name, float defaultValue) {
    values_[name] = defaultValue;
    defaults_[std::move(name)] = defaultValue;
}

float AudioMixer::DecibelsToLinear(float dB) {
    // An amplitude ratio: 0 dB gives 1, 20 dB gives 10 and -20 dB gives 0.1.
    return std::pow(10.0f, dB / 20.0f);
}

void AudioMixer::LoadFromJson(const nlohmann::json& json, LoadContext& ctx) {
    if (!json.is_object()) detail::FailType(ctx, json, "an object");
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto f = ctx.Field(it.key());
        if (it.key() == "asset" || it.key() == "comment") continue;
        if (it.key() != "exposed") ctx.Fail("unknown field");
        if (!it.value().is_object()) detail::FailType(ctx, it.value(), "an object of parameter levels");
        for (auto p = it.value().begin(); p != it.value().end(); ++p) {
            auto pf = ctx.Field(p.key());
            // Going through Expose makes the loaded level both the current value and the one
            // ClearFloat restores.
            Expose(p.key(), detail::LoadFloat(p.value(), ctx));
        }
    }
}

} // namespace engine
