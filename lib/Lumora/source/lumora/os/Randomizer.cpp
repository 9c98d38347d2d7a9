/*
 * Steps one static seed through a multiplicative generator; rand stores what next computes, and
 * next itself keeps no state.
 */
#include "lumora/os/Randomizer.h"

namespace lumora
{
namespace os
{
namespace
{

constexpr std::int32_t kModulus = 2147483399;
constexpr std::int32_t kMultiplier = 40692;
constexpr std::int32_t kQuotient = 52774;  // modulus / multiplier
constexpr std::int32_t kRemainder = 3791;  // modulus % multiplier

} // namespace

std::int32_t Randomizer::Seed = Randomizer::InitialSeed;

std::int32_t Randomizer::next(std::int32_t seed)
{
	const std::int32_t q = seed / kQuotient;
	const std::int32_t r = seed % kQuotient;
	// Both products fit in 32 signed bits. Seed 52774 gives q 1 and r 0, so -3791, which the
	// modulus lifts to 2147479608. A seed of 0 would stay 0.
	std::int32_t value = kMultiplier * r - kRemainder * q;
	if (value < 0)
		value += kModulus;
	return value;
}

std::int32_t Randomizer::rand()
{
	Seed = next(Seed);
	return Seed;
}

} // namespace os
} // namespace lumora
