/*
 * Edits a UTF-8 string stored as bytes. Typed bytes pass the filter in append, and edits that
 * notify go through setText, which cuts, compares and stores before it raises onValueChanged. The
 * focus is kept in the world's Input, not here, so isFocused asks it. Events are raised inside the
 * world's guard, after the state has changed.
 */
#include "engine/input_field.h"

#include "engine/input.h"
#include "engine/world.h"

namespace engine {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx; any other byte counts as the start of a
// character.
bool startsCharacter(unsigned char byte) {
    return (byte & 0xC0) != 0x80;
}
}  // namespace

int InputField::characterCount(const std::string& utf8) {
    int count = 0;
    for (unsigned char byte : utf8)
        if (startsCharacter(byte)) ++count;
    return count;
}

std::string InputField::cutToCharacters(const std::string& utf8, int limit) {
    if (limit <= 0) return utf8;
    int count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // The count rises only at a start byte. With limit 2, "aéb" (4 bytes) is cut at index 3
        // and keeps "aé".
        if (startsCharacter(static_cast<unsigned char>(utf8[i])) && count++ == limit)
            return utf8.substr(0, i);
    }
    return utf8;
}

void InputField::setText(const std::string& text) {
    std::string cut = cutToCharacters(text, characterLimit);
    if (cut == text_) return;
    text_ = cut;
    // Handlers get the local copy, since one that sets the text again would change text_ under the
    // others.
    world().guard(className(), [&] { onValueChanged.invoke(cut); });
}

void InputField::setTextWithoutNotify(const std::string& text) {
    text_ = cutToCharacters(text, characterLimit);
}

bool InputField::isFocused() const {
    return Input::of(world()).focusedField() == this;
}

void InputField::focus() {
    if (isFocused()) return;
    Input::of(world()).setFocusedField(this);
    const std::string text = text_;
    world().guard(className(), [&] { onSelect.invoke(text); });
}

void InputField::endEdit() {
    if (!isFocused()) return;
    // Focus goes before the event, so a nested endEdit returns at once.
    Input::of(world()).setFocusedField(nullptr);
    const std::string text = text_;
    world().guard(className(), [&] { onEndEdit.invoke(text); });
}

void InputField::append(const std::string& utf8) {
    if (contentType == ContentType::standard) {
        setText(text_ + utf8);
        return;
    }
    std::string kept = text_;
    // Each byte is tested against what is kept so far: in integer entry, "1-2" typed into an empty
    // field gives "12".
    for (char c : utf8)
        if (accepts(c, kept)) kept.push_back(c);
    setText(kept);
}

bool InputField::accepts(char c, const std::string& kept) const {
    const bool digit = c >= '0' && c <= '9';
    switch (contentType) {
        case ContentType::integerNumber:
            return digit || (c == '-' && kept.empty());
        case ContentType::alphanumeric:
            return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case ContentType::standard:
            break;
    }
    return true;
}

void InputField::backspace() {
    if (text_.empty()) return;
    // Backs up to a start byte, so a multi-byte character is removed whole.
    std::size_t start = text_.size() - 1;
    while (start > 0 && !startsCharacter(static_cast<unsigned char>(text_[start]))) --start;
    setText(text_.substr(0, start));
}

void InputField::OnUiClick() {
    if (isInteractable()) focus();
}

}  // namespace engine
