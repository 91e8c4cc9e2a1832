#pragma once
// The money tree as the main menu and the room hall share it. Each scene owns
// one; for now it takes the server's tree at creation and tells the bottom
// bar whether the tree is full. Its dialog and level-up are still to come, so
// the tree button only logs.
namespace lobby {

class MoneyTree {
  public:
    // Scene creation: the server's stock stored as "YaoCoin" (flushed). The
    // countdown is taken from the host when the dialog opens.
    void takeServerState();

    // Coins drawn on the tree for a stock at tree level `level`; 10 means full,
    // the only count at which the tree can be shaken.
    static int coinCount(int stock, int level);
    // The server's stock makes the tree full at that level.
    static bool isFull(int level);

    // The tree button.
    void openRequest();
};

}  // namespace lobby
