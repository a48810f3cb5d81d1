#pragma once

#include "engine/scene/Component.h"

#include <string>

// A creature's skill container: learned skills, active buffs and casting.
//
// Seam: only the buff lookup exists, answering "no such buff" and recording
// its call (SeamLog), until learned skills and buffs are built.
class Skills : public engine::Component {
    ENGINE_TYPE(Skills, engine::Component)
public:
    // Index of the first active buff of that name, -1 for none.
    int GetBuffIndexByName(const std::string& buffName);

    static void Reflect(engine::TypeBuilder<Skills>& t);
};
