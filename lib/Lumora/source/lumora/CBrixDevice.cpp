/*
 * Binds the engine's device to a brix application. Construction runs in a fixed order: the
 * application's creation settings become the base class's parameters, then come the file system
 * and cursor control, then the video driver, and the GUI and scene only if a driver was made.
 * createDeviceEx wraps this and turns a missing driver into a null result. After that, each run()
 * of the base class ends in runImpl, which ticks the clock and compares the window size with the
 * last one accepted.
 */
#include "lumora/CBrixDevice.h"

#include <brix/App.h>
#include <brix/Thread.h>

#include "lumora/CZidFactory.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/os/CTimer.h"
#include "lumora/os/Printer.h"
#include "lumora/video/DriverCreators.h"
#include "lumora/video/EDriverTypes.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{

CBrixDevice::CCursorControl::CCursorControl(brix::Mouse* mouse, CBrixDevice* device, std::int32_t width,
											std::int32_t height)
	: Mouse(mouse), Device(device), Width(width), Height(height)
{
}

void CBrixDevice::CCursorControl::setPosition(const core::position2d<float>& position)
{
	// The casts cut towards zero: 0.5 of a width of 801 is 400.5, which becomes pixel 400.
	setPosition(static_cast<int>(position.X * static_cast<float>(Width)),
				static_cast<int>(position.Y * static_cast<float>(Height)));
}

void CBrixDevice::CCursorControl::setPosition(const core::position2d<int>& position)
{
	setPosition(position.X, position.Y);
}

core::position2d<int> CBrixDevice::CCursorControl::getPosition()
{
	// Nothing on this platform feeds the framework's mouse, so in practice this is the origin.
	if (Mouse == nullptr)
		return core::position2d<int>(0, 0);
	const brix::InputDevice::Cursor& cursor = Mouse->GetCursor(0);
	return core::position2d<int>(cursor.x, cursor.y);
}

core::position2d<float> CBrixDevice::CCursorControl::getRelativePosition()
{
	const core::position2d<int> p = getPosition();
	// A zero width or height is replaced by 1, so the division below stays defined.
	const float w = Width != 0 ? static_cast<float>(Width) : 1.0f;
	const float h = Height != 0 ? static_cast<float>(Height) : 1.0f;
	return core::position2d<float>(static_cast<float>(p.X) / w, static_cast<float>(p.Y) / h);
}

namespace
{
SCreationParameters parametersFrom(brix::App* app)
{
	// Runs as the argument of the base constructor, before any CBrixDevice member exists, so it
	// works from app alone. A null app yields the default parameters.
	SCreationParameters p;
	if (app == nullptr)
		return p;
	const brix::CreationSettings& s = app->GetCreationSettings();
	p.Bits = s.pixelSize;
	p.ZBufferBits = s.zBufferSize;
	p.Fullscreen = s.isFullScreen;
	p.Stencilbuffer = s.useStencilbuffer;
	p.Vsync = s.waitVSync;
	p.WindowWidth = s.windowWidth;
	p.WindowHeight = s.windowHeight;
	p.AntiAliasOn = s.antiAliasSetting != 0;
	p.AntiAliasLevel = s.antiAliasSetting == 1 ? 1 : (s.antiAliasSetting == 2 ? 2 : 0);
	p.Buffering = s.bufferingMode != 0 ? 1 : 0;
	p.EventReceiver = nullptr;
	p.WindowId = app->GetPlatformInfos().hWindow;
	p.DriverType = CBrixDevice::chooseDriverType(s.driverType);
	return p;
}
} // namespace

std::int32_t CBrixDevice::chooseDriverType(int bits)
{
	// Bit 0 allows an ES 1.1 context, bit 1 an ES 2.0 one; the higher bits are other platforms' choices.
	if ((bits & 3) == 0)
	{
		// With neither low bit set, any of bits 2 to 4 wins over the exact test for 32: 4 and 36
		// both give EDT_OGLES2_ALT, 32 gives EDT_DIRECT3D9, and 0 or 64 gives EDT_NULL.
		if (bits & 0x1C)
			return video::EDT_OGLES2_ALT;
		return bits == 32 ? video::EDT_DIRECT3D9 : video::EDT_NULL;
	}
	// Compares the whole value, not just the low bits: 3 gives EDT_OGLES2_ALT, while 7 fails here
	// and gives EDT_OGLES2 below.
	if (bits == 3)
		return video::EDT_OGLES2_ALT;
	if (bits & 2)
		return video::EDT_OGLES2;
	return video::EDT_OGLES1;
}

CBrixDevice::CBrixDevice(brix::App* app) : IDevice(parametersFrom(app)), App(app)
{
	if (App != nullptr)
	{
		// Must come before createDriver(), which hands FileSystem.get() to the OpenGL drivers.
		FileSystem = CZidFactory::getInstance()->createFileSystem(App->GetFs());
		CursorControl = new CCursorControl(App->GetInputMgr().GetMouse(0), this, CreationParams.WindowWidth,
										   CreationParams.WindowHeight);
	}
	createDriver();
	if (VideoDriver != nullptr)
		createGUIAndScene();
}

void CBrixDevice::createDriver()
{
	switch (CreationParams.DriverType)
	{
	case video::EDT_NULL:
		VideoDriver = video::createNullDriver(this);
		break;
	case video::EDT_OGLES2_ALT:
	case video::EDT_OGLES2:
		VideoDriver = video::createOpenGLES2Driver(CreationParams, FileSystem.get(), this, getPlatformInfo());
		if (VideoDriver != nullptr)
			break;
		// A failed ES 2.0 driver is not final: control falls into the ES 1.1 case, and VideoDriver
		// stays null only if that fails too.
		os::Printer::log("Could not create OpenGL|ES 2.0 driver.", ELL_ERROR);
		[[fallthrough]];
	case video::EDT_OGLES1:
		VideoDriver = video::createOpenGLES1Driver(CreationParams, FileSystem.get(), this, getPlatformInfo());
		if (VideoDriver == nullptr)
			os::Printer::log("Could not create OpenGL|ES 1.1 driver.", ELL_ERROR);
		break;
	case video::EDT_DIRECT3D9:
		os::Printer::log("DIRECT3D9 Driver was not compiled into this dll. Try another one.", ELL_ERROR);
		break;
	default:
		os::Printer::log("Unable to create video driver of unknown type or type not cimpiled in.", ELL_ERROR);
		break;
	}
}

void CBrixDevice::yield()
{
	brix::Thread::Yield();
}

void CBrixDevice::sleep(std::uint32_t milliseconds, bool pauseTimer)
{
	// A null timer counts as stopped, so neither branch below touches it. A timer the caller had
	// already stopped is also left stopped after the sleep.
	const bool wasStopped = Timer == nullptr || Timer->isStopped();
	if (pauseTimer && !wasStopped)
		Timer->stopTimer();
	brix::Thread::Sleep(milliseconds);
	if (pauseTimer && !wasStopped)
		Timer->startTimer();
}

void CBrixDevice::readWindowSize(std::int32_t& width, std::int32_t& height) const
{
	int w = 0, h = 0;
	if (App != nullptr)
		App->GetWindowSize(w, h);
	width = w;
	height = h;
}

bool CBrixDevice::runImpl()
{
	os::Timer::tick();
	core::dimension2d<std::int32_t> size;
	readWindowSize(size.Width, size.Height);
	if (size == RememberedWindowSize)
		return true;
	if (size.Width > 1 && size.Height > 1)
	{
		// Only accepted sizes are remembered. Going from 800 x 600 to 0 x 0 and back logs the
		// ignored size on each run while it lasts, but causes no second onResize, since 800 x 600
		// still matches.
		RememberedWindowSize = size;
		os::Printer::logf(ELL_INFORMATION, "Resizing window (%d %d)", size.Width, size.Height);
		if (VideoDriver != nullptr)
			VideoDriver->onResize(size);
	}
	else
		os::Printer::logf(ELL_INFORMATION, "Ignoring resize operation to (%d %d)", size.Width, size.Height);
	return true;
}

const brix::PlatformInfo* CBrixDevice::getPlatformInfo() const
{
	return App != nullptr ? &App->GetPlatformInfos() : nullptr;
}

IDevice* createDeviceEx(brix::App* app)
{
	CBrixDevice* device = new CBrixDevice(app);
	if (device->getVideoDriver() != nullptr)
		return device;
	// The constructor skipped the GUI and scene here; run() and runImpl() test those pointers and
	// the driver for null, so this last pass can run without them.
	device->closeDevice();
	device->run();
	device->drop();
	return nullptr;
}

} // namespace lumora
