/*
 * Redraws the hot bar from the player's Skillbar every frame and turns keys and clicks into casts
 * or item uses. Prepare comes first in both Start and Update: it shows or hides the panel and
 * matches the slots to the entries, and its null result ends the frame's work. Each entry is then
 * looked up by name among the skills, the inventory and the equipment, in that order, and the
 * first match decides what the slot shows and does.
 */
#include "game/ui/game/UISkillbar.h"

#include "engine/input/Input.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Extensions.h"
#include "game/player/Player.h"
#include "game/player/items/PlayerEquipment.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/skills/Skillbar.h"
#include "game/ui/game/UISkillbarSlot.h"
#include "game/ui/game/UIUtils.h"

#include <string>

ENGINE_REGISTER(UISkillbar)

void UISkillbar::Reflect(engine::TypeBuilder<UISkillbar>& t) {
    t.Field("panel", &UISkillbar::panel);
    t.Field("slotTemplate", &UISkillbar::slotTemplate);
    t.Field("content", &UISkillbar::content);
}

engine::SceneObject* UISkillbar::Prepare() {
    engine::SceneObject* playerObject = Player::player.Get();
    panel->SetActive(playerObject != nullptr);
    if (!playerObject) return nullptr;
    // Has to run before Update indexes the children, since entry i is drawn on child i of the
    // content.
    UIUtils::BalanceCopies(*slotTemplate, static_cast<int>(Skillbar::kEntries), *content);
    return playerObject;
}

void UISkillbar::Start() {
    Prepare();
}

void UISkillbar::Update() {
    engine::SceneObject* playerObject = Prepare();
    if (!playerObject) return;
    Skillbar& bar =
        engine::Require(playerObject->GetComponent<Skillbar>(), "Skillbar on the player's object");
    PlayerSkills& skills = engine::Require(bar.skills.Get(), "Skillbar.skills");
    // The click handlers outlive this call, so they capture these references by value and not the
    // local reference and pointer.
    const engine::Ref<PlayerSkills> owner(&skills);
    const engine::Ref<PlayerInventory> inventoryRef = bar.inventory;
    PlayerInventory* inventory = bar.inventory.Get();
    PlayerEquipment* equipment = bar.equipment.Get();
    const bool keysFree = !UIUtils::AnyInputActive();

    for (std::size_t i = 0; i < Skillbar::kEntries; ++i) {
        UISkillbarSlot& slot = engine::Require(
            content->GetChild(static_cast<int>(i))->GetComponent<UISkillbarSlot>(), "UISkillbarSlot");
        SkillbarEntry& entry = bar.slots[i];
        slot.dragAndDropable->Object().SetName(std::to_string(i));
        const bool keyDown = keysFree && engine::Input::GetKeyDown(entry.hotKey);

        // A name held by both a skill and an item resolves to the skill; a negative index means
        // not found.
        if (const int s = skills.GetSkillIndexByName(entry.reference); s >= 0) {
            const Skill& skill = skills.skills[s];
            const bool castable = skill.CanCast(*playerObject);
            if (keyDown && castable) skills.StartCast(s);
            slot.button->SetInteractable(castable);
            // Set anew every frame, so the button follows the entry when it comes to name another
            // skill or the record's index changes.
            Extensions::SetListener(slot.button->onClick, [owner, s] { owner->StartCast(s); });
            slot.ShowEntry(skill.image(), skill.ToolTip(false));
            slot.ShowCooldown(skill, true);
            slot.amountOverlay->SetActive(false);
        } else if (const int n = inventory ? inventory->GetItemIndexByName(entry.reference) : -1; n >= 0) {
            if (keyDown) inventory->UseItem(n);
            const ItemSlot& item = inventory->slots[n];
            Extensions::SetListener(slot.button->onClick, [inventoryRef, n] { inventoryRef->UseItem(n); });
            slot.ShowEntry(item.item.image(), item.ToolTip());
            // The default Skill only fills the parameter; false clears the cooldown a skill may
            // have left on this slot.
            slot.ShowCooldown(Skill(), false);
            slot.ShowAmount(item.amount);
        } else if (const int e = equipment ? equipment->GetItemIndexByName(entry.reference) : -1; e >= 0) {
            const ItemSlot& worn = equipment->slots[e];
            // A worn item has no action on the bar, so a handler left by an earlier skill or
            // inventory item must go.
            slot.button->onClick.RemoveAllListeners();
            slot.ShowEntry(worn.item.image(), worn.ToolTip());
            slot.ShowCooldown(Skill(), false);
            slot.ShowAmount(worn.amount);
        } else {
            // This empties the player's own entry and not just the picture, so the slot stays
            // empty even if the item is picked up again.
            entry.reference.clear(); // what left the containers is forgotten
            slot.ShowEmpty();
        }
    }
}
