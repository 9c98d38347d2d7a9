#ifndef KESTRANE_TESTS_GAME_STATES_GS3DSTUFFSERVICESWORLD_H
#define KESTRANE_TESTS_GAME_STATES_GS3DSTUFFSERVICESWORLD_H

#include <memory>
#include <vector>

#include "Core/Application.h"
#include "Game/States/GS3DStuff.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora_collada/ColladaTestDevice.h"

// A device over a null driver that keeps the line draws it is handed, under an application, for
// the in-game services that reach the engine through the application.
namespace gs3dservicestest
{
//! One draw3DLines call: the vertices and line indices it was given.
struct SLineDraw
{
	std::vector<lumora::core::vector3df> positions;
	std::vector<unsigned short> indices;
	unsigned int lineCount = 0;
};

class ServicesDriver : public lumora::video::CNullDriver
{
public:
	//! With fixedFunction the driver makes its shaders as the phone's OpenGL ES 1.1 driver does.
	ServicesDriver(lumora::IDevice* device, bool fixedFunction) : CNullDriver(device)
	{
		if (fixedFunction)
		{
			ShaderManager = std::make_unique<lumora::video::CFixedGLShaderManager>();
			ShaderManager->init(this, false);
		}
	}
	void draw3DLines(lumora::core::vector3df* positions, unsigned short* indices, lumora::video::SColor*,
					 unsigned int vertexCount, unsigned int lineCount) override
	{
		SLineDraw draw;
		draw.positions.assign(positions, positions + vertexCount);
		draw.indices.assign(indices, indices + 2 * lineCount);
		draw.lineCount = lineCount;
		LineDraws.push_back(std::move(draw));
	}
	std::vector<SLineDraw> LineDraws;
};

class ServicesDevice : public ColladaDevice
{
public:
	ServicesDevice(const TempDir& dir, bool fixedFunction) : ColladaDevice(dir)
	{
		VideoDriver->drop();
		Driver = new ServicesDriver(this, fixedFunction);
		VideoDriver = Driver;
		Scenes = new lumora::scene::CSceneManager(Driver, nullptr, nullptr, nullptr, nullptr);
		setSceneManager(Scenes);
	}
	ServicesDriver* Driver;
	lumora::scene::CSceneManager* Scenes;
};

class ServicesApplication : public Application
{
};

//! The application over a services device with the built-in effects in its data folder and an
//! active camera; the services start from their initial state.
struct ServicesWorld
{
	explicit ServicesWorld(bool fixedFunction = false)
	{
		effectsWritten = default_effects::write(dir.path());
		Application::ForgetInstance();
		app = new ServicesApplication();
		device = new ServicesDevice(dir, fixedFunction);
		app->SetDevice(device);
		device->drop();
		camera = new lumora::scene::CCameraSceneNode(-1, {0, 0, 10}, {0, 100, 10});
		device->Scenes->getRootSceneNode()->addChild(camera);
		camera->drop();
		device->Scenes->setActiveCamera(camera);
		GS3DStuff::ResetServices();
	}
	~ServicesWorld()
	{
		GS3DStuff::ResetServices();
		delete app;
		Application::ForgetInstance();
	}
	ServicesDriver& driver() const { return *device->Driver; }

	TempDir dir;
	bool effectsWritten = false;
	ServicesApplication* app = nullptr;
	ServicesDevice* device = nullptr;
	lumora::scene::CCameraSceneNode* camera = nullptr;
};
} // namespace gs3dservicestest

#endif
