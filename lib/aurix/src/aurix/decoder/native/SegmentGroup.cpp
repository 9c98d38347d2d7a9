/*
 * Keeps the configured cycles and picks apart from the running counts, so that a reset can refill
 * the running ones from them.
 */
#include "aurix/decoder/native/SegmentGroup.h"

namespace aurix
{

SegmentGroup::SegmentGroup(bool random, std::int32_t cycles, std::int32_t picks)
	: Random(random), ConfiguredCycles(cycles), ConfiguredPicks(picks), CyclesLeft(cycles), PicksLeft(picks),
	  SavedCycles(cycles), SavedPicks(picks)
{
}

void SegmentGroup::resetCounts(bool keepPicks)
{
	CyclesLeft = ConfiguredCycles;
	if (!keepPicks)
		PicksLeft = ConfiguredPicks;
}

} // namespace aurix
