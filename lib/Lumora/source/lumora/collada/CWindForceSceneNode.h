#ifndef LUMORA_COLLADA_CWINDFORCESCENENODE_H
#define LUMORA_COLLADA_CWINDFORCESCENENODE_H

#include "lumora/collada/CForceSceneNode.h"
#include "particlesystem/include/PWind.h"

namespace lumora
{
namespace collada
{
namespace particle_system
{

//! A wind force node: strength, decay, turbulence, frequency, scale and type (as for gravity).
class CWindForceSceneNode : public CForceSceneNode
{
public:
	//! Values 0, 1, 3, 4, 5 and, as a 32-bit integer, 2 of the record.
	CWindForceSceneNode(const CColladaDatabase& database, SForce* force);

	void attachToParticleSystem(ps::IParticleContext* system) override;
	//! The base attributes, then "strength", "decay", "turbulence", "frequency" and "scale".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! The base attributes and the same floats; the type is not an attribute.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	const ps::SWindParameters& getParameters() const { return Parameters; }

private:
	ps::SWindParameters Parameters;
};

} // namespace particle_system
} // namespace collada
} // namespace lumora

#endif
