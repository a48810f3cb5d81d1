/*
 * Each frame the component pushes its own two multipliers into the chosen creature and writes the
 * same numbers into the text placed beside it. The values flow one way, so whatever else sets
 * those multipliers is overwritten at the next Update.
 */
#include "game/ui/game/layout/TextValue.h"

#include "engine/core/NumberText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/TextMesh.h"
#include "game/creature/core/Creature.h"

ENGINE_REGISTER(TextValue)

void TextValue::Reflect(engine::TypeBuilder<TextValue>& t) {
    t.Field("PosOffset", &TextValue::PosOffset);
    t.Field("TextSet", &TextValue::TextSet);
    t.Field("currentCreature", &TextValue::currentCreature);
    t.Field("DamageValue", &TextValue::DamageValue);
    t.Field("ArmorValue", &TextValue::ArmorValue);
    t.Field("BodyLength", &TextValue::BodyLength);
    t.Field("Info", &TextValue::Info);
}

void TextValue::Start() {
    TextSet = Object().GetComponent<engine::TextMesh>();
}

void TextValue::Update() {
    Creature* creature = currentCreature.Get();
    // With no creature set, or once it is gone, the text keeps its last position and contents.
    if (!creature) return;
    Object().SetPosition(creature->Object().Position() + PosOffset);
    creature->DamageMultiplier = DamageValue;
    creature->ArmorMultiplier = ArmorValue;
    TextSet->SetText("BodyLength: " + BodyLength + "\nDamage: " + engine::FormatFloat(DamageValue) +
                     "\nArmor: " + engine::FormatFloat(ArmorValue) + "\nWeighed: " + Info);
}
