// The on-foot camera on Mesa's OpenGL ES 1.1: a small box 180 above a character's feet, seen
// through the placement-0 camera in a 480 x 320 frame, lies where the camera's numbers put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "CameraRig.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/TempDir.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/scene/IMesh.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"

namespace camerapixelstest
{
using namespace lumora;
using core::vector3df;

// Draws a red box on a blue ground through the manager's on-foot camera and compares the red
// pixels with an extent computed separately from the eye and look-at points. The fixture builds a
// device and a scene on an off-screen context and gives the scene's own camera node to the
// manager. The test then sets the mode, updates, draws one frame and scans the pixels read back.
// The frame size and the box edge feed both the drawing and the calculation, so the two stay
// comparable.
constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr float kEdge = 40.0f;

//! Unlit, in one colour, drawn from both sides.
boost::intrusive_ptr<video::CMaterial> flat(video::IVideoDriver* driver, video::SColor colour)
{
	video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
	boost::intrusive_ptr<const video::IShader> shader = driver->getShaderManager()->asFixedGLShaderManager()->createShader(
		nullptr, video::SFixedGLShaderVertexState{}, video::SFixedGLShaderFragmentState{});
	video::detail::renderpass::SRenderState state;
	state.CullFaceEnable = 0;
	renderers.beginMaterialRenderer("camera box", true);
	renderers.beginTechnique("t", true);
	renderers.addRenderPass(shader, state);
	renderers.endTechnique(true, 0);
	// The renderer is fetched by the id that closing its definition returns, so the technique and
	// its pass must be complete before this.
	boost::intrusive_ptr<video::CMaterialRenderer> renderer = renderers.getMaterialRenderer(renderers.endMaterialRenderer());
	boost::intrusive_ptr<video::CMaterial> material = video::CMaterial::allocate(renderer);
	material->setParameter(renderer->getParameterID(video::ESPT_DIFFUSE_COLOR), 0, colour);
	return material;
}

//! The box's screen extent worked out from the camera: eye, look-at point, 50 degrees of vertical
//! view over a 3:2 frame; pixels from the left and from the top.
struct SExtent
{
	// The limits start inside out, so the first corner replaces all four.
	float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
};
SExtent projectedBox(const vector3df& eye, const vector3df& lookAt, const vector3df& centre, float edge)
{
	vector3df f = lookAt - eye;
	f.normalize();
	// The right-hand axis comes from the view direction and the vertical, so the view must not
	// point straight up or down: the cross product would be zero.
	vector3df r = f.crossProduct(vector3df(0, 0, 1));
	r.normalize();
	const vector3df u = r.crossProduct(f);
	// Half of the 50 degrees, since the projection measures from the middle of the frame.
	const float t = std::tan(25.0f * 3.14159265f / 180.0f);
	const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
	SExtent e;
	// The three low bits of the index choose the signs: corner 5, binary 101, is +X, -Y, +Z.
	for (int corner = 0; corner < 8; ++corner)
	{
		const vector3df p = centre + vector3df((corner & 1) ? edge / 2 : -edge / 2, (corner & 2) ? edge / 2 : -edge / 2,
											   (corner & 4) ? edge / 2 : -edge / 2);
		const vector3df v = p - eye;
		const float depth = v.dotProduct(f);
		// Dividing by the depth needs the corner in front of the eye. At a depth of 455, an offset
		// of 20 to the right comes out about 15 pixels right of column 240.
		const float x = kWidth / 2.0f + v.dotProduct(r) / depth / (t * aspect) * kWidth / 2.0f;
		// The up offset is subtracted because rows are counted from the top.
		const float y = kHeight / 2.0f - v.dotProduct(u) / depth / t * kHeight / 2.0f;
		e.left = std::min(e.left, x);
		e.right = std::max(e.right, x);
		e.top = std::min(e.top, y);
		e.bottom = std::max(e.bottom, y);
	}
	return e;
}

struct CameraPixels : ::testing::Test, camerarig::CameraFixture
{
	CameraPixels()
	{
		// Without a context the pointers stay null. The test's first assertion reports that, and
		// the destructor checks for it.
		if (!context.valid())
			return;
		SCreationParameters parameters;
		parameters.DriverType = 2;
		parameters.WindowWidth = kWidth;
		parameters.WindowHeight = kHeight;
		device = new fixedglcollada::GLColladaDevice(dir, parameters);
		driver = device->getVideoDriver();
		scenes = new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
		const boost::intrusive_ptr<scene::IMesh> cube = scene::createCubeMesh(1u << video::EVA_POSITION, driver, kEdge);
		cube->setMaterial(0, flat(driver, video::SColor(255, 0, 0, 255)), nullptr);
		auto* box = new scene::CMeshSceneNode(cube, -1, vector3df(0, 0, 180));
		scenes->getRootSceneNode()->addChild(box);
		box->updateAbsolutePosition(false);
		// The scene tree keeps the box alive once this reference is given up. The same holds for
		// the view, which is still used through its pointer.
		box->drop();
		view = new scene::CCameraSceneNode(-1, vector3df(), vector3df(0, 1, 0));
		scenes->getRootSceneNode()->addChild(view);
		view->drop();
		view->setAspectRatio(static_cast<float>(kWidth) / static_cast<float>(kHeight));
		scenes->setActiveCamera(view);
		// This replaces the fixture's own scene camera, so that the manager moves the node the
		// scene is drawn through.
		manager()->setSceneCamera(view);
	}
	~CameraPixels() override
	{
		// The manager must let go of the view before the scene that holds it is dropped, and the
		// scene goes before the device whose driver it draws with.
		manager()->setSceneCamera(nullptr);
		if (scenes != nullptr)
			scenes->drop();
		if (device != nullptr)
			device->drop();
	}
	void frame()
	{
		driver->beginScene();
		driver->setClearColor(video::SColor(0, 0, 255, 255));
		driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
		scenes->drawAll();
		driver->endScene();
	}
	//! Red in the frame read back once.
	static bool red(const std::vector<std::uint8_t>& rgba, int x, int y)
	{
		const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
		// The size check comes first, so a short or empty read counts as not red instead of
		// reading past the end.
		return at + 3 < rgba.size() && rgba[at] > 200 && rgba[at + 1] < 60 && rgba[at + 2] < 60;
	}

	// Members are built before the constructor's body runs, so the context exists when the device
	// is created there, and it is still there when the destructor drops the device.
	GLTestContext context{kWidth, kHeight};
	TempDir dir;
	fixedglcollada::GLColladaDevice* device = nullptr;
	video::IVideoDriver* driver = nullptr;
	scene::CSceneManager* scenes = nullptr;
	scene::CCameraSceneNode* view = nullptr;
};

TEST_F(CameraPixels, ABoxAboveTheFeetLiesWhereThePlacementZeroCameraPutsIt)
{
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	camerarig::FakeCharacter& player = character();
	manager()->setMode(CameraManager::EM_ON_FOOT, &player, -1.0f, Camera::EP_BEHIND);
	manager()->update(16);
	camerarig::expectNear(view->getAbsolutePosition(), vector3df(0, -450, 250));
	frame();
	const std::vector<std::uint8_t> rgba = context.read();
	ASSERT_EQ(rgba.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
	EXPECT_TRUE(red(rgba, kWidth / 2, kHeight / 2)) << "the frame's centre";

	// If no red pixel is found these values stay as they are, and the comparisons below fail.
	int left = kWidth, right = -1, top = kHeight, bottom = -1;
	for (int y = 0; y < kHeight; ++y)
		for (int x = 0; x < kWidth; ++x)
			if (red(rgba, x, y))
			{
				left = std::min(left, x);
				right = std::max(right, x);
				top = std::min(top, y);
				bottom = std::max(bottom, y);
			}
	const SExtent want = projectedBox(vector3df(0, -450, 250), vector3df(0, 0, 180), vector3df(0, 0, 180), kEdge);
	// Covered pixels run from the first centre inside an edge to the last one.
	EXPECT_NEAR(static_cast<float>(left) + 0.5f, want.left, 2.0f);
	// Adding 0.5 turns a pixel's index into the position of its centre, the measure projectedBox()
	// uses.
	EXPECT_NEAR(static_cast<float>(right) + 0.5f, want.right, 2.0f);
	EXPECT_NEAR(static_cast<float>(top) + 0.5f, want.top, 2.0f);
	EXPECT_NEAR(static_cast<float>(bottom) + 0.5f, want.bottom, 2.0f);
}
} // namespace camerapixelstest
