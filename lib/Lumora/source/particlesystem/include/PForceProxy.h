#ifndef LUMORA_PS_PFORCEPROXY_H
#define LUMORA_PS_PFORCEPROXY_H

#include <cstdint>
#include <utility>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "memory/TrackedAllocator.h"
#include "particlesystem/include/PForce.h"

namespace lumora
{
namespace ps
{

//! One concrete force as the forces model holds it: the owner key that identifies its source, its
//! priority and the force itself. It also holds a counted reference on the object that owns the
//! force's parameters (the force node), so the parameters outlive the force whatever becomes of
//! the node's scene.
template <class TForce>
class PForceProxy final : public PForce
{
public:
	PForceProxy(const void* ownerKey, std::int32_t priority, TForce force,
	            boost::intrusive_ptr<const IObject> owner = nullptr)
		: OwnerKey(ownerKey), Priority(priority), Force(std::move(force)), Owner(std::move(owner))
	{
	}

	//! A proxy from the engine's tracked object allocation.
	static PForceProxy* create(const void* ownerKey, std::int32_t priority, TForce force,
	                           boost::intrusive_ptr<const IObject> owner = nullptr)
	{
		return new (0, 0, "lib/Lumora/source/particlesystem/include/PForceProxy", __LINE__)
			PForceProxy(ownerKey, priority, std::move(force), std::move(owner));
	}

	void apply(SParticle* first, SParticle* last, IParticleContext& context) override
	{
		Force.apply(first, last, context);
	}
	const void* getOwnerKey() const override { return OwnerKey; }
	std::int32_t getPriority() const override { return Priority; }

	TForce& getForce() { return Force; }

private:
	const void* OwnerKey;
	std::int32_t Priority;
	TForce Force;
	boost::intrusive_ptr<const IObject> Owner;
};

} // namespace ps
} // namespace lumora

#endif
