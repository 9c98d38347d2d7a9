#ifndef LUMORA_SCENE_IPARTICLEEMITTER_H
#define LUMORA_SCENE_IPARTICLEEMITTER_H

#include <cstdint>

#include "lumora/core/SColor.h"
#include "lumora/core/vector3d.h"
#include "lumora/io/IAttributeExchangingObject.h"
#include "lumora/scene/SParticle.h"

namespace lumora
{
namespace scene
{

//! Decides, each step of the classic particle-system node, how many particles are born and with
//! which position, velocity, life and colour. Counted: creating operations return one reference.
class IParticleEmitter : public io::IAttributeExchangingObject
{
public:
	using io::IAttributeExchangingObject::deserializeAttributes;

	//! Particles born at now (ms) after dt ms; out points at them until the next call. Answers the count.
	virtual std::uint32_t emitt(std::uint32_t now, std::uint32_t timeSinceLastCall, SParticle*& outArray) = 0;

	//! Velocity of a new particle, in units per millisecond.
	virtual void setDirection(const core::vector3df& direction) = 0;
	//! Particles per second.
	virtual void setMinParticlesPerSecond(std::uint32_t count) = 0;
	virtual void setMaxParticlesPerSecond(std::uint32_t count) = 0;
	virtual void setMinStartColor(const video::SColor& color) = 0;
	virtual void setMaxStartColor(const video::SColor& color) = 0;

	virtual const core::vector3df& getDirection() const = 0;
	virtual std::uint32_t getMinParticlesPerSecond() const = 0;
	virtual std::uint32_t getMaxParticlesPerSecond() const = 0;
	virtual const video::SColor& getMinStartColor() const = 0;
	virtual const video::SColor& getMaxStartColor() const = 0;

	//! Reads the attributes from startIndex on; answers the index after the last one read (0 here).
	virtual std::int32_t deserializeAttributes(std::int32_t startIndex, io::IAttributes* in,
											   io::SAttributeReadWriteOptions* options = nullptr)
	{
		return 0;
	}

	//! The kind, an E_PARTICLE_EMITTER_TYPE code.
	virtual std::int32_t getType() const { return 0; }
};

} // namespace scene
} // namespace lumora

#endif
