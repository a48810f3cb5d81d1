/*
 * Awake takes the camera from the component's own object and fits every member once; Update then
 * repeats the fit according to TickType. Each fit compares the view with a renderer's current
 * bounds and multiplies the object's current scale by the ratio, so StartScale-like base values
 * are not needed or stored.
 */
#include "game/ui/game/layout/SpriteAdapter.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(SpriteAdapter)

void SpriteAdapter::SpriteInfo::Reflect(engine::TypeBuilder<SpriteInfo>& t) {
    t.Field("Value", &SpriteInfo::Value);
    t.Field("Model", &SpriteInfo::Model);
}

void SpriteAdapter::Reflect(engine::TypeBuilder<SpriteAdapter>& t) {
    t.Field("TickType", &SpriteAdapter::TickType);
    t.Field("Members", &SpriteAdapter::Members);
    t.Field("Viewport", &SpriteAdapter::Viewport);
    t.Field("ScreenRatio", &SpriteAdapter::ScreenRatio);
}

void SpriteAdapter::Awake() {
    Viewport = Object().GetComponent<engine::Camera>();
    AdaptAll();
}

void SpriteAdapter::Update() {
    if (TickType == EUpdateType::UpdateAlways ||
        (TickType == EUpdateType::UpdateOnViewportChanged && Viewport->Aspect() != ScreenRatio))
        AdaptAll();
}

void SpriteAdapter::AdaptAll() {
    const engine::Camera& camera = *Viewport;
    for (const SpriteInfo& member : Members) Adapt(member);
    // Stored after the fit so that Update can detect a new aspect. A change of orthographic size
    // alone triggers no refit in UpdateOnViewportChanged.
    ScreenRatio = camera.Aspect();
}

void SpriteAdapter::Adapt(const SpriteInfo& member) {
    const engine::Camera& camera = *Viewport;
    engine::SpriteRenderer& renderer = *member.Value;
    const engine::Sprite* sprite = renderer.GetSprite().get();
    const engine::Texture2D* texture = sprite ? sprite->GetTexture().get() : nullptr;
    const engine::Vector3 size = renderer.GetBounds().Size();
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0 || size.x <= 0.0f || size.y <= 0.0f) {
        // No picture to measure: scaling by it would give an infinite or undefined scale.
        engine::Log::Warning("SpriteAdapter: '" + renderer.Object().Name() +
                             "' has no sprite or empty bounds; it is left as it is");
        return;
    }
    // The orthographic size is half the view's height, hence the doubling; the width follows from
    // the aspect.
    const float view = 2.0f * camera.OrthographicSize();
    const float a = camera.Aspect();
    const float s = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    // The texture's aspect picks the axis. With an aspect of 1.778 and a square sprite, ShowAll
    // fits the height, leaving the sides free, while Full fits the width and lets the sprite run
    // past the top and bottom.
    const bool toHeight = member.Model == EFillModel::WithHeight || (member.Model == EFillModel::ShowAll && a >= s) ||
                          (member.Model == EFillModel::Full && s > a);
    const float factor = toHeight ? view / size.y : view * a / size.x;
    engine::SceneObject& o = renderer.Object();
    o.SetLocalScale(o.LocalScale() * factor);
}
