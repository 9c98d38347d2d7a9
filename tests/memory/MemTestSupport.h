#ifndef KESTRANE_TESTS_MEMORY_MEMTESTSUPPORT_H
#define KESTRANE_TESTS_MEMORY_MEMTESTSUPPORT_H

#include <cstdint>

#include "memory/TrackedAllocator.h"

//! Statistics since construction. Other code of the test process allocates too, so tests read
//! changes across the calls they make rather than absolute figures.
class StatsDelta
{
public:
	StatsDelta() { MemGetStats(&Start); }

	std::int64_t blocks() const
	{
		SMemStats now;
		MemGetStats(&now);
		return static_cast<std::int32_t>(now.liveBlocks - Start.liveBlocks);
	}

	std::int64_t bytes() const
	{
		SMemStats now;
		MemGetStats(&now);
		return static_cast<std::int32_t>(now.liveBytes - Start.liveBytes);
	}

private:
	SMemStats Start;
};

//! Keeps this thread's arena open for a scope, so a failed assertion never leaves it open.
class ScopedArena
{
public:
	ScopedArena(std::uint32_t size, void* buffer) : Arena(MemBeginTempArena(size, buffer)) {}
	~ScopedArena() { end(); }

	void end()
	{
		if (Open)
			MemEndTempArena(Arena);
		Open = false;
	}

	SMemTempArena* get() const { return Arena; }
	SMemTempArena* operator->() const { return Arena; }

private:
	SMemTempArena* Arena;
	bool Open = true;
};

inline bool isInside(const void* block, const void* buffer, std::uint32_t size)
{
	const unsigned char* b = static_cast<const unsigned char*>(block);
	const unsigned char* start = static_cast<const unsigned char*>(buffer);
	return b >= start && b < start + size;
}

inline bool isAligned(const void* block, std::size_t alignment)
{
	return reinterpret_cast<std::uintptr_t>(block) % alignment == 0;
}

#endif
