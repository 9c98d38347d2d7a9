/*
 * Runs handler switches as a state machine that advances at most one step per update. A request
 * stores nextType and enters the leaving step; update then hides and deactivates the old handler,
 * waits for it, copies nextType to type, activates the new handler, waits again and shows it.
 * Until the start step, current still points at the old handler. The busy flag is up from the
 * request until the new handler is shown. During a cut-scene update does nothing, so a switch
 * freezes where it stands.
 */
#include "Game/ControlHandlers/CControlManager.h"

#include "Core/Application.h"

#include "Game/ControlHandlers/CCarControlHandler.h"
#include "Game/ControlHandlers/CFootControlHandler.h"
#include "Game/ControlHandlers/CHelicopterControlHandler.h"
#include "Game/ControlHandlers/CTargetingControlHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/HUD/Elements/Radio.h"
#include "Game/HUD/Elements/ToggleButton.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptManager.h"

const char* const CControlManager::kHandlerTypeNames[EHT_COUNT] = {"on foot", "car", "helicopter", "targeting"};

const char* const CControlManager::kTransitionStateNames[ETS_COUNT] = {"start",   "activating", "showing", "idle",
																	   "leaving", "waiting",    "next"};

namespace controlmanager
{
bool inCinematic()
{
	const ScriptManager* scripts = ScriptManager::getInstance();
	return scripts != nullptr && scripts->isInCinematic();
}

MiniMap* miniMap()
{
	return CHudManager::currentMiniMap();
}
} // namespace controlmanager

CControlManager::CControlManager()
{
	footHandler = new CFootControlHandler(*this);
	carHandler = new CCarControlHandler(*this);
	helicopterHandler = new CHelicopterControlHandler(*this);
	targetingHandler = new CTargetingControlHandler(*this);
	bindCharacter(Player::currentPlayer);
	current = footHandler;
}

CControlManager::~CControlManager()
{
	releaseHandlers();
}

void CControlManager::bindCharacter(LevelObject* character)
{
	if (footHandler != nullptr)
		footHandler->setTarget(character);
	if (targetingHandler != nullptr)
		targetingHandler->setTarget(character);
}

void CControlManager::applyToHandlers(Player* player)
{
	bindCharacter(player);
	current = footHandler;
}

void CControlManager::bindPlayer(Player* player)
{
	bindCharacter(player);
	// During a cut-scene the player reports no vehicle.
	LevelObject* vehicle = player != nullptr && !controlmanager::inCinematic() ? player->getVehicle() : nullptr;
	// Both vehicle handlers get the same vehicle; which of them drives it is decided by category
	// in enterVehicle.
	if (carHandler != nullptr)
		carHandler->setTarget(vehicle);
	if (helicopterHandler != nullptr)
		helicopterHandler->setTarget(vehicle);
}

CControlHandler* CControlManager::getHandler(int handlerType) const
{
	switch (handlerType)
	{
	case EHT_ON_FOOT:
		return footHandler;
	case EHT_CAR:
		return carHandler;
	case EHT_HELICOPTER:
		return helicopterHandler;
	case EHT_TARGETING:
		return targetingHandler;
	default:
		return nullptr;
	}
}

int CControlManager::getCurrentHandlerType() const
{
	if (current == nullptr)
		return -1;
	// Compares pointers instead of returning type, because the two differ during a switch: after
	// the next step type already names the new handler while current is still the old one.
	for (int i = 0; i < EHT_COUNT; ++i)
	{
		if (getHandler(i) == current)
			return i;
	}
	return -1;
}

void CControlManager::update()
{
	if (controlmanager::inCinematic())
		return;
	switch (state)
	{
	case ETS_START:
	{
		busy = 1;
		// At startup type is -1, for which getHandler returns null, so the on-foot handler chosen
		// by the constructor stays current.
		if (CControlHandler* next = getHandler(type))
			current = next;
		float blend = kBlendSeconds;
		// With blendCamera at 0, as after construction or reset, the camera must go with the
		// handler and cuts. Only requestTargeting and enterVehicle set the flag, so switches keep
		// cutting until one of them has run.
		if (blendCamera == 0)
		{
			cameraWithHandler = 1;
			blend = kCut;
		}
		if (current != nullptr)
			current->activate(blend);
		state = ETS_ACTIVATING;
		break;
	}
	case ETS_ACTIVATING:
		// The state stays put until the handler reports ready, so this question is repeated on
		// each update.
		if (current == nullptr || current->isActivationDone())
			state = ETS_SHOWING;
		break;
	case ETS_SHOWING:
		if (current != nullptr)
			current->show();
		busy = 0;
		state = ETS_IDLE;
		break;
	case ETS_LEAVING:
		busy = 1;
		if (current != nullptr)
		{
			// Hiding comes first, so the handler has stopped listening before deactivate cleans up
			// and no later event can undo that.
			current->hide();
			current->deactivate();
		}
		state = ETS_WAITING;
		break;
	case ETS_WAITING:
		if (current == nullptr || current->isDeactivationDone())
			state = ETS_NEXT;
		break;
	case ETS_NEXT:
		state = ETS_START;
		type = nextType;
		break;
	default:
		break;
	}
}

void CControlManager::queueSwitch(std::int32_t handlerType)
{
	// In a cut-scene a request is taken in any state and the last one wins: car, then on foot
	// leaves nextType at 0. It can also interrupt a switch before its showing step, so hide must
	// cope with a handler that was never shown.
	if (state != ETS_IDLE && !controlmanager::inCinematic())
		return;
	busy = 1;
	nextType = handlerType;
	state = ETS_LEAVING;
}

void CControlManager::switchToOnFoot(bool withCamera, bool immediate)
{
	cameraWithHandler = withCamera ? 1 : 0;
	if (!immediate)
	{
		queueSwitch(EHT_ON_FOOT);
		return;
	}
	if (current != nullptr)
	{
		current->hide();
		current->deactivate();
	}
	current = footHandler;
	if (current != nullptr)
	{
		// Does not wait for isActivationDone: the handler listens again before this call returns,
		// even if the camera is still blending.
		current->activate(kBlendSeconds);
		current->show();
	}
	type = EHT_ON_FOOT;
	if (Player::currentPlayer != nullptr)
		Player::currentPlayer->show(false);
}

void CControlManager::requestTargeting(bool withCamera)
{
	cameraWithHandler = withCamera ? 1 : 0;
	blendCamera = 1;
	queueSwitch(EHT_TARGETING);
}

void CControlManager::switchToPlayer(bool withCamera)
{
	cameraWithHandler = withCamera ? 1 : 0;
	if (MiniMap* map = controlmanager::miniMap())
		map->setReferenceObject(Player::currentPlayer);
	queueSwitch(EHT_ON_FOOT);
}

void CControlManager::enterVehicle(Character* character, LevelObject* vehicle, bool withCamera)
{
	cameraWithHandler = withCamera ? 1 : 0;
	blendCamera = 1;
	if (character != nullptr)
		character->attachToVehicle();
	if (CHudManager* hud = CHudManager::getInstance())
	{
		const bool radioOn = CCarControlHandler::radioOn;
		if (ToggleButton* indicator = hud->getRadioToggle())
			indicator->setOn(radioOn);
		// Only bit 0 follows the radio, the other reasons for disabling stay: flags 6 become 7
		// with the radio off, and 7 becomes 6 with it on.
		if (Radio* radio = hud->getRadio())
			radio->setDisabledFlags(radioOn ? radio->getDisabledFlags() & ~1u : radio->getDisabledFlags() | 1u);
		if (MiniMap* map = hud->getMiniMap())
			map->setReferenceObject(vehicle);
	}
	if (vehicle != nullptr && vehicle->getCategory() == kHelicopterCategory)
	{
		// Bound before queueing, so the target is in place when the start step activates the
		// handler.
		if (helicopterHandler != nullptr)
			helicopterHandler->setTarget(vehicle);
		queueSwitch(EHT_HELICOPTER);
		return;
	}
	if (carHandler != nullptr)
		carHandler->setTarget(vehicle);
	queueSwitch(EHT_CAR);
}

void CControlManager::reset()
{
	if (current != nullptr)
	{
		current->hide();
		current->deactivate();
	}
	// Goes straight to the start step, which reads type and not nextType, so a pending request is
	// forgotten. The old handler stays current until then.
	state = ETS_START;
	type = EHT_ON_FOOT;
	cameraWithHandler = 1;
	blendCamera = 0;
}

void CControlManager::setCurrentTarget(LevelObject* object)
{
	if (current != nullptr)
		current->setTarget(object);
}

LevelObject* CControlManager::getCurrentTarget() const
{
	// The type check also covers a null current, for which it gives -1.
	return getCurrentHandlerType() >= 0 ? current->getTarget() : nullptr;
}

std::int32_t CControlManager::getFirePressTime() const
{
	return footHandler != nullptr ? footHandler->getFirePressTime() : 0;
}

void CControlManager::releaseHandlers()
{
	// Cleared first because it aliases one of the four handlers deleted below. With all pointers
	// null, a second call, such as the destructor's, deletes nothing.
	current = nullptr;
	delete footHandler;
	delete carHandler;
	delete helicopterHandler;
	delete targetingHandler;
	footHandler = nullptr;
	carHandler = nullptr;
	helicopterHandler = nullptr;
	targetingHandler = nullptr;
}

void CControlManager::forgetObject(const LevelObject* object)
{
	if (object == nullptr)
		return;
	// Goes through all the handlers instead of stopping at the first match, since bindPlayer gives
	// the car and helicopter handlers the same vehicle.
	for (int i = 0; i < EHT_COUNT; ++i)
	{
		CControlHandler* handler = getHandler(i);
		if (handler != nullptr && handler->getTarget() == object)
			handler->setTarget(nullptr);
	}
}

CControlManager* CControlManager::running()
{
	Application* app = Application::GetInstance();
	return app != nullptr ? app->GetControlManager() : nullptr;
}
