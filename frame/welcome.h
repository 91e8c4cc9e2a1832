#pragma once
// The loading scene: a tip and the loading dots while it waits for the
// server's account, which it applies to the profile before the main menu.
#include "engine/scene.h"
#include "frame/design.h"

// Loading ticks that found no account yet; lives for the process.
extern int scheduleTimes;
// The account has been applied to the profile in this process.
extern bool FLAG;

class Welcome : public eng::Layer {
  public:
    ENG_CREATE_FUNC(Welcome)
    // A scene holding one Welcome layer. Without the loading picture the layer
    // cannot be built; the player then goes straight on to the main menu,
    // offline (an empty scene if even that cannot be built).
    static eng::Scene* scene();
    bool init() override;

    // The loading tick, once a second.
    void enter(float dt);

    // Writes the first-run profile unless one exists; true when it existed.
    static bool isHaveSaveFile();

    // Build switches: the Lucky Goddess prop and the money tree.
    static bool DaojuOpen;
    static bool YaoQianShuOpen;

  private:
    void showTip();
    void showLoadingDots();
    void goToMain();

    DesignFrame frame_;  // W, H, sx, sy
};
