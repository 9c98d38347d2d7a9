#ifndef KESTRANE_TESTS_LUMORA_COLLADA_GL_FIXEDGLCOLLADASUPPORT_H
#define KESTRANE_TESTS_LUMORA_COLLADA_GL_FIXEDGLCOLLADASUPPORT_H

#include <array>
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "brix/Fs.h"
#include "fixtures/StubDevice.h"
#include "fixtures/TempDir.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/SFixedGLShaderStates.h"

namespace fixedglcollada
{

//! Within 2 of each channel.
inline ::testing::AssertionResult near(const std::array<std::uint8_t, 4>& got, int r, int g, int b)
{
	if (std::abs(got[0] - r) <= 2 && std::abs(got[1] - g) <= 2 && std::abs(got[2] - b) <= 2)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2])
										 << "), want (" << r << ", " << g << ", " << b << ")";
}

//! A device over the fixed-function GL driver on a square surface whose file system reads the
//! data folder.
class GLColladaDevice : public StubDevice
{
public:
	GLColladaDevice(const TempDir& dir, const lumora::SCreationParameters& parameters) : StubDevice(parameters)
	{
		Roots.SetDataDir(dir.path().c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		auto* driver = new lumora::video::COpenGLESDriver(this, *lumora::video::CFixedGLProcSet::getSystem());
		Initialised = driver->initialise(
			lumora::core::dimension2d<int>(parameters.WindowWidth, parameters.WindowHeight), false);
		VideoDriver = driver;
	}
	brix::Fs Roots;
	bool Initialised = false;
};

//! A one-pass unlit material that draws in the colour (depth test on, no blending).
inline boost::intrusive_ptr<lumora::video::CMaterial> coloured(lumora::video::IVideoDriver* driver,
															   lumora::video::SColor colour)
{
	using namespace lumora::video;
	CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
	boost::intrusive_ptr<const IShader> shader = driver->getShaderManager()->asFixedGLShaderManager()->createShader(
		nullptr, SFixedGLShaderVertexState{}, SFixedGLShaderFragmentState{});
	renderers.beginMaterialRenderer("unlit colour", true);
	renderers.beginTechnique("t", true);
	renderers.addRenderPass(shader, lumora::video::detail::renderpass::SRenderState());
	renderers.endTechnique(true, 0);
	boost::intrusive_ptr<CMaterialRenderer> renderer = renderers.getMaterialRenderer(renderers.endMaterialRenderer());
	boost::intrusive_ptr<CMaterial> material = CMaterial::allocate(renderer);
	material->setParameter(renderer->getParameterID(ESPT_DIFFUSE_COLOR), 0, colour);
	return material;
}

//! Draws the manager's scene once, cleared to blue, through a camera at z = -5 looking at the
//! origin with 90 degrees on a square screen: a point (x, y) at depth d lands x / d, y / d of the
//! half-screen from the middle, world +x to the left.
inline void drawFromMinusFive(lumora::scene::CSceneManager& manager, lumora::video::IVideoDriver& driver)
{
	auto* camera = new lumora::scene::CCameraSceneNode(-1, {0, 0, -5}, {0, 0, 0});
	camera->setFOV(3.1415927f / 2);
	manager.getRootSceneNode()->addChild(camera);
	manager.setActiveCamera(camera);
	camera->drop();
	driver.beginScene();
	driver.setClearColor(lumora::video::SColor(0, 0, 255, 255));
	driver.clearBuffers(lumora::video::ECB_COLOR | lumora::video::ECB_DEPTH);
	manager.drawAll();
	driver.endScene();
}

} // namespace fixedglcollada

#endif
