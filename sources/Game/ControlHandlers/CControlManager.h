#ifndef GAME_CONTROLHANDLERS_CCONTROLMANAGER_H
#define GAME_CONTROLHANDLERS_CCONTROLMANAGER_H

#include <cstdint>

class CCarControlHandler;
class CControlHandler;
class CFootControlHandler;
class CHelicopterControlHandler;
class CTargetingControlHandler;
class Character;
class LevelObject;
class Player;

//! Owns the four control handlers and switches between them, one step a frame: the old handler
//! is hidden and deactivated, the new one activated (which switches the camera) and, once the
//! camera is ready, shown. Requests come from the player, the level loader and scripts; a request
//! made while a switch runs is dropped unless a cut-scene runs. It also carries the input lock.
//! Main thread only.
class CControlManager
{
public:
	//! Handler types, the index the requests use.
	enum E_HANDLER_TYPE : std::int32_t
	{
		EHT_ON_FOOT = 0,
		EHT_CAR = 1,
		EHT_HELICOPTER = 2,
		EHT_TARGETING = 3,
		EHT_COUNT
	};
	static const char* const kHandlerTypeNames[EHT_COUNT];

	//! Steps of a switch; idle between switches.
	enum E_TRANSITION_STATE : std::int32_t
	{
		ETS_START = 0,
		ETS_ACTIVATING = 1,
		ETS_SHOWING = 2,
		ETS_IDLE = 3,
		ETS_LEAVING = 4,
		ETS_WAITING = 5,
		ETS_NEXT = 6,
		ETS_COUNT
	};
	static const char* const kTransitionStateNames[ETS_COUNT];

	//! The camera blend of a blended switch (seconds), and the cut.
	static constexpr float kBlendSeconds = 0.3f;
	//! The running application's control manager; null without an application or one.
	static CControlManager* running();
	static constexpr float kCut = -1.0f;
	//! A vehicle of this object category takes the helicopter handler.
	static constexpr int kHelicopterCategory = 6;

	//! Creates the four handlers, binds the on-foot and targeting ones to the current player's
	//! character (when there is one) and makes the on-foot handler current; the first update
	//! activates it.
	CControlManager();
	~CControlManager();
	CControlManager(const CControlManager&) = delete;
	CControlManager& operator=(const CControlManager&) = delete;

	//! Enabled and not busy switching. Only this reads the enabled byte: the handlers keep working
	//! after the main menu or the failure screen disabled the manager.
	bool isReady() const { return enabled && busy == 0; }
	void disable() { enabled = false; }
	bool isEnabled() const { return enabled; }

	//! Binds the on-foot and targeting handlers to that player's character and makes the on-foot
	//! handler current (a level starts).
	void applyToHandlers(Player* player);
	//! As applyToHandlers, and the car and helicopter handlers to the player's vehicle (none while
	//! a cut-scene runs); a player object became the current player.
	void bindPlayer(Player* player);

	//! One step of the switch; nothing while a cut-scene runs.
	void update();

	//! Back on foot: immediate hides, deactivates, activates (0.3 s blend) and shows at once;
	//! otherwise a queued switch.
	void switchToOnFoot(bool cameraWithHandler, bool immediate);
	void requestTargeting(bool cameraWithHandler);
	//! The minimap follows the player's character again; queues the on-foot handler.
	void switchToPlayer(bool cameraWithHandler);
	//! Seats the character, copies the radio state to the HUD, the minimap follows the vehicle,
	//! and queues the helicopter handler (category 6) or the car handler bound to it.
	void enterVehicle(Character* character, LevelObject* vehicle, bool cameraWithHandler);
	//! Hides and deactivates the current handler; the next update activates on foot again, with a
	//! camera cut.
	void reset();

	void lockInput() { inputLocked = 1; }
	void unlockInput() { inputLocked = 0; }
	//! Locked and not busy: the handlers then act on no event.
	bool isInputLocked() const { return inputLocked != 0 && busy == 0; }
	bool isTransitionRunning() const { return state != ETS_IDLE; }

	void setCurrentTarget(LevelObject* object);
	//! The current handler's target; null without one.
	LevelObject* getCurrentTarget() const;
	//! The on-foot handler's fire press time (the throw-charge gauge reads it); 0 without handlers.
	std::int32_t getFirePressTime() const;
	//! Destroys the four handlers; later calls find none.
	void releaseHandlers();
	//! Unbinds every handler bound to an object that goes away (a player or vehicle deleted with
	//! its level), so no event reaches it before the next level binds again.
	void forgetObject(const LevelObject* object);

	// What the traces and the tests read.
	CControlHandler* getCurrentHandler() const { return current; }
	//! The handler of a type; null outside 0..3 or after releaseHandlers.
	CControlHandler* getHandler(int handlerType) const;
	CFootControlHandler* getFootHandler() const { return footHandler; }
	CCarControlHandler* getCarHandler() const { return carHandler; }
	CHelicopterControlHandler* getHelicopterHandler() const { return helicopterHandler; }
	CTargetingControlHandler* getTargetingHandler() const { return targetingHandler; }
	//! The type of the current handler, -1 for none.
	int getCurrentHandlerType() const;
	std::int32_t getState() const { return state; }
	std::int32_t getType() const { return type; }
	std::int32_t getNextType() const { return nextType; }
	bool isBusy() const { return busy != 0; }
	bool isCameraWithHandler() const { return cameraWithHandler != 0; }
	bool isBlendCamera() const { return blendCamera != 0; }

private:
	//! The common tail of the requests: taken when idle or in a cut-scene, else dropped.
	void queueSwitch(std::int32_t handlerType);
	void bindCharacter(LevelObject* character);

	CControlHandler* current = nullptr;
	CFootControlHandler* footHandler = nullptr;
	CCarControlHandler* carHandler = nullptr;
	CHelicopterControlHandler* helicopterHandler = nullptr;
	CTargetingControlHandler* targetingHandler = nullptr;
	std::uint8_t inputLocked = 0;
	std::uint8_t busy = 0;
	std::uint8_t cameraWithHandler = 1;
	std::uint8_t blendCamera = 0;
	std::int32_t state = ETS_START;
	std::int32_t type = -1;
	std::int32_t nextType = 0;
	bool enabled = true;
};

#endif
