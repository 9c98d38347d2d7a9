// Pinning a vehicle in place by raising its mass far above anything that could push it, and
// giving the mass back.
#include "Game/Vehicles/Vehicle.h"

#include "Game/Scripts/ScriptManager.h"
#include "physics/b2Body.h"

namespace
{
constexpr float kMassPinned = 8388608.0f; // 2^23
} // namespace

void Vehicle::makeImmovable()
{
	if (immovable != 0)
		return;
	const ScriptManager* scripts = ScriptManager::getInstance();
	if (scripts == nullptr || !scripts->isSkipRequested())
	{
		if (body != nullptr)
		{
			// The saved mass comes from the record and is positive; a vehicle whose body was never
			// given one scales the inertia as if it weighed 1 rather than dividing by zero.
			const float from = savedMass.mass > 0.0f ? savedMass.mass : 1.0f;
			physics::b2MassData pinned;
			pinned.mass = kMassPinned;
			pinned.center.Set(0.0f, 0.0f);
			pinned.I = kMassPinned / from * body->GetInertia();
			body->SetMass(&pinned);
		}
		immovable = 1;
	}
	onEvent(0);
}

void Vehicle::restoreMass()
{
	if (immovable == 0)
		return;
	if (body != nullptr)
		body->SetMass(&savedMass);
	immovable = 0;
	onEvent(0);
}
