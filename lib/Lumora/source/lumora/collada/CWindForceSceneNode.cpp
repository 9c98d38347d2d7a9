/*
 * Copies a wind record into the node's parameter block, which the attribute methods read and write
 * and which attaching passes to the particle force by address.
 */
#include "lumora/collada/CWindForceSceneNode.h"

#include <cstring>

#include "particlesystem/include/IParticleContext.h"
#include "particlesystem/include/PForceProxy.h"

namespace lumora
{
namespace collada
{
namespace particle_system
{

CWindForceSceneNode::CWindForceSceneNode(const CColladaDatabase& database, SForce* force)
	: CForceSceneNode(database, force)
{
	// Set outside the record check, so the block has its transform even when no record values are
	// found.
	Parameters.Transform = &AbsoluteTransformation;
	// Fewer than six readable values leave the parameters as they were constructed.
	if (const float* values = recordValues(6))
	{
		Parameters.Strength = values[0];
		Parameters.Decay = values[1];
		Parameters.Turbulence = values[3];
		Parameters.Frequency = values[4];
		Parameters.Scale = values[5];
		// The type is an integer stored among floats, so its bits are copied. A stored integer 1
		// seen as a float is about 1.4e-45, which a numeric conversion would turn into 0.
		std::memcpy(&Parameters.Type, &values[2], sizeof(Parameters.Type));
	}
}

void CWindForceSceneNode::attachToParticleSystem(ps::IParticleContext* system)
{
	if (system != nullptr)
		system->addForce(
			ps::PForceProxy<ps::PWind>::create(&Parameters, ps::PWind::Priority, ps::PWind(&Parameters), this));
}

void CWindForceSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	serializeFloats(out, options,
					{{"strength", Parameters.Strength},
					 {"decay", Parameters.Decay},
					 {"turbulence", Parameters.Turbulence},
					 {"frequency", Parameters.Frequency},
					 {"scale", Parameters.Scale}});
}

void CWindForceSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	deserializeFloats(in, options,
					  {{"strength", &Parameters.Strength},
					   {"decay", &Parameters.Decay},
					   {"turbulence", &Parameters.Turbulence},
					   {"frequency", &Parameters.Frequency},
					   {"scale", &Parameters.Scale}});
}

} // namespace particle_system
} // namespace collada
} // namespace lumora
