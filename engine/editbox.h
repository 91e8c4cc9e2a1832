#pragma once
// A one-box text entry on a stretchable background. The keyboard is the
// platform's: headless and in replays text arrives through
// insertTextAsKeyboard, which plays a whole keyboard session.
#include <string>

#include "engine/label.h"
#include "engine/textfield.h"

namespace eng {

class EditBox;
class Scale9Sprite;

class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox*) {}
};

class EditBox : public Node, public TextInput {
  public:
    // What the keyboard offers. Numeric, Decimal and PhoneNumber let through
    // only what such a keyboard has; every mode but Any is one line.
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    // Password shows the text masked; the caps flags capitalise ASCII letters
    // as a shifted keyboard would: every one, each word's first, each sentence's first.
    enum class InputFlag {
        Password,
        Sensitive,
        InitialCapsWord,
        InitialCapsSentence,
        InitialCapsAllCharacters
    };
    enum class KeyboardReturnType { Default, Done, Send, Search, Go };

    // The background is stretched to the size; without one (its picture was
    // missing) the box still works.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

    // Set as given; the limits apply to typing only.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }

    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name) { setFont(name, fontSize_); }
    void setFontSize(float size) { setFont(fontName_, size); }
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceholderFontColor(const Color3B& color);

    // In characters (UTF-8 aware); 0 or less: no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // The player replaces the box's text with `text`: editing begins, the
    // keyboard's mode, capitals and the length limit shape the text, then the
    // delegate hears text changed, editing ended and return, in that order.
    void insertTextAsKeyboard(const std::string& text) override;
    // What typing `typed` leaves in the box (mode, capitals, length limit):
    // a keyboard shows the text so while it is typed.
    std::string shape(const std::string& typed) const;

    // What the box shows: the text (masked for passwords) or the placeholder.
    std::string describe() const override;
    LabelTTF* getLabel() const { return label_; }

    EditBox() = default;

  private:
    void refresh();

    std::string text_;
    std::string placeholder_;
    std::string fontName_ = "Arial";
    float fontSize_ = 20;
    Color3B fontColor_ = colors::kWhite;
    Color3B placeholderColor_ = colors::kGray;
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::Any;
    InputFlag inputFlag_ = InputFlag::Sensitive;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    EditBoxDelegate* delegate_ = nullptr;
    LabelTTF* label_ = nullptr;  // a child
};

}  // namespace eng
