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
	{0, 2, 4310}, {1, 0, 4311}, {5, 0, 4312}, {8, 1, 4313}, {11, 1, 4314},
	{12, 0, 4315}, {14, 0, 4316}, {20, 0, 4317}, {45, 0, 4318},
};

AchievementsWriter tables()
{
	AchievementsWriter w;
	// c0 one mission done, c1 two, c2 a top speed of 250 km/h (no sample run reaches it), c3 the
	// first four kind-3 collectibles, c4 a type no statistic meets, c5 the van's and the sedan's
	// bits of the vehicles driven.
	constexpr std::int32_t kFleet = (1 << sample_town::kVanDrivenNumber) | (1 << sample_town::kCarSedanDrivenNumber);
	w.Conditions = {{3, 45, 1}, {3, 45, 2}, {3, 14, 250}, {8, 47, 0x0F}, {6, 41, 0}, {8, 36, kFleet}};
	// "First Job", "Chapter One", "Speeder", "Collector", "Fleet": description, then title.
	w.Achievements = {{0, {0}, 4301, 4300}, {0, {1}, 4303, 4302}, {1, {2}, 4305, 4304}, {1, {3}, 4307, 4306},
					  {1, {5}, 4309, 4308}};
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
