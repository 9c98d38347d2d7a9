/*
 * Turns HUD and tilt events into a helicopter's steering, throttle and radio state while the
 * handler is shown. show picks the layout, subscribes and puts the HUD in tilt steering;
 * handleEvent then sends the tilt to applyTilt, the stick to the player's own ride, and the other
 * axes and the shared buttons to the static helpers of CCarControlHandler. The shown flag pairs
 * the input mode toggle and the saved control mode with a single undo, whether hide or the
 * destructor gets there first.
 */
#include "Game/ControlHandlers/CHelicopterControlHandler.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Core/AppGlobals.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CCarControlHandler.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/ToggleButton.h"
#include "Game/Characters/Character.h"
#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/World/ObjectTypes.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/os/Printer.h"

namespace helicopterhandler
{
constexpr GameEventType kHelicopterEvents[] = {EVENT_STICK_MOVE, EVENT_STEER_MOVE, EVENT_PEDAL_MOVE,
											   EVENT_SWIPE_MOVE, EVENT_BUTTON,	 EVENT_TILT};

// The level tilt of the throttle and the tilt that gives the full steer or throttle.
constexpr float kLevelTilt = 0.6666667f;
constexpr float kFullTilt = 0.5f;

} // namespace helicopterhandler

// Repeats the steps of hide, so a handler destroyed while shown still undoes its changes. After an
// earlier hide the flag is false, and neither the toggle nor the control mode is touched again.
CHelicopterControlHandler::~CHelicopterControlHandler()
{
	unsubscribe(helicopterhandler::kHelicopterEvents, std::size(helicopterhandler::kHelicopterEvents));
	if (shown)
		CCarControlHandler::toggleDrivingInputMode();
	restoreControlMode();
}

// Refuses the event with false unless the target is a vehicle with a driver and the handler
// accepts events. Past that check it reports true, even for a type the switch does not act on.
bool CHelicopterControlHandler::handleEvent(const GameEvent& event, EventDispatcher&)
{
	Vehicle* vehicle = target != nullptr ? dynamic_cast<Vehicle*>(target) : nullptr;
	if (vehicle == nullptr || vehicle->getDriver() == nullptr || !acceptsEvents())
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
	case EVENT_STICK_MOVE:
	{
		// The stick steers the vehicle the player rides, not the target, and only when that ride's
		// category is helicopter; otherwise the event is taken without effect.
		Player* player = Player::currentPlayer;
		LevelObject* ride = player != nullptr ? player->getVehicle() : nullptr;
		if (ride != nullptr && ride->getCategory() == EOT_HELICOPTER)
			if (Vehicle* helicopter = dynamic_cast<Vehicle*>(ride))
			{
				const AngleMagnitudeEvent& stick = static_cast<const AngleMagnitudeEvent&>(event);
				helicopter->setStickInput(stick.angle, stick.magnitude);
			}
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

void CHelicopterControlHandler::onButton(const ButtonEvent& event, Vehicle& vehicle)
{
	// The buttons shared with the car are tried first; of the rest, only the release of the radio
	// button matters here.
	if (CCarControlHandler::onCommonButton(event, vehicle))
		return;
	if (event.buttonId != CCarControlHandler::kRadioButton || event.action != BUTTON_RELEASED)
		return;
	// On the release the indicator has already flipped its flag: it shows what to do.
	CHudManager* hud = CHudManager::getInstance();
	if (hud == nullptr || hud->getRadioToggle() == nullptr)
		return;
	SoundManager* sounds = SoundManager::getInstance();
	if (hud->getRadioToggle()->isOn())
	{
		if (sounds != nullptr)
			sounds->startRadio(-1);
		// The flag follows the indicator even when there is no sound manager to start the radio.
		CCarControlHandler::radioOn = true;
	}
	else
	{
		if (sounds != nullptr)
			sounds->stopRadio();
		CCarControlHandler::radioOn = false;
	}
}

void CHelicopterControlHandler::applyTilt(float x, float y, float z)
{
	using namespace helicopterhandler;
	Vehicle* vehicle = target != nullptr ? dynamic_cast<Vehicle*>(target) : nullptr;
	if (vehicle == nullptr)
		return;
	// Checked before anything is written, so a bad sample leaves both inputs, the filter and the
	// camera roll at their last values.
	if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "helicopter controls: a tilt that is not finite is ignored");
		return;
	}
	const bool o1 = gScreenOrientation == kScreenTurned90;
	// Steering grows with the distance of y from 0 and is full at 0.5: y = 0.25 gives 0.5, y =
	// -0.25 gives -0.5. On the turned screen m1 is negated, so the same two tilts give -0.5 and
	// 0.5.
	float m1 = std::min(std::fabs(y) / kFullTilt, 1.0f);
	if (o1)
		m1 = -m1;
	vehicle->steerInput2 = y > 0.0f ? m1 : (y < 0.0f ? -m1 : 0.0f);

	// The neutral x is 2/3, or -2/3 on the turned screen. Upright, x = 0.4167 lies 0.25 below
	// neutral and gives 0.5, while x = 0.9167 gives -0.5. Turned, the mirrored x = -0.4167 gives
	// 0.5 again, because both the centre and the sign of m2 flip.
	const float c = o1 ? -kLevelTilt : kLevelTilt;
	float m2 = std::min(std::fabs(x - c) / kFullTilt, 1.0f);
	if (o1)
		m2 = -m2;
	vehicle->auxInputValue = x > c ? -m2 : (x < c ? m2 : 0.0f);

	CCarControlHandler::rollCamera(-CCarControlHandler::filteredRoll(filter, y, x, z) / 2.0f, cameraRoll);
}

void CHelicopterControlHandler::activate(float blend)
{
	if (manager.isCameraWithHandler())
		CameraManager::getInstance()->setMode(CameraManager::EM_FOLLOW, target, blend, 0);
}

void CHelicopterControlHandler::show()
{
	// Starts the roll filter from zero, so samples of an earlier show do not carry over into this
	// one.
	filter[0] = filter[1] = filter[2] = 0.0f;
	CHudManager* hud = CHudManager::getInstance();
	if (hud != nullptr)
	{
		if (target != nullptr && target->getCategory() == EOT_HELICOPTER)
			hud->useHelicopterLayout();
		else
			hud->useCarLayout();
	}
	subscribe(helicopterhandler::kHelicopterEvents, std::size(helicopterhandler::kHelicopterEvents));
	// A second show without a hide between keeps the mode saved by the first.
	if (!shown)
	{
		CCarControlHandler::toggleDrivingInputMode();
		// Without a HUD the saved value is the tilt mode, which restoreControlMode treats as
		// nothing to give back.
		savedControlMode = hud != nullptr ? hud->getControlMode() : CCarControlHandler::kTiltControlMode;
		if (hud != nullptr && savedControlMode != CCarControlHandler::kTiltControlMode)
			hud->setControlMode(CCarControlHandler::kTiltControlMode);
	}
	shown = true;
	if (Character* character = Character::playerCharacter())
		character->flags |= Character::kFlagVehicleControls;
}

void CHelicopterControlHandler::hide()
{
	unsubscribe(helicopterhandler::kHelicopterEvents, std::size(helicopterhandler::kHelicopterEvents));
	// Has to come before restoreControlMode, which clears the flag tested here.
	if (shown)
		CCarControlHandler::toggleDrivingInputMode();
	restoreControlMode();
}

void CHelicopterControlHandler::restoreControlMode()
{
	// Only a show saved a mode: a hide without one, or a second hide, gives nothing back.
	if (!shown)
		return;
	shown = false;
	CHudManager* hud = CHudManager::getInstance();
	if (hud != nullptr && savedControlMode != CCarControlHandler::kTiltControlMode)
		hud->setControlMode(savedControlMode);
}
