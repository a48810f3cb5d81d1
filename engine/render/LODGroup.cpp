/*
 * Registers the LOD group and measures its size from the renderers of all its levels.
 */
#include "engine/render/LODGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(LODGroup)

void LODGroup::Reflect(TypeBuilder<LODGroup>& t) {
    t.Field("lods", &LODGroup::lods_);
    t.Field("size", &LODGroup::size_);
}

void LODGroup::RecalculateBounds() {
    bool any = false;
    Bounds all;
    for (const LOD& lod : lods_)
        for (const Ref<Renderer>& r : lod.renderers) {
            const Renderer* p = r.Get();
            if (!p) continue;
            // The first bounds replace the default ones, which therefore never count.
            if (!any)
                all = p->GetBounds();
            else
                all.Encapsulate(p->GetBounds());
            any = true;
        }
    // Without a live renderer the old size stays; bounds of 4 by 2 by 3 give 4.
    if (any) size_ = all.Size().MaxComponent();
}

} // namespace engine
