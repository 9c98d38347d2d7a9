#ifndef GAME_SCRIPTS_SCRIPTMANAGER_H
#define GAME_SCRIPTS_SCRIPTMANAGER_H

#include <cstdint>
#include <vector>

#include "Game/Scripts/PropTable.h"

class ASprite;
class Character;
class DialogCommand;
class LevelObject;
class Script;
class SpriteAnimPlayer;
class TouchButton;

//! The one-time controls and weapon tutorials were shown (saved with the game; a new story clears
//! the controls one).
extern bool controlsTutorialShown;
extern bool weaponTutorialShown;

//! Owns the two script banks (0 story, 1 AI) and their tables, runs the running story scripts once
//! per frame and draws the script layer. The cinematic and HUD steps live in
//! ScriptManagerCinematic.cpp, the failure and restart steps in ScriptManagerFailure.cpp.
class ScriptManager
{
public:
	static ScriptManager* getInstance();

	//! The 2D script layer: the script fade, then the mission layer; nothing while paused.
	void draw();
	//! True while a cinematic runs (mode not 0), or while a test says so.
	bool isInCinematic() const { return cinematicMode != 0 || inCinematic; }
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
	//! Reads one bank; a bad opcode, a short read or a count past the file ends the bank (one log
	//! line naming the file and the script) and keeps what came before. True when every declared
	//! script was loaded.
	bool loadBank(const char* path, int bank);
	void loadScripts();
	void loadDialogSounds();
	void loadProps();
	//! Frees the banks, the unlocked list and the dialog tables with their storage, so that a new
	//! fill of the load's arena writes over none of them.
	void unloadScripts();
	//! The level teardown's clean-up; nothing to clean.
	void cleanUp();
	//! Steps: pause, streaming hold, presentation, mission, running story scripts, tap ready.
	void update(int dtMs);
	//! Every story script rewound, runIndex set running; unless noStart the unlocked scripts are
	//! started (only script 61 while variable 17 is set).
	void startChapterScripts(bool noStart, int runIndex);
	//! The chapter's start-up: its script (chapters from 1) set running and the unlocked started.
	void startChapterScripts(int chapter);
	//! The start-up script of a chapter (from 1); -1 outside the table.
	int getChapterStartScript(int chapter) const;
	int getChapterCount() const { return chapterCount; }
	//! The script's index in the story bank is one of the chapter start-up scripts.
	bool isScriptInChapterStartup(const Script* script) const;
	//! Holds every script until streaming is idle and starts the blackout.
	void holdUntilStreamed(bool hold);
	bool isHoldingForStreaming() const { return holdForStreaming; }
	//! Every running story script moves on to its next command (the debug keys).
	void advanceAllRunningScripts();
	//! Back to the state of a fresh process: the built scripts destroyed, tables and modes cleared.
	void reset();
	//! HUD text slot 22 (the cinema loading text) off.
	void hideCinemaLoadingText();
	//! The subject of the first running story script waiting in opcode 146, or in 142 or 143.
	LevelObject* findRunningScriptWithOpcode146();
	LevelObject* findRunningScriptWithOpcode142or143();
	//! Appends the running story scripts that wait at another mission's start (142 or 128), or
	//! with includeCurrent run the current mission; answers the vector's size.
	int collectWaitingMissionScripts(std::vector<Script*>& out, bool includeCurrent);
	//! Entry index of the prop table; null outside it.
	SPropEntry* getProp(int index);
	//! The prop table, made on first use and kept to process exit (its scenes outlive no engine).
	PropTable& getPropTable();
	//! The voice sound of a dialogue text; -1 when it has none.
	int getDialogSound(int textId) const;
	int getDialogTextCount() const { return static_cast<int>(dialogTexts.size()); }
	int getUnlockedCount() const { return static_cast<int>(unlocked.size()); }
	//! The mission message through the story manager's mission manager (-1 clears it).
	void showMissionMessage(int textId);
	//! Shows the HUD prompt of an object with an action, unless a cinematic runs.
	void showActionPrompt(LevelObject* object);
	LevelObject* getActionPromptObject() const { return actionPromptObject; }
	//! One mission-marked character fewer (never below 0).
	void decrementMarkedCount();
	int getMarkedCount() const { return markedCount; }
	//! The script fade's alpha (-999: none); draw clamps the stored value to 0-255.
	int getFadeAlpha() const { return fadeValues[1]; }
	//! The script fade's time left in ms (-999: none).
	int getFadeTimeLeft() const { return fadeValues[0]; }
	void setFade(int timeLeftMs, int alpha);
	bool getTapReady() const { return tapReady; }
	void setTapReady(bool ready) { tapReady = ready; }
	//! True once after the screen was tapped during a cinematic (or a title).
	bool checkScreenTapped();
	void setScreenTapped(bool tapped) { screenTapped = tapped; }
	//! The script that started the running mission.
	Script* getMissionScript() const { return missionScript; }
	void setMissionScript(Script* script) { missionScript = script; }
	int getSavedObjectiveText() const { return savedObjectiveText; }
	void setSavedObjectiveText(int textId) { savedObjectiveText = textId; }
	//! The cinematic mode: 0 gameplay, 1 bars entering, 2 cinematic, 3 bars leaving.
	int getCinematicMode() const { return cinematicMode; }
	void setCinematicMode(int mode);
	//! What restartScripts last recorded (-2: never called).
	int getLastRestartChapter() const { return lastRestartChapter; }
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
	//! The older name of decrementMarkedCount.
	void decrementCounter64();
	// ---- end counters ----
	bool arePaused() const { return paused; }
	void showSkipButton();
	void hideSkipButton();
	bool isSkipButtonShown() const { return skipButtonShown; }
	//! Turns the full-screen fade of the script layer off: both fade values to -999.
	void clearFullScreenFade();

	//! An achievement pop-up that is up closes when this reaches the next update.
	void setAchievementPopupTime(int timeMs);

	//! While set, the pause map's objective tab shows the override text in place of the mission's
	//! objective. No story command sets it yet; it is the pause map's hook.
	bool objectiveOverride = false;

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

	// ---- cinematic (ScriptManagerCinematic.cpp) ----
	//! A skip in mode 2: the skippable scripts of the current outfit go back to their opcode 88.
	void skipCinematic();
	//! The skip button's release (button event 13, id 23) skips; the screen tap is cleared.
	void onButtonEvent(int action, int buttonId);
	int getSkipCount() const { return skipCount; }
	//! Skips begun since the manager was made (a skip can begin and end inside one update).
	std::uint32_t getSkipsBegun() const { return skipsBegun; }
	bool isSkipping() const { return skipping; }
	ASprite* getCinematicSprite() const { return cinematicSprite; }
	SpriteAnimPlayer* getBarsPlayer() const { return barsPlayer; }
	TouchButton* getSkipButton() const { return skipButton; }
	void setBarsInAnim(int index) { barsInAnim = index; }
	void setBarsOutAnim(int index) { barsOutAnim = index; }
	//! Update steps 5 (banner), 6 (cinematic input) and 7 (mode).
	void updateCinematicSteps(int dtMs);
	//! Update steps 11 (achievement pop-up) and 12 (weapon tutorial).
	void updateCinematicLateSteps(int dtMs);
	void showCinemaLoadingText();
	void showVehicleName(LevelObject* vehicle);
	int getBannerTime() const { return bannerTime; }
	int getAchievementPopupTime() const { return achievementPopupTime; }
	static constexpr int kTalkSlots = 8;
	struct STalkSlot
	{
		Character* character = nullptr;
		int baseAnim = 0;
		int animRange = 0;
		int currentAnim = -1;
	};
	void startTalkAnimation(Character* character, int baseAnim, int animRange);
	void stopTalkAnimation(Character* character);
	const STalkSlot& getTalkSlot(int index) const { return talkSlots[index]; }
	//! Each talking character whose animation ended plays the next random one of its range.
	void updateTalkAnimations();
	//! A character leaving the game loses its talk slot without an animation call.
	void forgetTalker(const LevelObject* object);
	//! The bars, the banner and the skip button (the script layer's draw).
	void drawCinematicHud();
	SpriteAnimPlayer* getBannerPlayer() const { return bannerPlayer; }
	//! The value byte the begin-cinematic command stores for the switch out of an aiming layout.
	bool cinematicSwitchValue = false;
	//! A screenshot through the driver, kept until the next capture; 0 when none came.
	int captureScreen();
	//! Drops the cinematic objects (the level teardown and tests).
	void releaseHud();
	int skipCount = 0;
	std::uint32_t skipsBegun = 0;
	bool skipping = false;
	int barsInAnim = 0;
	int barsOutAnim = 1;
	int bannerTime = 0;
	int achievementPopupTime = 0;
	ASprite* cinematicSprite = nullptr;
	SpriteAnimPlayer* barsPlayer = nullptr;
	SpriteAnimPlayer* bannerPlayer = nullptr;
	TouchButton* skipButton = nullptr;
	STalkSlot talkSlots[kTalkSlots];
	// ---- end cinematic ----

	// ---- dialogue ----
	//! The dialogue line that runs or ran last; its command clears it when it goes.
	DialogCommand* getCurrentDialog() const { return currentDialog; }
	void setCurrentDialog(DialogCommand* dialog) { currentDialog = dialog; }
	//! The screen was touched in this update (read without clearing it).
	bool isScreenTapped() const { return screenTapped; }
	DialogCommand* currentDialog = nullptr;
	// ---- end dialogue ----

	//! What a running cinematic would set; tests set it directly.
	bool inCinematic = false;
	//! What getScript answers; tests set it directly.
	Script* storyScript = nullptr;
	//! The script layer's full-screen fade: time left in ms, then alpha; -999 is off.
	int fadeValues[2] = {-999, -999};
	//! Read by the spawn-object command; the loader clears it.
	bool spawnObjectEnabled = true;

	// ---- failure and restart (ScriptManagerFailure.cpp) ----
	//! The wanted level a running mission requires; `below` while the scripts are held for it.
	struct SWantedRequirement
	{
		std::int32_t minLevel = 0;
		std::int32_t lastLevel = 0;
		std::int32_t holdLeft = 0;
		std::int32_t holdTime = 0;
		std::uint8_t below = 0;
		std::uint8_t active = 0;
		std::uint8_t first = 0;
	};
	//! Reasons of the current failure: 1 mission failed, 2 arrested, 4 dead, 8 protected object lost.
	std::uint32_t getRestartFlags() const { return restartFlags; }
	//! Respawns the player as the reasons need and starts the recovery script (102 arrest, 103
	//! death, 104 other); the player's other running scripts wait.
	void restartAfterFailure(std::uint32_t flags);
	void setScriptedVehicle(LevelObject* vehicle);
	LevelObject* getScriptedVehicle() const { return scriptedVehicle; }
	//! The player left it: the objective text saved, the return prompt shown, the vehicle marked.
	void markScriptedVehicle(LevelObject* vehicle);
	//! The player is back: the objective text restored with its message, the mark removed.
	void releaseScriptedVehicle(LevelObject* vehicle);
	//! The return prompt by vehicle kind: set B 12392, set C 12394, set A 12393, else 12391.
	static int getVehicleReturnText(const LevelObject* vehicle);
	void setWantedRequirement(int minLevel, int holdTime, bool active);
	const SWantedRequirement& getWantedRequirement() const { return wantedRequirement; }
	//! Update steps 3 and 4: the scripted vehicle and the wanted requirement.
	void updateRequirements(int dtMs);
	//! Update step 8; false when a failure was found now (no mission update, no scripts).
	bool updateFailure(int dtMs);
	//! An object leaving the game is no longer held as the scripted vehicle.
	void forgetObject(const LevelObject* object);
	//! The camera after a restart: mode 2 in a set-A vehicle, 1 in another, 0 on foot.
	static void placeCameraAfterRestart();
	//! Set when the police arrested the player; the detection reads it, the restart after the
	//! failure screen clears it.
	bool playerArrested = false;
	std::uint32_t restartFlags = 0;
	// ---- end failure and restart ----

private:
	//! The reasons of a failure found now (death before the mission, the arrest, a lost object).
	std::uint32_t detectFailure();
	//! Stops the story for the failure screen and pushes it.
	void stopForFailure();
	LevelObject* scriptedVehicle = nullptr;
	bool vehiclePromptShown = false;
	SWantedRequirement wantedRequirement;
	// ---- end failure and restart fields ----
	//! Destroys the scripts a bank load built (blocks inside the loading arena stay).
	void unloadBank(int bank);
	//! Reads an int32 count and that many int32 values; false (one log line) when the file is
	//! missing or its count runs past it.
	static bool loadIntTable(const char* path, std::vector<std::int32_t>& out, bool& opened);

	bool paused = false;
	bool skipButtonShown = false;
	bool holdForStreaming = false;
	bool tapReady = true;
	bool screenTapped = false;
	int cinematicMode = 0;
	int markedCount = 0;
	int savedObjectiveText = -1;
	int lastRestartChapter = -2;
	Script* missionScript = nullptr;
	LevelObject* actionPromptObject = nullptr;
	//! The scripts loadBank built, owned per bank.
	std::vector<Script*> loadedScripts[kBankCount];
	int declaredCount[kBankCount] = {};
	std::vector<std::int32_t> unlocked;
	int chapterCount = 8;
	std::vector<std::int32_t> chapterStartScripts;
	std::vector<std::int32_t> dialogTexts;
	std::vector<std::int32_t> dialogSounds;
	PropTable* props = nullptr;
};

#endif
