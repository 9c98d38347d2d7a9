#ifndef GAME_SCRIPTS_SCRIPTMANAGER_H
#define GAME_SCRIPTS_SCRIPTMANAGER_H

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

	//! The level object of that name; the stand-in knows no object and answers null.
	LevelObject* findObjectByName(const char* name);
	// The banks the level loads once per run.
	void loadScripts();
	void loadDialogSounds();
	void loadProps();
	//! The level teardown's clean-up; nothing to clean.
	void cleanUp();
	void update(int dtMs);
	//! Shows and plays mission message `id` (recorded).
	void playMissionSound(LevelObject* owner, int id);
	//! Stops the running story scripts of an owner (null: the player's), filtered by two codes.
	void stopScriptsOfOwner(Script* script, int first, int second);
	//! Sets the waiting story scripts of the player's owner running again.
	void resumeWaitingScripts();
	//! A story script by number and chapter; the stand-in answers `storyScript` (null unless set).
	Script* getScript(int id, int chapter);
	//! A script of a bank (1: the AI scripts) by id; the stand-in's banks hold none.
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

	// ---- vehicles ----
	//! True while a cinematic skip runs; tests set `skipRequested` directly.
	bool isSkipRequested() const { return skipRequested; }
	//! The vehicle a mission watches (none: no watch).
	LevelObject* getWatchedVehicle() const { return watchedVehicle; }
	void setWatchedVehicle(LevelObject* vehicle) { watchedVehicle = vehicle; }
	bool skipRequested = false;
	LevelObject* watchedVehicle = nullptr;
	// ---- end vehicles ----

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
