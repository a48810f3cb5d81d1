/*
 * Ties each field of a species record to the key it has in the species' data file, so a string
 * changed here no longer matches the files already written.
 */
#include "game/ui/game/encyclopedia/DinoInfo.h"

#include "engine/render/Sprite.h"
#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(DinoInfo)

void DinoInfo::Reflect(engine::TypeBuilder<DinoInfo>& t) {
    t.Field("dinoName", &DinoInfo::dinoName);
    t.Field("dinoNameTerm", &DinoInfo::dinoNameTerm);
    t.Field("diet", &DinoInfo::diet);
    t.Field("bodyLength", &DinoInfo::bodyLength);
    t.Field("damageMult", &DinoInfo::damageMult);
    t.Field("armorMult", &DinoInfo::armorMult);
    t.Field("riskFactor", &DinoInfo::riskFactor);
    t.Field("description", &DinoInfo::description);
    t.Field("dinoDescriptionTerm", &DinoInfo::dinoDescriptionTerm);
    // These two keys begin with a capital letter, unlike the others.
    t.Field("BodyScale", &DinoInfo::BodyScale);
    t.Field("BodyRotate", &DinoInfo::BodyRotate);
    t.Field("image", &DinoInfo::image);
}
