/*
 * Holds a text with its size and alignment, and marks the mesh for rebuilding only when a setter
 * really changes one of them.
 */
#include "engine/ui/Text.h"

#include "engine/scene/TypeRegistration.h"
#include "engine/ui/SetProperty.h"

namespace engine {

ENGINE_REGISTER(Text)

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text_);
    t.Field("fontSize", &Text::fontSize_);
    t.Field("alignment", &Text::alignment_);
}

void Text::SetText(std::string text) {
    if (SetProperty(text_, text)) SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    if (SetProperty(fontSize_, size)) SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (SetProperty(alignment_, alignment)) SetVerticesDirty();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    // Adds no geometry for an empty text; otherwise the base class fills the mesh.
    if (text_.empty()) return;
    Graphic::OnPopulateMesh(vh);
}

} // namespace engine
