// The player's car's tyre loops, its landing thump and the engine rpm.
#include "Game/Kestrane/Vehicle/Car.h"

void Car::updateTyreSounds(unsigned speedKmh)
{
	(void)speedKmh;
}

void Car::updateTyreLoop(int soundId, bool wanted, std::uint8_t& stopping)
{
	(void)soundId;
	(void)wanted;
	(void)stopping;
}
