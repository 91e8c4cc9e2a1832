/*
 * Holds the game's latest payment request, shows it as a sheet and turns the tester's choice into
 * the reply text. The sheet is open exactly while a request is stored: the host's prompt stores
 * it, and answering clears it. Wording and price are worked out from the stored request at each
 * call, so they must be asked for before the answer.
 */
#include "app/slotplay/desktop_payment.h"

#include <cstdlib>

#include "engine/font.h"
#include "engine/sdl/renderer.h"
#include "frame/purchases.h"

namespace slotplay {
namespace {

struct Button {
    PaymentSheet::Answer answer;
    const char* label;
    eng::Rect rect;  // frame pixels of the 800 x 480 window
};

// Drawing and hit testing share these rectangles, so a button moved here moves in both. They must
// stay inside the panel that draw() fills, x 220 to 580 and y 150 to 330.
const Button kButtons[] = {
    {PaymentSheet::Answer::Pay, "Pay", {240, 170, 100, 40}},
    {PaymentSheet::Answer::Refuse, "Refuse", {350, 170, 100, 40}},
    {PaymentSheet::Answer::Cancel, "Cancel", {460, 170, 100, 40}},
};

// The phone's prices of what is not a coin package, in yuan: the prop and the
// room pass 6; a tree level-up by the coins it offers.
constexpr int kPropYuan = 6;
constexpr int kRoomPassYuan = 6;
struct TreePrice {
    int offer;
    int yuan;
};
// Matched by the exact offer: 2500 costs 4 yuan, while 3000 finds no row and gives price 0.
constexpr TreePrice kTreePrices[] = {{1000, 2}, {2500, 4}, {4000, 6}};

constexpr eng::sdl::Color4B kPanel{24, 24, 32, 235};
constexpr eng::sdl::Color4B kButton{60, 110, 60, 255};
constexpr eng::sdl::Color4B kText{255, 255, 255, 255};

}  // namespace

void PaymentSheet::attach(slothost::SimHost& host) {
    // The callback for the answer is not used; the reply leaves through answer() instead. The
    // lambda keeps this, so the sheet must stay at its address for as long as the host may prompt.
    // A request that comes while the sheet is open replaces the one shown.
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

int PaymentSheet::price() const {
    if (!request_) return 0;
    const std::string& kind = request_->kind;
    // atoi gives 0 for a text that does not start with a number.
    const int offer = std::atoi(request_->offer.c_str());
    if (kind == "0") {
        const purchases::CoinPackage* package =
            purchases::packageOfCoins(offer, purchases::kCoinPackages.size());
        return package ? package->price : 0;
    }
    if (kind == "1") return kPropYuan;
    if (kind == "3") return kRoomPassYuan;
    if (kind == "2") {
        for (const TreePrice& p : kTreePrices) {
            if (p.offer == offer) return p.yuan;
        }
    }
    return 0;
}

std::optional<std::string> PaymentSheet::answer(Answer answer) {
    if (!request_) return std::nullopt;
    // Copied because reset() destroys the stored request, which the reply is still built from. A
    // second answer finds the sheet closed and returns nothing.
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
            // Never has no button on this sheet; like Pay it has no note.
            break;
    }
    return nullptr;
}

std::optional<PaymentSheet::Answer> PaymentSheet::buttonAt(const eng::Vec2& point) const {
    for (const Button& b : kButtons) {
        if (b.rect.containsPoint(point)) return b.answer;
    }
    // The 10 pixel gaps between the buttons belong to none of them.
    return std::nullopt;
}

void PaymentSheet::draw(eng::sdl::Renderer& r) const {
    if (!request_) return;
    // Dims the whole frame first; the panel, the texts and the buttons then go on top in that
    // order.
    r.fillRect({0, 0, static_cast<float>(r.width()), static_cast<float>(r.height())}, {0, 0, 0, 140});
    r.fillRect({220, 150, 360, 180}, kPanel);
    r.drawText("Payment (simulated host)", 22, {240, 290}, kText);
    r.drawText("The game asks to buy " + what() + ".", 16, {240, 255}, kText);
    const int yuan = price();
    r.drawText(yuan > 0 ? "Price: " + std::to_string(yuan) + " yuan" : "Price: not on the price list", 16,
               {240, 236}, kText);
    r.drawText("Return pays, Escape cancels.", 13, {240, 216}, {200, 200, 200, 255});
    eng::Font& font = eng::Font::instance();
    for (const Button& b : kButtons) {
        r.fillRect(b.rect, kButton);
        const float w = font.lineWidth(b.label, 18);
        // Centres the label: Pay has its middle at x 290, so a label 30 wide starts at 275.
        r.drawText(b.label, 18, {b.rect.getMidX() - w / 2, b.rect.getMidY() - font.lineHeight(18) / 2},
                   kText);
    }
}

}  // namespace slotplay
