#include "game/level/LevelFixture.h"

#include "Core/AppGlobals.h"
#include "Game/Animation/SceneAnimationSet.h"
#include "Game/HUD/CHudManager.h"
#include "Game/LumoraExtensions/CCustomSceneManager.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GS3DStuff.h"
#include "game/SamplePackFixture.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/IShader.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "samplepack/SampleTown.h"

namespace
{
class LevelTestApplication : public Application
{
};
} // namespace

LevelDevice::LevelDevice(const std::string& dataDir)
{
	Roots.SetDataDir(dataDir.c_str());
	FileSystem = new lumora::io::CBrixFileSystem(&Roots);
	VideoDriver = new lumora::video::CNullDriver(this);
	SceneManager = new CCustomSceneManager(VideoDriver, FileSystem, nullptr, nullptr, nullptr);
}

std::string LevelTest::dataDir() const
{
	std::string dir = samplePackDataDir();
	dir.append("/").append(sample_town::kPackFolder);
	return dir;
}

void LevelTest::SetUp()
{
	savedProfile = gPerformanceProfile;
	gPerformanceProfile.perfFarHighRes = 7500;
	gPerformanceProfile.perfFarLowRes = 30000;
	ResetAppGlobals();
	drawWaterNear = drawWaterFar = useMetro = true;
	GS3DStuff::ResetRunState();
	lumora::io::CMissingDataFile::reset();
	Application::ForgetInstance();
	app = new LevelTestApplication();
	device = new LevelDevice(dataDir());
	app->SetDevice(device);
	device->drop();
	CHudManager::create();
}

void LevelTest::TearDown()
{
	GS3DStuff::UnloadLevel();
	// The loads' counts are the run's: the next test's run has made none. The unload leaves the
	// in-game mark to the next load; no world is loaded for the next test, which would save from it.
	GS3DStuff::ResetRunState();
	// The characters' animation databases stay loaded for the run: the next test's run loads its own.
	SceneAnimationSet::releaseDatabases();
	setInGame(false);
	CHudManager::destroy();
	delete app;
	app = nullptr;
	// The batch bakers the level's compiles made hold their shaders' batch materials, which hold
	// the shaders again: the engine's tests break that ring the same way.
	lumora::video::releaseAllBatchBakers();
	Application::ForgetInstance();
	ResetAppGlobals();
	drawWaterNear = drawWaterFar = useMetro = true;
	gPerformanceProfile = savedProfile;
}

int LevelTest::loadLevel(int& progress)
{
	int step = 0;
	int callCount = 0;
	while (step <= 15 && callCount < 100)
	{
		stepsRun.push_back(step);
		step = GS3DStuff::LoadStep(step, progress);
		++callCount;
	}
	return callCount;
}
