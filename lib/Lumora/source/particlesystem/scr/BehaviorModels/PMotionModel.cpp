/*
 * Gives newborn particles a velocity, along Direction when it is set and otherwise in a random
 * direction, and later moves particles by velocity times deltaTime.
 */
#include "particlesystem/include/BehaviorModels/PMotionModel.h"

#include "particlesystem/include/PSRandom.h"

namespace lumora
{
namespace ps
{

PMotionModel::PMotionModel()
{
	registerParameter("Direction", EPSPT_VECTOR, &Direction);
	registerParameter("DirectionVariation", EPSPT_FLOAT, &DirectionVariation);
	registerParameter("Speed", EPSPT_FLOAT, &Speed);
	registerParameter("SpeedVariation", EPSPT_FLOAT, &SpeedVariation);
}

void PMotionModel::initMotion(SParticle* first, SParticle* last)
{
	PSRandom& random = getRandom();
	const core::CMatrix4<float>* transform = getTransform();
	const core::CMatrix4<float> placement = transform ? *transform : core::CMatrix4<float>();
	const float width = Speed * SpeedVariation;
	const bool given = Direction != core::vector3d<float>(0, 0, 0);
	for (SParticle* p = first; p != last; ++p)
	{
		// Speed 10 with variation 0.2 gives a width of 2, so speeds from 9 to 11. This draw comes
		// before those for the direction; swapping them would change the outcome of a seeded run.
		const float change = width != 0 ? random.getSpread(width) : 0;
		core::vector3d<float> d;
		if (given)
		{
			const core::vector3d<float> scattered =
				DirectionVariation > 0 ? random.scatter(Direction, DirectionVariation) : Direction;
			// Turns the direction with the node; the random cube direction below is left unturned.
			placement.rotateVect(d, scattered);
		}
		else
		{
			d = random.getCubePoint();
		}
		// Normalising first keeps the length of Direction from affecting the speed.
		p->velocity = d.normalize() * (Speed + change);
	}
}

void PMotionModel::updateMotion(SParticle* first, SParticle* last)
{
	for (SParticle* p = first; p != last; ++p)
		p->position += p->velocity * deltaTime;
}

} // namespace ps
} // namespace lumora
