#include "hostloop/HostLoopTicker.h"

#include <cstdio>

#include "hostloop/HostMainLoop.h"

namespace host
{

void HostLoopTicker::start(bool virtualClock)
{
	HostMainLoop& loop = HostMainLoop::Get();
	loop.makeCurrentThreadMain();
	loop.useVirtualClock(virtualClock);
	Virtual = virtualClock;
	HaveTick = false;
	LastTickNs = 0;
}

bool HostLoopTicker::tick(std::uint64_t nowNs)
{
	HostMainLoop& loop = HostMainLoop::Get();
	if (!Virtual)
	{
		loop.pump();
		return true;
	}
	const std::uint64_t elapsed = HaveTick && nowNs > LastTickNs ? nowNs - LastTickNs : 0;
	HaveTick = true;
	LastTickNs = nowNs;
	if (loop.advance(static_cast<double>(elapsed) / 1e9))
		return true;
	std::fprintf(stderr, "host loop: background work outlived the frame's deadline\n");
	return false;
}

} // namespace host
