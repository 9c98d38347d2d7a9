// A writer-made container drawn through the collada layer on Mesa's OpenGL ES 1.1 with the
// engine's fixed-function driver: two meshes sharing one lit material under one point light, seen
// by a scene camera, read back at pixels whose colours are worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "brix/Fs.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "fixtures/TempDir.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/RenderStateConversion.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/SFixedGLShaderStates.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"

using namespace lumora;

namespace
{
constexpr int kSize = 64;
using fixedglcollada::GLColladaDevice;
using fixedglcollada::near;

//! The effect pass words whose conversion is the given pass render state.
void storeRenderState(const video::detail::renderpass::SRenderState& state, std::uint32_t* s)
{
	std::uint32_t r[8];
	std::memcpy(r, &state, sizeof(r));
	const auto bits = [](std::uint32_t word, unsigned from, unsigned count, unsigned to) {
		return ((word >> from) & ((1u << count) - 1u)) << to;
	};
	s[0] = bits(r[0], 0, 8, 0) | bits(r[0], 8, 8, 16) | bits(r[0], 16, 8, 24);
	s[2] = bits(r[0], 24, 4, 8) | bits(r[0], 28, 3, 12) | bits(r[1], 3, 12, 18) | bits(r[1], 15, 2, 30);
	s[3] = bits(r[0], 31, 1, 19) | bits(r[1], 0, 3, 12) | bits(r[1], 17, 4, 15) | bits(r[1], 21, 4, 20) |
		   bits(r[1], 25, 6, 25);
	s[4] = bits(r[1], 31, 1, 0);
	s[5] = r[2];
	for (int i = 0; i < 5; ++i)
		s[10 + i] = r[3 + i];
}

//! One lit pass drawing as the default pass state does (depth test on, no blending).
ColladaWriter::SPass litPass()
{
	ColladaWriter::SPass pass;
	video::SFixedGLShaderVertexState vertex;
	vertex.setLightCount(1);
	std::memcpy(&pass.VertexState, &vertex, sizeof(vertex));
	const video::SFixedGLShaderFragmentState fragment;
	std::memcpy(pass.FragmentState, &fragment, sizeof(fragment));
	storeRenderState(video::detail::renderpass::SRenderState(), pass.RenderStates);
	return pass;
}

std::int32_t colourWord(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
	return static_cast<std::int32_t>(r | (g << 8) | (b << 16) | (0xFFu << 24));
}

//! A quad of two triangles with one normal, centred at c, spanning ±t and ±(0, 1, 0).
ColladaWriter::SMesh quad(const float c[3], const float t[3], const float n[3])
{
	std::vector<float> positions, normals;
	const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
	ColladaWriter::SMesh mesh;
	for (int k = 0; k < 3; ++k)
	{
		mesh.Box[k] = 1e9f;
		mesh.Box[3 + k] = -1e9f;
	}
	for (const auto& corner : corners)
	{
		const float p[3] = {c[0] + corner[0] * t[0], c[1] + corner[1], c[2] + corner[0] * t[2]};
		for (int k = 0; k < 3; ++k)
		{
			positions.push_back(p[k]);
			normals.push_back(n[k]);
			mesh.Box[k] = std::min(mesh.Box[k], p[k]);
			mesh.Box[3 + k] = std::max(mesh.Box[3 + k], p[k]);
		}
	}
	mesh.Sources.push_back({video::EVAVT_FLOAT, 3, ColladaWriter::floats(positions), 12});
	mesh.Sources.push_back({video::EVAVT_FLOAT, 3, ColladaWriter::floats(normals), 12});
	ColladaWriter::SPart part;
	part.Indices = {0, 1, 2, 2, 1, 3};
	part.LastVertex = 3;
	part.Streams[5] = 1; // the normals
	mesh.Parts = {part};
	return mesh;
}

std::string litScene()
{
	return writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addEffect({"lit", {}, {{"t", {litPass()}}}});
		const char* const* names = video::getStringsInternal(static_cast<video::E_SHADER_PARAMETER_TYPE*>(nullptr));
		const std::int32_t black = colourWord(0, 0, 0);
		c.addMaterial({"paint",
					   0,
					   "",
					   "#lit",
					   {{names[video::ESPT_DIFFUSE_COLOR], 15, {colourWord(200, 100, 50)}},
						{names[video::ESPT_AMBIENT_COLOR], 15, {black}},
						{names[video::ESPT_SPECULAR_COLOR], 15, {black}},
						{names[video::ESPT_EMISSION_COLOR], 15, {black}}}});
		// Facing the camera, and turned 60 degrees about the y axis.
		const float facing[3] = {1.5f, 0, 0}, along[3] = {1, 0, 0}, back[3] = {0, 0, -1};
		const float turned[3] = {-1.5f, 0, 0}, slanted[3] = {0.5f, 0, 0.8660254f}, aside[3] = {0.8660254f, 0, -0.5f};
		c.addGeometry("facing", quad(facing, along, back));
		c.addGeometry("turned", quad(turned, slanted, aside));
		// A point light far down the camera's axis: every vertex sees it straight along -z.
		c.addLight({"lamp", 1, {255, 128, 255, 255}, 1.0f, {1.0f, 0.0f, 0.0f}});
		ColladaWriter::SNode a, b, light;
		a.Uid = "a";
		a.GeometryUrls = {"#facing"};
		a.GeometryMaterials = {{"", "", 0}};
		b.Uid = "b";
		b.GeometryUrls = {"#turned"};
		b.GeometryMaterials = {{"", "", 0}};
		light.Uid = "light";
		light.Position[2] = -1000.0f;
		c.addLightInstance("light", "#lamp");
		c.addVisualScene("world", {a, b, light});
		c.addSceneInstance("#world");
	});
}
} // namespace

TEST(ColladaScenePixels, TwoMeshesOfOneMaterialAreLitByThePointLightAsTheirNormalsSay)
{
	GLTestContext context(kSize, kSize);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	ASSERT_NE(video::CFixedGLProcSet::getSystem(), nullptr);
	video::detail::renderpass::SRenderState converted;
	{
		collada::SRenderStatesGLES words{};
		storeRenderState(video::detail::renderpass::SRenderState(), words.S);
		converted = collada::convertRenderState(words);
	}
	ASSERT_TRUE(converted == video::detail::renderpass::SRenderState()) << "the pass words give the default state";

	TempDir dir;
	ASSERT_TRUE(dir.write("lit.bdae", litScene()));
	SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kSize;
	parameters.WindowHeight = kSize;
	auto* device = new GLColladaDevice(dir, parameters);
	ASSERT_TRUE(device->Initialised);
	video::IVideoDriver* driver = device->getVideoDriver();
	auto* manager = new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);

	collada::CRootSceneNode* root =
		collada::CColladaDatabase::constructScene(driver, "lit.bdae", false, nullptr);
	ASSERT_NE(root, nullptr);
	ASSERT_EQ(root->getMaterialCount(), 1u) << "one material for both meshes";
	manager->getRootSceneNode()->addChild(root);
	root->drop();
	fixedglcollada::drawFromMinusFive(*manager, *driver);

	// Diffuse only: the light's colour (255, 128, 255) / 255 times the material's (200, 100, 50)
	// times the cosine of the normal with the light: 1 facing it, cos 60 = 0.5 for the turned one.
	EXPECT_TRUE(near(context.pixel(22, 32), 200, 50, 50)) << "the facing quad's middle (x 1.5 at depth 5)";
	EXPECT_TRUE(near(context.pixel(41, 32), 100, 25, 25)) << "the turned quad's middle (x -1.5 at depth 5)";
	EXPECT_TRUE(near(context.pixel(34, 32), 0, 0, 255)) << "between them";
	EXPECT_TRUE(near(context.pixel(22, 45), 0, 0, 255)) << "below the facing quad";

	manager->drop();
	device->drop();
}
