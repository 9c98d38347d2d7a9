#ifndef GAME_AI_BEHAVIORMANAGER_H
#define GAME_AI_BEHAVIORMANAGER_H

class BehaviorState;

//! Stands in for the behaviour manager until characters' behaviours are built: reads no file and
//! knows no behaviour.
class BehaviorManager
{
public:
	//! Makes the manager (the real one reads "./Behaviors_pyarray.bin"); the existing one when there is one.
	static BehaviorManager* createInstance();
	//! The manager, or null while there is none.
	static BehaviorManager* getInstance();
	static void destroyInstance();

	//! The root state of the behaviour of that name; none yet.
	BehaviorState* getBehavior(const char* name);
	void postLoad();
};

#endif
