#pragma once
// The headless back end: drives the director frame by frame, as fast as the
// caller wants, with input injected at pixel coordinates (from the bottom
// left). Input is queued and handled at the start of the next frame.
#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "engine/keypad.h"

namespace eng {
class Node;
}

namespace eng::headless {

class Runner {
  public:
    // Sets the director's frame size.
    explicit Runner(float width = 800, float height = 480);

    // One frame; false once the application has ended.
    bool frame();
    // Stops early when the application ends. Returns the frames run.
    std::uint64_t runFrames(std::uint64_t frames);
    // Whole frames of 1/60 s, rounded to the nearest.
    std::uint64_t runSeconds(double seconds);
    bool ended() const;

    void touchDown(const Vec2& p, int id = 0);
    void touchMove(const Vec2& p, int id = 0);
    void touchUp(const Vec2& p, int id = 0);
    // Down, one frame, up, one frame.
    void tap(const Vec2& p, int id = 0);
    void key(Key k);

    // The topmost visible, enabled button (menu item in an enabled menu, or
    // control button) with that tag in the running scene; nullptr if none.
    static Node* findButton(int tag);
    // Every visible, enabled button of the running scene, in draw order.
    static std::vector<Node*> buttons();
    // The centre of a node's content in window pixels.
    static Vec2 centreOf(const Node* node);
    // Taps the centre of findButton(tag); false when there is none.
    bool press(int tag);
    // Touches it, keeps the touch `seconds`, releases inside; false when there is none.
    bool hold(int tag, double seconds);
};

}  // namespace eng::headless
