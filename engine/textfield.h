#pragma once
// Keyboard text entry. TextInput is what a keyboard types into (the replay
// driver's `edit`, SDL text input); EditBox and TextFieldTTF implement it.
// TextFieldTTF is a label with a placeholder that talks to an input method.
#include <string>

#include "engine/label.h"

namespace eng {

class TextInput {
  public:
    virtual ~TextInput() = default;
    // Types text as a keyboard session would, from opening to closing it,
    // notifying the delegate on the way.
    virtual void insertTextAsKeyboard(const std::string& text) = 0;
};

// The text input drawn last (topmost) in the subtree, among visible nodes; nullptr if none.
TextInput* findTopmostTextInput(Node* root);

class TextFieldTTF;

// Each notice may refuse by returning true (classic convention).
class TextFieldDelegate {
  public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextFieldTTF*) { return false; }
    virtual bool onTextFieldDetachWithIME(TextFieldTTF*) { return false; }
    virtual bool onTextFieldInsertText(TextFieldTTF*, const char* /*text*/, int /*len*/) { return false; }
    virtual bool onTextFieldDeleteBackward(TextFieldTTF*, const char* /*deleted*/, int /*len*/) {
        return false;
    }
};

class TextFieldTTF : public LabelTTF, public TextInput {
  public:
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                  float fontSize);
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                  TextHAlignment alignment, const std::string& fontName,
                                                  float fontSize);
    bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize);

    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* getDelegate() const { return delegate_; }

    // The typed text; the label shows the placeholder while it is empty.
    void setString(const std::string& text) override;
    const std::string& getString() const override { return input_; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setColorSpaceHolder(const Color3B& color) { placeholderColor_ = color; }
    const Color3B& getColorSpaceHolder() const { return placeholderColor_; }
    std::size_t getCharCount() const;

    // Opening and closing the keyboard; false when the delegate refuses.
    bool attachWithIME();
    bool detachWithIME();
    bool isAttachedWithIME() const { return attached_; }
    // Input method calls while attached. Text up to a newline is inserted; a
    // newline, offered to the delegate as an insert of "\n", closes the keyboard.
    void insertText(const std::string& text);
    void deleteBackward();  // one character

    // Attach, insert the text after what is there, detach.
    void insertTextAsKeyboard(const std::string& text) override;

    TextFieldTTF() = default;

  private:
    void refresh();

    TextFieldDelegate* delegate_ = nullptr;
    std::string input_;
    std::string placeholder_;
    Color3B placeholderColor_{127, 127, 127};
    bool attached_ = false;
};

}  // namespace eng
