#ifndef GAME_KESTRANE_VEHICLE_VEHICLE_H
#define GAME_KESTRANE_VEHICLE_VEHICLE_H

#include <cstdint>

//! Stands in for the vehicle until vehicles are built: only the animation set its driver and
//! passengers play.
class Vehicle
{
public:
	//! The set laid over a character's table while it rides; -1 for none.
	std::int32_t getAnimationSet() const;
	void setAnimationSet(std::int32_t set) { animationSet = set; }

private:
	std::int32_t animationSet = -1;
};

#endif
