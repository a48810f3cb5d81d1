#pragma once

#include "engine/scene/Asset.h"

#include <memory>
#include <string>

namespace engine {

// A sound: its name and length in seconds. Nothing is decoded or heard.
//   {"asset": "AudioClip", "length": 0.4}
class AudioClip : public Asset {
    ENGINE_TYPE(AudioClip, Asset)
public:
    static std::shared_ptr<AudioClip> Create(std::string name, float length);

    float Length() const { return length_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    int Samples() const { return static_cast<int>(length_ * static_cast<float>(frequency_)); }

    void LoadFromJson(const nlohmann::json& json, LoadContext& ctx) override;
    static void Reflect(TypeBuilder<AudioClip>& t);

private:
    float length_ = 0.0f;
    int frequency_ = 44100;
    int channels_ = 1;
};

} // namespace engine
