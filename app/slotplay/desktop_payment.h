#pragma once
// The simulated host's own payment sheet: each payCoin the game sends waits
// here until the tester pays, refuses or cancels, and the answer goes back to
// the game as getBuyCoin, as the phone's payment channel would send it.
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace eng::sdl {
class Renderer;
}
namespace slothost {
class SimHost;
}

namespace slotplay {

class PaymentSheet {
  public:
    enum class Answer { Pay, Refuse, Cancel };

    // Opens the sheet on every payCoin the host receives.
    void attach(slothost::SimHost& host);
    bool isOpen() const { return request_.has_value(); }
    // What is being bought, in words.
    std::string what() const;
    // getBuyCoin with the offer when paid, "-1" when refused, "1" when
    // cancelled (neither credits anything); the sheet closes.
    void answer(Answer answer);
    // The button at a frame point.
    std::optional<Answer> buttonAt(const eng::Vec2& point) const;
    void draw(eng::sdl::Renderer& renderer) const;

  private:
    struct Request {
        std::string offer;
        std::string kind;
    };
    slothost::SimHost* host_ = nullptr;
    std::optional<Request> request_;
};

}  // namespace slotplay
