#pragma once

#include <string>

#include "engine/selectable.h"
#include "engine/ui_event.h"

namespace engine {

// A one-line text entry. A click focuses it; Input::typeText, typeBackspace and submitText then
// edit it. characterLimit counts UTF-8 characters (0: no limit) and cuts any longer text, set in
// code or typed. With integer entry, typed characters other than digits (and a minus sign at the
// start) are dropped; with letters-and-digits entry, typed characters other than the ASCII
// letters and digits are dropped. Text set in code is kept as given (cut to the limit).
class InputField : public Selectable {
  public:
    enum class ContentType { standard, integerNumber, alphanumeric };

    // An edit starts: the field takes the focus (from a click or focus()), with its text.
    UiEvent<const std::string&> onSelect;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    int characterLimit = 0;
    ContentType contentType = ContentType::standard;

    const std::string& text() const { return text_; }
    // Cut to the limit; notifies onValueChanged when the stored text changes.
    void setText(const std::string& text);
    void setTextWithoutNotify(const std::string& text);

    bool isFocused() const;
    void focus();
    // Ends editing: onEndEdit with the text, focus gone.
    void endEdit();

    void append(const std::string& utf8);
    void backspace();

    bool takesClicks() const override { return true; }
    void OnUiClick() override;

    static std::string cutToCharacters(const std::string& utf8, int limit);
    static int characterCount(const std::string& utf8);

  private:
    // Whether a typed byte may join `kept` under the entry kind (standard takes every byte).
    bool accepts(char c, const std::string& kept) const;

    std::string text_;
};

}  // namespace engine
