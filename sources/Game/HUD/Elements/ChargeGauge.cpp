/*
 * Shows how long the fire control has been held as a share of the weapon's charge time. Each
 * update picks the weapon, measures the hold and moves the top clip; any other weapon hides the
 * gauge.
 */
#include "Game/HUD/Elements/ChargeGauge.h"

#include <cstdint>

#include "Game/ControlHandlers/CControlManager.h"
#include "Game/Player/Player.h"
#include "Game/Weapon/Weapon.h"

namespace chargegauge
{
constexpr int kFirstChargedType = 12;
constexpr int kSecondChargedType = 13;
} // namespace chargegauge

ChargeGauge::ChargeGauge(ASprite* sheetIn, int baseFrame, int fillFrameIn) : HudGauge(sheetIn, baseFrame, fillFrameIn, -1)
{
	// Without a delay the fade starts with the first idle frame.
	fadeDelay = 0;
}

void ChargeGauge::update(double frameMs)
{
	Player* player = Player::currentPlayer;
	const Weapon* weapon = player != nullptr ? player->getWeapon() : nullptr;
	if (weapon == nullptr || (weapon->getType() != chargegauge::kFirstChargedType && weapon->getType() != chargegauge::kSecondChargedType))
	{
		setFlag(EF_VISIBLE, false);
		return;
	}
	const std::uint32_t now = deviceTime();
	const CControlManager* controls = CControlManager::running();
	const std::uint32_t start = controls != nullptr ? static_cast<std::uint32_t>(controls->getFirePressTime()) : 0;
	// The weapon's range is its charge time in ms.
	const std::uint32_t chargeMs = static_cast<std::uint32_t>(weapon->getRange());
	// Unsigned subtraction keeps the span right when the millisecond clock wraps.
	const std::uint32_t held = now - start;
	if (now != start && held <= chargeMs && chargeMs > 0)
	{
		setFlag(EF_VISIBLE, true);
		const std::uint32_t height = static_cast<std::uint32_t>(moduleHeight);
		// Half a charge on a 40 high module gives 40 - 20 = 20 clipped from the top.
		clipTop = static_cast<int>(height - static_cast<std::uint32_t>((static_cast<std::uint64_t>(height) * held) / chargeMs));
	}
	if (alpha == 0)
		clipTop = moduleHeight;
	updateBlink(frameMs);
}
