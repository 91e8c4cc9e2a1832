/*
 * Defines the static host fields and resets them from one shared list, so a field added there gets
 * its definition and its reset value together.
 */
#include "bridge/jnihost.h"

#include "bridge/number_text.h"
#include "engine/log.h"

#define SLOT_DEFINE_HOST_FIELD(type, name, initial) type jnihost::name = initial;
SLOT_JNIHOST_FIELDS(SLOT_DEFINE_HOST_FIELD)
#undef SLOT_DEFINE_HOST_FIELD

std::function<void()> jnihost::exitHandler;

int jnihost::getScore(const std::string& text) {
    eng::log("Score:%s", text.c_str());
    return bridge::leadingNumber<int>(text);
}

void jnihost::exitApp() {
    eng::log("jnihost: exitApp");
    if (exitHandler) {
        exitHandler();
    } else {
        eng::warn("jnihost: no exit handler set, exitApp ignored");
    }
}

void jnihost::reset() {
#define SLOT_RESET_HOST_FIELD(type, name, initial) name = initial;
    // exitHandler is not in the list, so it survives a reset.
    SLOT_JNIHOST_FIELDS(SLOT_RESET_HOST_FIELD)
#undef SLOT_RESET_HOST_FIELD
}
