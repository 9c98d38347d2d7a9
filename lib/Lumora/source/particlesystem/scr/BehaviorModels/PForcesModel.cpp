/*
 * Owns a list of forces and runs them over a range of particles in rising order of priority.
 * Adding a force, or removing one by key, marks the list unsorted; the sort waits until
 * applyForces needs it, so a run of additions costs one sort.
 */
#include "particlesystem/include/BehaviorModels/PForcesModel.h"

#include <algorithm>

#include "particlesystem/include/PForce.h"

namespace lumora
{
namespace ps
{

PForcesModel::~PForcesModel()
{
	for (PForce* force : Forces)
		delete force;
}

std::int32_t PForcesModel::addForce(PForce* force)
{
	if (force)
	{
		Forces.push_back(force);
		Unsorted = true;
	}
	return getForceCount();
}

void PForcesModel::removeForce(const PForce& force)
{
	const auto found = std::find_if(Forces.begin(), Forces.end(),
	                                [&](const PForce* f) { return f->getOwnerKey() == force.getOwnerKey(); });
	if (found == Forces.end())
		return;
	PForce* removed = *found;
	Forces.erase(found);
	delete removed;
	Unsorted = true;
}

void PForcesModel::removeForceAt(std::int32_t position)
{
	if (position < 1 || position >= getForceCount())
		return;
	PForce* removed = Forces[static_cast<std::size_t>(position)];
	// Erasing keeps the order of the remaining forces, so this path asks for no new sort.
	Forces.erase(Forces.begin() + position);
	delete removed;
}

void PForcesModel::sortForces()
{
	if (!Unsorted)
		return;
	// Forces of equal priority may end up in either order, since std::sort is not stable.
	std::sort(Forces.begin(), Forces.end(),
	          [](const PForce* a, const PForce* b) { return a->getPriority() < b->getPriority(); });
	Unsorted = false;
}

void PForcesModel::applyForces(SParticle* first, SParticle* last)
{
	sortForces();
	for (PForce* force : Forces)
		force->apply(first, last, *this);
}

} // namespace ps
} // namespace lumora
