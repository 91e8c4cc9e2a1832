#include "lobby/money_tree.h"

#include <string>

#include "bridge/jnihost.h"
#include "engine/log.h"
#include "engine/store.h"
#include "frame/profile_keys.h"

namespace lobby {

void MoneyTree::takeServerState() {
    auto& store = eng::UserDefault::instance();
    store.setStringForKey(keys::YaoCoin, std::to_string(jnihost::Yaocoin));
    store.flush();
}

int MoneyTree::coinCount(int stock, int level) {
    // A level from a damaged profile must not divide by zero or overflow.
    const long long step = 4LL * (static_cast<long long>(level) + 1);
    if (step <= 0) return 0;
    return static_cast<int>(2LL * stock / step);
}

bool MoneyTree::isFull(int level) {
    return coinCount(jnihost::Yaocoin, level) == 10;
}

void MoneyTree::openRequest() {
    eng::log("money tree: the dialog is not built yet");
}

}  // namespace lobby
