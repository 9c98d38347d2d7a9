/*
 * Maps a run-time element type, component count and component index to one of the singleton track
 * instances, whose templates need these numbers at compile time; other combinations give null.
 */
#include "lumora/collada/CParameterTracks.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{
namespace
{
template <int N, int C>
CAnimationTrackEx* floatsUpTo(int component)
{
	// Ends the recursion: for N = 3 and component 5, C passes 0, 1 and 2 and stops at 3 with null.
	if constexpr (C >= N)
		return nullptr;
	else if (component == C)
		return &CFloatParameterTrack<N, C>::getInstance();
	else
		return floatsUpTo<N, C + 1>(component);
}

template <int N>
CAnimationTrackEx* floats(int component)
{
	return component < 0 ? &CFloatParameterTrack<N, -1>::getInstance() : floatsUpTo<N, 0>(component);
}
} // namespace

CAnimationTrackEx* materialParameterTrack(bool bytes, std::int32_t count, int component)
{
	if (bytes)
	{
		if (count == 3)
			return component < 0 ? &CColorParameterTrack<3, -1>::getInstance() : nullptr;
		if (count != 4)
			return nullptr;
		switch (component)
		{
		case -1:
			return &CColorParameterTrack<4, -1>::getInstance();
		case 0:
			return &CColorParameterTrack<4, 0>::getInstance();
		case 1:
			return &CColorParameterTrack<4, 1>::getInstance();
		case 2:
			return &CColorParameterTrack<4, 2>::getInstance();
		case 3:
			return &CColorParameterTrack<4, 3>::getInstance();
		default:
			return nullptr;
		}
	}
	switch (count)
	{
	case 1:
		// A single float is its own whole value, so asking for component 0 of it gives null.
		return component < 0 ? floats<1>(component) : nullptr;
	case 2:
		return floats<2>(component);
	case 3:
		return floats<3>(component);
	case 4:
		return floats<4>(component);
	default:
		return nullptr;
	}
}

} // namespace animation_track
} // namespace collada
} // namespace lumora
