#ifndef GAME_AI_WANTEDLEVELMANAGER_H
#define GAME_AI_WANTEDLEVELMANAGER_H

//! Stands in for the wanted level until the police are built: a level from 0 to 5 and nothing
//! behind it.
class WantedLevelManager
{
public:
	static constexpr int kMaxLevel = 5;

	//! The manager, made when missing.
	static WantedLevelManager* getInstance();
	//! The manager when one exists, else null.
	static WantedLevelManager* peekInstance();
	static void destroyInstance();

	int getLevel() const { return level; }
	void raiseToLevel(int value) { level = value; }
	void setLevel(int value) { level = value; }
	void update(double dtMs);

private:
	int level = 0;
};

#endif
