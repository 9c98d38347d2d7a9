#include "Game/Dev/SaveTrace.h"

#include <string>

#include "Game/Dev/WorldTrace.h"
#include "Game/Persistence/Persistence.h"

void SaveTrace::traceSave(WorldTrace& trace)
{
	if (Persistence::getSavesWritten() > 0 || Persistence::getLastSaveBytes() != 0)
		trace.report("save", "bytes", std::to_string(Persistence::getLastSaveBytes()));
	if (Persistence::getLastLoadResult() >= 0)
		trace.report("save", "load", std::to_string(Persistence::getLastLoadResult()));
}
