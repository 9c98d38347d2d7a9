/*
 * Supplies the table from which PanelMenuState fills the panel; a text and a target at the same
 * index belong to one tab.
 */
#include "Game/Menus/OptionMenuState.h"

const PanelMenuState::SFamily& OptionMenuState::getFamily() const
{
	static const SFamily s_family = {{4119, 4115, 4100, 4126}, 4155, 4140, "Show4", {"OptionVolumes", "OptionControls", "OptionLanguage", "OptionGameSettings"}, 0};
	return s_family;
}
