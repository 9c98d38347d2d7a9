#ifndef GAME_CONTROLHANDLERS_DEFAULTINPUTMODE_H
#define GAME_CONTROLHANDLERS_DEFAULTINPUTMODE_H

#include <string>

#include "Game/ControlHandlers/InputMode.h"

class Character;
class Player;

//! The mode every key reaches: W, A, S, D walk the player, B, Q and R work cover and vehicle
//! entry, digits and letters switch cameras and the HUD, and the developer's cheat and spawn keys
//! (G, L, M, T, U, Y, 5, keypad 0 and the animation tuning) act only with debug keys on.
class DefaultInputMode : public InputMode
{
public:
	//! The stick's magnitude of a keyboard walk.
	static constexpr float kWalkMagnitude = 0.6f;
	//! How far in front of the player key 5 puts the named object.
	static constexpr float kSpawnAhead = 100.0f;
	static constexpr float kModelHeightStep = 10.0f;
	static constexpr float kMinZoom = 6.0f;
	static constexpr float kMaxZoom = 50.0f;

	DefaultInputMode() : InputMode("Default") {}

	void handleKey(int key, bool pressed) override;

	//! The object key 5 brings in front of the player (none by default).
	void setDebugObjectName(const std::string& objectName) { debugObjectName = objectName; }
	//! The metatype L spawns again; T, U and Y set it too.
	void setLastSpawnedMetatype(int metatype) { lastSpawnedMetatype = metatype; }
	int getLastSpawnedMetatype() const { return lastSpawnedMetatype; }
	float getZoom() const { return zoom; }

private:
	//! W, A, S, D: a walk in the direction of the held keys, a stop when none is held.
	void walkKey(int key, bool pressed, Player& player);
	void spawnAtPlayer(int metatype);
	void bringDebugObject(Character& character);
	void zoomOrTune(int key, Character& character);
	void switchControlTarget(Player& player, Character& character);
	void switchCameraTarget(Character& character);

	bool held[4] = {}; // W, A, S, D
	std::string debugObjectName;
	int lastSpawnedMetatype = -1;
	float zoom = kMinZoom;
};

#endif
