#ifndef CORE_BACKGROUNDLOADS_H
#define CORE_BACKGROUNDLOADS_H

//! True when no work of the loading threads is pending: the level's world mesh loader is idle and
//! the framework's read queue is empty (completions included).
bool AreBackgroundLoadsIdle();

//! Waits (in real time) until AreBackgroundLoadsIdle; gives up after ten seconds with a log line,
//! so a stuck loader cannot hang the run. For a run on a virtual clock, which cannot see the work
//! of other threads: waiting before each tick, with the world mesh's loader held from the wait's
//! end to the next one, makes such a run's frames the same every time.
void WaitForBackgroundLoads(void* unused);

#endif
