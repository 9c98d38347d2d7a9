#ifndef TESTS_GAME_WEAPONS_DAMAGERECORDER_H
#define TESTS_GAME_WEAPONS_DAMAGERECORDER_H

#include <vector>

class LevelObject;

//! One call of applyDamage as it came.
struct SDamageHit
{
	int amount;
	int kind;
	LevelObject* source;
};

//! An object of class Base that writes down the damage it takes and answers result.
template <class Base, int Result> class DamageRecorder : public Base
{
public:
	using SHit = SDamageHit;
	int applyDamage(int amount, int kind, LevelObject* source) override
	{
		hits.push_back({amount, kind, source});
		return Result;
	}
	std::vector<SDamageHit> hits;
};

#endif
