#ifndef LUMORA_PS_PSMANAGER_H
#define LUMORA_PS_PSMANAGER_H

#include "memory/TrackedAllocator.h"
#include "particlesystem/include/BehaviorModels/PColorModel.h"
#include "particlesystem/include/BehaviorModels/PEmitterModel.h"
#include "particlesystem/include/BehaviorModels/PForcesModel.h"
#include "particlesystem/include/BehaviorModels/PGenerationModel.h"
#include "particlesystem/include/BehaviorModels/PLifeModel.h"
#include "particlesystem/include/BehaviorModels/PMotionModel.h"
#include "particlesystem/include/BehaviorModels/PRenderDataBillboardModel.h"
#include "particlesystem/include/BehaviorModels/PSBillboardBakers.h"
#include "particlesystem/include/BehaviorModels/PSGenericBakers.h"
#include "particlesystem/include/BehaviorModels/PSNullBakers.h"
#include "particlesystem/include/BehaviorModels/PSizeModel.h"
#include "particlesystem/include/BehaviorModels/PSpinModel.h"
#include "particlesystem/include/IParticleSystem.h"

namespace lumora
{
namespace ps
{

//! Billboards: camera-facing squares made from the four-vertex quad.
using PBillboardRenderDataModel =
	PRenderDataBillboardModel<PSNullShaderParametersBaker, PSBillboardColorBaker, PSBillboardNormalBaker,
	                          PSBillboardPositionBaker, PSBillboardTexCoordsBaker>;
//! Meshes: copies of a template mesh along each particle's velocity.
using PMeshRenderDataModel = PRenderDataBillboardModel<PSNullShaderParametersBaker, PSNullColorBaker,
                                                       PSGenericNormalBaker, PSGenericPositionBaker,
                                                       PSGenericTexCoordsBaker>;

//! Assembles particle systems from their models.
class PSManager
{
public:
	//! One object deriving, in this order, from IParticleSystem and the nine models, all over one
	//! shared IParticleContext; each context operation is the one model's that implements it.
	//! Allocated with the engine's tracked object allocation; delete it through IParticleSystem.
	template <class TGeneration, class TSize, class TColor, class TEmitter, class TMotion, class TForces,
	          class TSpin, class TLife, class TRenderData>
	static IParticleSystem* createParticleSystem()
	{
		class Mixin final : public IParticleSystem,
		                    public TGeneration,
		                    public TSize,
		                    public TColor,
		                    public TEmitter,
		                    public TMotion,
		                    public TForces,
		                    public TSpin,
		                    public TLife,
		                    public TRenderData
		{
		};
		return new (0, 0, "lib/Lumora/source/particlesystem/include/PSManager", 50) Mixin();
	}

	//! The billboard variant of the collada particle node.
	static IParticleSystem* createBillboardParticleSystem();
	//! The mesh variant.
	static IParticleSystem* createMeshParticleSystem();
};

} // namespace ps
} // namespace lumora

#endif
