#include "Game/Menus/ServiceMenuState.h"

const PanelMenuState::SFamily& ServiceMenuState::getFamily() const
{
	static const SFamily s_family = {{4162, 4158, 4159, 4161}, 4154, 4140, "Show4", {"ServiceMissions", "ServiceWeaponShop", "ServiceCarRental", "ServiceCorruption"}, 0};
	return s_family;
}

bool ServiceMenuState::onWidgetEvent(MenuWidget* widget, int code)
{
	serviceNote = true;
	return PanelMenuState::onWidgetEvent(widget, code);
}
