#ifndef AURIX_DECODER_NATIVE_SEQUENTIALGROUP_H
#define AURIX_DECODER_NATIVE_SEQUENTIALGROUP_H

#include "aurix/decoder/native/SegmentGroup.h"

namespace aurix
{

//! Hands out its elements in "Grpe" order; passing the last one starts again and uses up a cycle.
class SequentialGroup : public SegmentGroup
{
public:
	SequentialGroup(std::int32_t cycles, std::int32_t picks) : SegmentGroup(false, cycles, picks) {}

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

private:
	AurixVector<std::int32_t> Entries; // element indexes
	std::int32_t Cursor = 0;
	std::int32_t Last = -1;
	std::int32_t SavedCursor = 0;
};

} // namespace aurix

#endif
