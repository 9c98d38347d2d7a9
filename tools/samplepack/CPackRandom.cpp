/*
 * Steps one nonzero xorshift state; a zero bound draws nothing and leaves the sequence where it
 * was.
 */
#include "CPackRandom.h"

std::uint32_t CPackRandom::next()
{
	State ^= State << 13;
	State ^= State >> 17;
	State ^= State << 5;
	return State;
}

std::uint32_t CPackRandom::below(std::uint32_t bound)
{
	return bound == 0 ? 0 : next() % bound;
}
