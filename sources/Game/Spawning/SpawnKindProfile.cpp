/*
 * Holds the fixed spawn profiles and finds the one for a kind.
 */
#include "Game/Spawning/SpawnKindProfile.h"

const SpawnKindProfile SpawnKindProfile::kProfiles[kCount] = {
	{3, 4, 500, 1000, 1000, 2000, 6250000, 3039, 32397042, 3900, {0, 0}},
	{5, 4, 500, 1000, 1000, 2000, 6250000, 3039, 32397042, 3900, {0, 0}},
	{17, 4, 500, 1000, 2000, 4000, 6250000, 1500, 10240000, 3000, {0, 0}},
	{25, 5, 1000, 2000, 5000, 8000, 4000000, 1000, 9000000, 1700, {0, 0}},
	{16, 4, 500, 1000, 2000, 4000, 6250000, 1500, 10240000, 3000, {0, 0}},
	{8, 4, 1000, 2000, 5000, 8000, 4000000, 1000, 9000000, 1700, {0, 0}},
};

const SpawnKindProfile* SpawnKindProfile::forPointKind(int kind)
{
	const int wanted = kind == 6 ? 17 : kind;
	for (const SpawnKindProfile& profile : kProfiles)
		if (profile.kind == wanted)
			return &profile;
	// The fallback is the last row, so kind 8 has to stay at the end of the table.
	return &kProfiles[kCount - 1];
}

bool SpawnKindProfile::isKnownKind(int kind)
{
	return kind == 6 || forPointKind(kind)->kind == kind;
}

// The maximum is never drawn: with 500 to 1000, a draw of 1234 or -1234 gives 500 + 234 = 734, and
// 999 is the highest.
int SpawnKindProfile::drawFirstTimer(std::int32_t draw) const
{
	const std::int32_t width = firstTimerMax - firstTimerMin;
	return width > 0 ? firstTimerMin + (draw < 0 ? -(draw % width) : draw % width) : firstTimerMin;
}
