/*
 * Sets out how a particle effect is put together: the node is the factory for its own emitters and
 * affectors, and the caller decides which of them are attached. Each step the attached emitter
 * supplies the newborn particles, the affectors then change the live ones in their list order, and
 * movement follows. Creating an object attaches nothing, so the order of calls is create, set or
 * add, then drop the caller's reference.
 */
#ifndef LUMORA_SCENE_IPARTICLESYSTEMSCENENODE_H
#define LUMORA_SCENE_IPARTICLESYSTEMSCENENODE_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/dimension2d.h"
#include "lumora/core/vector3d.h"
#include "lumora/scene/EParticleBillboardTypes.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace scene
{
// Forward declarations are enough here because only pointers to these types appear. A caller that
// passes a created emitter or affector on to setEmitter or addAffector must include that type's
// own header, since the conversion to the base class needs the full definition.
class IAnimatedMeshSceneNode;
class IMesh;
class IParticleAffector;
class IParticleAnimatedMeshSceneNodeEmitter;
class IParticleAttractionAffector;
class IParticleBoxEmitter;
class IParticleCylinderEmitter;
class IParticleEmitter;
class IParticleFadeOutAffector;
class IParticleGravityAffector;
class IParticleMeshEmitter;
class IParticleRingEmitter;
class IParticleRotationAffector;
class IParticleSizeAffector;
class IParticleSphereEmitter;
class IParticleSpinAffector;

//! The engine's self-contained particle node: one emitter, an ordered list of affectors and the
//! live particles. The creating operations answer a new object with one reference, which the node
//! does not keep: pass it to setEmitter or addAffector, then drop it.
class IParticleSystemSceneNode : public ISceneNode
{
public:
	//! rotation is Euler angles in radians, turned into the node's quaternion.
	IParticleSystemSceneNode(std::int32_t id, const core::vector3d<float>& position,
							 const core::vector3d<float>& rotation, const core::vector3d<float>& scale)
		: ISceneNode(id, position, core::quaternion(rotation.X, rotation.Y, rotation.Z), scale)
	{
	}

	virtual void setParticleSize(const core::dimension2d<float>& size) = 0;
	virtual void setParticlesAreGlobal(bool global) = 0;
	//! No reference added.
	virtual IParticleEmitter* getEmitter() const = 0;
	//! Takes a reference on the new one (null allowed), drops the old one.
	virtual void setEmitter(IParticleEmitter* emitter) = 0;
	//! Takes a reference and appends it.
	virtual void addAffector(IParticleAffector* affector) = 0;
	// This interface has no call to remove or list single affectors. To take one out, clear the
	// list and add the others again in the same order, from pointers the caller has kept.
	virtual void removeAllAffectors() = 0;

	// The emitter stores node without taking a reference, so the scene node has to outlive it. The
	// rate arguments are settings only, as this kind never emits.
	virtual IParticleAnimatedMeshSceneNodeEmitter* createAnimatedMeshSceneNodeEmitter(
		IAnimatedMeshSceneNode* node, bool useNormalDirection = true,
		const core::vector3d<float>& direction = core::vector3d<float>(0.0f, 0.03f, 0.0f),
		float normalDirectionModifier = 100.0f, std::int32_t meshBufferIndex = -1, bool everyMeshVertex = false,
		std::uint32_t minParticlesPerSecond = 5, std::uint32_t maxParticlesPerSecond = 10,
		const video::SColor& minStartColor = video::SColor(0, 0, 0, 255),
		const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), std::uint32_t lifeTimeMin = 2000,
		std::uint32_t lifeTimeMax = 4000, std::int32_t maxAngleDegrees = 0) = 0;
	// The default box is 20 by 2 by 20 units, centred on (0, 29, 0). The default direction of 0.03
	// units per ms is 30 units per second upwards, so a particle living 2000 to 4000 ms travels 60
	// to 120 units if no affector bends it.
	virtual IParticleBoxEmitter* createBoxEmitter(
		const core::aabbox3d<float>& box = core::aabbox3d<float>(-10, 28, -10, 10, 30, 10),
		const core::vector3d<float>& direction = core::vector3d<float>(0.0f, 0.03f, 0.0f),
		std::uint32_t minParticlesPerSecond = 5, std::uint32_t maxParticlesPerSecond = 10,
		const video::SColor& minStartColor = video::SColor(0, 0, 0, 255),
		const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), std::uint32_t lifeTimeMin = 2000,
		std::uint32_t lifeTimeMax = 4000, std::int32_t maxAngleDegrees = 0) = 0;
	// normal becomes the cylinder's axis and does not steer the particles: direction alone sets
	// their velocity, so a cylinder lying along X still emits upwards by default.
	virtual IParticleCylinderEmitter* createCylinderEmitter(
		const core::vector3d<float>& center, float radius, const core::vector3d<float>& normal, float length,
		bool outlineOnly = false, const core::vector3d<float>& direction = core::vector3d<float>(0.0f, 0.03f, 0.0f),
		std::uint32_t minParticlesPerSecond = 5, std::uint32_t maxParticlesPerSecond = 10,
		const video::SColor& minStartColor = video::SColor(0, 0, 0, 255),
		const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), std::uint32_t lifeTimeMin = 2000,
		std::uint32_t lifeTimeMax = 4000, std::int32_t maxAngleDegrees = 0) = 0;
	// Meshes are counted from 0, so hold mesh in an intrusive_ptr before passing the raw pointer.
	// A node with this emitter gains no new particles.
	virtual IParticleMeshEmitter* createMeshEmitter(
		const IMesh* mesh, bool useNormalDirection = true,
		const core::vector3d<float>& direction = core::vector3d<float>(0.0f, 0.03f, 0.0f),
		float normalDirectionModifier = 100.0f, std::int32_t meshBufferIndex = -1, bool everyMeshVertex = false,
		std::uint32_t minParticlesPerSecond = 5, std::uint32_t maxParticlesPerSecond = 10,
		const video::SColor& minStartColor = video::SColor(0, 0, 0, 255),
		const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), std::uint32_t lifeTimeMin = 2000,
		std::uint32_t lifeTimeMax = 4000, std::int32_t maxAngleDegrees = 0) = 0;
	// The plain base type is returned, which has no accessors for life times or angle, so choose
	// those here.
	virtual IParticleEmitter* createPointEmitter(
		const core::vector3d<float>& direction = core::vector3d<float>(0.0f, 0.03f, 0.0f),
		std::uint32_t minParticlesPerSecond = 5, std::uint32_t maxParticlesPerSecond = 10,
		const video::SColor& minStartColor = video::SColor(0, 0, 0, 255),
		const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), std::uint32_t lifeTimeMin = 2000,
		std::uint32_t lifeTimeMax = 4000, std::int32_t maxAngleDegrees = 0) = 0;
	// Centre, radius and thickness can be changed later through the returned type, but it offers
	// only getters for life times and angle.
	virtual IParticleRingEmitter* createRingEmitter(
		const core::vector3d<float>& center, float radius, float ringThickness,
		const core::vector3d<float>& direction = core::vector3d<float>(0.0f, 0.03f, 0.0f),
		std::uint32_t minParticlesPerSecond = 5, std::uint32_t maxParticlesPerSecond = 10,
		const video::SColor& minStartColor = video::SColor(0, 0, 0, 255),
		const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), std::uint32_t lifeTimeMin = 2000,
		std::uint32_t lifeTimeMax = 4000, std::int32_t maxAngleDegrees = 0) = 0;
	// With the default rates and life times, about 10 (5 per second for 2 s) to 40 (10 per second
	// for 4 s) particles are alive once births and deaths balance.
	virtual IParticleSphereEmitter* createSphereEmitter(
		const core::vector3d<float>& center, float radius,
		const core::vector3d<float>& direction = core::vector3d<float>(0.0f, 0.03f, 0.0f),
		std::uint32_t minParticlesPerSecond = 5, std::uint32_t maxParticlesPerSecond = 10,
		const video::SColor& minStartColor = video::SColor(0, 0, 0, 255),
		const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), std::uint32_t lifeTimeMin = 2000,
		std::uint32_t lifeTimeMax = 4000, std::int32_t maxAngleDegrees = 0) = 0;

	// speed is per second, while emitter directions are per millisecond: the default 1.0 is a
	// thirtieth of the default emission speed. Passing false for attract pushes particles away
	// from point.
	virtual IParticleAttractionAffector* createAttractionAffector(const core::vector3d<float>& point,
																  float speed = 1.0f, bool attract = true,
																  bool affectX = true, bool affectY = true,
																  bool affectZ = true) = 0;
	// The time counts back from death: with the default 1000 ms, a particle living 3000 ms keeps
	// its birth colour for the first 2000 ms.
	virtual IParticleFadeOutAffector* createFadeOutParticleAffector(
		const video::SColor& targetColor = video::SColor(0, 0, 0, 0), std::uint32_t timeNeededToFadeOut = 1000) = 0;
	// gravity is the velocity reached in the end, not an acceleration. The default is the exact
	// opposite of the default emitter direction, so after 1000 ms such a particle falls as fast as
	// it first rose.
	virtual IParticleGravityAffector* createGravityAffector(
		const core::vector3d<float>& gravity = core::vector3d<float>(0.0f, -0.03f, 0.0f),
		std::uint32_t timeForceLost = 1000) = 0;
	// Both arguments have the same type, so swapping them compiles unnoticed. Speeds are in
	// degrees, unlike the node's radians: 5 per second turns a particle 20 degrees in a 4 s life.
	virtual IParticleRotationAffector* createRotationAffector(
		const core::vector3d<float>& speed = core::vector3d<float>(5.0f, 5.0f, 5.0f),
		const core::vector3d<float>& pivotPoint = core::vector3d<float>()) = 0;
	// By default a particle grows during its first 1000 ms and has no shrinking phase, as
	// fadeForTime is 0.
	virtual IParticleSizeAffector* createSizeAffector(float targetSize = 1.0f, float variation = 0.0f,
													  std::uint32_t growForTime = 1000,
													  std::uint32_t fadeForTime = 0) = 0;
	// One turn per 1000 ms gives two to four turns over the default life times; a variation of 0
	// spins every particle at the same rate.
	virtual IParticleSpinAffector* createSpinAffector(std::uint32_t spinTime = 1000, float variation = 0.0f) = 0;

	//! Live particles.
	virtual std::uint32_t getParticleCount() const = 0;
	//! Stored only.
	virtual void setBillboardType(E_PARTICLE_BILLBOARD_TYPE type) = 0;
	//! Stored only.
	virtual void setTransparency(float transparency) = 0;
	//! The node's one material slot (the index is ignored), to fill or change in place.
	virtual boost::intrusive_ptr<video::CMaterial>& getMaterialSlot(std::uint32_t index) = 0;
};

} // namespace scene
} // namespace lumora

#endif
