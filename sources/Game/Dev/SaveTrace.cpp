#include "Game/Dev/SaveTrace.h"

#include <cstdint>
#include <string>

#include "Game/Dev/WorldTrace.h"
#include "Game/Persistence/Persistence.h"

namespace savetrace
{
// The counts when the trace opened: only saves and loads of its own run are reported. They are taken
// at the opening, not the first traced frame, since the game loads its save (a continue) before that.
struct SSeen
{
	std::uint64_t trace = 0; // the opening
	int saves = 0;
	int failed = 0;
	int loads = 0;
};
SSeen gSeen;
} // namespace savetrace

void SaveTrace::begin(const WorldTrace& trace)
{
	savetrace::gSeen = {trace.opening(), Persistence::getSavesWritten(), Persistence::getSavesFailed(),
		Persistence::getLoadCount()};
}

void SaveTrace::traceSave(WorldTrace& trace)
{
	using savetrace::gSeen;
	if (gSeen.trace != trace.opening())
		begin(trace);
	if (Persistence::getSavesWritten() != gSeen.saves || Persistence::getSavesFailed() != gSeen.failed)
		trace.report("save", "bytes", std::to_string(Persistence::getLastSaveBytes()));
	if (Persistence::getLoadCount() != gSeen.loads)
		trace.report("save", "load", std::to_string(Persistence::getLastLoadResult()));
}
