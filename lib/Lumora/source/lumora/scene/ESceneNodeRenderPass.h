#ifndef LUMORA_SCENE_ESCENENODERENDERPASS_H
#define LUMORA_SCENE_ESCENENODERENDERPASS_H

#include <cstdint>

namespace lumora
{
namespace scene
{

//! The passes a node registers into; they are drawn camera, lights, sky box, solid, shadow
//! volumes, after shadows, transparent. Shadow casters are drawn only into shadow receivers.
enum E_SCENE_NODE_RENDER_PASS : std::int32_t
{
	ESNRP_CAMERA = 0,
	ESNRP_LIGHT = 1,
	ESNRP_SKY_BOX = 2,
	//! Solid or transparent by the material's current technique.
	ESNRP_AUTOMATIC = 3,
	ESNRP_SOLID = 4,
	ESNRP_SHADOW_VOLUME = 5,
	ESNRP_AFTER_SHADOWS = 6,
	ESNRP_SHADOW_CASTER = 7,
	ESNRP_TRANSPARENT = 8,
	//! No pass is being drawn.
	ESNRP_NONE = 9,
	ESNRP_COUNT = 10
};

//! Names by value ("Camera" ... "None"), then null.
extern const char* const SceneNodeRenderPassNames[ESNRP_COUNT + 1];

} // namespace scene
} // namespace lumora

#endif
