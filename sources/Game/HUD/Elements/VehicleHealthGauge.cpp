/*
 * Feeds the current vehicle's health into the inherited gauge as a clip amount and a blink, and
 * hides the gauge on foot.
 */
#include "Game/HUD/Elements/VehicleHealthGauge.h"

#include <cstdint>

#include "Game/Player/Player.h"

namespace vehiclehealthgauge
{
constexpr int kBlinkHalfPeriodMs = 250;
constexpr float kBlinkShare = 0.3f;
} // namespace vehiclehealthgauge

void VehicleHealthGauge::update(double frameMs)
{
	const Player* player = Player::currentPlayer;
	if (player == nullptr)
		return;
	if (player->sitsInVehicle())
	{
		LevelObject* vehicle = player->getCurrentVehicle();
		const int health = vehicle->getHealth();
		const int maximum = vehicle->getMaxHealth();
		if (maximum > 0)
		{
			if (static_cast<float>(health) / static_cast<float>(maximum) < vehiclehealthgauge::kBlinkShare)
				setBlinking(vehiclehealthgauge::kBlinkHalfPeriodMs, -1);
			// clipLeft is the missing part of the bar: health 25 of 100 on an 80-pixel module
			// gives 80 - 20 = 60, and its share of 0.25 also starts the blink. The 64-bit product
			// keeps large health values from overflowing.
			clipLeft = moduleWidth - static_cast<int>(static_cast<std::int64_t>(health) * moduleWidth / maximum);
		}
	}
	updateBlink(frameMs);
}

void VehicleHealthGauge::draw()
{
	const Player* player = Player::currentPlayer;
	if (player != nullptr && player->sitsInVehicle())
		HudGauge::draw();
}
