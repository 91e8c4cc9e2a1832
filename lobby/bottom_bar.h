#pragma once
// What the main menu and the room hall share on their bottom bar: the ranking,
// shop, activities, settings and money-tree buttons, and what those buttons and
// the settings panel's do.
#include <vector>

#include "lobby/lobby_ui.h"
#include "lobby/settings_panel.h"

namespace lobby {

inline constexpr int kRankingTag = 3;
inline constexpr int kShopTag = 4;
inline constexpr int kActivitiesTag = 10;
inline constexpr int kSettingsTag = 12;

// The ranking, shop, activities and settings buttons placed for the money-tree
// switch; with the switch off the ranking button stands at `rankingXOff`.
std::vector<ImageButton> bottomBarButtons(float rankingXOff);

// The money-tree button, added only while the switch is on.
void addTreeButton(std::vector<ImageButton>& buttons, int tag);

// The scene that the screens opened from these buttons go back to.
enum class Origin { MainMenu, Hall };

// Does what a bottom-bar or settings-panel button does; false, and nothing
// done, for any other tag.
bool pressBarButton(int tag, Origin origin, SettingsPanel& settings);

// The player-information screen.
void openPlayerInfo(Origin origin);

}  // namespace lobby
