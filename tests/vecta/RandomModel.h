#ifndef KESTRANE_TESTS_VECTA_RANDOMMODEL_H
#define KESTRANE_TESTS_VECTA_RANDOMMODEL_H

#include <cstdint>

namespace vecta_test
{

// The generator as its description reads, kept apart from the player's code: complementary
// multiply-with-carry, lag 8, multiplier 0x2AB5245E.
struct ModelCmwc
{
	std::uint32_t Q[8] = {0x0ECE59F5, 0x7BE3FAAD, 0x927D4636, 0x6DC8F60B, 0x123C5E6F, 0xA7CFA077, 0x2BEC5B77, 0xB0DF8DF6};
	std::uint32_t c = 362436;
	std::uint32_t i = 7;

	std::uint32_t next()
	{
		i = (i + 1) % 8;
		unsigned long long t = (unsigned long long)Q[i] * 716514398ull + c;
		c = (std::uint32_t)(t >> 32);
		std::uint32_t x = (std::uint32_t)(t & 0xFFFFFFFFull) + c;
		if (x < c)
		{
			x = x + 1;
			c = c + 1;
		}
		Q[i] = 0xFFFFFFFEu - x;
		return Q[i];
	}
};

} // namespace vecta_test

#endif
