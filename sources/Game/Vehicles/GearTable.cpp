/*
 * Looks up one of seven fixed gear tables and turns gear and speed into drive force, engine speed
 * and the next gear. A gear's band runs between two neighbouring shift thresholds, fractions of
 * the top speed; the force blend, the engine figures and the shift decision all read those
 * thresholds. Nothing is stored between calls, so the caller keeps the current gear.
 */
#include "Game/Vehicles/GearTable.h"

#include <algorithm>

namespace
{
// Unused threshold slots hold 1.0 so no band ever has a zero width.
const GearTable kGearTables[GearTable::kTableCount] = {
	{5, 0.28f, 1.2f, 0.464f, {0.35f, 0.55f, 0.8f, 0.91f, 1.0f, 1.0f}, {2.2f, 1.35f, 0.9f, 0.3f, 0.15f, 0.0f, 0.0f}},
	{5, 0.28f, 1.0f, 0.424f, {0.4f, 0.6f, 0.8f, 0.92f, 1.0f, 1.0f}, {1.5f, 1.2f, 0.8f, 0.6f, 0.1f, 0.0f, 0.0f}},
	{6, 0.28f, 1.0f, 0.424f, {0.5f, 0.6f, 0.74f, 0.84f, 0.95f, 1.0f}, {1.5f, 1.2f, 0.7f, 0.5f, 0.2f, 0.01f, 0.0f}},
	{5, 0.28f, 1.0f, 0.424f, {0.34f, 0.47f, 0.65f, 0.85f, 1.0f, 1.0f}, {1.5f, 1.3f, 0.9f, 0.5f, 0.15f, 0.0f, 0.0f}},
	{1, 0.28f, 2.0f, 0.624f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
	{3, 0.28f, 2.0f, 0.624f, {0.34f, 0.65f, 1.0f, 1.0f, 1.0f, 1.0f}, {1.5f, 1.3f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f}},
	{4, 0.28f, 1.0f, 0.424f, {0.5f, 0.75f, 0.88f, 1.0f, 1.0f, 1.0f}, {1.3f, 0.8f, 0.5f, 0.2f, 0.0f, 0.0f, 0.0f}},
};

// The start of gear g's band (0 for gear 1) as a fraction of the top speed.
float gearBandStart(const GearTable& t, int g) { return g <= 1 ? 0.0f : t.shiftThresholds[g - 2]; }

// The share of gear g's band that the fraction x has covered, unclamped.
float gearBandShare(const GearTable& t, int g, float x)
{
	// Callers clamp g to 1..gearCount first, which keeps g - 1 inside the thresholds.
	const float start = gearBandStart(t, g);
	return (x - start) / (t.shiftThresholds[g - 1] - start);
}
} // namespace

// An invalid index falls back to table 0.
const GearTable& GearTable::get(int index) { return kGearTables[isValidIndex(index) ? index : 0]; }

int GearTable::clampGear(int gear) const { return std::clamp(gear, 1, int(gearCount)); }

float GearTable::forceFactor(int gear, float speedFraction) const
{
	const int g = clampGear(gear);
	const float low = forceFactors[g - 1];
	if (gearCount == 1)
		return low;
	// The next slot is the force at the band's end, so the top gear reads one slot past its own.
	// Table 0, gear 2 at 0.45: halfway from 0.35 to 0.55, giving 1.125 between 1.35 and 0.9.
	const float high = forceFactors[g];
	const float e = std::clamp(gearBandShare(*this, g, speedFraction), 0.0f, 1.0f);
	return low + (high - low) * e;
}

GearTable::SEngine GearTable::engine(int gear, float kmh, float maxSpeedKmh, float velocitySq, float maxSpeedSq) const
{
	const float b = baseFraction, c = topFraction, m = shiftFraction;
	const float x = maxSpeedKmh > 0.0f ? kmh / maxSpeedKmh : 0.0f;
	float l = 0.0f, gearPart = b, h = 0.0f;
	if (gearCount == 1)
	{
		l = maxSpeedSq > 0.0f ? velocitySq / maxSpeedSq : 0.0f;
		gearPart = b + l * (c - b);
	}
	else if (gear <= 1)
	{
		l = x / shiftThresholds[0];
		// Gear -1 past the first threshold holds at the top fraction instead of climbing further.
		gearPart = gear == -1 && x > shiftThresholds[0] ? c : b + l * (c - b);
		h = l;
	}
	else
	{
		const int g = clampGear(gear);
		l = gearBandShare(*this, g, x);
		// Higher gears start m above the base but still end at c.
		gearPart = b + m + (c - b - m) * l;
		h = 1.0f;
	}
	SEngine out;
	out.fraction = std::clamp(l, 0.0f, 1.0f);
	out.engineSpeed = std::max(0.0f, kmh * 0.2f + maxSpeedKmh * gearPart * 0.75f * 0.8f);
	out.result = 1.0f - h;
	return out;
}

int GearTable::nextGear(int gear, unsigned kmh, float maxSpeedKmh) const
{
	const int g = gear == -1 ? 1 : clampGear(gear);
	const float speed = float(kmh);
	if (g < gearCount && speed >= shiftThresholds[g - 1] * maxSpeedKmh)
		return g + 1;
	// Both directions share a threshold: with table 0 and a 200 km/h maximum, gear 2 shifts up
	// from 110 and down below 70, one gear per call.
	if (g >= 2 && speed < shiftThresholds[g - 2] * maxSpeedKmh)
		return g - 1;
	return g;
}
