#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// An on/off control: a left click while active and interactable flips it.
// Every change of the state raises onValueChanged with the new state (unless
// set without notice). In a group, switching one on switches the others off;
// a group that does not allow all off keeps its last one on. The mark graphic
// shows while the toggle is on (through its renderer colour's alpha).
class Toggle final : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(Toggle, Selectable)
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* MarkGraphic() const { return graphic_.Get(); }
    void SetMarkGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Toggle>& t);

private:
    void Set(bool on, bool notify);
    void ShowMark() const;

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

} // namespace engine
