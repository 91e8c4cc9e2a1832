// Every button the player may press on a tour screen can be seen: no node
// drawn above an enabled button covers its centre. What the player can press
// is what lies above the topmost popup (a popup takes every touch meant for
// the scene under it). A caption or icon that sits within the button's own
// rectangle is part of its face; a picture that is see-through at the centre
// covers nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/control.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particle.h"
#include "engine/progress.h"
#include "engine/scale9.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "frame/popup_layer.h"
#include "tests/sdl/tour_walk.h"

namespace {

// A caption may pass its button's edge by this much (design rounding).
constexpr float kSlack = 1.0f;

bool pressable(const eng::Node& node) {
    if (auto* item = dynamic_cast<const eng::MenuItem*>(&node)) {
        auto* menu = dynamic_cast<const eng::Menu*>(item->getParent());
        return item->isEnabled() && (!menu || menu->isEnabled());
    }
    if (auto* button = dynamic_cast<const eng::ControlButton*>(&node)) return button->isEnabled();
    return false;
}

bool within(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// The alpha of a picture's pixel, or nullopt when it cannot be read.
class Alphas {
  public:
    std::optional<int> at(const std::string& path, int x, int y) {
        auto it = pictures_.find(path);
        if (it == pictures_.end()) it = pictures_.emplace(path, eng::loadPixels(path)).first;
        const auto& p = it->second;
        if (!p || x < 0 || y < 0 || x >= p->width || y >= p->height) return std::nullopt;
        return p->rgba[(static_cast<std::size_t>(y) * p->width + x) * 4 + 3];
    }

  private:
    std::map<std::string, std::optional<eng::Pixels>> pictures_;
};

struct Drawn {
    eng::Node* node;
    eng::AffineTransform world;
    eng::Rect box;  // world: where it draws
};

class ButtonsSeen {
  public:
    void check(const std::string& screen) {
        eng::Scene* scene = tourwalk::shownScene();
        if (!scene) return;
        std::vector<Drawn> order;
        std::size_t firstPressable = 0;
        scene->visit([&](eng::Node& node, const eng::VisitInfo& info) {
            if (dynamic_cast<PopupLayer*>(&node)) firstPressable = order.size();
            order.push_back({&node, info.world, drawnBox(node, info.world)});
        });
        for (std::size_t i = firstPressable; i < order.size(); ++i) {
            const Drawn& button = order[i];
            if (!pressable(*button.node) || button.node->getOpacity() == 0 || !button.node->isVisibleInTree())
                continue;
            const eng::Rect box = button.node->worldBoundingBox();
            const eng::Vec2 centre(box.getMidX(), box.getMidY());
            for (std::size_t j = i + 1; j < order.size(); ++j) {
                const Drawn& above = order[j];
                if (above.box.size.width <= 0 || !above.box.containsPoint(centre)) continue;
                if (isInside(above.node, button.node) || within(above.box, box)) continue;
                if (above.node->getOpacity() == 0 || seeThrough(above, centre)) continue;
                report(screen, button.node, above.node);
                break;
            }
        }
    }

    const std::vector<std::string>& faults() const { return faults_; }

  private:
    // Where a node draws something, in world space; empty for nodes that draw nothing.
    static eng::Rect drawnBox(eng::Node& node, const eng::AffineTransform& world) {
        if (auto* label = dynamic_cast<eng::LabelTTF*>(&node)) {
            eng::Rect all;
            bool any = false;
            for (const tourwalk::Line& line : tourwalk::layOut(*label)) {
                const eng::Rect r = world.apply(line.rect);
                if (any) {
                    const float x0 = std::min(all.getMinX(), r.getMinX()),
                                y0 = std::min(all.getMinY(), r.getMinY());
                    all = eng::Rect(x0, y0, std::max(all.getMaxX(), r.getMaxX()) - x0,
                                    std::max(all.getMaxY(), r.getMaxY()) - y0);
                } else {
                    all = r;
                }
                any = true;
            }
            return all;
        }
        // Particles come and go; a digit strip's box is its digits.
        if (dynamic_cast<eng::ParticleSystem*>(&node)) return {};
        if (dynamic_cast<eng::Sprite*>(&node) || dynamic_cast<eng::Scale9Sprite*>(&node) ||
            dynamic_cast<eng::ProgressTimer*>(&node) || dynamic_cast<eng::LabelAtlas*>(&node))
            return world.apply(eng::Rect(eng::Vec2(), node.getContentSize()));
        return {};
    }

    static bool isInside(const eng::Node* node, const eng::Node* ancestor) {
        for (const eng::Node* n = node; n; n = n->getParent()) {
            if (n == ancestor) return true;
        }
        return false;
    }

    // A sprite whose picture has no ink where the button's centre is.
    bool seeThrough(const Drawn& above, const eng::Vec2& centre) {
        auto* sprite = dynamic_cast<eng::Sprite*>(above.node);
        if (!sprite || !sprite->getTexture()) return false;
        const eng::Vec2 local = above.world.inverted().apply(centre);
        const eng::Size& content = sprite->getContentSize();
        const eng::Rect& rect = sprite->getTextureRect();
        if (content.width <= 0 || content.height <= 0) return false;
        float u = local.x / content.width, v = 1 - local.y / content.height;
        if (sprite->isFlipX()) u = 1 - u;
        if (sprite->isFlipY()) v = 1 - v;
        const auto alpha =
            alphas_.at(sprite->getTexture()->path, static_cast<int>(rect.getMinX() + u * rect.size.width),
                       static_cast<int>(rect.getMinY() + v * rect.size.height));
        return alpha && *alpha < 32;
    }

    void report(const std::string& screen, eng::Node* button, eng::Node* above) {
        const int tag = button->getTag();
        if (!seen_.insert(screen + '/' + std::to_string(tag)).second) return;
        std::ostringstream fault;
        fault << screen << ", scene " << tourwalk::sceneName(tourwalk::shownScene()) << ": the button "
              << button->className() << " tag " << tag << " " << button->describe()
              << " is covered at its centre by " << above->className() << " "
              << tourwalk::quoted(above->describe());
        faults_.push_back(fault.str());
    }

    Alphas alphas_;
    std::set<std::string> seen_;
    std::vector<std::string> faults_;
};

TEST(ButtonsSeen, NoEnabledButtonOfTheTourIsCoveredAtItsCentre) {
    ButtonsSeen check;
    tourwalk::Hooks hooks;
    hooks.atScreen = [&check](const slotplay::TourStep& step) { check.check(step.file); };
    tourwalk::play(slotplay::tourSteps(), hooks);
    for (const std::string& fault : check.faults()) ADD_FAILURE() << fault;
}

}  // namespace
