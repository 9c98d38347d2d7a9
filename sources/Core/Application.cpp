#include "Core/Application.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>

#include <brix/Console.h>
#include <brix/Fs.h>
#include <brix/Keyboard.h>
#include <brix/Mouse.h>
#include <brix/Thread.h>

#include "Core/AppGlobals.h"
#include "Core/AudioFileCallbacks.h"
#include "Core/DataPackNotice.h"
#include "Core/GpuStrings.h"
#include "Core/IOverlay.h"
#include "Core/IRenderable.h"
#include "Core/IUpdatable.h"
#include "Core/LifeCycleGlobals.h"
#include "Core/PlatformBridge.h"
#include "Core/SpriteTransform.h"
#include "Core/StartupTrace.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GSLogo.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "Movie/MPMovieWrapper.h"
#include "Movie/MovieInterface.h"
#include "StateMachine/StateMachine.h"
#include "IO/Audio/SoundManager.h"
#include "aurix/ios/AurixIphone.h"
#include "Standins/HudStandin.h"
#include "Standins/InputModeStandin.h"
#include "Standins/LevelStandin.h"
#include "Standins/MapStateStandin.h"
#include "Standins/MenuStandin.h"
#include "Standins/ScriptStandin.h"
#include "Standins/TouchHandlerStandin.h"
#include "memory/TrackedAllocator.h"
#include "Utils/Res/FileManager.h"
#include "Utils/Tweak/DebugNumberPrinter.h"
#include "Utils/Tweak/GlobalsTweakGroup.h"
#include "Utils/Tweak/NPCsTweakGroup.h"
#include "Utils/Tweak/OptimsTweakGroup.h"
#include "Utils/Tweak/PlayerTweakGroup.h"
#include "lumora/CBrixDevice.h"
#include "lumora/io/CObfuscationRule.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/os/CTimer.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneManager.h"
#include "lumora/video/IVideoDriver.h"

Application* Application::sInstance = nullptr;

TweakGroup* gTweakGroupGlobals = nullptr;
TweakGroup* gTweakGroupPlayer = nullptr;
TweakGroup* gTweakGroupNPCs = nullptr;
TweakGroup* gTweakGroupOptims = nullptr;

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

const char* const kProfilesFile = "./PhonePerformanceProfiles.gmap";
const char* const kScrambledMap = "../_packMacScrambled/file000000.dat";
// A GL_VERSION of this GPU keeps the frame step from sleeping after each update.
const char* const kFastGpuVersion = "IMGSGX535";
constexpr std::uint32_t kDriverFlag4 = 0x10u;
// Mouse buttons of the desktop bindings.
constexpr unsigned kMouseLeft = 0;
constexpr unsigned kMouseWheelUp = 3;
constexpr unsigned kMouseWheelDown = 4;
constexpr int kAsianLanguageFirst = 5;
constexpr int kAsianLanguageLast = 7;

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

State* makeLogoState()
{
	return new GSLogo();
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
			gSaveBatch = true;
			gLoadBatch = false;
			if (hasValue(i, argc, argv))
				gBatchPath = argv[++i];
		}
		else if (isOption(arg, "loadBatch"))
		{
			gLoadBatch = true;
			gSaveBatch = false;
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
		else if (isOption(arg, "trace"))
			StartupTrace::SetPrinting(true);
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

Application::Application() : brix::App(brix::CREATION_DEFAULT), firstStateFactory(makeLogoState)
{
	sInstance = this;
}

Application::~Application()
{
	// Destroy normally frees these; it never runs on the phone, so the destructor makes sure.
	delete stringManager;
	delete controlManager;
	RemoveUpdatable(touchHandler);
	RemoveUpdatable(tiltHandler);
	delete touchHandler;
	delete tiltHandler;
	delete gameFileSystem;
	delete moviePlayer;
	for (TweakGroup** group : {&gTweakGroupGlobals, &gTweakGroupPlayer, &gTweakGroupNPCs, &gTweakGroupOptims})
	{
		delete *group;
		*group = nullptr;
	}
	FileManager::destroyInstance();
	RemoveUpdatable(CHudManager::getInstance());
	CHudManager::destroy();
	if (device != nullptr)
		device->drop();
	device = nullptr;
	if (sInstance == this)
		sInstance = nullptr;
}

bool Application::Init(brix::CreationSettings& settings)
{
	// Before anything reads data, so the missing-file warnings that follow have their reason.
	DataPackNotice::WarnIfMissing();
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
	if (soundStarted)
		SoundManager::getInstance()->stopMusicStream();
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
	if (code == 3)
		HandleOrientation(3);
	else if (code == 4)
		HandleOrientation(1);
	else if (code == 8)
		HandleBecameActive();
	else if (code == 9)
		HandleWillResign();
	return false;
}

void Application::HandleOrientation(int gameOrientation)
{
	if (!gAutoRotate)
		return;
	if (!gLateInitDone)
	{
		GS3DStuff::SetOrientation(gameOrientation);
		return;
	}
	const CHudManager* hud = CHudManager::getInstance();
	if (hud != nullptr && hud->isMinimapPressed() && !hud->isMenuInput())
		return;
	if (ScriptManager::getInstance()->isInCinematic())
		return;
	GS3DStuff::SetOrientation(gameOrientation);
	if (MenuManager::getInstance().hasInGameContent() && gStatusBarShown)
		ShowStatusBar(gScreenOrientation == 3);
}

void Application::HandleBecameActive()
{
	if (gLateInitDone)
	{
		if (aurix::AurixIphone* audio = aurix::AurixIphone::getInstance())
		{
			audio->ResumeOutput();
			audio->ResumeMusicPlayer();
		}
	}
	if (gRestartToLogo)
	{
		StateMachine::GetInstance().ChangeState(new GSLogo());
		gRestartToLogo = false;
	}
	if (IsMoviePlayingWithHiddenControls())
	{
		ResumeMovie();
		gMovieHeldByResign = false;
	}
	if (IsOnlineViewUp())
	{
		SoundManager* sounds = SoundManager::getInstance();
		sounds->pauseAll();
		sounds->stopMusicStream();
		// The online view numbers Spanish and Italian the other way round.
		int language = stringManager != nullptr ? stringManager->getCurrentLanguage() : 0;
		if (language == 3)
			language = 4;
		else if (language == 4)
			language = 3;
		StartTandryOnMainThread(language);
		onlineClosedByActivation = false;
	}
	gAppInactive = false;
	gStopCountdown = 0;
	gStopFrames = false;
}

void Application::HandleWillResign()
{
	if (!gLateInitDone)
	{
		if (IsMovieRequested() && !IsMoviePreloaded())
			gRestartToLogo = true;
		PauseMovie();
		gMovieHeldByResign = true;
		gAppInactive = true;
		gStopFrames = true;
		gStopCountdown = 0;
		return;
	}
	const CHudManager* hud = CHudManager::getInstance();
	const bool minimapHeld = hud != nullptr && hud->isMinimapPressed() && !hud->isMenuInput();
	const bool mapLayout = Player::currentPlayer != nullptr && hud != nullptr &&
						   (hud->getCurrentLayout() == 3 || hud->getCurrentLayout() == 4);
	MenuManager& menus = MenuManager::getInstance();
	if (minimapHeld || mapLayout)
	{
		SoundManager::getInstance()->pauseAll();
		GSMap::SetSkipFade(false);
		StateMachine::GetInstance().PushState(new GSMap());
	}
	else if (!(gMainMenuActive || !menus.hasInGameContent() || gStatusBarShown))
	{
		SoundManager::getInstance()->pauseAll();
		GSMap::SetSkipFade(true);
		menus.closeAllMenus(false);
		StateMachine::GetInstance().PushState(new GSMap());
	}
	if (aurix::AurixIphone* audio = aurix::AurixIphone::getInstance())
		audio->SuspendOutput();
	gAppInactive = true;
	if (gStopAtOnce)
	{
		gStopCountdown = 0;
		gStopFrames = true;
	}
	else
		gStopCountdown = 1;
}

bool Application::onEvent(const lumora::SEvent& event)
{
	bool consumed = false;
	for (lumora::IEventReceiver* receiver : eventReceiverList)
		consumed = receiver->onEvent(event) || consumed;

	EventDispatcher* dispatcher = EventDispatcher::getInstance();
	if (event.EventType == lumora::EET_MOUSE_INPUT_EVENT)
	{
		// Pointer sub-events 2 and 5 are a press and a release of the touch pointer, 7 the wheel.
		const std::int32_t sub = event.MouseInput.Event;
		if (sub == 2 || sub == 5)
			dispatcher->sendEvent(TouchGameEvent(sub == 2, static_cast<std::int16_t>(event.MouseInput.X),
												 static_cast<std::int16_t>(event.MouseInput.Y)));
		else if (sub == lumora::EMIE_MOUSE_WHEEL)
			dispatcher->sendEvent(WheelGameEvent(static_cast<int>(event.MouseInput.Wheel)));
		return true;
	}
	if (event.EventType == lumora::EET_KEY_INPUT_EVENT)
	{
		InputModeManager::getInstance().handleKey(event.KeyInput.Key, event.KeyInput.PressedDown);
		// Key 98 switches material batching, a debug aid.
		lumora::video::IVideoDriver* driver = GetVideoDriver();
		if (event.KeyInput.Key == 98 && event.KeyInput.PressedDown && driver != nullptr)
			driver->setOption(lumora::video::EVDO_BATCHING,
							  !driver->getOption(lumora::video::EVDO_BATCHING));
		dispatcher->sendEvent(KeyGameEvent(event.KeyInput.Key, event.KeyInput.Char, event.KeyInput.PressedDown,
										   event.KeyInput.Shift, event.KeyInput.Control));
		return true;
	}
	return consumed;
}

void Application::ProcessDebugInput()
{
	brix::InputManager& input = GetInputMgr();
	brix::Mouse* mouse = input.GetMouse();
	brix::Keyboard* keyboard = input.GetKeyboard();
	if (mouse == nullptr || keyboard == nullptr)
		return;
	EventDispatcher* dispatcher = EventDispatcher::getInstance();
	if (mouse->GetButton(kMouseWheelUp).state != 0)
		dispatcher->sendEvent(WheelGameEvent(1));
	else if (mouse->GetButton(kMouseWheelDown).state != 0)
		dispatcher->sendEvent(WheelGameEvent(-1));
	if (mouse->GetButton(kMouseLeft).state != 0)
		dispatcher->sendEvent(TouchGameEvent(true, mouse->GetCursor(0).x, mouse->GetCursor(0).y));
	InputModeManager::getInstance().translateDesktopInput();

	for (int binding = 1; binding <= 9; ++binding)
	{
		// The keyboard holds the printable keys from the space on: binding n is the digit key n.
		const brix::InputDevice::Button& k = keyboard->GetButton(static_cast<unsigned>('0' + binding - ' '));
		if (k.state == 0 || k.changed == 0)
			continue;
		WantedLevelManager* wanted = WantedLevelManager::getInstance();
		switch (binding)
		{
		case 2:
			if (device != nullptr)
				device->closeDevice();
			break;
		case 5:
			if (wanted->getLevel() + 1 <= 5)
				wanted->raiseToLevel(wanted->getLevel() + 1);
			break;
		case 6:
			if (wanted->getLevel() - 1 >= 0)
				wanted->setLevel(wanted->getLevel() - 1);
			break;
		case 8:
			ScriptManager::getInstance()->stopAllRunningScripts(131);
			break;
		case 9:
			ScriptManager::getInstance()->restartScripts(-1);
			break;
		default:
			// 1 and 4 are bound to nothing; 3 and 7 wait for the scene cache and the story targets.
			break;
		}
		return;
	}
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
	brix::InputManager& input = GetInputMgr();
	StartupTrace::Record("input manager");
	if (gameFileSystem == nullptr)
		gameFileSystem = new FileSystemBase();
	StartupTrace::Record("game file system");
	if (tiltHandler == nullptr)
		tiltHandler = new TiltInputHandler(input);
	if (touchHandler == nullptr)
		touchHandler = new TouchHandler(input);
	AddUpdatable(tiltHandler);
	AddUpdatable(touchHandler);
	StartupTrace::Record("tilt and touch handlers");

	if (device == nullptr)
		device = lumora::createDeviceEx(this);
	if (device == nullptr)
		lumora::os::Printer::log("Application: no engine device; nothing will be drawn", lumora::ELL_ERROR);
	if (lumora::video::IVideoDriver* driver = GetVideoDriver())
		driver->setOption(lumora::video::EVDO_CREATE_MIP_MAPS, false);
	StartupTrace::Record("engine device");

	AudioFileCallbacks::InstallIntoEngine(device != nullptr ? device->getFileSystem() : nullptr);
	StartupTrace::Record("audio file callbacks");

	SetupDataRoots(device);

	aurix::AurixIphone::getInstance();
	StartupTrace::Record("audio platform");
	lumora::video::IVideoDriver* driver = GetVideoDriver();
	if (driver != nullptr)
		driver->setOrientation(gRotate ? lumora::video::EO_270 : lumora::video::EO_0);
	StartupTrace::Record("driver orientation");
	MenuManager& menus = MenuManager::getInstance();
	menus.setScreenOrientationOption(menus.getScreenOrientationOption());
	StartupTrace::Record("menu orientation option");
	gUseTextureStreaming = true;
	StartupTrace::Record("texture streaming");

	const std::string renderer = GpuStrings::Renderer();
	const char* key = ProfileKeyForRenderer(renderer.c_str());
	SelectPerformanceProfile(key);
	StartupTrace::Record(std::string("profile selected by ") + key);
	LoadPerformanceProfile(kProfilesFile);
	perfConfig = gPerformanceProfileIndex;
	gSelectedPerfConfig = gPerformanceProfileIndex;
	StartupTrace::Record("profile " + std::to_string(gPerformanceProfileIndex) + " loaded");

	if (gTweakGroupGlobals == nullptr)
	{
		gTweakGroupGlobals = new GlobalsTweakGroup(device);
		gTweakGroupPlayer = new PlayerTweakGroup(device);
		gTweakGroupNPCs = new NPCsTweakGroup(device);
		gTweakGroupOptims = new OptimsTweakGroup(device, &gPerformanceProfile.perfFarHighRes, &gPerformanceProfile.perfFarLowRes);
	}
	StartupTrace::Record("tweak groups");

	if (device != nullptr)
		device->setResizeAble(true);
	StartupTrace::Record("resizable");
}

void Application::SetupDataRoots(lumora::IDevice* newDevice)
{
	if (moviePlayer == nullptr)
		moviePlayer = new MPMovieWrapper();
	StartupTrace::Record("movie wrapper");
	gRotate = true;
	const bool scrambled = brix::fs::DoesFileExist(kScrambledMap);
	const char* dataPath = scrambled ? "./_packMacScrambled/" : "./_packMac/";
	if (brix::Fs* roots = brix::fs::GetRoots())
		roots->IphoneOverrideDataPath(dataPath);
	StartupTrace::Record(std::string("data path ") + dataPath);
	brix::fs::SetAlternateDataDir(0, "../Documents");
	StartupTrace::Record("alternate data folder");
	SetupEngine(newDevice);
}

void Application::SetupEngine(lumora::IDevice* newDevice)
{
	if (newDevice != device)
		SetDevice(newDevice);
	StartupTrace::Record("device stored");
	lumora::io::IFileSystem* files = device != nullptr ? device->getFileSystem() : nullptr;
	if (brix::fs::DoesFileExist(kScrambledMap))
	{
		if (brix::Fs* roots = brix::fs::GetRoots())
			roots->SetDataDir("../_packMacScrambled");
		if (files != nullptr)
			files->addObfuscationFileMap("file000000.dat", lumora::io::CObfuscationRule::DefaultKey, "");
		StartupTrace::Record("name map");
	}
	if (files != nullptr)
		files->changeWorkingDirectoryTo("");
	StartupTrace::Record("working directory");

	if (gSaveBatch)
	{
		StartupTrace::Record("batch bake");
		const bool baked = RunBatchBake();
		std::exit(baked ? 0 : 1);
	}

	if (lumora::video::IVideoDriver* driver = GetVideoDriver())
	{
		driver->Flags &= ~kDriverFlag4;
		driver->setOption(lumora::video::EVDO_CREATE_MIP_MAPS, true);
	}
	StartupTrace::Record("driver options");
	if (device != nullptr)
		device->setEventReceiver(this);
	StartupTrace::Record("event receiver");
	WriteSpriteTransform();
	StartupTrace::Record("sprite transform");
	if (controlManager == nullptr)
		controlManager = new CControlManager();
	StartupTrace::Record("control manager");
	stateMachine = &StateMachine::GetInstance();
	StartupTrace::Record("state machine");
	if (stringManager == nullptr)
		stringManager = new StringManager(-1);
	StartupTrace::Record("string manager");
	if (firstStateFactory != nullptr)
		stateMachine->ChangeState(firstStateFactory());
	gExtraFrameSleep = GpuStrings::Version().find(kFastGpuVersion) == std::string::npos;
	StartupTrace::Record("extra frame sleep");
}

bool Application::RunBatchBake()
{
	// Baking needs the scene, collada and batching libraries; without them nothing is written, and
	// an existing batch file is left alone.
	lumora::os::Printer::logf(lumora::ELL_ERROR, "batch bake: cannot bake %s into %s: scene batching is not built",
							  gBdaePath, gBatchPath);
	// A developer runs this from a shell: say it there too, whether or not a logger is installed.
	brix::Console::Println("batch bake: cannot bake %s into %s: scene batching is not built", gBdaePath, gBatchPath);
	return false;
}

void Application::LateInit()
{
	std::vector<char*> languages = GetPreferredLanguages();
	// As the phone did: only a list of two or more picks its first entry; one entry reads as English.
	const int language = languages.size() > 1 ? StringManager::languageIndexFromCode(languages[0]) : 0;
	FreePreferredLanguages(languages);
	StartupTrace::Record("language " + std::to_string(language));
	if (stringManager == nullptr)
		stringManager = new StringManager(-1);
	stringManager->loadLanguage(language);
	stringManager->setLanguage(language);
	StartupTrace::Record("texts");

	CHudManager* hud = CHudManager::create();
	hud->init();
	ScriptManager::getInstance()->initHud();
	StartupTrace::Record("hud");
	AddUpdatable(EventDispatcher::getInstance());
	AddUpdatable(hud);
	StartupTrace::Record("update list");
	if (stateMachine == nullptr)
		stateMachine = &StateMachine::GetInstance();
	AddRenderable(stateMachine->GetRenderInterface());
	StartupTrace::Record("render list");
	lastFrameTime = RealTime();
	std::srand(lastFrameTime);
	StartupTrace::Record("random seed");
	Achievements::load("./Achievements.gmap");
	Achievements::init();
	StartupTrace::Record("achievements");
	FileManager::createInstance();
	StartupTrace::Record("resource names");
	ScriptManager::getInstance()->loadChapterStartup();
	StoryManager::getInstance();
	StartupTrace::Record("chapter start-up and story");
	MenuManager& menus = MenuManager::getInstance();
	menus.init();
	StartupTrace::Record("menus");
	InitSoundManager();
	StartupTrace::Record("sound manager");
	if (!Preferences::load())
	{
		if (gLanguageSetting == 8)
			gLanguageSetting = language;
		menus.setTextsLocked(gLanguageSetting >= kAsianLanguageFirst && gLanguageSetting <= kAsianLanguageLast);
		menus.reloadLanguageTexts(1);
		SoundManager::getInstance()->resetVolumes();
		StartupTrace::Record("preferences defaults");
	}
	else
		StartupTrace::Record("preferences");
	char version[16];
	std::snprintf(version, sizeof(version), "%i.%i.%i", 1, 1, 5);
	SendGameInfo(GetPlatformLanguage(false), version);
	StartupTrace::Record(std::string("game info ") + version);
}

void Application::Update()
{
	if (!gAudioWoken)
	{
		if (aurix::AurixIphone* audio = aurix::AurixIphone::getInstance())
			audio->Initialize();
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
		else if (IsMovieSettled())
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
			StartupTrace::Record("late start-up done");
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
		if (!IsPromotionViewClosed())
			return;
		gPromotionWaiting = false;
		gPromotionReady = IsPromotionDone();
		sounds->resumeAll();
		sounds->playMusicStream(kMusicStream, true);
		return;
	}
	if (!gPromotionReady)
		gPromotionReady = IsPromotionDone();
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

	if (perfConfig != gPerformanceProfileIndex)
	{
		gPerformanceProfileIndex = perfConfig;
		gSelectedPerfConfig = perfConfig;
		LoadPerformanceProfile(kProfilesFile);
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
		SetStatusBarOrientation(gScreenOrientation == 3);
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
				(void)driver->getDrawCall2DCount();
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

void Application::DrawTimingNumbers(lumora::video::IVideoDriver* driver)
{
	DrawDebugFloat(gUpdateAverage, -1, -1, "%.02f");
	DrawDebugFloat(gUpdateAverage + gRenderAverage, 0, -1, "%.02f");
	DrawDebugFloat(gRenderAverage, 1, -1, "%.02f");
	DrawDebugCount(driver->getFPS(), -1, 1, "%02d");
	DrawDebugCount(static_cast<int>(driver->getPrimitiveCountDrawn()), 0, 1, "%05d");
	DrawDebugCount(static_cast<int>(driver->getDrawCallCount()), 1, 1, "%02d");
	// The game-object spawn queue and the player's position come with the world objects; until
	// then the queue is empty and there is no player.
	DrawDebugCount(0, -1, 0, "%03d");
	DrawDebugInt(0, 1, 0, "%04d");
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
	if (gDisplaySpriteFps)
		DrawTimingNumbers(driver);
	ASprite::flushBatch();
	driver->endScene2D();

	MenuManager::getInstance().Draw(machine);
	driver->endScene();
	driver->swapBuffers(0);
	Present();
	gRenderMicros += static_cast<int>(lumora::os::Timer::getMicroSeconds() - t0);
}
