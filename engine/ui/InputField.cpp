/*
 * Keeps the edited string and its focus state, and mirrors the string into the text component and
 * placeholder. Setters and typing go through Set, which applies the limit, stores, refreshes the
 * widgets and then notifies. Focus begins in ActivateInputField and ends in DeactivateInputField,
 * which clicks, deselection, disabling and the return key all reach.
 */
#include "engine/ui/InputField.h"

#include <string>

#include "engine/content/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REFLECT(InputField, ENGINE_BASE(engine::Selectable, engine::Behaviour, engine::Component),
               ENGINE_FIELDS(textComponent, placeholder),
               engine_reflect_builder.Field("text", &InputField::text_),
               engine_reflect_builder.Field("characterLimit", &InputField::limit_));

void InputField::set_text(std::string t) {
    Set(std::move(t), true);
}
void InputField::SetTextWithoutNotify(std::string t) {
    Set(std::move(t), false);
}

void InputField::set_characterLimit(int limit) {
    limit_ = std::max(0, limit);
    Set(text_, true);
}

void InputField::Set(std::string t, bool notify) {
    if (limit_ > 0 && Utf16Length(t) > limit_) t = Utf16Prefix(t, limit_);
    if (t == text_) {
        // Unchanged text still refreshes the widgets but notifies nobody, so Update can call this
        // every frame.
        Show();
        return;
    }
    text_ = std::move(t);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (Text* tc = textComponent.Get()) tc->set_text(text_);
    if (Graphic* p = placeholder.Get()) p->set_enabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::current();
        es != nullptr && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so a listener that deactivates the field again returns
    // early and does not raise onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}
void InputField::OnDeselect() {
    DeactivateInputField();
}
void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string t = text_;
    if (Input::GetKeyDown(KeyCode::Backspace) && !t.empty()) {
        // Steps back over UTF-8 continuation bytes to remove a whole code point: for C3 A9 it
        // moves from A9 to C3 and erases both.
        std::size_t end = t.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80) --end;
        t.erase(end);
    }
    for (char c : Input::inputString())
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) t.push_back(c);
    Set(std::move(t), true);
    // Checked after Set, so characters typed in the same frame are part of the text onEndEdit
    // receives.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace engine
