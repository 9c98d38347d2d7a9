/*
 * Tests the sky box node: which texture lands on which face, the vertex data of its cube, its
 * placement around the camera and its flat drawing under an orthographic camera. The fixture
 * installs a static effect reader that builds small sampling effects in code, so a face's texture
 * can be read back from its material. The driver records the first vertex and the kind of each
 * draw, which identifies the face. The reader is in place before the driver and the manager are
 * made, and is put back after both are dropped.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/GUIDrawingRecorder.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CSkyBoxSceneNode.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IBuffer.h"
#include "lumora_video/materials/MaterialFixtures.h"

namespace skyboxtest
{
using lumora::core::vector3d;
using lumora::scene::CCameraSceneNode;
using lumora::scene::CSkyBoxSceneNode;
using lumora::video::ITexture;
using Texture = boost::intrusive_ptr<ITexture>;
using Vec = vector3d<float>;

//! A recording driver that can make textures and keeps the vertex range and kind of each draw.
class RangeRecordingDriver : public GUIRecordingDriver
{
public:
	bool drawImpl(const boost::intrusive_ptr<const lumora::video::CVertexStreams>& streams,
				  const lumora::video::CPrimitiveStream& primitives, lumora::video::CDriverBinding** binding) override
	{
		// The two lists grow together, one entry per draw, before the call goes on to the base
		// driver, which keeps its own record of the draw.
		FirstVertices.push_back(primitives.VertexStart);
		Kinds.push_back(primitives.PrimitiveType);
		return GUIRecordingDriver::drawImpl(streams, primitives, binding);
	}
	std::vector<std::uint32_t> FirstVertices;
	std::vector<lumora::video::E_PRIMITIVE_TYPE> Kinds;
};

//! Built-in effects that each sample one 2D texture, made in code: the null driver's own shaders
//! bind nothing, so the faces' textures could not be read back through them.
void readSamplingEffects(lumora::video::IVideoDriver* driver, const char*, const char* const* names, std::size_t count,
						 boost::intrusive_ptr<lumora::video::CMaterialRenderer>* renderers)
{
	using namespace lumora::video;
	CMaterialRendererManager& m = *driver->getMaterialRendererManager();
	for (std::size_t i = 0; i < count; ++i)
	{
		// Each effect gets a shader id of its own, counted up from 0x4000.
		const boost::intrusive_ptr<const IShader> shader(
			new TestShader(driver, static_cast<unsigned short>(0x4000 + i), names[i], {{"Texture0", ESPT_TEXTURE, ESPVT_SAMPLER2D}}));
		m.beginMaterialRenderer(names[i], true);
		m.beginTechnique("t", true);
		m.addRenderPass(shader, detail::renderpass::SRenderState());
		m.endTechnique(true, 0);
		// Results go into the caller's array in the order of the names; ending the renderer yields
		// the id it is fetched by.
		renderers[i] = m.getMaterialRenderer(m.endMaterialRenderer());
	}
}

//! A scene manager over that driver with the built-in materials available and an active camera.
struct SkyBoxScene : ::testing::Test
{
	SkyBoxScene()
	{
		// The reader is shared by the whole process, so the old one is kept here for the
		// destructor to restore.
		saved = lumora::video::CMaterialRendererManager::getEffectFileReader();
		lumora::video::CMaterialRendererManager::setEffectFileReader(&readSamplingEffects);
		driver = new RangeRecordingDriver();
		manager = new lumora::scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
		camera = new CCameraSceneNode(-1, Vec(0, 0, 0), Vec(0, 0, 100));
		manager->getRootSceneNode()->addChild(camera);
		manager->setActiveCamera(camera);
		// The scene keeps the camera alive from here on; the fixture's pointer is borrowed.
		camera->drop();
	}
	~SkyBoxScene() override
	{
		manager->drop();
		driver->drop();
		lumora::video::CMaterialRendererManager::setEffectFileReader(saved);
	}
	Texture texture(const char* name, int width = 4, int height = 4)
	{
		return driver->getTextureManager()->addTexture(lumora::core::dimension2d<int>(width, height), name,
													   lumora::video::R8G8B8A8);
	}
	//! A sky box under the root with a texture named after each face's side, or only the top one.
	CSkyBoxSceneNode* addSkyBox(bool allSides)
	{
		// The constructor takes top, bottom, right, left, back, front, which is not the order in
		// which the faces are numbered.
		auto* node = allSides ? new CSkyBoxSceneNode(driver, texture("top"), texture("bottom"), texture("right"),
													 texture("left"), texture("back"), texture("front"))
							  : new CSkyBoxSceneNode(driver, texture("top"), nullptr, nullptr, nullptr, nullptr, nullptr);
		manager->getRootSceneNode()->addChild(node);
		node->drop();
		return node;
	}
	static Texture faceTexture(const CSkyBoxSceneNode& node, unsigned face)
	{
		const auto material = node.getMaterial(face);
		// The material is asked for its first texture parameter by type, so the helper does not
		// depend on the parameter's name.
		const std::uint16_t id = material->getMaterialRenderer()->getParameterID(lumora::video::ESPT_TEXTURE, 0);
		Texture held;
		material->getParameter(id, 0, held);
		return held;
	}
	static std::string faceTextureName(const CSkyBoxSceneNode& node, unsigned face)
	{
		const Texture held = faceTexture(node, face);
		// A face without a texture reads as "-".
		return held ? held->getName().c_str() : "-";
	}

	lumora::video::CMaterialRendererManager::EffectFileReader saved;
	RangeRecordingDriver* driver;
	lumora::scene::CSceneManager* manager;
	CCameraSceneNode* camera;
};

TEST_F(SkyBoxScene, TexturesGoToTheirSidesClampedAndTheCubeHasEdgeTwenty)
{
	CSkyBoxSceneNode* sky = addSkyBox(true);
	const char* const sides[6] = {"back", "right", "front", "left", "top", "bottom"}; // faces 0 to 5
	ASSERT_EQ(sky->getMaterialCount(), 6u);
	for (unsigned face = 0; face < 6; ++face)
		EXPECT_EQ(faceTextureName(*sky, face), sides[face]) << face;
	for (unsigned wrapAxis = 0; wrapAxis < 3; ++wrapAxis)
		EXPECT_EQ(faceTexture(*sky, 4)->getWrap(wrapAxis), lumora::video::ETW_CLAMP_TO_EDGE);
	EXPECT_EQ(sky->getMaterial(6), nullptr);
	EXPECT_EQ(sky->getAutomaticCulling(), lumora::scene::EAC_OFF);

	const auto& streams = sky->getVertexStreams();
	ASSERT_TRUE(streams);
	// Six faces with four corners each; no corner is shared between faces.
	ASSERT_EQ(streams->getVertexCount(), 24u);
	const lumora::video::SVertexStream* position = streams->getStream(lumora::video::EVA_POSITION);
	const lumora::video::SVertexStream* uv = streams->getStream(lumora::video::EVA_TEXCOORD0);
	ASSERT_TRUE(position->Buffer);
	// A vertex is five floats, 20 bytes: two for the texture coordinates, then three for the
	// position from byte 8. Value c of vertex v is therefore float 5 * v + c.
	EXPECT_EQ(position->Offset, 8u);
	EXPECT_EQ(position->Stride, 20u);
	EXPECT_EQ(uv->Offset, 0u);
	const auto* bytes = static_cast<const float*>(position->Buffer->getData());
	ASSERT_NE(bytes, nullptr);
	// u, v, x, y, z of each fan, as the sky faces were laid out: -Z, +X, +Z, -X, +Y, -Y.
	const float expected[24][5] = {
		{1, 1, -10, -10, -10}, {0, 1, 10, -10, -10}, {0, 0, 10, 10, -10},    {1, 0, -10, 10, -10},
		{1, 1, 10, -10, -10},  {0, 1, 10, -10, 10},  {0, 0, 10, 10, 10},     {1, 0, 10, 10, -10},
		{1, 1, 10, -10, 10},   {0, 1, -10, -10, 10}, {0, 0, -10, 10, 10},    {1, 0, 10, 10, 10},
		{1, 1, -10, -10, 10},  {0, 1, -10, -10, -10}, {0, 0, -10, 10, -10},  {1, 0, -10, 10, 10},
		{1, 1, 10, 10, -10},   {0, 1, 10, 10, 10},   {0, 0, -10, 10, 10},    {1, 0, -10, 10, -10},
		{0, 0, 10, -10, 10},   {1, 0, 10, -10, -10}, {1, 1, -10, -10, -10},  {0, 1, -10, -10, 10}};
	for (unsigned v = 0; v < 24; ++v)
		for (unsigned c = 0; c < 5; ++c)
			EXPECT_EQ(bytes[5 * v + c], expected[v][c]) << "vertex " << v << " value " << c;
}

TEST_F(SkyBoxScene, OnlyTheFacesWithATextureAreDrawnAsFans)
{
	addSkyBox(false);
	manager->drawAll();
	ASSERT_EQ(driver->FirstVertices.size(), 1u);
	// Faces take four vertices each, so face 4 starts at vertex 4 * 4 = 16.
	EXPECT_EQ(driver->FirstVertices[0], 16u) << "face 4, the top";
	EXPECT_EQ(driver->Kinds[0], lumora::video::EPT_TRIANGLE_FAN);

	driver->FirstVertices.clear();
	addSkyBox(true);
	manager->drawAll();
	// The first sky box is still in the scene: its one face plus the six of the new box make 7.
	EXPECT_EQ(driver->FirstVertices.size(), 7u);
}

TEST_F(SkyBoxScene, TheCubeFollowsTheCameraAndTurnsWithTheNode)
{
	CSkyBoxSceneNode* sky = addSkyBox(false);
	// With s in both y and w the quaternion is a quarter turn about y.
	const float s = std::sqrt(0.5f);
	sky->setRotation(lumora::core::quaternion(0.0f, s, 0.0f, s));
	for (const Vec& place : {Vec(0, 0, 0), Vec(50, -3, 7)})
	{
		camera->setPosition(place);
		// The camera has just been moved, so the absolute positions are refreshed before the frame
		// is drawn.
		manager->getRootSceneNode()->updateAbsolutePosition(true);
		driver->Draws.clear();
		manager->drawAll();
		ASSERT_EQ(driver->Draws.size(), 1u);
		const lumora::core::CMatrix4<float>& world = driver->Draws[0].world;
		EXPECT_EQ(world.getTranslation(), place) << "centred on the camera";
		// At the first place the translation is zero, but the turn still has to keep the matrix
		// from counting as identity.
		EXPECT_FALSE(world.getIdentityFlag());
		Vec turned;
		// Rotating a direction leaves the translation out, so this compares the node's turn alone.
		world.rotateVect(turned, Vec(1, 0, 0));
		Vec expected;
		sky->getAbsoluteTransformation().rotateVect(expected, Vec(1, 0, 0));
		EXPECT_NEAR(turned.X, expected.X, 1e-6f);
		EXPECT_NEAR(turned.Z, expected.Z, 1e-6f);
	}
}

TEST(SkyBoxOrthographicFace, ChoosesByTheLargestComponentTestingXThenYThenZ)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	struct Case
	{
		Vec direction;
		std::uint32_t face;
	};
	// On equal size the earlier axis wins: (0.7, 0.7, 0) goes by x to face 0, and (0, -0.7, 0.7)
	// goes by y to face 5. The sign then picks one of the axis's two faces. Comparisons with NaN
	// are false, and that input ends at face 0.
	const Case cases[] = {
		{Vec(1, 0, 0), 0},  {Vec(-1, 0, 0), 2}, {Vec(0, 1, 0), 4},   {Vec(0, -1, 0), 5},
		{Vec(0, 0, 1), 1},  {Vec(0, 0, -1), 3}, {Vec(0.7f, 0.7f, 0), 0}, {Vec(-0.7f, -0.7f, 0), 2},
		{Vec(0, -0.7f, 0.7f), 5}, {Vec(nan, nan, nan), 0},
	};
	for (const Case& c : cases)
		EXPECT_EQ(CSkyBoxSceneNode::getOrthographicFace(c.direction), c.face)
			<< c.direction.X << " " << c.direction.Y << " " << c.direction.Z;
}

TEST_F(SkyBoxScene, AnOrthographicCameraGetsTheFaceTextureOverTheTargetFromMinusOne)
{
	addSkyBox(true);
	GUIDrawingRecorder recorder(*driver);
	// The matrix stays the same; the second argument alone marks the projection as orthographic.
	camera->setProjectionMatrix(camera->getProjectionMatrix(), true);
	// The camera now looks straight down, direction (0, -1, 0), which selects face 5, the bottom.
	camera->setTarget(Vec(0, -100, 0));
	manager->drawAll();
	ASSERT_EQ(recorder.Records.size(), 1u);
	const GUIDrawingRecorder::SCall& call = recorder.Records[0].Call;
	EXPECT_STREQ(call.Texture->getName().c_str(), "bottom");
	// The rectangle is 480 wide, from -1 to 479, and takes the whole 4 by 4 texture as its source.
	EXPECT_EQ(GUIDrawingRecorder::corners(call.Destination), "-1 0 479 320");
	EXPECT_EQ(GUIDrawingRecorder::corners(call.Source), "0 0 4 4");
	EXPECT_TRUE(driver->FirstVertices.empty()) << "no cube under an orthographic camera";
}

TEST_F(SkyBoxScene, ACloneSharesTheFaceMaterialsAndStaysUnattached)
{
	CSkyBoxSceneNode* sky = addSkyBox(true);
	sky->setID(9);
	// A parent is passed in, yet the clone comes back without one, so the test holds its reference
	// and has to drop it.
	CSkyBoxSceneNode* copy = sky->clone(manager->getRootSceneNode(), nullptr);
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->getParent(), nullptr);
	EXPECT_EQ(copy->getID(), 9);
	for (unsigned face = 0; face < 6; ++face)
		EXPECT_EQ(copy->getMaterial(face), sky->getMaterial(face));
	copy->drop();
}

} // namespace skyboxtest
