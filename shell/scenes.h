#pragma once
// The one place that knows every scene: it builds the scene of a screen for
// the navigation seam below the scene folders.
#include "frame/navigation.h"

namespace shell {

eng::Scene* buildScene(nav::Screen screen);
// Installs buildScene as the navigation's scene builder.
void installScenes();

}  // namespace shell
