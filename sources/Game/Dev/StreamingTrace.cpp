#include "Game/Dev/StreamingTrace.h"

#include <atomic>
#include <string>

#include "Game/Dev/WorldTrace.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/Scripts/ScriptCommandsCamera.h"
#include "Utils/Tweak/TweakGlobals.h"

void StreamingTrace::traceStreaming(WorldTrace& trace)
{
	const bool yield = CCustomBatchGridSceneNode::streamYield.load(std::memory_order_relaxed) != 0;
	// A run without streaming waits keeps its old rows; the wait keeps the limit it raised from
	// until it gives it back.
	if (yield && savedStreamBatchLimit == 0 && !trace.hasRow("streaming", "yield"))
		return;
	trace.report("streaming", "limit", std::to_string(g_collisionIterations));
	trace.report("streaming", "yield", yield ? "1" : "0");
}
