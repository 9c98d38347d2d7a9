#ifndef GAME_DEV_SIDEMISSIONTRACE_H
#define GAME_DEV_SIDEMISSIONTRACE_H

class WorldTrace;

//! The world trace's side missions: "sidemission" with `state` (the manager's step,
//! SideMissionManager::E_STATE: 0 idle, 1 offer pending, 2 offered, 3 next leg, 4 start leg,
//! 5 leg running, 6 pay leg), `kind` (the active kind's slot: 0 passenger, 1 station, 2 checkpoint
//! run; −1 none), `round` (the leg, from 1), `timeLeft` (the countdown in whole ms, −9999 while
//! none runs), `reward` (the leg's money, whole) and `result` (SideMission::E_RESULT: 0 running or
//! none, 1 completed, 2 failed) and `message` (the text of the jobs' HUD
//! message while it is up, "-" otherwise). Without an active kind round, reward and result read 0 and
//! timeLeft −9999. Written from the first update the manager leaves its rest (idle with no active
//! kind), then on change.
class SideMissionTrace
{
public:
	static void traceSideMission(WorldTrace& trace);
};

#endif
