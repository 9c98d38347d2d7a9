#ifndef STATEMACHINE_IBEHAVIOROWNER_H
#define STATEMACHINE_IBEHAVIOROWNER_H

#include <cstdint>

//! The object a behaviour state machine runs for, and the context its conditions read: a game
//! object with four linked objects and numbered properties. The ids and their meanings belong to
//! the object's own code.
class IBehaviorOwner
{
public:
	virtual ~IBehaviorOwner() = default;

	//! The first (1) to fourth (4) linked object, or null when there is none; null for any other index.
	virtual IBehaviorOwner* getLinkedObject(int which) = 0;
	//! The property of the given id as a condition reads it.
	virtual std::int32_t queryProperty(int id) = 0;
};

#endif
