#ifndef KESTRANE_TOOLS_SAMPLEPACK_CPACKRANDOM_H
#define KESTRANE_TOOLS_SAMPLEPACK_CPACKRANDOM_H

#include <cstdint>

//! The pack's one source of random choices: a fixed-seed generator (xorshift32), so every run
//! makes the same choices. The parts draw from it in their fixed order.
class CPackRandom
{
public:
	static constexpr std::uint32_t kSeed = 0x4B455354u;

	//! The next value of the sequence.
	std::uint32_t next();
	//! A value from 0 to bound - 1 (0 for a bound of 0).
	std::uint32_t below(std::uint32_t bound);

private:
	std::uint32_t State = kSeed;
};

#endif
