#ifndef LUMORA_SCENE_EPARTICLEBILLBOARDTYPES_H
#define LUMORA_SCENE_EPARTICLEBILLBOARDTYPES_H

namespace lumora
{
namespace scene
{

//! How a classic particle node's particles would face the viewer; the node only stores it.
enum E_PARTICLE_BILLBOARD_TYPE : int
{
	EPBT_POINT = 0,
	EPBT_CAMERA_FACING = 1,
	EPBT_AXIS_ALIGNED = 2,
	EPBT_COUNT = 3
};

//! The kinds by code, ending in null.
constexpr const char* const ParticleBillboardTypeNames[] = {"point", "cameraFacing", "axisAligned", nullptr};

} // namespace scene
} // namespace lumora

#endif
