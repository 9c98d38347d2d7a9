#ifndef GAME_CONTROLHANDLERS_CTARGETINGCONTROLHANDLER_H
#define GAME_CONTROLHANDLERS_CTARGETINGCONTROLHANDLER_H

#include <cstdint>

#include "Game/ControlHandlers/CControlHandler.h"

class Character;

//! The player aiming through the camera (handler type 3): the joystick still moves the character,
//! fire fires (the camera weapon on release only), cover steps, and one button goes back on foot.
class CTargetingControlHandler : public CControlHandler
{
public:
	static constexpr std::int32_t kFireButton = 0;
	static constexpr std::int32_t kLeaveButton = 12;
	static constexpr std::int32_t kCoverButton = 14;
	//! The camera weapon: it takes its picture on release.
	static constexpr int kCameraWeaponType = 15;

	explicit CTargetingControlHandler(CControlManager& owner) : CControlHandler(owner) {}
	~CTargetingControlHandler() override;

	bool handleEvent(const GameEvent& event, EventDispatcher& dispatcher) override;
	//! Stops the character's walk, then the aim camera (mode 4) on it when the manager switches
	//! the camera with the handler.
	void activate(float blend) override;
	//! Takes the aim pose off when the character still aims.
	void deactivate() override;
	bool isActivationDone() override;
	//! The targeting HUD layout, then the subscriptions.
	void show() override;
	void hide() override;
	void setTarget(LevelObject* object) override { target = object; }

	void onFireButton(std::int32_t action);
};

#endif
