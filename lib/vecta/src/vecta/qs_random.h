#ifndef VECTA_QS_RANDOM_H
#define VECTA_QS_RANDOM_H

//! The player's random numbers: one process-wide complementary multiply-with-carry generator
//! (lag 8, multiplier 716514398). Main thread only; no lock.

#include <cstdint>

namespace vecta
{

class qs_random
{
public:
	//! The next 32-bit random number.
	static std::uint32_t next_random();
	//! Puts the generator back in its program-start state.
	static void reset();
};

} // namespace vecta

#endif
