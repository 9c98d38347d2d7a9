// A stand-in for a character as the behaviour machine and its conditions see it: four linked
// objects and a property query answering base + id, with counters instead of a log so that it
// allocates nothing.
#ifndef KESTRANE_TESTS_GAME_STATEMACHINE_BEHAVIORTESTOWNER_H
#define KESTRANE_TESTS_GAME_STATEMACHINE_BEHAVIORTESTOWNER_H

#include <cstdint>

#include "StateMachine/IBehaviorOwner.h"

class BehaviorTestOwner : public IBehaviorOwner
{
public:
	explicit BehaviorTestOwner(std::int32_t propertyBase = 0) : propertyBase(propertyBase) {}

	IBehaviorOwner* getLinkedObject(int which) override
	{
		++linkLookups;
		return which >= 1 && which <= 4 ? linked[which - 1] : nullptr;
	}

	std::int32_t queryProperty(int id) override
	{
		++queries;
		lastQueriedId = id;
		return static_cast<std::int32_t>(static_cast<std::uint32_t>(propertyBase) + static_cast<std::uint32_t>(id));
	}

	IBehaviorOwner* linked[4] = {};
	std::int32_t propertyBase;
	int queries = 0;
	int linkLookups = 0;
	int lastQueriedId = -1;
};

#endif
