/*
 * Turns input events into driving while the player sits in a vehicle. show subscribes to the
 * events and hide unsubscribes; between them handleEvent passes tilt to applyTilt, axis moves to
 * applyDrivingAxis and buttons to onButton. Axis and pedal input goes to the character, while tilt
 * writes to the vehicle, to its driver and to the camera's roll. The driving input mode is a
 * toggle, so the shown flag must match it at all times.
 */
#include "Game/ControlHandlers/CCarControlHandler.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Core/AppGlobals.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/ControlHandlers/ControlActions.h"
#include "Game/ControlHandlers/InputModeManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/ToggleButton.h"
#include "Game/Characters/Character.h"
#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/States/GSMap.h"
#include "Game/States/GSMinisave.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/World/ObjectTypes.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"
#include "lumora/os/Printer.h"

namespace carhandler
{
// One list for subscribing and unsubscribing, so the two cannot drift apart.
constexpr GameEventType kCarEvents[] = {EVENT_STEER_MOVE, EVENT_PEDAL_MOVE, EVENT_SWIPE_MOVE, EVENT_BUTTON, EVENT_TILT};

// The walkable navigation group a blocked driver is put on.
constexpr std::int32_t kWalkableGroup = 1;

// The dead band of the forward tilt and the factors beyond it, as the throttle has always used them.
constexpr float kBackTilt = 0.22222224f;
// Both dead band edges lie 0.2222 from an end of the 0 to 1 range, and 0.2222 * 4.5 = 1: the
// throttle reaches -1 at a tilt of 0 and 1 at a tilt of 1.
constexpr float kForwardTilt = 0.7777778f;
constexpr double kBackFactor = -4.499999664723898;
constexpr double kForwardFactor = 4.5000002682209175;
constexpr float kSteerGain = 1.8f;

bool mirrored()
{
	return gScreenOrientation == kScreenTurned90;
}

//! The HUD's steering mode; tilt while there is no HUD, as at start.
std::int32_t controlMode()
{
	const CHudManager* hud = CHudManager::getInstance();
	return hud != nullptr ? hud->getControlMode() : CCarControlHandler::kTiltControlMode;
}

//! The fire button's press: a click for an empty gun with nothing to load, else the click waits
//! for a refused shot.
void pressFire(Character& character)
{
	Weapon* weapon = character.getWeapon();
	if (weapon == nullptr)
		return;
	const Player* player = Player::currentPlayer;
	const WeaponInventory* inventory = player != nullptr ? player->getInventory() : nullptr;
	// A missing inventory counts as having no ammunition, and a melee weapon does not click.
	if (!weapon->isMelee() && weapon->getRoundsInClip() < 1 && (inventory == nullptr || !weapon->hasAmmoFor(inventory)))
		weapon->playDryFireSound(&character);
	else
		weapon->setDryFirePending(true);
}

void pause()
{
	if (SoundManager* sounds = SoundManager::getInstance())
		sounds->pauseAll();
	GSMap::SetSkipFade(false);
	StateMachine::GetInstance().PushState(new GSMap());
}
} // namespace carhandler

bool CCarControlHandler::radioOn = false;

CCarControlHandler::~CCarControlHandler()
{
	unsubscribe(carhandler::kCarEvents, std::size(carhandler::kCarEvents));
	// The mode is switched back only if it is still on; after a hide, another toggle would turn it
	// on again.
	if (shown)
		toggleDrivingInputMode();
}

void CCarControlHandler::toggleDrivingInputMode()
{
	InputModeManager::getInstance().setMode(InputModeManager::kDrivingMode);
}

Vehicle* CCarControlHandler::getVehicle() const
{
	// Null with no target, and also when the target is some other kind of object; callers test for
	// both at once.
	return target != nullptr ? dynamic_cast<Vehicle*>(target) : nullptr;
}

Character* CCarControlHandler::driverOf(Vehicle* vehicle)
{
	LevelObject* driver = vehicle != nullptr ? vehicle->getDriver() : nullptr;
	return driver != nullptr ? dynamic_cast<Character*>(driver) : nullptr;
}

bool CCarControlHandler::handleEvent(const GameEvent& event, EventDispatcher&)
{
	Vehicle* vehicle = getVehicle();
	// Answering false leaves the event unhandled. Past this point the answer is true, even for an
	// event that changes nothing.
	if (vehicle == nullptr || vehicle->getDriver() == nullptr || !vehicle->isEnabled() || !acceptsEvents())
		return false;
	Character* character = Character::playerCharacter();
	switch (event.getType())
	{
	case EVENT_TILT:
	{
		const TiltEvent& tilt = static_cast<const TiltEvent&>(event);
		applyTilt(tilt.x, tilt.y, tilt.z);
		break;
	}
	case EVENT_STEER_MOVE:
	case EVENT_SWIPE_MOVE:
	case EVENT_PEDAL_MOVE:
		CCarControlHandler::applyDrivingAxis(event, character);
		break;
	case EVENT_BUTTON:
		onButton(static_cast<const ButtonEvent&>(event), *vehicle);
		break;
	default:
		break;
	}
	return true;
}

void CCarControlHandler::applyDrivingAxis(const GameEvent& event, Character* character)
{
	if (character == nullptr)
		return;
	// The cast relies on the switch in handleEvent, which sends only steer, swipe and pedal events
	// here.
	const AxisGameEvent& axis = static_cast<const AxisGameEvent&>(event);
	// Steer and swipe both steer, with the sign as the side; for a pedal the sign chooses between
	// forward and reverse.
	if (event.getType() != EVENT_PEDAL_MOVE)
		character->setSteerInput(axis.positive, axis.magnitude);
	else if (axis.positive)
		character->setDriveForwardInput(axis.magnitude);
	else
		character->setDriveReverseInput(axis.magnitude);
}

void CCarControlHandler::onButton(const ButtonEvent& event, Vehicle& vehicle)
{
	// Shared buttons go first, and what onCommonButton takes does not reach the switch below.
	if (onCommonButton(event, vehicle))
		return;
	switch (event.buttonId)
	{
	case kRadioButton:
		if (event.action != BUTTON_PRESSED)
			break;
		// The indicator flips its flag right after it sends the press: this reads it before.
		if (CHudManager* hud = CHudManager::getInstance(); hud != nullptr && hud->getRadioToggle() != nullptr)
		{
			SoundManager* sounds = SoundManager::getInstance();
			if (hud->getRadioToggle()->isOn())
			{
				if (sounds != nullptr)
					sounds->stopRadio();
				// Kept up to date even without a sound manager; being static, the flag outlives
				// this handler.
				radioOn = false;
			}
			else
			{
				if (sounds != nullptr)
					sounds->startRadio(-1);
				radioOn = true;
			}
		}
		break;
	case kCheckpointButton:
		if (event.action == BUTTON_RELEASED)
			StateMachine::GetInstance().PushState(new GSMinisave());
		break;
	case kSideMissionButton:
		// side missions: the lit toggle asks about the offered job
		if (event.action == BUTTON_RELEASED)
			if (SideMissionManager* sideMissions = SideMissionManager::getInstance())
				sideMissions->onSideMissionButton();
		break;
	default:
		break;
	}
}

// Answers true for each button it knows, even if the action or a missing player means nothing is
// done, so onButton does not look at it again.
bool CCarControlHandler::onCommonButton(const ButtonEvent& event, Vehicle& vehicle)
{
	Character* character = Character::playerCharacter();
	Player* player = Player::currentPlayer;
	const std::int32_t action = event.action;
	switch (event.buttonId)
	{
	case kFireButton:
		if (character != nullptr && action == BUTTON_PRESSED)
		{
			// Comes before the attack, so the dry-fire choice is in place when the shot is tried.
			// Holding the button repeats only the attack, so the click is not chosen anew each
			// time.
			carhandler::pressFire(*character);
			ControlActions::attack(*character, 0);
		}
		else if (character != nullptr && action == BUTTON_HELD)
			ControlActions::attack(*character, 0);
		return true;
	case kLeaveButton:
		if (action == BUTTON_RELEASED)
			leaveVehicle(vehicle);
		return true;
	case kAccelerateButton:
		// Every action, the release included: the vehicle drops the drive itself each frame.
		if (character != nullptr)
			character->setDriveForwardInput(1.0f);
		return true;
	case kBrakeButton:
		if (character != nullptr)
			character->setDriveReverseInput(1.0f);
		return true;
	case kNextWeaponButton:
	case kPreviousWeaponButton:
		if (action == BUTTON_RELEASED && player != nullptr)
			player->selectNextWeapon(event.buttonId == kNextWeaponButton ? 1 : -1, true);
		return true;
	case kPauseButton:
		if (action == BUTTON_RELEASED)
			carhandler::pause();
		return true;
	default:
		return false;
	}
}

// Picks the way out: through the driver's door if its path is clear, else through the other door,
// else by placing the character on a navigation point nearby.
void CCarControlHandler::leaveVehicle(Vehicle& vehicle)
{
	Player* player = Player::currentPlayer;
	Character* character = Character::playerCharacter();
	if (player == nullptr || character == nullptr)
		return;
	// Leaving the vehicle gives up the side mission it runs (a cab's fares, a checkpoint run).
	if (SideMissionManager* side = SideMissionManager::getInstance())
		side->endActiveMission(true);
	// Only vehicles that carry the flag have a height limit; above it the request is dropped.
	if (vehicle.exitHeightFlag != 0 && !vehicle.isBelowExitHeight())
		return;
	physics::b2Body* own = character->getPhysicsBody();
	const bool driverSideClear = vehicle.isDoorPathClear(true, own);
	if (!driverSideClear && !vehicle.isDoorPathClear(false, own))
	{
		if (vehicle.leftDoorNode == nullptr && vehicle.rightDoorNode == nullptr)
			lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle controls: %s has no door nodes; its driver leaves beside it",
									  vehicle.getName() != nullptr ? vehicle.getName() : "");
		// Both doors blocked: out at once beside the vehicle, without the exit animation.
		if (character->placeOnRandomNavPoint(carhandler::kWalkableGroup) < 0)
			lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle controls: both doors of %s are blocked and no walkable "
														   "point lies near it", vehicle.getName() != nullptr ? vehicle.getName() : "");
		return;
	}
	// Levels the camera before the exit, so the last tilt does not stay on the view.
	if (CameraManager* camera = CameraManager::getInstance())
		camera->setRoll(0.0f);
	// False means the other door, which is known to be clear here because the case of two blocked
	// doors has returned.
	player->leaveVehicle(driverSideClear);
}

void CCarControlHandler::rollCamera(float roll, float& remembered)
{
	remembered = roll;
	if (CameraManager* camera = CameraManager::getInstance())
		camera->setRoll(roll);
}

// Smooths each axis with 70 percent of the old value and 30 percent of the new, then takes the
// sideways angle in radians. A steady input of 1 from rest gives 0.3, 0.51, 0.657 and so on. The
// caller's array holds the state between calls.
float CCarControlHandler::filteredRoll(float (&f)[3], float s, float x, float z)
{
	f[0] = 0.7f * f[0] + 0.3f * s;
	f[1] = 0.7f * f[1] + 0.3f * x;
	f[2] = 0.7f * f[2] + 0.3f * z;
	const double across = std::sqrt(static_cast<double>(f[1]) * f[1] + static_cast<double>(f[2]) * f[2]);
	// The second argument is not negative, so the angle stays within a quarter turn to either
	// side, and all zeros give 0.
	const double roll = std::atan2(static_cast<double>(f[0]), across);
	return static_cast<float>(carhandler::mirrored() ? -roll : roll);
}

// Derives steering, throttle and camera roll from one tilt reading.
void CCarControlHandler::applyTilt(float x, float y, float z)
{
	using namespace carhandler;
	Vehicle* vehicle = getVehicle();
	if (vehicle == nullptr)
		return;
	// Checked before anything is stored: one NaN in the filter would stay there, since each new
	// value is built on the last.
	if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle controls: a tilt that is not finite is ignored");
		return;
	}
	Character* driver = driverOf(vehicle);
	const bool o1 = mirrored();
	// In other control modes the tilt does not steer, but x still sets the throttle.
	const float s = controlMode() == kTiltControlMode ? y : 0.0f;
	// Needs its own case: a tilt of 0 lies below kBackTilt, and the formula below would turn it
	// into a throttle of -1.
	if (s == 0.0f && x == 0.0f && z == 0.0f)
	{
		vehicle->auxInputValue = 0.0f;
		if (driver != nullptr)
			driver->pendingThrottle = 0.0f;
		rollCamera(0.0f, cameraRoll);
		return;
	}
	// Full steering is reached at about 0.56, as 0.56 * 1.8 is just over 1. An s of 0.3 steers by
	// 0.54, or by -0.54 on a turned screen.
	float m = std::min(std::fabs(s) * kSteerGain, 1.0f);
	if (o1)
		m = -m;
	vehicle->steerInput2 = s > 0.0f ? m : (s < 0.0f ? -m : 0.0f);

	const float t = o1 ? -x : x;
	double a = 0.0;
	// Within the dead band the throttle stays 0. A tilt of 0.1 gives 0.1222 * -4.5, about -0.55,
	// and 0.9 gives about 0.55.
	if (t < kBackTilt)
		a = std::fabs(static_cast<double>(t) - kBackTilt) * kBackFactor;
	else if (t > kForwardTilt)
		a = std::fabs(static_cast<double>(t) - kForwardTilt) * kForwardFactor;
	// A tilt can go below 0, where the formula overshoots: -1 gives about -5.5, cut to -1.
	const float throttle = static_cast<float>(std::clamp(a, -1.0, 1.0));
	vehicle->auxInputValue = throttle;
	if (driver != nullptr)
		driver->pendingThrottle = throttle;

	// The view leans against the tilt by half its smoothed angle. The raw s and x go in, because
	// filteredRoll handles the turned screen itself.
	rollCamera(-filteredRoll(filter, s, x, z) / 2.0f, cameraRoll);
}

void CCarControlHandler::activate(float blend)
{
	if (manager.isCameraWithHandler())
		CameraManager::getInstance()->setMode(CameraManager::EM_VEHICLE, target, blend, 0);
}

void CCarControlHandler::deactivate()
{
	// Levels the view and the remembered roll together, so both agree at the next activation.
	rollCamera(0.0f, cameraRoll);
}

void CCarControlHandler::show()
{
	// Smoothing starts from level, so the tilt of an earlier drive does not swing the camera.
	filter[0] = filter[1] = filter[2] = 0.0f;
	if (CHudManager* hud = CHudManager::getInstance())
	{
		if (target != nullptr && target->getCategory() == EOT_HELICOPTER)
			hud->useHelicopterLayout();
		else
			hud->useCarLayout();
	}
	subscribe(carhandler::kCarEvents, std::size(carhandler::kCarEvents));
	// A second show without a hide between would toggle the mode off again.
	if (!shown)
		toggleDrivingInputMode();
	shown = true;
	if (Character* character = Character::playerCharacter())
		character->flags |= Character::kFlagVehicleControls;
}

void CCarControlHandler::hide()
{
	unsubscribe(carhandler::kCarEvents, std::size(carhandler::kCarEvents));
	if (shown)
		toggleDrivingInputMode();
	// Cleared after the toggle, so that a second hide or the destructor does not switch the mode
	// on again.
	shown = false;
}
