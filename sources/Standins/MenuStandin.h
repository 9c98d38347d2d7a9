#ifndef STANDINS_MENUSTANDIN_H
#define STANDINS_MENUSTANDIN_H

#include <string>
#include <vector>

class StateMachine;

// Stands in for the Flash menus and the sprite renderer until they are built; it counts the calls
// the frame step makes.
class MenuManager
{
public:
	static MenuManager& getInstance();

	//! Per-frame update of the menus with the global state machine.
	void Update(StateMachine& machine) { ++updates; }
	//! Draws the Flash menus.
	void Draw(StateMachine& machine) { ++draws; }
	//! Shows or hides a clip of the menu movie.
	void SetVisible(const char* name, bool visible) { visibilityChanges.push_back(std::string(name) + (visible ? "+" : "-")); }
	bool isInGame() const { return inGame; }
	void setInGame(bool value) { inGame = value; }

	void ResetCounters() { *this = MenuManager(); }

	int updates = 0;
	int draws = 0;
	bool inGame = false;
	std::vector<std::string> visibilityChanges;
};

class ASprite
{
public:
	//! Empties the sprite batch.
	static void clearBatch() { ++clearCalls; }
	//! Draws the sprite batch.
	static void flushBatch() { ++flushCalls; }

	static int clearCalls;
	static int flushCalls;
};

#endif
