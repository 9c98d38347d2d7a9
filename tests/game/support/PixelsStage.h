#ifndef KESTRANE_TESTS_GAME_SUPPORT_PIXELSSTAGE_H
#define KESTRANE_TESTS_GAME_SUPPORT_PIXELSSTAGE_H

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Core/Application.h"
#include "fixtures/TempDir.h"
#include "lumora/video/C2DDriver.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"

//! An application and a GL device over a test's data folder, for tests that read back pixels.
namespace pixelsstage
{

class PixelsApplication : public Application
{
};

//! The GL device with a scene manager of the test's.
class SceneGLDevice : public fixedglcollada::GLColladaDevice
{
public:
	using fixedglcollada::GLColladaDevice::GLColladaDevice;
	void setScenes(lumora::scene::ISceneManager* scenes) { SceneManager = scenes; }
};

//! The GL device with the engine's 2D driver over it.
class Scene2DGLDevice : public SceneGLDevice
{
public:
	Scene2DGLDevice(const TempDir& dir, const lumora::SCreationParameters& parameters) : SceneGLDevice(dir, parameters)
	{
		if (Initialised)
			Driver2D = new lumora::video::C2DDriver(VideoDriver);
	}
};

//! A fresh application on a width x height GL device over dir, with a scene manager of class Scenes
//! that the device owns; null when the device does not start. The caller deletes app.
template <class Scenes>
Scenes* open(const TempDir& dir, int width, int height, Application*& app, lumora::video::IVideoDriver*& driver)
{
	lumora::SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = width;
	parameters.WindowHeight = height;
	Application::ForgetInstance();
	app = new PixelsApplication();
	auto* device = new SceneGLDevice(dir, parameters);
	if (!device->Initialised)
		return nullptr;
	driver = device->getVideoDriver();
	auto* scenes = new Scenes(driver, nullptr, nullptr, nullptr, nullptr);
	device->setScenes(scenes);
	app->SetDevice(device);
	device->drop();
	return scenes;
}

//! Each colour channel of the pixel within the tolerance of r, g, b.
inline bool near(const std::array<std::uint8_t, 4>& p, int r, int g, int b, int tolerance)
{
	return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

inline std::string describe(const std::array<std::uint8_t, 4>& p)
{
	return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

} // namespace pixelsstage

#endif
