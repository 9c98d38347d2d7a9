/*
 * Fills all 172 entries of a table, with the deferring value or from the stream after a length
 * check.
 */
#include "Game/Animation/AnimationSet.h"

#include "IO/DataStream/EndianStream.h"

void AnimationSet::clear()
{
	for (std::int32_t& entry : entries)
		entry = kNoEntry;
}

bool AnimationSet::read(EndianStream& in)
{
	if (in.BytesLeft() < kRecordBytes)
		return false;
	for (std::int32_t& entry : entries)
		entry = in.ReadInt32();
	return true;
}
