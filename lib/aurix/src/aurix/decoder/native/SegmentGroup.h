#ifndef AURIX_DECODER_NATIVE_SEGMENTGROUP_H
#define AURIX_DECODER_NATIVE_SEGMENTGROUP_H

#include <cstdint>

#include "aurix/core/AurixAllocator.h"
#include "aurix/core/AurixObject.h"

namespace aurix
{

//! Where a group stands, in positions of its own entries, so a group of the same shape in another
//! playlist can continue from there.
struct SegmentGroupPosition
{
	std::int32_t cyclesLeft = 0;
	std::int32_t picksLeft = 0;
	std::int32_t cursor = 0;                 //!< sequential: the next entry
	std::int32_t drawn = -1;                 //!< random: the drawn candidate, -1 none
	std::int32_t cycleCounter = 0;           //!< random: picks left in this cycle
	AurixVector<std::int32_t> candidates;    //!< random: entry positions that may be drawn
	AurixVector<std::int32_t> noRepeat;      //!< random: entry positions taken recently, oldest first
};

//! A group of one playlist: hands out element indexes of the playlist, sequentially or at random,
//! for a number of picks and cycles (-1: endless). A new group is ready once `Reset`.
class SegmentGroup : public AurixObject
{
public:
	SegmentGroup(bool random, std::int32_t cycles, std::int32_t picks);
	virtual ~SegmentGroup() = default;

	//! Adds an element of the playlist; the weight counts only in random groups.
	virtual void AddEntry(std::int32_t element, std::int32_t weight) = 0;
	//! The next element index; -1 when the group is exhausted.
	virtual std::int32_t Next() = 0;
	//! The index `Next` would give, without taking it; `always` ignores exhausted picks and cycles.
	virtual std::int32_t Peek(bool always) const = 0;
	//! The index the group would give first after a `Reset` that keeps its picks.
	virtual std::int32_t PeekAfterReset() const = 0;
	//! Cycles, cursor and candidates return to their start; picks too unless `keepPicks`.
	virtual void Reset(bool keepPicks) = 0;
	//! Reverts the last `Next`.
	virtual void Undo() = 0;
	virtual void GetPosition(SegmentGroupPosition& position) const = 0;
	//! Takes over a position of a group of the same kind; entries it does not have are dropped.
	virtual void SetPosition(const SegmentGroupPosition& position) = 0;
	//! A copy with its own position; null when memory is exhausted.
	virtual SegmentGroup* Clone() const = 0;
	//! Drops the entries naming an element marked in `unusable` (indexed by element).
	virtual void RemoveElements(const AurixVector<bool>& unusable) = 0;

	bool IsRandom() const { return Random; }
	std::int32_t GetCyclesLeft() const { return CyclesLeft; }
	std::int32_t GetPicksLeft() const { return PicksLeft; }

protected:
	bool exhausted() const { return CyclesLeft == 0 || PicksLeft == 0; }
	//! Negative counts are endless and never run down.
	static void countDown(std::int32_t& count)
	{
		if (count > 0)
			--count;
	}
	void resetCounts(bool keepPicks);

	bool Random;
	std::int32_t ConfiguredCycles;
	std::int32_t ConfiguredPicks;
	std::int32_t CyclesLeft;
	std::int32_t PicksLeft;
	std::int32_t SavedCycles;
	std::int32_t SavedPicks;
};

} // namespace aurix

#endif
