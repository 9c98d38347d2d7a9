#include "Game/Dev/RaceTrace.h"

#include <cstdint>
#include <string>

#include "Game/Dev/WorldTrace.h"
#include "Game/Story/CheckpointRace.h"
#include "Game/Story/StoryManager.h"

namespace racetrace
{
//! The trace that has seen a race: a run without one keeps its old rows.
std::uint64_t gSeenBy = 0; // the opening
//! The tick it last ran at: ticks only grow within a trace, so a later trace at the same address
//! starts over.
int gLastTick = 0;
} // namespace racetrace

void RaceTrace::traceRace(WorldTrace& trace)
{
	StoryManager* story = StoryManager::peekInstance();
	if (story == nullptr)
		return;
	const CheckpointRace& race = story->getRace();
	if (racetrace::gSeenBy == trace.opening() && trace.getTick() < racetrace::gLastTick)
		racetrace::gSeenBy = 0;
	racetrace::gLastTick = trace.getTick();
	if (racetrace::gSeenBy != trace.opening())
	{
		if (race.getState() == 0)
			return;
		racetrace::gSeenBy = trace.opening();
	}
	trace.report("race", "state", std::to_string(race.getState()));
	trace.report("race", "finishers", std::to_string(race.getFinishers()));
	trace.report("race", "checkpoints", std::to_string(race.getPlayerRacer().checkpointsPassed));
}
