#ifndef GAME_ANIMATION_ANIMATIONDESCRIPTION_H
#define GAME_ANIMATION_ANIMATIONDESCRIPTION_H

#include <cstdint>

class EndianStream;

//! One use of a clip: which clip, whether it loops, how it moves the character, which sound
//! cue row it plays and on which layer it goes. 21 bytes in the description file.
struct AnimationDescription
{
	static constexpr int kRecordBytes = 21;

	//! Layer kinds.
	enum E_KIND : std::int32_t
	{
		EK_PRIMARY = 1,          // full body; starting it releases the upper layer
		EK_BASE_KEEPS_UPPER = 2, // base layer, the upper layer keeps playing
		EK_SECONDARY = 3,        // upper body over the base layer
		EK_DIRECTIONAL_PRIMARY = 4,
		EK_DIRECTIONAL_SECONDARY = 5
	};

	//! Index of the clip in the shared character database; the first clip of a directional group.
	std::int32_t clip = -1;
	std::int32_t unused = 0;
	bool loop = false;
	std::int32_t rootMotionMode = 0;
	//! Row of the character sound effects played on the clip's marked frames, -1 none.
	std::int32_t soundCue = -1;
	std::int32_t kind = 0;

	//! Reads one record field by field; false when the stream holds fewer than kRecordBytes.
	bool read(EndianStream& in);
};

#endif
