#pragma once
// The simulated host's own payment sheet: each payment the game asks for waits
// here until the tester pays, refuses or cancels; the host then answers the
// game as the phone's payment channel would.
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
    // Hands the tester's answer to the host; the sheet closes.
    void answer(Answer answer);
    // What the host tells the player after an answer that buys nothing; nullptr after a payment.
    static const char* note(Answer answer);
    // The button at a frame point.
    std::optional<Answer> buttonAt(const eng::Vec2& point) const;
    void draw(eng::sdl::Renderer& renderer) const;

  private:
    std::optional<slothost::PaymentRequest> request_;
    slothost::SimHost::PaymentAnswer answer_;
};

}  // namespace slotplay
