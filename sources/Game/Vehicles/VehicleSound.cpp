// The player's engine sound fed to the layered model, the radio and its remembered station, the
// signal loop, the stops when a driver leaves, and the model's five operations wired to the sound
// manager.
#include "Game/Vehicles/Vehicle.h"
#include "Game/Vehicles/VehicleDamageSupport.h"

#include <cmath>

#include "Game/ControlHandlers/CCarControlHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Characters/Character.h"
#include "Game/Scripts/ScriptManager.h"
#include "IO/Audio/CarSounds.h"
#include "IO/Audio/SoundManager.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehiclesound
{
constexpr int kDriftSound = 299;
constexpr int kSkidSound = 282;
constexpr int kSignalSound = 115;
constexpr int kSignalFadeMs = 2000;
constexpr float kAiStopFadeMs = 1000.0f;
// A command of 0 means nothing to do: engineSoundInput writes it after a stop, or when there is no
// input block.
constexpr std::int32_t kCommandUpdate = 1;
constexpr std::int32_t kCommandStop = 2;
constexpr std::int32_t kMovingForward = 1;
constexpr std::int32_t kMovingBackward = 3;

void positionOf(const lumora::core::vector3df& at, float out[3])
{
	out[0] = at.X;
	out[1] = at.Y;
	out[2] = at.Z;
}

// A slot of -1 holds no sound. The slot is reset through the reference, so a second stop in a row
// does nothing.
void stopIfSet(SoundManager& sounds, int soundId, std::int32_t& slot, float fadeMs)
{
	if (slot == -1)
		return;
	sounds.stopSound(soundId, slot, fadeMs);
	slot = -1;
}
} // namespace vehiclesound

// Turns the vehicle's speed and drive state into one frame of model input. engineSoundInput ends
// the call early unless the command is an update; sendEngineSound then passes the frame on and
// stores what the next call compares against.
void Vehicle::updateEngineSound()
{
	using namespace vehiclesound;
	bool modelReady = false;
	CarSoundsInput* next = engineSoundInput(modelReady);
	if (next == nullptr)
		return;
	CarSoundsInput& input = *next;

	// With no top speed or a speed that is not finite, the share stays 0 and the engine idles. At
	// half of top speed with a span of 4000 and an idle of 1000, the rpm is 2000 + 1000 = 3000.
	float share = 0.0f;
	if (maxSpeedKmh > 0.0f && std::isfinite(engineSpeed))
		share = engineSpeed / maxSpeedKmh * static_cast<float>(rpmSpan);
	input.rpm = idleRpm + static_cast<std::int32_t>(share);
	input.trigger = engineStarting;
	input.gear = gear;

	std::int32_t load = loadFlag;
	// The load is decided afresh only once the hold has run out, which keeps it from flickering. A
	// change sets the hold, and the same call already counts it down: with loadHold 3, the next
	// two calls keep the load and the third decides again.
	if (loadHoldLeft == 0)
	{
		const bool pulls = (moveDirection == kMovingForward && (vehicleFlags & kDriveForward) != 0) ||
						   (moveDirection == kMovingBackward && (vehicleFlags & kDriveReverse) != 0);
		// A gear change reads as off-load; the hold then keeps it.
		load = pulls && gearShown == static_cast<float>(gear) && input.rpm != 0 && engineStarting == 0 ? 1 : 0;
		if (load != loadFlag)
			loadHoldLeft = loadHold;
	}
	if (loadHoldLeft > 0)
		--loadHoldLeft;
	// Comes after the hold on purpose: without a gear sound the model gets load 1 whatever was
	// decided above, except in the frame that starts the engine.
	if (engineStarting == 0 && hasGearSound == 0)
		load = 1;
	sendEngineSound(input, load, modelReady);
}

// Answers null when the caller has nothing more to do. A stop is handed to the model here, once,
// and then cleared; an update command stays set and so repeats on every call.
CarSoundsInput* Vehicle::engineSoundInput(bool& modelReady)
{
	using namespace vehiclesound;
	if (carSoundsInput == nullptr)
	{
		engineSoundCommand = 0;
		return nullptr;
	}
	CarSoundsInput& input = *carSoundsInput;
	// A model that no preset set up stays silent and is handed nothing.
	modelReady = carSounds != nullptr && carSounds->isInitialised();
	input.command = engineSoundCommand;
	if (input.command == kCommandStop)
	{
		if (modelReady)
			carSounds->update(input);
		engineSoundCommand = 0;
		return nullptr;
	}
	if (input.command != kCommandUpdate)
		return nullptr;
	return &input;
}

void Vehicle::sendEngineSound(CarSoundsInput& input, std::int32_t load, bool modelReady)
{
	input.throttle = load;
	input.volume = 1.0f;
	input.speedValue = input.rpm;
	input.speedRpm = input.rpm;
	if (modelReady)
		carSounds->update(input);

	// Stored after the load was decided, so a shift from gear 2 to 3 differs from gearShown for
	// one call and is then forgotten. Clearing engineStarting likewise makes the trigger last a
	// single frame.
	gearShown = static_cast<float>(gear);
	startRpm = input.rpm;
	loadFlag = load;
	engineStarting = 0;
}

// The start is counted even with the radio off. The first start plays the initial station; later
// ones resume the station that stopEngineSound stored.
void Vehicle::startRadio()
{
	++radioStarts;
	if (!CCarControlHandler::radioOn)
		return;
	if (SoundManager* sounds = SoundManager::peekInstance())
	{
		if ((vehicleFlags & kRadioStarted) != 0)
			sounds->startRadio(radioStation);
		else
		{
			sounds->startRadio(initialRadioStation);
			vehicleFlags |= kRadioStarted;
		}
	}
	if (CHudManager* hud = CHudManager::getInstance())
	{
		hud->hideAll();
		const ScriptManager* scripts = ScriptManager::getInstance();
		if (scripts == nullptr || !scripts->isInCinematic())
			hud->refreshLayout();
	}
}

// The driver decides which sounds end, so the player must still be the driver when this is called
// for the player's car.
void Vehicle::stopEngineSound(bool stopFireSound)
{
	using namespace vehiclesound;
	SoundManager* sounds = SoundManager::peekInstance();
	if (sounds != nullptr)
	{
		if (vehicledamage::isPlayerOrItsCharacter(getDriver()))
		{
			radioStation = sounds->getRadioStation();
			sounds->stopRadio();
			sounds->stopSound(kDriftSound, -1, 0.0f);
			sounds->stopSound(kSkidSound, -1, 0.0f);
			tyreSound1 = 0;
			tyreSound2 = 0;
		}
		else
		{
			stopIfSet(*sounds, aiEngineSoundLow, aiEngineSlotLow, kAiStopFadeMs);
			stopIfSet(*sounds, aiEngineSoundHigh, aiEngineSlotHigh, kAiStopFadeMs);
		}
	}
	// The update call delivers the stop at once and resets the command to 0, so later updates stay
	// silent until an update command is set again.
	engineSoundCommand = kCommandStop;
	updateEngineSound();
	if (stopFireSound && fireSoundPlaying != 0)
		vehicledamage::stopFireSound(*this);
}

// Leaves the engine command alone, unlike stopEngineSound. Speed and drive flags are cleared
// before the update, so a running engine drops to its idle rpm.
void Vehicle::stopDriving()
{
	using namespace vehiclesound;
	if (SoundManager* sounds = SoundManager::peekInstance())
	{
		sounds->stopSound(kDriftSound, -1, 0.0f);
		sounds->stopSound(kSkidSound, -1, 0.0f);
	}
	engineSpeed = 0.0f;
	drift = 0.0f;
	vehicleFlags &= ~(kDriveForward | kDriveReverse);
	updateEngineSound();
}

// Meant to be called repeatedly: it starts the loop, moves it with the vehicle or ends it, by the
// signal flag. A loop that died by itself only frees its slot here; the next call starts it again.
void Vehicle::updateSignalSound()
{
	using namespace vehiclesound;
	SoundManager* sounds = SoundManager::peekInstance();
	if (sounds == nullptr)
		return;
	float at[3];
	positionOf(getPosition(), at);
	if (loopSoundSlot != -1)
	{
		if ((vehicleFlags & kSignal) == 0)
			stopLoopSound();
		else if (sounds->isSoundSlotPlaying(kSignalSound, loopSoundSlot))
			sounds->setSoundPosition(kSignalSound, loopSoundSlot, at);
		else
			loopSoundSlot = -1;
		return;
	}
	if ((vehicleFlags & kSignal) != 0)
		loopSoundSlot = sounds->playSound(kSignalSound, at, true, 1.0f, kSignalFadeMs, true, 1.0f, nullptr);
}

void Vehicle::stopLoopSound()
{
	using namespace vehiclesound;
	if (loopSoundSlot != -1)
		if (SoundManager* sounds = SoundManager::peekInstance();
			sounds != nullptr && sounds->isSoundSlotPlaying(kSignalSound, loopSoundSlot))
			sounds->stopSound(kSignalSound, loopSoundSlot, static_cast<float>(kSignalFadeMs));
	// The flag goes with the slot, otherwise the next updateSignalSound would start the loop
	// again.
	loopSoundSlot = -1;
	vehicleFlags &= ~kSignal;
}

void Vehicle::setupSoundCallbacks()
{
	CarSoundOps table;
	table.isPlaying = SoundManager::carIsSlotPlaying;
	table.play = SoundManager::carPlay;
	table.stop = SoundManager::carStopSlot;
	table.setPitch = SoundManager::carSetPitch;
	table.setVolume = SoundManager::carSetVolume;
	CarSounds::setOps(table);
}

void Vehicle::resetSoundCallbacks()
{
	CarSounds::resetOps();
}
