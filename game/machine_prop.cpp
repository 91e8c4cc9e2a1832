// The Lucky Goddess prop's dialog rules: what the prop button offers for
// each charge, switching the prop on, and the prop bought.
#include "frame/profile_keys.h"
#include "game/machine.h"
#include "game/machine_numbers.h"

namespace machine {
namespace {

constexpr int kFullCharge = 3;

}  // namespace

PropHint Machine::propHint() const {
    const bool owned = profile_.getBool(keys::isGameToolhave);
    PropHint hint;
    if (propCharge_ >= kFullCharge) {
        hint.opens = true;
        hint.body = owned ? "GameTools5" : "GameTools1";
        hint.analytics = owned ? "32" : "31";
        hint.yes = PropHint::Yes::SwitchOn;
    } else if (owned) {
        hint.opens = true;
        hint.body = "GameTools4";
        hint.analytics = "33";
    } else if (propCharge_ <= 0) {
        // Used up and not owned: the offer to buy it.
        hint.opens = true;
        hint.body = "GameTools2";
        hint.note = "GameTools3";
        hint.yes = PropHint::Yes::Buy;
    }
    return hint;
}

Events Machine::switchPropOn() {
    Events out;
    if (propCharge_ < kFullCharge) return out;
    profile_.setBool(keys::isGameToolUseing, true);
    profile_.flush();
    out.push_back(Play{Effect::FallingStars});
    return out;
}

Events Machine::takeUpStoredCharge() {
    if (propCharge_ == kFullCharge || number(profile_.getString(keys::GameTools)) != kFullCharge) return {};
    return propBought();
}

Events Machine::propBought() {
    propCharge_ = kFullCharge;
    return {PropCharge{kFullCharge, true}};
}

}  // namespace machine
