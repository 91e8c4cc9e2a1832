#include "app/slotplay/desktop_payment.h"

#include "engine/font.h"
#include "engine/sdl/renderer.h"

namespace slotplay {
namespace {

struct Button {
    PaymentSheet::Answer answer;
    const char* label;
    eng::Rect rect;  // frame pixels of the 800 x 480 window
};

const Button kButtons[] = {
    {PaymentSheet::Answer::Pay, "Pay", {240, 170, 100, 40}},
    {PaymentSheet::Answer::Refuse, "Refuse", {350, 170, 100, 40}},
    {PaymentSheet::Answer::Cancel, "Cancel", {460, 170, 100, 40}},
};

constexpr eng::sdl::Color4B kPanel{24, 24, 32, 235};
constexpr eng::sdl::Color4B kButton{60, 110, 60, 255};
constexpr eng::sdl::Color4B kText{255, 255, 255, 255};

}  // namespace

void PaymentSheet::attach(slothost::SimHost& host) {
    host.setPaymentPrompt([this](const slothost::PaymentRequest& request,
                                 const slothost::SimHost::PaymentAnswer&) { request_ = request; });
}

std::string PaymentSheet::what() const {
    if (!request_) return {};
    const std::string& kind = request_->kind;
    if (kind == "0") return request_->offer + " coins";
    if (kind == "1") return "the Lucky Goddess prop";
    if (kind == "2") return "a money-tree level-up";
    if (kind == "3") return "the room pass";
    return "an offer of kind " + kind;
}

std::optional<std::string> PaymentSheet::answer(Answer answer) {
    if (!request_) return std::nullopt;
    const slothost::PaymentRequest request = *request_;
    request_.reset();
    return slothost::buyCoinAnswer(request, answer);
}

const char* PaymentSheet::note(Answer answer) {
    switch (answer) {
        case Answer::Refuse:
            return "Payment refused: nothing was bought";
        case Answer::Cancel:
            return "Payment cancelled: nothing was bought";
        case Answer::Pay:
        case Answer::Never:
            break;
    }
    return nullptr;
}

std::optional<PaymentSheet::Answer> PaymentSheet::buttonAt(const eng::Vec2& point) const {
    for (const Button& b : kButtons) {
        if (b.rect.containsPoint(point)) return b.answer;
    }
    return std::nullopt;
}

void PaymentSheet::draw(eng::sdl::Renderer& r) const {
    if (!request_) return;
    r.fillRect({0, 0, static_cast<float>(r.width()), static_cast<float>(r.height())}, {0, 0, 0, 140});
    r.fillRect({220, 150, 360, 180}, kPanel);
    r.drawText("Payment (simulated host)", 22, {240, 290}, kText);
    r.drawText("The game asks to buy " + what() + ".", 16, {240, 255}, kText);
    r.drawText("Return pays, Escape cancels.", 13, {240, 228}, {200, 200, 200, 255});
    eng::Font& font = eng::Font::instance();
    for (const Button& b : kButtons) {
        r.fillRect(b.rect, kButton);
        const float w = font.lineWidth(b.label, 18);
        r.drawText(b.label, 18, {b.rect.getMidX() - w / 2, b.rect.getMidY() - font.lineHeight(18) / 2},
                   kText);
    }
}

}  // namespace slotplay
