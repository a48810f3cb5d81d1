#pragma once

// Building blocks of the user-interface tests: a world with an event system,
// canvases and elements placed by anchored position and size.

#include "engine/scene/SceneObject.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/WorldTest.h"

#include <string>
#include <vector>

namespace primeval::testing {

class UiTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Screen::SetResolution(1280, 720);
        events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // A root canvas on the screen that receives pointer events.
    static engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
        o->AddComponent<engine::GraphicRaycaster>();
        return o;
    }

    // An object with a rectangle of `size` at `position` (anchored at the parent's centre).
    static engine::SceneObject* MakeRect(engine::SceneObject* parent, const std::string& name,
                                         engine::Vector2 position, engine::Vector2 size) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetParent(parent, false);
        engine::RectTransform& rt = engine::RectTransform::Of(*o);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return o;
    }

    // The same with an image on it.
    static engine::SceneObject* MakeImage(engine::SceneObject* parent, const std::string& name,
                                          engine::Vector2 position, engine::Vector2 size) {
        engine::SceneObject* o = MakeRect(parent, name, position, size);
        o->AddComponent<engine::Image>();
        return o;
    }

    // The names of the objects hit at a screen point, topmost first.
    std::vector<std::string> HitNames(engine::Vector2 point) const {
        engine::PointerEventData data(events);
        data.position = point;
        std::vector<engine::RaycastResult> results;
        events->RaycastAll(data, results);
        std::vector<std::string> names;
        for (const auto& r : results) names.push_back(r.gameObject->Name());
        return names;
    }

    // A press and, a frame of the pointer later, a release at the same point.
    void Tap(int pointerId, engine::Vector2 point) const {
        events->ProcessPointer(pointerId, point, true);
        events->ProcessPointer(pointerId, point, false);
    }

    engine::EventSystem* events = nullptr;
};

} // namespace primeval::testing
