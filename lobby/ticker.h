#pragma once
// The room hall's broadcast ticker: a line that scrolls left one pixel a
// frame behind the broadcast bar's window when it is too wide for it, and
// stands still when it fits.
#include <string>

#include "engine/label.h"
#include "frame/design.h"

namespace lobby {

class Ticker {
  public:
    // The label at its start, pulsing in colour; z 2 of `parent`.
    void build(eng::Node* parent, const DesignFrame& f, const std::string& text);
    // One frame of scrolling.
    void step();
    // A new line, shown from the start.
    void show(const std::string& text);

    eng::LabelTTF* label() const { return label_; }

  private:
    float startX() const;

    DesignFrame f_;
    eng::LabelTTF* label_ = nullptr;
};

}  // namespace lobby
