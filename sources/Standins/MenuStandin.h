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

	void init() { ++initCalls; }
	//! Text slots 0 to 22 of the menu movie's "Texts" clip; id -1 hides a slot.
	void setHudTextId(int slot, int id, int flags = 0)
	{
		if (slot >= 0 && slot < kHudTextSlots)
			hudTextIds[slot] = id;
	}
	int getHudTextId(int slot) const { return slot >= 0 && slot < kHudTextSlots ? hudTextIds[slot] : -1; }
	void setHudText(int slot, const char* text)
	{
		if (slot >= 0 && slot < kHudTextSlots)
			hudTexts[slot] = text != nullptr ? text : "";
	}
	const std::string& getHudText(int slot) const { return hudTexts[slot >= 0 && slot < kHudTextSlots ? slot : 0]; }
	void showHudTexts() { hudTextsShown = true; }
	void hideHudTexts() { hudTextsShown = false; }
	void popMenu(bool silent) { ++menusPopped; }
	void closeAllMenus(bool silent) { ++closeAllCalls; }
	//! The in-game content widget is held (the world's menus are set up).
	bool hasInGameContent() const { return inGameContent; }
	void setTextsLocked(bool locked) { textsLocked = locked; }
	void reloadLanguageTexts(int mode) { ++languageReloads; }
	int getScreenOrientationOption() const { return screenOrientationOption; }
	void setScreenOrientationOption(int option) { screenOrientationOption = option; ++orientationOptionSets; }

	static constexpr int kHudTextSlots = 23;

	void ResetCounters() { *this = MenuManager(); }

	int updates = 0;
	int draws = 0;
	bool inGame = false;
	std::vector<std::string> visibilityChanges;
	int initCalls = 0;
	int hudTextIds[kHudTextSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
									 -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
	std::string hudTexts[kHudTextSlots];
	bool hudTextsShown = false;
	int menusPopped = 0;
	int closeAllCalls = 0;
	bool inGameContent = false;
	bool textsLocked = false;
	int languageReloads = 0;
	int screenOrientationOption = 0;
	int orientationOptionSets = 0;
};

//! The sprite renderer's scale (0.5 for the high-resolution splash picture).
extern float gSpriteScale;

class ASprite
{
public:
	//! A sprite sheet by file name; the stand-in loads nothing.
	explicit ASprite(const char* fileName) : name(fileName != nullptr ? fileName : "") {}
	//! Draws a frame at (x, y); the stand-in counts it.
	void paintFrame(int frame, int x, int y, int flags) { ++framesPainted; }
	//! Releases the textures whose name contains the text.
	static void releaseTexturesContaining(const char* text) { releasedTextures.push_back(text); }

	std::string name;
	int framesPainted = 0;
	static std::vector<std::string> releasedTextures;

	//! Empties the sprite batch.
	static void clearBatch() { ++clearCalls; }
	//! Draws the sprite batch.
	static void flushBatch() { ++flushCalls; }

	static int clearCalls;
	static int flushCalls;
};

#endif
