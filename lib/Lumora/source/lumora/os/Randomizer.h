#ifndef LUMORA_OS_RANDOMIZER_H
#define LUMORA_OS_RANDOMIZER_H

#include <cstdint>

namespace lumora
{
namespace os
{

//! The engine's pseudo-random numbers: a multiplicative congruential generator (multiplier 40692,
//! modulus 2147483399) on one static seed, so every run draws the same sequence.
class Randomizer
{
public:
	static constexpr std::int32_t InitialSeed = 0x0F0F0F0F;

	//! Advances the seed and answers it: a value from 1 to 2147483398.
	static std::int32_t rand();

	//! The value that follows a seed (Schrage's method, exact in 32 bits).
	static std::int32_t next(std::int32_t seed);

	//! Puts the seed back to its value at load, so tests see the run's sequence from its start.
	static void reset() { Seed = InitialSeed; }

private:
	static std::int32_t Seed;
};

} // namespace os
} // namespace lumora

#endif
