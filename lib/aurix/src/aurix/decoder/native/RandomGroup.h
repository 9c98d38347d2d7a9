#ifndef AURIX_DECODER_NATIVE_RANDOMGROUP_H
#define AURIX_DECODER_NATIVE_RANDOMGROUP_H

#include "aurix/decoder/native/SegmentGroup.h"

namespace aurix
{

//! Hands out its elements at random by weight, through the process's `rand`. The next candidate
//! is drawn in advance, so `Peek` knows it. With a no-repeat depth above 0 an element taken waits
//! in the no-repeat list until more than `depth` others have been taken; a depth equal to the
//! number of elements (record value -1) gives every element once per reset. Weights that sum to
//! 0 or less draw nothing.
class RandomGroup : public SegmentGroup
{
public:
	//! `depth` as the record holds it: -1 stands for the number of elements.
	RandomGroup(std::int32_t depth, std::int32_t cycles, std::int32_t picks)
		: SegmentGroup(true, cycles, picks), RecordDepth(depth) {}

	void AddEntry(std::int32_t element, std::int32_t weight) override;
	std::int32_t Next() override;
	std::int32_t Peek(bool always) const override;
	std::int32_t PeekAfterReset() const override;
	void Reset(bool keepPicks) override;
	void Undo() override;
	void GetPosition(SegmentGroupPosition& position) const override;
	void SetPosition(const SegmentGroupPosition& position) override;
	SegmentGroup* Clone() const override;
	void RemoveElements(const AurixVector<bool>& unusable) override;

	std::int32_t GetDepth() const { return Depth; }

private:
	struct Entry
	{
		std::int32_t element;
		std::int32_t weight;
	};
	void draw();
	std::int64_t candidateWeight() const;

	AurixVector<Entry> Entries;              // in "Grpe" order
	AurixVector<std::int32_t> Candidates;    // entry positions
	AurixVector<std::int32_t> NoRepeat;      // entry positions, oldest first
	std::int32_t RecordDepth;
	std::int32_t Depth = 0;
	std::int32_t CycleLength = 0;
	std::int32_t Drawn = -1;                 // index into Candidates
	std::int32_t CycleCounter = 0;
	SegmentGroupPosition Saved; // what `Undo` restores
};

} // namespace aurix

#endif
