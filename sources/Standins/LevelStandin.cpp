#include "Standins/LevelStandin.h"

int GS3DStuff::debugLineDraws = 0;

void ReloadPerformanceProfiles(const char* fileName)
{
}
