#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventInterfaces.h"

#include <memory>
#include <string>

// A slot's tooltip: half a second after the pointer enters the slot a copy of
// the tooltip window appears (at tipPosition, or at the slot) and shows `text`
// in its first text element every frame. Leaving, disabling and destroying
// cancel a pending tooltip and take a shown one away.
class UIShowToolTip : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
    ENGINE_TYPE(UIShowToolTip, engine::Component)
public:
    static constexpr float kDelay = 0.5f;

    std::shared_ptr<engine::Template> tooltipTemplate;
    engine::Ref<engine::SceneObject> tipPosition;
    // Set by the panels every frame.
    std::string text;
    engine::Ref<engine::SceneObject> current;

    void Update() override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows the tooltip window (the delayed call of a pointer entry).
    void CreateToolTip();
    bool IsVisible() const { return current.Get() != nullptr; }

    static void Reflect(engine::TypeBuilder<UIShowToolTip>& t);

private:
    void DestroyToolTip();
};
