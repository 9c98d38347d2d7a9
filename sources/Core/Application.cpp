/*
 * Drives the game from launch to shutdown: it parses launch options, brings the engine and the
 * managers up in stages, and turns each Update into one tick. The first tick runs the deferred
 * start-up; later ones hold until the logo movie has settled, run the late start-up and from then
 * on step frames that pump input, update and draw. Resign and activation events steer these ticks
 * through global flags. Other objects take part by registering in lists of plain pointers, so they
 * must unregister before they die.
 */
#include "Core/Application.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>

#include <brix/Clock.h>
#include <brix/Event.h>
#include <brix/Fs.h>
#include <brix/Keyboard.h>
#include <brix/Mouse.h>
#include <brix/Thread.h>

#include "aurix/ios/AurixIphone.h"
#include "host/Host.h"
#include "Core/AppGlobals.h"
#include "Core/AudioFileCallbacks.h"
#include "Core/BatchBake.h"
#include "Core/DataPackNotice.h"
#include "Core/GpuStrings.h"
#include "Core/IOverlay.h"
#include "Core/FrameStats.h"
#include "Core/IRenderable.h"
#include "Core/IUpdatable.h"
#include "Core/LifeCycleGlobals.h"
#include "Core/PlatformBridge.h"
#include "Core/SpriteTransform.h"
#include "Core/StartupTrace.h"
#include "Data/ASprite/ASprite.h"
#include "Data/Text/StringManager.h"
#include "Game/Achievements/Achievements.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/ControlHandlers/InputModeManager.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/ControlHandlers/TiltInputHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/Map.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/LumoraExtensions/CCustomZidFactory.h"
#include "Game/Menus/MenuManager.h"
#include "menufx/MenuFX.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/Persistence/Preferences.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Dev/DevRun.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSLogo.h"
#include "Game/States/GSMap.h"
#include "Game/Story/StoryManager.h"
#include "IO/Audio/SoundManager.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "lumora/CBrixDevice.h"
#include "lumora/collada/CAnimationStreamingManager.h"
#include "lumora/io/CObfuscationRule.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/os/CTimer.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneManager.h"
#include "lumora/video/IVideoDriver.h"
#include "memory/TrackedAllocator.h"
#include "Movie/MovieInterface.h"
#include "Movie/MPMovieWrapper.h"
#include "StateMachine/StateMachine.h"
#include "Utils/Res/FileManager.h"
#include "Utils/Tweak/DebugNumberPrinter.h"
#include "Utils/Tweak/GlobalsTweakGroup.h"
#include "Utils/Tweak/NPCsTweakGroup.h"
#include "Utils/Tweak/OptimsTweakGroup.h"
#include "Utils/Tweak/PlayerTweakGroup.h"

Application* Application::sInstance = nullptr;

// The four are created together by the "tweak groups" step, which tests only this first one for
// null, and are deleted together by the destructor. Creating or deleting one alone would break
// that test.
TweakGroup* gTweakGroupGlobals = nullptr;
TweakGroup* gTweakGroupPlayer = nullptr;
TweakGroup* gTweakGroupNPCs = nullptr;
TweakGroup* gTweakGroupOptims = nullptr;

const char* const ApplicationFrameStepNames[EAFS_COUNT] = {"menus update", "input modes 3D", "input modes 2D",
	"menus draw"};

namespace
{
// Frame time is capped so a stall never advances the game by more than this in one step.
constexpr int kMaxFrameTimeMs = 100;
// How long the settled logo movie is held before the late start-up runs: this limit where
// multitasking is supported, the shorter one below otherwise.
constexpr std::uint32_t kHoldMultitaskMs = 7500;
constexpr std::uint32_t kHoldMs = 1000;
constexpr int kStopCountdownMs = 4000;
constexpr std::uint32_t kMemCheckPeriodMs = 4000;
constexpr int kMusicStream = 13;
constexpr std::int32_t kBatchIndexRangeLimit = 96;
// The draw calls the current tick submitted, for the frame statistics.
std::uint32_t gFrameDrawCalls = 0;
// What cached animation segments may take.
constexpr std::int32_t kAnimationStreamingBudget = 0x60000;

const char* const kProfilesFile = "./PhonePerformanceProfiles.gmap";
const char* const kScrambledMap = "../_packMacScrambled/file000000.dat";
const char* const kScrambledDataPath = "./_packMacScrambled/";
const char* const kPlainDataPath = "./_packMac/";
const char* const kScrambledDataDir = "../_packMacScrambled";
const char* const kNameMapFile = "file000000.dat";
// A GL_VERSION of this GPU keeps the frame step from sleeping after each update.
const char* const kFastGpuVersion = "IMGSGX535";
constexpr std::uint32_t kDriverFlag4 = 0x10u;
// Mouse buttons of the desktop bindings.
constexpr unsigned kMouseLeft = 0;
constexpr unsigned kMouseWheelUp = 3;
constexpr unsigned kMouseWheelDown = 4;
// Pointer sub-events of the engine: a press and a release of the touch pointer.
constexpr std::int32_t kPointerPressed = 2;
constexpr std::int32_t kPointerReleased = 5;
// The debug key that switches material batching.
constexpr std::int32_t kBatchingKey = 98;
constexpr int kDebugStopCode = 131;
// Digits 1 to 9 are the debug bindings; slot 0 unused.
constexpr int kDebugDigitCount = 10;
// Which digits were down at the last debug-input step.
bool gDebugDigitHeld[kDebugDigitCount] = {};
constexpr int kGameVersion[3] = {1, 1, 5};

// std::list::remove drops every occurrence, so an object added twice is gone after one removal. It
// also invalidates iterators to the removed entries, which matters to a loop that is walking the
// same list.
template <class T>
void removeAll(std::list<T*>& list, T* obj)
{
	if (obj != nullptr)
		list.remove(obj);
}

// The dash is required and case is ignored: "-Trace" matches the name "trace".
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

bool isScrambledPack()
{
	return brix::fs::DoesFileExist(kScrambledMap);
}

// The frame pacing's sleeps give the phone's GPU its time. On the virtual clock no time passes in
// them (the clock jumps to the next frame whatever happens), so a scripted run leaves them out
// and goes at the machine's pace; the frame statistics still count the step as idle.
void paceFrame(unsigned milliseconds)
{
	if (brix::Clock::Get().IsSystem())
		brix::Thread::Sleep(milliseconds);
	FrameStats::getInstance().markIdle();
}
} // namespace

void Application::reportFrameStep(E_APPLICATION_FRAME_STEP step)
{
	if (frameObserver != nullptr)
		frameObserver->stepRan(step);
}

void Application::ParseLaunchOptions(int argc, char** argv)
{
	// Only these four are put back before parsing. The other options keep the value they had, so a
	// second call does not undo an option given to the first.
	gLoadBatch = true;
	gBatchPath = "rezar.bdae";
	gLanguageSetting = kLanguageNotSet;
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
			// An argument that begins with a dash is left for the next round: "-loadBatch -rotate"
			// keeps the default path and still turns on rotation.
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
		else if (isOption(arg, "nullDriver"))
			gNullVideoDriver = true;
		else if (isOption(arg, "high"))
			perfConfig = 2;
		else if (isOption(arg, "low"))
			perfConfig = 0;
		else if (isOption(arg, "trace"))
			StartupTrace::SetPrinting(true);
		else if (isOption(arg, "lang"))
		{
			// Without a name the setting stays as it was, and a following option is still parsed
			// in the next round.
			if (!hasValue(i, argc, argv) || argv[i + 1][0] == '-')
				continue;
			const char* name = argv[++i];
			// English is set first as the fallback: a name that matches no entry of LanguageNames
			// leaves it in place.
			gLanguageSetting = ELANG_ENGLISH;
			for (int l = 0; l < ELANG_COUNT; ++l)
			{
				if (strcasecmp(name, LanguageNames[l]) == 0)
					gLanguageSetting = l;
			}
		}
	}
}

Application* CreateApplication(int argc, char** argv)
{
	// The options are static state, parsed before the object exists, so the constructor and the
	// start-up steps already find them.
	Application::ParseLaunchOptions(argc, argv);
	return new Application();
}

Application::Application() : brix::App(brix::CREATION_DEFAULT), firstStateFactory(makeLogoState)
{
	sInstance = this;
}

Application::~Application()
{
	// Destroy normally frees the managers; it never runs on the phone, so the owners make sure.
	// The menu movie lets go of the driver while the device is still held.
	MenuManager::getInstance().shutdown();
	// The cinematic HUD the start-up made: its skip button listens to the game's dispatcher.
	ScriptManager::getInstance()->releaseHud();
	// The update list holds plain pointers, so the handlers leave it before their owners free
	// them. A handler that was never made is null, which RemoveUpdatable ignores.
	RemoveUpdatable(touchHandler.get());
	RemoveUpdatable(tiltHandler.get());
	for (TweakGroup** group : {&gTweakGroupGlobals, &gTweakGroupPlayer, &gTweakGroupNPCs, &gTweakGroupOptims})
	{
		delete *group;
		*group = nullptr;
	}
	FileManager::destroyInstance();
	Achievements::release();
	// Taken off the list before destroy, while getInstance can still answer the pointer that was
	// registered.
	RemoveUpdatable(CHudManager::getInstance());
	CHudManager::destroy();
	// Another application may have been constructed since and taken the pointer; then it is left
	// alone.
	if (sInstance == this)
		sInstance = nullptr;
}

bool Application::Init(brix::CreationSettings& settings)
{
	// Before anything reads data, so the missing-file warnings that follow have their reason.
	DataPackNotice::WarnIfMissing();
	// strncpy writes no terminator when the text fills the space it is given, so the last byte is
	// set separately.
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
	// Without this test, closing before the sound step had run would call into a sound manager
	// that was never set up.
	if (soundStarted)
		SoundManager::getInstance()->stopMusicStream();
	Vehicle::resetSoundCallbacks();
	StateMachine& machine = StateMachine::GetInstance();
	// States are popped one by one while the level, the menus, the texts and the device still
	// exist, so a state can use them as it leaves.
	while (machine.GetStateCount() > 0)
		machine.PopState();
	// The level comes down while the engine it was built on is still there.
	GS3DStuff::UnloadLevel();
	// The map's texture leaves the texture manager while the driver is still there.
	Map::destroyInstance();
	MenuManager::getInstance().shutdown();
	stringManager.reset();
	controlManager.reset();
	brix::App::Destroy();
}

bool Application::HandleEvent(brix::Event event, void* data)
{
	switch (brix::GetEventKind(event))
	{
	case brix::EVENT_ORIENTATION_LANDSCAPE_LEFT:
		HandleOrientation(kScreenTurned270);
		break;
	case brix::EVENT_ORIENTATION_LANDSCAPE_RIGHT:
		HandleOrientation(kScreenTurned90);
		break;
	case brix::GetEventKind(brix::EVENT_BECAME_ACTIVE):
		HandleBecameActive();
		break;
	case brix::GetEventKind(brix::EVENT_WILL_RESIGN_ACTIVE):
		HandleWillResign();
		break;
	default:
		break;
	}
	return false;
}

void Application::HandleOrientation(int gameOrientation)
{
	if (!gAutoRotate)
		return;
	// The HUD is created in the late stage, so before that the orientation is applied without
	// asking the HUD or the scripts.
	if (!gLateInitDone)
	{
		GS3DStuff::SetOrientation(gameOrientation);
		return;
	}
	const CHudManager* hud = CHudManager::getInstance();
	// A turn that arrives while the minimap is held, or during a cinematic, is dropped. It is not
	// stored, so the screen keeps its orientation until the next orientation event.
	if (hud != nullptr && hud->isMinimapPressed() && !hud->isInputBlocked())
		return;
	if (ScriptManager::getInstance()->isInCinematic())
		return;
	GS3DStuff::SetOrientation(gameOrientation);
	if (MenuManager::getInstance().hasInGameContent() && gStatusBarShown)
		ShowStatusBar(gScreenOrientation == kScreenTurned270);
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
	// Raised by a resign that came while the logo movie was requested but not yet preloaded. A new
	// logo state then begins that stage again.
	if (gRestartToLogo)
	{
		StateMachine::GetInstance().ChangeState(new GSLogo());
		gRestartToLogo = false;
	}
	if (IsMoviePlayingWithHiddenControls())
	{
		// Lowering the hold flag matters as much as resuming: while it is up, Tick does not resume
		// the movie.
		ResumeMovie();
		gMovieHeldByResign = false;
	}
	// This comes after the audio output was resumed above, so the game's sounds stay paused behind
	// the view. PlatformViewsLetFrameRun brings them back once a tick has seen the view up and a
	// later one finds it gone.
	if (IsOnlineViewUp())
	{
		SoundManager* sounds = SoundManager::getInstance();
		sounds->pauseAll();
		sounds->stopMusicStream();
		const int language = stringManager != nullptr ? stringManager->getCurrentLanguage() : ELANG_ENGLISH;
		StartTandryOnMainThread(ToPlatformLanguage(language));
		onlineClosedByActivation = false;
	}
	// Clearing all three undoes both kinds of resign, the one that stopped frames at once and the
	// one still counting down.
	gAppInactive = false;
	gStopCountdown = 0;
	gStopFrames = false;
}

void Application::HandleWillResign()
{
	if (!gLateInitDone)
	{
		// A movie that is not preloaded yet cannot simply be paused and resumed, so
		// HandleBecameActive is told to start the logo state afresh.
		if (IsMovieRequested() && !IsMoviePreloaded())
			gRestartToLogo = true;
		PauseMovie();
		// Keeps Tick from resuming the movie while the application is in the background.
		gMovieHeldByResign = true;
		gAppInactive = true;
		gStopFrames = true;
		gStopCountdown = 0;
		return;
	}
	// The two targeting layouts show the map.
	const CHudManager* hud = CHudManager::getInstance();
	// The same test that HandleOrientation uses: a pressed minimap counts only while the HUD's
	// input is not blocked.
	const bool minimapHeld = hud != nullptr && hud->isMinimapPressed() && !hud->isInputBlocked();
	const bool mapLayout = Player::currentPlayer != nullptr && hud != nullptr &&
						   (hud->isTargetingLayoutCurrent() || hud->isCameraTargetingLayoutCurrent());
	MenuManager& menus = MenuManager::getInstance();
	if (minimapHeld || mapLayout)
	{
		SoundManager::getInstance()->pauseAll();
		GSMap::SetSkipFade(false);
		StateMachine::GetInstance().PushState(new GSMap());
	}
	else if (!(gMainMenuActive || !menus.hasInGameContent() || gStatusBarShown))
	{
		// Reached only when the main menu is down, in-game content is there and the status bar is
		// hidden. In the remaining cases no state is pushed and only the audio output is
		// suspended.
		SoundManager::getInstance()->pauseAll();
		GSMap::SetSkipFade(true);
		menus.closeAllMenus(false);
		StateMachine::GetInstance().PushState(new GSMap());
	}
	if (aurix::AurixIphone* audio = aurix::AurixIphone::getInstance())
		audio->SuspendOutput();
	gAppInactive = true;
	// Zero stands for "no countdown", so the delayed stop starts at 1. CountDownStop then adds
	// frame times to it until the limit is passed.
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
	// The call stands to the left of ||, so each receiver gets the event even after another has
	// consumed it. The live list is walked here, not a copy, so a receiver must not remove itself
	// from within onEvent.
	for (lumora::IEventReceiver* receiver : eventReceiverList)
		consumed = receiver->onEvent(event) || consumed;

	EventDispatcher* dispatcher = EventDispatcher::getInstance();
	if (event.EventType == lumora::EET_MOUSE_INPUT_EVENT)
	{
		const std::int32_t sub = event.MouseInput.Event;
		if (sub == kPointerPressed || sub == kPointerReleased)
			dispatcher->sendEvent(PointerGameEvent(sub == kPointerPressed, static_cast<std::int16_t>(event.MouseInput.X),
												   static_cast<std::int16_t>(event.MouseInput.Y)));
		else if (sub == lumora::EMIE_MOUSE_WHEEL)
			dispatcher->sendEvent(WheelGameEvent(static_cast<std::int32_t>(event.MouseInput.Wheel)));
		// Mouse and key events answer true whatever the receivers said; the collected result
		// counts only for other event types.
		return true;
	}
	if (event.EventType == lumora::EET_KEY_INPUT_EVENT)
	{
		InputModeManager::getInstance().handleKey(event.KeyInput.Key, event.KeyInput.PressedDown);
		// A debug aid.
		lumora::video::IVideoDriver* driver = GetVideoDriver();
		// Each press flips the option, since the new value is the negation of the one read from
		// the driver. Releases are ignored, or a single stroke would flip it twice.
		if (event.KeyInput.Key == kBatchingKey && event.KeyInput.PressedDown && driver != nullptr)
			driver->setOption(lumora::video::EVDO_BATCHING, !driver->getOption(lumora::video::EVDO_BATCHING));
		dispatcher->sendEvent(KeyGameEvent(event.KeyInput.Key, static_cast<std::int32_t>(event.KeyInput.Char),
										   event.KeyInput.PressedDown, event.KeyInput.Shift, event.KeyInput.Control));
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
	// The wheel is read as two buttons. If both are set in one frame, the upward one wins and a
	// single event is sent.
	if (mouse->GetButton(kMouseWheelUp).state != 0)
		dispatcher->sendEvent(WheelGameEvent(1));
	else if (mouse->GetButton(kMouseWheelDown).state != 0)
		dispatcher->sendEvent(WheelGameEvent(-1));
	// This tests the button's state, not a change, so a press event goes out on each frame while
	// the button is held. Releases are not sent from here but from onEvent.
	if (mouse->GetButton(kMouseLeft).state != 0)
		dispatcher->sendEvent(PointerGameEvent(true, mouse->GetCursor(0).x, mouse->GetCursor(0).y));
	// Keys reach every run; the cheat and spawn keys only one started with debug input.
	const bool debugKeys = host::Host::Get().Options().debugInput;
	InputModeManager& modes = InputModeManager::getInstance();
	modes.setDebugKeys(debugKeys);
	modes.translateDesktopInput(*dispatcher, input);

	// The keyboard's changed flag stays up while a key is held: a held digit would restart the
	// scripts every frame. Each binding acts in the frame its key went down.
	bool wentDown[kDebugDigitCount] = {};
	// The held digits are recorded before the debugKeys test, so the record stays current even
	// while the bindings are off. The button index counts from the space character: digit 5 is 53
	// - 32 = 21.
	for (int binding = 1; binding < kDebugDigitCount; ++binding)
	{
		// The keyboard holds the printable keys from the space on: binding n is the digit key n.
		const bool down = keyboard->GetButton(static_cast<unsigned>('0' + binding - ' ')).state != 0;
		wentDown[binding] = down && !gDebugDigitHeld[binding];
		gDebugDigitHeld[binding] = down;
	}
	if (!debugKeys)
		return;
	// The lowest digit that went down wins. The return at the end of the loop body drops any other
	// digit pressed in the same frame, and as it is now marked held it does not act later either.
	for (int binding = 1; binding < kDebugDigitCount; ++binding)
	{
		if (!wentDown[binding])
			continue;
		WantedLevelManager* wanted = WantedLevelManager::getInstance();
		switch (binding)
		{
		case 2:
			if (device != nullptr)
				device->closeDevice();
			break;
		case 5:
			// A step past either end is ignored here and in the next case, so these keys keep the
			// level between 0 and kMaxLevel.
			if (wanted->getLevel() + 1 <= WantedLevelManager::kMaxLevel)
				wanted->raiseToLevel(wanted->getLevel() + 1);
			break;
		case 6:
			if (wanted->getLevel() - 1 >= 0)
				wanted->setLevel(wanted->getLevel() - 1);
			break;
		case 8:
			ScriptManager::getInstance()->stopAllRunningScripts(kDebugStopCode);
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
	// Without a driver both stay 0, and the centre and the scale derived from them are 0 as well.
	// A caller that divides by any of these must check first.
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
	// The shift halves and rounds down: a width of 480 gives 240, a width of 481 also 240.
	x >>= 1;
	y >>= 1;
}

void Application::GetScreenScale(float& sx, float& sy) const
{
	int w, h;
	GetScreenSize(w, h);
	// The scale is relative to a 480 by 320 layout: a 960 by 640 target gives 2 on both axes, a
	// 1024 by 768 one about 2.13 and 2.4.
	sx = static_cast<float>(w) / 480.0f;
	sy = static_cast<float>(h) / 320.0f;
}

int Application::GetPlatformLanguage(bool keepAll) const
{
	int language = stringManager != nullptr ? stringManager->getCurrentLanguage() : ELANG_ENGLISH;
	// Languages that come after Japanese in the enumeration are reported as English, unless
	// keepAll asks for the real one.
	if (language > ELANG_JAPANESE && !keepAll)
		language = ELANG_ENGLISH;
	return ToPlatformLanguage(language);
}

void Application::AddUpdatable(IUpdatable* obj)
{
	// Duplicates are not checked: an object added twice is updated twice in one frame.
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
	// Sorting on each insertion lets RenderFrame walk the list from the front and draw lower
	// layers first. The layer is read only here, so a GetLayer result that changes later has no
	// effect until another overlay is added.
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
	// Clearing the flag at the end of the block keeps a later call from loading the sounds and
	// registering the manager again. Such a call only sets soundStarted, which Destroy reads.
	if (soundManagerPending)
	{
		SoundManager* sounds = SoundManager::getInstance();
		sounds->loadSounds();
		Vehicle::setupSoundCallbacks();
		AddUpdatable(sounds);
		soundManagerPending = false;
	}
	soundStarted = true;
}

void Application::SetDevice(lumora::IDevice* newDevice)
{
	device = newDevice;
}

std::uint32_t Application::RealTime() const
{
	// Until a device with a timer exists, the engine's static timer answers, so time can be asked
	// for at any point of the start-up.
	if (device != nullptr && device->getTimer() != nullptr)
		return device->getTimer()->getRealTime();
	return lumora::os::Timer::getRealTime();
}

// The whole start-up, stage by stage, in the order of its steps. A step answers what the trace
// keeps of it: nothing (std::nullopt), its name (an empty detail) or its name and a detail.
const Application::SStartupStep* Application::StartupSteps(std::size_t& count)
{
	using lumora::video::IVideoDriver;
	// Rows of a stage run in table order, and many depend on earlier ones. The stages are nested,
	// not consecutive: a deferred row calls SetupDataRoots, whose last row calls SetupEngine. The
	// rows from "audio platform" to "resizable" therefore run after the data-roots and engine
	// stages have finished. The late stage runs on its own, from Tick.
	static const SStartupStep kSteps[] = {
		// DeferredInit
		{ESS_DEFERRED, "input manager", [](Application& app) -> StepTrace {
			 app.GetInputMgr();
			 return "";
		 }},
		{ESS_DEFERRED, "game file system", [](Application& app) -> StepTrace {
			 if (app.gameFileSystem == nullptr)
				 app.gameFileSystem = std::make_unique<FileSystemBase>();
			 return "";
		 }},
		{ESS_DEFERRED, "tilt and touch handlers", [](Application& app) -> StepTrace {
			 if (app.tiltHandler == nullptr)
				 app.tiltHandler = std::make_unique<TiltInputHandler>(app.GetInputMgr());
			 if (app.touchHandler == nullptr)
				 app.touchHandler = std::make_unique<MultiTouchHandler>(app.GetInputMgr());
			 app.AddUpdatable(app.tiltHandler.get());
			 app.AddUpdatable(app.touchHandler.get());
			 return "";
		 }},
		{ESS_DEFERRED, "engine device", [](Application& app) -> StepTrace {
			 // The game's factory installs itself before main; naming it here also keeps it in the link.
			 if (lumora::CZidFactory::getInstance() != &CCustomZidFactory::instance)
				 lumora::os::Printer::log("Application: another engine factory is installed; the device runs without "
										  "the game's file system and scene manager",
										  lumora::ELL_WARNING);
			 if (app.device == nullptr)
			 {
				 // The view keeps its context; only the engine's driver is the null one.
				 int& driverType = app.GetCreationSettings().driverType;
				 const int viewDriverType = driverType;
				 if (gNullVideoDriver)
					 driverType = 0;
				 app.device.reset(lumora::createDeviceEx(&app), false);
				 driverType = viewDriverType;
			 }
			 if (app.device == nullptr)
				 lumora::os::Printer::log("Application: no engine device; nothing will be drawn", lumora::ELL_ERROR);
			 if (IVideoDriver* driver = app.GetVideoDriver())
				 driver->setOption(lumora::video::EVDO_CREATE_MIP_MAPS, false);
			 return "";
		 }},
		{ESS_DEFERRED, "audio file callbacks", [](Application& app) -> StepTrace {
			 AudioFileCallbacks::InstallIntoEngine(app.device != nullptr ? app.device->getFileSystem() : nullptr);
			 return "";
		 }},
		{ESS_DEFERRED, nullptr, [](Application& app) -> StepTrace {
			 // Runs the next two stages to their end before the rows below. The row has no name
			 // and answers nothing, as the rows it starts leave their own entries.
			 app.SetupDataRoots(app.device.get());
			 return std::nullopt;
		 }},
		{ESS_DEFERRED, "audio platform", [](Application&) -> StepTrace {
			 aurix::AurixIphone::getInstance();
			 return "";
		 }},
		{ESS_DEFERRED, "driver orientation", [](Application& app) -> StepTrace {
			 // By now the "data path" row has set gRotate, because the data-roots stage ran from
			 // an earlier row, so the driver is given EO_270. Moving this row above that one would
			 // change the result.
			 if (IVideoDriver* driver = app.GetVideoDriver())
				 driver->setOrientation(gRotate ? lumora::video::EO_270 : lumora::video::EO_0);
			 return "";
		 }},
		{ESS_DEFERRED, "menu orientation option", [](Application&) -> StepTrace {
			 MenuManager& menus = MenuManager::getInstance();
			 menus.setScreenOrientationOption(menus.getScreenOrientationOption());
			 return "";
		 }},
		{ESS_DEFERRED, "texture streaming", [](Application&) -> StepTrace {
			 gUseTextureStreaming = true;
			 return "";
		 }},
		{ESS_DEFERRED, "profile selected by", [](Application&) -> StepTrace {
			 const std::string renderer = GpuStrings::Renderer();
			 const char* key = ProfileKeyForRenderer(renderer.c_str());
			 SelectPerformanceProfile(key);
			 return key;
		 }},
		{ESS_DEFERRED, "profile loaded", [](Application&) -> StepTrace {
			 LoadPerformanceProfile(kProfilesFile);
			 // Both are brought in line with the profile that was loaded. Otherwise
			 // ApplyPerformanceConfig would see a difference on the first frame and load a profile
			 // again.
			 perfConfig = gPerformanceProfileIndex;
			 gSelectedPerfConfig = gPerformanceProfileIndex;
			 return std::to_string(gPerformanceProfileIndex);
		 }},
		{ESS_DEFERRED, "tweak groups", [](Application& app) -> StepTrace {
			 if (gTweakGroupGlobals == nullptr)
			 {
				 lumora::IDevice* device = app.device.get();
				 gTweakGroupGlobals = new GlobalsTweakGroup(device);
				 gTweakGroupPlayer = new PlayerTweakGroup(device);
				 gTweakGroupNPCs = new NPCsTweakGroup(device);
				 gTweakGroupOptims = new OptimsTweakGroup(device, &gPerformanceProfile.perfFarHighRes, &gPerformanceProfile.perfFarLowRes);
			 }
			 return "";
		 }},
		{ESS_DEFERRED, "animation streaming budget", [](Application&) -> StepTrace {
			 using lumora::collada::CAnimationStreamingManager;
			 if (CAnimationStreamingManager* streaming = CAnimationStreamingManager::Instance)
			 {
				 streaming->setMaximumCacheSize(kAnimationStreamingBudget);
				 streaming->checkMemoryUsage();
			 }
			 return "";
		 }},
		{ESS_DEFERRED, "resizable", [](Application& app) -> StepTrace {
			 if (app.device != nullptr)
				 app.device->setResizeAble(true);
			 return "";
		 }},

		// SetupDataRoots
		{ESS_DATA_ROOTS, "movie wrapper", [](Application& app) -> StepTrace {
			 if (app.moviePlayer == nullptr)
				 app.moviePlayer = std::make_unique<MPMovieWrapper>();
			 return "";
		 }},
		{ESS_DATA_ROOTS, "data path", [](Application&) -> StepTrace {
			 gRotate = true;
			 // The "name map" row asks the same question about the same file, so the path chosen
			 // here and the map loaded there belong together.
			 const char* dataPath = isScrambledPack() ? kScrambledDataPath : kPlainDataPath;
			 if (brix::Fs* roots = brix::fs::GetRoots())
				 roots->IphoneOverrideDataPath(dataPath);
			 return dataPath;
		 }},
		{ESS_DATA_ROOTS, "alternate data folder", [](Application&) -> StepTrace {
			 brix::fs::SetAlternateDataDir(0, "../Documents");
			 return "";
		 }},
		// Where the saves, preferences, profile and trophies go (the host chose it at launch).
		{ESS_DATA_ROOTS, "documents folder", [](Application&) -> StepTrace {
			 const brix::Fs* roots = brix::fs::GetRoots();
			 return std::string(roots != nullptr ? roots->GetHomeDir() : "");
		 }},
		{ESS_DATA_ROOTS, nullptr, [](Application& app) -> StepTrace {
			 // A step receives only the application, so the device handed to a stage travels in
			 // stagedDevice. SetupEngine clears it when its stage is done.
			 app.SetupEngine(app.stagedDevice);
			 return std::nullopt;
		 }},

		// SetupEngine
		{ESS_ENGINE, "device stored", [](Application& app) -> StepTrace {
			 // In the normal start this is the device made in the deferred stage and nothing
			 // changes. A caller that passes SetupEngine a different device replaces the stored
			 // one here, before the rows below use it.
			 if (app.stagedDevice != app.device)
				 app.SetDevice(app.stagedDevice);
			 return "";
		 }},
		{ESS_ENGINE, "name map", [](Application& app) -> StepTrace {
			 if (!isScrambledPack())
				 return std::nullopt;
			 if (brix::Fs* roots = brix::fs::GetRoots())
				 roots->SetDataDir(kScrambledDataDir);
			 lumora::io::IFileSystem* files = app.device != nullptr ? app.device->getFileSystem() : nullptr;
			 // A missing device or file system counts as a map that did not load. The start-up
			 // goes on either way, and the trace entry shows which case it was.
			 const bool loaded =
				 files != nullptr && files->addObfuscationFileMap(kNameMapFile, lumora::io::CObfuscationRule::DefaultKey, "");
			 return loaded ? kNameMapFile : "not loaded";
		 }},
		{ESS_ENGINE, "working directory", [](Application& app) -> StepTrace {
			 if (app.device != nullptr && app.device->getFileSystem() != nullptr)
				 app.device->getFileSystem()->changeWorkingDirectoryTo("");
			 return "";
		 }},
		{ESS_ENGINE, "batch bake", [](Application& app) -> StepTrace {
			 if (!gSaveBatch)
				 return std::nullopt;
			 // exit does not return, so a bake run never reaches the rows below: no first state
			 // and no frames. The process ends with 0 when the bake succeeded and 1 when it
			 // failed.
			 std::exit(app.RunBatchBake() ? 0 : 1);
		 }},
		{ESS_ENGINE, "driver options", [](Application& app) -> StepTrace {
			 if (IVideoDriver* driver = app.GetVideoDriver())
			 {
				 driver->Flags &= ~kDriverFlag4;
				 // Turns on again what the "engine device" row switched off, so the option is off
				 // only for the rows between the two.
				 driver->setOption(lumora::video::EVDO_CREATE_MIP_MAPS, true);
			 }
			 return "";
		 }},
		{ESS_ENGINE, "event receiver", [](Application& app) -> StepTrace {
			 if (app.device != nullptr)
				 app.device->setEventReceiver(&app);
			 return "";
		 }},
		{ESS_ENGINE, "sprite transform", [](Application&) -> StepTrace {
			 WriteSpriteTransform();
			 return "";
		 }},
		{ESS_ENGINE, "control manager", [](Application& app) -> StepTrace {
			 if (app.controlManager == nullptr)
				 app.controlManager = std::make_unique<CControlManager>();
			 return "";
		 }},
		{ESS_ENGINE, "state machine", [](Application& app) -> StepTrace {
			 app.stateMachine = &StateMachine::GetInstance();
			 return "";
		 }},
		{ESS_ENGINE, "string manager", [](Application& app) -> StepTrace {
			 if (app.stringManager == nullptr)
				 app.stringManager = std::make_unique<StringManager>(-1);
			 return "";
		 }},
		// The first state says itself that it runs.
		{ESS_ENGINE, "first state", [](Application& app) -> StepTrace {
			 // Needs the "state machine" row above, which fills in stateMachine. With a null
			 // factory no state is started.
			 if (app.firstStateFactory != nullptr)
				 app.stateMachine->ChangeState(app.firstStateFactory());
			 return std::nullopt;
		 }},
		{ESS_ENGINE, "extra frame sleep", [](Application&) -> StepTrace {
			 gExtraFrameSleep = GpuStrings::Version().find(kFastGpuVersion) == std::string::npos;
			 return "";
		 }},

		// LateInit
		{ESS_LATE, "language", [](Application& app) -> StepTrace {
			 std::vector<char*> languages = GetPreferredLanguages();
			 // As the phone did: only a list of two or more picks its first entry; one entry reads as English.
			 app.startupLanguage = languages.size() > 1 ? StringManager::languageIndexFromCode(languages[0]) : ELANG_ENGLISH;
			 // Freed only after the first entry has been turned into an index; the codes must not
			 // be read past this point.
			 FreePreferredLanguages(languages);
			 return std::to_string(app.startupLanguage);
		 }},
		{ESS_LATE, "texts", [](Application& app) -> StepTrace {
			 if (app.stringManager == nullptr)
				 app.stringManager = std::make_unique<StringManager>(-1);
			 app.stringManager->loadLanguage(app.startupLanguage);
			 // A false answer leads to English. When English itself was the language that failed,
			 // a second attempt could not do better and is left out.
			 if (!app.stringManager->setLanguage(app.startupLanguage) && app.startupLanguage != ELANG_ENGLISH)
			 {
				 // No texts for the device's language: English rather than no texts at all.
				 app.stringManager->loadLanguage(ELANG_ENGLISH);
				 app.stringManager->setLanguage(ELANG_ENGLISH);
			 }
			 // The statistics show their numbers in the language's form.
			 Achievements::setNumberFormat([](int value, bool currency) -> std::string {
				 // Looked up on each call instead of being captured, so the formatter falls back
				 // to plain digits once the application or its string manager is gone.
				 const Application* current = Application::GetInstance();
				 if (current == nullptr || current->GetStringManager() == nullptr)
					 return std::to_string(value);
				 return current->GetStringManager()->formatNumber(value, false, currency);
			 });
			 return "";
		 }},
		{ESS_LATE, "hud", [](Application&) -> StepTrace {
			 CHudManager::create()->init();
			 ScriptManager::getInstance()->initHud();
			 return "";
		 }},
		{ESS_LATE, "update list", [](Application& app) -> StepTrace {
			 // New entries go to the back, and the list order is the update order. Among the
			 // objects registered by the start-up, the tilt and touch handlers come first, then
			 // the dispatcher, the HUD and, some rows below, the sound manager.
			 app.AddUpdatable(EventDispatcher::getInstance());
			 app.AddUpdatable(CHudManager::getInstance());
			 return "";
		 }},
		{ESS_LATE, "render list", [](Application& app) -> StepTrace {
			 if (app.stateMachine == nullptr)
				 app.stateMachine = &StateMachine::GetInstance();
			 app.AddRenderable(app.stateMachine->GetRenderInterface());
			 return "";
		 }},
		{ESS_LATE, "random seed", [](Application& app) -> StepTrace {
			 // Besides seeding, this gives the first frame a starting point to measure from. The
			 // rest of the late stage counts towards that frame, which MeasureFrameTime caps at
			 // 100 ms.
			 app.lastFrameTime = app.RealTime();
			 std::srand(app.lastFrameTime);
			 return "";
		 }},
		{ESS_LATE, "achievements", [](Application&) -> StepTrace {
			 Achievements::load("./Achievements.gmap");
			 Achievements::linkDependencies();
			 return "";
		 }},
		{ESS_LATE, "resource names", [](Application&) -> StepTrace {
			 FileManager::createInstance();
			 return "";
		 }},
		{ESS_LATE, "chapter start-up and story", [](Application&) -> StepTrace {
			 ScriptManager::getInstance()->loadChapterStartup();
			 StoryManager::createInstance();
			 return "";
		 }},
		{ESS_LATE, "menus", [](Application&) -> StepTrace {
			 MenuManager::getInstance().init();
			 return "";
		 }},
		{ESS_LATE, "sound manager", [](Application& app) -> StepTrace {
			 app.InitSoundManager();
			 return "";
		 }},
		{ESS_LATE, "preferences", [](Application& app) -> StepTrace {
			 // When preferences were read, they decide and the row ends here. The lines below
			 // apply only without them, and even then a language given by -lang stays, because
			 // only the "not set" marker is replaced.
			 if (Preferences().load(Preferences::getFileName()))
				 return "read";
			 if (gLanguageSetting == kLanguageNotSet)
				 gLanguageSetting = app.startupLanguage;
			 MenuManager& menus = MenuManager::getInstance();
			 menus.setAsianLanguage(gLanguageSetting >= ELANG_JAPANESE && gLanguageSetting <= ELANG_CHINESE);
			 menus.reloadLanguageTexts(true);
			 SoundManager::getInstance()->resetVolumes();
			 return "defaults";
		 }},
		{ESS_LATE, "game info", [](Application& app) -> StepTrace {
			 char version[16];
			 std::snprintf(version, sizeof(version), "%i.%i.%i", kGameVersion[0], kGameVersion[1], kGameVersion[2]);
			 SendGameInfo(app.GetPlatformLanguage(false), version);
			 return std::string(version);
		 }},
	};
	count = sizeof(kSteps) / sizeof(kSteps[0]);
	return kSteps;
}

void Application::RunStartupStage(E_STARTUP_STAGE stage)
{
	std::size_t count = 0;
	const SStartupStep* steps = StartupSteps(count);
	for (std::size_t i = 0; i < count; ++i)
	{
		// The whole table is walked for each stage and foreign rows are skipped. A step may start
		// another stage from inside this loop, because the table is constant and the loop's state
		// is local.
		if (steps[i].stage != stage)
			continue;
		const StepTrace trace = steps[i].run(*this);
		// Recorded after the step has run, so a step that ends the process leaves no entry. A
		// detail is appended after a space: "profile loaded" with the detail "2" becomes "profile
		// loaded 2".
		if (trace && steps[i].name != nullptr)
			StartupTrace::Record(trace->empty() ? std::string(steps[i].name) : std::string(steps[i].name) + " " + *trace);
	}
}

void Application::DeferredInit()
{
	RunStartupStage(ESS_DEFERRED);
}

void Application::SetupDataRoots(lumora::IDevice* newDevice)
{
	stagedDevice = newDevice;
	RunStartupStage(ESS_DATA_ROOTS);
}

void Application::SetupEngine(lumora::IDevice* newDevice)
{
	stagedDevice = newDevice;
	RunStartupStage(ESS_ENGINE);
	// Later stages work with the stored device, so the hand-over pointer is dropped here and
	// cannot outlast the device it names.
	stagedDevice = nullptr;
}

void Application::LateInit()
{
	RunStartupStage(ESS_LATE);
}

bool Application::RunBatchBake()
{
	return BatchBake::Run(device.get(), gBdaePath, gBatchPath);
}

void Application::Update()
{
	FrameStats& stats = FrameStats::getInstance();
	stats.beginFrame();
	// Zeroed before the tick, so a tick that returns before drawing reports 0 draw calls and not
	// the count of the frame before.
	gFrameDrawCalls = 0;
	Tick();
	stats.endFrame(gFrameDrawCalls);
}

void Application::Tick()
{
	// The flag is set even when there is no audio platform, so the initialisation is tried once
	// and not on each tick. It comes before the deferred start-up in the same tick.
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
	// A resign before the late start-up raises gMovieHeldByResign and the activation lowers it.
	// Without that test the movie would start again on the next tick, behind whatever covers the
	// application.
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
			// The first tick that finds the movie settled only notes the time. With a limit of
			// 1000 ms and a start at 5000, the late stage runs on the first tick from 6001 on. The
			// unsigned difference stays right when the clock wraps.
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
			// The menus are initialised by LateInit, so these elements can only be hidden after
			// it. Each lookup is tested, as there may be no menu movie.
			if (MenuFX* fx = MenuManager::getInstance().getMenuFX())
				fx->SetVisible("KoreanRating", false);
			if (MenuFX* fx = MenuManager::getInstance().getMenuFX())
				fx->SetVisible("KoreanChart", false);
			gLateInitDone = true;
			StartupTrace::Record("late start-up done");
		}
	}

	// Also entered in the tick that has just finished the late start-up, which thus steps the
	// first frame at once unless a movie is playing. The base class update is left to
	// PumpInputAndEngineEvents here; the call at the end serves only the ticks before.
	if (gLateInitDone)
	{
		if (!IsMoviePlaying())
			StepFrame();
		return;
	}
	brix::App::Update();
}

void Application::ResumeSoundsAndMusic()
{
	SoundManager* sounds = SoundManager::getInstance();
	sounds->resumeAll();
	sounds->playMusicStream(kMusicStream, true);
}

bool Application::PlatformViewsLetFrameRun()
{
	// Asked before the stop flag and the online view, so while the promotion is open neither of
	// them is looked at.
	if (gPromotionWaiting)
	{
		if (!IsPromotionViewClosed())
			return false;
		// The tick that sees the promotion view closed only brings the sounds back.
		gPromotionWaiting = false;
		gPromotionReady = IsPromotionDone();
		ResumeSoundsAndMusic();
		return false;
	}
	// The view may close before its page has finished its work, so the question is asked again on
	// each frame until the answer is yes.
	if (!gPromotionReady)
		gPromotionReady = IsPromotionDone();
	if (gStopFrames)
		return false;
	if (IsOnlineViewUp())
	{
		// Remembered so that the first frame allowed to run after the view has gone brings the
		// sounds back, and does so once.
		onlineViewWasUp = true;
		return false;
	}
	if (onlineViewWasUp)
	{
		ResumeSoundsAndMusic();
		onlineViewWasUp = false;
	}
	return true;
}

void Application::PumpInputAndEngineEvents()
{
	MemCheck();
	if (gMainThreadSleepEveryFrame >= 1)
		paceFrame(static_cast<unsigned>(gMainThreadSleepEveryFrame));
	brix::App::Update();
	if (device != nullptr)
		device->run();
	ProcessDebugInput();
}

void Application::ApplyPerformanceConfig()
{
	// Compared on each frame, so a new perfConfig written anywhere takes effect on the next step.
	// The index is stored before the load, because the load is given only the file name.
	if (perfConfig == gPerformanceProfileIndex)
		return;
	gPerformanceProfileIndex = perfConfig;
	gSelectedPerfConfig = perfConfig;
	LoadPerformanceProfile(kProfilesFile);
}

int Application::MeasureFrameTime(std::uint32_t now)
{
	// The monotonic clock never runs back, but a wrapped or reset timer must not give a negative step.
	const int dt = std::clamp(static_cast<int>(static_cast<std::int32_t>(now - lastFrameTime)), 0, kMaxFrameTimeMs);
	gStatFrames += 1;
	gStatMillis += dt;
	// The window closes once the capped frame times add up to more than 1000 ms. Each average is
	// microseconds divided by frames and then by milliseconds: 101000 microseconds over 20 frames
	// and 1010 ms give 101000 / 20 / 1010 = 5.
	if (gStatMillis > 1000)
	{
		gUpdateAverage = static_cast<float>(gUpdateMicros) / static_cast<float>(gStatFrames) / static_cast<float>(gStatMillis);
		gRenderAverage = static_cast<float>(gRenderMicros) / static_cast<float>(gStatFrames) / static_cast<float>(gStatMillis);
		gUpdateMicros = gRenderMicros = gStatFrames = gStatMillis = 0;
	}
	return dt;
}

void Application::CountDownStop(int dt)
{
	if (gStopCountdown == 0)
		return;
	// The count begins at 1, so with steps of 100 ms it reaches 4001 after 40 frames and passes
	// the limit. Zeroing it then keeps a finished countdown from being taken for a running one.
	gStopCountdown += dt;
	if (gStopCountdown > kStopCountdownMs)
	{
		gStopCountdown = 0;
		gStopFrames = true;
	}
}

void Application::StepFrame()
{
	// A return here leaves lastFrameTime alone, so the next frame measures the whole pause, and
	// the cap in MeasureFrameTime cuts it to 100 ms.
	if (!PlatformViewsLetFrameRun())
		return;
	PumpInputAndEngineEvents();
	ApplyPerformanceConfig();

	StateMachine& machine = StateMachine::GetInstance();
	// Taken before the update and stored in lastFrameTime at the end, so the time this frame
	// spends on updating, sleeping and drawing is part of the next step.
	const std::uint32_t now = RealTime();
	const State* topBefore = machine.GetTopState();
	// The pointer alone would miss a change that ends with the same state on top, or with a new
	// state at the old address. The count catches those.
	const unsigned changesBefore = machine.GetChangeCount();
	const int dt = MeasureFrameTime(now);
	UpdateFrame(dt);
	if (gExtraFrameSleep)
		paceFrame(5);
	CountDownStop(dt);

	// A state change during the update draws nothing this tick rather than a half-switched frame.
	if (machine.GetTopState() == topBefore && machine.GetChangeCount() == changesBefore)
	{
		// While a delayed stop is counting down, the game goes on updating but nothing is drawn.
		if (gStopCountdown == 0)
			RenderFrame();
		if (gAddSleepTime)
			paceFrame(66);
	}
	// The trace's frame-end rows see what this frame drew, whatever state is on top.
	DevRun::getInstance().endFrame();
	lastFrameTime = now;

	// Asked again here because the update above may have opened one of these views; the status bar
	// is then left to it.
	if (!gPromotionWaiting && !IsOnlineViewUp())
		SetStatusBarOrientation(gScreenOrientation == kScreenTurned270);
}

void Application::UpdateFrame(int dt)
{
	const std::int64_t t0 = lumora::os::Timer::getMicroSeconds();
	// A copy, so an updatable may add or remove objects (itself included) during its Update; kept
	// between frames so that taking it allocates nothing once it is big enough.
	std::vector<IUpdatable*>& updates = updateSnapshot;
	updates.assign(updateList.begin(), updateList.end());
	for (IUpdatable* obj : updates)
	{
		// Skips an object that was removed earlier in this same pass and may already be freed. An
		// object added during the pass is not in the copy and gets its first update on the next
		// frame.
		if (std::find(updateList.begin(), updateList.end(), obj) != updateList.end())
			obj->Update(static_cast<double>(dt));
	}
	FrameStats& stats = FrameStats::getInstance();
	stats.markStep(FrameStats::ES_OBJECTS_UPDATE);
	StateMachine& machine = StateMachine::GetInstance();
	machine.Update(static_cast<double>(dt));
	stats.markStep(FrameStats::ES_STATES_UPDATE);
	// Comes after the machine's own update, so the menus see a state change made in this frame.
	MenuManager::getInstance().update(machine);
	reportFrameStep(EAFS_MENUS_UPDATE);
	stats.markStep(FrameStats::ES_MENUS_UPDATE);

	const std::uint32_t now = RealTime();
	if (!memCheckStarted)
	{
		// The first frame only notes the time, so the first periodic check comes more than 4000 ms
		// later. The period is restarted whether or not printMem lets the check run.
		memCheckStarted = true;
		memCheckTime = now;
	}
	else if (now - memCheckTime > kMemCheckPeriodMs)
	{
		memCheckTime = now;
		if (printMem)
			MemCheck();
	}
	// Adds to a sum over many frames, which MeasureFrameTime turns into an average and sets back
	// to zero.
	gUpdateMicros += static_cast<int>(lumora::os::Timer::getMicroSeconds() - t0);
}

void Application::DrawTimingNumbers(lumora::video::IVideoDriver* driver)
{
	// The three averages are the update, the sum of both, and the render: with 2 and 3 they read
	// 2.00, 5.00 and 3.00.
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
	// This and the other early returns add nothing to gRenderMicros and leave the frame's
	// draw-call count at 0.
	if (!machine.IsTopRenderable())
		return;
	// Used up only when the top state can be drawn and no stop is pending, so the number counts
	// frames that would otherwise have gone on towards drawing.
	if (gRenderSkipFrames >= 1)
	{
		--gRenderSkipFrames;
		return;
	}
	lumora::video::IVideoDriver* driver = GetVideoDriver();
	if (driver == nullptr)
		return;
	FrameStats& stats = FrameStats::getInstance();
	// A developer start draws nothing before its first in-game frame; the scene's animators (the
	// particles among them) still step, so the town starts as it would after frames it drew.
	if (DevRun::getInstance().drawsNothingYet())
	{
		// device needs no test here or further down: the driver came from it, and a null driver
		// has already returned.
		if (lumora::scene::ISceneManager* scene = device->getSceneManager())
			scene->update(lumora::scene::ISceneManager::kTimeFromEngineTimer, false);
		return;
	}

	driver->BatchIndexRangeLimit = kBatchIndexRangeLimit;
	// Has to be set before clearBuffers, which fills the colour buffer with it.
	driver->setClearColor(lumora::video::SColor(0, 0, 0, 255));
	driver->beginScene();
	driver->clearBuffers(lumora::video::ECB_COLOR | lumora::video::ECB_DEPTH);

	if (lumora::scene::ISceneManager* scene = device->getSceneManager())
	{
		// The scene is animated even when drawScene is off, so switching it on again shows the
		// present state and not an old one.
		scene->update(lumora::scene::ISceneManager::kTimeFromEngineTimer, false);
		stats.markStep(FrameStats::ES_SCENE_ANIMATE);
		if (drawScene)
			scene->drawAll();
	}
	stats.markStep(FrameStats::ES_SCENE_DRAW);
	// A copy, so an object may register or unregister others while it draws. Unlike UpdateFrame,
	// the loop does not look back at the live list: an object removed during this pass is still
	// rendered and must stay alive until the loop ends.
	renderSnapshot.assign(renderList.begin(), renderList.end());
	for (IRenderable* obj : renderSnapshot)
		obj->Render();

	InputModeManager::getInstance().render3D();
	reportFrameStep(EAFS_INPUT_MODES_3D);
	GS3DStuff::DrawDebugLines();
	ASprite::clearBatch();
	stats.markStep(FrameStats::ES_RENDERABLES);

	driver->beginScene2D();
	InputModeManager::getInstance().render2D();
	reportFrameStep(EAFS_INPUT_MODES_2D);
	// Overlays follow the input modes in rising layer order, as AddOverlay sorted them. The
	// state's own overlay, the script layer and the timing numbers come after, in that order.
	overlaySnapshot.assign(overlayList.begin(), overlayList.end());
	for (IOverlay* obj : overlaySnapshot)
		obj->Render2D();
	machine.RenderOverlay();
	// The script layer draws the mission layer too.
	ScriptManager::getInstance()->draw();
	if (gDisplaySpriteFps)
		DrawTimingNumbers(driver);
	// The sprite batch was cleared before the 2D part began and has to be flushed before that part
	// ends, or sprites still waiting in it would miss this pass.
	ASprite::flushBatch();
	driver->endScene2D();
	stats.markStep(FrameStats::ES_HUD_2D);

	MenuManager::getInstance().render();
	reportFrameStep(EAFS_MENUS_DRAW);
	stats.markStep(FrameStats::ES_MENUS_DRAW);
	driver->endScene();
	// Read after the menus have drawn, so their calls are included. The driver counts 2D calls
	// separately, so the two numbers are added: 120 and 35 give 155 for the frame statistics.
	gFrameDrawCalls = driver->getDrawCallCount() + driver->getDrawCall2DCount();
	driver->swapBuffers(0);
	Present();
	stats.markStep(FrameStats::ES_PRESENT);
	gRenderMicros += static_cast<int>(lumora::os::Timer::getMicroSeconds() - t0);
}
