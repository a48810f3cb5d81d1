#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "game/home/FamilyData.h"

// The colour loader on every colourable creature. Here only the family side
// the spawner calls: the member's record and the loading of its colours (a
// seam that records its call, SeamLog, until the colouring is built).
class PlayerSkin : public engine::Component {
    ENGINE_TYPE(PlayerSkin, engine::Component)
public:
    // Set false on the partner's and the children's templates.
    bool IsPlayer = true;
    engine::AssetRef<Home::FamilyData> familyData;

    // Applies the member's saved colours (records the call).
    void LoadFamilyColor(const engine::AssetRef<Home::FamilyData>& data);

    static void Reflect(engine::TypeBuilder<PlayerSkin>& t);
};
