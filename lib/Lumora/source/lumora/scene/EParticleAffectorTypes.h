#ifndef LUMORA_SCENE_EPARTICLEAFFECTORTYPES_H
#define LUMORA_SCENE_EPARTICLEAFFECTORTYPES_H

namespace lumora
{
namespace scene
{

//! The classic affectors by kind, the codes their getType answers; 0 names no class.
enum E_PARTICLE_AFFECTOR_TYPE : int
{
	EPAT_NONE = 0,
	EPAT_ATTRACT = 1,
	EPAT_FADE_OUT = 2,
	EPAT_GRAVITY = 3,
	EPAT_ROTATE = 4,
	EPAT_SIZE = 5,
	EPAT_SPIN = 6,
	EPAT_COUNT = 7
};

//! The names scene files give the kinds, indexed by code, ending in null.
constexpr const char* const ParticleAffectorTypeNames[] = {"None", "Attract", "FadeOut", "Gravity", "Rotate", "Size", "Spin", nullptr};

} // namespace scene
} // namespace lumora

#endif
