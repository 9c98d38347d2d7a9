/*
 * Bounds-checked lookups into the container's tables, so that playback can pass any index. A bad
 * segment yields cue 0 or not usable, and a missing transition yields the default entry.
 */
#include "aurix/decoder/native/NativeContainer.h"

namespace aurix
{

std::int32_t NativeTables::cue(std::int32_t segment, std::size_t index) const
{
	if (segment < 0 || (std::size_t)segment >= cues.size() || cues[segment].empty())
		return 0;
	const AurixVector<std::int32_t>& list = cues[segment];
	// With cues [0, 10, 80, 99], index 2 gives 80 and index 7 gives 99.
	return index < list.size() ? list[index] : list.back();
}

std::int32_t NativeTables::lastCue(std::int32_t segment) const
{
	if (segment < 0 || (std::size_t)segment >= cues.size() || cues[segment].empty())
		return 0;
	return cues[segment].back();
}

bool NativeTables::isUsable(std::int32_t segment) const
{
	return segment >= 0 && (std::size_t)segment < segments.size() && segments[segment].usable;
}

NativeTransition NativeTables::transition(std::int32_t source, std::int32_t destination) const
{
	if (source < 0 || destination < 0 || (std::size_t)source >= transitions.size())
		return NativeTransition();
	const AurixVector<NativeTransition>& row = transitions[source];
	// Rows can differ in length, so the destination is checked against its own row.
	return (std::size_t)destination < row.size() ? row[destination] : NativeTransition();
}

} // namespace aurix
