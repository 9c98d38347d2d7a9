#include "Game/Menus/MapMenuState.h"

const PanelMenuState::SFamily& MapMenuState::getFamily() const
{
	static const SFamily s_family = {{4146, 4147, 4148, 4111}, 4187, 4140, "Show4", {nullptr, nullptr, nullptr, nullptr}, 1};
	return s_family;
}
