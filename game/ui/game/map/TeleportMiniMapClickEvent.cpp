/*
 * The component moves and scales its own object as a zoomable, pannable world map and turns a
 * click on it into a teleport destination. World x and z are converted to map coordinates for the
 * icons and the player marker, and back again for clicks. Zooming, panning and centring all pass
 * through ApplyOffset, which keeps the offset within its limits. Update records where each press
 * began, and MapClicked later uses that point to tell a click from a pan. A click has effect only
 * while a teleport is waiting, and an accepted one clears it and closes the panel.
 */
#include "game/ui/game/map/TeleportMiniMapClickEvent.h"

#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/player/Player.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/services/world/Teleport.h"
#include "game/ui/game/UIMainScene.h"
#include "game/ui/game/map/MiniMapElement.h"

#include <algorithm>
#include <vector>

ENGINE_REGISTER(TeleportMiniMapClickEvent)

using engine::Vector2;
using engine::Vector3;

void TeleportMiniMapClickEvent::Reflect(engine::TypeBuilder<TeleportMiniMapClickEvent>& t) {
    t.Field("IconTemplate", &TeleportMiniMapClickEvent::IconTemplate);
    t.Field("IconParent", &TeleportMiniMapClickEvent::IconParent);
    t.Field("mapBtn", &TeleportMiniMapClickEvent::mapBtn);
    t.Field("playerIcon", &TeleportMiniMapClickEvent::playerIcon);
    t.Field("GuidePoint", &TeleportMiniMapClickEvent::GuidePoint);
    t.Field("teleport", &TeleportMiniMapClickEvent::teleport);
    t.Field("terrainWidth", &TeleportMiniMapClickEvent::terrainWidth);
    t.Field("terrainHight", &TeleportMiniMapClickEvent::terrainHight);
    t.Field("minPos", &TeleportMiniMapClickEvent::minPos);
    t.Field("maxPos", &TeleportMiniMapClickEvent::maxPos);
    t.Field("IsWalk", &TeleportMiniMapClickEvent::IsWalk);
    t.Field("terrain", &TeleportMiniMapClickEvent::terrain);
    t.Field("_begin_point", &TeleportMiniMapClickEvent::_begin_point);
    t.Field("IsTouchBegin", &TeleportMiniMapClickEvent::IsTouchBegin);
    t.Field("_move_value", &TeleportMiniMapClickEvent::_move_value);
    t.Field("_move_value2", &TeleportMiniMapClickEvent::_move_value2);
    t.Field("SetVec", &TeleportMiniMapClickEvent::SetVec);
    t.Method("ValueChanged", &TeleportMiniMapClickEvent::ValueChanged);
    t.Method("ResetCenter", &TeleportMiniMapClickEvent::ResetCenter);
    t.Method("MapClicked", &TeleportMiniMapClickEvent::MapClicked);
}

// Scales a world position to the map's size and shifts the origin to the map's middle. If kMapSize
// were 1000 and kHalf 500, x 1500 on a terrain 2000 wide would give 750 - 500 = 250. Both terrain
// sizes must be non-zero.
Vector2 TeleportMiniMapClickEvent::WorldToMap(float x, float z) const {
    return {x * kMapSize / terrainWidth - kHalf, z * kMapSize / terrainHight - kHalf};
}

// The inverse of WorldToMap, to be changed together with it; the result's y holds the world z.
Vector2 TeleportMiniMapClickEvent::MapToWorld(const Vector2& local) const {
    return {terrainWidth * (local.x + kHalf) / kMapSize, (local.y + kHalf) * terrainHight / kMapSize};
}

void TeleportMiniMapClickEvent::Start() {
    terrain = engine::Terrain::ActiveTerrain();
    mapBtn->onClick.AddListener([this] { MapClicked(); });
}

void TeleportMiniMapClickEvent::OnEnable() {
    // The guide shows only if a teleport is already waiting when the map is enabled; one assigned
    // later does not reveal it until the next enabling.
    if (engine::SceneObject* guide = GuidePoint.Get()) guide->SetActive(static_cast<bool>(teleport));
}

// Uses nothing that Start sets, so an element may add its icon before this component has started.
void TeleportMiniMapClickEvent::AddIcon(MiniMapElement& element) {
    engine::SceneObject* icon = engine::Instantiate(*IconTemplate, IconParent.Get());
    if (auto* image = icon->GetComponent<engine::Image>()) {
        image->SetSprite(element.Icon);
        image->SetOverrideSprite(element.Icon);
    }
    engine::RectTransform& rect = engine::RectTransform::Of(*icon);
    rect.SetSizeDelta({kIconSize, kIconSize});
    const Vector3 at = element.Object().Position();
    const Vector2 local = WorldToMap(at.x, at.z);
    icon->SetLocalPosition({local.x, local.y, 0.0f});
    icon->SetLocalScale(Vector3::One());
    icon->SetLocalRotation(engine::Quaternion::Identity());
    // As first sibling the icon is drawn beneath those already there.
    icon->SetAsFirstSibling();
}

void TeleportMiniMapClickEvent::ApplyOffset(Vector3 offset) {
    // The limit is how far the enlarged map extends past its unscaled edge on each side: none at
    // scale 1, twice kHalf at scale 3. The scale must not fall below 1, since std::clamp needs its
    // lower bound no greater than its upper.
    const float limit = (Object().LocalScale().x - 1.0f) * kHalf;
    offset.x = std::clamp(offset.x, -limit, limit);
    offset.y = std::clamp(offset.y, -limit, limit);
    SetVec = offset;
    Object().SetLocalPosition(offset);
}

void TeleportMiniMapClickEvent::ValueChanged(float value) {
    // Values 0, 0.5 and 1 give scales 1, 2 and 3.
    const float s = 2.0f * value + 1.0f;
    Object().SetLocalScale({s, s, s});
    // The old offset is clamped again because zooming out narrows the limit: were kHalf 500, an
    // offset of 900 at scale 3 would become 500 at scale 2.
    ApplyOffset(Object().LocalPosition());
}

void TeleportMiniMapClickEvent::ResetCenter() {
    // The icon's position is in unscaled map units, so it is multiplied by the scale and negated
    // to bring the player to the middle: x 200 at scale 2 asks for -400. Near the map's edge the
    // clamp stops short of that.
    ApplyOffset(-(playerIcon->LocalPosition() * Object().LocalScale().x));
}

void TeleportMiniMapClickEvent::Update() {
    const engine::SceneObject& player = engine::Require(Player::Instance.Get(), "player").Object();
    const Vector3 at = player.Position();
    const Vector2 local = WorldToMap(at.x, at.z);
    playerIcon->SetLocalPosition({local.x, local.y, playerIcon->LocalPosition().z});
    // The player's heading about the vertical axis becomes a turn of the flat icon about z, with
    // the sign reversed.
    playerIcon->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -player.Rotation().EulerAngles().y));

    const Vector3 pointer = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        // Recorded for every press, not just those that start a pan, because MapClicked measures
        // its distance from here.
        pressPoint_ = {pointer.x, pointer.y};
        IsTouchBegin = false;
        if (engine::EventSystem* events = engine::EventSystem::Current()) {
            engine::PointerEventData data(events);
            data.position = pressPoint_;
            std::vector<engine::RaycastResult> hits;
            events->RaycastAll(data, hits);
            // Only the first hit counts, so a press that meets another object first starts no pan.
            if (!hits.empty() && hits.front().gameObject && hits.front().gameObject->Name() == kPanTarget) {
                IsTouchBegin = true;
                _begin_point = pointer;
            }
        }
    } else if (engine::Input::GetMouseButton(0) && IsTouchBegin) {
        _move_value = pointer.x - _begin_point.x;
        _move_value2 = pointer.y - _begin_point.y;
        const Vector3 local3 = Object().LocalPosition();
        ApplyOffset({local3.x + _move_value, local3.y + _move_value2, local3.z});
        // Moving the start point makes each step the distance since the last frame. Without it,
        // moves of 10 and then 5 would add 10 and 15 instead of 10 and 5.
        _begin_point = pointer;
    }
}

void TeleportMiniMapClickEvent::MapClicked() {
    Teleport* waiting = teleport.Get();
    // With no teleport waiting the map can be viewed and panned, but clicks do nothing.
    if (!waiting) return;
    engine::Terrain* ground = terrain.Get();
    if (!ground) {
        engine::Log::Warning("TeleportMiniMapClickEvent: no terrain; the click is ignored");
        return;
    }
    const Vector3 pointer = engine::Input::MousePosition();
    const Vector2 screen(pointer.x, pointer.y);
    // A press that became a pan is no click on a destination.
    if (const engine::EventSystem* events = engine::EventSystem::Current())
        if (engine::Vector2::Distance(screen, pressPoint_) >= static_cast<float>(events->PixelDragThreshold())) return;

    const engine::EventSystem* events = engine::EventSystem::Current();
    engine::SceneObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    // The click is measured in the selected object's rectangle, or the button's when nothing is
    // selected. MapToWorld takes the result as map coordinates, so that rectangle must use the
    // same units and origin as the map.
    const engine::RectTransform& rect =
        engine::RectTransform::Of(selected ? *selected : mapBtn->Object());
    const engine::Canvas* canvas = rect.Object().GetComponentInParent<engine::Canvas>();
    Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen,
                                                                        canvas ? canvas->EventCamera() : nullptr, local))
        return;
    Vector2 world = MapToWorld(local);
    // The same two bounds limit both world x and world z, so a click near the edge is pulled
    // inwards rather than refused.
    world.x = std::clamp(world.x, minPos, maxPos);
    world.y = std::clamp(world.y, minPos, maxPos);
    // The terrain's sampled height is above its base: the destination is a world height.
    float height = ground->GetPosition().y + ground->SampleHeight({world.x, 0.0f, world.y});

    if (!IsWalk) {
        const int walk = engine::Layers::NameToLayer("WalkLayer");
        engine::RaycastHit hit;
        // The ray starts at height 300 and reaches down to -100, so a surface outside that span is
        // not found. Walkable ground is in the mask as well as water so that land above the water
        // is hit first and can be refused.
        const bool found = engine::Physics::Raycast({world.x, 300.0f, world.y}, Vector3::Down(), hit, 400.0f,
                                                    engine::Layers::GetMask({"WalkLayer", "Water"}));
        // A refusal returns before the teleport is touched, so it keeps waiting and the player can
        // click again.
        if (!found || hit.collider->Object().Layer() == walk) {
            engine::Require(SpawnManager::Instance.Get(), "spawn manager")
                .SpawnUI("", "Wrong Location", "Please click on the water", "", "");
            return;
        }
        // The destination lies 2 units below the surface hit, replacing the terrain height.
        height = hit.point.y - 2.0f;
    }
    // The destination is written before the start call, so it is in place when the teleport
    // begins.
    waiting->targetPostion = {world.x, height, world.y};
    waiting->TeleportStart();
    // Cleared so that a later click cannot start the same teleport again and the guide stays
    // hidden at the next enabling.
    teleport.Reset();
    engine::Require(UIMainScene::Instance.Get(), "hub").HidePanel(std::string(UIMainScene::Panels::MiniMapPanel));
}
