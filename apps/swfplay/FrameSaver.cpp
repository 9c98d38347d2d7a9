/*
 * Renders movie frames off screen and writes the current picture as a PNG. Opening builds a chain
 * in which each part needs the one before: the pbuffer surface, a windowless engine device with
 * its OpenGL ES driver, then the render handler, which is installed in the global
 * vecta::s_render_handler. Drawing wraps the root's display in a driver scene, and saving reads
 * the pixels back from the surface. The destructor takes the chain down in reverse, so draw calls
 * are valid only after a successful open.
 */
#include "FrameSaver.h"

#include <cstdio>
#include <vector>

#include "brix/Fs.h"
#include "host/HostPbufferSurface.h"
#include "host/HostPngWriter.h"
#include "lumora/IDevice.h"
#include "lumora/SCreationParameters.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/COpenGLESDriver.h"
#include "vecta/render_handler.h"
#include "vecta/root.h"
#include "vecta/vecta_render_handler_lumora.h"

namespace
{
//! A device without a window whose files are those of the data folder.
class PbufferDevice : public lumora::IDevice
{
public:
	PbufferDevice(const std::string& dataDir, const lumora::SCreationParameters& parameters) : IDevice(parameters)
	{
		// The file system works through Roots, so the effect file and the movie's images are found
		// under this folder.
		Roots.SetDataDir(dataDir.c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
	}
	bool open(int width, int height)
	{
		const lumora::video::CFixedGLProcSet* procs = lumora::video::CFixedGLProcSet::getSystem();
		if (!procs)
			return false;
		auto* driver = new lumora::video::COpenGLESDriver(this, *procs);
		// Stored before it is initialised, so the device holds the driver even when the start
		// fails.
		VideoDriver = driver;
		return driver->initialise(lumora::core::dimension2d<int>(width, height), false);
	}
	// There is no window to wait for, resize or lose focus, so these do nothing or report a window
	// that is active and in front.
	void yield() override {}
	void sleep(std::uint32_t, bool) override {}
	void setWindowCaption(const wchar_t*) override {}
	bool isWindowActive() const override { return true; }
	bool isWindowFocused() const override { return true; }
	bool isWindowMinimized() const override { return false; }
	void closeDevice() override {}
	void setResizeAble(bool) override {}
	bool runImpl() override { return true; }

	brix::Fs Roots;
};
} // namespace

// Device is a raw pointer released with drop(). Surface is left to the unique_ptr and so goes
// last, after the handler and the device that draw on it.
struct FrameSaver::SState
{
	std::unique_ptr<host::HostPbufferSurface> Surface;
	PbufferDevice* Device = nullptr;
	std::unique_ptr<vecta::render_handler_lumora> Handler;
	vecta::render_handler* Previous = nullptr;
	int Width = 0;
	int Height = 0;
};

FrameSaver::FrameSaver() : State(std::make_unique<SState>()) {}

FrameSaver::~FrameSaver()
{
	// The earlier handler is put back only while ours is still the installed one; after a failed
	// open, or when another has been installed since, the global is left alone. This must come
	// before the reset, or the global would point at a freed handler.
	if (State->Handler && vecta::s_render_handler == State->Handler.get())
		vecta::s_render_handler = State->Previous;
	State->Handler.reset();
	if (State->Device)
		State->Device->drop();
}

bool FrameSaver::open(int width, int height, const std::string& dataDir)
{
	host::SHostSurfaceConfig config;
	config.width = width;
	config.height = height;
	config.esVersion = 1;
	config.depthBits = 24;
	// On a failure here or further down, the parts already made stay in State until the destructor
	// frees them.
	State->Surface.reset(host::HostPbufferSurface::Create(config));
	if (!State->Surface)
	{
		std::fprintf(stderr, "swfplay: no OpenGL ES pbuffer of %d x %d\n", width, height);
		return false;
	}
	lumora::SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = width;
	parameters.WindowHeight = height;
	State->Device = new PbufferDevice(dataDir, parameters);
	if (!State->Device->open(width, height))
	{
		std::fprintf(stderr, "swfplay: the OpenGL ES 1.1 driver cannot start\n");
		return false;
	}
	State->Handler = std::make_unique<vecta::render_handler_lumora>(State->Device->getVideoDriver());
	if (!State->Handler->has_materials())
	{
		std::fprintf(stderr, "swfplay: no materials to draw with (\"%s\" in \"%s\")\n",
					 vecta::render_handler_lumora::kEffectsFile, dataDir.c_str());
		return false;
	}
	// Installed only once the materials are known to be there, so a failed open never changes the
	// global handler.
	State->Previous = vecta::s_render_handler;
	vecta::s_render_handler = State->Handler.get();
	State->Width = width;
	State->Height = height;
	return true;
}

lumora::video::CTextureManager* FrameSaver::textureManager() const
{
	// Null until open has made the device.
	return State->Device ? State->Device->getVideoDriver()->getTextureManager() : nullptr;
}

void FrameSaver::draw(vecta::root& root)
{
	lumora::video::IVideoDriver* driver = State->Device->getVideoDriver();
	driver->beginScene();
	// The host's part: the player draws no background of its own.
	const vecta::rgba& background = root.get_background_color();
	// Set before the clear that uses it; the background's own alpha is ignored.
	driver->setClearColor(lumora::video::SColor(background.m_r, background.m_g, background.m_b, 255));
	driver->clearBuffers(lumora::video::ECB_COLOR | lumora::video::ECB_DEPTH);
	root.display();
	driver->endScene();
}

bool FrameSaver::save(const std::string& path) const
{
	std::vector<std::uint8_t> rgba;
	// Tested in this order so that no file is written without a full picture: 320 x 240 needs
	// 307200 bytes, four a pixel.
	if (!State->Surface || !State->Surface->ReadPixels(rgba) ||
		rgba.size() < static_cast<std::size_t>(State->Width) * State->Height * 4 ||
		!host::WritePng(path.c_str(), State->Width, State->Height, rgba.data()))
	{
		std::fprintf(stderr, "swfplay: cannot write the frame to \"%s\"\n", path.c_str());
		return false;
	}
	return true;
}
