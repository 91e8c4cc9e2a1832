/*
 * Builds both help texts as scroll views at the same place when the screen opens, then switches
 * tabs by showing one and hiding the other. Menu tags lead through menuCallback to showTab, which
 * also slides the highlight, and the back button and the back key end in the same function.
 */
#include "services/help.h"

#include "frame/navigation.h"
#include "frame/scene_ui.h"
#include "frame/text_table.h"
#include "services/service_ui.h"

namespace {

constexpr float kViewWidth = 700;
constexpr float kViewHeight = 280;
constexpr float kRulesX = 294;
constexpr float kQuestionsX = 504;

}  // namespace

eng::Scene* Help::scene() {
    return eng::sceneWith<Help>();
}

bool Help::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    f_ = DesignFrame::current();
    if (!services::buildScreen(this, f_, "slot/help/title_help.png")) return false;
    eng::Menu* menu =
        ui::makeMenu(f_,
                     {services::kBackButton,
                      {"slot/help/btn_rules.png", "slot/help/btn_rules.png", kRules, kRulesX, 110},
                      {"slot/help/btn_faq.png", "slot/help/btn_faq.png", kQuestions, kQuestionsX, 110}},
                     eng::menuSelector(this, &Help::menuCallback));
    if (!menu) return false;
    addChild(menu, 2);
    highlight_ = services::addTabHighlight(this, f_, kRulesX, 110);
    textBox_ = ui::addSprite(this, f_, "slot/help/textbox_help.png", DesignFrame::kWidth / 2, 294, 1);
    if (!highlight_ || !textBox_) return false;
    rules_ = addTextView("Rules");
    questions_ = addTextView("Question");
    // Matches the highlight, which starts on the rules tab; without this both texts would be drawn
    // over each other.
    questions_->setVisible(false);
    return true;
}

// Puts the label for one text key into a container and the container into a scroll view. For a
// text 1000 high the first offset is 280 - 1000 = -720, which brings the container's top edge to
// the top of the view.
eng::ScrollView* Help::addTextView(const char* key) {
    // The container is as tall as the wrapped lines, so the last of them scrolls into view too.
    eng::LabelTTF* label = eng::LabelTTF::create(TextTable::text(key), "Arial", 20, {640, 0},
                                                 eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    const float height = label->getContentSize().height;
    eng::Node* container = eng::Node::create();
    container->setContentSize({kViewWidth, height});
    label->setColor({88, 44, 0});
    // Anchored by its top left corner at the container's full height, the text starts at the top.
    // Its x of 30 plus the wrap width of 640 leaves 30 free on the right of 700.
    label->setAnchorPoint({0, 1});
    label->setPosition(30, height);
    container->addChild(label);

    eng::ScrollView* view = eng::ScrollView::create({kViewWidth, kViewHeight}, container);
    view->setDirection(eng::ScrollViewDirection::Vertical);
    view->setPosition(50 * f_.sx, 47 * f_.sy);
    f_.fit(view);
    // The top of the text first.
    view->setContentOffset({0, kViewHeight - height});
    view->setDelegate(this);
    addChild(view, 2);
    return view;
}

void Help::menuCallback(eng::Ref* sender) {
    switch (static_cast<eng::Node*>(sender)->getTag()) {
        case kBack:
            keyBackClicked();
            break;
        case kRules:
            showTab(kRulesX, true);
            break;
        case kQuestions:
            showTab(kQuestionsX, false);
            break;
        default:
            break;
    }
}

// Each view keeps its own scroll position across tab changes.
void Help::showTab(float x, bool rules) {
    services::slideHighlight(highlight_, f_, x);
    textBox_->setVisible(true);
    rules_->setVisible(rules);
    questions_->setVisible(!rules);
}

void Help::keyBackClicked() {
    nav::fadeTo(nav::returnTo().service());
}
