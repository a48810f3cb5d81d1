#pragma once

#include "engine/WorldSystem.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioSource;

// One sound started on a source.
struct AudioPlay {
    double time = 0.0;        // unscaled seconds since the start of the run
    double gameTime = 0.0;    // the game clock
    std::int64_t frame = 0;   // rendered frame
    bool inFixedStep = false; // started during a fixed step
    Ref<AudioSource> source;
    std::string object; // the source's object path, kept after the object is gone
    std::string clip;
    float pitch = 1.0f;
    float volume = 1.0f; // the source's volume, times the volume scale of a one-shot
    bool oneShot = false;
    bool loop = false;
    bool mute = false;
    std::string mixer; // the source's output mixer, empty for none
};

// What the run has played, for tests and the run summary: every Play and
// PlayOneShot that started a sound, in order (the most recent Capacity kept).
class AudioRecorder : public WorldSystem {
public:
    static constexpr std::size_t Capacity = 100000;

    // The recorder of the running world.
    static AudioRecorder& Current();

    void Record(AudioPlay play);
    const std::deque<AudioPlay>& Plays() const { return plays_; }
    // Every play since the start (also those no longer kept).
    std::int64_t Total() const { return total_; }
    void Clear() { plays_.clear(); }

    // Plays of a clip (by name), optionally on one source only.
    std::vector<AudioPlay> Of(std::string_view clip, const AudioSource* source = nullptr) const;
    std::vector<AudioPlay> On(const AudioSource& source) const;
    int Count(std::string_view clip) const;
    const AudioPlay* Last() const { return plays_.empty() ? nullptr : &plays_.back(); }

private:
    std::deque<AudioPlay> plays_;
    std::int64_t total_ = 0;
};

} // namespace engine
