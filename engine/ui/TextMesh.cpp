/*
 * Registers the 3D text type and binds its private members to the field names used by reflection.
 */
#include "engine/ui/TextMesh.h"

#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(TextMesh)

void TextMesh::Reflect(TypeBuilder<TextMesh>& t) {
    t.Field("text", &TextMesh::text_);
    t.Field("color", &TextMesh::color_);
    t.Field("fontSize", &TextMesh::fontSize_);
    t.Field("characterSize", &TextMesh::characterSize_);
    t.Field("anchor", &TextMesh::anchor_);
    t.Field("alignment", &TextMesh::alignment_);
}

} // namespace engine
