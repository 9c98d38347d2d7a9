/*
 * Maps a channel type and a key storage code to a track instance. The storage code fixes the key
 * element type first, then trackOfKeys picks the class for the channel type. Both switches answer
 * null for values they don't list, so callers must test the result.
 */
#include "lumora/collada/CSceneNodeTracks.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{
namespace
{
template <class K>
CAnimationTrackEx* trackOfKeys(SChannel::Type type)
{
	switch (type)
	{
	case 1:
		return &CPositionTrack<K>::getInstance();
	case 2:
		return &CPositionComponentTrack<CSceneNodePositionXEx, 0, K>::getInstance();
	case 3:
		return &CPositionComponentTrack<CSceneNodePositionYEx, 1, K>::getInstance();
	case 4:
		return &CPositionComponentTrack<CSceneNodePositionZEx, 2, K>::getInstance();
	case 5:
		return &CQuaternionTrack<K>::getInstance();
	// Four types share one class because the axis comes from the track's default value, not from
	// its type.
	case 6:
	case 7:
	case 8:
	case 9:
		return &CQuaternionAngleTrack<K>::getInstance();
	case 10:
		return &CScaleTrack<K>::getInstance();
	case 11:
		return &CScaleComponentTrack<CSceneNodeScaleXEx, 0, K>::getInstance();
	case 12:
		return &CScaleComponentTrack<CSceneNodeScaleYEx, 1, K>::getInstance();
	case 13:
		return &CScaleComponentTrack<CSceneNodeScaleZEx, 2, K>::getInstance();
	default:
		return nullptr;
	}
}
} // namespace

CAnimationTrackEx* sceneNodeTrack(SChannel::Type type, std::int32_t storageCode)
{
	switch (storageCode)
	{
	case 0:
		return trackOfKeys<char>(type);
	case 1:
		return trackOfKeys<short>(type);
	case 2:
		return trackOfKeys<float>(type);
	default:
		return nullptr;
	}
}

} // namespace animation_track
} // namespace collada
} // namespace lumora
