/*
 * Copies a deflector's seven floats from its record into a parameter block and gives particle
 * systems forces that are handed the address of that block. The block also points at the node's
 * own transformation, so the node has to outlive each force made from it.
 */
#include "lumora/collada/CDeflectorForceSceneNode.h"

#include "particlesystem/include/IParticleContext.h"
#include "particlesystem/include/PForceProxy.h"

namespace lumora
{
namespace collada
{
namespace particle_system
{

CDeflectorForceSceneNode::CDeflectorForceSceneNode(const CColladaDatabase& database, SForce* force)
	: CForceSceneNode(database, force)
{
	// Set before the record is looked at, so the block has its transformation even when the record
	// yields no values.
	Parameters.Transform = &AbsoluteTransformation;
	// The seven values are taken all or none: on null the block keeps the values it was built
	// with.
	if (const float* values = recordValues(7))
	{
		Parameters.Bounce = values[0];
		Parameters.Variation = values[1];
		Parameters.Chaos = values[2];
		Parameters.Friction = values[3];
		Parameters.InheritVelocity = values[4];
		Parameters.Width = values[5];
		Parameters.Length = values[6];
	}
}

void CDeflectorForceSceneNode::attachToParticleSystem(ps::IParticleContext* system)
{
	// The deflector follows its node from the transformation it has when the force is made.
	if (system != nullptr)
		system->addForce(ps::PForceProxy<ps::PDeflector>::create(
			&Parameters, ps::PDeflector::Priority, ps::PDeflector(&Parameters, AbsoluteTransformation), this));
}

void CDeflectorForceSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	// These names must match the ones in deserializeAttributes, or a saved value is not found
	// again on reading.
	serializeFloats(out, options,
					{{"bounce", Parameters.Bounce},
					 {"variation", Parameters.Variation},
					 {"chaos", Parameters.Chaos},
					 {"friction", Parameters.Friction},
					 {"inheritVelocity", Parameters.InheritVelocity},
					 {"width", Parameters.Width},
					 {"length", Parameters.Length}});
}

void CDeflectorForceSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	// The pointers lead straight into the block whose address the forces were given, so no
	// separate copy step follows.
	deserializeFloats(in, options,
					  {{"bounce", &Parameters.Bounce},
					   {"variation", &Parameters.Variation},
					   {"chaos", &Parameters.Chaos},
					   {"friction", &Parameters.Friction},
					   {"inheritVelocity", &Parameters.InheritVelocity},
					   {"width", &Parameters.Width},
					   {"length", &Parameters.Length}});
}

} // namespace particle_system
} // namespace collada
} // namespace lumora
