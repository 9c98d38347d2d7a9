/*
 * Compares the checkpoint state held by Persistence with what was last reported and writes a row
 * only for a value that differs. The memory is one global, started afresh whenever the trace's
 * opening number changes.
 */
#include "Game/Dev/CheckpointTrace.h"

#include <cstdint>
#include <string>

#include "Game/Dev/WorldTrace.h"
#include "Game/Persistence/Persistence.h"

namespace checkpointtrace
{
// What the trace last reported; the restores are counted from the trace's first frame.
struct SSeen
{
	std::uint64_t trace = 0; // the opening
	int restoresAtOpen = 0;
	int restores = 0;
	int stored = 0;
};
SSeen gSeen;
} // namespace checkpointtrace

void CheckpointTrace::traceCheckpoint(WorldTrace& trace)
{
	using checkpointtrace::gSeen;
	// With 3 restores already counted at the opening, a later count of 5 is reported as 2. Both
	// values start at 0, so a 0 right after the opening writes no row.
	if (gSeen.trace != trace.opening())
		gSeen = {trace.opening(), Persistence::getCheckpointRestores(), 0, 0};
	const int stored = Persistence::getCheckpoint().stored != 0 ? 1 : 0;
	if (stored != gSeen.stored)
	{
		gSeen.stored = stored;
		trace.report("checkpoint", "stored", std::to_string(stored));
	}
	const int restores = Persistence::getCheckpointRestores() - gSeen.restoresAtOpen;
	if (restores != gSeen.restores)
	{
		gSeen.restores = restores;
		trace.report("checkpoint", "restores", std::to_string(restores));
	}
}
