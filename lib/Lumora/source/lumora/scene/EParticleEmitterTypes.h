#ifndef LUMORA_SCENE_EPARTICLEEMITTERTYPES_H
#define LUMORA_SCENE_EPARTICLEEMITTERTYPES_H

namespace lumora
{
namespace scene
{

//! The classic emitters by kind, the codes their getType answers.
enum E_PARTICLE_EMITTER_TYPE : int
{
	EPET_POINT = 0,
	EPET_ANIMATED_MESH = 1,
	EPET_BOX = 2,
	EPET_CYLINDER = 3,
	EPET_MESH = 4,
	EPET_RING = 5,
	EPET_SPHERE = 6,
	EPET_COUNT = 7
};

//! The names scene files give the kinds, indexed by code, ending in null.
constexpr const char* const ParticleEmitterTypeNames[] = {"Point", "AnimatedMesh", "Box", "Cylinder",
														  "Mesh",  "Ring",         "Sphere", nullptr};

} // namespace scene
} // namespace lumora

#endif
