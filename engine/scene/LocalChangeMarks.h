#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// One bit per watched object (see SceneObject::WatchLocalChanges), set whenever
// that object's local transform or parent changes: an owner of many objects
// (an animator's rig) visits only the ones marked since it last looked instead
// of reading every one. The owner clears the bits it has dealt with.
class LocalChangeMarks {
public:
    LocalChangeMarks() = default;
    LocalChangeMarks(const LocalChangeMarks&) = delete;
    LocalChangeMarks& operator=(const LocalChangeMarks&) = delete;

    // `count` objects, none marked. Every object watching these marks must be unwatched first.
    void Reset(std::size_t count) { words_.assign((count + 63) / 64, 0); }
    // Bit i of word i / 64 stands for object i.
    std::vector<std::uint64_t>& Words() { return words_; }
    std::uint64_t* WordOf(std::uint32_t index) { return &words_[index >> 6]; }
    bool Holds(const std::uint64_t* word) const {
        const auto at = reinterpret_cast<std::uintptr_t>(word);
        const auto first = reinterpret_cast<std::uintptr_t>(words_.data());
        return at >= first && at < first + words_.size() * sizeof(std::uint64_t);
    }

private:
    std::vector<std::uint64_t> words_;
};

} // namespace engine
