#ifndef LUMORA_PS_PFORCE_H
#define LUMORA_PS_PFORCE_H

#include <cstdint>

namespace lumora
{
namespace ps
{
class IParticleContext;
struct SParticle;

//! A force acting on a range of particles each step, in world coordinates, with the context's step.
//! The forces model owns its forces and deletes them through this interface.
class PForce
{
public:
	virtual ~PForce() = default;

	virtual void apply(SParticle* first, SParticle* last, IParticleContext& context) = 0;

	//! What identifies the force's source (its node's parameter block); null for none.
	virtual const void* getOwnerKey() const { return nullptr; }
	//! Lower priorities act first: wind and gravity 0, deflectors 1.
	virtual std::int32_t getPriority() const { return 0; }
};

} // namespace ps
} // namespace lumora

#endif
