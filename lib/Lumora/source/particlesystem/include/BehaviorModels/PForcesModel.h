#ifndef LUMORA_PS_PFORCESMODEL_H
#define LUMORA_PS_PFORCESMODEL_H

#include <cstdint>
#include <vector>

#include "lumora/core/SAllocator.h"
#include "particlesystem/include/IParticleContext.h"

namespace lumora
{
namespace ps
{

//! Keeps the system's forces, ordered by priority (wind and gravity before deflectors) before they
//! act, and owns them: removing a force or destroying the system deletes it.
class PForcesModel : public virtual IParticleContext
{
public:
	PForcesModel() = default;
	~PForcesModel() override;

	//! Null adds nothing.
	std::int32_t addForce(PForce* force) override;
	void removeForce(const PForce& force) override;
	void removeForceAt(std::int32_t position) override;
	//! By ascending priority when a force was added or removed since the last sort.
	void sortForces() override;
	void initForces(SParticle* first, SParticle* last) override {}
	//! Sorts, then every force in list order.
	void applyForces(SParticle* first, SParticle* last) override;
	std::int32_t getForceCount() const override { return static_cast<std::int32_t>(Forces.size()); }

protected:
	std::vector<PForce*, core::SAllocator<PForce*>> Forces;
	bool Unsorted = false;
};

} // namespace ps
} // namespace lumora

#endif
