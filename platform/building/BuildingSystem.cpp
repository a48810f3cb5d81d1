/*
 * Keeps the world's list of enabled pieces: Piece::OnEnable and OnDisable feed it, and LivePieces
 * hands out a filtered copy that callers can loop over while pieces come and go.
 */
#include "platform/building/BuildingSystem.h"

#include "engine/World.h"
#include "platform/building/Piece.h"

#include <algorithm>

namespace platform::building {

BuildingSystem& BuildingSystem::Current() {
    return engine::World::Current().System<BuildingSystem>();
}

void BuildingSystem::Register(Piece& piece) {
    // Dead references and an earlier entry of the same piece go first, so it is listed once, at
    // the end: A, B, C becomes B, C, A when A registers again.
    std::erase_if(pieces_, [&](const auto& r) { return !r || r.Get() == &piece; });
    pieces_.emplace_back(&piece);
}

void BuildingSystem::Unregister(Piece& piece) {
    // With no world or no system there is nothing to remove, and neither is created here.
    if (engine::World* world = engine::World::TryCurrent())
        if (auto* s = world->FindSystem<BuildingSystem>())
            std::erase_if(s->pieces_, [&](const auto& r) { return !r || r.Get() == &piece; });
}

std::vector<Piece*> BuildingSystem::LivePieces() {
    std::vector<Piece*> out;
    for (const auto& ref : Current().pieces_)
        if (Piece* p = ref.Get(); p && p->IsActiveAndEnabled() && !p->IsRemoved()) out.push_back(p);
    return out;
}

int BuildingSystem::CountPieces(std::string_view category) {
    const std::vector<Piece*> pieces = LivePieces();
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(),
                                          [&](const Piece* p) { return p->Category() == category; }));
}

} // namespace platform::building
