#ifndef PLATFORM_HOSTLOOP_HOSTLOOPTICKER_H
#define PLATFORM_HOSTLOOP_HOSTLOOPTICKER_H

#include <cstdint>

namespace host
{

//! Turns the main loop once a frame tick of a game's clock. On the virtual clock the loop's time
//! moves by the time between ticks (nothing on the first), firing the timers due on the way;
//! else the loop runs what is posted and due. Main thread only.
class HostLoopTicker
{
public:
	//! Makes the calling thread the loop's main thread and picks its clock; the next tick is a
	//! first one.
	void start(bool virtualClock);
	//! One tick at nowNs of the game's clock; false when background work outlived the loop's
	//! deadline (logged).
	bool tick(std::uint64_t nowNs);

private:
	bool Virtual = false;
	bool HaveTick = false;
	std::uint64_t LastTickNs = 0;
};

} // namespace host

#endif
