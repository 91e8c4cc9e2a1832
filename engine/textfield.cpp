/*
 * Keeps typed text apart from what the label draws: input_ holds the text, and refresh() shows it,
 * or the placeholder while it is empty. Typing and deleting work only between attachWithIME and
 * detachWithIME, and the delegate may veto each of these steps before the field changes. setString
 * bypasses both the attachment and the delegate. insertTextAsKeyboard runs a whole session in one
 * call.
 */
#include "engine/textfield.h"

#include "engine/font.h"

namespace eng {

TextInput* findTopmostTextInput(Node* root) {
    TextInput* found = nullptr;
    if (!root) return nullptr;
    // Each later match overwrites the earlier one, so the last input visited wins.
    root->visit([&found](Node& node, const VisitInfo&) {
        if (auto* input = dynamic_cast<TextInput*>(&node)) found = input;
    });
    return found;
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder,
                                                     const std::string& fontName, float fontSize) {
    return textFieldWithPlaceHolder(placeholder, Size(), TextHAlignment::Left, fontName, fontSize);
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
    return createWith(new TextFieldTTF(), [&](TextFieldTTF& field) {
        return field.initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize);
    });
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                       TextHAlignment alignment, const std::string& fontName,
                                       float fontSize) {
    placeholder_ = placeholder;
    if (!LabelTTF::init("", fontName, fontSize, dimensions, alignment, TextVAlignment::Top)) return false;
    refresh();
    return true;
}

void TextFieldTTF::refresh() {
    showText(input_.empty() ? placeholder_ : input_);
}

void TextFieldTTF::setString(const std::string& text) {
    input_ = text;
    refresh();
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    refresh();
}

// Counts characters, not bytes: "é" takes two bytes in input_ but counts once.
std::size_t TextFieldTTF::getCharCount() const {
    return utf8Length(input_);
}

bool TextFieldTTF::attachWithIME() {
    if (attached_) return true;
    // attached_ is still false while the delegate decides, and a field already attached does not
    // ask again.
    if (delegate_ && delegate_->onTextFieldAttachWithIME(this)) return false;
    attached_ = true;
    return true;
}

bool TextFieldTTF::detachWithIME() {
    if (!attached_) return true;
    if (delegate_ && delegate_->onTextFieldDetachWithIME(this)) return false;
    attached_ = false;
    return true;
}

void TextFieldTTF::insertText(const std::string& text) {
    if (!attached_) return;
    const std::size_t newline = text.find('\n');
    // For "ab\ncd" the piece is "ab", the newline is then offered on its own, and "cd" is dropped.
    // Without a newline the piece is the whole text.
    const std::string piece = text.substr(0, newline);
    if (!piece.empty() && !(delegate_ && delegate_->onTextFieldInsertText(this, piece.c_str(),
                                                                          static_cast<int>(piece.size())))) {
        input_ += piece;
        refresh();
    }
    if (newline == std::string::npos) return;
    // A refusal here keeps the keyboard open.
    if (delegate_ && delegate_->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void TextFieldTTF::deleteBackward() {
    if (!attached_ || input_.empty()) return;
    // Back over continuation bytes to the start of the last character.
    std::size_t start = input_.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(input_[start]) & 0xC0) == 0x80) --start;
    // In "aé" (bytes 61 C3 A9) the loop steps back from A9 and stops at C3, so both bytes of the
    // last character go.
    const std::string deleted = input_.substr(start);
    if (delegate_ &&
        delegate_->onTextFieldDeleteBackward(this, deleted.c_str(), static_cast<int>(deleted.size()))) {
        return;
    }
    input_.erase(start);
    refresh();
}

void TextFieldTTF::insertTextAsKeyboard(const std::string& text) {
    if (!attachWithIME()) return;
    insertText(text);
    // If a newline already closed the keyboard, this returns at once without a second notice.
    detachWithIME();
}

}  // namespace eng
