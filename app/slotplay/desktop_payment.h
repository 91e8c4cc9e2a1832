#pragma once
// The simulated host's own payment sheet: each payment the game asks for waits
// here until the tester pays, refuses or cancels; the answer is what the
// phone's payment channel would send the game, which the window sends as a
// script line (so a recording holds it).
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "host/sim_host.h"

namespace eng::sdl {
class Renderer;
}

namespace slotplay {

class PaymentSheet {
  public:
    using Answer = slothost::PaymentOutcome;

    // Becomes the host's payment prompt: the sheet opens on every payment.
    void attach(slothost::SimHost& host);
    bool isOpen() const { return request_.has_value(); }
    // What is being bought, in words.
    std::string what() const;
    // What the phone would charge for it, in yuan; 0 when it is on no price list.
    int price() const;
    // The sheet closes with the tester's answer: getBuyCoin's text for it,
    // nothing when the sheet was not open.
    std::optional<std::string> answer(Answer answer);
    // What the host tells the player after an answer that buys nothing; nullptr after a payment.
    static const char* note(Answer answer);
    // The button at a frame point.
    std::optional<Answer> buttonAt(const eng::Vec2& point) const;
    void draw(eng::sdl::Renderer& renderer) const;

  private:
    std::optional<slothost::PaymentRequest> request_;
};

}  // namespace slotplay
