#ifndef GAME_VEHICLES_GEARTABLE_H
#define GAME_VEHICLES_GEARTABLE_H

#include <cstdint>

//! One of the seven automatic gearboxes a vehicle template chooses: the top of each gear's speed
//! band as a fraction of the top speed, the drive-force factor of each gear, and the engine-speed
//! curve over the bands. Gears run from 1 to `gearCount`; -1 (rolling backward) counts as gear 1.
//! Constant data, shared by every vehicle.
struct GearTable
{
	static constexpr int kTableCount = 7;
	static constexpr int kMaxGears = 6;

	std::int32_t gearCount;
	float baseFraction;
	float topFraction;
	float shiftFraction;
	//! One a gear, the last 1.0.
	float shiftThresholds[kMaxGears];
	//! One a gear, then the 0 that follows the last gear.
	float forceFactors[kMaxGears + 1];

	//! What the engine-speed model gives for a speed.
	struct SEngine
	{
		float fraction;    //!< engine speed within the gear, clamped to 0..1
		float engineSpeed; //!< km/h-like units, never below 0
		float result;      //!< 1 - the share of the gear band (unclamped in gear 1 and -1), 0 above
	};

	//! Table index; answers table 0 for one outside 0..6.
	static const GearTable& get(int index);
	static bool isValidIndex(int index) { return index >= 0 && index < kTableCount; }

	//! The gear within 1..gearCount that a gear number stands for (-1 and 0 are gear 1).
	int clampGear(int gear) const;
	//! The drive force over the template's forward force in the gear at the speed fraction of the
	//! top speed: it falls across the band from the gear's own factor to the next gear's.
	float forceFactor(int gear, float speedFraction) const;
	//! The engine model at a speed in km/h; velocitySq over maxSpeedSq drives the one-gear box.
	SEngine engine(int gear, float kmh, float maxSpeedKmh, float velocitySq, float maxSpeedSq) const;
	//! The gear after one shift at most towards the band holding kmh, without hysteresis.
	int nextGear(int gear, unsigned kmh, float maxSpeedKmh) const;
};

#endif
