#ifndef CORE_APPLICATION_H
#define CORE_APPLICATION_H

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <brix/App.h>

#include "Core/IApplicationFrameObserver.h"
#include "lumora/IDevice.h"
#include "lumora/IEventReceiver.h"

class IUpdatable;
class IRenderable;
class IOverlay;
class State;
class StateMachine;
class StringManager;
class CControlManager;
class FileSystemBase;
class MultiTouchHandler;
class TiltInputHandler;
class MPMovieWrapper;

namespace lumora
{
namespace video
{
class IVideoDriver;
class CTextureManager;
}
}

//! The game's one application object. The framework calls Update on every 1/60 s tick: the first
//! tick runs the deferred start-up, a later one the late start-up, and from then on each tick is
//! one frame step (framework and engine input, every updatable, the state machine, the menus, then
//! the drawing). Lists hold plain pointers it never owns; an object may be listed more than once.
class Application : public brix::App, public lumora::IEventReceiver
{
public:
	//! Makes the one instance; parses the launch options first (see ParseLaunchOptions).
	friend Application* CreateApplication(int argc, char** argv);

	~Application() override;

	//! The single instance, null before CreateApplication.
	static Application* GetInstance() { return sInstance; }

	// brix::App
	bool Init(brix::CreationSettings& settings) override;
	void Destroy() override;
	//! Platform events by kind (the top byte is ignored): became active, will resign active and the
	//! two landscape orientations; every other kind does nothing. Answers false always.
	bool HandleEvent(brix::Event event, void* data) override;
	void Update() override;
	void BeginProfilerEvent(const char* name) override {}
	void EndProfilerEvent() override {}

	//! Engine events: every listed receiver first, then the application's own handling.
	bool onEvent(const lumora::SEvent& event) override;

	lumora::IDevice* GetDevice() const { return device.get(); }
	lumora::video::IVideoDriver* GetVideoDriver() const;
	lumora::video::CTextureManager* GetTextureManager() const;
	//! Size of the driver's current render target; 0 x 0 without a driver.
	void GetScreenSize(int& w, int& h) const;
	void GetScreenCenter(int& x, int& y) const;
	//! Render-target size relative to 480 x 320.
	void GetScreenScale(float& sx, float& sy) const;
	//! The current language, numbered for the platform views (which swap Spanish and Italian and
	//! know no language above Japanese unless keepAll).
	int GetPlatformLanguage(bool keepAll) const;
	void SetDrawScene(bool draw) { drawScene = draw; }
	bool IsDrawScene() const { return drawScene; }
	StringManager* GetStringManager() const { return stringManager.get(); }
	MPMovieWrapper* GetMovieWrapper() const { return moviePlayer.get(); }
	MultiTouchHandler* GetTouchHandler() const { return touchHandler.get(); }
	FileSystemBase* GetGameFileSystem() const { return gameFileSystem.get(); }
	CControlManager* GetControlManager() const { return controlManager.get(); }

	// List operations; null is ignored, removal takes out every occurrence.
	void AddUpdatable(IUpdatable* obj);
	void RemoveUpdatable(IUpdatable* obj);
	void AddRenderable(IRenderable* obj);
	void RemoveRenderable(IRenderable* obj);
	//! Keeps the list sorted by layer; equal layers keep their insertion order.
	void AddOverlay(IOverlay* obj);
	void RemoveOverlay(IOverlay* obj);
	//! The overlays in drawing order.
	const std::list<IOverlay*>& GetOverlays() const { return overlayList; }
	void AddEventReceiver(lumora::IEventReceiver* obj);
	void RemoveEventReceiver(lumora::IEventReceiver* obj);

	//! Loads and lists the sound manager once.
	void InitSoundManager();

	//! The start-up that runs on the first tick: input handlers, the device, the audio file hooks,
	//! the data roots and engine (ending with the logo state), the GPU's performance profile and
	//! the animation streaming budget.
	void DeferredInit();
	//! The movie wrapper, the screen rotation and the data folder ("./_packMacScrambled/" when
	//! its name map exists, else "./_packMac/"); ends with SetupEngine.
	void SetupDataRoots(lumora::IDevice* device);
	//! The name map, the driver flags, the event receiver, the sprite transform, the control and
	//! string managers and the first state; in batch-bake mode the bake, then the process ends.
	void SetupEngine(lumora::IDevice* device);
	//! The start-up that runs once the logo movie has been held long enough: language and texts,
	//! HUD, scripts, resources, menus, sounds, preferences and the promotion report.
	void LateInit();
	//! Developer mode: bakes the scene gBdaePath into the batch container gBatchPath. False when
	//! it could not; an older container is then left as it was.
	bool RunBatchBake();
	//! One frame (after the late start-up).
	//! One tick of the application: what Update does, measured by the frame statistics.
	void Tick();
	void StepFrame();
	void UpdateFrame(int dt);
	void RenderFrame();
	//! The update and render averages and the driver's frame numbers, drawn by the 2D pass while
	//! the tweak "display sprite fps" is set.
	void DrawTimingNumbers(lumora::video::IVideoDriver* driver);
	//! Desktop debug bindings (only the host's debug input feeds keyboard and mouse): mouse wheel
	//! and left button as game events; keys 1 to 9 (the first pressed this frame acts): 2 quits,
	//! 5 and 6 raise and lower the wanted level, 8 finishes and 9 restarts the story scripts.
	void ProcessDebugInput();

	//! Uses the given device (one reference taken) in place of making one; for tests and tools.
	void SetDevice(lumora::IDevice* newDevice);
	//! The state the deferred start-up changes to first; defaults to the logo state.
	void SetFirstStateFactory(State* (*factory)()) { firstStateFactory = factory; }
	//! Hears the frame's ordered steps from now on; null stops. Not owned.
	void SetFrameObserver(IApplicationFrameObserver* observer) { frameObserver = observer; }

	std::uint32_t GetLastFrameTime() const { return lastFrameTime; }
	void SetLastFrameTime(std::uint32_t time) { lastFrameTime = time; }

	//! Parses the launch options into the start-up globals (no application needed).
	static void ParseLaunchOptions(int argc, char** argv);

	//! Forgets the instance without deleting it (for tests that make several applications).
	static void ForgetInstance() { sInstance = nullptr; }

protected:
	Application();

private:
	//! The stages of the start-up, each one of the operations above.
	enum E_STARTUP_STAGE
	{
		ESS_DEFERRED,
		ESS_DATA_ROOTS,
		ESS_ENGINE,
		ESS_LATE
	};

	//! What a start-up step leaves in the trace: nothing, its name, or its name and a detail.
	using StepTrace = std::optional<std::string>;

	//! One step of the start-up, in the order the steps run.
	struct SStartupStep
	{
		E_STARTUP_STAGE stage;
		const char* name;
		StepTrace (*run)(Application& app);
	};

	//! Every step of the start-up, stage by stage.
	static const SStartupStep* StartupSteps(std::size_t& count);
	//! Runs the steps of one stage in order, each followed by its trace record.
	void RunStartupStage(E_STARTUP_STAGE stage);

	//! Real time of the device timer (ms), 0 without a device.
	std::uint32_t RealTime() const;
	void HandleOrientation(int gameOrientation);
	void HandleBecameActive();
	void HandleWillResign();

	// The parts of the frame step, in the order it runs them.
	//! False while the promotion view, a stop or the online view holds the frame step back.
	bool PlatformViewsLetFrameRun();
	void PumpInputAndEngineEvents();
	void ApplyPerformanceConfig();
	//! The capped frame time since the last step, with the timing averages brought up to date.
	int MeasureFrameTime(std::uint32_t now);
	void CountDownStop(int dt);
	void ResumeSoundsAndMusic();

	std::list<IUpdatable*> updateList;
	std::list<IRenderable*> renderList;
	std::list<IOverlay*> overlayList;
	// The lists as a frame found them, reused from frame to frame.
	std::vector<IUpdatable*> updateSnapshot;
	std::vector<IRenderable*> renderSnapshot;
	std::vector<IOverlay*> overlaySnapshot;
	std::list<lumora::IEventReceiver*> eventReceiverList;
	// Declared first of the owned objects, so it is released after them.
	boost::intrusive_ptr<lumora::IDevice> device;
	std::unique_ptr<FileSystemBase> gameFileSystem;
	std::unique_ptr<MultiTouchHandler> touchHandler;
	std::unique_ptr<TiltInputHandler> tiltHandler;
	std::unique_ptr<MPMovieWrapper> moviePlayer;
	StateMachine* stateMachine = nullptr; // the global machine, not owned
	std::unique_ptr<StringManager> stringManager;
	std::unique_ptr<CControlManager> controlManager;
	bool onlineViewWasUp = false;
	std::uint32_t lastFrameTime = 0;
	bool drawScene = false;
	bool soundManagerPending = true;
	bool soundStarted = false;

	State* (*firstStateFactory)() = nullptr;
	IApplicationFrameObserver* frameObserver = nullptr;
	void reportFrameStep(E_APPLICATION_FRAME_STEP step);
	// The device the data-root and engine stages were given; only set while they run.
	lumora::IDevice* stagedDevice = nullptr;
	// The language the late start-up read from the platform; its defaults use it too.
	int startupLanguage = 0;
	// Time of the last allocator check of the update pass; 0 until the first pass records it.
	bool memCheckStarted = false;
	std::uint32_t memCheckTime = 0;

	static Application* sInstance;
};

//! Makes the one application; the framework's delegate calls it on the first activation.
Application* CreateApplication(int argc, char** argv);

class TweakGroup;
// The debug tweak groups the deferred start-up builds; the application's destructor releases them.
extern TweakGroup* gTweakGroupGlobals;
extern TweakGroup* gTweakGroupPlayer;
extern TweakGroup* gTweakGroupNPCs;
extern TweakGroup* gTweakGroupOptims;

#endif
