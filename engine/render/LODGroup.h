#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {

// One level of detail: shown while the object covers at least this share of the screen height.
struct LOD {
    ENGINE_STRUCT(LOD)
    float screenRelativeTransitionHeight = 0.0f;
    float fadeTransitionWidth = 0.0f;
    std::vector<Ref<Renderer>> renderers;

    static void Reflect(TypeBuilder<LOD>& t) {
        t.Field("screenRelativeTransitionHeight", &LOD::screenRelativeTransitionHeight);
        t.Field("fadeTransitionWidth", &LOD::fadeTransitionWidth);
        t.Field("renderers", &LOD::renderers);
    }
};

// Levels of detail of an object, kept as data (nothing switches renderers).
class LODGroup : public Component {
    ENGINE_TYPE(LODGroup, Component)
public:
    const std::vector<LOD>& GetLODs() const { return lods_; }
    void SetLODs(std::vector<LOD> lods) { lods_ = std::move(lods); }
    int LodCount() const { return static_cast<int>(lods_.size()); }
    float Size() const { return size_; }
    void SetSize(float s) { size_ = s; }
    // -1 lets the group choose again.
    void ForceLOD(int index) { forced_ = index; }
    int ForcedLOD() const { return forced_; }
    // Size = the largest side of the world box around every renderer of every level.
    void RecalculateBounds();

    static void Reflect(TypeBuilder<LODGroup>& t);

private:
    std::vector<LOD> lods_;
    float size_ = 1.0f;
    int forced_ = -1;
};

} // namespace engine
