/*
 * Checks how a modular skinned mesh joins the chosen module of each category into mesh buffers.
 * build() writes a small container, loads it with a factory whose materials settle whether the
 * processor or a shader does the skinning, and leaves the node and its mesh in the fixture. The
 * tests then look at merged vertices and indices, the split between the two techniques, the 16-bit
 * index limit, and module choices saved and restored as attributes. node and mesh are null until
 * build() has run.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CModularSkinnedMeshSceneNode.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/io/CAttributes.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "lumora_collada/SkinTestSupport.h"
#include "resFile.h"

namespace modularskinnedmeshtest
{
using lumora::collada::CColladaDatabase;
using lumora::collada::CModularSkinnedMesh;
using lumora::collada::CModularSkinnedMeshSceneNode;
using Module = ColladaWriter::SSkinModule;

//! Materials by record name: "cpu..." share one renderer the processor technique draws, "gpu" a
//! renderer with bone matrices.
class ModuleMaterialFactory : public lumora::collada::CColladaFactory
{
public:
	boost::intrusive_ptr<lumora::video::CMaterial> createMaterial(const CColladaDatabase&, lumora::video::IVideoDriver* driver,
																 const lumora::collada::SMaterial* record,
																 lumora::collada::CRootSceneNode*) override
	{
		const std::string name = lumora::res::File::string(record->Id);
		const bool gpu = name == "gpu";
		// Keyed by whether the record is "gpu", so cpu0 and cpu1 become two materials of one
		// renderer. That is how the tests get different materials that count as equivalent for
		// merging.
		boost::intrusive_ptr<lumora::video::CMaterialRenderer>& renderer = Renderers[gpu];
		if (!renderer)
		{
			std::vector<skintest::FakeShader::SParam> params;
			if (gpu)
				params.push_back({"bones", lumora::video::ESPT_BONE_MATRICES, lumora::video::ESPVT_FLOAT4X4, 8});
			renderer = skintest::renderer(*driver, gpu ? "gpu" : "cpu",
										  {new skintest::FakeShader(driver, 1, skintest::kSkinned, params)});
		}
		return lumora::video::CMaterial::allocate(renderer);
	}
	std::map<bool, boost::intrusive_ptr<lumora::video::CMaterialRenderer>> Renderers;
};

struct ModularSkinnedMeshTest : ::testing::Test
{
	ModularSkinnedMeshTest() : device(new ColladaDevice(dir)) {}
	~ModularSkinnedMeshTest() override
	{
		// Teardown runs from user to provider: scene, database, renderers, device. root is still
		// null if build() was not run or stopped early.
		if (root != nullptr)
			root->drop();
		database.reset();
		factory.Renderers.clear(); // made on the device's driver
		device->drop();
	}

	//! Categories "arms" (modules armA, armB; default armA) and "legs" (legs), each module a skin
	//! of its own geometry on the shoulder joint, with material records cpu0, cpu1 and gpu.
	void build(const char* file, int armMaterial, std::uint32_t armVertices = 4, std::uint32_t legVertices = 3)
	{
		ASSERT_TRUE(dir.write(file, writeContainer([&](ContainerWriter&, ColladaWriter& c) {
			c.addEffect({"fx", {}, {{"t", {ColladaWriter::SPass{}}}}});
			for (const char* material : {"cpu0", "cpu1", "gpu"})
				c.addMaterial({material, 0, "", "#fx", {}});
			const std::pair<const char*, std::uint32_t> parts[] = {{"armA", armVertices}, {"armB", 3}, {"legs", legVertices}};
			for (const auto& [name, count] : parts)
			{
				std::vector<float> xs;
				// Vertex v lies at x = v, so a position tells which vertex was read: the last of 4
				// vertices is at x = 3.
				for (std::uint32_t v = 0; v < count; ++v)
					xs.push_back(static_cast<float>(v));
				c.addGeometry(name, skintest::pointsOnX(xs, false));
				c.addSkin(skintest::armSkin(std::string(name) + "-skin", std::string("#") + name,
											std::vector<ColladaWriter::SInfluence>(count, {{0}, {1}}), 1));
			}
			ColladaWriter::SNode body = skintest::armNodes("");
			body.ControllerUrls.clear();
			ColladaWriter::SModularSkin skin;
			// The number in each binding is a material's place in the order added above: 0 is
			// cpu0, 1 is cpu1 and 2 is gpu. armMaterial thus picks the technique for armA, while
			// the legs stay on cpu1.
			skin.Categories = {
				{"arms", "armA-skin", {Module{"#armA-skin", {{"", "", armMaterial}}}, Module{"#armB-skin", {{"", "", 0}}}}},
				{"legs", "legs-skin", {Module{"#legs-skin", {{"", "", 1}}}}}};
			body.ModularSkins = {skin};
			c.addVisualScene("world", {body});
			c.addSceneInstance("#world");
		})));
		database = std::make_unique<CColladaDatabase>(file, &factory);
		root = database->constructScene(&driver);
		ASSERT_NE(root, nullptr);
		for (lumora::scene::ISceneNode* child : root->getSceneNodeFromUID("body")->getChildren())
			if (child->getType() == lumora::scene::ESNT_COLLADA_MODULAR_SKINNED_MESH)
				node = static_cast<CModularSkinnedMeshSceneNode*>(child);
		ASSERT_NE(node, nullptr);
		mesh = node->getModularMesh();
	}

	std::vector<std::uint16_t> mergedIndices(std::uint32_t buffer) const
	{
		// Reads 16-bit indices from the start of the index buffer and applies no first-index
		// offset, which suits a buffer whose index data is its own.
		const lumora::video::CPrimitiveStream& primitives = mesh->getMeshBuffer(buffer)->getPrimitiveStream();
		const auto* data = static_cast<const std::uint16_t*>(primitives.IndexBuffer->getData());
		return std::vector<std::uint16_t>(data, data + primitives.IndexCount);
	}

	TempDir dir;
	ColladaDevice* device;
	RecordingDriver driver;
	ModuleMaterialFactory factory;
	std::unique_ptr<CColladaDatabase> database;
	lumora::collada::CRootSceneNode* root = nullptr;
	CModularSkinnedMeshSceneNode* node = nullptr;
	CModularSkinnedMesh* mesh = nullptr;
};

TEST_F(ModularSkinnedMeshTest, TwoProcessorModulesWithEquivalentMaterialsShareOneBuffer)
{
	build("merged.bdae", 0);
	EXPECT_EQ(mesh->getCategoryCount(), 2);
	EXPECT_EQ(mesh->getCurrentModuleId(0), 0);
	ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
	EXPECT_TRUE(mesh->isMerged(0));
	// The list holds category numbers: 0 for the arms, 1 for the legs. Once the arms are switched
	// off in the round-trip test it is {1}.
	EXPECT_EQ(mesh->getModuleList(0), (std::vector<std::uint32_t>{0, 1}));
	EXPECT_TRUE(mesh->needOutputBuffer());
	EXPECT_EQ(mesh->getMeshBuffer(0)->getPrimitiveStream().VertexEnd, 7u);
	// Indices move by the number of vertices placed before them, not by the highest index used:
	// the arm uses 0 to 2 but has 4 vertices, so the legs' 0, 1, 2 become 4, 5, 6.
	EXPECT_EQ(mergedIndices(0), (std::vector<std::uint16_t>{0, 1, 2, 4, 5, 6})) << "the legs' indices follow the arm's 4 vertices";

	// Skinning writes both modules straight into the merged buffer.
	ASSERT_EQ(mesh->onPrepareBufferForRendering(lumora::collada::EPBS_DRAWING, &driver, 0), 4u);
	const lumora::video::SVertexStream& positions =
		*mesh->getMeshBuffer(0)->getVertexStreams()->getStream(lumora::video::EVA_POSITION);
	skintest::expectNear(skintest::vertexOf(positions, 3), {3, 0, 0}, "the arm's last vertex");
	skintest::expectNear(skintest::vertexOf(positions, 6), {2, 0, 0}, "the legs' last vertex");
}

TEST_F(ModularSkinnedMeshTest, AShaderModuleAndAProcessorModuleGetTwoBuffersInCategoryOrder)
{
	build("split.bdae", 2);
	ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
	EXPECT_FALSE(mesh->isMerged(0));
	EXPECT_EQ(mesh->getModuleList(0), std::vector<std::uint32_t>{0}) << "the arms come first";
	EXPECT_EQ(mesh->getMeshBuffer(0), mesh->getModuleMesh(0)->getMeshBuffer(0)) << "drawn through the module's own buffer";
	// A processor module gets a merged buffer even when it is alone in it.
	EXPECT_TRUE(mesh->isMerged(1));
	EXPECT_EQ(mesh->onPrepareBufferForRendering(lumora::collada::EPBS_DRAWING, &driver, 0), 0x10u);
}

TEST_F(ModularSkinnedMeshTest, MergedBuffersNeverPass65535Vertices)
{
	LogCapture log;
	// 40000 + 30000 = 70000 vertices, more than 65535, so the legs start a second buffer that
	// counts from zero again.
	build("big.bdae", 0, 40000, 30000);
	ASSERT_EQ(mesh->getMeshBufferCount(), 2u) << "together they would pass the 16-bit indices";
	EXPECT_TRUE(mesh->isMerged(0));
	EXPECT_TRUE(mesh->isMerged(1));
	EXPECT_TRUE(log.contains("would pass 65535 merged vertices"));
	EXPECT_EQ(mesh->getMeshBuffer(1)->getPrimitiveStream().VertexEnd, 30000u);
}

TEST_F(ModularSkinnedMeshTest, CategoriesRoundTripAsEnumerationsWithNotUsed)
{
	build("enum.bdae", 0);
	lumora::io::CAttributes written;
	// Each category becomes an enumeration attribute under its own name. The value is the chosen
	// module's skin, and the literals are the modules' skins followed by the one for no module.
	node->serializeAttributes(&written);
	EXPECT_STREQ(written.getEnum("arms"), "armA-skin");
	lumora::io::stringcArray literals;
	written.getAttributeEnumerationLiteralsOfEnumeration("arms", literals);
	ASSERT_EQ(literals.size(), 3u);
	EXPECT_STREQ(literals[1].c_str(), "armB-skin");
	EXPECT_STREQ(literals[2].c_str(), "not used (-1)");

	lumora::io::CAttributes in;
	const char* const armsLiterals[] = {"armA-skin", "armB-skin", "not used (-1)", nullptr};
	in.addEnum("arms", "not used (-1)", armsLiterals);
	// "legs-skin" is missing from these literals, yet the test expects its text to be matched
	// against the category's modules, giving module 0 and not -1.
	in.addEnum("legs", "legs-skin", armsLiterals);
	node->deserializeAttributes(&in);
	EXPECT_EQ(mesh->getCurrentModuleId(0), -1) << "the literal names no module";
	EXPECT_EQ(mesh->getCurrentModuleId(1), 0);
	ASSERT_EQ(mesh->getMeshBufferCount(), 1u) << "rebuilt without the arm";
	EXPECT_EQ(mesh->getModuleList(0), std::vector<std::uint32_t>{1});

	lumora::io::CAttributes again;
	node->serializeAttributes(&again);
	EXPECT_STREQ(again.getEnum("arms"), "not used (-1)");
	// Going from -1 to 1 shows that a category switched off can be turned on again; legs keeps its
	// earlier value in the same attributes.
	in.setAttribute("arms", "armB-skin", armsLiterals);
	node->deserializeAttributes(&in);
	EXPECT_EQ(mesh->getCurrentModuleId(0), 1);
}

} // namespace modularskinnedmeshtest
