/*
 * Turns calls on the user-interface handler interfaces into callbacks that content or code can
 * attach by event type. Each handler override passes its own EventTriggerType and the event data
 * to Raise, which looks for matching entries in the public list. The name table gives the
 * enumerators the text forms used for an entry's type in content, so the enumeration, the table
 * and the overrides have to be kept in step.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/EventInterfaces.h"

#include <functional>
#include <vector>

namespace engine {

// The values are explicit and leave out 8 and 11, so they can't serve as indices: Select is 9 but
// stands at position 8 of the name table below.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    Select = 9,
    Deselect = 10,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
};

// A new enumerator needs a row here to have a name, and a handler override in EventTrigger to be
// raised from an event.
template <>
struct EnumNames<EventTriggerType> {
    static constexpr std::pair<const char*, EventTriggerType> values[] = {
        {"PointerEnter", EventTriggerType::PointerEnter},
        {"PointerExit", EventTriggerType::PointerExit},
        {"PointerDown", EventTriggerType::PointerDown},
        {"PointerUp", EventTriggerType::PointerUp},
        {"PointerClick", EventTriggerType::PointerClick},
        {"Drag", EventTriggerType::Drag},
        {"Drop", EventTriggerType::Drop},
        {"Scroll", EventTriggerType::Scroll},
        {"Select", EventTriggerType::Select},
        {"Deselect", EventTriggerType::Deselect},
        {"InitializePotentialDrag", EventTriggerType::InitializePotentialDrag},
        {"BeginDrag", EventTriggerType::BeginDrag},
        {"EndDrag", EventTriggerType::EndDrag},
    };
};

// Receives every user-interface event of its object and raises the callback
// of each entry for that kind of event, in entry order, with the event data.
// Content:
//   {"type": "EventTrigger", "triggers": [{"eventID": "PointerClick",
//     "callback": [{"target": {"ref": "."}, "method": "OnTap"}]}]}
class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler,
                           public IScrollHandler,
                           public ISelectHandler,
                           public IDeselectHandler {
    ENGINE_TYPE(EventTrigger, Component)
public:
    // One event type with its callback. An entry whose type isn't set answers to PointerClick.
    struct Entry {
        ENGINE_STRUCT(EventTriggerEntry)
        EventTriggerType eventID = EventTriggerType::PointerClick;
        // Listeners get the base type for every kind of event. One that needs pointer details, on
        // a PointerClick for instance, has to cast to PointerEventData itself.
        Event<BaseEventData&> callback;
        static void Reflect(TypeBuilder<Entry>& t);
    };

    // Open to direct edits. The order is the raise order, and several entries may share a type.
    std::vector<Entry> triggers;

    // Adds an entry for `type` with one run-time listener.
    void AddListener(EventTriggerType type, std::function<void(BaseEventData&)> listener);

    // Because the class derives from every handler below, ExecuteEvents::CanHandle is true for
    // each of them while the component is active and enabled, whatever the entries hold.
    // ExecuteHierarchy therefore stops at this object: a Scroll sent from a child ends here and
    // doesn't reach a scroll handler on a parent, even with no Scroll entry in the list.
    void OnPointerEnter(PointerEventData& e) override { Raise(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Raise(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Raise(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Raise(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Raise(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Raise(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Raise(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Raise(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Raise(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Raise(EventTriggerType::Scroll, e); }
    void OnSelect(BaseEventData& e) override { Raise(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Raise(EventTriggerType::Deselect, e); }

    static void Reflect(TypeBuilder<EventTrigger>& t);

private:
    // Compares the type with every entry, so an event without a matching entry does nothing.
    void Raise(EventTriggerType type, BaseEventData& eventData);
};

} // namespace engine
