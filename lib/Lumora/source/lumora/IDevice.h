#ifndef LUMORA_IDEVICE_H
#define LUMORA_IDEVICE_H

#include <cstdint>
#include <deque>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/SCreationParameters.h"
#include "lumora/SEvent.h"
#include "lumora/core/IObject.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/video/CVideoModeList.h"

namespace lumora
{
class CTimer;
class CLogger;
class IEventReceiver;
class IOSOperator;

namespace video
{
class IVideoDriver;
class C2DDriver;
}
namespace gui
{
class IGUIEnvironment;
class ICursorControl;
}
namespace scene
{
class ISceneManager;
}
namespace collada
{
class CResFileManager;
class CAnimationStreamingManager;
}

//! The engine's root object: owns the video driver and what hangs off it (2D driver, GUI, scene),
//! the file system, the timer and the cursor control, and runs a queue of input events through the
//! user receiver, then the GUI, then the scene. Everything here is platform-neutral; the concrete
//! device binds it to the framework. Starts with one reference, owned by its creator.
class IDevice : public IObject
{
public:
	//! Copies the parameters, runs the engine's start-up steps, makes the timer and takes over the
	//! installed logger.
	explicit IDevice(const SCreationParameters& parameters);
	// Inline, so the interface has no key function: the engine libraries below the device hold
	// IDevice pointers and get its type information without linking the device.
	~IDevice() override { releaseOwned(); }

	virtual void yield() = 0;
	//! Sleeps; with pauseTimer the engine clock does not advance meanwhile.
	virtual void sleep(std::uint32_t milliseconds, bool pauseTimer) = 0;
	virtual video::CVideoModeList* getVideoModeList() { return &VideoModeList; }
	virtual void setWindowCaption(const wchar_t* text) = 0;
	virtual bool isWindowActive() const = 0;
	virtual bool isWindowFocused() const = 0;
	virtual bool isWindowMinimized() const = 0;
	virtual bool isFullscreen() const { return CreationParams.Fullscreen; }
	//! Always R5G6B5 (pixel format 5), whatever the settings say.
	virtual std::int32_t getColorFormat() const { return kColorFormatR5G6B5; }
	virtual void closeDevice() = 0;
	virtual void setResizeAble(bool resizable) = 0;
	virtual void setScreenCapture(bool capture) {}
	//! The end of a frame, called by the GL drivers' buffer swap; nothing here, the host presents.
	virtual void flush() {}
	//! The platform's share of run; answers true.
	virtual bool runImpl() = 0;

	//! Delivers every queued event, then runs runImpl and answers its result.
	bool run();

	//! Queues an event for the next run.
	void postEvent(const SEvent& event) { EventQueue.push_back(event); }
	std::size_t getQueuedEventCount() const { return EventQueue.size(); }

	//! Stores the user receiver and hands it to the logger and the GUI.
	void setEventReceiver(IEventReceiver* receiver);
	IEventReceiver* getEventReceiver() const { return UserReceiver; }

	//! Makes the 2D driver over the video driver, then the GUI and the scene manager through the factory.
	void createGUIAndScene();

	video::IVideoDriver* getVideoDriver() const { return VideoDriver; }
	video::C2DDriver* get2DDriver() const { return Driver2D; }
	gui::IGUIEnvironment* getGUIEnvironment() const { return GUIEnvironment; }
	scene::ISceneManager* getSceneManager() const { return SceneManager; }
	io::IFileSystem* getFileSystem() const { return FileSystem.get(); }
	CTimer* getTimer() const { return Timer; }
	gui::ICursorControl* getCursorControl() const { return CursorControl; }
	collada::CResFileManager* getResFileManager() const { return ResFileManager; }
	collada::CAnimationStreamingManager* getAnimationStreamingManager() const { return AnimationStreamingManager; }
	const SCreationParameters& getCreationParameters() const { return CreationParams; }

	static constexpr std::int32_t kColorFormatR5G6B5 = 5;

private:
	//! Drops what the device owns, in the order the engine tears down.
	void releaseOwned();

protected:
	collada::CResFileManager* ResFileManager = nullptr;
	collada::CAnimationStreamingManager* AnimationStreamingManager = nullptr;
	video::IVideoDriver* VideoDriver = nullptr;
	video::C2DDriver* Driver2D = nullptr;
	gui::IGUIEnvironment* GUIEnvironment = nullptr;
	scene::ISceneManager* SceneManager = nullptr;
	CTimer* Timer = nullptr;
	gui::ICursorControl* CursorControl = nullptr;
	IEventReceiver* UserReceiver = nullptr;          // not owned
	CLogger* Logger = nullptr;                       // one reference
	IOSOperator* Operator = nullptr;                 // never set here
	boost::intrusive_ptr<io::IFileSystem> FileSystem;
	scene::ISceneManager* SceneEventOverride = nullptr;
	video::CVideoModeList VideoModeList;
	SCreationParameters CreationParams;
	std::deque<SEvent> EventQueue;
};

} // namespace lumora

#endif
