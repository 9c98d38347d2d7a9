#include "Game/Kestrane/Vehicle/Vehicle.h"

#include "standin/CallRecorder.h"

void Vehicle::restore(bool quick)
{
	health = maxHealth;
	CallRecorder::Record("Vehicle::restore", quick ? "quick" : "full");
}
