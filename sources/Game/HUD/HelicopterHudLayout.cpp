/*
 * Switches fire B together with its mask bit; while the layout is hidden the call changes neither
 * of them.
 */
#include "Game/HUD/HelicopterHudLayout.h"

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/TouchButton.h"

void HelicopterHudLayout::setHelicopterFireButtonVisible(bool on)
{
	if (shown == 0)
		return;
	constexpr std::uint32_t kFireBBit = 0x10000;
	setBit(kFireBBit, on);
	TouchButton* fire = owner->getFireB();
	if (fire == nullptr)
		return;
	if (on)
		fire->show(1);
	else
		fire->hide();
}
