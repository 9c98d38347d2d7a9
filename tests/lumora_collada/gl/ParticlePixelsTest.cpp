// A writer-made billboard emitter drawn through the collada particle node on Mesa's OpenGL ES 1.1:
// fifty particles of edge 20 born at the origin make one red square facing the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "fixtures/ContainerWriter.h"
#include "fixtures/ContainerWriterRenderState.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/KeptPicture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CParticleSystemSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/SFixedGLShaderStates.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"

using namespace lumora;

namespace particlepixelstest
{
constexpr int kWidth = 480, kHeight = 320;
using fixedglcollada::GLColladaDevice;
using fixedglcollada::near;

//! One unlit pass in the material's constant colour, whatever the vertex colours, that draws as
//! the default pass state does (depth test on, no blending).
ColladaWriter::SPass unlitPass()
{
	ColladaWriter::SPass pass;
	video::SFixedGLShaderVertexState vertex;
	vertex.setColorGen(video::ECG_CONSTANT_COLOR);
	std::memcpy(&pass.VertexState, &vertex, sizeof(vertex));
	const video::SFixedGLShaderFragmentState fragment;
	std::memcpy(pass.FragmentState, &fragment, sizeof(fragment));
	::storeRenderState(video::detail::renderpass::SRenderState(), pass.RenderStates);
	return pass;
}

//! A box domain of size 0 at the origin: maximum 50, 1000 a second, life 10 s, speed 0, size 20,
//! without variation, growth or fade, billboards facing the camera.
ColladaWriter::SShapeEmitter squareEmitter()
{
	ColladaWriter::SShapeEmitter e;
	e.Id = "square";
	e.setInt(8, 0);
	e.Sizes = {0.0f, 0.0f, 0.0f};
	e.setInt(24, 50);
	e.setFloat(32, 1000.0f);
	e.setFloat(40, 10.0f);
	e.setFloat(48, 20.0f);
	e.setInt(72, 0);
	e.Shape = 3;
	e.Flags = 0;
	return e;
}

std::string particleScene()
{
	return writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addEffect({"unlit", {}, {{"t", {unlitPass()}}}});
		const char* const* names = video::getStringsInternal(static_cast<video::E_SHADER_PARAMETER_TYPE*>(nullptr));
		const std::int32_t red = static_cast<std::int32_t>(0xFF0000FFu);
		c.addMaterial({"red", 0, "", "#unlit", {{std::string(names[video::ESPT_COLORGEN_CONSTANT_COLOR]) + "0", 15, {red}}}});
		c.addShapeEmitter(squareEmitter());
		ColladaWriter::SNode holder;
		holder.Uid = holder.Name = "at-square";
		c.addEmitterInstance({holder.Uid, "#square", {{"", "", 0}}, 0, {}});
		c.addVisualScene("world", {holder});
		c.addSceneInstance("#world");
	});
}

void collect(scene::ISceneNode* at, std::vector<collada::CParticleSystemSceneNode*>& found)
{
	if (at->getType() == collada::CParticleSystemSceneNode::TypeCode)
		found.push_back(static_cast<collada::CParticleSystemSceneNode*>(at));
	for (scene::ISceneNode* child : at->getChildren())
		collect(child, found);
}

TEST(ParticlePixels, ABillboardSquareAtTheOriginIsRedWhereTheCameraPutsItAndClearBeyond)
{
	GLTestContext context(kWidth, kHeight);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	ASSERT_NE(video::CFixedGLProcSet::getSystem(), nullptr);
	TempDir dir;
	ASSERT_TRUE(dir.write("square.bdae", particleScene()));
	SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kWidth;
	parameters.WindowHeight = kHeight;
	auto* device = new GLColladaDevice(dir, parameters);
	ASSERT_TRUE(device->Initialised);
	video::IVideoDriver* driver = device->getVideoDriver();
	auto* manager = new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);

	collada::CRootSceneNode* root = collada::CColladaDatabase::constructScene(driver, "square.bdae", false, nullptr);
	ASSERT_NE(root, nullptr);
	manager->getRootSceneNode()->addChild(root);
	root->drop();
	std::vector<collada::CParticleSystemSceneNode*> nodes;
	collect(root, nodes);
	ASSERT_EQ(nodes.size(), 1u);
	const boost::intrusive_ptr<video::CMaterial> material = nodes[0]->getMaterial(0);
	ASSERT_TRUE(material);
	const std::uint16_t constant = material->getMaterialRenderer()->getParameterID(video::ESPT_COLORGEN_CONSTANT_COLOR);
	ASSERT_NE(constant, video::INVALID_ID) << "the pass draws in a constant colour";
	video::SColor bound;
	material->getParameter(constant, 0, bound);
	EXPECT_EQ(bound.color, video::SColor(255, 0, 0, 255).color) << "the material's red";

	// From (0, -200, 0) towards the origin, z up, 50 degrees from the bottom edge to the top.
	auto* camera = new scene::CCameraSceneNode(-1, {0, -200, 0}, {0, 0, 0});
	camera->setUpVector({0, 0, 1});
	camera->setFOV(50.0f * 3.1415927f / 180.0f);
	camera->setAspectRatio(static_cast<float>(kWidth) / kHeight);
	manager->getRootSceneNode()->addChild(camera);
	manager->setActiveCamera(camera);
	camera->drop();

	manager->getRootSceneNode()->onAnimate(1000);
	manager->getRootSceneNode()->onAnimate(1100);
	EXPECT_EQ(nodes[0]->getParticleCount(), 50);

	const video::SColor clear(0, 0, 255, 255);
	driver->beginScene();
	driver->setClearColor(clear);
	driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
	manager->drawAll();
	driver->endScene();
	keepFrameAsPng(context.read(), kWidth, kHeight, KESTRANE_TEST_OUTPUT_DIR, "particle-square.png");

	// Half the edge, 10, at distance 200 covers 10 / 200 x 160 / tan 25 = 17.2 pixels from the middle.
	EXPECT_TRUE(near(context.pixel(240, 160), 255, 0, 0)) << "the middle";
	EXPECT_TRUE(near(context.pixel(240, 145), 255, 0, 0)) << "15 above the middle";
	EXPECT_TRUE(near(context.pixel(240, 120), 0, 0, 255)) << "40 above the middle";
	EXPECT_TRUE(near(context.pixel(200, 160), 0, 0, 255)) << "40 left of the middle";
	// Just past the edge on both axes, so an edge of twice the size shows.
	EXPECT_TRUE(near(context.pixel(225, 160), 255, 0, 0)) << "15 left of the middle";
	EXPECT_TRUE(near(context.pixel(240, 139), 0, 0, 255)) << "21 above the middle";
	EXPECT_TRUE(near(context.pixel(219, 160), 0, 0, 255)) << "21 left of the middle";

	manager->drop();
	device->drop();
}

} // namespace particlepixelstest
