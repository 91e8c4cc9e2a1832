// The chat: a new line from the server as a bubble for three seconds, and
// the chat popup with the server's list of lines and a box to send one.
#include <functional>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/scale9.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "fight/fight.h"
#include "fight/host_messages.h"
#include "frame/analytics_labels.h"
#include "frame/popup_layer.h"
#include "frame/scene_ui.h"
#include "frame/text_table.h"

namespace {

// ChatPopup's table cells are recycled, so tableCellAtIndex marks the arrow and the label with
// these tags and finds them again when a cell comes back.
constexpr int kArrowTag = 10;
constexpr int kLineTag = 12;
// Both limits are in design units, measured against a touch already divided by frame_.sx. A touch
// exactly at 150 or 650 still counts as inside.
constexpr float kInsideLeft = 150;
constexpr float kInsideRight = 650;

// Inside the panel (x 178 to 622, d 116 to 364): the header, four whole
// rows of the list, then the input row with the box and the send button.
constexpr float kHeaderTop = 135;
constexpr float kRowHeight = 42;
constexpr float kListLeft = 186, kListWidth = 428, kListBottom = 322;
constexpr float kListHeight = 4 * kRowHeight;
constexpr float kInputTop = 343;
constexpr float kSendX = 578;
constexpr float kSendScale = 0.8f;

// The chat is a dialog over the table: it takes every touch, and one that
// ends beside its panel closes it.
class ChatLayer : public PopupLayer {
  public:
    using Ended = std::function<void(const eng::Touch&)>;
    static ChatLayer* create(Ended ended) {
        auto* layer = eng::createWith(new ChatLayer(), [](ChatLayer& l) { return l.init(); });
        if (layer) layer->ended_ = std::move(ended);
        return layer;
    }
    void ccTouchEnded(eng::Touch* touch) override {
        if (ended_ && touch) ended_(*touch);
    }

  private:
    ChatLayer() = default;
    Ended ended_;
};

}  // namespace

// ChatMessa works as a gate: while one bubble is up, a further line returns at once and is not
// queued for a later bubble. ChatMessageback opens the gate again.
void Fight::ChatMessage(const std::string& text) {
    if (!ChatMessa) return;
    ChatMessa = false;
    bubble_ = addSprite(this, "slot/fight/dialog_hall.png", 201, 312, 5);
    bubble_->setAnchorPoint({0.0f, 0.5f});
    bubbleText_ = addText(this, text, 18, {196, 5, 18}, 228, 312, 5, {0.0f, 0.5f});
    // This is the only timer that reopens the gate. leave() cancels it with all the others, which
    // is why init sets ChatMessa again.
    scheduleOnce(&Fight::ChatMessageback, 3.0f);
}

void Fight::ChatMessageback(float) {
    if (bubble_) bubble_->removeFromParent();
    if (bubbleText_) bubbleText_->removeFromParent();
    // The nodes are gone once removed, so the pointers are cleared to keep a later call from
    // touching them.
    bubble_ = nullptr;
    bubbleText_ = nullptr;
    ChatMessa = true;
}

void Fight::ChatPopup() {
    if (chatOpen) return;
    ChatLayer* chat = ChatLayer::create([this](const eng::Touch& touch) {
        const float x = touch.getLocation().x / frame_.sx;
        if (x < kInsideLeft || x > kInsideRight) closeChat();
    });
    if (!chat) return;
    chat_ = chat;
    chatOpen = true;
    updateBackKey();
    menu_->setEnabled(false);

    addChild(chat_, 6);
    addSprite(chat_, "slot/public/bg_black.png", 400, 240, 0);
    addSprite(chat_, "slot/public/bg_popup.png", 400, 240, 0, 0.821f, 0.83f);
    // The title between the two tabs, on the panel where it can be read.
    addSprite(chat_, "slot/fight/btn_tab_green.png", 280, kHeaderTop, 2, 1, 0.6f)->setFlipX(true);
    addSprite(chat_, "slot/fight/btn_tab_green.png", 518, kHeaderTop, 2, 1, 0.6f);
    addText(chat_, TextTable::text("Chattext"), 24, {128, 78, 18}, 400, kHeaderTop, 3);
    addSprite(chat_, "slot/fight/bg_input_makers.png", 399, kInputTop, 2, 0.9935f, 0.6f)->setFlipX(true);

    if (eng::Scale9Sprite* box = eng::Scale9Sprite::create("slot/fight/bg_inputbox_makers.png")) {
        // Inside the panel's left edge, up to the send button.
        chatBox_ = eng::EditBox::create(eng::Size(340, 32), box);
        chatBox_->setPosition(frame_.at(358, kInputTop));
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
        // Its right edge inside the panel's.
        send->setPosition(frame_.at(kSendX, kInputTop));
        frame_.fit(send, kSendScale);
        menu->addChild(send);
    }
    layout().button(
        menu, [this](eng::Ref*) { closeChat(); }, "slot/public/btn_close.png", "", kChatCloseTag, 620, 126,
        0.8f);
    addSprite(chat_, "slot/fight/words_send.png", kSendX, kInputTop, 3, kSendScale, kSendScale);

    const eng::Size view(kListWidth * frame_.sx, kListHeight * frame_.sy);
    chatTable_ = eng::TableView::create(this, view);
    chatTable_->setDirection(eng::ScrollViewDirection::Vertical);
    chatTable_->setPosition(frame_.at(kListLeft, kListBottom));
    // A row scrolled partly out of the view shows only its part inside.
    chatTable_->setClipRect(eng::Rect(eng::Vec2(), view));
    // The list scrolls under the dialog's hold on every touch.
    chatTable_->setTouchPriority(PopupLayer::kTouchPriority);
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

void Fight::closeChat() {
    if (chat_) chat_->removeFromParent();
    chat_ = nullptr;
    chatBox_ = nullptr;
    chatTable_ = nullptr;
    chatOpen = false;
    updateBackKey();
    menu_->setEnabled(true);
    unschedule(&Fight::updateMsg);
}

unsigned Fight::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned>(jnihost::ChatMsgs.size());
}

eng::Size Fight::cellSizeForTable(eng::TableView*) {
    return {frame_.W, kRowHeight * frame_.sy};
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
        // The line's box ends inside the list.
        eng::LabelTTF* label = eng::LabelTTF::create(line, "Arial", 22, eng::Size(kListWidth - 20, 30),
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
