#include "Game/Menus/InfoMenuState.h"

const PanelMenuState::SFamily& InfoMenuState::getFamily() const
{
	static const SFamily s_family = {{4200, 4201, 4202, 4116}, 4156, 4140, "Show5", {"InfoAchievements", "InfoStatistics", "InfoHelp", "InfoAbout"}, 0};
	return s_family;
}
