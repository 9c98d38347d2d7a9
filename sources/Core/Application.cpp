#include "Core/Application.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>

#include <brix/Thread.h>

#include "Core/AppGlobals.h"
#include "Core/IOverlay.h"
#include "Core/IRenderable.h"
#include "Core/IUpdatable.h"
#include "Game/States/GSTestFill.h"
#include "StateMachine/StateMachine.h"
#include "Standins/AudioStandin.h"
#include "Standins/InputModeStandin.h"
#include "Standins/LevelStandin.h"
#include "Standins/MenuStandin.h"
#include "Standins/MovieStandin.h"
#include "Standins/PlatformBridgeStandin.h"
#include "Standins/ScriptStandin.h"
#include "TrackedAllocator.h"
#include "lumora/CBrixDevice.h"
#include "lumora/os/CTimer.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneManager.h"
#include "lumora/video/IVideoDriver.h"

Application* Application::sInstance = nullptr;

namespace
{
// Frame time is capped so a stall never advances the game by more than this in one step.
constexpr int kMaxFrameTimeMs = 100;
constexpr std::uint32_t kHoldMultitaskMs = 7500;
constexpr std::uint32_t kHoldMs = 1000;
constexpr int kStopCountdownMs = 4000;
constexpr std::uint32_t kStatsPeriodMs = 2000;
constexpr std::uint32_t kMemCheckPeriodMs = 4000;
constexpr int kMusicStream = 13;
constexpr std::int32_t kBatchIndexRangeLimit = 96;

const char* const kLanguageNames[] = {"english", "french", "german", "spanish",
									  "italian", "japanese", "korean", "chinese"};

template <class T>
void removeAll(std::list<T*>& list, T* obj)
{
	if (obj != nullptr)
		list.remove(obj);
}

bool isOption(const char* arg, const char* name)
{
	return arg[0] == '-' && strcasecmp(arg + 1, name) == 0;
}

bool hasValue(int i, int argc, char** argv)
{
	return i + 1 < argc && argv[i + 1] != nullptr;
}

State* makeTestFillState()
{
	return new GSTestFill();
}
} // namespace

void Application::ParseLaunchOptions(int argc, char** argv)
{
	gLoadBatch = true;
	gBatchPath = "rezar.bdae";
	gLanguageSetting = 8;
	trackMem = false;
	for (int i = 0; i < argc; ++i)
	{
		const char* arg = argv[i];
		if (arg == nullptr || arg[0] != '-')
			continue;
		if (isOption(arg, "useTextureStreaming"))
			gUseTextureStreaming = true;
		else if (isOption(arg, "trackMem"))
			trackMem = true;
		else if (isOption(arg, "saveBatch"))
		{
			gBatchBakeMode = true;
			gLoadBatch = false;
			if (hasValue(i, argc, argv))
				gBatchPath = argv[++i];
		}
		else if (isOption(arg, "loadBatch"))
		{
			gLoadBatch = true;
			gBatchBakeMode = false;
			if (hasValue(i, argc, argv) && argv[i + 1][0] != '-')
				gBatchPath = argv[++i];
		}
		else if (isOption(arg, "loadBdae"))
		{
			if (hasValue(i, argc, argv))
				gBdaePath = argv[++i];
		}
		else if (isOption(arg, "rotate"))
			gRotate = true;
		else if (isOption(arg, "high"))
			perfConfig = 2;
		else if (isOption(arg, "low"))
			perfConfig = 0;
		else if (isOption(arg, "lang"))
		{
			if (!hasValue(i, argc, argv) || argv[i + 1][0] == '-')
				continue;
			const char* name = argv[++i];
			gLanguageSetting = 0;
			for (int l = 0; l < 8; ++l)
			{
				if (strcasecmp(name, kLanguageNames[l]) == 0)
					gLanguageSetting = l;
			}
		}
	}
}

Application* CreateApplication(int argc, char** argv)
{
	Application::ParseLaunchOptions(argc, argv);
	return new Application();
}

Application::Application() : brix::App(brix::CREATION_DEFAULT), firstStateFactory(makeTestFillState)
{
	sInstance = this;
}

Application::~Application()
{
	// Destroy normally frees these; it never runs on the phone, so the destructor makes sure.
	delete stringManager;
	delete controlManager;
	if (device != nullptr)
		device->drop();
	device = nullptr;
	if (sInstance == this)
		sInstance = nullptr;
}

bool Application::Init(brix::CreationSettings& settings)
{
	std::strncpy(settings.appName, "kestrane 2", sizeof(settings.appName) - 1);
	settings.appName[sizeof(settings.appName) - 1] = '\0';
	settings.createWindow = true;
	settings.waitVSync = false;
	settings.useStencilbuffer = false;
	settings.isFullScreen = false;
	settings.iphoneUseDisplayLink = false;
	settings.driverType = 1;
	settings.pixelSize = 16;
	settings.zBufferSize = 16;
	GetInputMgr().EmulateGamepadWin32(5);
	return brix::App::Init(settings);
}

void Application::Destroy()
{
	StateMachine& machine = StateMachine::GetInstance();
	while (machine.GetStateCount() > 0)
		machine.PopState();
	delete stringManager;
	stringManager = nullptr;
	delete controlManager;
	controlManager = nullptr;
	brix::App::Destroy();
}

bool Application::HandleEvent(brix::Event event, void* data)
{
	const std::uint32_t code = static_cast<std::uint32_t>(event) & 0xFFFFFF;
	if (code == 8)
	{
		gAppInactive = false;
		gStopCountdown = 0;
		gStopFrames = false;
	}
	else if (code == 9)
	{
		if (!gLateInitDone)
		{
			PauseMovie();
			gMovieHeldByResign = true;
			gAppInactive = true;
			gStopFrames = true;
			gStopCountdown = 0;
		}
		else
		{
			gAppInactive = true;
			if (gStopAtOnce)
			{
				gStopCountdown = 0;
				gStopFrames = true;
			}
			else
				gStopCountdown = 1;
		}
	}
	return false;
}

bool Application::onEvent(const lumora::SEvent& event)
{
	bool consumed = false;
	for (lumora::IEventReceiver* receiver : eventReceiverList)
		consumed = receiver->onEvent(event) || consumed;

	if (event.EventType == lumora::EET_MOUSE_INPUT_EVENT)
		return true;
	if (event.EventType == lumora::EET_KEY_INPUT_EVENT)
	{
		// Key 98 switches material batching, a debug aid.
		lumora::video::IVideoDriver* driver = GetVideoDriver();
		if (event.KeyInput.Key == 98 && event.KeyInput.PressedDown && driver != nullptr)
			driver->setOption(lumora::video::EDO_MATERIAL_BATCHING,
							  !driver->getOption(lumora::video::EDO_MATERIAL_BATCHING));
		return true;
	}
	return consumed;
}

lumora::video::IVideoDriver* Application::GetVideoDriver() const
{
	return device != nullptr ? device->getVideoDriver() : nullptr;
}

lumora::video::CTextureManager* Application::GetTextureManager() const
{
	lumora::video::IVideoDriver* driver = GetVideoDriver();
	return driver != nullptr ? driver->getTextureManager() : nullptr;
}

void Application::GetScreenSize(int& w, int& h) const
{
	w = h = 0;
	if (lumora::video::IVideoDriver* driver = GetVideoDriver())
	{
		const lumora::core::dimension2d<std::int32_t> size = driver->getCurrentRenderTargetSize();
		w = size.Width;
		h = size.Height;
	}
}

void Application::GetScreenCenter(int& x, int& y) const
{
	GetScreenSize(x, y);
	x >>= 1;
	y >>= 1;
}

void Application::GetScreenScale(float& sx, float& sy) const
{
	int w, h;
	GetScreenSize(w, h);
	sx = static_cast<float>(w) / 480.0f;
	sy = static_cast<float>(h) / 320.0f;
}

int Application::GetPlatformLanguage(bool keepAll) const
{
	int language = stringManager != nullptr ? stringManager->getCurrentLanguage() : 0;
	if (language > 5 && !keepAll)
		language = 0;
	if (language == 3)
		return 4;
	if (language == 4)
		return 3;
	return language;
}

void Application::AddUpdatable(IUpdatable* obj)
{
	if (obj != nullptr)
		updateList.push_back(obj);
}

void Application::RemoveUpdatable(IUpdatable* obj)
{
	removeAll(updateList, obj);
}

void Application::AddRenderable(IRenderable* obj)
{
	if (obj != nullptr)
		renderList.push_back(obj);
}

void Application::RemoveRenderable(IRenderable* obj)
{
	removeAll(renderList, obj);
}

void Application::AddOverlay(IOverlay* obj)
{
	if (obj == nullptr)
		return;
	overlayList.push_back(obj);
	// std::list::sort is stable: equal layers keep their insertion order.
	overlayList.sort([](const IOverlay* a, const IOverlay* b) { return a->GetLayer() < b->GetLayer(); });
}

void Application::RemoveOverlay(IOverlay* obj)
{
	removeAll(overlayList, obj);
}

void Application::AddEventReceiver(lumora::IEventReceiver* obj)
{
	if (obj != nullptr)
		eventReceiverList.push_back(obj);
}

void Application::RemoveEventReceiver(lumora::IEventReceiver* obj)
{
	removeAll(eventReceiverList, obj);
}

void Application::InitSoundManager()
{
	if (soundManagerPending)
	{
		SoundManager* sounds = SoundManager::getInstance();
		sounds->loadSounds();
		AddUpdatable(sounds);
		soundManagerPending = false;
	}
	soundStarted = true;
}

void Application::SetDevice(lumora::IDevice* newDevice)
{
	if (newDevice != nullptr)
		newDevice->grab();
	if (device != nullptr)
		device->drop();
	device = newDevice;
}

std::uint32_t Application::RealTime() const
{
	if (device != nullptr && device->getTimer() != nullptr)
		return device->getTimer()->getRealTime();
	return lumora::os::Timer::getRealTime();
}

void Application::DeferredInit()
{
	if (device == nullptr)
		device = lumora::createDeviceEx(this);
	if (device == nullptr)
		lumora::os::Printer::log("Application: no engine device; nothing will be drawn", lumora::ELL_ERROR);

	lumora::video::IVideoDriver* driver = GetVideoDriver();
	if (driver != nullptr)
		driver->setOption(lumora::video::EDO_MIPMAPS, false);

	// The engine set-up: mipmaps back on, driver flag 4 off, the application as event receiver.
	if (driver != nullptr)
	{
		driver->Flags &= ~0x10u;
		driver->setOption(lumora::video::EDO_MIPMAPS, true);
	}
	if (device != nullptr)
		device->setEventReceiver(this);
	stateMachine = &StateMachine::GetInstance();
	if (stringManager == nullptr)
		stringManager = new StringManager(-1);
	if (firstStateFactory != nullptr)
		stateMachine->ChangeState(firstStateFactory());

	if (driver != nullptr)
		driver->setOrientation(3);
	if (device != nullptr)
		device->setResizeAble(true);
}

void Application::LateInit()
{
	if (stateMachine == nullptr)
		stateMachine = &StateMachine::GetInstance();
	AddRenderable(stateMachine->GetRenderInterface());
	lastFrameTime = RealTime();
	std::srand(static_cast<unsigned>(std::time(nullptr)));
	InitSoundManager();
}

void Application::Update()
{
	if (!gAudioWoken)
	{
		aurix::AurixIphone::getInstance()->initialize();
		gAudioWoken = true;
	}
	if (gDeferredInitPending)
	{
		DeferredInit();
		gDeferredInitPending = false;
	}
	if (gAppInactive && IsMoviePlaying())
		PauseMovie();
	if (IsMoviePlayingWithHiddenControls() && !gMovieHeldByResign)
		ResumeMovie();

	if (!gLateInitDone)
	{
		bool runLate = false;
		if (!IsMovieRequested())
		{
			// No logo movie could be started: nothing to wait for.
			runLate = true;
		}
		else if (IsMoviePreloaded())
		{
			const std::uint32_t now = RealTime();
			if (gHoldStart == 0)
				gHoldStart = now;
			else
			{
				const std::uint32_t limit = GetAppSettings().isMultitaskSupported ? kHoldMultitaskMs : kHoldMs;
				runLate = now - gHoldStart > limit;
			}
		}
		if (runLate)
		{
			LateInit();
			MenuManager::getInstance().SetVisible("KoreanRating", false);
			MenuManager::getInstance().SetVisible("KoreanChart", false);
			gLateInitDone = true;
		}
	}

	if (gLateInitDone)
	{
		if (!IsMoviePlaying())
			StepFrame();
		return;
	}
	brix::App::Update();
}

void Application::StepFrame()
{
	SoundManager* sounds = SoundManager::getInstance();
	if (gPromotionWaiting)
	{
		if (IsPromotionWindowOpen())
			return;
		gPromotionWaiting = false;
		gPromotionReady = IsPromotionReady();
		sounds->resumeAll();
		sounds->playMusicStream(kMusicStream, true);
		return;
	}
	if (!gPromotionReady)
		gPromotionReady = IsPromotionReady();
	if (gStopFrames)
		return;
	if (IsOnlineViewUp())
	{
		onlineViewWasUp = true;
		return;
	}
	if (onlineViewWasUp)
	{
		sounds->resumeAll();
		sounds->playMusicStream(kMusicStream, true);
		onlineViewWasUp = false;
	}

	MemCheck();
	if (gMainThreadSleepEveryFrame >= 1)
		brix::Thread::Sleep(static_cast<unsigned>(gMainThreadSleepEveryFrame));

	brix::App::Update();
	if (device != nullptr)
		device->run();
	ProcessDebugInput();

	if (perfConfig != gSelectedPerfConfig)
	{
		gSelectedPerfConfig = perfConfig;
		ReloadPerformanceProfiles("./PhonePerformanceProfiles.gmap");
	}

	StateMachine& machine = StateMachine::GetInstance();
	const std::uint32_t now = RealTime();
	const State* topBefore = machine.GetTopState();
	const unsigned changesBefore = machine.GetChangeCount();

	// The monotonic clock never runs back, but a wrapped or reset timer must not give a negative step.
	int dt = static_cast<std::int32_t>(now - lastFrameTime);
	if (dt < 0)
		dt = 0;
	if (dt > kMaxFrameTimeMs)
		dt = kMaxFrameTimeMs;
	gStatFrames += 1;
	gStatMillis += dt;
	if (gStatMillis > 1000)
	{
		gUpdateAverage = static_cast<float>(gUpdateMicros) / static_cast<float>(gStatFrames) / static_cast<float>(gStatMillis);
		gRenderAverage = static_cast<float>(gRenderMicros) / static_cast<float>(gStatFrames) / static_cast<float>(gStatMillis);
		gUpdateMicros = gRenderMicros = gStatFrames = gStatMillis = 0;
	}

	UpdateFrame(dt);

	if (gExtraFrameSleep)
		brix::Thread::Sleep(5);
	if (gStopCountdown != 0)
	{
		gStopCountdown += dt;
		if (gStopCountdown > kStopCountdownMs)
		{
			gStopCountdown = 0;
			gStopFrames = true;
		}
	}

	// A state change during the update draws nothing this tick rather than a half-switched frame.
	if (machine.GetTopState() == topBefore && machine.GetChangeCount() == changesBefore)
	{
		if (gStopCountdown == 0)
			RenderFrame();
		if (gAddSleepTime)
			brix::Thread::Sleep(66);
	}
	lastFrameTime = now;

	if (!gPromotionWaiting && !IsOnlineViewUp())
		SetStatusBarOrientation(gScreenOrientation == 3 ? 3 : 4);
}

void Application::UpdateFrame(int dt)
{
	const std::int64_t t0 = lumora::os::Timer::getMicroSeconds();
	// A copy, so an updatable may add or remove objects (itself included) during its Update.
	const std::list<IUpdatable*> updates = updateList;
	for (IUpdatable* obj : updates)
	{
		if (std::find(updateList.begin(), updateList.end(), obj) != updateList.end())
			obj->Update(static_cast<double>(dt));
	}
	StateMachine& machine = StateMachine::GetInstance();
	machine.Update(static_cast<double>(dt));
	MenuManager::getInstance().Update(machine);

	const std::uint32_t now = RealTime();
	if (!statsStarted)
	{
		statsStarted = true;
		statsTime = memCheckTime = now;
	}
	else
	{
		if (now - statsTime > kStatsPeriodMs)
		{
			statsTime = now;
			lumora::video::IVideoDriver* driver = GetVideoDriver();
			if (printFps && driver != nullptr)
			{
				// Read for the on-screen numbers; nothing is printed.
				(void)driver->getFPS();
				(void)driver->getPrimitiveCountDrawn();
				(void)driver->getDrawCallCount();
				(void)driver->get2DDrawCallCount();
			}
		}
		if (now - memCheckTime > kMemCheckPeriodMs)
		{
			memCheckTime = now;
			if (printMem)
				MemCheck();
		}
	}
	gUpdateMicros += static_cast<int>(lumora::os::Timer::getMicroSeconds() - t0);
}

void Application::RenderFrame()
{
	const std::int64_t t0 = lumora::os::Timer::getMicroSeconds();
	StateMachine& machine = StateMachine::GetInstance();
	if (!machine.IsTopRenderable())
		return;
	if (gRenderSkipFrames >= 1)
	{
		--gRenderSkipFrames;
		return;
	}
	lumora::video::IVideoDriver* driver = GetVideoDriver();
	if (driver == nullptr)
		return;

	driver->BatchIndexRangeLimit = kBatchIndexRangeLimit;
	driver->setClearColor(lumora::video::SColor(0, 0, 0, 255));
	driver->beginScene();
	driver->clearBuffers(lumora::video::ECB_COLOR | lumora::video::ECB_DEPTH);

	if (lumora::scene::ISceneManager* scene = device->getSceneManager())
	{
		scene->update(lumora::scene::ISceneManager::kTimeFromEngineTimer, false);
		if (drawScene)
			scene->drawAll();
	}
	for (IRenderable* obj : std::list<IRenderable*>(renderList))
		obj->Render();

	InputModeManager::getInstance().render3D();
	GS3DStuff::DrawDebugLines();
	ASprite::clearBatch();

	driver->beginScene2D();
	InputModeManager::getInstance().render2D();
	for (IOverlay* obj : std::list<IOverlay*>(overlayList))
		obj->Render2D();
	machine.RenderOverlay();
	ScriptManager::getInstance()->draw();
	StoryManager::getInstance()->getMissionManager().draw2D();
	ASprite::flushBatch();
	driver->endScene2D();

	MenuManager::getInstance().Draw(machine);
	driver->endScene();
	driver->swapBuffers(0);
	Present();
	gRenderMicros += static_cast<int>(lumora::os::Timer::getMicroSeconds() - t0);
}
