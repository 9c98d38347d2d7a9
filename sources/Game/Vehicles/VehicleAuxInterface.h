#ifndef GAME_VEHICLES_VEHICLEAUXINTERFACE_H
#define GAME_VEHICLES_VEHICLEAUXINTERFACE_H

#include <cstdint>

//! The second base of every vehicle. Nothing depends on it; its one operation answers -1.
class VehicleAuxInterface
{
public:
	virtual ~VehicleAuxInterface() = default;
	virtual std::int32_t getAuxValue() { return -1; }
};

#endif
