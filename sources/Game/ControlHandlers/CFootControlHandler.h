#ifndef GAME_CONTROLHANDLERS_CFOOTCONTROLHANDLER_H
#define GAME_CONTROLHANDLERS_CFOOTCONTROLHANDLER_H

#include <cstdint>

#include "Game/ControlHandlers/CControlHandler.h"

class ButtonEvent;
class Character;
class Weapon;

//! The player on foot (handler type 0): the joystick walks and runs the character, the HUD buttons
//! fire, throw, enter vehicles, use service points, sprint, take cover, change weapons, open the
//! map and restart from the checkpoint. Its target is the player's character.
class CFootControlHandler : public CControlHandler
{
public:
	//! HUD button ids it reacts to.
	static constexpr std::int32_t kFireButton = 0;
	static constexpr std::int32_t kEnterVehicleButton = 2;
	static constexpr std::int32_t kContextButton = 3;
	static constexpr std::int32_t kNextWeaponButton = 7;
	static constexpr std::int32_t kPreviousWeaponButton = 8;
	static constexpr std::int32_t kMapButton = 9;
	static constexpr std::int32_t kCoverButton = 14;
	static constexpr std::int32_t kSprintButton = 15;
	static constexpr std::int32_t kCheckpointButton = 16;
	//! Sounds of pressing fire with a grenade and with the other thrown weapon.
	static constexpr int kGrenadePressSound = 230;
	static constexpr int kThrowPressSound = 246;

	explicit CFootControlHandler(CControlManager& owner) : CControlHandler(owner) {}
	//! Removes its subscriptions (harmless when already removed).
	~CFootControlHandler() override;

	bool handleEvent(const GameEvent& event, EventDispatcher& dispatcher) override;
	//! Mode 0 camera on the player's character when the manager switches the camera with the
	//! handler, else shows the player's model when it is hidden; then the on-foot HUD layout.
	void activate(float blend) override;
	//! Clears the character's held fire.
	void deactivate() override;
	//! The current camera is ready.
	bool isActivationDone() override;
	void show() override;
	void hide() override;
	void setTarget(LevelObject* object) override { target = object; }

	//! The press time (application timer, ms) of a thrown weapon; after the release the hold.
	std::int32_t getFirePressTime() const { return firePressTime; }
	void setFirePressTime(std::int32_t time) { firePressTime = time; }

	//! The button logic (public for the vehicle-less tests of the fire and throw steps).
	void onButton(const ButtonEvent& event);
	void onFireButton(std::int32_t action);
	void onPauseButton();
	void onCheckpointButton();

	//! The press's dry-fire step: an empty firearm without spare rounds clicks at once, anything
	//! else marks the click as pending for a refused shot.
	static void pressDryFire(Character& character, Weapon& weapon);
	//! Whether the player's inventory holds rounds for the weapon; false for other characters.
	static bool hasAmmoFor(const Character& character, const Weapon& weapon);

private:
	std::int32_t firePressTime = 0;
};

#endif
