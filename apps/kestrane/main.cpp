// The game's process entry: takes the host's options (--headless, --frames N, --save-frame N FILE,
// ...) out of the arguments, passes the rest on as launch options (-lang, -high, -trace, ...) and
// runs the host loop with the game's delegate. With --virtual-clock the clock jumps to each next
// timer instead of waiting for it, so a scripted headless run goes through its frames at once; as
// that clock cannot see the loading threads, each tick first waits for their work to be done.
// With --dev-start MODE the start-up is tapped past the splash and draws nothing until the first
// in-game frame (DevRun). With --online-base URL the online hub is installed against that service and its main loop turns
// on every tick; without it no hub exists and nothing is contacted. With --promotion-base URL the
// promotion page and the start-up report talk to that service, and the same main loop turns.
#include <cstdio>
#include <string>

#include <brix/AppDelegate.h>
#include <brix/Clock.h>
#include <brix/Globals.h>

#include "Core/BackgroundLoads.h"
#include "Core/FrameStats.h"
#include "Core/HeadlessAudioCapture.h"
#include "Core/GameDelegate.h"
#include "Core/WindowAudioOutput.h"
#include "Game/Dev/DevRun.h"
#include "Hub/TandryHubHost.h"
#include "Promotion/sendInfoInterface.h"
#include "StateMachine/StateMachine.h"
#include "host/Host.h"
#include "host/HostDocuments.h"
#include "host/HostOptions.h"
#include "host/HostSurface.h"
#include "hostloop/HostLoopTicker.h"
#include "hostloop/HostMainLoop.h"
#include "iphone/HostClockBridge.h"
#include "lumora/os/CLogger.h"
#include "lumora/os/Printer.h"

namespace
{

int hostFrameTick()
{
	return host::Host::Get().FrameCount();
}

// A developer script that cannot go on in the world ends the run.
void quitHost()
{
	host::Host::Get().RequestQuit();
}

// --audio-wav: the audio output, pulled before every tick on the run's clock.
HeadlessAudioCapture* gAudioCapture = nullptr;

void pullAudio()
{
	if (gAudioCapture != nullptr)
		gAudioCapture->pull(host::Host::Get().Now());
}

// --online-base: the online hub, whose host-kit main loop turns on every tick of the run's clock.
TandryHubHost gOnlineHub;

// --promotion-base: the promotion's timers and page loads on the same main loop, turned here when
// no hub turns it.
bool gPromotionLoop = false;
host::HostLoopTicker gPromotionTicker;

void tickHostKit()
{
	if (gOnlineHub.installed())
		gOnlineHub.tick(host::Host::Get().Now());
	else if (gPromotionLoop)
		gPromotionTicker.tick(host::Host::Get().Now());
}

void beforeRealTick(void*)
{
	pullAudio();
	tickHostKit();
}

void beforeVirtualTick(void* user)
{
	WaitForBackgroundLoads(user);
	if (GameDelegate* delegate = GameDelegate::GetInstance())
		delegate->WaitForPromotionWork();
	pullAudio();
	tickHostKit();
}

int runWithVirtualClock(GameDelegate& delegate, const host::SHostOptions& options)
{
	brix::ManualClock clock(1000);
	brix::CreateGlobals();
	host::Host& h = host::Host::Get();
	h.Configure(options);
	h.SetClock(brix::MakeHostClock(clock));
	h.SetBeforeTick(&beforeVirtualTick, nullptr);
	return h.Run(&delegate);
}

// A headless run with no frame limit would never end on a machine without a display.
const int kDefaultHeadlessFrames = 600;

} // namespace

int main(int argc, char** argv)
{
	host::SHostOptions options;
	if (!host::ParseHostOptions(argc, argv, options))
		return 2;
	// The developer files are named against the folder the command was typed in, which the
	// start-up leaves: both are opened now, and a bad script stops the game before it starts.
	std::string devError;
	if (!DevRun::getInstance().configure(options.devScript, options.worldTrace, devError))
	{
		std::fprintf(stderr, "%s\n", devError.c_str());
		return 2;
	}
	// --dev-start: the start-up draws nothing and the host taps the splash away.
	if (!options.devStart.empty())
	{
		DevRun::E_START start = DevRun::ES_NONE;
		if (!DevRun::readStart(options.devStart, start, devError))
		{
			std::fprintf(stderr, "%s\n", devError.c_str());
			DevRun::getInstance().reset();
			return 2;
		}
		DevRun::getInstance().setStart(start);
		options.touchScriptPrefix = DevRun::startTouches();
	}
	DevRun::getInstance().setTickSource(&hostFrameTick);
	DevRun::getInstance().setQuitHook(&quitHost);
	// The phone's per-application Documents folder: the user's data folder unless --documents names
	// another, made on the first run.
	options.documentsDir = host::DocumentsFolder(options);
	if (options.documentsDir.empty())
		std::fprintf(stderr, "host: no documents folder (HOME is not set and no --documents DIR); "
							 "the player's files go beside the data\n");
	else if (!host::MakeFolders(options.documentsDir))
		options.documentsDir.clear();
	const bool window = !options.headless && host::HostSurface::HasDisplay();
	if (!window && options.maxFrames < 0)
	{
		options.maxFrames = kDefaultHeadlessFrames;
		std::printf("headless: running %d frames (--frames N to change)\n", kDefaultHeadlessFrames);
	}
	// Opened before the start-up leaves the folder, and so that a path that cannot be written
	// stops the game before its first frame rather than losing the run at its end.
	FrameStats& frameStats = FrameStats::getInstance();
	if (!options.frameStats.empty())
	{
		std::string statsError;
		if (!frameStats.open(host::ResolveAgainst(options.startFolder, options.frameStats), options.maxFrames, statsError))
		{
			std::fprintf(stderr, "%s\n", statsError.c_str());
			DevRun::getInstance().reset();
			return 2;
		}
		frameStats.setTickSource(&hostFrameTick);
	}

	// The phone's console is stderr here: engine warnings and errors are written there.
	lumora::CLogger* logger = new lumora::CLogger(lumora::ELL_WARNING);
	lumora::os::Printer::Logger = logger;

	// Static: the audio engine keeps the capture's output unit until the process ends.
	static HeadlessAudioCapture audioCapture;
	if (!options.audioWav.empty() && audioCapture.begin(host::ResolveAgainst(options.startFolder, options.audioWav)))
		gAudioCapture = &audioCapture;
	// A window without --audio-wav plays through the machine's audio device, on the real clock only:
	// the device's time cannot follow a virtual one, so such a window keeps the headless run's
	// (soundless) engine. Never destroyed: the audio engine's own thread may still look at its unit
	// while the process ends.
	static WindowAudioOutput* windowAudio = nullptr;
	if (window && !options.virtualClock && options.audioWav.empty())
	{
		windowAudio = new WindowAudioOutput();
		if (!windowAudio->begin())
		{
			delete windowAudio;
			windowAudio = nullptr;
		}
	}
	// Without --online-base no hub is installed: the menu's online button only records its press.
	if (!options.onlineBase.empty())
		gOnlineHub.install(options.onlineBase, host::ResolveAgainst(options.startFolder, options.dataDir), options.virtualClock);
	// Without --promotion-base the bridge only records the promotion's calls.
	gPromotionLoop = !options.promotionBase.empty();
	if (gPromotionLoop && !gOnlineHub.installed())
		gPromotionTicker.start(options.virtualClock);
	if (!options.virtualClock && (gAudioCapture != nullptr || gOnlineHub.installed() || gPromotionLoop))
		host::Host::Get().SetBeforeTick(&beforeRealTick, nullptr);

	GameDelegate delegate(argc, argv);
	const int result = options.virtualClock ? runWithVirtualClock(delegate, options)
											: brix::ApplicationMain(argc, argv, delegate, options);

	// The phone kills the process; here the states leave the stack properly while everything they
	// use still exists.
	delegate.ReleaseZebo();
	sendInfoInterface::waitForReport();
	gOnlineHub.uninstall();
	if (gPromotionLoop)
		host::HostMainLoop::Get().reset();
	StateMachine& machine = StateMachine::GetInstance();
	while (machine.GetStateCount() > 0)
		machine.PopState();
	if (gAudioCapture != nullptr)
	{
		gAudioCapture->finish();
		gAudioCapture = nullptr;
	}
	if (windowAudio != nullptr)
		windowAudio->finish();
	if (frameStats.isOpen() && !frameStats.finish())
		std::fprintf(stderr, "frame stats: could not write %s\n", options.frameStats.c_str());
	const int devExit = DevRun::getInstance().getExitCode();
	DevRun::getInstance().reset();
	if (lumora::os::Printer::Logger == logger)
		lumora::os::Printer::Logger = nullptr;
	logger->drop();
	return devExit != 0 ? devExit : result;
}
