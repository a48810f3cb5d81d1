/*
 * Keeps a bounded log of started sounds: new plays enter at the back, the oldest leave at the
 * front, and the queries scan from oldest to newest, returning copies or a count.
 */
#include "engine/audio/AudioRecorder.h"

#include "engine/World.h"
#include "engine/audio/AudioSource.h"

namespace engine {

AudioRecorder& AudioRecorder::Current() {
    return World::Current().System<AudioRecorder>();
}

void AudioRecorder::Record(AudioPlay play) {
    ++total_;
    plays_.push_back(std::move(play));
    // Each call adds one entry, so one pop restores the limit; total_ still counts the dropped
    // play.
    if (plays_.size() > Capacity) plays_.pop_front();
}

std::vector<AudioPlay> AudioRecorder::Of(std::string_view clip, const AudioSource* source) const {
    std::vector<AudioPlay> out;
    for (const AudioPlay& p : plays_)
        if (p.clip == clip && (!source || p.source.Get() == source)) out.push_back(p);
    return out;
}

std::vector<AudioPlay> AudioRecorder::On(const AudioSource& source) const {
    std::vector<AudioPlay> out;
    for (const AudioPlay& p : plays_)
        if (p.source.Get() == &source) out.push_back(p);
    return out;
}

int AudioRecorder::Count(std::string_view clip) const {
    int n = 0;
    for (const AudioPlay& p : plays_) n += p.clip == clip;
    return n;
}

} // namespace engine
