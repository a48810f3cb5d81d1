/*
 * Stores the content and look of a text placed in the scene. The setters are plain assignments
 * that mark nothing dirty and raise no event, so code that shows the text has to read the current
 * values through the getters.
 */
#pragma once

#include "engine/core/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace engine {

// A text placed in the scene in 3D (not on a canvas), at its object's transform.
class TextMesh final : public Component {
    ENGINE_TYPE(TextMesh, Component)
public:
    // Separate from TextAnchor: this has a horizontal choice alone, while the anchor also has a
    // vertical one.
    enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

    const std::string& GetText() const { return text_; }
    // Taken by value and moved, so a temporary string is handed over without copying its
    // characters.
    void SetText(std::string text) { text_ = std::move(text); }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    float CharacterSize() const { return characterSize_; }
    void SetCharacterSize(float size) { characterSize_ = size; }
    TextAnchor Anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

    static void Reflect(TypeBuilder<TextMesh>& t);

private:
    std::string text_;
    Color color_ = Color::White();
    int fontSize_ = 0;
    float characterSize_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
};

template <>
struct EnumNames<TextMesh::TextAlignment> {
    // Pairs each enumerator with its name; a new alignment needs an entry here too.
    static constexpr std::pair<const char*, TextMesh::TextAlignment> values[] = {
        {"Left", TextMesh::TextAlignment::Left},
        {"Center", TextMesh::TextAlignment::Center},
        {"Right", TextMesh::TextAlignment::Right},
    };
};

} // namespace engine
