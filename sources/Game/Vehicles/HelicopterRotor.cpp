// The helicopter's rotor cycle: spun up when a driver gets in, run, spun down when the driver
// leaves, with its start, loop and stop sounds, and the rotors' turn on the model.
#include "Game/Vehicles/Helicopter.h"

#include <algorithm>
#include <cmath>

#include "Game/Vehicles/VehicleTutorial.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/core/quaternion.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace helirotor
{
constexpr float kTwoPi = 6.2831853f;
//! The rotor reaches full rate, or stops, in 2 s.
constexpr float kRampShare = 0.5f;
constexpr float kTailRotorGain = 1.5f;

int play(int soundId, bool loop, int fadeInMs)
{
	SoundManager* sounds = SoundManager::getInstance();
	return sounds != nullptr ? sounds->playSound(soundId, nullptr, loop, 1.0f, fadeInMs, false, 1.0f, nullptr) : -1;
}

void stop(int soundId, int slot, int fadeOutMs)
{
	if (SoundManager* sounds = SoundManager::getInstance())
		sounds->stopSound(soundId, slot, static_cast<float>(fadeOutMs));
}
} // namespace helirotor

Helicopter::SRotorSoundOps Helicopter::rotorSoundOps = {&helirotor::play, &helirotor::stop};

void Helicopter::resetRotorSoundOps()
{
	rotorSoundOps = {&helirotor::play, &helirotor::stop};
}

void Helicopter::setStickInput(float angle, float amount)
{
	stickAngle = std::isfinite(angle) ? angle : 0.0f;
	tilt = std::isfinite(amount) ? amount : 0.0f;
}

void Helicopter::animateParts(float frameMs)
{
	using namespace helirotor;
	if (rotorState == ERS_STOPPED || !std::isfinite(frameMs))
		return;
	const float step = rotorMaxRate * frameMs / 1000.0f * kRampShare;
	if (rotorState == ERS_SPINNING_DOWN)
	{
		rotorRate -= step;
		if (rotorRate <= 0.0f)
		{
			rotorSoundOps.stop(kRotorLoopSound, rotorLoopSoundSlot, 0);
			rotorLoopSoundSlot = -1;
			rotorRate = 0.0f;
			rotorState = ERS_STOPPED;
		}
	}
	else if (rotorState == ERS_SPINNING_UP)
	{
		rotorRate += step;
		if (rotorRate >= rotorMaxRate && getDriver() != nullptr && immovable == 0)
		{
			// The start sound plays out by itself; the loop takes over.
			rotorStartSoundSlot = -1;
			if (rotorLoopSoundSlot == -1)
				rotorLoopSoundSlot = rotorSoundOps.play(kRotorLoopSound, true, 0);
			rotorRate = rotorMaxRate;
			rotorState = ERS_RUNNING;
		}
		// Waiting for a driver at full rate, the rotor turns no faster: the flight step scales the
		// inputs by its share of the full rate.
		rotorRate = std::min(rotorRate, rotorMaxRate);
	}

	if (tailRotorNode != nullptr)
	{
		const lumora::core::quaternion turned =
			tailRotorNode->getRotation() * lumora::core::quaternion(rotorRate * kTailRotorGain * frameMs, 0.0f, 0.0f);
		lumora::core::quaternion shown = turned;
		shown.normalize();
		tailRotorNode->setRotation(shown);
		if (tailRotorBlurNode != nullptr)
			tailRotorBlurNode->setRotation(shown);
	}
	// Kept small: a long flight would eat the float's precision.
	frontWheelSpin = std::fmod(frontWheelSpin + rotorRate * frameMs, kTwoPi);
	const lumora::core::quaternion spin(0.0f, 0.0f, frontWheelSpin);
	for (lumora::scene::ISceneNode* node : {mainRotorNode, mainRotorBlurNode})
		if (node != nullptr)
			node->setRotation(spin);
}

void Helicopter::onDriverEnter()
{
	rotorState = ERS_SPINNING_UP;
	if (rotorStopSoundSlot != -1)
	{
		// Back in while the rotor stops: the stop sound gives way to the start.
		rotorSoundOps.stop(kRotorStopSound, rotorStopSoundSlot, kSoundFadeMs);
		rotorStopSoundSlot = -1;
		rotorStartSoundSlot = rotorSoundOps.play(kRotorStartSound, false, kSoundFadeMs);
	}
	else if (rotorStartSoundSlot == -1)
		rotorStartSoundSlot = rotorSoundOps.play(kRotorStartSound, false, 0);
	// Whoever drives the first helicopter of a game sees it.
	VehicleTutorial::showOnce(VehicleTutorial::EVT_FIRST_FLIGHT, kTutorialTitle, kTutorialBody);
	Vehicle::onDriverEnter();
}

void Helicopter::onDriverExit()
{
	steerInput2 = 0.0f;
	auxInputValue = 0.0f;
	if (rotorLoopSoundSlot != -1)
	{
		rotorSoundOps.stop(kRotorLoopSound, rotorLoopSoundSlot, 0);
		rotorLoopSoundSlot = -1;
	}
	if (rotorState != ERS_STOPPED)
	{
		if (rotorStartSoundSlot != -1)
		{
			rotorSoundOps.stop(kRotorStartSound, rotorStartSoundSlot, kSoundFadeMs);
			rotorStartSoundSlot = -1;
			if (rotorStopSoundSlot == -1)
				rotorStopSoundSlot = rotorSoundOps.play(kRotorStopSound, false, kSoundFadeMs);
		}
		else if (rotorStopSoundSlot == -1)
			rotorStopSoundSlot = rotorSoundOps.play(kRotorStopSound, false, 0);
	}
	// Also from rest: the next rotor update puts it back at once.
	rotorState = ERS_SPINNING_DOWN;
	Vehicle::onDriverExit();
}
