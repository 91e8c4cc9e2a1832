// Dialogs of the machine that are still to come. Until they exist their
// triggers only log, and the scene goes on as if the dialog had been closed.
#include "engine/log.h"
#include "game/game.h"

void Game::Changefield(int kind) {
    eng::log("game: room-change offer %d not available yet", kind);
}

void Game::DaojuTishi(int charge, bool owned) {
    eng::log("game: prop dialog (charge %d, owned %d) not available yet", charge, owned ? 1 : 0);
}
