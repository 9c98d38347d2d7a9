/*
 * Checks which skinning technique a mesh buffer gets from its material, and what that technique
 * then gives the shader or writes into the vertex streams. Most tests build a small arm, give it a
 * fake shader that declares chosen parameters and attributes, and turn the elbow. The root must be
 * animated before a buffer is prepared, because the joint matrices are taken from the nodes'
 * current transforms. The mesh cache holds what the buffers share within a frame, such as the
 * matrices and the bone texture. The last tests need no arm: they check the dual-quaternion
 * conversion, the common factory's fallback and the availability predicates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CColladaFactoryCommonSkinned.h"
#include "lumora/collada/CColladaHardwareMatrixSkinTechnique.h"
#include "lumora/collada/CColladaHardwareQuatSkinTechnique.h"
#include "lumora/collada/CColladaHardwareTextureSkinTechnique.h"
#include "lumora/collada/IColladaSkinTechnique.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/core/dual_quaternion.h"
#include "lumora/collada/CColladaSoftwareSkinTechnique.h"
#include "lumora/video/CFixedGLShader.h"
#include "lumora/video/CLight.h"
#include "lumora/video/SFixedGLShaderStates.h"
#include "lumora_collada/SkinTestSupport.h"

namespace skintechniquetest
{
using lumora::core::vector3d;
using lumora::core::vector4d;
using lumora::video::ESPT_BONE_MATRICES;
using lumora::video::ESPT_BONE_QUATERNIONS;
using lumora::video::ESPT_BONE_TEXTURE;
using lumora::video::ESPT_BONE_TEXTURE_PARAMS;
using lumora::video::ESPT_WEIGHT_MASK;
using lumora::video::ESPVT_FLOAT;
using lumora::video::ESPVT_FLOAT4;
using lumora::video::ESPVT_FLOAT4X4;
using lumora::video::ESPVT_SAMPLER2D;
using Param = skintest::FakeShader::SParam;
using skintest::expectNear;

struct SkinTechniqueTest : skintest::ArmFixture
{
	// One entry per vertex, joints before weights. Vertices 0 and 3 follow the shoulder (joint 0),
	// vertex 1 follows the elbow (joint 1) and vertex 2 is shared half and half. Unused slots have
	// weight 0.
	const std::vector<ColladaWriter::SInfluence> twoWeights = {
		{{0, 1}, {1, 0}}, {{1, 0}, {1, 0}}, {{0, 1}, {0.5f, 0.5f}}, {{0, 0}, {1, 0}}};
};

// Candidates in preference order: 0 texture, 1 matrix, 2 quaternion, 3 processor.
TEST_F(SkinTechniqueTest, EachBufferTakesTheFirstTechniqueItsMaterialCanDraw)
{
	build(twoWeights, 2);
	const Param matrices{"bones", ESPT_BONE_MATRICES, ESPVT_FLOAT4X4, 4};
	// The last number is the sub-id that tells the rotation array from the dual array. The
	// quaternion technique needs both, so the case that passes real twice falls through to the
	// processor.
	const Param real{"real", ESPT_BONE_QUATERNIONS, ESPVT_FLOAT4, 4, 0}, dual{"dual", ESPT_BONE_QUATERNIONS, ESPVT_FLOAT4, 4, 1};
	const Param texture{"boneTexture", ESPT_BONE_TEXTURE, ESPVT_SAMPLER2D}, step{"texel", ESPT_BONE_TEXTURE_PARAMS, ESPVT_FLOAT};
	struct SCase
	{
		const char* name;
		std::uint32_t attributes;
		std::vector<Param> params;
		std::uint32_t candidate;
	};
	// Leaves out the weights. A shader that can't read both skin attributes can't skin, whatever
	// bone parameters it declares.
	const std::uint32_t indicesOnly = skintest::kPosition | skintest::kIndices;
	const SCase cases[] = {
		{"bone matrices", skintest::kSkinned, {matrices}, 1},
		{"two dual-quaternion arrays", skintest::kSkinned, {real, dual}, 2},
		{"two quaternion arrays of one sub-id", skintest::kSkinned, {real, real}, 3},
		{"bone texture and its step", skintest::kSkinned, {texture, step}, 0},
		{"a bone texture without its step", skintest::kSkinned, {texture}, 3},
		{"every bone parameter, but only SkinIndices read", indicesOnly, {matrices, real, dual, texture, step}, 3},
		{"no bone parameter", skintest::kSkinned, {}, 3},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		mesh->setMaterial(0, skintest::material(driver, c.name, c.attributes, c.params), nullptr);
		// The choice is made here and not by setMaterial, so the candidate can only be compared
		// after this call.
		mesh->updateTechnique(0);
		EXPECT_EQ(mesh->getTechnique(0), mesh->getCandidate(c.candidate));
	}
}

TEST_F(SkinTechniqueTest, SetMaterialForcesANewChoiceAtTheSameTechniqueIndex)
{
	build(twoWeights, 2);
	mesh->setMaterial(0, skintest::material(driver, "matrices", skintest::kSkinned, {{"bones", ESPT_BONE_MATRICES, ESPVT_FLOAT4X4, 4}}),
					  nullptr);
	mesh->updateTechnique(0);
	ASSERT_EQ(mesh->getTechnique(0), mesh->getCandidate(1));
	// Bit 0 stands for buffer 0. The vertex shader does the skinning, so no processed copy of the
	// vertices is kept.
	EXPECT_EQ(mesh->getProcessBufferMask() & 1u, 0u) << "a shader technique keeps no process buffer";
	// The technique index is the same for both materials. If only a changed index led to a new
	// choice, the matrix technique would stay in use with a material that has no bone array.
	mesh->setMaterial(0, skintest::material(driver, "plain", skintest::kSkinned, {}), nullptr);
	mesh->updateTechnique(0);
	EXPECT_EQ(mesh->getTechnique(0), mesh->getCandidate(3));
	EXPECT_TRUE(mesh->needOutputBuffer());
}

TEST_F(SkinTechniqueTest, TheMatrixTechniqueWritesJointMatricesAndTheWeightMask)
{
	build(twoWeights, 2);
	const boost::intrusive_ptr<lumora::video::CMaterial> material = skintest::material(
		driver, "matrices", skintest::kSkinned,
		{{"bones", ESPT_BONE_MATRICES, ESPVT_FLOAT4X4, 4}, {"mask", ESPT_WEIGHT_MASK, ESPVT_FLOAT4}});
	mesh->setMaterial(0, material, nullptr);
	skintest::turnAboutZ(*root->getSceneNodeFromUID("elbow"), static_cast<float>(M_PI / 2));
	// The turn reaches the elbow's absolute transform here. Preparing the buffer before this would
	// upload the joint matrices of the old pose.
	root->onAnimate(0);
	mesh->onAnimate(0);
	EXPECT_EQ(mesh->onPrepareBufferForRendering(lumora::collada::EPBS_DRAWING, &driver, 0), 0x10u);
	lumora::core::CMatrix4<float> elbow;
	// Index 1 is the elbow, the second joint. Its inverse bind matrix takes (2, 0, 0) to (1, 0,
	// 0), the turn takes that to (0, 1, 0), and the joint's position at x = 1 brings it to (1, 1,
	// 0).
	ASSERT_TRUE(material->getParameter(material->getMaterialRenderer()->getParameterID("bones"), 1, elbow));
	// T(1, 0, 0) R(90) T(-1, 0, 0): (2, 0, 0) goes to (1, 1, 0).
	vector3d<float> point(2, 0, 0);
	elbow.transformVect(point);
	expectNear(point, {1, 1, 0}, "elbow joint matrix");
	vector4d<float> mask;
	// The skin was built with two influences per vertex, so the first two components are 1 and the
	// others 0.
	ASSERT_TRUE(material->getParameter(material->getMaterialRenderer()->getParameterID("mask"), 0, mask));
	EXPECT_EQ(mask, vector4d<float>(1, 1, 0, 0)) << "two influences";
}

TEST_F(SkinTechniqueTest, OneJointPreparationPerFrameServesEveryBuffer)
{
	ColladaWriter::SMesh twoParts = skintest::pointsOnX({0.5f, 2.0f, 1.5f, 3.0f}, false);
	// The second part is a copy of the first, so both buffers draw the same vertices with the same
	// joints.
	twoParts.Parts.push_back(twoParts.Parts[0]);
	buildWith(twoParts, skintest::armSkin("arm-skin", "#arm-mesh", twoWeights, 2), "twoparts.bdae");
	ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
	lumora::scene::ISceneNode& elbowNode = *root->getSceneNodeFromUID("elbow");
	skintest::turnAboutZ(elbowNode, static_cast<float>(M_PI / 2));
	root->onAnimate(0);
	mesh->onAnimate(0);
	ASSERT_EQ(mesh->onPrepareBufferForRendering(lumora::collada::EPBS_DRAWING, &driver, 0), 4u);
	// A cleared flag means that the matrices are done for this frame. The preparation of the
	// second buffer relies on it.
	EXPECT_EQ(mesh->getCache().Flags & lumora::collada::ESCF_MATRICES, 0u);
	// The joint moves on without a new frame: the second buffer still uses this frame's matrices.
	skintest::turnAboutZ(elbowNode, 0);
	// This updates the node's transform without onAnimate, so the mesh isn't told of a new frame.
	elbowNode.updateAbsolutePosition(false);
	ASSERT_EQ(mesh->onPrepareBufferForRendering(lumora::collada::EPBS_DRAWING, &driver, 1), 4u);
	const lumora::video::SVertexStream& second =
		*mesh->getMeshBuffer(1)->getVertexStreams()->getStream(lumora::video::EVA_POSITION);
	// Vertex 1 lies at x = 2 and follows the elbow alone. Had the matrices been computed again, it
	// would be back at (2, 0, 0).
	expectNear(skintest::vertexOf(second, 1), {1, 1, 0}, "second buffer in the frame's pose");
}

TEST_F(SkinTechniqueTest, TheBoxCoversTheJointBoxesTurnedWithTheirJoints)
{
	ColladaWriter::SSkin skin = skintest::armSkin("arm-skin", "#arm-mesh", twoWeights, 2);
	// Six floats per joint, minimum corner before maximum, in the joint's own space. Both boxes
	// reach from 0 to 1 along x and 0.1 to each side in y and z.
	skin.JointBoxes = {0, -0.1f, -0.1f, 1, 0.1f, 0.1f, 0, -0.1f, -0.1f, 1, 0.1f, 0.1f};
	buildWith(skintest::pointsOnX({0.5f, 2.0f, 1.5f, 3.0f}, false), skin, "boxes.bdae");
	skintest::turnAboutZ(*root->getSceneNodeFromUID("elbow"), static_cast<float>(M_PI / 2));
	root->onAnimate(0);
	mesh->onAnimate(0);
	// The elbow's box turns to x 0.9 .. 1.1, y 0 .. 1; with the shoulder's 0 .. 1 by ±0.1.
	const lumora::core::aabbox3d<float>& box = mesh->getBoundingBox();
	// The lowest x and y come from the shoulder's box and the highest from the turned elbow's, so
	// leaving out either joint would fail a check.
	expectNear(box.MinEdge, {0, -0.1f, -0.1f}, "minimum");
	expectNear(box.MaxEdge, {1.1f, 1, 0.1f}, "maximum");
}

//! A shader with a "Light" parameter whose fixed-function state asks for the skin's light colour.
class ColorGenShader : public skintest::FakeShader
{
public:
	// The colour attribute is added so that the shader reads a colour stream, which the processor
	// technique then has to fill. The mode is set before the fixed-function shader is built on the
	// vertex state.
	ColorGenShader(lumora::video::IVideoDriver* driver, std::uint32_t mode)
		: FakeShader(driver, 3, skintest::kSkinned | (1u << lumora::video::EVA_COLOR0),
					 {{"light", lumora::video::ESPT_LIGHT, lumora::video::ESPVT_LIGHT}})
	{
		Vertex.setColorGen(mode);
		Fixed = new lumora::video::CFixedGLShader(4, "fixed state", &Vertex, &Fragment, driver);
	}
	// The returned pointer stays owned by this object and is valid only as long as it lives.
	const lumora::video::CFixedGLShader* asFixedGLShader() const override { return Fixed.get(); }

private:
	lumora::video::SFixedGLShaderVertexState Vertex;
	lumora::video::SFixedGLShaderFragmentState Fragment;
	// Declared after the two states because it was given their addresses: members are destroyed in
	// reverse order, so this reference is released while both still exist.
	boost::intrusive_ptr<lumora::video::CFixedGLShader> Fixed;
};

TEST_F(SkinTechniqueTest, TheColourOfADirectionalLightIsItsDirectionInTheSkinsSpace)
{
	driver.Type = lumora::video::EDT_OGLES1; // colour generation belongs to the fixed-function family
	build(twoWeights, 2);
	const boost::intrusive_ptr<lumora::video::CMaterial> material = lumora::video::CMaterial::allocate(
		skintest::renderer(driver, "colour", {new ColorGenShader(&driver, 1)}));
	// The shader's light binds to the driver's first dynamic light, the default light.
	ASSERT_EQ(material->getMaterialRenderer()->getParameterID("light"), lumora::video::INVALID_ID);
	// Elements 8 to 10 are the matrix's third row, which serves as the light's direction. The
	// matrix belongs to the driver's default light, so it is changed in place.
	lumora::core::CMatrix4<float>& matrix = *driver.getDefaultLight()->transformationSource.matrix;
	matrix[8] = 1, matrix[9] = 0, matrix[10] = 0; // shining along +x
	mesh->setMaterial(0, material, nullptr);
	skintest::turnAboutZ(*root->getSceneNodeFromUID("elbow"), static_cast<float>(M_PI / 2));
	root->onAnimate(0);
	ASSERT_EQ(mesh->onPrepareBufferForRendering(lumora::collada::EPBS_DRAWING, &driver, 0), 4u);
	// The cast holds because candidate 3 is the processor technique. The mode it reports is the 1
	// given to the shader above.
	EXPECT_EQ(static_cast<lumora::collada::detail::CColladaSoftwareSkinTechnique*>(mesh->getCandidate(3))->getColorMode(), 1u);
	// The colour is 0.5 + 0.5 l, l the light's direction taken back through the joint's turn: +x
	// on the shoulder (vertices 0 and 3), -y on the turned elbow, their normalised mean on the
	// shared vertex.
	const lumora::video::SVertexStream& colors = *mesh->getMeshBuffer(0)->getVertexStreams()->getStream(lumora::video::EVA_COLOR0);
	ASSERT_TRUE(colors.Buffer);
	// On the shared vertex the mean of (1, 0) and (0, -1) is (0.5, -0.5), normalised (0.707,
	// -0.707). Halving and adding 0.5 gives about 0.854 for h and 0.146 for l.
	const float h = 0.5f + 0.5f * 0.70710678f, l = 0.5f - 0.5f * 0.70710678f;
	const vector4d<float> expected[4] = {{1, 0.5f, 0.5f, 1}, {0.5f, 0, 0.5f, 1}, {h, l, 0.5f, 1}, {1, 0.5f, 0.5f, 1}};
	for (std::uint32_t v = 0; v < 4; ++v)
	{
		const auto* data = static_cast<const std::uint8_t*>(colors.Buffer->getData());
		// Offset and step count bytes, so the address is worked out on a byte pointer before it is
		// read as floats.
		const auto* c = reinterpret_cast<const float*>(data + static_cast<std::int32_t>(colors.Offset) + v * colors.getStep());
		SCOPED_TRACE(v);
		EXPECT_NEAR(c[0], expected[v].X, 1e-5f);
		EXPECT_NEAR(c[1], expected[v].Y, 1e-5f);
		EXPECT_NEAR(c[2], expected[v].Z, 1e-5f);
		EXPECT_NEAR(c[3], expected[v].W, 1e-5f);
	}
}

TEST(DualQuaternion, OfKnownMatrices)
{
	const lumora::core::CMatrix4<float> moved(skintest::translation(2, 4, 6).data(), false);
	const lumora::core::dual_quaternion pure = lumora::core::dual_quaternion::fromMatrix(moved);
	EXPECT_EQ(pure.Rotation, lumora::core::quaternion(0, 0, 0, 1));
	// The dual part is half the product of translation and rotation. With no rotation that leaves
	// (2, 4, 6) / 2 and w = 0.
	EXPECT_EQ(pure.Dual, lumora::core::quaternion(1, 2, 3, 0)) << "half the translation";
	// Half a turn about x, then up by 2: q = (±1, 0, 0, 0), d.z = -t.y q.x / 2.
	const float flip[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 2, 0, 1};
	const lumora::core::dual_quaternion turned = lumora::core::dual_quaternion::fromMatrix(lumora::core::CMatrix4<float>(flip));
	// q and -q are the same rotation, so either sign of X is accepted. The dual part must carry
	// the matching sign: for X = 1 its z is -1, for X = -1 it is 1.
	ASSERT_NEAR(std::fabs(turned.Rotation.X), 1.0f, 1e-6f);
	EXPECT_NEAR(turned.Dual.X, 0.0f, 1e-6f);
	EXPECT_NEAR(turned.Dual.Y, 0.0f, 1e-6f);
	EXPECT_NEAR(turned.Dual.Z, -turned.Rotation.X, 1e-6f);
	EXPECT_NEAR(turned.Dual.W, 0.0f, 1e-6f);
}

struct BoneTextureTest : skintest::ArmFixture
{
	//! A skin of 200 joints that no node carries.
	void build200()
	{
		// All four vertices hang on joint 0 with full weight. The other joints only make the set
		// of matrices large.
		ColladaWriter::SSkin skin = skintest::armSkin("arm-skin", "#arm-mesh", {{{0}, {1}}, {{0}, {1}}, {{0}, {1}}, {{0}, {1}}}, 1);
		skin.Joints.clear();
		skin.InverseBindMatrices.clear();
		for (int j = 0; j < 200; ++j)
		{
			// Each joint needs its own inverse bind matrix, so both lists grow together in this
			// loop.
			skin.Joints.push_back("j" + std::to_string(j));
			const std::vector<float> identity = skintest::translation(0, 0, 0);
			skin.InverseBindMatrices.insert(skin.InverseBindMatrices.end(), identity.begin(), identity.end());
		}
		driver.setFeature(lumora::video::EVDF_NON_SQUARE_TEXTURES, true); // a one-row texture
		LogCapture quiet;
		buildWith(skintest::pointsOnX({0.5f, 2.0f, 1.5f, 3.0f}, false), skin, "many.bdae");
		mesh->setMaterial(0,
						  skintest::material(driver, "texture", skintest::kSkinned,
											 {{"boneTexture", ESPT_BONE_TEXTURE, ESPVT_SAMPLER2D},
											  {"texel", ESPT_BONE_TEXTURE_PARAMS, ESPVT_FLOAT}}),
						  nullptr);
		mesh->updateTechnique(0);
		// A failed ASSERT leaves only this helper; the calling test carries on.
		ASSERT_EQ(mesh->getTechnique(0), mesh->getCandidate(0));
	}
	float texelStep() const
	{
		// Valid because candidate 0 is the texture technique, which build200 has checked to be the
		// one in use.
		return static_cast<lumora::collada::detail::CColladaHardwareTextureSkinTechnique*>(mesh->getCandidate(0))->getTexelStep();
	}
};

TEST_F(BoneTextureTest, TwoHundredJointsGiveAPowerOfTwoWidthWithoutAnySizeTextures)
{
	build200();
	// The option starts switched on so that making the texture has to turn it off and back on.
	// Clearing the record afterwards keeps this call out of the two that are counted below.
	driver.setOption(lumora::video::EVDO_CREATE_MIP_MAPS, true);
	driver.Options.clear();
	mesh->skin(0);
	const boost::intrusive_ptr<lumora::video::ITexture>& texture = mesh->getCache().BoneTexture;
	ASSERT_TRUE(texture);
	// Each joint takes four texels, so 200 joints need 800. Without support for arbitrary sizes
	// the width becomes the next power of two, and the texel step follows the real width, not the
	// 800 in use.
	EXPECT_EQ(texture->getWidth(), 1024u) << "800 texels rounded up";
	EXPECT_EQ(texture->getHeight(), 1u);
	EXPECT_EQ(texture->getPixelFormat(), lumora::video::RGBA32F);
	EXPECT_EQ(texture->getPixelFormat(), 28);
	EXPECT_STREQ(texture->getName().c_str(), "TextureSkin");
	EXPECT_FLOAT_EQ(texelStep(), 1.0f / 1024);
	ASSERT_EQ(driver.Options.size(), 2u) << "mip-maps off only while the texture is made";
	EXPECT_FALSE(driver.Options[0].on);
	EXPECT_TRUE(driver.Options[1].on);
	EXPECT_TRUE(driver.getOption(lumora::video::EVDO_CREATE_MIP_MAPS));
}

TEST_F(BoneTextureTest, TwoHundredJointsGive800TexelsWithAnySizeTextures)
{
	build200();
	// Setting this after the build is early enough, because the width is chosen when skin() makes
	// the texture.
	driver.setFeature(lumora::video::EVDF_NPOT_TEXTURES, true);
	LogCapture log;
	driver.setOption(lumora::video::EVDO_CREATE_MIP_MAPS, false);
	driver.Options.clear();
	mesh->skin(0);
	ASSERT_TRUE(mesh->getCache().BoneTexture) << log.text();
	EXPECT_EQ(mesh->getCache().BoneTexture->getWidth(), 800u);
	EXPECT_TRUE(driver.Options.empty()) << "the option was off, so it is not touched";
	const auto* texels = static_cast<const float*>(mesh->getCache().BoneTexture->getData());
	ASSERT_NE(texels, nullptr);
	// A texel holds four floats, one matrix row. The identity's diagonal therefore lies at float 0
	// of texel 0 and float 1 of texel 1, which is index 5.
	EXPECT_EQ(texels[0], 1.0f) << "row 0 of an identity joint matrix";
	EXPECT_EQ(texels[5], 1.0f) << "row 1";
}

struct CommonSkinnedFactoryTest : ::testing::Test
{
	// dir is declared before device, so it exists when the device is built on it. The destructor
	// drops the device while the directory and the driver are still alive.
	CommonSkinnedFactoryTest() : device(new ColladaDevice(dir)) {}
	~CommonSkinnedFactoryTest() override { device->drop(); }

	//! A material of the container whose effect has the techniques, made by the common factory.
	boost::intrusive_ptr<lumora::video::CMaterial> make(const char* file)
	{
		EXPECT_TRUE(dir.write(file, writeContainer([](ContainerWriter&, ColladaWriter& c) {
			// Two techniques with one plain pass each and no bone parameters, so the factory finds
			// none that suits skinning.
			c.addEffect({"fx", {}, {{"first", {ColladaWriter::SPass{}}}, {"second", {ColladaWriter::SPass{}}}}});
			c.addMaterial({"paint", 0, "", "#fx", {}});
		})));
		// The database is local and ends with this call, while the returned material lives on in
		// the caller's pointer.
		lumora::collada::CColladaDatabase database(file, &lumora::collada::CColladaFactoryCommonSkinned::Factory);
		return database.constructMaterial(&driver, database.getMaterial("paint"), nullptr);
	}

	TempDir dir;
	ColladaDevice* device;
	RecordingDriver driver;
};

TEST_F(CommonSkinnedFactoryTest, KeepsTheTechniqueAndWarnsWhenNoTechniqueHasBoneMatricesAndBothSkinAttributes)
{
	// Capture has to start before make(), since the warning is printed while the material is
	// constructed.
	testing::internal::CaptureStdout();
	const boost::intrusive_ptr<lumora::video::CMaterial> material = make("plain.bdae");
	const std::string out = testing::internal::GetCapturedStdout();
	ASSERT_TRUE(material);
	EXPECT_EQ(material->getTechnique(), 0u);
	EXPECT_NE(out.find("WARNING: Cannot find technique for skinning method, keeping the same.\n"), std::string::npos) << out;
}

TEST(SkinChoosingFactory, SelectsTheFirstTechniqueThePredicateAccepts)
{
	RecordingDriver driver;
	const boost::intrusive_ptr<const lumora::video::IShader> plain = new skintest::FakeShader(&driver, 1, skintest::kSkinned, {});
	const boost::intrusive_ptr<const lumora::video::IShader> bones =
		new skintest::FakeShader(&driver, 2, skintest::kSkinned, {{"bones", ESPT_BONE_MATRICES, ESPVT_FLOAT4X4, 4}});
	// Each shader becomes one technique in list order, so index 0 is a plain one and index 2 the
	// first with bone matrices.
	const boost::intrusive_ptr<lumora::video::CMaterialRenderer> renderer =
		skintest::renderer(driver, "choose", {plain, plain, bones, bones});
	EXPECT_FALSE(lumora::collada::detail::CColladaHardwareMatrixSkinTechnique::checkAvailabilityStatic(renderer->getTechnique(0)));
	EXPECT_TRUE(lumora::collada::detail::CColladaHardwareMatrixSkinTechnique::checkAvailabilityStatic(renderer->getTechnique(2)));
	// Bone matrices satisfy only the matrix technique: the quaternion and texture predicates must
	// refuse the same technique, or a mesh could pick a method whose parameters the shader doesn't
	// have.
	EXPECT_FALSE(lumora::collada::detail::CColladaHardwareQuatSkinTechnique::checkAvailabilityStatic(renderer->getTechnique(2)));
	EXPECT_FALSE(lumora::collada::detail::CColladaHardwareTextureSkinTechnique::checkAvailabilityStatic(renderer->getTechnique(2)));
}

} // namespace skintechniquetest
