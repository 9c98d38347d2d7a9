// A scene drawn by the scene manager through the OpenGL ES 1.1 driver into a Mesa pbuffer, read
// back pixel by pixel: the solid pass before the transparent one, blending and the depth test as
// the materials say, and the camera's matrices as they reach GL.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <brix/App.h>
#include <gtest/gtest.h>

#include "fixtures/GLTestContext.h"
#include "lumora/CBrixDevice.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EDriverTypes.h"
#include "lumora/video/IBatchBaker.h"
#include "lumora/video/IVideoDriver.h"

using namespace lumora;

namespace
{
constexpr int W = 96;
constexpr int H = 64;

// A mesh-like node: flat-coloured triangles in local coordinates (client memory), registered
// into one pass with its material and drawn at its absolute transformation.
class FlatShapeNode : public scene::ISceneNode
{
public:
	FlatShapeNode(video::IVideoDriver* driver, const std::vector<core::vector3d<float>>& corners,
				  boost::intrusive_ptr<video::CMaterial> material, scene::E_SCENE_NODE_RENDER_PASS pass)
		: Material(std::move(material)), Pass(pass)
	{
		Box.reset(corners.front());
		for (const core::vector3d<float>& corner : corners)
		{
			Box.addInternalPoint(corner);
			Positions.insert(Positions.end(), {corner.X, corner.Y, corner.Z});
		}
		const std::uint32_t mask = 1u << video::EVA_POSITION;
		Streams = video::CVertexStreams::allocate(mask);
		Streams->setupStreams(driver->createBuffer(video::EBT_VERTEX, video::EBU_CLIENT,
												   static_cast<unsigned>(Positions.size() * sizeof(float)),
												   Positions.data(), false),
							  mask);
		Streams->setVertexCount(static_cast<std::uint32_t>(corners.size()));
		setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
	}

	bool onRegisterSceneNode() override
	{
		getSceneManager()->registerNodeForRendering(this, Material, nullptr, Pass, nullptr, kOwnRenderingLayer);
		return true;
	}

	void render(void*) override
	{
		video::IVideoDriver* driver = getSceneManager()->getVideoDriver();
		driver->setTransform(video::ETS_WORLD, getAbsoluteTransformation());
		driver->setMaterial(Material, Material->getTechnique(), nullptr);
		const std::uint32_t count = Streams->getVertexCount();
		driver->draw(Streams, video::CPrimitiveStream(nullptr, 0, count, 0, count, video::EIT_NONE, video::EPT_TRIANGLES),
					 nullptr, nullptr);
		++Renders;
	}

	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }

	int Renders = 0;

private:
	std::vector<float> Positions;
	boost::intrusive_ptr<video::CVertexStreams> Streams;
	boost::intrusive_ptr<video::CMaterial> Material;
	scene::E_SCENE_NODE_RENDER_PASS Pass;
	core::aabbox3d<float> Box;
};

struct SRGB
{
	int R, G, B;
};

// The blend of a source colour with alpha over what the target holds: source alpha, one minus
// source alpha.
SRGB over(SRGB source, int alpha, SRGB target)
{
	const double a = alpha / 255.0;
	auto mix = [&](int s, int t) { return static_cast<int>(s * a + t * (1.0 - a) + 0.5); };
	return {mix(source.R, target.R), mix(source.G, target.G), mix(source.B, target.B)};
}

::testing::AssertionResult near(const std::array<std::uint8_t, 4>& got, SRGB want)
{
	const int wanted[3] = {want.R, want.G, want.B};
	for (int c = 0; c < 3; ++c)
		if (std::abs(got[c] - wanted[c]) > 2)
			return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", "
												 << int(got[2]) << "), want (" << want.R << ", " << want.G << ", "
												 << want.B << ")";
	return ::testing::AssertionSuccess();
}

const SRGB kClear{10, 30, 50};
const SRGB kTriangle{200, 180, 40};
const SRGB kQuad{20, 60, 240};
constexpr int kQuadAlpha = 96;

// A pixel and the colour it should read back.
struct SSample
{
	int Column, Row;
	SRGB Want;
	const char* Where;
};

// The camera sits at the origin looking at (0, 0, 100) with up (0, 1, 0), a vertical field of
// view of 90 degrees and the pbuffer's aspect 96 / 64: a point (x, y, z) in front of it lands at
// column 48 - 32 x / z and row 32 - 32 y / z (rows from the top). Its x axis is z x up, so world
// +x lands on the image's left.
//
// The triangle, at depth 20 (1.6 pixels per unit): (15, 15), (15, -15), (-25, -15) give the
// corners (24, 8), (24, 56), (88, 56); inside it row - 8 > 0.75 (column - 24), column > 24 and row < 56.
// The quad spans x -20 to 0 and y -10 to 10: at depth 10 it covers every column from 48 right;
// at depth 40 (0.8 pixels per unit) columns 48 to 64 and rows 24 to 40.
class BlendedSceneTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Context = std::make_unique<GLTestContext>(W, H);
		ASSERT_TRUE(Context->valid()) << "no EGL pbuffer context";
		// The device makes the ES 1.1 driver over the current context, and the scene manager.
		App.GetCreationSettings().driverType = 1;
		App.GetCreationSettings().windowWidth = W;
		App.GetCreationSettings().windowHeight = H;
		Device = lumora::createDeviceEx(&App);
		ASSERT_NE(Device, nullptr);
		Driver = Device->getVideoDriver();
		ASSERT_EQ(Driver->getDriverType(), video::EDT_OGLES1);
		Manager = static_cast<scene::CSceneManager*>(Device->getSceneManager());
		ASSERT_NE(Manager, nullptr);

		scene::CCameraSceneNode* camera =
			new scene::CCameraSceneNode(-1, core::vector3d<float>(0, 0, 0), core::vector3d<float>(0, 0, 100));
		Manager->getRootSceneNode()->addChild(camera);
		camera->drop();
		camera->setFOV(1.5707964f);
		camera->setNearValue(1.0f);
		camera->setFarValue(100.0f);
		Manager->setActiveCamera(camera);

		// The quad joins the tree first and has the higher layer, which the solid order draws
		// first: only its material sending it to the transparent pass puts the triangle under it.
		video::detail::renderpass::SRenderState blend;
		blend.BlendEnable = 1;
		blend.BlendSrcFactor = video::EBF_SRC_ALPHA;
		blend.BlendDstFactor = video::EBF_ONE_MINUS_SRC_ALPHA;
		Quad = add({{-20, -10, 0}, {0, -10, 0}, {0, 10, 0}, {-20, -10, 0}, {0, 10, 0}, {-20, 10, 0}},
				   flat("half-transparent", video::SColor(kQuad.R, kQuad.G, kQuad.B, kQuadAlpha), blend),
				   scene::ESNRP_AUTOMATIC);
		Quad->setRenderingLayer(1);
		Triangle = add({{15, 15, 0}, {15, -15, 0}, {-25, -15, 0}},
					   flat("opaque", video::SColor(kTriangle.R, kTriangle.G, kTriangle.B, 255), {}), scene::ESNRP_SOLID);
		Triangle->setPosition(core::vector3d<float>(0, 0, 20));
	}

	void TearDown() override
	{
		if (Device != nullptr)
			Device->drop();
		video::releaseAllBatchBakers();
	}

	// A one-pass renderer over an unlit fixed-function shader, its parameters bound
	// automatically, and a material of it drawing in colour.
	boost::intrusive_ptr<video::CMaterial> flat(const char* name, video::SColor color,
												const video::detail::renderpass::SRenderState& state)
	{
		video::CMaterialRendererManager& renderers = *Driver->getMaterialRendererManager();
		boost::intrusive_ptr<const video::IShader> shader =
			Driver->getShaderManager()->asFixedGLShaderManager()->createShader(
				nullptr, video::SFixedGLShaderVertexState(), video::SFixedGLShaderFragmentState());
		EXPECT_TRUE(renderers.beginMaterialRenderer(name, true));
		EXPECT_TRUE(renderers.beginTechnique("t", true));
		EXPECT_TRUE(renderers.addRenderPass(shader, state));
		renderers.endTechnique(true, 0);
		boost::intrusive_ptr<video::CMaterial> material =
			video::CMaterial::allocate(renderers.getMaterialRenderer(renderers.endMaterialRenderer()), name);
		EXPECT_TRUE(material->setParameter(material->getMaterialRenderer()->getParameterID(video::ESPT_DIFFUSE_COLOR),
										   0, color));
		return material;
	}

	FlatShapeNode* add(const std::vector<core::vector3d<float>>& corners, boost::intrusive_ptr<video::CMaterial> material,
					   scene::E_SCENE_NODE_RENDER_PASS pass)
	{
		FlatShapeNode* node = new FlatShapeNode(Driver, corners, std::move(material), pass);
		Manager->getRootSceneNode()->addChild(node);
		node->drop();
		return node;
	}

	// One frame as the application's frame step runs it.
	void frame()
	{
		Driver->beginScene();
		Driver->setClearColor(video::SColor(kClear.R, kClear.G, kClear.B, 255));
		Driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
		Manager->update(16.0f, false);
		Manager->drawAll();
		Driver->endScene();
		Driver->swapBuffers(0);
	}

	template <std::size_t N>
	void expectSamples(const SSample (&samples)[N]) const
	{
		for (const SSample& s : samples)
			EXPECT_TRUE(near(Context->pixel(s.Column, s.Row), s.Want)) << s.Where << " at " << s.Column << ", " << s.Row;
	}

	std::unique_ptr<GLTestContext> Context;
	brix::App App;
	lumora::IDevice* Device = nullptr;
	video::IVideoDriver* Driver = nullptr;
	scene::CSceneManager* Manager = nullptr;
	FlatShapeNode* Quad = nullptr;
	FlatShapeNode* Triangle = nullptr;
};

} // namespace

TEST_F(BlendedSceneTest, AHalfTransparentQuadInFrontBlendsOverTheOpaqueTriangleBehindIt)
{
	Quad->setPosition(core::vector3d<float>(0, 0, 10));
	frame();
	EXPECT_EQ(Triangle->Renders, 1);
	EXPECT_EQ(Quad->Renders, 1);
	const SSample samples[] = {
		{52, 44, over(kQuad, kQuadAlpha, kTriangle), "both cover"},
		{80, 20, over(kQuad, kQuadAlpha, kClear), "the quad only"},
		{30, 40, kTriangle, "the triangle only"},
		{22, 40, kClear, "just left of the triangle"},
		{40, 12, kClear, "above the triangle's long side"},
	};
	expectSamples(samples);
}

TEST_F(BlendedSceneTest, AQuadMovedBehindTheTriangleLeavesTheTrianglesColour)
{
	Quad->setPosition(core::vector3d<float>(0, 0, 10));
	frame();
	Quad->setPosition(core::vector3d<float>(0, 0, 40));
	frame();
	const SSample samples[] = {
		{52, 36, kTriangle, "the triangle over the quad"},
		{30, 40, kTriangle, "the triangle only"},
		{60, 26, over(kQuad, kQuadAlpha, kClear), "the quad only"},
		{65, 30, kClear, "just right of the quad"},
		{80, 20, kClear, "where the quad was"},
	};
	expectSamples(samples);
}
