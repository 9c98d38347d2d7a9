#include "Game/HUD/Elements/HealthGauge.h"

#include <cstdint>

#include "Game/Player/Player.h"

namespace healthgauge
{
constexpr int kBlinkHalfPeriodMs = 250;
constexpr std::int64_t kBlinkPercent = 99;
} // namespace healthgauge

void HealthGauge::update(double frameMs)
{
	Player* player = Player::currentPlayer;
	if (player == nullptr)
		return;
	const int health = player->getHealth();
	const int maximum = player->getMaxHealth();
	// Relative to the maximum, so a player with more than 100 health blinks as hurt as one with 100.
	if (static_cast<std::int64_t>(health) * 100 <= static_cast<std::int64_t>(maximum) * healthgauge::kBlinkPercent)
		setBlinking(healthgauge::kBlinkHalfPeriodMs, -1);
	if (maximum > 0)
		clipLeft = moduleWidth - static_cast<int>(static_cast<std::int64_t>(health) * moduleWidth / maximum);
	updateBlink(frameMs);
}
