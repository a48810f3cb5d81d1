/*
 * Recolours a creature one region at a time. SelectSkin records the region and hands its swatch to
 * the picker, and SelectColor then writes the chosen colour to the material property and the
 * stored key of that region, so currentIndex links the two calls. InitImageColor reads the stored
 * colours back into the swatches only, not onto the material. Each key ends in the suffix of the
 * current familyData, which decides whose colours are read and written.
 */
#include "game/home/UISkin.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/home/ColorPick.h"
#include "game/home/PlayerSkin.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"

ENGINE_REGISTER(UISkin)

void UISkin::Reflect(engine::TypeBuilder<UISkin>& t) {
    t.Field("PlayerMate", &UISkin::PlayerMate);
    t.Field("ColorsPickPanel", &UISkin::ColorsPickPanel);
    t.Field("ColorsImage", &UISkin::ColorsImage);
    t.Field("familyData", &UISkin::familyData);
    t.Method("SelectSkin", &UISkin::SelectSkin);
    t.Method("InitImageColor", &UISkin::InitImageColor);
}

std::string UISkin::KeySuffix() const {
    return familyData ? familyData->ID : std::string();
}

void UISkin::Start() {
    InitImageColor();
}

// Dropping familyData returns later keys to the player's own creature. The silent close also
// leaves currentIndex at -2, so a late SelectColor does nothing.
void UISkin::OnDisable() {
    familyData.reset();
    SelectSkin(kPanelLeft);
}

void UISkin::InitImageColor() {
    const std::string suffix = KeySuffix();
    // Stops at the shorter of the two lists, so surplus swatches keep their colour.
    for (std::size_t i = 0; i < ColorsImage.size() && i < PlayerSkin::Regions.size(); ++i) {
        const std::string key = PlayerSkin::RegionKey(i, suffix);
        ColorsImage[i]->SetColor(engine::Prefs::HasKey(key) ? PrefsKey::GetColor(engine::Prefs::GetString(key))
                                                            : engine::Color::White());
    }
}

void UISkin::SelectSkin(int index) {
    currentIndex = index;
    ColorPick& picker = *ColorsPickPanel;
    if (index < 0) {
        picker.Object().SetActive(false);
        if (index == kClosePicker) AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::PanelHide));
        return;
    }
    if (index >= static_cast<int>(ColorsImage.size())) return;
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::PanelShow));
    engine::Image& swatch = *ColorsImage[index];
    picker.Image_ColorInit = &swatch;
    picker.Object().SetActive(true);
    picker.Init();

    // Beside the swatch: above its row's middle for the two body regions, below it for belly and detail.
    engine::SceneObject* row = swatch.Object().Parent() ? swatch.Object().Parent()->Parent() : nullptr;
    // Without a grandparent the picker stays open at its previous position.
    if (!row) return;
    const engine::Vector2 at = engine::RectTransform::Of(*row).AnchoredPosition();
    engine::RectTransform& panel = engine::RectTransform::Of(picker.Object());
    const engine::Rect size = panel.GetRect();
    // For a 300 by 200 picker and a row at (10, 50), index 1 gives (310, 150) and index 3 gives
    // (310, -50).
    const float half = (index == 1 || index == 2) ? size.height / 2.0f : -size.height / 2.0f;
    panel.SetAnchoredPosition({at.x + size.width, at.y + half});
}

void UISkin::SelectColor(const engine::Color& colour) {
    // Rejects the negative indices left by closing, and any index with no region to colour.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(PlayerSkin::Regions.size())) return;
    const auto index = static_cast<std::size_t>(currentIndex);
    engine::Require(PlayerMate.get(), "UISkin.PlayerMate").SetColor(PlayerSkin::Regions[index].property, colour);
    engine::Prefs::SetString(PlayerSkin::RegionKey(index, KeySuffix()), PrefsKey::ColorText(colour));
}
