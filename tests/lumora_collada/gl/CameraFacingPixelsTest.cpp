// A sky box, a textured billboard and a corona drawn on Mesa's OpenGL ES 1.1 through the engine's
// fixed-function driver, read back at pixels predicted by hand from the camera.
#include <array>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CCoronasSceneNode.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/scene/CBillboardSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CSkyBoxSceneNode.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/CTextureManager.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"

namespace camerafacingpixelstest
{
using namespace lumora;
using Vec = core::vector3d<float>;
using Pixel = std::array<std::uint8_t, 4>;
using fixedglcollada::coloured;

constexpr int kSize = 64;

::testing::AssertionResult near(const Pixel& got, video::SColor want)
{
	const int r = static_cast<int>(want.getRed()), g = static_cast<int>(want.getGreen()),
			  b = static_cast<int>(want.getBlue());
	if (std::abs(got[0] - r) <= 8 && std::abs(got[1] - g) <= 8 && std::abs(got[2] - b) <= 8)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2])
										 << "), want (" << r << ", " << g << ", " << b << ")";
}

//! A texture of 2 x 2 texels (row by row), drawn with nearest filtering.
boost::intrusive_ptr<video::ITexture> texture(video::IVideoDriver* driver, const char* name,
											  const video::SColor (&texels)[4])
{
	boost::intrusive_ptr<video::CImage> image(new video::CImage(video::A8R8G8B8, core::dimension2d<int>(2, 2)));
	auto* bytes = static_cast<std::uint8_t*>(image->getData());
	for (int k = 0; k < 4; ++k)
	{
		std::uint8_t* p = bytes + (k / 2) * image->getPitch() + (k % 2) * 4;
		p[0] = 255, p[1] = std::uint8_t(texels[k].getRed()), p[2] = std::uint8_t(texels[k].getGreen()),
		p[3] = std::uint8_t(texels[k].getBlue());
	}
	boost::intrusive_ptr<video::ITexture> made = driver->getTextureManager()->addTexture(name, image);
	if (made)
	{
		made->setMinFilter(video::ETFT_NEAREST);
		made->setMagFilter(video::ETFT_NEAREST);
	}
	return made;
}

boost::intrusive_ptr<video::ITexture> plain(video::IVideoDriver* driver, const char* name, video::SColor colour)
{
	const video::SColor texels[4] = {colour, colour, colour, colour};
	return texture(driver, name, texels);
}

//! A material of a built-in type holding the texture.
boost::intrusive_ptr<video::CMaterial> textured(video::IVideoDriver* driver, video::E_MATERIAL_TYPE type,
												const boost::intrusive_ptr<video::ITexture>& texture)
{
	boost::intrusive_ptr<video::CMaterial> material = driver->getMaterialRendererManager()->createMaterialInstance(type);
	if (material)
		material->setParameter(material->getMaterialRenderer()->getParameterID(video::ESPT_TEXTURE), 0, texture);
	return material;
}

template <class TNode>
TNode* addNode(scene::CSceneManager* manager, TNode* node)
{
	manager->getRootSceneNode()->addChild(node);
	node->drop();
	return node;
}

TEST(CameraFacingPixels, TheSkyBillboardAndCoronaCoverThePixelsTheCameraPredicts)
{
	GLTestContext context(kSize, kSize);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	const video::CFixedGLProcSet* procs = video::CFixedGLProcSet::getSystem();
	ASSERT_NE(nullptr, procs);
	SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kSize;
	parameters.WindowHeight = kSize;
	StubDevice device(parameters); // installs the built-in materials' reader
	auto* driver = new video::COpenGLESDriver(&device, *procs);
	ASSERT_TRUE(driver->initialise(core::dimension2d<int>(kSize, kSize), false));
	driver->setOption(video::EVDO_CREATE_MIP_MAPS, false);
	auto* manager = new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);

	// The camera at z = -5 looks along +z with a vertical field of view of 90 degrees on a square
	// screen: a point at view (x, y, d) lands x / d, y / d of the half-screen (32 pixels) from the
	// middle. Its view x axis is z x up = (-1, 0, 0): world +x lies to the left.
	auto* camera = addNode(manager, new scene::CCameraSceneNode(-1, Vec(0, 0, -5), Vec(0, 0, 0)));
	camera->setFOV(3.1415927f / 2);
	manager->setActiveCamera(camera);

	const video::SColor sky(0, 160, 200, 255), yellow(255, 255, 0, 255), white(255, 255, 255, 255),
		magenta(255, 0, 255, 255), green(0, 255, 0, 255), red(255, 0, 0, 255), orange(255, 128, 0, 255);
	// Only the +Z face (texture 6) is in view; the others get a colour that must not show.
	addNode(manager, new scene::CSkyBoxSceneNode(driver, plain(driver, "up", magenta), plain(driver, "down", magenta),
												  plain(driver, "east", magenta), plain(driver, "west", magenta),
												  plain(driver, "behind", magenta), plain(driver, "ahead", sky)));

	// A billboard of 2 x 2 at the origin (depth 5) covers 6.4 pixels either way of the middle;
	// its corner 3 (texture 0, 0) is the screen's top left.
	const video::SColor billboardTexels[4] = {yellow, white, green, orange};
	auto* billboard = addNode(manager, new scene::CBillboardSceneNode(driver, -1, Vec(0, 0, 0),
																	   core::dimension2d<float>(2, 2)));
	billboard->setMaterial(textured(driver, video::EMT_UNLIT_TEXTURED_BLEND, texture(driver, "board", billboardTexels)));

	// A corona of the node at world (-2.5, 0, 5), view (2.5, 0, 10): its quad at view depth 2 is
	// centred at 2 x 2.5 / 9.0003 / 2 = 0.278 of the half-screen right of the middle (pixel 40.9)
	// and reaches 2 x 0.1 / 2 = 0.1 of it (3.2 pixels) either way.
	collada::SCoronas record;
	std::memset(&record, 0, sizeof(record));
	record.Width = record.Height = 0.1f;
	collada::CColladaDatabase none(static_cast<collada::CResFile*>(nullptr), nullptr);
	auto* corona = addNode(manager, new collada::CCoronasSceneNode(none, driver, &record, nullptr));
	corona->setPosition(Vec(-2.5f, 0, 5));
	corona->setMaterial(textured(driver, video::EMT_UNLIT_TEXTURED_BLEND, plain(driver, "glow", white)));
	// An opaque red box nearer than the corona's quad: front face at depth 1.5 around view x 0.417
	// (0.278 of the half-screen), 2.1 pixels either way.
	boost::intrusive_ptr<scene::IMesh> box = scene::createCubeMesh(1u << video::EVA_POSITION, driver, 0.2f);
	box->setMaterial(0, coloured(driver, red), nullptr);
	addNode(manager, new scene::CMeshSceneNode(box, -1, Vec(-0.417f, 0, -3.4f)));

	manager->update(0, false);
	driver->beginScene();
	driver->setClearColor(video::SColor(0, 0, 0, 255));
	driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
	manager->drawAll();
	driver->endScene();

	EXPECT_TRUE(near(context.pixel(4, 4), sky)) << "the sky where nothing else covers";
	EXPECT_TRUE(near(context.pixel(12, 56), sky));
	EXPECT_TRUE(near(context.pixel(29, 29), yellow)) << "the billboard's top-left texel";
	EXPECT_TRUE(near(context.pixel(35, 29), white)) << "its top-right texel";
	EXPECT_TRUE(near(context.pixel(29, 35), green));
	EXPECT_TRUE(near(context.pixel(35, 35), orange));
	EXPECT_TRUE(near(context.pixel(41, 32), white)) << "the corona over the nearer box";
	EXPECT_TRUE(near(context.pixel(41, 38), sky)) << "below the corona";
	EXPECT_TRUE(near(context.pixel(32, 20), sky)) << "above the billboard";

	manager->drop();
	driver->drop();
}

} // namespace camerafacingpixelstest
