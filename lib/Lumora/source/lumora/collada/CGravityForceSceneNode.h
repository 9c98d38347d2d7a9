#ifndef LUMORA_COLLADA_CGRAVITYFORCESCENENODE_H
#define LUMORA_COLLADA_CGRAVITYFORCESCENENODE_H

#include "lumora/collada/CForceSceneNode.h"
#include "particlesystem/include/PGravity.h"

namespace lumora
{
namespace collada
{
namespace particle_system
{

//! A gravity force node: strength, decay and type (0 planar along the node's z axis, else towards the node).
class CGravityForceSceneNode : public CForceSceneNode
{
public:
	//! Strength, decay and type from the record's values 0, 1 and 2 (the type as a 32-bit integer).
	CGravityForceSceneNode(const CColladaDatabase& database, SForce* force);

	void attachToParticleSystem(ps::IParticleContext* system) override;
	//! The base attributes, "decay" and "strength" as floats, "type" as an int.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! The base attributes and the two floats; "type" is not read back and keeps its value.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	const ps::SGravityParameters& getParameters() const { return Parameters; }

private:
	ps::SGravityParameters Parameters;
};

} // namespace particle_system
} // namespace collada
} // namespace lumora

#endif
