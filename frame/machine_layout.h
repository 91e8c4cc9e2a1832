#pragma once
// Building blocks of the two machine screens (the single-player machine and
// banker mode), in the design frame. A missing picture marks the layout
// failed and an empty stand-in takes its place, so the rest of the set-up
// stays simple until the scene's init reports the failure.
#include <string>

#include "engine/geometry.h"
#include "engine/menu.h"
#include "frame/design.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace eng

class MachineLayout {
  public:
    // `who` names the scene in the log line of a missing picture.
    MachineLayout(const DesignFrame& frame, bool& failed, const char* who)
        : frame_(frame), failed_(failed), who_(who) {}

    // `sprite` (nullptr when its picture is missing) at (x, top) of `parent`.
    eng::Sprite* place(eng::Node* parent, eng::Sprite* sprite, const std::string& path, float x, float top,
                       int z, float fx = 1, float fy = 1) const;
    eng::Sprite* sprite(eng::Node* parent, const std::string& path, float x, float top, int z, float fx = 1,
                        float fy = 1) const;
    // The number strip behind a display, `width` pixels of it, at z 1.
    eng::Sprite* strip(eng::Node* parent, float x, float top, float width, float fx, float fy) const;
    // The red digits of a display, right-aligned at (x, top).
    eng::LabelAtlas* number(eng::Node* parent, const std::string& value, float x, float top, int z, float fx,
                            float fy) const;
    // Text in "Arial"; inside `box` when it has a width, from its left edge.
    eng::LabelTTF* text(eng::Node* parent, const std::string& value, float size, const eng::Color3B& color,
                        float x, float top, int z, const eng::Vec2& anchor, const eng::Size& box = {}) const;
    // The player's sex mark and name on the line at `top` (by jnihost's MyUserSex and UserNameOnly).
    void playerTag(eng::Node* parent, float top) const;
    // A bar of the picture at (x, top) that fills from `midpoint` along `rate`
    // (an empty one when the picture is missing).
    eng::ProgressTimer* bar(eng::Node* parent, const std::string& path, float x, float top, int z,
                            const eng::Vec2& midpoint, const eng::Vec2& rate) const;
    // The level bar's frame and its bar, empty, centred at (165, top); the bar is at z 3.
    eng::ProgressTimer* levelBar(eng::Node* parent, float top) const;
    eng::MenuItem* button(eng::Menu* menu, const eng::MenuCallback& callback, const char* normal,
                          const char* pressed, int tag, float x, float top, float factor) const;

  private:
    const DesignFrame& frame_;
    bool& failed_;
    const char* who_;
};
