#pragma once
// The help screen: the game rules and the questions and answers, each a long
// text in its own scrolling view, with a tab for each.
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tableview.h"
#include "frame/design.h"

class Help : public eng::Layer, public eng::ScrollViewDelegate {
  public:
    enum Tag { kBack = 1, kRules = 2, kQuestions = 3 };

    ENG_CREATE_FUNC(Help)
    // nullptr when a picture is missing.
    static eng::Scene* scene();
    bool init() override;

    void menuCallback(eng::Ref* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    eng::ScrollView* rulesView() const { return rules_; }
    eng::ScrollView* questionsView() const { return questions_; }

  private:
    // One text's view.
    eng::ScrollView* addTextView(const char* key);
    void showTab(float x, bool rules);

    DesignFrame f_;
    eng::Sprite* highlight_ = nullptr;
    eng::Sprite* textBox_ = nullptr;
    eng::ScrollView* rules_ = nullptr;
    eng::ScrollView* questions_ = nullptr;
};
