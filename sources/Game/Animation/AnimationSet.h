#ifndef GAME_ANIMATION_ANIMATIONSET_H
#define GAME_ANIMATION_ANIMATIONSET_H

#include <cstdint>

class EndianStream;

//! A map from the 171 animation ids to description indices; an entry of kNoEntry defers to
//! the set beneath it when sets are laid over each other. A character's resolved table has
//! the same layout. 172 int32 (688 bytes) in the set file; the last entry is read, never used.
struct AnimationSet
{
	static constexpr int kIdCount = 171;
	static constexpr int kEntryCount = 172;
	static constexpr int kRecordBytes = kEntryCount * 4;
	static constexpr std::int32_t kNoEntry = -3;

	std::int32_t entries[kEntryCount] = {};

	//! Every entry kNoEntry.
	void clear();
	//! Reads one record; false when the stream holds fewer than kRecordBytes.
	bool read(EndianStream& in);
};

#endif
