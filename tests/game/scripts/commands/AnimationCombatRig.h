/*
 * Lets tests see which animations a character was asked to play and with what parameters.
 * Recording sits on top of a character class, notes the arguments of a playAnimation call as an
 * SPlay in plays, then hands the call on, so the real behaviour still runs. SPlay compares field
 * by field and prints itself, which lets gtest check whole lists of plays and show a readable
 * difference.
 */
#ifndef KESTRANE_TESTS_GAME_SCRIPTS_COMMANDS_ANIMATIONCOMBATRIG_H
#define KESTRANE_TESTS_GAME_SCRIPTS_COMMANDS_ANIMATIONCOMBATRIG_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "Game/Characters/Character.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Generated/RecordReader.h"
#include "game/scripts/commands/CommandRecords.h"
#include "memory/TrackedAllocator.h"

namespace animcombatrig
{

//! One call of a character's gated play.
struct SPlay
{
	int id;
	float rate;
	int loop;
	int layer;
	int blendMs;
	bool operator==(const SPlay& other) const
	{
		return id == other.id && rate == other.rate && loop == other.loop && layer == other.layer &&
			   blendMs == other.blendMs;
	}
};

inline std::ostream& operator<<(std::ostream& out, const SPlay& play)
{
	return out << "{" << play.id << ", " << play.rate << ", " << play.loop << ", " << play.layer << ", "
			   << play.blendMs << "}";
}

//! A real character (or player) that also writes down every gated play it is asked for.
template <class Base>
class Recording : public Base
{
public:
	bool playAnimation(int id, float speed, int loopArg, int layer, int blendMs,
					   AnimationEndCallback callback = nullptr) override
	{
		// Noted before the base runs and whatever it returns, so a play the base turns down is
		// listed too. The callback is passed on but not recorded.
		plays.push_back({id, speed, loopArg, layer, blendMs});
		return Base::playAnimation(id, speed, loopArg, layer, blendMs, callback);
	}
	std::vector<SPlay> plays;
};

using commandrecords::addCommand;
using commandrecords::setText;

} // namespace animcombatrig

#endif
