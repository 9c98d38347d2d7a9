// Stands in for the helicopter's flight model until it comes (HelicopterFlight.cpp).
#include "Game/Kestrane/Vehicle/Helicopter.h"

void Helicopter::stepDriving(float) {}

void Helicopter::updateChassisFrame() {}
