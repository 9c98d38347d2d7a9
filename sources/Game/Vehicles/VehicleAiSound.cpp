// The cheap engine sound of a vehicle someone else drives: two looping samples cross-faded by
// speed, their pitch following a fixed 8-second acceleration cycle.
#include "Game/Vehicles/Vehicle.h"
#include "Game/Vehicles/VehicleDamageSupport.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "IO/Audio/SoundManager.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehicleaisound
{
constexpr std::int32_t kCycleMs = 8000;
//! The cycle time of the gear change, where the pitch factor drops to 0.
constexpr float kShiftMs = 1600.0f;
constexpr std::int32_t kFadeInMs = 2000;
constexpr float kStopFadeMs = 500.0f;
//! Below this speed the two samples cross-fade; at it and above only the high one plays.
constexpr float kCrossSpeed = 3.0f;
constexpr float kPi = 3.14159265358979f;

//! The player's character in any vehicle: its rider bit with a vehicle, or the player's own.
bool playerIsSeated()
{
	const Character* character = Character::playerCharacter();
	const Player* player = Player::currentPlayer;
	return (character != nullptr && character->isSeatedInVehicle()) || (player != nullptr && player->sitsInVehicle());
}

//! Only with the profile's first switch on; the slot, or -1.
int startLoop(SoundManager& sounds, int soundId, const float* at)
{
	if (!gPerformanceProfile.switches[0])
		return -1;
	return sounds.playSound(soundId, at, true, 1.0f, 0, false, 1.0f, nullptr);
}

void playOrMove(SoundManager& sounds, int soundId, std::int32_t& slot, const float* at)
{
	if (slot == -1)
		slot = startLoop(sounds, soundId, at);
	else
		sounds.setSoundPosition(soundId, slot, at);
}

void stopNow(SoundManager& sounds, int soundId, std::int32_t& slot)
{
	if (slot != -1)
		sounds.stopSound(soundId, slot, 0.0f);
	slot = -1;
}

void fadeOut(SoundManager& sounds, int soundId, std::int32_t& slot)
{
	if (slot != -1 && sounds.isSoundSlotPlaying(soundId, slot))
		sounds.stopSound(soundId, slot, kStopFadeMs);
	slot = -1;
}

void setLevel(SoundManager& sounds, int soundId, std::int32_t slot, float volume, const float* velocity)
{
	if (slot == -1)
		return;
	sounds.setSoundVolume(soundId, slot, volume);
	sounds.setSoundVelocity(soundId, slot, velocity);
}
} // namespace vehicleaisound

float Vehicle::aiEnginePitch(float speed, float maxSpeed, int cycleMs)
{
	using namespace vehicleaisound;
	float level = 0.0f;
	if (!(speed > 0.0f))
		level = 0.0f;
	else if (speed <= kCrossSpeed)
		level = speed * 0.3f / kCrossSpeed;
	else
	{
		const float m = maxSpeed * 0.35f - kCrossSpeed;
		level = m > 0.0f ? std::min(speed - kCrossSpeed, m) / m + 0.3f : 1.3f;
	}
	// Climbs to 1 while the cycle runs down to the gear change, drops to 0 there, then follows the sine back.
	const float c = static_cast<float>(cycleMs);
	float shape = 0.0f;
	if (c / static_cast<float>(kCycleMs) <= 0.2f)
		shape = std::sin((kShiftMs - c) / 3500.0f * (kPi / 2.0f));
	else
		shape = ((c - kShiftMs) / -6400.0f + 1.0f) * 0.34206128f + 0.6579387f;
	return level * shape + 0.7f;
}

void Vehicle::updateAIEngineSound(const lumora::core::vector3df& position, int frameMs)
{
	using namespace vehicleaisound;
	SoundManager* sounds = SoundManager::peekInstance();
	if (sounds == nullptr)
		return;
	const LevelObject* driver = getDriver();
	const bool runs = aiEngineSoundLow >= 0 && aiEngineSoundHigh >= 0 && driver != nullptr &&
					  !vehicledamage::isPlayerOrItsCharacter(driver) && !playerIsSeated();
	if (!runs)
	{
		aiEngineCycle = 0;
		fadeOut(*sounds, aiEngineSoundLow, aiEngineSlotLow);
		fadeOut(*sounds, aiEngineSoundHigh, aiEngineSlotHigh);
		return;
	}
	const float effects = sounds->getEffectsVolume();
	const int dt = std::max(frameMs, 0);
	aiEngineCycle -= dt;
	if (aiEngineCycle < 1)
		aiEngineCycle = kCycleMs;

	const float currentSpeed = std::isfinite(speed) ? speed : 0.0f;
	const float r = currentSpeed / kCrossSpeed;
	const float pitch = aiEnginePitch(currentSpeed, maxSpeed, aiEngineCycle);

	if (aiEngineSlotLow == -1 && aiEngineSlotHigh == -1)
		aiEngineFade = kFadeInMs;
	else
		aiEngineFade = std::clamp(aiEngineFade - dt, 0, kFadeInMs);
	const float fade = 1.0f - static_cast<float>(aiEngineFade) / static_cast<float>(kFadeInMs);

	const float at[3] = {position.X, position.Y, position.Z};
	const float v[3] = {velocity.X, velocity.Y, velocity.Z};
	if (r >= 1.0f)
	{
		stopNow(*sounds, aiEngineSoundLow, aiEngineSlotLow);
		playOrMove(*sounds, aiEngineSoundHigh, aiEngineSlotHigh, at);
		if (aiEngineSlotHigh != -1)
			sounds->setSoundPitch(aiEngineSoundHigh, aiEngineSlotHigh, pitch);
		setLevel(*sounds, aiEngineSoundHigh, aiEngineSlotHigh, fade * effects, v);
	}
	else if (r > 0.0f)
	{
		playOrMove(*sounds, aiEngineSoundLow, aiEngineSlotLow, at);
		playOrMove(*sounds, aiEngineSoundHigh, aiEngineSlotHigh, at);
		setLevel(*sounds, aiEngineSoundLow, aiEngineSlotLow, (1.0f - r) * fade * effects, v);
		setLevel(*sounds, aiEngineSoundHigh, aiEngineSlotHigh, r * fade * effects, v);
		if (aiEngineSlotHigh != -1)
			sounds->setSoundPitch(aiEngineSoundHigh, aiEngineSlotHigh, pitch);
	}
	else
	{
		stopNow(*sounds, aiEngineSoundHigh, aiEngineSlotHigh);
		playOrMove(*sounds, aiEngineSoundLow, aiEngineSlotLow, at);
		setLevel(*sounds, aiEngineSoundLow, aiEngineSlotLow, fade * effects, v);
	}
}
