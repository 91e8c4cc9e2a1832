// Every text of every tour screen can be read: at each screenshot of the tour
// the frame is drawn once without its labels, and each label's colour is
// weighed against the pixels behind its lines by the contrast ratio of the
// accessibility guidelines (WCAG 2): at least 4.5:1, or 3:1 for text drawn 24
// pixels or larger. A picture behind text is rarely one colour, so the ratio
// a label has is the one that four fifths of the pixels behind it reach: a
// sparkle on a dark button does not fail white text, a light half of a panel
// does. Only what lies above the topmost popup is checked: a popup dims what
// is under it, which is not there to be read meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <set>
#include <sstream>

#include "engine/control.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sdl/renderer.h"
#include "engine/tableview.h"
#include "engine/textfield.h"
#include "frame/popup_layer.h"
#include "tests/sdl/tour_walk.h"

namespace {

constexpr double kNormalText = 4.5;
constexpr double kLargeText = 3.0;
constexpr float kLargeTextPixels = 24;
constexpr double kShareThatMustReach = 0.8;

// Relative luminance of an sRGB colour, channels 0..1.
double luminance(double r, double g, double b) {
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Tint {
    double r = 1, g = 1, b = 1, a = 1;
};

// The colour the label draws with: its own, times that of the menus and
// buttons right above it, which hand theirs down as the renderer does.
Tint tintOf(const eng::LabelTTF& label) {
    auto times = [](Tint t, const eng::Node& n, const eng::Color3B& c) {
        return Tint{t.r * c.r / 255.0, t.g * c.g / 255.0, t.b * c.b / 255.0, t.a * n.getOpacity() / 255.0};
    };
    const auto* field = dynamic_cast<const eng::TextFieldTTF*>(&label);
    Tint t = times({}, label,
                   field && field->getString().empty() ? field->getColorSpaceHolder() : label.getColor());
    for (const eng::Node* n = label.getParent(); n; n = n->getParent()) {
        if (!dynamic_cast<const eng::MenuItem*>(n) && !dynamic_cast<const eng::Menu*>(n) &&
            !dynamic_cast<const eng::Control*>(n))
            break;
        t = times(t, *n, n->getColor());
    }
    return t;
}

// The world rectangles the label may draw in: the frame cut by its masks.
eng::Rect shownArea(const eng::LabelTTF& label, const eng::Size& frame) {
    eng::Rect area(0, 0, frame.width, frame.height);
    auto cut = [&area](const eng::Rect& r) {
        const float x0 = std::max(area.getMinX(), r.getMinX()), x1 = std::min(area.getMaxX(), r.getMaxX());
        const float y0 = std::max(area.getMinY(), r.getMinY()), y1 = std::min(area.getMaxY(), r.getMaxY());
        area = eng::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    };
    for (const eng::Node* n = label.getParent(); n; n = n->getParent()) {
        const eng::AffineTransform world = n->nodeToWorldTransform();
        if (auto* scroll = dynamic_cast<const eng::ScrollView*>(n))
            cut(world.apply(eng::Rect(eng::Vec2(), scroll->getViewSize())));
        const eng::Rect& clip = n->getClipRect();
        if (clip.size.width > 0 && clip.size.height > 0) cut(world.apply(clip));
    }
    return area;
}

struct Shown {
    eng::LabelTTF* label;
    eng::AffineTransform world;
};

class ReadableText {
  public:
    void check(const std::string& screen) {
        eng::Scene* scene = tourwalk::shownScene();
        if (!scene) return;
        std::vector<Shown> labels;
        scene->visit([&labels](eng::Node& node, const eng::VisitInfo& info) {
            if (dynamic_cast<PopupLayer*>(&node)) labels.clear();
            auto* label = dynamic_cast<eng::LabelTTF*>(&node);
            if (label && !label->lines().empty()) labels.push_back({label, info.world});
        });
        // The frame behind the texts.
        for (const Shown& s : labels) s.label->setVisible(false);
        const eng::Size& frame = eng::Director::instance().getWinSize();
        std::string error;
        auto renderer = eng::sdl::Renderer::createOffscreen(static_cast<int>(frame.width),
                                                            static_cast<int>(frame.height), &error);
        ASSERT_TRUE(renderer) << error;
        renderer->drawDirector();
        for (const Shown& s : labels) s.label->setVisible(true);
        const auto pixels = renderer->readPixels();
        ASSERT_TRUE(pixels);
        for (const Shown& s : labels) weigh(screen, s, *pixels, frame);
    }

    const std::vector<std::string>& faults() const { return faults_; }

  private:
    void weigh(const std::string& screen, const Shown& s, const eng::Pixels& pixels, const eng::Size& frame) {
        const Tint t = tintOf(*s.label);
        if (t.a <= 0) return;
        const eng::Rect area = shownArea(*s.label, frame);
        const float scale = std::hypot(s.world.c, s.world.d);
        const float drawnSize = s.label->getFontSize() * scale;
        std::vector<double> ratios;
        for (const tourwalk::Line& line : tourwalk::layOut(*s.label)) {
            if (line.text.find_first_not_of(' ') == std::string::npos) continue;
            const eng::Rect r = s.world.apply(line.rect);
            const int x0 = static_cast<int>(std::max(r.getMinX(), area.getMinX()));
            const int x1 = static_cast<int>(std::min(r.getMaxX(), area.getMaxX()));
            const int y0 = static_cast<int>(std::max(r.getMinY(), area.getMinY()));
            const int y1 = static_cast<int>(std::min(r.getMaxY(), area.getMaxY()));
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const std::size_t at =
                        (static_cast<std::size_t>(pixels.height - 1 - y) * pixels.width + x) * 4;
                    const double br = pixels.rgba[at] / 255.0, bg = pixels.rgba[at + 1] / 255.0,
                                 bb = pixels.rgba[at + 2] / 255.0;
                    // A label that is not opaque lets the background through.
                    const double tr = t.a * t.r + (1 - t.a) * br, tg = t.a * t.g + (1 - t.a) * bg,
                                 tb = t.a * t.b + (1 - t.a) * bb;
                    ratios.push_back(ratio(luminance(tr, tg, tb), luminance(br, bg, bb)));
                }
            }
        }
        if (ratios.empty()) return;  // nothing of it is on the frame
        const std::size_t at =
            static_cast<std::size_t>(static_cast<double>(ratios.size()) * (1 - kShareThatMustReach));
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(at), ratios.end());
        const double reached = ratios[at];
        const double needed = drawnSize >= kLargeTextPixels ? kLargeText : kNormalText;
        if (reached >= needed) return;
        const std::string& text = s.label->getString();
        if (!seen_.insert(screen + '\n' + text).second) return;
        std::ostringstream fault;
        fault << screen << ", scene " << tourwalk::sceneName(tourwalk::shownScene()) << ": label "
              << tourwalk::quoted(text) << " (" << std::fixed << std::setprecision(0) << drawnSize
              << " px, colour " << static_cast<int>(std::lround(t.r * 255)) << ","
              << static_cast<int>(std::lround(t.g * 255)) << "," << static_cast<int>(std::lround(t.b * 255))
              << ") has a contrast of " << std::setprecision(2) << reached
              << ":1 with what is behind it, needs " << needed << ":1";
        faults_.push_back(fault.str());
    }

    std::set<std::string> seen_;
    std::vector<std::string> faults_;
};

TEST(ReadableText, EveryLabelOfEveryTourScreenStandsOutFromWhatIsBehindIt) {
    ReadableText check;
    tourwalk::Hooks hooks;
    hooks.atScreen = [&check](const slotplay::TourStep& step) { check.check(step.file); };
    tourwalk::play(slotplay::tourSteps(), hooks);
    for (const std::string& fault : check.faults()) ADD_FAILURE() << fault;
}

}  // namespace
