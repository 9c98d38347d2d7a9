// The drawn car follows its chassis body: the frame after every physics sub-step, and the lean,
// wheels and shadow once a frame.
#include "Game/Kestrane/Vehicle/Car.h"

void Car::syncFromPhysics() {}

void Car::updateChassisFrame() {}
