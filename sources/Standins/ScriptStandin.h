#ifndef STANDINS_SCRIPTSTANDIN_H
#define STANDINS_SCRIPTSTANDIN_H

#include <string>

// Stands in for the scripts, the story and its missions, and the text manager until they are built.
class ScriptManager
{
public:
	static ScriptManager* getInstance();
	//! The 2D script layer.
	void draw() { ++draws; }
	bool isInCinematic() const { return inCinematic; }
	void initHud() { ++hudInits; }
	void loadChapterStartup() { ++chapterStartupLoads; }
	void stopAllRunningScripts(int code) { lastStopCode = code; }
	void restartScripts(int chapter) { ++restarts; }
	int lastStopCode = 0;
	int restarts = 0;
	int draws = 0;
	bool inCinematic = false;
	int hudInits = 0;
	int chapterStartupLoads = 0;
};

class MissionManager
{
public:
	//! 0 idle, 4 running, 5 completed, 6 failed.
	int getState() const { return 0; }
	//! The mission layer's 2D drawing.
	void draw2D() { ++draws; }
	int draws = 0;
};

class StoryManager
{
public:
	static StoryManager* getInstance();
	MissionManager& getMissionManager() { return missions; }

private:
	MissionManager missions;
};

class StringManager
{
public:
	//! The current language starts as given (-1: not chosen yet).
	explicit StringManager(int language) : currentLanguage(language) {}
	int getCurrentLanguage() const { return currentLanguage; }
	void setCurrentLanguage(int language) { currentLanguage = language; }
	//! en 0, fr 1, de 2, es 3, it 4, ja 5, ko 6, zh 7 by the first two letters (any case); others 0.
	static int languageIndexFromCode(const char* code);
	void loadLanguage(int language) { loadedLanguage = language; }
	void setLanguage(int language) { currentLanguage = language; }
	//! The text of an id; the stand-in has no string table and answers "#<id>".
	const char* getText(int id);
	int loadedLanguage = -1;

private:
	int currentLanguage;
	std::string lastText;
};

class WantedLevelManager
{
public:
	static WantedLevelManager* getInstance();
	int getLevel() const { return level; }
	void raiseToLevel(int value) { level = value; }
	void setLevel(int value) { level = value; }
	int level = 0;
};

// Stand-ins of the save game, the preferences and the achievements.
class Persistence
{
public:
	static void load() { ++loads; }
	static int loads;
};

class Preferences
{
public:
	//! False when the preferences file cannot be read.
	static bool load() { ++loads; return loadSucceeds; }
	static bool loadSucceeds;
	static int loads;
};

class Achievements
{
public:
	static void load(const char* fileName) { ++loads; }
	static void init() {}
	static int loads;
};

#endif
