// Payments. They go through the phone's payment channel rather than the game
// server, so they are answered offline too.
#include <charconv>
#include <memory>
#include <optional>

#include "engine/log.h"
#include "host/sim_answers.h"
#include "host/sim_host.h"

namespace slothost {
namespace {

// What getBuyCoin reports when the request is paid; nullopt for a request the
// game never makes.
std::optional<long long> paidAmount(const SimServer& server, const PaymentRequest& request) {
    int offer = 0;
    const char* first = request.offer.data();
    const char* last = first + request.offer.size();
    const auto [end, error] = std::from_chars(first, last, offer);
    // Below 2 the answer would read as a payment that credits nothing.
    if (error != std::errc() || end != last || offer < 2) return std::nullopt;
    if (request.kind == "0" || request.kind == "1") return offer;  // the coins bought; the prop takes any
    if (request.kind == "2") {
        const auto coins = server.treeLevelUpCoins.find(offer);
        return coins == server.treeLevelUpCoins.end() ? offer : 2LL * coins->second;
    }
    if (request.kind == "3") return 2LL * server.roomPassCoins;
    return std::nullopt;
}

std::string quoted(const std::vector<std::string>& args) {
    std::string out;
    for (const std::string& arg : args) out += (out.empty() ? "" : ", ") + bridge::quoteText(arg);
    return out;
}

void answerPayment(SimHost& host, const HostCall& call) {
    const SimServer& server = host.server();
    PaymentRequest request;
    std::optional<long long> paid;
    if (call.args.size() == 2) {
        request = {call.args[0], call.args[1]};
        paid = paidAmount(server, request);
    }
    // Refused rather than left unanswered, so the game's poll ends instead of
    // running to its limit.
    if (!paid) {
        eng::warn("simhost: payCoin(%s) is no payment the game makes; refused", quoted(call.args).c_str());
        host.sendLater(server.timing.paymentFrames, "getBuyCoin",
                       {*buyCoinAnswer(request, PaymentOutcome::Refuse)});
        return;
    }
    request.paid = *paid;
    // A copy: the prompt may replace itself.
    const SimHost::PaymentPrompt prompt = host.paymentPrompt();
    if (!prompt) {
        if (server.payment == PaymentOutcome::Never) {
            eng::log("simhost: payCoin(%s) is left unanswered", quoted(call.args).c_str());
            return;
        }
        host.sendLater(server.timing.paymentFrames, "getBuyCoin", {*buyCoinAnswer(request, server.payment)});
        return;
    }
    auto answered = std::make_shared<bool>(false);
    prompt(request, [send = host.sender(), answered, request](PaymentOutcome outcome) {
        if (*answered) {
            eng::log("simhost: the payment of %s was answered already", request.offer.c_str());
            return;
        }
        *answered = true;
        if (auto text = buyCoinAnswer(request, outcome)) send("getBuyCoin", {*text});
    });
}

}  // namespace

std::optional<std::string> buyCoinAnswer(const PaymentRequest& request, PaymentOutcome outcome) {
    switch (outcome) {
        case PaymentOutcome::Pay:
            return std::to_string(request.paid);
        case PaymentOutcome::Refuse:
            return "-1";
        case PaymentOutcome::Cancel:
            return "1";
        case PaymentOutcome::Never:
            break;
    }
    return std::nullopt;
}

void installPaymentAnswers(SimHost& host) {
    host.on("payCoin", answerPayment);
}

}  // namespace slothost
