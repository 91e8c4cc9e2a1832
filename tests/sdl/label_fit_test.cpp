// Every label on every screen of the tour fits what holds it. The tour is
// played one command at a time through a headless session (nothing drawn);
// after each command the scene the player sees is walked, and each visible
// text label's laid-out lines are measured with the engine's font, at the
// label's size, in pixels of the scale it is drawn at, where the SDL back
// end sets them:
//  - a label with a box: no line wider than the box, the lines no taller
//    than a box height that is set (the raster cuts the text at its box);
//  - under a mask (a node's clip rectangle, a scroll view's window): a line
//    may run past the mask only along the way it scrolls, that is the
//    directions a scroll view scrolls, or the way a clipped label moved over
//    the last two frames (a ticker, a bar sliding in). A still line the mask
//    cuts is cut text; a line wholly outside its mask is not drawn at all;
//  - on a panel (its parent picture, or in a popup the popup's largest
//    picture under the label's centre, if it is dialog-sized: a spinner or
//    an icon beside a caption is no panel, nor is a full-screen backdrop):
//    every line inside the panel's rectangle.
// Digit strips (LabelAtlas) have no box and are not checked.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <set>
#include <sstream>
#include <unordered_map>

#include "app/slotplay/tour.h"
#include "engine/director.h"
#include "engine/font.h"
#include "engine/label.h"
#include "engine/scale9.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "engine/tableview.h"
#include "frame/popup_layer.h"
#include "tests/sdl/tour_walk.h"

namespace {

using tourwalk::layOut;
using tourwalk::Line;
using tourwalk::quoted;
using tourwalk::sceneName;
using tourwalk::shownScene;

// Drawn pixels a line may pass an edge by: the raster's rounding.
constexpr float kSlack = 0.5f;

// Where each label stood in the last two frames, so that a check can tell a
// scrolling line from a still one. A once-a-frame timer records them; the
// labels are held so that no new one takes a recorded address.
class MotionProbe {
  public:
    // After the session's start: starting resets the director and its timers.
    void start() {
        if (owner_) return;
        owner_ = eng::Node::create();
        eng::Scheduler::instance().schedule(
            owner_.get(), "label motion", [this](float) { record(); }, 0, eng::kRepeatForever, 0, false);
    }

    // How far the label moved since two frames ago (zero when it is new).
    eng::Vec2 moved(const eng::Node& label, const eng::Vec2& now) const {
        for (const auto* frame : {&older_, &last_}) {
            const auto it = frame->find(&label);
            if (it != frame->end()) return {now.x - it->second.at.x, now.y - it->second.at.y};
        }
        return {};
    }

  private:
    struct Seen {
        eng::RefPtr<eng::Node> keep;
        eng::Vec2 at;
    };

    void record() {
        older_ = std::move(last_);
        last_.clear();
        eng::Scene* scene = shownScene();
        if (!scene) return;
        scene->visit([this](eng::Node& node, const eng::VisitInfo& info) {
            if (dynamic_cast<eng::LabelTTF*>(&node))
                last_[&node] = {&node, eng::Vec2(info.world.tx, info.world.ty)};
        });
    }

    eng::RefPtr<eng::Node> owner_;
    std::unordered_map<const eng::Node*, Seen> last_, older_;
};

bool isPicture(const eng::Node* node) {
    return dynamic_cast<const eng::Sprite*>(node) || dynamic_cast<const eng::Scale9Sprite*>(node);
}

// A dialog's panel: a tenth of the frame or more, short of a full-screen backdrop.
bool panelSized(const eng::Rect& r) {
    const eng::Size& frame = eng::Director::instance().getWinSize();
    const bool covers = r.size.width >= frame.width - 1 && r.size.height >= frame.height - 1;
    return !covers && r.size.width * r.size.height >= frame.width * frame.height / 10;
}

// The picture the label is drawn on, or nullptr.
const eng::Node* panelOf(const eng::LabelTTF& label, const eng::Vec2& centre) {
    const eng::Node* parent = label.getParent();
    if (isPicture(parent)) return parent;
    const eng::Node* popup = parent;
    while (popup && !dynamic_cast<const PopupLayer*>(popup)) popup = popup->getParent();
    if (!popup) return nullptr;
    const eng::Node* panel = nullptr;
    float area = 0;
    for (const eng::Node* child : popup->getChildren()) {
        const eng::Rect box = child->worldBoundingBox();
        if (!isPicture(child) || !child->isVisible() || !panelSized(box) || !box.containsPoint(centre))
            continue;
        if (box.size.width * box.size.height > area) {
            panel = child;
            area = box.size.width * box.size.height;
        }
    }
    return panel;
}

struct Mask {
    eng::Rect rect;                         // world
    bool acrossX = false, acrossY = false;  // a line may pass it along x, along y
};

// The masks over the label, nearest first.
std::vector<Mask> masksOver(const eng::LabelTTF& label, const eng::Vec2& moved) {
    std::vector<Mask> masks;
    for (const eng::Node* n = label.getParent(); n; n = n->getParent()) {
        const eng::AffineTransform world = n->nodeToWorldTransform();
        if (auto* scroll = dynamic_cast<const eng::ScrollView*>(n)) {
            const eng::ScrollViewDirection d = scroll->getDirection();
            masks.push_back({world.apply(eng::Rect(eng::Vec2(), scroll->getViewSize())),
                             d != eng::ScrollViewDirection::Vertical,
                             d != eng::ScrollViewDirection::Horizontal});
        }
        const eng::Rect& clip = n->getClipRect();
        if (clip.size.width > 0 && clip.size.height > 0)
            masks.push_back({world.apply(clip), moved.x != 0, moved.y != 0});
    }
    return masks;
}

std::string figure(float v) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << v;
    return s.str();
}

// Checks every visible label of the shown scene; each fault once per scene and label text.
class LabelCheck {
  public:
    explicit LabelCheck(const MotionProbe& motion) : motion_(motion) {}

    void run(const std::string& where) {
        eng::Scene* scene = shownScene();
        if (!scene) return;
        scene_ = sceneName(scene);
        where_ = where + ", scene " + scene_;
        scene->visit([this](eng::Node& node, const eng::VisitInfo& info) {
            auto* label = dynamic_cast<eng::LabelTTF*>(&node);
            if (label && !label->lines().empty()) check(*label, info.world);
        });
    }

    const std::vector<std::string>& faults() const { return faults_; }

  private:
    void check(const eng::LabelTTF& label, const eng::AffineTransform& world) {
        const float sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
        const std::vector<Line> lines = layOut(label);
        const eng::Size& box = label.getDimensions();
        const std::string name = "label " + quoted(label.getString());
        for (const Line& line : lines) {
            if (box.width > 0 && line.rect.size.width * sx > box.width * sx + kSlack) {
                fault(label, "box",
                      name + ": line " + quoted(line.text) + " is " + figure(line.rect.size.width * sx) +
                          " px wide, its box " + figure(box.width * sx) + " px");
            }
        }
        const float block =
            static_cast<float>(lines.size()) * eng::Font::instance().lineHeight(label.getFontSize());
        if (box.height > 0 && block * sy > box.height * sy + kSlack) {
            fault(label, "box",
                  name + ": " + std::to_string(lines.size()) + " lines are " + figure(block * sy) +
                      " px tall, its box " + figure(box.height * sy) + " px");
        }

        const eng::Vec2 origin(world.tx, world.ty);
        for (const Mask& mask : masksOver(label, motion_.moved(label, origin))) {
            const eng::Rect& m = mask.rect;
            for (const Line& line : lines) {
                const eng::Rect r = world.apply(line.rect);
                if (!r.intersectsRect(m)) continue;
                auto still = [&](const char* axis, float low, float high, float edgeLow, float edgeHigh) {
                    if (!passes(low, high, edgeLow, edgeHigh)) return;
                    fault(label, "mask",
                          name + ": line " + quoted(line.text) + " spans " + axis + " " + span(low, high) +
                              ", its mask " + span(edgeLow, edgeHigh) + ", and it stands still that way");
                };
                if (!mask.acrossX) still("x", r.getMinX(), r.getMaxX(), m.getMinX(), m.getMaxX());
                if (!mask.acrossY) still("y", r.getMinY(), r.getMaxY(), m.getMinY(), m.getMaxY());
            }
        }

        if (const eng::Node* panel =
                panelOf(label, world.apply(eng::Vec2(label.getContentSize().width / 2,
                                                     label.getContentSize().height / 2)))) {
            const eng::Rect p = panel->worldBoundingBox();
            for (const Line& line : lines) {
                const eng::Rect r = world.apply(line.rect);
                if (passes(r.getMinX(), r.getMaxX(), p.getMinX(), p.getMaxX()) ||
                    passes(r.getMinY(), r.getMaxY(), p.getMinY(), p.getMaxY())) {
                    fault(label, "panel",
                          name + ": line " + quoted(line.text) + " spans x " +
                              span(r.getMinX(), r.getMaxX()) + ", y " + span(r.getMinY(), r.getMaxY()) +
                              "; its panel " + panel->describe() + " x " + span(p.getMinX(), p.getMaxX()) +
                              ", y " + span(p.getMinY(), p.getMaxY()));
                }
            }
        }
    }

    static bool passes(float low, float high, float edgeLow, float edgeHigh) {
        return low < edgeLow - kSlack || high > edgeHigh + kSlack;
    }
    static std::string span(float low, float high) { return figure(low) + ".." + figure(high); }

    void fault(const eng::LabelTTF& label, const std::string& rule, const std::string& what) {
        if (!seen_.insert(scene_ + '/' + rule + '/' + label.getString()).second) return;
        faults_.push_back(where_ + ": " + what);
    }

    const MotionProbe& motion_;
    std::string scene_, where_;
    std::set<std::string> seen_;
    std::vector<std::string> faults_;
};

// What the host says in the tour, replaced before the tour is played.
struct Substitution {
    std::string from, to;
};

// The tour's steps with the substitutions made; each must find its text.
std::vector<slotplay::TourStep> tourWith(const std::vector<Substitution>& substitutions) {
    std::vector<slotplay::TourStep> steps = slotplay::tourSteps();
    for (const Substitution& s : substitutions) {
        bool found = false;
        for (slotplay::TourStep& step : steps) {
            for (std::size_t at = step.script.find(s.from); at != std::string::npos;
                 at = step.script.find(s.from, at + s.to.size())) {
                step.script.replace(at, s.from.size(), s.to);
                found = true;
            }
        }
        EXPECT_TRUE(found) << "the tour no longer says " << s.from;
    }
    return steps;
}

void playTour(const std::vector<slotplay::TourStep>& steps) {
    MotionProbe motion;  // outlives the session, whose end drops its timer
    LabelCheck check(motion);
    tourwalk::Hooks hooks;
    hooks.started = [&motion] { motion.start(); };
    hooks.afterCommand = [&check](const slotplay::TourStep& step, const slotplay::Command& command) {
        check.run(step.file + " after line " + std::to_string(command.line) + " (" + command.name + ")");
    };
    tourwalk::play(steps, hooks);
    for (const std::string& fault : check.faults()) ADD_FAILURE() << fault;
}

TEST(LabelFit, EveryLabelOfTheTourFitsItsBoxItsMaskAndItsPanel) {
    playTour(slotplay::tourSteps());
}

// Names and texts from the host are as long as they come: the boxes that
// hold them still fit them.
TEST(LabelFit, TheHostsLongerTextsFitTooInTheTour) {
    playTour(tourWith({
        {R"("3" "tour")", R"("3" "Maximilian Alexander")"},
        {R"(["Daily bonus"])", R"(["The great daily bonus of the whole winter season"])"},
        {R"(["Sign in every day for more coins."])",
         R"(["Sign in every day of the week for more coins and diamonds."])"},
        {R"("Welcome gift: 500 coins")", R"("Welcome gift: 500 coins and a lucky spin for new players")"},
        {R"("Rosa")", R"("Bartholomew Banks")"},
    }));
}

}  // namespace
