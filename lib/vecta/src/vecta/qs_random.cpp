/*
 * Draws numbers from one shared state of eight lag words, a carry and an index; each draw
 * overwrites the word it returns.
 */
#include "vecta/qs_random.h"

namespace vecta
{

namespace
{

struct SRandomState
{
	std::uint32_t q[8];
	std::uint32_t c;
	std::uint32_t i;
};

// Index 7 makes the first draw use word 0: (7 + 1) & 7 is 0.
constexpr SRandomState kStartState = {
	{0x0ECE59F5u, 0x7BE3FAADu, 0x927D4636u, 0x6DC8F60Bu, 0x123C5E6Fu, 0xA7CFA077u, 0x2BEC5B77u, 0xB0DF8DF6u},
	362436u,
	7u};

SRandomState gState = kStartState;

} // namespace

std::uint32_t qs_random::next_random()
{
	constexpr std::uint64_t kMultiplier = 716514398u;
	gState.i = (gState.i + 1) & 7;
	const std::uint64_t t = gState.q[gState.i] * kMultiplier + gState.c;
	gState.c = static_cast<std::uint32_t>(t >> 32);
	std::uint32_t x = static_cast<std::uint32_t>(t) + gState.c;
	// A sum below the carry has wrapped past 32 bits; the wrap is added back to both.
	if (x < gState.c)
	{
		++x;
		++gState.c;
	}
	gState.q[gState.i] = 0xFFFFFFFEu - x;
	return gState.q[gState.i];
}

void qs_random::reset()
{
	gState = kStartState;
}

} // namespace vecta
