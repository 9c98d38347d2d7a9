/*
 * Fills a gravity parameter block from three record values and gives particle systems forces that
 * are handed the block's address. The block points at the node's transformation, so the node must
 * outlive those forces.
 */
#include "lumora/collada/CGravityForceSceneNode.h"

#include <cstring>

#include "lumora/io/IAttributes.h"
#include "particlesystem/include/IParticleContext.h"
#include "particlesystem/include/PForceProxy.h"

namespace lumora
{
namespace collada
{
namespace particle_system
{

CGravityForceSceneNode::CGravityForceSceneNode(const CColladaDatabase& database, SForce* force)
	: CForceSceneNode(database, force)
{
	Parameters.Transform = &AbsoluteTransformation;
	if (const float* values = recordValues(3))
	{
		Parameters.Strength = values[0];
		Parameters.Decay = values[1];
		// The third slot holds an integer's bits, not a float number. Converting it would lose the
		// value: the bits of integer 1 read as a float are about 1.4e-45, which a cast turns into
		// 0.
		std::memcpy(&Parameters.Type, &values[2], sizeof(Parameters.Type));
	}
}

void CGravityForceSceneNode::attachToParticleSystem(ps::IParticleContext* system)
{
	if (system != nullptr)
		system->addForce(ps::PForceProxy<ps::PGravity>::create(&Parameters, ps::PGravity::Priority,
															   ps::PGravity(&Parameters), this));
}

void CGravityForceSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	serializeFloats(out, options, {{"decay", Parameters.Decay}, {"strength", Parameters.Strength}});
	// Tested again because serializeFloats simply returns on null and does not report it.
	if (out != nullptr)
		out->addInt("type", Parameters.Type);
}

void CGravityForceSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	deserializeFloats(in, options, {{"decay", &Parameters.Decay}, {"strength", &Parameters.Strength}});
}

} // namespace particle_system
} // namespace collada
} // namespace lumora
