#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/home/FamilyData.h"

#include <memory>
#include <vector>

class ColorPick;

// The skin panel: four swatches, one per colour region of the creature being
// coloured (the player's own, or the family member of familyData), and the
// colour picker opened beside a swatch. A chosen colour goes onto the
// material and into the store at once.
class UISkin : public engine::Component {
    ENGINE_TYPE(UISkin, engine::Component)
public:
    // SelectSkin's index of the picker's close button, and of the panel being left.
    static constexpr int kClosePicker = -1;
    static constexpr int kPanelLeft = -2;

    std::shared_ptr<engine::Material> PlayerMate;
    engine::Ref<ColorPick> ColorsPickPanel;
    std::vector<engine::Ref<engine::Image>> ColorsImage;
    engine::AssetRef<Home::FamilyData> familyData;
    int currentIndex = -1;

    void Start() override;
    void OnDisable() override;

    // Each swatch shows its region's stored colour, white when none is stored.
    void InitImageColor();
    // 0..3 opens the picker on that region beside its swatch; a negative index
    // closes it (-1 with the cue, -2 silently).
    void SelectSkin(int index);
    // The region being edited takes the colour on the material and in the store.
    void SelectColor(const engine::Color& colour);

    static void Reflect(engine::TypeBuilder<UISkin>& t);

private:
    // The id that follows the region keys ("" for the player's own creature).
    std::string KeySuffix() const;
};
