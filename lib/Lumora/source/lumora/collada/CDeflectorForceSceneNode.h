#ifndef LUMORA_COLLADA_CDEFLECTORFORCESCENENODE_H
#define LUMORA_COLLADA_CDEFLECTORFORCESCENENODE_H

#include "lumora/collada/CForceSceneNode.h"
#include "particlesystem/include/PDeflector.h"

namespace lumora
{
namespace collada
{
namespace particle_system
{

//! A deflector node: a bouncing rectangle through the node spanned by its x and y axes.
class CDeflectorForceSceneNode : public CForceSceneNode
{
public:
	//! Bounce, variation, chaos, friction, inherit velocity, width and length from the record's values 0 to 6.
	CDeflectorForceSceneNode(const CColladaDatabase& database, SForce* force);

	void attachToParticleSystem(ps::IParticleContext* system) override;
	//! The base attributes, then "bounce", "variation", "chaos", "friction", "inheritVelocity", "width" and "length".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! The base attributes and the same floats.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	const ps::SDeflectorParameters& getParameters() const { return Parameters; }

private:
	ps::SDeflectorParameters Parameters;
};

} // namespace particle_system
} // namespace collada
} // namespace lumora

#endif
