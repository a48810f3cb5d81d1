#pragma once

// The user-interface event handlers. A component receives an event by also
// deriving from the handler class:
//   class Slot : public engine::Component, public engine::IDropHandler {
//       void OnDrop(engine::PointerEventData& eventData) override;
//   };
// The event system finds handlers with dynamic_cast and calls them only on
// components that are active and enabled. Each handler names its callback
// (for the log line when it throws) and how the event system calls it.

#include "engine/ui/PointerEventData.h"

namespace engine {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

#define ENGINE_UI_HANDLER(Interface_, Method_, Data_)                                                        \
    class Interface_ : public virtual IEventSystemHandler {                                                  \
    public:                                                                                                  \
        virtual void Method_(Data_& eventData) = 0;                                                          \
        using EventData = Data_;                                                                             \
        static constexpr const char* kCallback = #Method_;                                                   \
        static void Call(Interface_& handler, Data_& eventData) { handler.Method_(eventData); }              \
    };

ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
ENGINE_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
ENGINE_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
ENGINE_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
ENGINE_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
ENGINE_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
ENGINE_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
ENGINE_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
ENGINE_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)

#undef ENGINE_UI_HANDLER

} // namespace engine
