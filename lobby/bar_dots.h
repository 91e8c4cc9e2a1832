#pragma once
// The markers on the lobby's bottom bar: new activities, rewards to claim,
// and the full money tree.
#include "engine/sprite.h"
#include "frame/design.h"

namespace lobby {

struct BarDots {
    eng::Sprite* news = nullptr;    // only when jnihost::NewAct
    eng::Sprite* reward = nullptr;  // only when jnihost::ActDetailStatue
    eng::Sprite* shake = nullptr;   // with the tree switch on; visible when the tree is full
};

BarDots addBarDots(eng::Node* parent, const DesignFrame& f, bool treeFull);

}  // namespace lobby
