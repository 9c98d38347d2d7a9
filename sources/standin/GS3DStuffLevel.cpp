/*
 * Holds the pointers to the current level's shared scene objects in one file-local record, with a
 * generated getter and setter for each. A level fills the record through the setters, and
 * ClearLevelGlobals empties it in one assignment. The bullet trace and trail managers have no
 * slot, and their getters answer null.
 */
#include "Game/States/GS3DStuff.h"

#include <string>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/ITexture.h"
#include "standin/CallRecorder.h"

namespace
{
// Sixteen steps of 7 % pass 100, as the real loader's do.
constexpr int kStepWeight = 7;

// Each field defaults to null, which ClearLevelGlobals relies on; a new field needs the same
// default.
struct SLevelGlobals
{
	CustomSkyBoxSceneNode* SkyBox = nullptr;
	lumora::scene::CLightSceneNode* WorldLight = nullptr;
	lumora::scene::ISceneNode* OceanScene = nullptr;
	lumora::scene::ISceneNode* SunScene = nullptr;
	lumora::scene::ISceneNode* SunAnchor = nullptr;
	lumora::scene::ISceneNode* MoonAnchor = nullptr;
	lumora::scene::ISceneNode* SunGlow = nullptr;
	lumora::scene::ISceneNode* MoonGlow = nullptr;
	lumora::scene::CBatchMesh* LevelBatchMesh = nullptr;
	SegmentGameDataTable* SegmentGameData = nullptr;
};

SLevelGlobals gLevel;
} // namespace

// One use defines both GetName and SetName for a field. For SkyBox it yields GetSkyBox and
// SetSkyBox over gLevel.SkyBox, so a new slot needs a field above and a line below.
#define KESTRANE_LEVEL_GLOBAL(Type, Name, Field)                                                            \
	Type GS3DStuff::Get##Name() { return gLevel.Field; }                                                    \
	void GS3DStuff::Set##Name(Type value) { gLevel.Field = value; }

KESTRANE_LEVEL_GLOBAL(CustomSkyBoxSceneNode*, SkyBox, SkyBox)
KESTRANE_LEVEL_GLOBAL(lumora::scene::CLightSceneNode*, WorldLight, WorldLight)
KESTRANE_LEVEL_GLOBAL(lumora::scene::ISceneNode*, OceanScene, OceanScene)
KESTRANE_LEVEL_GLOBAL(lumora::scene::ISceneNode*, SunScene, SunScene)
KESTRANE_LEVEL_GLOBAL(lumora::scene::ISceneNode*, SunAnchor, SunAnchor)
KESTRANE_LEVEL_GLOBAL(lumora::scene::ISceneNode*, MoonAnchor, MoonAnchor)
KESTRANE_LEVEL_GLOBAL(lumora::scene::ISceneNode*, SunGlow, SunGlow)
KESTRANE_LEVEL_GLOBAL(lumora::scene::ISceneNode*, MoonGlow, MoonGlow)
KESTRANE_LEVEL_GLOBAL(lumora::scene::CBatchMesh*, LevelBatchMesh, LevelBatchMesh)
KESTRANE_LEVEL_GLOBAL(SegmentGameDataTable*, SegmentGameData, SegmentGameData)
#undef KESTRANE_LEVEL_GLOBAL

BulletTraceManager* GS3DStuff::GetBulletTraceManager()
{
	return nullptr;
}

TrailManager* GS3DStuff::GetTrail()
{
	return nullptr;
}

void GS3DStuff::ClearLevelGlobals()
{
	// This only forgets the pointers and deletes none of the objects, so their lifetime must be
	// handled elsewhere.
	gLevel = SLevelGlobals{};
}

int GS3DStuff::LoadStep(int step, int* progress)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("GS3DStuff::LoadStep", std::to_string(step));
	// The weight is added to the caller's running total, so 0 becomes 98 after fourteen steps and
	// 105 after fifteen. A null pointer skips the count, but the step still advances.
	if (progress != nullptr)
		*progress += kStepWeight;
	return step + 1;
}
