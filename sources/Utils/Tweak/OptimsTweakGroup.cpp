/*
 * Binds performance switches and delays to names in one group and passes one of them on to the
 * framework. The profiler switch has to reach the framework as well as the global, so it is pushed
 * once on construction and again from OnValueChanged().
 */
#include "Utils/Tweak/OptimsTweakGroup.h"

#include <brix/App.h>

#include "Core/AppGlobals.h"
#include "Utils/Tweak/TweakGlobals.h"

OptimsTweakGroup::OptimsTweakGroup(lumora::IDevice* device, int* perfFarHighRes, int* perfFarLowRes)
	: TweakGroup(device)
{
	SetName("optims");
	AddBool("noTextureStreaming", &noTextureStreaming);
	AddInt("gMainThreadSleepEveryFrame", &gMainThreadSleepEveryFrame);
	AddBool("useSpawn", &useSpawn);
	AddBool("enableAi", &enableAi);
	AddBool("draw skybox texture", &gDrawSkyboxTexture);
	AddBool("draw skybox sun", &gDrawSkyboxSun);
	AddBool("draw skybox moon", &gDrawSkyboxMoon);
	AddBool("draw skybox envmap", &gDrawSkyboxEnvmap);
	AddBool("TweakEnableRetroEffect", &TweakEnableRetroEffect);
	// The same variable is also bound in the "globals" group, so a change through either shows in
	// both; the range text is kept per group.
	AddInt("gMaxDynamicBatchSegmentSize", &gMaxDynamicBatchSegmentSize);
	SetRangeAndDescription("gMaxDynamicBatchSegmentSize", "[0, 4096]", "");
	AddBool("create collisions", &gCreateCollisions);
	AddInt("g_collisionIterations", &g_collisionIterations);
	SetRangeAndDescription("g_collisionIterations", "[1, 500]", "");
	AddInt("gRegisterSceneNodeResetDelay", &gRegisterSceneNodeResetDelay);
	AddInt("gRegisterLowResSceneNodeResetDelay", &gRegisterLowResSceneNodeResetDelay);
	AddInt("gStreamedTextureCommitDelay", &gStreamedTextureCommitDelay);
	AddBool("profile", &profile);
	// Brings the framework in line with the starting value, for which no change notice comes.
	brix::App::EnableProfilerEvents(profile);
	AddBool("gDisableLumoraProfilerScopes", &gDisableLumoraProfilerScopes);
	AddInt("perfConfig", &perfConfig);
	AddBool("useSounds", &useSounds);
	AddBool("gTweakEnableShadow", &gTweakEnableShadow);
	AddBool("useMetro", &useMetro);
	AddBool("displayLowRes", &displayLowRes);
	AddBool("drawWaterNear", &drawWaterNear);
	AddBool("drawWaterFar", &drawWaterFar);
	AddBool("gDrawSkybox", &gDrawSkybox);
	// Each pointer falls back on its own: with only the first given, perfFarLowRes is bound to a
	// member that starts at 0. A given pointer must stay valid as long as the group may read it.
	AddInt("perfFarHighRes", perfFarHighRes ? perfFarHighRes : &FallbackFarHighRes);
	SetRangeAndDescription("perfFarHighRes", "[0,100000]", "");
	AddInt("perfFarLowRes", perfFarLowRes ? perfFarLowRes : &FallbackFarLowRes);
	SetRangeAndDescription("perfFarLowRes", "[0,100000]", "");
	AddBool("gUseDraw2dOptim", &gUseDraw2dOptim);
}

OptimsTweakGroup::~OptimsTweakGroup() = default;

void OptimsTweakGroup::OnValueChanged(const std::string& name)
{
	if (name == "profile")
		brix::App::EnableProfilerEvents(profile);
}
