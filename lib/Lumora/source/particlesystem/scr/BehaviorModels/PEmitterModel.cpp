/*
 * Places newborn particles at random points of an emitter shape, a box, sphere or cylinder chosen
 * by EmitterType. The model owns the shape: the constructor makes a box, resetEmitter refills or
 * replaces it from the registered parameters, and initPosition applies the node's transformation
 * and draws points from it. A changed type or size therefore takes effect at the next
 * resetEmitter.
 */
#include "particlesystem/include/BehaviorModels/PEmitterModel.h"

#include "memory/TrackedAllocator.h"
#include "particlesystem/scr/PDomain.h"

namespace lumora
{
namespace ps
{
namespace
{
constexpr const char* kSourceTag = "lib/Lumora/source/particlesystem/scr/BehaviorModels/PEmitterModel";
}

PEmitterModel::PEmitterModel()
	: Domain(new (0, 0, kSourceTag, __LINE__) PDBox(core::vector3d<float>(-1, -1, -1), core::vector3d<float>(1, 1, 1)))
{
	registerParameter("EmitterType", EPSPT_S32, &EmitterType);
	registerParameter("RadiusLength", EPSPT_FLOAT, &RadiusLength);
	registerParameter("Width", EPSPT_FLOAT, &Width);
	registerParameter("Height", EPSPT_FLOAT, &Height);
}

PEmitterModel::~PEmitterModel()
{
	delete Domain;
}

void PEmitterModel::resetEmitter()
{
	// A domain of the same kind is set anew where it is: an effect that restarts asks the heap
	// for nothing.
	if (Domain && Domain->getType() == EmitterType)
		switch (EmitterType)
		{
		// The casts rely on getType matching the concrete class, as tested above.
		case PDomain::EDT_BOX: *static_cast<PDBox*>(Domain) = PDBox(Width, Height, RadiusLength); return;
		case PDomain::EDT_SPHERE:
			*static_cast<PDSphere*>(Domain) = PDSphere(core::vector3d<float>(0, 0, 0), RadiusLength, 0);
			return;
		case PDomain::EDT_CYLINDER: *static_cast<PDCylinder*>(Domain) = PDCylinder(Height, RadiusLength); return;
		default: break;
		}
	delete Domain;
	// Cleared before the switch, so an unknown type leaves no shape and the destructor finds no
	// dangling pointer.
	Domain = nullptr;
	switch (EmitterType)
	{
	case PDomain::EDT_BOX: Domain = new (0, 0, kSourceTag, __LINE__) PDBox(Width, Height, RadiusLength); break;
	case PDomain::EDT_SPHERE:
		Domain = new (0, 0, kSourceTag, __LINE__) PDSphere(core::vector3d<float>(0, 0, 0), RadiusLength, 0);
		break;
	case PDomain::EDT_CYLINDER: Domain = new (0, 0, kSourceTag, __LINE__) PDCylinder(Height, RadiusLength); break;
	default: break;
	}
}

void PEmitterModel::initPosition(SParticle* first, SParticle* last)
{
	if (first == last)
		return;
	PSRandom& random = getRandom();
	const core::CMatrix4<float>* transform = getTransform();
	// Without a shape the whole range starts at the node's translation, or at the origin when
	// there is no transformation, and no draw is taken.
	if (!Domain)
	{
		const core::vector3d<float> origin = transform ? transform->getTranslation() : core::vector3d<float>();
		for (SParticle* p = first; p != last; ++p)
			p->position = origin;
		return;
	}
	if (transform)
		Domain->transform(*transform);
	for (SParticle* p = first; p != last; ++p)
		p->position = Domain->generate(random);
}

} // namespace ps
} // namespace lumora
