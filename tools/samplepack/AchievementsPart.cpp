// The achievements area: the conditions, achievements and statistics of "Achievements.gmap".
#include <cstdint>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/AchievementsWriter.h"

namespace
{
constexpr const char* kAchievementsPartName = "achievements";
constexpr int kStatCount = 54;

//! A statistic on the statistics screen: its index, display kind and name text.
struct SListedStat
{
	int Index;
	std::int32_t DisplayKind;
	std::int32_t NameText;
};
// Kinds: 0 number, 1 money, 2 percentage.
constexpr SListedStat kListed[] = {
	{0, 2, 4210}, {1, 0, 4211}, {5, 0, 4212}, {8, 1, 4213}, {11, 1, 4214},
	{12, 0, 4215}, {14, 0, 4216}, {20, 0, 4217}, {45, 0, 4218},
};

AchievementsWriter tables()
{
	AchievementsWriter w;
	// c0 one mission done, c1 two, c2 a top speed of 250 km/h (no sample run reaches it), c3 the
	// first four kind-3 collectibles, c4 a type no statistic meets.
	w.Conditions = {{3, 45, 1}, {3, 45, 2}, {3, 14, 250}, {8, 47, 0x0F}, {6, 41, 0}};
	// "First Job", "Chapter One", "Speeder", "Collector": description, then title.
	w.Achievements = {{0, {0}, 4201, 4200}, {0, {1}, 4203, 4202}, {1, {2}, 4205, 4204}, {1, {3}, 4207, 4206}};
	w.addPlainStats(kStatCount);
	for (const SListedStat& s : kListed)
		w.Stats[static_cast<std::size_t>(s.Index)] = {1, s.DisplayKind, s.NameText};
	return w;
}
} // namespace

bool addAchievementsPart(SPackParts& parts)
{
	return parts.Pack.addPackFile(sample_town::kAchievementsFile, tables().bytes(), kAchievementsPartName);
}
