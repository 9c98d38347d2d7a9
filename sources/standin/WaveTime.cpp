/*
 * Defines the shared float gWaveTime, zero at program start.
 */
#include "Game/States/GS3DStuff.h"

float gWaveTime = 0.0f;
