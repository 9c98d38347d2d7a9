/*
 * Shows and hides the driving controls by pairing the bits of two masks, kept in the layout base,
 * with the widgets the HUD manager hands out. Showing goes through the masks bit by bit, while
 * hiding takes down its list whatever the bits say, so a bit changed in between leaves no listed
 * widget on screen. The setters change a bit together with its widget, so that the next show
 * repeats the choice.
 */
#include "Game/HUD/CarHudLayout.h"

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/AnimatedButton.h"
#include "Game/HUD/Elements/ContextActionIcon.h"
#include "Game/HUD/Elements/HudSlider.h"
#include "Game/HUD/Elements/Radio.h"
#include "Game/HUD/Elements/SteeringWheel.h"
#include "Game/HUD/Elements/ToggleButton.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/HUD/Elements/VirtualJoystick.h"
#include "Game/Player/Player.h"
#include "Game/World/LevelObject.h"

namespace carhudlayout
{
// The job vehicles that offer a side mission.
bool offersSideMission()
{
	// On foot or without a current player the vehicle stays null and the answer is no.
	const Player* player = Player::currentPlayer;
	const LevelObject* vehicle = player != nullptr && player->sitsInVehicle() ? player->getCurrentVehicle() : nullptr;
	if (vehicle == nullptr)
		return false;
	const int metatype = vehicle->getMetatype();
	return metatype == 5 || metatype == 74 || metatype == 242;
}
} // namespace carhudlayout


CarHudLayout::CarHudLayout(CHudManager& ownerIn, std::uint32_t maskIn, std::uint32_t secondIn)
	: HudLayout(ownerIn, maskIn, secondIn)
{
}

void CarHudLayout::show()
{
	// The setters for button 16 and the fire button read this flag to decide whether they may
	// bring a button up at once.
	shown = 1;
	CHudManager& hud = *owner;
	showFor(CHudManager::kJoystickBit, hud.getJoystick(), 1);
	showFor(CHudManager::kWheelBit, hud.getSteeringWheel());
	// Accelerator and brake hang on the same bit, so a pedal set comes up as a pair.
	showFor(0x4, hud.getAccelerateA());
	showFor(0x4, hud.getBrakeA());
	showFor(0x8, hud.getAccelerateC());
	showFor(0x8, hud.getBrakeC());
	showFor(0x4000, hud.getFireA());
	showFor(0x8000, hud.getButtonA2());
	showFor(0x40000, hud.getVerticalSlider());
	showFor(CHudManager::kSliderBit, hud.getHorizontalSlider());
	showFor(0x10000, hud.getFireB());
	showFor(0x20000, hud.getButtonB2());
	showFor(0x100000, hud.getFireC());
	showFor(0x200000, hud.getButtonC2());
	showCommon();
	showFor(CHudManager::kRadioBit, hud.getRadioToggle());
	showFor(CHudManager::kRadioBit, hud.getRadio());
	// hide() makes the same test, so a helicopter layout leaves button 16 alone both ways.
	if (!isHelicopterLayout())
		showForSecond(0x1, hud.getButton16());
	// The bit alone is not enough: the vehicle is checked at the moment of showing.
	if ((mask & CHudManager::kSideMissionBit) != 0 && carhudlayout::offersSideMission())
		showFor(CHudManager::kSideMissionBit, hud.getSideMissionToggle());
	if ((mask & CHudManager::kTiltBit) != 0)
		hud.enableAccelerometer(kTiltInterval);
}

void CarHudLayout::hide()
{
	shown = 0;
	CHudManager& hud = *owner;
	HudElement* const widgets[] = {hud.getJoystick(),      hud.getButtonA2(),         hud.getFireA(),
								   hud.getSteeringWheel(), hud.getAccelerateA(),      hud.getAccelerateC(),
								   hud.getBrakeC(),        hud.getBrakeA(),           hud.getVerticalSlider(),
								   hud.getHorizontalSlider(), hud.getButtonB2(),      hud.getFireB(),
								   hud.getButtonC2(),      hud.getFireC(),            hud.getRadioToggle(),
								   hud.getRadio(),         hud.getSideMissionToggle()};
	for (HudElement* widget : widgets)
		hideWidget(widget);
	hideCommon();
	if (!isHelicopterLayout())
		hideWidget(hud.getButton16());
}

void CarHudLayout::setContextWidgetVisible(int value)
{
	constexpr std::uint32_t kContextIconBit = 0x2000000;
	setBit(kContextIconBit, value != 0);
	if (value == 0)
		hideWidget(owner->getContextActionIcon());
	else if (owner->getContextActionIcon() != nullptr)
		owner->getContextActionIcon()->show(value);
}

void CarHudLayout::setWidget124Visible(bool on)
{
	// The bit is stored even while the layout is hidden; show() then brings the button up later.
	setSecondBit(0x1, on);
	if (!on)
		hideWidget(owner->getButton16());
	else if (shown != 0 && owner->getButton16() != nullptr)
		owner->getButton16()->show();
}

void CarHudLayout::setVehicleFireButtonVisible(bool on)
{
	// While hidden, neither the bit nor the button changes, so a call made before show() has no
	// effect.
	if (shown == 0)
		return;
	TouchButton* button = nullptr;
	std::uint32_t bit = 0;
	// Sets B and C show their button with this value; only set A replaces it.
	int value = EHBS_C;
	switch (owner->getVehicleButtonSet())
	{
	case EHBS_A:
		button = owner->getFireA();
		bit = 0x4000;
		value = EHBS_A;
		break;
	case EHBS_B:
		button = owner->getFireB();
		bit = 0x10000;
		break;
	case EHBS_C:
		button = owner->getFireC();
		bit = 0x100000;
		break;
	default:
		return;
	}
	setBit(bit, on);
	if (button == nullptr)
		return;
	if (on)
		button->show(value);
	else
		button->hide();
}
