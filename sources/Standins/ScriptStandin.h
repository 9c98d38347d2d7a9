#ifndef STANDINS_SCRIPTSTANDIN_H
#define STANDINS_SCRIPTSTANDIN_H

// Stands in for the scripts, the story and its missions, and the text manager until they are built.
class ScriptManager
{
public:
	static ScriptManager* getInstance();
	//! The 2D script layer.
	void draw() { ++draws; }
	int draws = 0;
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

private:
	int currentLanguage;
};

#endif
