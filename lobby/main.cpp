#include "lobby/main.h"

bool Main::DataFlag = false;

eng::Scene* Main::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (Main* layer = Main::create()) scene->addChild(layer);
    return scene;
}

bool Main::init() { return eng::Layer::init(); }
