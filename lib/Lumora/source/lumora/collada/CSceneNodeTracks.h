#ifndef LUMORA_COLLADA_CSCENENODETRACKS_H
#define LUMORA_COLLADA_CSCENENODETRACKS_H

// The thirty scene-node transform track classes by name, and the choice among them.

#include "lumora/collada/CSceneNodeMixins.h"
#include "lumora/collada/CVirtualEx.h"
#include "lumora/collada/SColladaAnimation.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

template <class K>
using CQuaternionTrack = CVirtualEx<CApplyValueEx<core::quaternion, CSceneNodeQuaternionMixin<K>>>;
template <class K>
using CQuaternionAngleTrack = CVirtualEx<CApplyValueEx<core::quaternion, CSceneNodeQuaternionAngleMixin<K>>>;
template <class K>
using CPositionTrack = CVirtualEx<CApplyValueEx<core::vector3d<float>, CSceneNodePositionMixin<K>>>;
template <class K>
using CScaleTrack = CVirtualEx<CApplyValueEx<core::vector3d<float>, CSceneNodeScaleMixin<K>>>;
template <template <class> class Axis, int C, class K>
using CPositionComponentTrack =
	CVirtualEx<CApplyValueEx<core::vector3d<float>, CSceneNodePositionComponentMixin<Axis<K>, C, K>>>;
template <template <class> class Axis, int C, class K>
using CScaleComponentTrack = CVirtualEx<CApplyValueEx<core::vector3d<float>, CSceneNodeScaleComponentMixin<Axis<K>, C, K>>>;

//! The node track of a channel type (1 to 13) and key storage code (0 8-bit, 1 16-bit, 2 float);
//! null for any other type or code.
CAnimationTrackEx* sceneNodeTrack(SChannel::Type type, std::int32_t storageCode);

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif
