/*
 * Splits a millisecond count by truncating division, so 83456 gives 1, 23 and 45, printed as
 * "01:23.45".
 */
#include "Game/Scripts/MissionObjectives.h"

#include <cstdio>

std::string formatMissionTime(int ms)
{
	const int minutes = ms / 60000;
	const int seconds = ms / 1000 - minutes * 60;
	const int hundredths = (ms % 1000) / 10;
	char text[32];
	std::snprintf(text, sizeof(text), "%02d:%02d.%02d", minutes, seconds, hundredths);
	return text;
}
