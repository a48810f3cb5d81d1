#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace engine {

// A user-interface text in its rectangle. Headless there is no font: the
// mesh is one quad over the rectangle while there is any text.
class Text : public Graphic {
    ENGINE_TYPE(Text, Graphic)
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);

    static void Reflect(TypeBuilder<Text>& t);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

} // namespace engine
