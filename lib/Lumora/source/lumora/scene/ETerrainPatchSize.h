#ifndef LUMORA_SCENE_ETERRAINPATCHSIZE_H
#define LUMORA_SCENE_ETERRAINPATCHSIZE_H

#include <cstdint>

namespace lumora
{
namespace scene
{

//! Vertices along one side of a terrain patch.
enum E_TERRAIN_PATCH_SIZE : std::int32_t
{
	ETPS_9 = 9,
	ETPS_17 = 17,
	ETPS_33 = 33,
	ETPS_65 = 65,
	ETPS_129 = 129
};

} // namespace scene
} // namespace lumora

#endif
