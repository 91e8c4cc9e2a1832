#pragma once
// The main menu.
#include "engine/scene.h"

class Main : public eng::Layer {
public:
    ENG_CREATE_FUNC(Main)
    static eng::Scene* scene();
    bool init() override;

    // Set by the main menu; when set, going to the background closes the application.
    static bool DataFlag;
};
