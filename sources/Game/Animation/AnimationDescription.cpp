/*
 * Fills one description from a stream, five four-byte integers and a one-byte flag, after checking
 * that 21 bytes remain.
 */
#include "Game/Animation/AnimationDescription.h"

#include "IO/DataStream/EndianStream.h"

bool AnimationDescription::read(EndianStream& in)
{
	if (in.BytesLeft() < kRecordBytes)
		return false;
	clip = in.ReadInt32();
	unused = in.ReadInt32();
	loop = in.ReadBool();
	rootMotionMode = in.ReadInt32();
	soundCue = in.ReadInt32();
	kind = in.ReadInt32();
	return true;
}
