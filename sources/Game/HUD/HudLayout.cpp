/*
 * Holds what the layouts have in common: the masks, the null-checked showing and hiding of one
 * widget, and the shared widgets. Derived layouts call showCommon and hideCommon from their own
 * show and hide, and keep the shown flag themselves.
 */
#include "Game/HUD/HudLayout.h"

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/ArmourGauge.h"
#include "Game/HUD/Elements/ContextActionIcon.h"
#include "Game/HUD/Elements/DamageIndicator.h"
#include "Game/HUD/Elements/HealthGauge.h"
#include "Game/HUD/Elements/HudCounterPopup.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/HUD/Elements/VehicleHealthGauge.h"
#include "Game/HUD/Elements/WantedMeter.h"
#include "Game/HUD/Elements/WeaponSelector.h"

HudLayout::HudLayout(CHudManager& ownerIn, std::uint32_t maskIn, std::uint32_t secondIn)
	: mask(maskIn), secondMask(secondIn), owner(&ownerIn)
{
}

// Does nothing for a clear bit or a null widget, so callers pass the manager's getters straight
// in. With mask 0x180, bits 0x80 and 0x100 show their widgets and 0x400 does not.
void HudLayout::showFor(std::uint32_t bit, HudElement* widget, int value) const
{
	if ((mask & bit) != 0 && widget != nullptr)
		widget->show(value);
}

void HudLayout::showForSecond(std::uint32_t bit, HudElement* widget) const
{
	if ((secondMask & bit) != 0 && widget != nullptr)
		widget->show();
}

void HudLayout::hideWidget(HudElement* widget)
{
	if (widget != nullptr)
		widget->hide();
}

void HudLayout::showCommon() const
{
	showFor(0x80, owner->getMiniMap());
	showFor(0x100, owner->getWeaponSelector());
	showFor(0x400, owner->getHealthGauge());
	showFor(0x1000, owner->getWantedMeter());
	showFor(kMoneyBit, owner->getMoneyTotal());
	showFor(0x2000000, owner->getContextActionIcon());
	showFor(0x8000000, owner->getVehicleHealthGauge());
	showFor(0x10000000, owner->getDamageIndicator());
	showFor(0x20000000, owner->getArmourGauge());
}

// Has to name each widget showCommon can show; one left out would stay on screen after a change of
// layout.
void HudLayout::hideCommon() const
{
	hideWidget(owner->getMiniMap());
	hideWidget(owner->getWeaponSelector());
	hideWidget(owner->getHealthGauge());
	hideWidget(owner->getArmourGauge());
	hideWidget(owner->getVehicleHealthGauge());
	hideWidget(owner->getMoneyTotal());
	hideWidget(owner->getWantedMeter());
	hideWidget(owner->getContextActionIcon());
	hideWidget(owner->getDamageIndicator());
}
