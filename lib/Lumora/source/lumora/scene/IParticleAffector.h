#ifndef LUMORA_SCENE_IPARTICLEAFFECTOR_H
#define LUMORA_SCENE_IPARTICLEAFFECTOR_H

#include "lumora/io/IAttributeExchangingObject.h"
#include "lumora/scene/EParticleAffectorTypes.h"

#include <cstdint>

namespace lumora
{
namespace scene
{
struct SParticle;

//! Changes the live particles of a classic particle node once per step, after emission and before
//! movement. A disabled affector changes nothing.
class IParticleAffector : public virtual io::IAttributeExchangingObject
{
public:
	//! Works on count particles at time now (ms).
	virtual void affect(std::uint32_t now, SParticle* particles, std::uint32_t count) = 0;

	virtual void setEnabled(bool enabled) { Enabled = enabled; }
	virtual bool getEnabled() const { return Enabled; }

	using io::IAttributeExchangingObject::deserializeAttributes;
	//! Reads this affector's block strictly by position from startIndex on; answers the index after
	//! the last attribute read (the first one out of place stops the block).
	virtual std::int32_t deserializeAttributes(std::int32_t startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr)
	{
		return 0;
	}

	virtual std::int32_t getType() const = 0;

protected:
	bool Enabled = true;
};

} // namespace scene
} // namespace lumora

#endif
