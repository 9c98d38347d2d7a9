#ifndef GAME_CONTROLHANDLERS_INPUTMODE_H
#define GAME_CONTROLHANDLERS_INPUTMODE_H

#include <string>

class Character;
class LevelObject;
class Player;

//! One input mode of the desktop keyboard layer: a name, an active flag between enter and exit,
//! and the keys it takes while it is current. The base takes no key and draws nothing.
class InputMode
{
public:
	explicit InputMode(const char* modeName) : name(modeName) {}
	virtual ~InputMode() = default;
	InputMode(const InputMode&) = delete;
	InputMode& operator=(const InputMode&) = delete;

	virtual void enter() { active = true; }
	virtual void exit() { active = false; }
	//! The Tab key: no mode uses it.
	virtual void onTab() {}
	//! A key went down (pressed) or up.
	virtual void handleKey(int key, bool pressed) {}
	virtual void draw3D() {}
	virtual void draw2D() {}

	bool isActive() const { return active; }
	const std::string& getName() const { return name; }
	//! The metatype the debug keys last asked to spawn at the player, -1 before any (whether or not
	//! an object resulted).
	int getLastSpawnRequest() const { return lastSpawnRequest; }

protected:
	//! Whether the developer's cheat, spawn and tuning keys act (the run's debug input).
	static bool debugKeys();
	//! The current player's character part; null without a current player.
	static Character* playerCharacter();
	//! A debug spawn: the metatype's object put at the player (null when none results), with
	//! property 70 set to 1 when `marked`.
	LevelObject* spawnAtPlayer(int metatype, bool marked);

	bool active = false;
	std::string name;
	int lastSpawnRequest = -1;
};

#endif
