// The chat: a new line from the server as a bubble for three seconds, and
// the chat popup with the server's list of lines and a box to send one.
#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/scale9.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "fight/fight.h"
#include "fight/host_messages.h"
#include "frame/analytics_labels.h"
#include "frame/scene_ui.h"
#include "frame/text_table.h"

namespace {

constexpr int kArrowTag = 10;
constexpr int kLineTag = 12;
constexpr float kInsideLeft = 150;
constexpr float kInsideRight = 650;

}  // namespace

void Fight::ChatMessage(const std::string& text) {
    if (!ChatMessa) return;
    ChatMessa = false;
    bubble_ = addSprite(this, "slot/fight/dialog_hall.png", 201, 312, 5);
    bubble_->setAnchorPoint({0.0f, 0.5f});
    bubbleText_ = addText(this, text, 18, {196, 5, 18}, 228, 312, 5, {0.0f, 0.5f});
    scheduleOnce(&Fight::ChatMessageback, 3.0f);
}

void Fight::ChatMessageback(float) {
    if (bubble_) bubble_->removeFromParent();
    if (bubbleText_) bubbleText_->removeFromParent();
    bubble_ = nullptr;
    bubbleText_ = nullptr;
    ChatMessa = true;
}

void Fight::ChatPopup() {
    if (chatOpen) return;
    chatOpen = true;
    updateBackKey();
    setTouchEnabled(true);
    menu_->setEnabled(false);

    chat_ = eng::Layer::create();
    addChild(chat_, 6);
    addSprite(chat_, "slot/public/bg_black.png", 400, 240, 0);
    addSprite(chat_, "slot/public/bg_popup.png", 400, 240, 0, 0.821f, 0.83f);
    addSprite(chat_, "slot/fight/btn_tab_green.png", 280, 118, 2, 1, 0.6f)->setFlipX(true);
    addSprite(chat_, "slot/fight/btn_tab_green.png", 518, 118, 2, 1, 0.6f);
    addText(chat_, TextTable::text("Chattext"), 24, {128, 78, 18}, 400, 118, 3);
    addSprite(chat_, "slot/fight/bg_input_makers.png", 399, 346, 2, 0.9935f, 1)->setFlipX(true);

    if (eng::Scale9Sprite* box = eng::Scale9Sprite::create("slot/fight/bg_inputbox_makers.png")) {
        // Inside the panel's left edge, up to the send button.
        chatBox_ = eng::EditBox::create(eng::Size(340, 50), box);
        chatBox_->setPosition(frame_.at(358, 349));
        frame_.fit(chatBox_);
        chatBox_->setText("");
        chatBox_->setMaxLength(15);
        chatBox_->setFontSize(18);
        chatBox_->setFontColor({0, 0, 0});
        chatBox_->setInputMode(eng::EditBox::InputMode::SingleLine);
        chatBox_->setInputFlag(eng::EditBox::InputFlag::InitialCapsAllCharacters);
        chatBox_->setReturnType(eng::EditBox::KeyboardReturnType::Done);
        chatBox_->setDelegate(this);
        chat_->addChild(chatBox_, 3);
    }

    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    chat_->addChild(menu, 2);
    if (eng::MenuItem* send =
            eng::MenuItemImage::create("slot/fight/btn_golden.png", "slot/fight/btn_golden_press.png",
                                       eng::menuSelector(this, &Fight::chatCallback))) {
        send->setTag(kSendTag);
        send->setPosition(frame_.at(592, 349));
        frame_.fit(send);
        menu->addChild(send);
    }
    layout().button(
        menu, [this](eng::Ref*) { closeChat(); }, "slot/public/btn_close.png", "", kChatCloseTag, 620, 126,
        0.8f);
    addSprite(chat_, "slot/fight/words_send.png", 592, 349, 3);

    chatTable_ = eng::TableView::create(this, eng::Size(460 * frame_.sx, 182 * frame_.sy));
    chatTable_->setDirection(eng::ScrollViewDirection::Vertical);
    chatTable_->setPosition(170 * frame_.sx, 163 * frame_.sy);
    chatTable_->setDelegate(this);
    chatTable_->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    chat_->addChild(chatTable_, 1);
    showNewestLines();
    schedule(&Fight::updateMsg, 1.0f);
}

void Fight::chatCallback(eng::Ref*) {
    playEffect("slot/bet.wav");
    lastChatText = chatBox_ ? chatBox_->getText() : "";
    fightmsg::sendChat(lastChatText);
    if (chatBox_) chatBox_->setText("");
    JNImethod::UMengPoint("40", analytics::coinBandLabel(table_->coins()));
}

void Fight::updateMsg(float) {
    if (!jnihost::NewMes) return;
    jnihost::NewMes = false;
    showNewestLines();
}

void Fight::showNewestLines() {
    if (!chatTable_) return;
    chatTable_->reloadData();
    // The newest line is the last: the list shows its end.
    chatTable_->setContentOffset(chatTable_->maxContainerOffset());
}

void Fight::ccTouchesEnded(const eng::TouchSet& touches) {
    if (!chatOpen) return;
    for (const eng::Touch* touch : touches) {
        const float x = touch->getLocation().x / frame_.sx;
        if (x < kInsideLeft || x > kInsideRight) {
            closeChat();
            return;
        }
    }
}

void Fight::closeChat() {
    if (chat_) chat_->removeFromParent();
    chat_ = nullptr;
    chatBox_ = nullptr;
    chatTable_ = nullptr;
    chatOpen = false;
    updateBackKey();
    setTouchEnabled(false);
    menu_->setEnabled(true);
    unschedule(&Fight::updateMsg);
}

unsigned Fight::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned>(jnihost::ChatMsgs.size());
}

eng::Size Fight::cellSizeForTable(eng::TableView*) {
    return {frame_.W, 42 * frame_.sy};
}

eng::TableViewCell* Fight::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    const std::string line = idx < jnihost::ChatMsgs.size() ? jnihost::ChatMsgs[idx] : std::string();
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = eng::TableViewCell::create();
        if (eng::Sprite* arrow = eng::Sprite::create("slot/fight/arrow_chat2.png")) {
            arrow->setAnchorPoint({0.0f, 0.5f});
            arrow->setPosition(5, 20);
            arrow->setTag(kArrowTag);
            cell->addChild(arrow);
        }
        eng::LabelTTF* label = eng::LabelTTF::create(line, "Arial", 22, eng::Size(430, 30),
                                                     eng::TextHAlignment::Left, eng::TextVAlignment::Top);
        label->setShrinkToFit(ui::kSmallestText);
        label->setAnchorPoint({0.0f, 0.5f});
        label->setPosition(10, 17);
        label->setColor({128, 78, 18});
        label->setTag(kLineTag);
        cell->addChild(label);
        return cell;
    }
    if (auto* arrow = dynamic_cast<eng::Sprite*>(cell->getChildByTag(kArrowTag))) {
        if (eng::Texture* texture = eng::TextureCache::instance().addImage("slot/fight/arrow_chat2.png")) {
            arrow->setTexture(texture);
        }
    }
    if (auto* label = dynamic_cast<eng::LabelTTF*>(cell->getChildByTag(kLineTag))) label->setString(line);
    return cell;
}

void Fight::tableCellHighlight(eng::TableView*, eng::TableViewCell*) {
    eng::log("fight: chat line highlighted");
}
