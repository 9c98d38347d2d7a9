#ifndef GAME_KESTRANE_LOCK_H
#define GAME_KESTRANE_LOCK_H

//! Stands in for the weapons' lock-on marker until weapons are built: it marks no target.
class Lock
{
public:
	//! The marker, made when missing.
	static Lock* getInstance();
	static void destroyInstance();
	void update();
};

#endif
