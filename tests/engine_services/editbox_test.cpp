/*
 * Tests the text box through the same entry point as a keyboard, insertTextAsKeyboard(), and
 * checks the stored text, the shown text and the calls to the delegate. Typed text is filtered by
 * the input mode, changed by the capitals flag and then cut to the length limit before the
 * delegate hears of it. Other tests cover ownership during call-backs, the background picture and
 * the search for the topmost input.
 */
#include "engine/editbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/scale9.h"
#include "engine/texture.h"
#include "tests/support/temp_dir.h"

namespace {

using eng::EditBox;
using eng::RefPtr;
using eng::Size;
using Flag = EditBox::InputFlag;
using Mode = EditBox::InputMode;

// Stores each notice with the text of that moment, so one list shows both the order of the calls
// and when the new text took effect.
class Recorder : public eng::EditBoxDelegate {
  public:
    void editBoxEditingDidBegin(EditBox* box) override { seen.push_back("begin " + box->getText()); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { seen.push_back("changed " + text); }
    void editBoxEditingDidEnd(EditBox* box) override { seen.push_back("end " + box->getText()); }
    void editBoxReturn(EditBox* box) override {
        seen.push_back("return " + box->getText());
        // Takes the box out of its parent in the middle of its own notification, which may drop
        // the last reference to it.
        if (removeOnReturn) box->removeFromParent();
    }
    std::vector<std::string> seen;
    bool removeOnReturn = false;
};

// The returned reference keeps a box without a parent alive for the length of a test.
RefPtr<EditBox> makeBox() {
    return EditBox::create(Size(208, 33), nullptr);
}

TEST(EditBoxTest, KeyboardShapesTheTypedText) {
    // A maximum of 0 means no limit. The limit counts UTF-8 characters: in the second row four
    // characters of three bytes each are cut to three, which leaves nine bytes. Filtering comes
    // before counting, so "a1b2c3d4e5" with limit 4 gives "1234". The capitals rows show that a
    // letter outside ASCII keeps its case.
    struct Case {
        const char* name;
        int maxLength;
        Flag flag;
        Mode mode;
        std::string typed;
        std::string expected;
    } cases[] = {
        {"limit", 8, Flag::Sensitive, Mode::SingleLine, "ABCDEFGHIJ", "ABCDEFGH"},
        {"limit counts characters, not bytes", 3, Flag::Sensitive, Mode::Any,
         "\xE7\x8E\xA9\xE5\xAE\xB6\xE5\x90\x8D\xE5\xAD\x97", "\xE7\x8E\xA9\xE5\xAE\xB6\xE5\x90\x8D"},
        {"limit keeps emoji whole", 2, Flag::Sensitive, Mode::Any, "\xF0\x9F\x8E\xB0\xF0\x9F\x8E\xB0!",
         "\xF0\x9F\x8E\xB0\xF0\x9F\x8E\xB0"},
        {"no limit", 0, Flag::Sensitive, Mode::Any, std::string(100, 'x'), std::string(100, 'x')},
        {"all capitals", 15, Flag::InitialCapsAllCharacters, Mode::SingleLine, "hello w\xC3\xB6rld 42",
         "HELLO W\xC3\xB6RLD 42"},
        {"word capitals", 0, Flag::InitialCapsWord, Mode::Any, "tom  o'neil\nsmith", "Tom  O'neil\nSmith"},
        {"sentence capitals", 0, Flag::InitialCapsSentence, Mode::Any, "hi. there! ok?yes e.g. no",
         "Hi. There! Ok?yes e.g. No"},
        {"capitals before the limit", 5, Flag::InitialCapsAllCharacters, Mode::Any, "abcdefg", "ABCDE"},
        {"numeric keyboard", 0, Flag::Sensitive, Mode::Numeric, "12a3.4-5", "12345"},
        {"decimal keyboard", 0, Flag::Sensitive, Mode::Decimal, "1.5kg", "1.5"},
        {"phone keyboard", 0, Flag::Sensitive, Mode::PhoneNumber, "+86 138-0013x", "+86 138-0013"},
        {"filtered characters do not count", 4, Flag::Sensitive, Mode::Numeric, "a1b2c3d4e5", "1234"},
        {"single line drops newlines", 0, Flag::Sensitive, Mode::SingleLine, "a\nb", "ab"},
        {"any keeps newlines", 0, Flag::Sensitive, Mode::Any, "a\nb", "a\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new box for each row, so no limit, flag or mode carries over from the row before.
        RefPtr<EditBox> box = makeBox();
        box->setMaxLength(c.maxLength);
        box->setInputFlag(c.flag);
        box->setInputMode(c.mode);
        box->insertTextAsKeyboard(c.typed);
        EXPECT_EQ(box->getText(), c.expected);
    }
}

TEST(EditBoxTest, DelegateHearsBeginChangedEndReturn) {
    RefPtr<EditBox> box = makeBox();
    Recorder recorder;
    // Set before the delegate is attached, so it leaves no notice. The typed text then replaces it
    // and is not added to it.
    box->setText("OLDNAME");
    box->setMaxLength(15);
    box->setInputFlag(Flag::InitialCapsAllCharacters);
    box->setDelegate(&recorder);
    // The whole text arrives as one change, already in capitals and cut to 15 characters, so there
    // is a single "changed" entry. The end and return notices follow with that same text.
    box->insertTextAsKeyboard("new chat line that is long");
    EXPECT_THAT(recorder.seen, ::testing::ElementsAre("begin OLDNAME", "changed NEW CHAT LINE T",
                                                      "end NEW CHAT LINE T", "return NEW CHAT LINE T"));
}

TEST(EditBoxTest, DelegateMayRemoveTheBoxWhileNotified) {
    RefPtr<eng::Node> parent = eng::Node::create();
    EditBox* box = EditBox::create(Size(372, 50), nullptr);
    parent->addChild(box);
    Recorder recorder;
    recorder.removeOnReturn = true;
    box->setDelegate(&recorder);
    // After this the removal in the return notice drops the last outside reference while
    // insertTextAsKeyboard() is still running, so that call must keep the box alive itself until
    // it is done. The local pointer must not be used afterwards.
    eng::AutoreleasePool::instance().drain();  // the parent holds the only reference now
    box->insertTextAsKeyboard("bye");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(recorder.seen.back(), "return bye");
}

TEST(EditBoxTest, ShowsPlaceholderOrMaskedText) {
    RefPtr<EditBox> box = makeBox();
    box->setPlaceHolder("Your name");
    box->setFontColor(eng::colors::kBlack);
    EXPECT_EQ(box->describe(), "Your name");
    // The placeholder has a colour of its own; the font colour applies once there is real text.
    EXPECT_NE(box->getLabel()->getColor(), eng::colors::kBlack);
    // Four characters in five bytes, so the mask below shows whether the box counts characters or
    // bytes: it has four dots.
    box->setText("abc\xC3\xA9");
    EXPECT_EQ(box->describe(), "abc\xC3\xA9");
    EXPECT_EQ(box->getLabel()->getString(), "abc\xC3\xA9");
    EXPECT_EQ(box->getLabel()->getColor(), eng::colors::kBlack);
    box->setInputFlag(Flag::Password);
    EXPECT_EQ(box->describe(), "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");
    // Masking changes what is shown, not the stored text.
    EXPECT_EQ(box->getText(), "abc\xC3\xA9");
}

TEST(EditBoxTest, BackgroundIsStretchedToTheBox) {
    test::TempDir dir;
    ASSERT_TRUE(test::writePng(dir.file("bg_id.png"), 30, 20));
    eng::Scale9Sprite* background = eng::Scale9Sprite::create(dir.file("bg_id.png"));
    ASSERT_TRUE(background);
    RefPtr<EditBox> box = EditBox::create(Size(208, 33), background);
    // The box takes the background as its child and stretches it from 30 by 20 to its own size.
    EXPECT_EQ(background->getParent(), box.get());
    EXPECT_EQ(background->getContentSize(), Size(208, 33));
    EXPECT_EQ(box->getContentSize(), Size(208, 33));
    // The texture cache outlives this test, so the picture from the temporary directory is dropped
    // from it here.
    eng::TextureCache::instance().removeAll();
}

TEST(EditBoxTest, IsFoundAsTheTopmostTextInput) {
    RefPtr<eng::Node> scene = eng::Node::create();
    eng::Node* popup = eng::Node::create();
    EditBox* box = EditBox::create(Size(372, 50), nullptr);
    auto* field = eng::TextFieldTTF::textFieldWithPlaceHolder("Phone", "Arial", 18);
    scene->addChild(field, 1);
    // The popup lies above the field, 6 against 1, so the box inside it counts as topmost although
    // it sits one level deeper in the tree.
    scene->addChild(popup, 6);
    popup->addChild(box, 3);
    eng::TextInput* input = eng::findTopmostTextInput(scene);
    // The cast gives both sides the same pointer type, so the comparison is between the same base
    // part of the box.
    ASSERT_EQ(input, static_cast<eng::TextInput*>(box));
    input->insertTextAsKeyboard("hi");
    EXPECT_EQ(box->getText(), "hi");
}

}  // namespace
