// Damage, explosion and repair of a vehicle, kept to what the callers read back: every call is
// recorded, damage lowers a vulnerable vehicle's health, the repair gives it back, the
// explosion leaves an exploded wreck.
#include <cstdio>
#include <string>

#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "standin/CallRecorder.h"

namespace
{
// Tests Listening for its callers, but their argument strings are built by then; onCollision
// therefore makes its own test before formatting.
void recordDamageCall(const char* call, const std::string& arguments = std::string())
{
	if (CallRecorder::Listening())
		CallRecorder::Record(call, arguments);
}
} // namespace

int Vehicle::applyDamage(int amount, int kind, LevelObject* source)
{
	(void)source;
	recordDamageCall("Vehicle::applyDamage", std::to_string(amount) + " " + std::to_string(kind));
	// A dead or invulnerable vehicle takes nothing and returns 0, though the call has been
	// recorded.
	if (isDead() || (getFlags() & kFlagVulnerable) == 0)
		return 0;
	// The result of 1 says that damage was taken, not how much. Reaching zero does not set off
	// explode from here.
	health -= amount;
	return 1;
}

void Vehicle::onCollision(const lumora::core::vector3df& relativeVelocity, int otherType, Vehicle* other)
{
	(void)other;
	if (!CallRecorder::Listening())
		return;
	char text[96];
	std::snprintf(text, sizeof text, "%g %g %g %d", static_cast<double>(relativeVelocity.X),
				  static_cast<double>(relativeVelocity.Y), static_cast<double>(relativeVelocity.Z), otherType);
	CallRecorder::Record("Vehicle::onCollision", text);
}

int Vehicle::chooseCrashSound(float impactKmh, int otherType, LevelObject* other)
{
	(void)impactKmh;
	(void)otherType;
	(void)other;
	recordDamageCall("Vehicle::chooseCrashSound");
	// The answer is -1 whatever the impact and the other object.
	return -1;
}

void Vehicle::updateDamage(float frameMs)
{
	(void)frameMs;
}

void Vehicle::updateDamageEffects(float frameMs)
{
	(void)frameMs;
}

void Vehicle::setBurning(std::uint8_t value)
{
	burning = value;
	recordDamageCall("Vehicle::setBurning", std::to_string(value));
}

void Vehicle::setContactFlag(std::uint8_t bits)
{
	// Bits are added and earlier ones stay: 1 followed by 4 gives 5.
	contactFlags |= bits;
	recordDamageCall("Vehicle::setContactFlag", std::to_string(bits));
}

void Vehicle::explode(bool playSound, bool fullEffect)
{
	recordDamageCall("Vehicle::explode", std::string(playSound ? "sound" : "silent") + (fullEffect ? " full" : " light"));
	// A repeated explosion is recorded but changes nothing while exploded is still set.
	if (exploded != 0)
		return;
	exploded = 1;
	wrecked = 1;
	health = 0;
}

void Vehicle::becomeWreck()
{
	// exploded covers only the time between explode and this call, while wrecked stays set until a
	// restore. Code asking about a burnt out vehicle must therefore look at wrecked.
	exploded = 0;
	wrecked = 1;
	recordDamageCall("Vehicle::becomeWreck");
}

void Vehicle::onExplosionAnimationEnd(lumora::collada::CAnimationSet*, void* vehicle)
{
	// The vehicle arrives as an untyped pointer. It must have been registered as a Vehicle
	// pointer, since the cast cannot check it.
	if (vehicle != nullptr)
		static_cast<Vehicle*>(vehicle)->becomeWreck();
}

void Vehicle::loadExplosionAnimationFile(const char* fileName)
{
	recordDamageCall("Vehicle::loadExplosionAnimationFile", fileName != nullptr ? fileName : "");
}

void Vehicle::restore(bool quick)
{
	wreckTimer = -5000;
	exploded = 0;
	wrecked = 0;
	fireSoundSuppressed = 0;
	// A quick restore leaves the vehicle with 10 health, a full one with maxHealth; the wreck
	// state is cleared in both cases.
	health = quick ? 10 : maxHealth;
	recordDamageCall("Vehicle::restore", quick ? "quick" : "full");
}

bool Vehicle::isBelowWater()
{
	return false;
}

bool Vehicle::isOnWater()
{
	return false;
}
