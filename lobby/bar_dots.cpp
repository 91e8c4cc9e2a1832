#include "lobby/bar_dots.h"

#include "bridge/jnihost.h"
#include "frame/welcome.h"
#include "lobby/lobby_ui.h"

namespace lobby {

BarDots addBarDots(eng::Node* parent, const DesignFrame& f, bool treeFull) {
    constexpr int kZ = 3;
    BarDots dots;
    // Both activity dots mark the activities button, which moves with the tree switch.
    const float x = Welcome::YaoQianShuOpen ? 408 : 482;
    if (jnihost::NewAct) dots.news = addSprite(parent, f, "slot/public/point_new.png", x, 438, kZ);
    if (jnihost::ActDetailStatue)
        dots.reward = addSprite(parent, f, "slot/public/point_jiang.png", x, 438, kZ);
    if (Welcome::YaoQianShuOpen) {
        dots.shake = addSprite(parent, f, "slot/public/point_yao.png", 532, 438, kZ);
        if (dots.shake) dots.shake->setVisible(treeFull);
    }
    return dots;
}

}  // namespace lobby
