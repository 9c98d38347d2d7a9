#ifndef GAME_SCRIPTS_SCRIPTMANAGER_H
#define GAME_SCRIPTS_SCRIPTMANAGER_H

#include <cstdint>
#include <vector>

class LevelObject;
class Script;

//! Stands in for the script manager until the scripts are built: it runs no script.
class ScriptManager
{
public:
	static ScriptManager* getInstance();

	//! The 2D script layer.
	void draw();
	//! True while a cinematic runs (modes 1 to 6).
	bool isInCinematic() const { return inCinematic; }
	void initHud();
	void loadChapterStartup();
	//! Stops every running story script with the code (131 from the debug input).
	void stopAllRunningScripts(int code);
	//! Restarts the scripts of a chapter (-1: the current one).
	void restartScripts(int chapter);

	//! The object a name gives outside any script: "Player" the current player's character, "Me"
	//! null, then the level objects, then the main and the current player's names; null when none
	//! (body in ScriptObjectNames.cpp).
	static LevelObject* findObjectByName(const char* name);
	// The banks the level loads once per run.
	void loadScripts();
	void loadDialogSounds();
	void loadProps();
	//! The level teardown's clean-up; nothing to clean.
	void cleanUp();
	void update(int dtMs);
	//! Shows and plays mission message `id` (recorded).
	void playMissionSound(LevelObject* owner, int id);
	//! Suspends (`suspendTo` the opcode) every running kept story script but `except` whose owner
	//! is `owner` (-1: the current outfit).
	void stopScriptsOfOwner(Script* except, int owner, int opcode);
	//! Sets the waiting kept story scripts of the current outfit running again.
	void resumeWaitingScripts();
	//! A story script by index and bank: `storyScript` when a test set it, else the kept one.
	Script* getScript(int id, int bank);
	//! A kept script of a bank (1: the AI scripts) by index; null outside the kept ones.
	Script* getBankScript(int bank, int id);
	void pauseScripts();
	void resumeScripts();
	// ---- counters (non-player characters) ----
	//! The script counter a dying or leaving mission character counts down (recorded).
	void decrementCounter64();
	// ---- end counters ----
	bool arePaused() const { return paused; }
	void showSkipButton();
	void hideSkipButton();
	bool isSkipButtonShown() const { return skipButtonShown; }
	//! Turns the full-screen fade of the script layer off: both fade values to -999.
	void clearFullScreenFade();

	// ---- mission flow (do-nothing bodies until the manager lands) ----
	//! While set no script runs until streaming is idle; setting it starts a blackout.
	void holdUntilStreamed(bool hold);
	//! Forwards to the mission manager's message; -1 clears it.
	void showMissionMessage(int textId);
	//! The script that started the running mission; none between missions.
	Script* getMissionScript() const;
	void setMissionScript(Script* script);
	//! The objective text the start-point commands last set; -1 for none.
	int getSavedObjectiveText() const;
	void setSavedObjectiveText(int textId);
	//! An achievement pop-up that is up closes when this reaches the next update.
	void setAchievementPopupTime(int timeMs);
	// ---- end mission flow ----

	// ---- vehicles ----
	//! True while a cinematic skip runs; tests set `skipRequested` directly.
	bool isSkipRequested() const { return skipRequested; }
	//! The vehicle a mission watches (none: no watch).
	LevelObject* getWatchedVehicle() const { return watchedVehicle; }
	void setWatchedVehicle(LevelObject* vehicle) { watchedVehicle = vehicle; }
	bool skipRequested = false;
	LevelObject* watchedVehicle = nullptr;
	// ---- end vehicles ----

	// ---- scripts (run loop) ----
	static constexpr int kBankCount = 2;
	static constexpr int kVariableCount = 18;
	//! Keeps a script a test hands it (not owned) as the next index of its bank; -1 for a bad bank.
	int addScript(int bank, Script* script);
	//! Forgets the kept scripts, the autosave script and the variables.
	void clearScripts();
	//! The script whose finish writes the save file.
	Script* getAutosaveScript() const { return autosaveScript; }
	void setAutosaveScript(Script* script) { autosaveScript = script; }
	//! A script variable; 0 outside 0-17.
	std::int32_t getVariable(int index) const;
	//! Sets a script variable; an index outside 0-17 is ignored with a log line (false).
	bool setVariable(int index, std::int32_t value);
	std::vector<Script*> bankScripts[kBankCount];
	Script* autosaveScript = nullptr;
	std::int32_t variables[kVariableCount] = {};
	// ---- end scripts (run loop) ----

	//! What a running cinematic would set; tests set it directly.
	bool inCinematic = false;
	//! What getScript answers; tests set it directly.
	Script* storyScript = nullptr;
	//! The two values of the script layer's full-screen fade; -999 is off.
	int fadeValues[2] = {-999, -999};
	//! Read by the spawn-object command; the loader clears it.
	bool spawnObjectEnabled = true;

private:
	bool paused = false;
	bool skipButtonShown = false;
};

#endif
