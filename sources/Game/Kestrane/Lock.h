#ifndef GAME_KESTRANE_LOCK_H
#define GAME_KESTRANE_LOCK_H

class LevelObject;

//! Stands in for the weapons' lock-on marker until weapons are built: it marks no target unless a
//! test sets one.
class Lock
{
public:
	LevelObject* getTarget() const { return target; }
	void setTarget(LevelObject* object) { target = object; }
	//! Forgets the target (recorded).
	void clearTarget();

	//! The marker, made when missing.
	static Lock* getInstance();
	static void destroyInstance();
	void update();

private:
	LevelObject* target = nullptr;
};

#endif
