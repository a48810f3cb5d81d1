#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Terrain;
} // namespace engine
class MiniMapElement;
class Teleport;

// The world map: the whole terrain as a square of 720 x 720 UI units (this
// object's local origin is its centre), the player's marker and heading, and
// fixed icons for marked objects. It pans by dragging from the map image
// (named "Map") and zooms by a slider. While a teleport waits (set by the
// teleport skill), a click on the map sends the player to the clicked point.
//
// A world point (x, z) lies at local (x * 720 / terrainWidth - 360,
// z * 720 / terrainHight - 360).
class TeleportMiniMapClickEvent : public engine::Component {
    ENGINE_TYPE(TeleportMiniMapClickEvent, engine::Component)
public:
    static constexpr float kMapSize = 720.0f;
    static constexpr float kHalf = 360.0f;
    static constexpr float kIconSize = 60.0f;
    static constexpr const char* kPanTarget = "Map";

    engine::AssetRef<engine::Template> IconTemplate;
    engine::Ref<engine::SceneObject> IconParent;
    engine::Ref<engine::Button> mapBtn;
    engine::Ref<engine::SceneObject> playerIcon;
    engine::Ref<engine::SceneObject> GuidePoint;
    // The waiting teleport, set by the teleport skill.
    engine::Ref<Teleport> teleport;
    float terrainWidth = 2048.0f;
    float terrainHight = 2048.0f;
    float minPos = 100.0f;
    float maxPos = 1945.0f;
    // False: the destination must be water.
    bool IsWalk = true;
    engine::Ref<engine::Terrain> terrain;
    engine::Vector3 _begin_point;
    bool IsTouchBegin = false;
    float _move_value = 0.0f;
    float _move_value2 = 0.0f;
    // The map's local offset (pan).
    engine::Vector3 SetVec;

    engine::Vector2 WorldToMap(float x, float z) const;
    engine::Vector2 MapToWorld(const engine::Vector2& local) const;

    void AddIcon(MiniMapElement& element);
    // Zoom slider: scale 2 x value + 1.
    void ValueChanged(float value);
    // Centres the player's marker.
    void ResetCenter();
    void MapClicked();

    void Start() override;
    void OnEnable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<TeleportMiniMapClickEvent>& t);

private:
    // Keeps the pan within the zoomed map and applies it.
    void ApplyOffset(engine::Vector3 offset);
    engine::Vector2 pressPoint_;
};
