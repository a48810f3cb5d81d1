/*
 * Describes sounds by length, frequency and channel count alone. Loaded clips get their fields
 * through the base class and are then range-checked, while clips built in code have their length
 * clamped.
 */
#include "engine/audio/AudioClip.h"

#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(AudioClip)

void AudioClip::Reflect(TypeBuilder<AudioClip>& t) {
    t.Field("length", &AudioClip::length_);
    t.Field("frequency", &AudioClip::frequency_);
    t.Field("channels", &AudioClip::channels_);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    // A negative or NaN length fails the comparison and becomes 0.
    clip->length_ = length > 0.0f ? length : 0.0f;
    return clip;
}

void AudioClip::LoadFromJson(const nlohmann::json& json, LoadContext& ctx) {
    Asset::LoadFromJson(json, ctx);
    if (length_ < 0.0f) {
        auto f = ctx.Field("length");
        ctx.Fail("must not be negative");
    }
    if (frequency_ <= 0 || channels_ <= 0) ctx.Fail("frequency and channels must be above 0");
}

} // namespace engine
