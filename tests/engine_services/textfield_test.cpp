/*
 * Checks a text field's keyboard session through the notices it sends. A recording delegate logs
 * attach, insert, delete and detach in order and can turn an insert down, so tests compare both
 * the field's text and that log. Input counts only while the field is attached;
 * insertTextAsKeyboard runs a whole session by itself. The last test searches a node tree for the
 * field drawn on top.
 */
#include "engine/textfield.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ref.h"

namespace {

using eng::RefPtr;
using eng::TextFieldTTF;

// Records the notices; refuses inserts containing `refused`.
class RecordingDelegate : public eng::TextFieldDelegate {
  public:
    bool onTextFieldAttachWithIME(TextFieldTTF*) override { return note("attach"); }
    bool onTextFieldDetachWithIME(TextFieldTTF*) override { return note("detach"); }
    bool onTextFieldInsertText(TextFieldTTF*, const char* text, int len) override {
        // Built from the length, so the piece does not depend on a terminating zero.
        std::string piece(text, static_cast<std::size_t>(len));
        note("insert " + piece);
        // True refuses the insert. The check for empty is needed because an empty string is found
        // at position 0 of every string, which would refuse everything.
        return !refused.empty() && piece.find(refused) != std::string::npos;
    }
    bool onTextFieldDeleteBackward(TextFieldTTF*, const char* text, int len) override {
        return note("delete " + std::string(text, static_cast<std::size_t>(len)));
    }
    // Returns false, which lets the field go on, so a handler can log and answer in one line.
    bool note(const std::string& what) {
        seen.push_back(what);
        return false;
    }
    std::vector<std::string> seen;
    std::string refused;
};

class TextFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        field = TextFieldTTF::textFieldWithPlaceHolder("Phone number", "Arial", 18);
        field->setDelegate(&delegate);
    }
    RefPtr<TextFieldTTF> field;
    RecordingDelegate delegate;
};

TEST_F(TextFieldTest, ShowsThePlaceholderUntilTextIsTyped) {
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->describe(), "Phone number");
    const float placeholderWidth = field->getContentSize().width;
    field->insertTextAsKeyboard("13800138000");
    EXPECT_EQ(field->getString(), "13800138000");
    EXPECT_EQ(field->describe(), "13800138000");
    EXPECT_NE(field->getContentSize().width, placeholderWidth);
    field->setString("");
    EXPECT_EQ(field->describe(), "Phone number");
}

TEST_F(TextFieldTest, KeyboardSessionNotifiesInOrder) {
    field->insertTextAsKeyboard("138");
    EXPECT_THAT(delegate.seen, ::testing::ElementsAre("attach", "insert 138", "detach"));
    EXPECT_FALSE(field->isAttachedWithIME());
    // A second session adds to the text of the first: "138", then "00".
    field->insertTextAsKeyboard("00");
    EXPECT_EQ(field->getString(), "13800");
}

TEST_F(TextFieldTest, DelegateMayRefuseAnInsert) {
    delegate.refused = "-";
    field->insertTextAsKeyboard("138-00");
    // The whole piece is dropped, not just the dash.
    EXPECT_EQ(field->getString(), "");
    field->insertTextAsKeyboard("13800");
    EXPECT_EQ(field->getString(), "13800");
}

TEST_F(TextFieldTest, NewlineClosesTheKeyboard) {
    ASSERT_TRUE(field->attachWithIME());
    // The text before the newline goes in, the newline is offered to the delegate as an insert of
    // its own, then the keyboard detaches and "34" is dropped.
    field->insertText("12\n34");
    EXPECT_EQ(field->getString(), "12");
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_THAT(delegate.seen, ::testing::ElementsAre("attach", "insert 12", "insert \n", "detach"));
}

TEST_F(TextFieldTest, DeleteBackwardRemovesOneWholeCharacter) {
    ASSERT_TRUE(field->attachWithIME());
    // Characters of one, two and three bytes in UTF-8. Deleting single bytes would leave a broken
    // sequence behind.
    field->insertText("a\xC3\xA9\xE4\xB8\xAD");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "a\xC3\xA9");
    field->deleteBackward();
    field->deleteBackward();
    field->deleteBackward();  // empty: nothing to delete, no notice
    EXPECT_EQ(field->getString(), "");
    EXPECT_THAT(delegate.seen, ::testing::ElementsAre("attach", "insert a\xC3\xA9\xE4\xB8\xAD",
                                                      "delete \xE4\xB8\xAD", "delete \xC3\xA9", "delete a"));
}

TEST_F(TextFieldTest, NotAttachedIgnoresInput) {
    field->insertText("12");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "");
    EXPECT_TRUE(delegate.seen.empty());
}

TEST(TopmostTextInputTest, FindsTheLastVisibleInDrawOrder) {
    RefPtr<eng::Node> root = eng::Node::create();
    TextFieldTTF* low = TextFieldTTF::textFieldWithPlaceHolder("low", "Arial", 18);
    TextFieldTTF* high = TextFieldTTF::textFieldWithPlaceHolder("high", "Arial", 18);
    eng::Node* popup = eng::Node::create();
    // The popup has the higher z order, so high is drawn after low although it was added first.
    // Hiding the popup also rules out the field inside it.
    root->addChild(popup, 5);
    popup->addChild(high);
    root->addChild(low, 1);
    EXPECT_EQ(eng::findTopmostTextInput(root), static_cast<eng::TextInput*>(high));
    popup->setVisible(false);
    EXPECT_EQ(eng::findTopmostTextInput(root), static_cast<eng::TextInput*>(low));
    low->setVisible(false);
    EXPECT_EQ(eng::findTopmostTextInput(root), nullptr);
}

}  // namespace
