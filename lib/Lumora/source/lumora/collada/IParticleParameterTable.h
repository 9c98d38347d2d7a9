#ifndef LUMORA_COLLADA_IPARTICLEPARAMETERTABLE_H
#define LUMORA_COLLADA_IPARTICLEPARAMETERTABLE_H

#include <cstdint>

namespace lumora
{
namespace collada
{

//! How an animator reaches the parameters of a particle system: by the name key of a parameter
//! (core::getParameterKey), the address of its value. Particle system nodes implement it.
class IParticleParameterTable
{
public:
	virtual ~IParticleParameterTable() = default;
	//! The address stored under the key; a missing key is entered with a null address.
	virtual void* findOrAddParameter(std::uint32_t key) = 0;
};

} // namespace collada
} // namespace lumora

#endif
