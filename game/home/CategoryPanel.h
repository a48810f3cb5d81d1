#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/home/UISlot.h"

#include <vector>

namespace Home {

// Build mode's category bar: its slots, the coin balance (following the
// balance while enabled) and the animator that shows it ("Visible"). Every
// enabling starts with no slot selected.
class CategoryPanel : public engine::Component {
    ENGINE_TYPE(CategoryPanel, engine::Component)
public:
    static constexpr const char* kVisible = "Visible";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> GoldText;
    std::vector<engine::Ref<UISlot>> slots;

    void OnEnable() override;
    void OnDisable() override;

    // Unselects every slot present.
    void CancelSelection();
    void Show(bool instant);
    void Hide();
    void SetCoin();

    static void Reflect(engine::TypeBuilder<CategoryPanel>& t);

private:
    void SetVisible(bool visible);

    engine::ListenerId coinListener_ = 0;
    bool listening_ = false;
};

} // namespace Home
