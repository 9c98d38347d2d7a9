#ifndef LUMORA_SCENE_ESCENENODEANIMATORTYPES_H
#define LUMORA_SCENE_ESCENENODEANIMATORTYPES_H

namespace lumora
{
namespace scene
{

//! The classic animators by kind, as scene files and the default animator factory name them.
enum E_SCENE_NODE_ANIMATOR_TYPE : int
{
	ESNAT_FLY_CIRCLE = 0,
	ESNAT_FLY_STRAIGHT = 1,
	ESNAT_FOLLOW_SPLINE = 2,
	ESNAT_ROTATION = 3,
	ESNAT_TEXTURE = 4,
	ESNAT_DELETION = 5,
	ESNAT_COLLISION_RESPONSE = 6,
	ESNAT_CAMERA_FPS = 7,
	ESNAT_CAMERA_MAYA = 8,
	ESNAT_COUNT = 9,
	ESNAT_UNKNOWN = 10
};

} // namespace scene
} // namespace lumora

#endif
