#ifndef GAME_CONTROLHANDLERS_DEFAULTINPUTMODE_H
#define GAME_CONTROLHANDLERS_DEFAULTINPUTMODE_H


#include "Game/ControlHandlers/InputMode.h"
#include "Utils/Tweak/TweakGlobals.h"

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

	//! The metatype L spawns again (the "Metatype (press L to spawn)" tweak); T, U and Y set it too.
	//! Key 5 brings in the object the "Actor name" tweak names.
	static void setLastSpawnedMetatype(int metatype) { gDebugSpawnMetatype = metatype; }
	static int getLastSpawnedMetatype() { return gDebugSpawnMetatype; }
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
	float zoom = kMinZoom;
};

#endif
