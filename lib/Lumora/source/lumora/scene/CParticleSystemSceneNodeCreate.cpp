// The node's creating operations and its clone, which copies the emitter and the affectors
// through them.
#include "lumora/scene/CParticleSystemSceneNode.h"

#include <cmath>

#include "lumora/core/RotationDegrees.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CParticleAnimatedMeshSceneNodeEmitter.h"
#include "lumora/scene/CParticleAttractionAffector.h"
#include "lumora/scene/CParticleBoxEmitter.h"
#include "lumora/scene/CParticleCylinderEmitter.h"
#include "lumora/scene/CParticleFadeOutAffector.h"
#include "lumora/scene/CParticleGravityAffector.h"
#include "lumora/scene/CParticleMeshEmitter.h"
#include "lumora/scene/CParticlePointEmitter.h"
#include "lumora/scene/CParticleRingEmitter.h"
#include "lumora/scene/CParticleRotationAffector.h"
#include "lumora/scene/CParticleSizeAffector.h"
#include "lumora/scene/CParticleSphereEmitter.h"
#include "lumora/scene/CParticleSpinAffector.h"
#include "lumora/scene/EParticleEmitterTypes.h"

namespace lumora
{
namespace scene
{
namespace
{
// Euler angles in radians of a rotation matrix in the engine's order, each read first in whole
// turns of [0, 360) degrees.
core::vector3d<float> eulerRadians(const core::CMatrix4<float>& matrix)
{
	// The matrix reader fills a plain array of three floats, which the loop can scale in place
	// before the values go into a vector.
	float out[3];
	core::getRotationDegrees(matrix, out);
	// The factor is pi / 180. A turn of -90 degrees is read as 270, so it leaves here as about
	// 4.712 radians and not as -1.571.
	for (float& angle : out)
		angle *= 0.017453292f;
	return core::vector3d<float>(out[0], out[1], out[2]);
}
} // namespace

// Only builds the emitter; it neither attaches it to this node nor keeps a pointer to it. The
// caller owns the reference that comes from new and has to drop it once the emitter is handed
// over, as clone does after setEmitter. The emitter holds no reference on the given scene node, so
// that node must outlive it.
IParticleAnimatedMeshSceneNodeEmitter* CParticleSystemSceneNode::createAnimatedMeshSceneNodeEmitter(
	IAnimatedMeshSceneNode* node, bool useNormalDirection, const core::vector3d<float>& direction,
	float normalDirectionModifier, std::int32_t meshBufferIndex, bool everyMeshVertex,
	std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor,
	const video::SColor& maxStartColor, std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax,
	std::int32_t maxAngleDegrees)
{
	return new CParticleAnimatedMeshSceneNodeEmitter(node, useNormalDirection, direction, normalDirectionModifier,
													 meshBufferIndex, everyMeshVertex, minParticlesPerSecond,
													 maxParticlesPerSecond, minStartColor, maxStartColor,
													 lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

// Minimum and maximum values are handed on as given, without being ordered or checked here. The
// rates and lifetimes share one integer type, so swapping two of them still compiles; their order
// has to follow the constructor's.
IParticleBoxEmitter* CParticleSystemSceneNode::createBoxEmitter(
	const core::aabbox3d<float>& box, const core::vector3d<float>& direction, std::uint32_t minParticlesPerSecond,
	std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor, const video::SColor& maxStartColor,
	std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees)
{
	return new CParticleBoxEmitter(box, direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor,
								   maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

// copyEmitter reads the shape back through getters, normal through getAxis and length through
// getLength. A further shape argument would need a getter and a place in that call too, or clones
// would lose it.
IParticleCylinderEmitter* CParticleSystemSceneNode::createCylinderEmitter(
	const core::vector3d<float>& center, float radius, const core::vector3d<float>& normal, float length,
	bool outlineOnly, const core::vector3d<float>& direction, std::uint32_t minParticlesPerSecond,
	std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor, const video::SColor& maxStartColor,
	std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees)
{
	return new CParticleCylinderEmitter(center, radius, normal, length, outlineOnly, direction,
										minParticlesPerSecond, maxParticlesPerSecond, minStartColor, maxStartColor,
										lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

// The mesh pointer is passed on as it is, and no mesh data is copied at this point. When an
// emitter is copied, useNormalDirection is refilled from getFlag1, normalDirectionModifier from
// getFactor, meshBufferIndex from getNumber and everyMeshVertex from getFlag2.
IParticleMeshEmitter* CParticleSystemSceneNode::createMeshEmitter(
	const IMesh* mesh, bool useNormalDirection, const core::vector3d<float>& direction,
	float normalDirectionModifier, std::int32_t meshBufferIndex, bool everyMeshVertex,
	std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor,
	const video::SColor& maxStartColor, std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax,
	std::int32_t maxAngleDegrees)
{
	return new CParticleMeshEmitter(mesh, useNormalDirection, direction, normalDirectionModifier, meshBufferIndex,
									everyMeshVertex, minParticlesPerSecond, maxParticlesPerSecond, minStartColor,
									maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

// Returns the general emitter interface where the other emitter creators return the interface of
// their own kind. copyEmitter therefore casts to the concrete class to read the lifetimes and the
// angle back.
IParticleEmitter* CParticleSystemSceneNode::createPointEmitter(
	const core::vector3d<float>& direction, std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond,
	const video::SColor& minStartColor, const video::SColor& maxStartColor, std::uint32_t lifeTimeMin,
	std::uint32_t lifeTimeMax, std::int32_t maxAngleDegrees)
{
	return new CParticlePointEmitter(direction, minParticlesPerSecond, maxParticlesPerSecond, minStartColor,
									 maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticleRingEmitter* CParticleSystemSceneNode::createRingEmitter(
	const core::vector3d<float>& center, float radius, float ringThickness, const core::vector3d<float>& direction,
	std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor,
	const video::SColor& maxStartColor, std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax,
	std::int32_t maxAngleDegrees)
{
	return new CParticleRingEmitter(center, radius, ringThickness, direction, minParticlesPerSecond,
									maxParticlesPerSecond, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax,
									maxAngleDegrees);
}

IParticleSphereEmitter* CParticleSystemSceneNode::createSphereEmitter(
	const core::vector3d<float>& center, float radius, const core::vector3d<float>& direction,
	std::uint32_t minParticlesPerSecond, std::uint32_t maxParticlesPerSecond, const video::SColor& minStartColor,
	const video::SColor& maxStartColor, std::uint32_t lifeTimeMin, std::uint32_t lifeTimeMax,
	std::int32_t maxAngleDegrees)
{
	return new CParticleSphereEmitter(center, radius, direction, minParticlesPerSecond, maxParticlesPerSecond,
									  minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

// The constructor takes the complete setup, so a copy made through this call needs nothing set
// afterwards except the enabled flag.
IParticleAttractionAffector* CParticleSystemSceneNode::createAttractionAffector(const core::vector3d<float>& point,
																				float speed, bool attract,
																				bool affectX, bool affectY,
																				bool affectZ)
{
	return new CParticleAttractionAffector(point, speed, attract, affectX, affectY, affectZ);
}

// The time is taken as a whole unsigned number. copyAffector does not pass the source's time here
// but sets it through setFadeOutTime afterwards.
IParticleFadeOutAffector* CParticleSystemSceneNode::createFadeOutParticleAffector(const video::SColor& targetColor,
																				  std::uint32_t timeNeededToFadeOut)
{
	return new CParticleFadeOutAffector(targetColor, timeNeededToFadeOut);
}

IParticleGravityAffector* CParticleSystemSceneNode::createGravityAffector(const core::vector3d<float>& gravity,
																		  std::uint32_t timeForceLost)
{
	return new CParticleGravityAffector(gravity, timeForceLost);
}

IParticleRotationAffector* CParticleSystemSceneNode::createRotationAffector(const core::vector3d<float>& speed,
																			const core::vector3d<float>& pivotPoint)
{
	return new CParticleRotationAffector(speed, pivotPoint);
}

IParticleSizeAffector* CParticleSystemSceneNode::createSizeAffector(float targetSize, float variation,
																	std::uint32_t growForTime,
																	std::uint32_t fadeForTime)
{
	return new CParticleSizeAffector(targetSize, variation, growForTime, fadeForTime);
}

IParticleSpinAffector* CParticleSystemSceneNode::createSpinAffector(std::uint32_t spinTime, float variation)
{
	return new CParticleSpinAffector(spinTime, variation);
}

// Builds a new emitter with the same settings and leaves the source unchanged. The type tag
// chooses the case and the dynamic_cast confirms it; both must agree before anything is created.
// The result carries a reference the caller must drop, or is null when nothing was copied.
IParticleEmitter* CParticleSystemSceneNode::copyEmitter(IParticleEmitter* emitter)
{
	// A node without an emitter is a normal case, so it returns quietly and does not reach the
	// warning at the end.
	if (emitter == nullptr)
		return nullptr;
	// These five values are readable through the general interface, so they are fetched once for
	// all kinds. The lifetimes and the angle are read only after the cast, from the specific type.
	const core::vector3d<float> direction = emitter->getDirection();
	const std::uint32_t minRate = emitter->getMinParticlesPerSecond();
	const std::uint32_t maxRate = emitter->getMaxParticlesPerSecond();
	const video::SColor minColor = emitter->getMinStartColor();
	const video::SColor maxColor = emitter->getMaxStartColor();
	switch (emitter->getType())
	{
	// When the cast fails the case breaks out of the switch instead of returning, so a tag that
	// does not fit the object ends at the warning with a null result. The other cases follow the
	// same pattern.
	case EPET_POINT:
		if (auto* point = dynamic_cast<CParticlePointEmitter*>(emitter))
			return createPointEmitter(direction, minRate, maxRate, minColor, maxColor, point->getMinLifeTime(),
									  point->getMaxLifeTime(), point->getMaxAngleDegrees());
		break;
	case EPET_ANIMATED_MESH:
		if (auto* mesh = dynamic_cast<IParticleAnimatedMeshSceneNodeEmitter*>(emitter))
			// The emitter holds no reference on its node, so the copy shares the node rather than
			// own a clone nobody would free.
			return createAnimatedMeshSceneNodeEmitter(mesh->getAnimatedMeshSceneNode(), mesh->getFlag1(), direction,
													  mesh->getFactor(), mesh->getNumber(), mesh->getFlag2(),
													  minRate, maxRate, minColor, maxColor, mesh->getMinLifeTime(),
													  mesh->getMaxLifeTime(), mesh->getMaxAngleDegrees());
		break;
	case EPET_BOX:
		if (auto* box = dynamic_cast<IParticleBoxEmitter*>(emitter))
			return createBoxEmitter(box->getBox(), direction, minRate, maxRate, minColor, maxColor,
									box->getMinLifeTime(), box->getMaxLifeTime(), box->getMaxAngleDegrees());
		break;
	case EPET_CYLINDER:
		if (auto* cylinder = dynamic_cast<IParticleCylinderEmitter*>(emitter))
			return createCylinderEmitter(cylinder->getCenter(), cylinder->getRadius(), cylinder->getAxis(),
										 cylinder->getLength(), cylinder->getOutlineOnly(), direction, minRate,
										 maxRate, minColor, maxColor, cylinder->getMinLifeTime(),
										 cylinder->getMaxLifeTime(), cylinder->getMaxAngleDegrees());
		break;
	case EPET_MESH:
		// The copy is given the same mesh pointer as the source, so both emitters refer to one
		// mesh.
		if (auto* mesh = dynamic_cast<IParticleMeshEmitter*>(emitter))
			return createMeshEmitter(mesh->getMesh(), mesh->getFlag1(), direction, mesh->getFactor(),
									 mesh->getNumber(), mesh->getFlag2(), minRate, maxRate, minColor, maxColor,
									 mesh->getMinLifeTime(), mesh->getMaxLifeTime(), mesh->getMaxAngleDegrees());
		break;
	case EPET_RING:
		if (auto* ring = dynamic_cast<IParticleRingEmitter*>(emitter))
			return createRingEmitter(ring->getCenter(), ring->getRadius(), ring->getThickness(), direction, minRate,
									 maxRate, minColor, maxColor, ring->getMinLifeTime(), ring->getMaxLifeTime(),
									 ring->getMaxAngleDegrees());
		break;
	case EPET_SPHERE:
		if (auto* sphere = dynamic_cast<IParticleSphereEmitter*>(emitter))
			return createSphereEmitter(sphere->getCenter(), sphere->getRadius(), direction, minRate, maxRate,
									   minColor, maxColor, sphere->getMinLifeTime(), sphere->getMaxLifeTime(),
									   sphere->getMaxAngleDegrees());
		break;
	default:
		break;
	}
	// Reached by a tag without a case and by a failed cast, since a successful case has already
	// returned.
	os::Printer::log("Particle system clone: an emitter of unknown kind is not copied.", ELL_WARNING);
	return nullptr;
}

// Makes an affector of the same kind and settings, or returns null after a warning. The affector
// must not be null, because its type is read at once. The caller owns the reference of the result
// and must drop it.
IParticleAffector* CParticleSystemSceneNode::copyAffector(IParticleAffector* affector)
{
	// Stays null unless a case both matches the tag and passes its cast, which is what the check
	// after the switch relies on.
	IParticleAffector* copy = nullptr;
	switch (affector->getType())
	{
	case EPAT_ATTRACT:
		if (auto* from = dynamic_cast<IParticleAttractionAffector*>(affector))
			copy = createAttractionAffector(from->getPoint(), from->getSpeed(), from->getAttract(),
											from->getAffectX(), from->getAffectY(), from->getAffectZ());
		break;
	case EPAT_FADE_OUT:
		if (auto* from = dynamic_cast<IParticleFadeOutAffector*>(affector))
		{
			// The 1000 lasts only until the next statement, which hands over the source's own time
			// through the setter. Removing that setter call would give every copied fade the same
			// time.
			IParticleFadeOutAffector* to = createFadeOutParticleAffector(from->getTargetColor(), 1000);
			to->setFadeOutTime(from->getFadeOutTime());
			copy = to;
		}
		break;
	case EPAT_GRAVITY:
		if (auto* from = dynamic_cast<IParticleGravityAffector*>(affector))
		{
			// Same two steps as for the fade: the gravity goes through the constructor, and the
			// setter then replaces the 1000 with the source's time.
			IParticleGravityAffector* to = createGravityAffector(from->getGravity(), 1000);
			to->setTimeForceLost(from->getTimeForceLost());
			copy = to;
		}
		break;
	case EPAT_ROTATE:
		if (auto* from = dynamic_cast<IParticleRotationAffector*>(affector))
			copy = createRotationAffector(from->getSpeed(), from->getPivotPoint());
		break;
	case EPAT_SIZE:
		if (auto* from = dynamic_cast<IParticleSizeAffector*>(affector))
		{
			// Both times, 1000 and 0, are replaced by the two setters below; only the target size
			// and the variation keep their constructor values.
			IParticleSizeAffector* to = createSizeAffector(from->getTargetSize(), from->getVariation(), 1000, 0);
			to->setGrowForTime(from->getGrowForTime());
			to->setFadeForTime(from->getFadeForTime());
			copy = to;
		}
		break;
	case EPAT_SPIN:
		if (auto* from = dynamic_cast<IParticleSpinAffector*>(affector))
		{
			// The variation is final here, while the spin time is replaced by the setter that
			// follows.
			IParticleSpinAffector* to = createSpinAffector(1000, from->getVariation());
			to->setSpinTime(from->getSpinTime());
			copy = to;
		}
		break;
	default:
		break;
	}
	// The creators take no enabled flag, so it is carried over here in one place for all kinds.
	// Without this step an affector switched off in the source could start working in the clone.
	if (copy == nullptr)
		os::Printer::log("Particle system clone: an affector of unknown kind is not copied.", ELL_WARNING);
	else
		copy->setEnabled(affector->getEnabled());
	return copy;
}

// Builds the new node from this one's transform, lets cloneMembers take over the general part, and
// then copies what belongs to the particle system. An affector or emitter that cannot be copied is
// left out with a warning, and the clone is still returned.
ISceneNode* CParticleSystemSceneNode::clone()
{
	// The constructor is given the rotation as angles, so the stored rotation goes through its
	// matrix. The angles may differ from those first set while describing the same turn, for
	// example 270 degrees in place of -90.
	auto* node = new CParticleSystemSceneNode(false, ID, Position, eulerRadians(Rotation.getMatrix()), Scale);
	node->cloneMembers(this);
	if (Material)
		node->Material = Material->clone();
	// Affectors of its own: a change to one node's affector must not reach the other's.
	for (IParticleAffector* affector : Affectors)
		if (IParticleAffector* copy = copyAffector(affector))
		{
			// The order matters: the new node gets the affector first, and only then is the
			// creating reference dropped. Dropping first would release the sole reference and hand
			// over a destroyed object.
			node->addAffector(copy);
			copy->drop();
		}
	node->ParticleSize = ParticleSize;
	// The clone goes on from the source's last emission time rather than from the one its
	// constructor left.
	node->LastEmitTime = LastEmitTime;
	node->ParticlesAreGlobal = ParticlesAreGlobal;
	// A null Emitter gives a null copy, so setEmitter is not called and the clone keeps the
	// emitter state it was constructed with.
	if (IParticleEmitter* emitter = node->copyEmitter(Emitter))
	{
		// Hand over, then drop, for the same reason as with the affectors above.
		node->setEmitter(emitter);
		emitter->drop();
	}
	// The node is not dropped here, so the reference from new passes to the caller.
	return node;
}

} // namespace scene
} // namespace lumora
