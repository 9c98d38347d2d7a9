/*
 * Runs the application in tests on a stepped clock and a recording driver, with its global state
 * cleared before and after each test. SetUp resets the globals, then creates the application and
 * hands it the device; TearDown takes this apart in reverse and resets again. In between, Tick
 * moves the time on and runs one update, and Touch puts a finger down for the application to find.
 */
#include "game/startup/AppTestFixture.h"

#include <brix/IPhoneController.h>
#include <brix/InputManager.h>
#include <brix/TouchPad.h>

#include "aurix/ios/AurixIphone.h"
#include "bridge/HostBridge.h"
#include "Core/AppGlobals.h"
#include "Core/LifeCycleGlobals.h"
#include "Core/StartupTrace.h"
#include "lumora/CZidFactory.h"
#include "lumora/video/C2DDriver.h"
#include "Data/ASprite/ASprite.h"
#include "Game/AI/WantedLevelManager.h"
#include "game/audio/SoundTestSupport.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSLogo.h"
#include "Game/States/GSMap.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/io/CBrixFileSystem.h"
#include "movie/HostMovieCenter.h"
#include "Movie/MovieState.h"
#include "StateMachine/StateMachine.h"

StartupTestDevice::StartupTestDevice(brix::Fs& roots)
{
	FileSystem = boost::intrusive_ptr<lumora::io::IFileSystem>(new lumora::io::CBrixFileSystem(&roots));
	// The timer that the base class made is released before its replacement goes in. Clock and
	// Driver are plain pointers to the same objects, kept so that tests can reach the stepping and
	// recording members.
	Timer->drop();
	Clock = new SteppedTimer();
	Timer = Clock;
	Driver = new RecordingDriver();
	Driver->setScreenSize(lumora::core::dimension2d<std::int32_t>(480, 320));
	VideoDriver = Driver;
	Driver2D = new lumora::video::C2DDriver(Driver);
}

void StartupTestDevice::createSceneThroughFactory()
{
	SceneManager = lumora::CZidFactory::getInstance()->createSceneManager(VideoDriver, getFileSystem(), CursorControl,
																		  GUIEnvironment);
}

void AppTest::SetUp()
{
	calls.clear();
	menuSteps.clear();
	ResetEverything();
	Application::ForgetInstance();
	app = new StartupTestApplication();
	device = new StartupTestDevice(app->GetFs());
	app->SetDevice(device);
	device->drop(); // the application holds it now
}

void AppTest::TearDown()
{
	// States and level are taken down while the application still exists. The device pointer must
	// not be used after the delete, since the application held the reference.
	ClearStates();
	GS3DStuff::UnloadLevel();
	// A test that entered the world leaves it: a later save would otherwise be written from it.
	setInGame(false);
	delete app;
	app = nullptr;
	Application::ForgetInstance();
	ResetEverything();
}

void AppTest::ClearStates()
{
	StateMachine& m = StateMachine::GetInstance();
	while (m.GetStateCount() > 0)
		m.PopState();
}

void AppTest::ResetEverything()
{
	// States go first, while the globals and managers reset below are still in place.
	ClearStates();
	ResetAppGlobals();
	ResetLifeCycleGlobals();
	ResetMovieState();
	ResetPerformanceProfiles();
	host::HostBridge::Get().Reset();
	host::HostMovieCenter::Get().Reset();
	MenuManager::getInstance().shutdown();
	// A fresh audio engine whose rounds the tests would run themselves: no update thread.
	soundtest::resetAudio();
	aurix::AurixIphone::getInstance()->SetManualUpdate(true);
	ScriptManager::getInstance()->reset();
	WantedLevelManager::getInstance()->setLevel(0);
	GSMap::SetSkipFade(false);
	CHudManager::destroy();
	Player::currentPlayer = nullptr;
	StartupTrace::Clear();
	// The loads a test ran count towards the next test's level rows of the world trace.
	GS3DStuff::ResetRunState();
	gDisclaimerStart = 0;
	ASprite::s_scale = 1.0f;
}

int AppTest::Tick(std::uint32_t advanceMs)
{
	device->Clock->Now += advanceMs;
	// Counted before the movie step and the update, so the result is the number of buffer swaps
	// this tick caused, 0 when no picture was presented.
	const int before = device->Driver->count("swapBuffers 0");
	host::HostMovieCenter::Get().Step(advanceMs);
	app->Update();
	return device->Driver->count("swapBuffers 0") - before;
}

bool AppTest::TickUntilLateInit(int maxTicks)
{
	// Stops as soon as the flag is set, without ticking at all if it already was. The returned
	// flag tells success from running out of ticks.
	for (int i = 0; i < maxTicks && !gLateInitDone; ++i)
		Tick(16);
	return gLateInitDone;
}

void AppTest::Touch(short x, short y)
{
	// Only begins touch 1; it is neither moved nor lifted here, and no update is run.
	brix::TouchPad* pad = app->GetInputMgr().GetGamepad(0)->GetPad(0);
	pad->Start(1, x, y);
}
