#ifndef GAME_DEV_STATTRACE_H
#define GAME_DEV_STATTRACE_H

class WorldTrace;

//! The world trace's subjects "stat N", field `value`: each statistic from the first update whose
//! value differs from the one it had when the trace first saw the table, then at every change.
class StatTrace
{
public:
	static void traceStats(WorldTrace& trace);
};

#endif
