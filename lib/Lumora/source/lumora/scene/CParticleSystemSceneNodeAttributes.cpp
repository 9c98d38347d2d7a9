// The node's save and restore as scene-file attributes: its own values, the emitter's block, then
// one "Affector" entry and block per affector. Restoring relies on that order.
#include "lumora/scene/CParticleSystemSceneNode.h"

#include <cmath>
#include <cstring>

#include "lumora/scene/EParticleAffectorTypes.h"
#include "lumora/scene/EParticleEmitterTypes.h"
#include "lumora/scene/IParticleAttractionAffector.h"
#include "lumora/scene/IParticleBoxEmitter.h"
#include "lumora/scene/IParticleCylinderEmitter.h"
#include "lumora/scene/IParticleFadeOutAffector.h"
#include "lumora/scene/IParticleGravityAffector.h"
#include "lumora/scene/IParticleRingEmitter.h"
#include "lumora/scene/IParticleRotationAffector.h"
#include "lumora/scene/IParticleSizeAffector.h"
#include "lumora/scene/IParticleSphereEmitter.h"
#include "lumora/scene/IParticleSpinAffector.h"

namespace lumora
{
namespace scene
{
namespace
{
constexpr float kDefaultParticleSize = 5.0f;

//! Whether the attribute at index carries that name.
bool isNamed(const io::IAttributes* in, std::int32_t index, const char* name)
{
	if (index < 0 || index >= in->getAttributeCount())
		return false;
	const char* found = in->getAttributeName(index);
	return found != nullptr && std::strcmp(found, name) == 0;
}

//! The float named so; a non-number gives the fallback.
float floatOr(const io::IAttributes* in, const char* name, float fallback)
{
	const float value = in->getFloat(name);
	return std::isfinite(value) ? value : fallback;
}
} // namespace

void CParticleSystemSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addBool("GlobalParticles", ParticlesAreGlobal, false);
	out->addFloat("ParticleWidth", ParticleSize.Width, false);
	out->addFloat("ParticleHeight", ParticleSize.Height, false);

	// One past the last name says "no emitter"; it matches no name on reading.
	const std::int32_t emitterType = Emitter != nullptr ? Emitter->getType() : EPET_COUNT;
	out->addEnum("Emitter", emitterType, ParticleEmitterTypeNames, false);
	if (Emitter != nullptr)
		Emitter->serializeAttributes(out, options);

	for (const IParticleAffector* affector : Affectors)
	{
		out->addEnum("Affector", affector->getType(), ParticleAffectorTypeNames, false);
		affector->serializeAttributes(out, nullptr);
	}

	if (options != nullptr && (options->Flags & 2) != 0)
		out->addEnum("Affector", EPAT_NONE, ParticleAffectorTypeNames, false);
}

void CParticleSystemSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in == nullptr)
		return;
	ISceneNode::deserializeAttributes(in, options);
	ParticlesAreGlobal = in->getBool("GlobalParticles");
	ParticleSize.Width = floatOr(in, "ParticleWidth", kDefaultParticleSize);
	ParticleSize.Height = floatOr(in, "ParticleHeight", kDefaultParticleSize);

	const std::int32_t emitterIndex = in->findAttribute("Emitter");
	if (emitterIndex == -1)
		return;

	setEmitter(nullptr);
	const core::vector3df direction(0.0f, 0.03f, 0.0f);
	const video::SColor darkest(0, 0, 0, 255);
	const video::SColor brightest(255, 255, 255, 255);
	// Files this build writes carry a block before the emission block for the cylinder, ring and
	// sphere; a file without it names a kind whose shape is lost, which restores to no emitter.
	const bool shapeBlock = isNamed(in, emitterIndex + 1, "Center");
	IParticleEmitter* made = nullptr;
	switch (in->getEnum("Emitter", ParticleEmitterTypeNames))
	{
	case EPET_POINT:
		made = createPointEmitter(direction, 5, 10, darkest, brightest, 2000, 4000, 0);
		break;
	case EPET_BOX:
		// The maximum x of 5 is the engine's own default; a saved box always replaces it.
		made = createBoxEmitter(core::aabbox3df(-10, 0, -10, 5, 30, 10), direction, 5, 10, darkest, brightest, 2000,
								4000, 0);
		break;
	case EPET_CYLINDER:
		if (shapeBlock)
			made = createCylinderEmitter(core::vector3df(0, 0, 0), 10.0f, core::vector3df(0, 1, 0), 10.0f, false,
										 direction, 5, 10, darkest, brightest, 2000, 4000, 0);
		break;
	case EPET_RING:
		if (shapeBlock)
			made = createRingEmitter(core::vector3df(0, 0, 0), 10.0f, 1.0f, direction, 5, 10, darkest, brightest, 2000,
									 4000, 0);
		break;
	case EPET_SPHERE:
		if (shapeBlock)
			made = createSphereEmitter(core::vector3df(0, 0, 0), 10.0f, direction, 5, 10, darkest, brightest, 2000,
									   4000, 0);
		break;
	default:
		break;
	}

	std::int32_t i = 1;
	if (made != nullptr)
	{
		setEmitter(made);
		made->drop();
		i = made->deserializeAttributes(0, in, nullptr) + 1;
	}

	removeAllAffectors();
	while (i >= 0 && i < in->getAttributeCount())
	{
		if (!isNamed(in, i, "Affector"))
			break;
		IParticleAffector* affector = nullptr;
		switch (in->getEnum(i, ParticleAffectorTypeNames))
		{
		case EPAT_FADE_OUT:
			affector = createFadeOutParticleAffector(video::SColor(0, 0, 0, 0), 1000);
			break;
		case EPAT_GRAVITY:
			affector = createGravityAffector(core::vector3df(0.0f, -0.03f, 0.0f), 1000);
			break;
		case EPAT_SIZE:
			affector = createSizeAffector(1.0f, 0.0f, 1000, 0);
			break;
		case EPAT_SPIN:
			affector = createSpinAffector(1000, 0.0f);
			break;
		// Attraction and rotation come back only from files that carry their block.
		case EPAT_ATTRACT:
			if (isNamed(in, i + 1, "Point"))
				affector = createAttractionAffector(core::vector3df(0, 0, 0), 1.0f, true, true, true, true);
			break;
		case EPAT_ROTATE:
			if (isNamed(in, i + 1, "PivotPoint"))
				affector = createRotationAffector(core::vector3df(5.0f, 5.0f, 5.0f), core::vector3df(0, 0, 0));
			break;
		default:
			break;
		}
		if (affector == nullptr)
		{
			++i;
			continue;
		}
		const std::int32_t next = affector->deserializeAttributes(i + 1, in, options);
		// A block always moves the cursor on, so the scan ends.
		i = next > i ? next : i + 1;
		addAffector(affector);
		affector->drop();
	}
}

} // namespace scene
} // namespace lumora
