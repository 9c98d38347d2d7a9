/*
 * Decodes one packed profile record from a stream; the order of the reads is the format, since
 * nothing in the record names its fields.
 */
#include "Game/Performance/PerformanceProfile.h"

#include "IO/DataStream/EndianStream.h"

void PerformanceProfile::read(EndianStream& stream)
{
	for (bool& s : switches)
		s = stream.ReadBool();
	perfFarHighRes = stream.ReadInt32();
	perfFarLowRes = stream.ReadInt32();
	unusedInteger = stream.ReadInt32();
	physicsCatchUpMs = stream.ReadInt32();
	carSpawnLimit = stream.ReadInt32();
	characterSpawnLimit = stream.ReadInt32();
	type17SpawnLimit = stream.ReadInt32();
	reducedModelVariants = stream.ReadBool();
	highResolutionFiles = stream.ReadBool();
}
