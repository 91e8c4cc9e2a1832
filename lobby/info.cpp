/*
 * Builds the player information screen once in init and afterwards reacts to its buttons, the name
 * box and the back key. Sex and name edits wait in the globals ChangeSex and ChangeName until
 * commit stores and reports them; a picked head picture is stored at once and only its report
 * waits, in ChangeTou. init resets these globals first, so each visit starts without pending
 * changes. The tree panel and the level-up share infotree_UserDengJi, and a level bought here
 * comes back through a callback that rewrites three labels kept as members.
 */
#include "lobby/info.h"

#include <string>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "bridge/outcalls.h"
#include "engine/log.h"
#include "engine/scale9.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "frame/navigation.h"
#include "frame/profile_keys.h"
#include "frame/shared_state.h"
#include "frame/text_table.h"
#include "lobby/lobby_ui.h"
#include "lobby/player_bar.h"
#include "lobby/tree_rules.h"

int ChangeSex = 2;
bool ChangeName = false;
int ChangeTou = 0;
int infotree_UserDengJi = 0;

namespace {

// Lies outside 0 and 1, the two values a radio button can set, so commit can tell an untouched
// choice from a real one.
constexpr int kSexUnchanged = 2;
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr eng::Color3B kGold{252, 203, 0};
// Typed text on the light name bar.
constexpr eng::Color3B kInk{60, 32, 8};
constexpr float kMaleX = 156;
constexpr float kFemaleX = 256;
constexpr float kRadioTop = 188;

eng::UserDefault& store() {
    return eng::UserDefault::instance();
}

}  // namespace

eng::Scene* Info::scene() {
    return eng::sceneWith<Info>();
}

bool Info::init() {
    if (!eng::Layer::init()) return false;
    ChangeSex = kSexUnchanged;
    ChangeName = false;
    ChangeTou = 0;
    // buildTreePanel and the upgrade check read this clamped number, so it is set before either
    // can run.
    infotree_UserDengJi =
        tree::clampLevel(bridge::leadingNumber<int>(store().getStringForKey(keys::UserVip_Tree)));
    setKeypadEnabled(true);
    setTouchEnabled(true);
    f_ = DesignFrame::current();
    // A level bought here also shows its coins: the balance must not look unpaid.
    levelUp_.attach(this, f_, lobby::TreeLevelUp::kInfo,
                    {&infotree_UserDengJi, nullptr, nullptr, [this](int level, int coins) {
                         // These labels are null until buildProfile and buildTreePanel have run.
                         // That order holds because the level-up is opened from the upgrade
                         // button, which buildMenu adds last.
                         stepLabel_->setString(std::to_string(tree::step(level)));
                         limitLabel_->setString(std::to_string(tree::limit(level)));
                         coinsLabel_->setString(std::to_string(coins));
                     }});

    constexpr float kCentre = DesignFrame::kWidth / 2;
    if (!lobby::addSprite(this, f_, "slot/public/bg_brown.jpg", kCentre, DesignFrame::kHeight / 2, 0) ||
        !lobby::addTopAligned(this, f_, "slot/public/bg_topbar.png", 1) ||
        !lobby::addSprite(this, f_, "slot/info/title_information.png", kCentre, 36, 1) ||
        !lobby::addSprite(this, f_, "slot/info/bg_grid1.png", 243, 190, 1)) {
        return false;
    }
    // The menu comes last: its buttons act on head_ and on the tree labels, which the first two
    // steps create.
    return buildProfile() && buildTreePanel() && buildMenu();
}

bool Info::buildProfile() {
    // Required, unlike the small icons after it, because the confirm button relies on head_ when
    // it swaps the texture.
    head_ = lobby::addSprite(this, f_, lobby::headPicture(store().getIntegerForKey(keys::headnumber)), 70,
                             144, 2);
    if (!head_) return false;
    lobby::addSprite(this, f_, "slot/info/icon_setting_avatar.png", 44, 172, 3);
    lobby::addSprite(this, f_, "slot/public/icon_vip.png", 138, 116, 2);
    const int vip = GameShared::storedLevel(store().getStringForKey(keys::UserVip));
    lobby::addLabel(this, f_, std::to_string(vip), 18, kGold, 170, 114, 2);
    if (!lobby::addSprite(this, f_, "slot/info/bg_ex_information.png", 298, 114, 2) ||
        !lobby::addLevelBar(this, f_, "slot/info/ex_information.png", 298, 114, 3,
                            GameShared::getYaCoinTotal(vip, 0, false))) {
        return false;
    }

    lobby::addLabel(this, f_, TextTable::text("Playid"), 18, kWhite, 154, 152, 2);
    name_ = eng::EditBox::create(eng::Size(208, 33), eng::Scale9Sprite::create("slot/info/bg_id.png"));
    name_->setPosition(f_.at(302, 150));
    f_.fit(name_);
    name_->setText(jnihost::UserNameOnly);
    name_->setMaxLength(8);
    name_->setFont("Arial", 18);
    name_->setFontColor(kInk);
    name_->setInputMode(eng::EditBox::InputMode::SingleLine);
    name_->setInputFlag(eng::EditBox::InputFlag::InitialCapsAllCharacters);
    name_->setReturnType(eng::EditBox::KeyboardReturnType::Default);
    // Set after setText, so filling in the current name cannot reach editBoxTextChanged and count
    // as an edit.
    name_->setDelegate(this);
    addChild(name_, 2);

    lobby::addSprite(this, f_, "slot/public/jinbi.png", 134, 224, 2, 0.4f, 0.4f);
    lobby::addLabel(this, f_, TextTable::text("Jinbibi"), 18, kWhite, 158, 224, 2, lobby::kLeftMiddle);
    coinsLabel_ =
        lobby::addLabel(this, f_, std::to_string(GameShared::getCoinAndDiamonds(keys::InternetMoney)), 18,
                        kWhite, 216, 224, 2, lobby::kLeftMiddle);
    lobby::addSprite(this, f_, "slot/public/icon_diamond.png", 134, 260, 2, 0.72f, 0.69f);
    lobby::addLabel(this, f_, TextTable::text("Jinbi2"), 18, kWhite, 158, 260, 2, lobby::kLeftMiddle);
    lobby::addLabel(this, f_, std::to_string(GameShared::getCoinAndDiamonds(keys::internetDiamonds)), 18,
                    kWhite, 216, 260, 2, lobby::kLeftMiddle);

    // The shelf shows the Lucky Goddess the machine shows: bought, or holding a charge.
    if (!lobby::addSprite(this, f_, "slot/info/bg_grid2.png", 243, 386, 1)) return false;
    lobby::addSprite(this, f_, "slot/props/title_props.png", 247, 334, 1);
    for (float x : {108.0f, 198.0f, 288.0f, 378.0f})
        lobby::addSprite(this, f_, "slot/props/bg_props_trough.png", x, 402, 1);
    // Either sign is enough: with the flag false and GameTools at 3 the icon still appears.
    if (store().getBoolForKey(keys::isGameToolhave) ||
        bridge::leadingNumber<int>(store().getStringForKey(keys::GameTools)) > 0) {
        lobby::addSprite(this, f_, "slot/props/icon_props_nvshen.png", 108, 402, 2, 0.5f, 0.5f);
    }
    return true;
}

bool Info::buildTreePanel() {
    const int level = infotree_UserDengJi;
    if (!lobby::addSprite(this, f_, "slot/info/bg_grid3.png", 632, 277, 1)) return false;
    lobby::addSprite(this, f_, "slot/tree/title_trtt.png", 634, 120, 1);
    lobby::addSprite(this, f_, "slot/tree/gold_back.png", 630, 246, 1);
    lobby::addSprite(this, f_, "slot/tree/tree.png", 632, 262, 1, 0.78f, 0.78f);
    lobby::addSprite(this, f_, "slot/tree/star_tree.png", 650, 182, 1, 0.77f, 0.77f);
    lobby::addSprite(this, f_, "slot/tree/gold_front.png", 637, 260, 1);
    lobby::addLabel(this, f_, TextTable::text("Outputefficiency"), 16, kWhite, 496, 412, 1,
                    lobby::kLeftMiddle);
    stepLabel_ = lobby::addLabel(this, f_, std::to_string(tree::step(level)), 16, kWhite, 580, 412, 1);
    lobby::addLabel(this, f_, TextTable::text("Minite"), 16, kWhite, 625, 412, 1);
    lobby::addLabel(this, f_, TextTable::text("Outputlimit"), 16, kWhite, 496, 438, 1, lobby::kLeftMiddle);
    limitLabel_ = lobby::addLabel(this, f_, std::to_string(tree::limit(level)), 16, kWhite, 565, 438, 1,
                                  lobby::kLeftMiddle);
    return true;
}

bool Info::buildMenu() {
    // The frame lies exactly over the head picture at 70, 144, so a tap on the picture opens the
    // chooser. The radio buttons and the frame use one picture for both states; the separate
    // marker shows the choice.
    eng::Menu* menu = lobby::makeMenu(
        f_,
        {{"slot/public/btn_back.png", "slot/public/btn_back_press.png", kBack, 73, 34},
         {"slot/tree/btn_upgrade_tree.png", "slot/tree/btn_upgrade_tree_press.png", kUpgrade, 720, 424},
         {"slot/info/radio_male.png", "slot/info/radio_male.png", kMale, kMaleX, kRadioTop},
         {"slot/info/radio_female.png", "slot/info/radio_female.png", kFemale, kFemaleX, kRadioTop},
         {"slot/info/frame1.png", "slot/info/frame1.png", kHead, 70, 144}},
        eng::menuSelector(this, &Info::menuCallback));
    if (!menu) return false;
    addChild(menu, 2);
    sexMarker_ = lobby::addSprite(this, f_, "slot/info/radio_point.png", kMaleX, kRadioTop, 3);
    if (!sexMarker_) return false;
    // 0 puts the dot at x 156 and any other number at x 256. ChangeSex is not touched, so showing
    // the current sex does not count as a change.
    markSex(bridge::leadingNumber<int>(jnihost::MyUserSex) == 0 ? 0 : 1);
    return true;
}

void Info::markSex(int sex) {
    sexMarker_->setPosition(f_.at(sex == 0 ? kMaleX : kFemaleX, kRadioTop));
}

void Info::menuCallback(eng::Ref* sender) {
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    // The chooser sends its picture buttons to this same callback, so their tag range is handled
    // before the screen's own buttons.
    if (tag >= lobby::AvatarChooser::kFirstTag && tag <= lobby::AvatarChooser::kLastTag) {
        // Counted from 1 because 0 means unchanged: the first tag gives 1, the one two places on
        // gives 3.
        ChangeTou = tag - lobby::AvatarChooser::kFirstTag + 1;
        chooser_.mark(ChangeTou);
        // Stored right away because the confirm button and a reopened chooser read the number back
        // from the store.
        store().setIntegerForKey(keys::headnumber, ChangeTou);
        store().flush();
        return;
    }
    switch (tag) {
        case kBack:
            commit();
            leave();
            break;
        case kUpgrade:
            if (infotree_UserDengJi < tree::kTopLevel) {
                levelUp_.Levelup();
            } else {
                JNImethod::ShowToast(TextTable::text("ToTalDengji"));
            }
            break;
        case kMale:
        case kFemale:
            ChangeSex = tag == kMale ? 0 : 1;
            markSex(ChangeSex);
            break;
        case kHead:
            setHead();
            break;
        case lobby::AvatarChooser::kConfirmTag:
            if (eng::Texture* picture = eng::TextureCache::instance().addImage(
                    lobby::headPicture(store().getIntegerForKey(keys::headnumber)))) {
                head_->setTexture(picture);
            }
            chooser_.close();
            break;
        default:
            break;
    }
}

void Info::setHead() {
    if (chooser_.isOpen()) return;
    chooser_.open(this, f_, store().getIntegerForKey(keys::headnumber),
                  eng::menuSelector(this, &Info::menuCallback));
}

// Both ways out of the screen run this before leave. Each part is skipped unless its own pending
// value says something changed, so a visit without edits sends nothing. The first argument of
// putChangeUser tells the fields apart: 2 for the sex, 1 for the name, 6 for the head picture.
void Info::commit() {
    if (ChangeSex != kSexUnchanged) {
        jnihost::MyUserSex = std::to_string(ChangeSex);
        putChangeUser("2", jnihost::MyUserSex.c_str());
        store().setStringForKey(keys::UserSex, jnihost::MyUserSex);
        store().flush();
    }
    if (ChangeName) {
        // The text is read from the box now, so its final state counts, not each keystroke.
        jnihost::UserNameOnly = name_->getText();
        store().setStringForKey(keys::userName, jnihost::UserNameOnly);
        store().flush();
        putChangeUser("1", jnihost::UserNameOnly.c_str());
    }
    if (ChangeTou > 0) putChangeUser("6", std::to_string(ChangeTou).c_str());
}

void Info::leave() {
    nav::fadeTo(nav::ReturnTo::info());
}

void Info::keyBackClicked() {
    // Runs even when the press merely closes the chooser; the screen then stays open and a further
    // press leaves it.
    commit();
    if (chooser_.isOpen()) {
        chooser_.close();
        return;
    }
    leave();
}

void Info::keyMenuClicked() {
    eng::log("player information: menu key");
}

// Marks the name as edited whatever the new text is, even when typing ends at the old name.
void Info::editBoxTextChanged(eng::EditBox*, const std::string&) {
    ChangeName = true;
}
