#ifndef GAME_SCRIPTS_SCRIPTMANAGER_H
#define GAME_SCRIPTS_SCRIPTMANAGER_H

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

	//! What a running cinematic would set; tests set it directly.
	bool inCinematic = false;
};

#endif
