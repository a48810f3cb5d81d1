#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class TextMesh;
}
class Creature;

// A tuning read-out: a 3D text that follows a creature, sets the creature's
// damage and armour multipliers every frame and shows them.
class TextValue : public engine::Component {
    ENGINE_TYPE(TextValue, engine::Component)
public:
    engine::Vector3 PosOffset;
    engine::Ref<engine::TextMesh> TextSet;
    engine::Ref<Creature> currentCreature;
    float DamageValue = 0.0f;
    float ArmorValue = 0.0f;
    std::string BodyLength;
    std::string Info;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<TextValue>& t);
};
