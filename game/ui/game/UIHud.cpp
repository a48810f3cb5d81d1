/*
 * Mirrors the creature's vitals into four slider and text pairs once per frame. Update finds the
 * creature, ties the panel's visibility to the existence of a player, and sends each vital through
 * one helper, so the four rows are formatted alike.
 */
#include "game/ui/game/UIHud.h"

#include "engine/core/NumberText.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"

ENGINE_REGISTER(UIHud)

void UIHud::Reflect(engine::TypeBuilder<UIHud>& t) {
    t.Field("panel", &UIHud::panel);
    t.Field("healthSlider", &UIHud::healthSlider);
    t.Field("waterSlider", &UIHud::waterSlider);
    t.Field("fatigueSlider", &UIHud::fatigueSlider);
    t.Field("foodSlider", &UIHud::foodSlider);
    t.Field("healthStatus", &UIHud::healthStatus);
    t.Field("waterStatus", &UIHud::waterStatus);
    t.Field("fatigueStatus", &UIHud::fatigueStatus);
    t.Field("foodStatus", &UIHud::foodStatus);
}

namespace {
constexpr float kFullNeed = 100.0f;

// A need of 40 puts the slider at 0.4 and the text at 40 out of 100.
void Show(engine::Slider& slider, engine::Text& text, float value, float maximum) {
    slider.SetValue(value / kFullNeed);
    text.SetText(engine::FormatFloat(value) + " / " + engine::FormatFloat(maximum));
}
} // namespace

void UIHud::Update() {
    // The scene is searched only while the reference is empty; a creature once found is reused in
    // later frames.
    if (!PlayerShared) PlayerShared = engine::FindObjectOfType<Creature>();
    const bool hasPlayer = bool(Player::player);
    panel->SetActive(hasPlayer);
    if (!hasPlayer) return;
    const Creature& c = *PlayerShared;
    Show(*healthSlider, *healthStatus, c.Health, c.MaxHealth);
    Show(*waterSlider, *waterStatus, c.Water, kFullNeed);
    Show(*fatigueSlider, *fatigueStatus, c.Stamina, kFullNeed);
    Show(*foodSlider, *foodStatus, c.Food, kFullNeed);
}
