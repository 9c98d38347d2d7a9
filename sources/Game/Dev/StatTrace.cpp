/*
 * Compares each statistic with a baseline and writes a row for those that have moved. The baseline
 * is taken on a trace's first call, which writes nothing itself. It lives in one global keyed by
 * the trace's opening, so another trace starts afresh.
 */
#include "Game/Dev/StatTrace.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Game/Achievements/Achievements.h"
#include "Game/Dev/WorldTrace.h"

namespace stattrace
{
// The values when the trace first saw the table, and which statistics changed since.
struct SSeen
{
	std::uint64_t trace = 0; // the opening
	std::vector<int> first;
	std::vector<bool> changed;
};
SSeen gSeen;
} // namespace stattrace

void StatTrace::traceStats(WorldTrace& trace)
{
	using stattrace::gSeen;
	const int count = Achievements::getStatCount();
	// A table of another size restarts the baseline too, since the loops below index both vectors
	// up to count.
	if (gSeen.trace != trace.opening() || static_cast<int>(gSeen.first.size()) != count)
	{
		gSeen.trace = trace.opening();
		gSeen.first.assign(static_cast<std::size_t>(count), 0);
		gSeen.changed.assign(static_cast<std::size_t>(count), false);
		for (int i = 0; i < count; ++i)
			gSeen.first[i] = Achievements::getStat(i)->value;
		return;
	}
	for (int i = 0; i < count; ++i)
	{
		const int value = Achievements::getStat(i)->value;
		// Once changed, a statistic is reported for good: going 5, 7, 5 it still gets its row for
		// the last 5, though that equals the first value.
		if (!gSeen.changed[i] && value == gSeen.first[i])
			continue;
		gSeen.changed[i] = true;
		std::string subject = "stat ";
		subject += std::to_string(i);
		trace.report(subject, "value", std::to_string(value));
	}
}
