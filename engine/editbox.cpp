/*
 * Keeps a box's text and drives the label that displays it. Keyboard input enters at
 * insertTextAsKeyboard, where shape filters, capitalises and cuts it before setText stores it;
 * text set by code goes straight to setText. Changes to text, placeholder, colours or flag end in
 * refresh, which hands the label the string from describe and the colour to match. The label is
 * made in initWithSizeAndBackgroundSprite, so that must have run before those setters or setFont
 * are called.
 */
#include "engine/editbox.h"

#include <string_view>

#include "engine/font.h"
#include "engine/log.h"
#include "engine/scale9.h"

namespace eng {
namespace {

constexpr float kPadding = 5;  // text inset from the box's left edge
constexpr char32_t kMask = U'\u25CF';

bool allowedBy(EditBox::InputMode mode, char32_t c) {
    const bool digit = c >= '0' && c <= '9';
    switch (mode) {
        case EditBox::InputMode::Numeric:
            return digit;
        case EditBox::InputMode::Decimal:
            return digit || c == '.';
        case EditBox::InputMode::PhoneNumber:
            return digit || std::u32string_view(U"+*#()-,; ").find(c) != std::u32string_view::npos;
        case EditBox::InputMode::Any:
            return true;
        // EmailAddress, Url and SingleLine land here: they refuse the newline and accept every
        // other character.
        default:
            return c != '\n';
    }
}

char32_t upper(char32_t c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    return createWith(new EditBox(),
                      [&](EditBox& box) { return box.initWithSizeAndBackgroundSprite(size, background); });
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    if (background) {
        background->setPreferredSize(size);
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        background->setPosition(Vec2(size.width / 2, size.height / 2));
        addChild(background, 0);
    } else {
        warn("EditBox: no background picture; the box works without it");
    }
    label_ = LabelTTF::create("", fontName_, fontSize_, Size(), TextHAlignment::Left, TextVAlignment::Center);
    label_->setAnchorPoint(Vec2(0, 0.5f));
    // With the anchor at its left middle, the label starts at x = 5 and longer text extends to the
    // right.
    label_->setPosition(Vec2(kPadding, size.height / 2));
    addChild(label_, 1);
    refresh();
    return true;
}

void EditBox::refresh() {
    const bool empty = text_.empty();
    std::string shown = describe();
    label_->setString(shown);
    // The stored text decides, not the shown string, because a placeholder is usually a non-empty
    // string too.
    label_->setColor(empty ? placeholderColor_ : fontColor_);
}

std::string EditBox::describe() const {
    if (text_.empty()) return placeholder_;
    if (inputFlag_ != InputFlag::Password) return text_;
    // One mask per character, not per byte: "añb" is four bytes long but shows three masks.
    return encodeUtf8(std::u32string(utf8Length(text_), kMask));
}

void EditBox::setText(const std::string& text) {
    text_ = text;
    refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void EditBox::setFont(const std::string& name, float size) {
    fontName_ = name;
    fontSize_ = size;
    label_->setFontName(name);
    label_->setFontSize(size);
}

void EditBox::setFontColor(const Color3B& color) {
    fontColor_ = color;
    refresh();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderColor_ = color;
    refresh();
}

void EditBox::setInputFlag(InputFlag flag) {
    inputFlag_ = flag;
    refresh();
}

// With InitialCapsSentence "hi. bob" becomes "Hi. Bob": the stop sets afterStop, the blank turns
// that into sentenceStart, and b is raised. In "a.b" no blank follows the stop, so b stays small.
std::string EditBox::shape(const std::string& typed) const {
    std::u32string out;
    bool wordStart = true;
    bool sentenceStart = true;
    bool afterStop = false;  // a sentence starts after . ! or ? and a blank
    for (char32_t c : decodeUtf8(typed)) {
        // Refused characters use up none of the limit and leave the word state alone: in Numeric
        // mode with a limit of 3, "1a234" gives "123".
        if (!allowedBy(inputMode_, c)) continue;
        if (maxLength_ > 0 && out.size() >= static_cast<std::size_t>(maxLength_)) break;
        const bool caps = inputFlag_ == InputFlag::InitialCapsAllCharacters ||
                          (inputFlag_ == InputFlag::InitialCapsWord && wordStart) ||
                          (inputFlag_ == InputFlag::InitialCapsSentence && sentenceStart);
        out += caps ? upper(c) : c;
        if (isSpace(c)) {
            wordStart = true;
            // Blanks leave afterStop and a pending sentenceStart as they are, so several blanks
            // after a stop, or before the first word, still lead to a capital.
            sentenceStart = sentenceStart || afterStop;
        } else {
            // Any non-blank character uses up the start, so "(abc" gets no capital under
            // InitialCapsWord.
            wordStart = sentenceStart = false;
            afterStop = c == '.' || c == '!' || c == '?';
        }
    }
    return encodeUtf8(out);
}

void EditBox::insertTextAsKeyboard(const std::string& text) {
    RefPtr<EditBox> keep(this);  // a delegate may remove the box while it is notified
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
    setText(shape(text));
    // The delegate is tested again before each call, as a callback may have cleared it through
    // setDelegate. The text goes by reference, so calling setText inside this callback changes the
    // string the delegate was handed.
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    if (delegate_) delegate_->editBoxReturn(this);
}

}  // namespace eng
