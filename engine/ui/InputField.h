#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine {

class Graphic;
class Text;

// A one-line text entry. Selecting it (a press, or the event system) gives it
// the keyboard focus; typed text is appended while it is focused and not read
// only, up to the character limit (0: none). Every change of the text raises
// onValueChanged with the new text (typing raises it once per character);
// losing the focus (deselection, or ending the edit) raises onEndEdit. The
// text component shows the text and the placeholder shows while it is empty.
class InputField final : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(InputField, Selectable)
public:
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    Text* TextComponent() const;
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const;
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit: the focus goes and onEndEdit reports the text.
    void DeactivateInputField();
    // Types characters one by one, as a keyboard would (nothing unless focused).
    void TypeText(const std::string& characters);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<InputField>& t);

private:
    void Set(std::string text, bool notify);
    void UpdateLabel() const;

    std::string text_;
    int characterLimit_ = 0;
    bool readOnly_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

} // namespace engine
