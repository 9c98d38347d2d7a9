/*
 * Shows and hides the on-foot widgets according to two bit masks, and lets single buttons be
 * switched while the layout is up or down. The setters record their choice in a mask, which show()
 * reads later, so a button enabled while the layout is hidden appears with the next show(). The
 * shown flag decides whether most setters may also show their widget at once.
 */
#include "Game/HUD/FootHudLayout.h"

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/AnimatedButton.h"
#include "Game/HUD/Elements/ChargeGauge.h"
#include "Game/HUD/Elements/ContextActionIcon.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/HUD/Elements/VirtualJoystick.h"
#include "Game/Player/Player.h"

namespace foothudlayout
{
// Button 14 takes cover; in cover it shows its second look, the way out.
constexpr int kCoverFrame = 185;
constexpr int kInCoverFrame = 186;

// Without a current player the plain cover frame, 185, is the answer.
int coverFrame()
{
	Player* player = Player::currentPlayer;
	return player != nullptr && player->isInCover() ? kInCoverFrame : kCoverFrame;
}
} // namespace foothudlayout


FootHudLayout::FootHudLayout(CHudManager& ownerIn, std::uint32_t maskIn, std::uint32_t secondIn)
	: HudLayout(ownerIn, maskIn, secondIn)
{
}

void FootHudLayout::show()
{
	// Tested here because reset is called on the joystick directly; showFor does its own null
	// test.
	if (VirtualJoystick* joystick = owner->getJoystick())
		joystick->reset();
	shown = 1;
	showFor(0x1, owner->getJoystick());
	showFor(kEnterBit, owner->getEnterVehicleButton());
	showFor(0x40, owner->getFireButton());
	showFor(kCoverBit, owner->getCoverButton());
	showFor(kContextBit, owner->getContextButton());
	showCommon();
	showForSecond(kButton16Bit, owner->getButton16());
	showForSecond(0x2, owner->getChargeGauge());
	showForSecond(kSprintBit, owner->getSprintButton());
}

// Asks no mask, so a widget is hidden whatever its bit says, and leaves both masks alone, so the
// next show() brings back the same set.
void FootHudLayout::hide()
{
	shown = 0;
	hideWidget(owner->getJoystick());
	hideWidget(owner->getEnterVehicleButton());
	hideWidget(owner->getCoverButton());
	hideWidget(owner->getSprintButton());
	hideWidget(owner->getContextButton());
	hideWidget(owner->getFireButton());
	hideWidget(owner->getChargeGauge());
	hideWidget(owner->getButton16());
	hideCommon();
}

void FootHudLayout::showButton72()
{
	// Kept even when the widget is missing or the layout is hidden.
	setBit(kEnterBit, true);
	if (shown != 0 && owner->getEnterVehicleButton() != nullptr)
		owner->getEnterVehicleButton()->show();
}

void FootHudLayout::hideButton72()
{
	setBit(kEnterBit, false);
	hideWidget(owner->getEnterVehicleButton());
}

void FootHudLayout::showButton108()
{
	setBit(kCoverBit, true);
	if (shown != 0 && owner->getCoverButton() != nullptr)
	{
		// The look is chosen at the moment of this call: 186 for a player in cover, otherwise 185.
		// Entering or leaving cover afterwards does not change it by itself.
		owner->getCoverButton()->setFrame(foothudlayout::coverFrame());
		owner->getCoverButton()->show();
	}
}

void FootHudLayout::hideButton108()
{
	setBit(kCoverBit, false);
	hideWidget(owner->getCoverButton());
}

void FootHudLayout::showButton76()
{
	setBit(kContextBit, true);
	if (shown != 0 && owner->getContextButton() != nullptr)
		owner->getContextButton()->show();
}

void FootHudLayout::hideButton76()
{
	setBit(kContextBit, false);
	hideWidget(owner->getContextButton());
}

bool FootHudLayout::isButton76Visible() const
{
	// Asks the widget and not the mask: the bit can be set while the layout, and so the button, is
	// hidden.
	return owner->getContextButton() != nullptr && owner->getContextButton()->isVisible();
}

void FootHudLayout::setWidget124Visible(bool on)
{
	setSecondBit(kButton16Bit, on);
	if (!on)
		hideWidget(owner->getButton16());
	else if (shown != 0 && owner->getButton16() != nullptr)
		owner->getButton16()->show();
}

void FootHudLayout::setButton112Visible(bool on)
{
	setSecondBit(kSprintBit, on);
	if (!on)
		hideWidget(owner->getSprintButton());
	else if (shown != 0 && owner->getSprintButton() != nullptr)
		owner->getSprintButton()->show();
}

void FootHudLayout::setWidget176Visible(int value)
{
	// Has to be the same bit that showCommon tests for this icon, since that is how the choice
	// reaches the next show().
	setBit(kContextIconBit, value != 0);
	if (value == 0)
		hideWidget(owner->getContextActionIcon());
	else if (owner->getContextActionIcon() != nullptr)
		owner->getContextActionIcon()->show(value);
}
