#pragma once
// The full-screen big-win celebration both game modes show: a dimmed popup,
// a pulsing picture and three balloons rising; it closes itself after 2.5 s.
#include "frame/design.h"

namespace eng {
class Node;
}

// Adds the popup to `parent` at z 5; false, with nothing added, when the popup cannot be made.
bool celebrate(eng::Node* parent, const DesignFrame& frame, const char* picture);
