/*
 * Walks a list of element indexes with a cursor that wraps to the start, counting down a pick per
 * element and a cycle per wrap. Next saves the counts and cursor before it moves, and Undo
 * restores them, so a single step can be reverted.
 */
#include "aurix/decoder/native/SequentialGroup.h"

#include <algorithm>

namespace aurix
{

void SequentialGroup::AddEntry(std::int32_t element, std::int32_t)
{
	Entries.push_back(element);
}

std::int32_t SequentialGroup::Next()
{
	if (exhausted() || Entries.empty())
		return -1;
	SavedCycles = CyclesLeft;
	SavedPicks = PicksLeft;
	SavedCursor = Cursor;
	const std::int32_t element = Entries[Cursor];
	Last = Cursor;
	// Two entries with 2 cycles and endless picks give four elements; the second wrap brings the
	// cycles to 0 and the group is exhausted.
	if (++Cursor >= (std::int32_t)Entries.size())
	{
		Cursor = 0;
		countDown(CyclesLeft);
	}
	countDown(PicksLeft);
	return element;
}

std::int32_t SequentialGroup::Peek(bool always) const
{
	if (Entries.empty() || (!always && exhausted()))
		return -1;
	return Entries[Cursor];
}

std::int32_t SequentialGroup::PeekAfterReset() const
{
	return Entries.empty() || PicksLeft == 0 ? -1 : Entries[0];
}

void SequentialGroup::Reset(bool keepPicks)
{
	resetCounts(keepPicks);
	Cursor = 0;
}

void SequentialGroup::Undo()
{
	CyclesLeft = SavedCycles;
	PicksLeft = SavedPicks;
	Cursor = SavedCursor;
}

void SequentialGroup::GetPosition(SegmentGroupPosition& position) const
{
	position.cyclesLeft = CyclesLeft;
	position.picksLeft = PicksLeft;
	position.cursor = Cursor;
}

void SequentialGroup::SetPosition(const SegmentGroupPosition& position)
{
	CyclesLeft = position.cyclesLeft;
	PicksLeft = position.picksLeft;
	// A cursor outside these entries starts over at 0.
	Cursor = position.cursor >= 0 && position.cursor < (std::int32_t)Entries.size() ? position.cursor : 0;
}

SegmentGroup* SequentialGroup::Clone() const
{
	SequentialGroup* copy = new SequentialGroup(ConfiguredCycles, ConfiguredPicks);
	if (copy)
		*copy = *this;
	return copy;
}

void SequentialGroup::RemoveElements(const AurixVector<bool>& unusable)
{
	Entries.erase(std::remove_if(Entries.begin(), Entries.end(),
		[&](std::int32_t e) { return e < 0 || (std::size_t)e >= unusable.size() || unusable[e]; }), Entries.end());
	// The old cursor could lie past the end of the shortened list.
	Cursor = 0;
}

} // namespace aurix
