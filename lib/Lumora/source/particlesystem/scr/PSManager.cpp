/*
 * Assembles particle systems by naming one model per role. Both kinds share the same eight
 * simulation models and differ only in the last, which prepares their render data.
 */
#include "particlesystem/include/PSManager.h"

namespace lumora
{
namespace ps
{

IParticleSystem* PSManager::createBillboardParticleSystem()
{
	return createParticleSystem<PGenerationModel, PSizeModel, PColorModel, PEmitterModel, PMotionModel, PForcesModel,
	                            PSpinModel, PLifeModel, PBillboardRenderDataModel>();
}

IParticleSystem* PSManager::createMeshParticleSystem()
{
	return createParticleSystem<PGenerationModel, PSizeModel, PColorModel, PEmitterModel, PMotionModel, PForcesModel,
	                            PSpinModel, PLifeModel, PMeshRenderDataModel>();
}

} // namespace ps
} // namespace lumora
