#pragma once
// Scenes are laid out in an 800 x 480 design frame and stretched to the
// visible size: a point (x, top d) lands at (x·sx, H − d·sy), and every node
// is scaled by (sx, sy) times its own factor.
#include "engine/director.h"
#include "engine/node.h"

struct DesignFrame {
    static constexpr float kWidth = 800;
    static constexpr float kHeight = 480;

    float W = kWidth;
    float H = kHeight;
    float sx = 1;
    float sy = 1;

    // The frame for the director's visible size now.
    static DesignFrame current() {
        const eng::Size& size = eng::Director::instance().getVisibleSize();
        return {size.width, size.height, size.width / kWidth, size.height / kHeight};
    }

    eng::Vec2 at(float x, float top) const { return {x * sx, H - top * sy}; }

    void fit(eng::Node* node, float factor = 1) const { fit(node, factor, factor); }
    void fit(eng::Node* node, float fx, float fy) const {
        node->setScaleX(sx * fx);
        node->setScaleY(sy * fy);
    }

    // Positions the node at (x, top d) and scales it.
    void place(eng::Node* node, float x, float top, float factor = 1) const {
        place(node, x, top, factor, factor);
    }
    void place(eng::Node* node, float x, float top, float fx, float fy) const {
        node->setPosition(at(x, top));
        fit(node, fx, fy);
    }
};
