/*
 * Defines the one depthSplit value that the header declares, initially 0.
 */
#include "Game/LumoraExtensions/DepthSplit.h"

float depthSplit = 0.0f;
