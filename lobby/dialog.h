#pragma once
// The lobby's dialogs: a modal popup over the scene with the black backdrop
// and the cream panel, into which each dialog puts its own content.
#include "frame/scene_ui.h"

namespace lobby {

using ui::openDialog;

}  // namespace lobby
