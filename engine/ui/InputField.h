#pragma once
#include <string>

#include "engine/base/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace reflect {
class TypeInfo;
}
class Graphic;
class Text;

// A single-line text entry. Clicking it starts editing; typed text (Input::inputString) is appended,
// backspace deletes the last character, return or a press elsewhere ends the edit (onEndEdit).
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IDeselectHandler,
                   public ISelectHandler {
public:
    const char* TypeName() const override { return "InputField"; }

    MulticastDelegate<void(const std::string&)> onValueChanged;
    MulticastDelegate<void(const std::string&)> onEndEdit;
    Weak<Text> textComponent;
    Weak<Graphic> placeholder;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; notifies onValueChanged when it changes.
    void set_text(std::string t);
    void SetTextWithoutNotify(std::string t);
    // In UTF-16 units; 0 means no limit. Shortens the current text when needed.
    int characterLimit() const { return limit_; }
    void set_characterLimit(int limit);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override {}
    void OnDeselect() override;
    void Update() override;

protected:
    void Awake() override { Set(text_, false); }
    void OnDisable() override;

private:
    friend const reflect::TypeInfo& EngineReflectType(InputField*);
    void Set(std::string t, bool notify);
    void Show();
    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
};

}  // namespace engine
