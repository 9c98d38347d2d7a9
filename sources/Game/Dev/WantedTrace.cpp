#include "Game/Dev/WantedTrace.h"

#include <cstdint>
#include <string>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Dev/WorldTrace.h"

namespace wantedtrace
{
// What the last update saw, to tell an escape from a clear.
struct SSeen
{
	std::uint64_t trace = 0; // the opening
	int level = 0;
	bool escaping = false;
	int escapes = 0;
};
SSeen gSeen;
} // namespace wantedtrace

void WantedTrace::traceWanted(WorldTrace& trace)
{
	using wantedtrace::gSeen;
	const WantedLevelManager* wanted = WantedLevelManager::peekInstance();
	if (wanted == nullptr)
		return;
	if (gSeen.trace != trace.opening())
		gSeen = {trace.opening(), wanted->getLevel(), wanted->isEscaping(), 0};
	// The escape ends with the level at 0 and its timer run out; a clear or a new level resets the
	// timer's meaning, so a level that went to 0 any other way is no escape.
	const bool escaped = gSeen.escaping && gSeen.level > 0 && wanted->getLevel() == 0 && !wanted->isEscaping() &&
						 wanted->getEscapeTimer() >= WantedLevelManager::getEscapeTime(gSeen.level);
	if (escaped)
		++gSeen.escapes;
	gSeen.level = wanted->getLevel();
	gSeen.escaping = wanted->isEscaping();
	trace.report("wanted", "level", std::to_string(wanted->getLevel()));
	trace.report("wanted", "points", std::to_string(wanted->getPoints()));
	trace.report("wanted", "escaping", wanted->isEscaping() ? "1" : "0");
	trace.report("wanted", "escapes", std::to_string(gSeen.escapes));
}

void WantedTrace::forget(WorldTrace& trace)
{
	if (wantedtrace::gSeen.trace == trace.opening())
		wantedtrace::gSeen = {};
}
