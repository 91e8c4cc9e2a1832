/*
 * Builds a popup whose parts run on their own actions, so a caller needs no pointer to it: the
 * popup's timed removal takes the children and the endless pulse with it. A dim, picture or
 * balloon that cannot be loaded is left out and the rest still plays.
 */
#include "frame/celebration.h"

#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/sprite.h"
#include "frame/popup_layer.h"

bool celebrate(eng::Node* parent, const DesignFrame& frame, const char* picture) {
    PopupLayer* popup = PopupLayer::create("slot/public/transparent.png");
    if (!popup) return false;
    parent->addChild(popup, 5);
    const eng::Vec2 centre(frame.W / 2, frame.H / 2);
    if (eng::Sprite* dim = eng::Sprite::create("slot/public/bg_black.png")) {
        dim->setPosition(centre);
        frame.fit(dim);
        popup->addChild(dim, 0);
    }
    if (eng::Sprite* shown = eng::Sprite::create(picture)) {
        shown->setPosition(centre);
        frame.fit(shown);
        popup->addChild(shown, 1);
        // The targets are absolute scales, so the frame's stretch is part of them.
        shown->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.2f * frame.sx, 1.2f * frame.sy),
                                  eng::ScaleTo::create(0.5f, frame.sx, frame.sy))));
    }
    struct Balloon {
        float x;
        eng::Color3B tint;
        float delay;
    };
    const Balloon balloons[] = {
        {250, {255, 0, 255}, 0.0f}, {550, {255, 255, 0}, 0.5f}, {400, {0, 255, 255}, 1.0f}};
    for (const Balloon& b : balloons) {
        eng::Sprite* balloon = eng::Sprite::create("slot/public/qiqiu.png");
        if (!balloon) continue;
        // In design units a balloon goes from -94, below the bottom edge, to -94 + 688 = 594, past
        // the top edge at 480.
        balloon->setPosition(b.x * frame.sx, -94 * frame.sy);
        frame.fit(balloon);
        balloon->setColor(b.tint);
        popup->addChild(balloon, 2);
        balloon->runAction(eng::Sequence::create(eng::DelayTime::create(b.delay),
                                                 eng::MoveBy::create(1.0f, eng::Vec2(0, 688 * frame.sy))));
    }
    // The third balloon arrives after 2 s; half a second later the popup goes.
    popup->runAction(eng::Sequence::create(eng::DelayTime::create(2.5f), eng::RemoveSelf::create()));
    return true;
}
