#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class Camera;
class SpriteRenderer;
} // namespace engine

// Fits sprites to the view of the orthographic camera on its own object: each
// member is scaled to the view's height or width by its fill model.
class SpriteAdapter : public engine::Component {
    ENGINE_TYPE(SpriteAdapter, engine::Component)
public:
    // When members are fitted again after creation.
    enum class EUpdateType { UpdateOnAwake = 0, UpdateOnViewportChanged = 1, UpdateAlways = 2 };
    // ShowAll: the whole sprite shows; Full: the sprite covers the view; or one axis fitted.
    enum class EFillModel { ShowAll = 0, Full = 1, WithHeight = 2, WithWidth = 3 };

    struct SpriteInfo {
        ENGINE_STRUCT(SpriteInfo)
        engine::Ref<engine::SpriteRenderer> Value;
        EFillModel Model = EFillModel::ShowAll;
        static void Reflect(engine::TypeBuilder<SpriteInfo>& t);
    };

    EUpdateType TickType = EUpdateType::UpdateOnAwake;
    std::vector<SpriteInfo> Members;
    engine::Ref<engine::Camera> Viewport;
    // The camera's aspect at the last fitting.
    float ScreenRatio = 0.0f;

    void Awake() override;
    void Update() override;
    void AdaptAll();
    void Adapt(const SpriteInfo& member);

    static void Reflect(engine::TypeBuilder<SpriteAdapter>& t);
};

template <>
struct engine::EnumNames<SpriteAdapter::EUpdateType> {
    using T = SpriteAdapter::EUpdateType;
    static constexpr std::pair<const char*, T> values[] = {
        {"UpdateOnAwake", T::UpdateOnAwake},
        {"UpdateOnViewportChanged", T::UpdateOnViewportChanged},
        {"UpdateAlways", T::UpdateAlways},
    };
};

template <>
struct engine::EnumNames<SpriteAdapter::EFillModel> {
    using M = SpriteAdapter::EFillModel;
    static constexpr std::pair<const char*, M> values[] = {
        {"ShowAll", M::ShowAll}, {"Full", M::Full}, {"WithHeight", M::WithHeight}, {"WithWidth", M::WithWidth}};
};
