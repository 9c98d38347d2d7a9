#ifndef KESTRANE_TESTS_TANDRY_TANDRYSTEPPING_H
#define KESTRANE_TESTS_TANDRY_TANDRYSTEPPING_H

#include <chrono>
#include <thread>

//! Calls step until done() holds, giving the processor away between steps; false when the real
//! deadline passed first. The client never blocks, so its tests drive it this way.
template <typename Step, typename Done>
bool stepUntil(Step step, Done done, int timeoutMs = 10000)
{
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
	while (!done())
	{
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		step();
		std::this_thread::yield();
	}
	return true;
}

#endif
