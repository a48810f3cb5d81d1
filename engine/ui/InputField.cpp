/*
 * Holds an editable text with focus, a character limit and two linked display components. Text
 * changes after loading pass through Set, which applies the limit, refreshes the label and
 * placeholder, and then raises onValueChanged if asked. A left click or a selection gives focus,
 * TypeText works only while focused, and losing focus through deselection or disabling raises
 * onEndEdit once.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(InputField)

namespace {
// Texts are UTF-8: limits count characters, and typing adds whole characters.
std::size_t CharacterLength(const std::string& text, std::size_t at) {
    // The lead byte gives the length: 0xC3, the start of "é", gives 2. A stray continuation byte
    // counts as one character, and the minimum keeps a sequence cut off at the end inside the
    // text. The result is at least 1 for a valid position, so the loops over it end.
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(n, text.size() - at);
}

int CountCharacters(const std::string& text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); i += CharacterLength(text, i)) ++count;
    return count;
}

// Cuts only between characters: "aéb" with a limit of 2 keeps 3 bytes.
void TruncateCharacters(std::string& text, int limit) {
    std::size_t i = 0;
    for (int n = 0; i < text.size() && n < limit; ++n) i += CharacterLength(text, i);
    text.resize(i);
}
} // namespace

void InputField::Reflect(TypeBuilder<InputField>& t) {
    t.Field("text", &InputField::text_);
    t.Field("characterLimit", &InputField::characterLimit_);
    t.Field("readOnly", &InputField::readOnly_);
    t.Field("textComponent", &InputField::textComponent_);
    t.Field("placeholder", &InputField::placeholder_);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Set(std::string text, bool notify) {
    // Cut before the comparison, so text that differs only beyond the limit counts as unchanged
    // and raises nothing.
    if (characterLimit_ > 0) TruncateCharacters(text, characterLimit_);
    if (text_ == text) return;
    text_ = std::move(text);
    // Done before the event, so listeners find the label and placeholder already up to date.
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit;
    // Applies the new limit to the present text. Listeners hear of it only if something was cut; a
    // limit of 0 or less cuts nothing.
    Set(text_, true);
}

Text* InputField::TextComponent() const {
    return textComponent_.Get();
}

Graphic* InputField::Placeholder() const {
    return placeholder_.Get();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = Ref<Text>(text);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = Ref<Graphic>(placeholder);
    UpdateLabel();
}

// Also called from OnEnable, since a text loaded into the registered field hasn't gone through
// Set.
void InputField::UpdateLabel() const {
    if (Text* label = textComponent_.Get()) label->SetText(text_);
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again returns at once and
    // onEndEdit isn't raised twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::TypeText(const std::string& characters) {
    if (!focused_ || readOnly_) return;
    for (std::size_t i = 0; i < characters.size();) {
        const std::size_t n = CharacterLength(characters, i);
        // Counted anew for each character, because a listener of onValueChanged may have changed
        // the text in between.
        if (characterLimit_ > 0 && CountCharacters(text_) >= characterLimit_) break;
        // Adds one whole character at a time, so typing "ab" raises onValueChanged twice.
        Set(text_ + characters.substr(i, n), true);
        i += n;
    }
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    // Selection alone gives focus. A click that also selects the field reaches ActivateInputField
    // twice, which is harmless as it only sets the flag.
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

} // namespace engine
