#ifndef STANDINS_HUDSTANDIN_H
#define STANDINS_HUDSTANDIN_H

#include <cstdint>
#include <string>
#include <vector>

#include "Core/IUpdatable.h"

// Stands in for the HUD manager, the game event dispatcher and the current player until they are
// built. Tests set the answers directly.
class CHudManager : public IUpdatable
{
public:
	//! The one instance; exists once made (null before).
	static CHudManager* getInstance();
	static CHudManager* create();

	void init() { ++initCalls; }
	void Update(double dtMs) override {}
	bool isMinimapPressed() const { return minimapPressed; }
	void setMenuInput() { menuInput = true; }
	void clearMenuInput() { menuInput = false; }
	bool isMenuInput() const { return menuInput; }
	//! Index of the current layout (3 and 4 are the fourth and fifth).
	int getCurrentLayout() const { return currentLayout; }

	bool minimapPressed = false;
	bool menuInput = false;
	int currentLayout = 0;
	int initCalls = 0;

	//! Deletes the instance (tests).
	static void destroy();
};

//! A game event: its type, then the payload of its kind.
class GameEvent
{
public:
	explicit GameEvent(int type) : eventType(type) {}
	virtual ~GameEvent() = default;
	virtual int getType() const { return eventType; }

private:
	std::int32_t eventType;
};

//! Type 0: a key.
class KeyGameEvent : public GameEvent
{
public:
	KeyGameEvent(int key, wchar_t character, bool pressed, bool shift, bool control)
		: GameEvent(0), key(key), character(character), pressed(pressed), shift(shift), control(control) {}
	int key;
	wchar_t character;
	bool pressed;
	bool shift;
	bool control;
};

//! Type 2: a touch of some pointers.
class TouchGameEvent : public GameEvent
{
public:
	TouchGameEvent(bool pressed, std::int16_t x, std::int16_t y) : GameEvent(2), pressed(pressed), x(x), y(y) {}
	int pointers = 1;
	bool pressed;
	std::int16_t x;
	std::int16_t y;
};

//! Type 3: a wheel turn.
class WheelGameEvent : public GameEvent
{
public:
	explicit WheelGameEvent(int wheel) : GameEvent(3), wheel(wheel) {}
	int wheel;
};

class EventDispatcher : public IUpdatable
{
public:
	static EventDispatcher* getInstance();
	void Update(double dtMs) override {}
	//! Delivers an event to the listeners of its type; the stand-in writes it down as text
	//! ("key 98 1", "touch 1 10 20", "wheel -1").
	void sendEvent(const GameEvent& event);
	std::vector<std::string> sent;
};

class Player
{
public:
	//! The player the controls follow; null while no level is loaded.
	static Player* currentPlayer;
};

#endif
