// Compiling subtrees into a batch node over the recording driver: how draws become batches and
// segments, the batch materials, what is restored afterwards and what is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "fixtures/LogCapture.h"
#include "lumora/scene/CBatchSceneNode.h"
#include "lumora/scene/CMesh.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/ISegmentCompileCallback.h"
#include "lumora/video/CBatchDriver.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/IBatchBaker.h"
#include "lumora/video/InvalidId.h"
#include "lumora/video/MaterialParameterMatching.h"
#include "lumora_scene/batching/BatchFixtures.h"

namespace compile_test
{
using namespace lumora;
using namespace lumora::scene;

//! A null shader that reads positions (so its batches have a layout), with one float and one
//! colour parameter when asked.
class PositionShader : public video::CNullShader
{
public:
	// Without parameters the constructor stops after the vertex attribute, so no parameter
	// definitions are published.
	PositionShader(video::IVideoDriver* driver, unsigned short id, bool parameters)
		: CNullShader(id, "position shader", driver)
	{
		Attribute.Name = core::SSharedString("Position");
		Attribute.Type = video::EVA_POSITION;
		// The base class gets a pointer to a member of this object, not to a block of its own.
		VertexAttributes = &Attribute;
		VertexAttributeCount = 1;
		if (!parameters)
			return;
		// The tests look the parameters up by these names, in the source renderers and again in
		// those of the batches.
		Defs[0].Name = core::SSharedString("f");
		Defs[0].Type = video::ESPT_CONSTANT;
		Defs[0].ValueType = video::ESPVT_FLOAT;
		Defs[1].Name = core::SSharedString("cf");
		Defs[1].Type = video::ESPT_COLOR;
		Defs[1].ValueType = video::ESPVT_COLORF;
		for (video::SShaderParameterDef& def : Defs)
			def.ArraySize = 1;
		Stages[0].Parameters = Defs;
		Stages[0].Count = 2;
		LowestLightIndex = 0;
	}
	// The members are destroyed before the base destructor runs, so the base must no longer find a
	// pointer to Attribute.
	~PositionShader() override { VertexAttributes = nullptr; }

private:
	video::SShaderVertexAttributeDef Attribute;
	video::SShaderParameterDef Defs[2];
};

struct CompileTest : ::testing::Test
{
	// The bakers are shared beyond one fixture, so each test releases them. This body runs before
	// the members are destroyed, while the scene and its driver still exist.
	~CompileTest() override { video::releaseAllBatchBakers(); }

	//! A quad of 4 vertices and 6 indices at x .. x + 1.
	static boost::intrusive_ptr<CMeshBuffer> quad(video::IVideoDriver& driver, float x)
	{
		// Vertex 1 is the corner at x + 1, and the last index of the quad is 3; the tests below
		// rely on both.
		return batchtest::positionsBuffer(driver, {x, 0, 0, x + 1, 0, 0, x, 1, 0, x + 1, 1, 0}, {0, 1, 2, 2, 1, 3});
	}
	//! A mesh node of one buffer under parent (the root when null).
	CMeshSceneNode* addMesh(const boost::intrusive_ptr<CMeshBuffer>& buffer,
							const boost::intrusive_ptr<video::CMaterial>& material, const core::vector3d<float>& at,
							ISceneNode* parent = nullptr)
	{
		boost::intrusive_ptr<CMesh> mesh = new CMesh();
		mesh->addMeshBuffer(buffer, material, nullptr);
		mesh->recalculateBoundingBox();
		auto* node = new CMeshSceneNode(mesh, -1, at);
		(parent != nullptr ? parent : scene.manager->getRootSceneNode())->addChild(node);
		// From here on the parent alone owns the node, so the returned pointer is good only while
		// the node stays in the tree.
		node->drop();
		return node;
	}
	//! A material of a new renderer of one pass over a position shader of the id.
	boost::intrusive_ptr<video::CMaterial> material(unsigned short shaderId, bool transparent = false,
													 bool parameters = false)
	{
		video::CMaterialRendererManager& manager = *scene.driver->getMaterialRendererManager();
		video::detail::renderpass::SRenderState state;
		// Blending is the only difference between a transparent and a solid source material.
		state.BlendEnable = transparent ? 1 : 0;
		// The running number gives every call a renderer with its own name, so two calls yield two
		// separate materials even for the same shader id.
		manager.beginMaterialRenderer(("source " + std::to_string(++made)).c_str(), true);
		manager.beginTechnique("t", true);
		manager.addRenderPass(new PositionShader(scene.driver, shaderId, parameters), state);
		manager.endTechnique(true, 0);
		return video::CMaterial::allocate(manager.getMaterialRenderer(manager.endMaterialRenderer()), "source");
	}
	//! A material with f and cf set.
	boost::intrusive_ptr<video::CMaterial> parameterMaterial(float f, video::SColorf cf)
	{
		// Every such material uses shader id 40, so they differ in renderer and values but not in
		// the id.
		boost::intrusive_ptr<video::CMaterial> m = material(40, false, true);
		const video::CMaterialRenderer& renderer = *m->getMaterialRenderer();
		m->setParameter(renderer.getParameterID("f"), 0, f);
		m->setParameter(renderer.getParameterID("cf"), 0, cf);
		return m;
	}
	CBatchSceneNode* compileRoot(ISceneNode* root = nullptr, ISegmentCompileCallback* callback = nullptr)
	{
		// Passing no callback is allowed, and a cell size of zero leaves the draws uncut.
		CBatchSceneNode* node = scene.manager->compile(root != nullptr ? root : scene.manager->getRootSceneNode(), nullptr,
													   false, callback, nullptr, core::vector3d<float>(0, 0, 0));
		// The member takes a reference before the caller's own is dropped, which leaves exactly
		// one. The returned pointer, and any mesh reached through it, lasts until the next compile
		// or until compiled is reset.
		compiled = node;
		if (node != nullptr)
			node->drop();
		return node;
	}

	// Declared before compiled, so the compiled node is released while the scene is still there.
	scenetest::SceneFixture scene;
	boost::intrusive_ptr<CBatchSceneNode> compiled;
	int made = 0;
};

TEST_F(CompileTest, MeshesSharingAMaterialShareABatchAndOtherMaterialsOpenTheirOwn)
{
	struct Case
	{
		const char* what;
		bool shared;
		std::uint32_t batches;
		std::vector<std::uint32_t> segmentsPerBatch;
	};
	for (const Case& c : {Case{"shared", true, 1, {2}}, Case{"two materials", false, 2, {1, 1}}})
	{
		SCOPED_TRACE(c.what);
		// Removes the nodes of the previous case, which would otherwise be compiled again.
		scene.manager->getRootSceneNode()->removeAll();
		const boost::intrusive_ptr<video::CMaterial> stone = material(7);
		const boost::intrusive_ptr<video::CMaterial> other = c.shared ? stone : material(8);
		addMesh(quad(*scene.driver, 0), stone, {10, 0, 0});
		addMesh(quad(*scene.driver, 0), other, {20, 0, 0});
		const CBatchMesh& mesh = *compileRoot()->getBatchMesh();
		ASSERT_EQ(mesh.getBatches().size(), c.batches);
		std::uint32_t vertices = 0;
		std::vector<float> xs;
		for (std::uint32_t b = 0; b < c.batches; ++b)
		{
			const CBatchMesh::SBatch& batch = mesh.getBatches()[b];
			EXPECT_EQ(batch.EndSegment - batch.FirstSegment, c.segmentsPerBatch[b]);
			ASSERT_TRUE(batch.MeshBuffer);
			const video::CPrimitiveStream& p = batch.MeshBuffer->getPrimitiveStream();
			EXPECT_EQ(p.IndexCount, 6u * c.segmentsPerBatch[b]);
			// Each quad adds 4 vertices and 6 indices, so the range of the batch must end exactly
			// behind its last segment.
			EXPECT_EQ(p.VertexEnd, 4u * c.segmentsPerBatch[b]);
			EXPECT_EQ(p.PrimitiveType, video::EPT_TRIANGLES);
			EXPECT_EQ(p.IndexType, video::EIT_16BIT);
			// Baked under each node's world matrix, a later quad's indices after the earlier's.
			for (std::uint32_t q = 0; q < c.segmentsPerBatch[b]; ++q)
			{
				// Vertex 1 of a quad starts at x = 1, so the nodes at 10 and 20 must give 11 and
				// 21.
				xs.push_back(batchtest::xOf(*batch.MeshBuffer, 4 * q + 1));
				// The last index of a quad is 3 in its own buffer. In a shared batch the second
				// quad is shifted by 4, so index 11 must read 7.
				EXPECT_EQ(batchtest::indexOf(*batch.MeshBuffer, 6 * q + 5), 4 * q + 3);
			}
			vertices += p.VertexEnd;
			for (std::uint32_t k = batch.FirstSegment; k < batch.EndSegment; ++k)
			{
				const CBatchMesh::SSegment& s = *mesh.getSegmentAt(k);
				EXPECT_EQ(s.VertexEnd - s.VertexStart, 4);
				EXPECT_EQ(s.IndexEnd - s.IndexStart, 6u);
			}
		}
		EXPECT_EQ(vertices, 8u);
		// Which node is compiled first is not fixed, so the values are compared in sorted order.
		std::sort(xs.begin(), xs.end());
		EXPECT_EQ(xs, (std::vector<float>{11.0f, 21.0f}));
	}
}

TEST_F(CompileTest, EachBatchDrawsWithAOnePassZeTechniqueHoldingTheSourceValues)
{
	addMesh(quad(*scene.driver, 0), parameterMaterial(2.5f, {0.25f, 0.5f, 0.75f, 1.0f}), {0, 0, 0});
	addMesh(quad(*scene.driver, 0), parameterMaterial(-4.0f, {1.0f, 0.0f, 0.5f, 0.5f}), {5, 0, 0});
	const CBatchMesh& mesh = *compileRoot()->getBatchMesh();
	// Equal shader ids are not enough to share a batch, as these are separate materials with
	// different values.
	ASSERT_EQ(mesh.getBatches().size(), 2u);
	std::vector<float> fs;
	for (const CBatchMesh::SBatch& batch : mesh.getBatches())
	{
		ASSERT_TRUE(batch.Material);
		const video::CMaterialRenderer& renderer = *batch.Material->getMaterialRenderer();
		ASSERT_EQ(renderer.getTechniqueCount(), 1u);
		// The batch gets a renderer of its own, with a generated name of 20 characters, and a
		// material whose name has 14.
		EXPECT_STREQ(renderer.getTechnique(0).name.c_str(), "ZeTechnique");
		EXPECT_EQ(renderer.getTechnique(0).passCount, 1u);
		EXPECT_EQ(std::string(renderer.getName()).size(), 20u);
		EXPECT_EQ(std::string(batch.Material->getName().c_str()).size(), 14u);
		float f = 0;
		video::SColorf cf;
		// Ids are asked from the batch's renderer by name, because those of the source renderer
		// belong to another object.
		ASSERT_TRUE(batch.Material->getParameter(renderer.getParameterID("f"), 0, f));
		ASSERT_TRUE(batch.Material->getParameter(renderer.getParameterID("cf"), 0, cf));
		fs.push_back(f);
		// The order of the batches is left open, so f tells which source this is and cf must come
		// from the same one. Both values of f are exact in binary, so == works.
		if (f == 2.5f)
			EXPECT_EQ(cf, video::SColorf(0.25f, 0.5f, 0.75f, 1.0f));
		else
			EXPECT_EQ(cf, video::SColorf(1.0f, 0.0f, 0.5f, 0.5f));
	}
	std::sort(fs.begin(), fs.end());
	EXPECT_EQ(fs, (std::vector<float>{-4.0f, 2.5f}));
}

// Compiling draws the nodes through another driver in compile mode. Both have to be put back, and
// the source nodes must stay where they are in the tree.
TEST_F(CompileTest, TheDrawingDriverAndCompileModeComeBackAndNodesKeepTheirPlaces)
{
	const boost::intrusive_ptr<video::CMaterial> stone = material(7);
	CMeshSceneNode* a = addMesh(quad(*scene.driver, 0), stone, {0, 0, 0});
	CBatchSceneNode* node = compileRoot();
	EXPECT_EQ(scene.manager->getVideoDriver(), scene.driver);
	EXPECT_FALSE(scene.manager->isCompiling());
	EXPECT_EQ(node->getID(), -1);
	// The single reference is the one held by compiled.
	EXPECT_EQ(node->getReferenceCount(), 1);
	EXPECT_EQ(a->getParent(), scene.manager->getRootSceneNode());
	EXPECT_TRUE(scene.driver->Draws.empty()) << "compiling draws nothing on the screen";
	// No append buffer may stay open once compiling has ended.
	EXPECT_EQ(scene.manager->getBatchDriver()->getCurrentAppendBuffer(), nullptr);

	// Compiling while compile mode is already on leaves it on.
	scene.manager->CompileMode = true;
	compileRoot();
	EXPECT_TRUE(scene.manager->isCompiling());
	// Switched off by hand so that the frame below is an ordinary one.
	scene.manager->CompileMode = false;

	// A frame afterwards draws with the drawing driver again.
	scene.manager->drawAll();
	EXPECT_FALSE(scene.driver->Draws.empty());
}

TEST_F(CompileTest, ATransparentMeshIsBatchedInTheSolidOrderAndAnInvisibleSubtreeIsLeftOut)
{
	addMesh(quad(*scene.driver, 0), material(7, true), {0, 0, 0});
	CMeshSceneNode* hidden = addMesh(quad(*scene.driver, 0), material(8), {3, 0, 0});
	// This node is visible itself and is left out only because its parent is hidden.
	addMesh(quad(*scene.driver, 0), material(9), {6, 0, 0}, hidden);
	hidden->setVisible(false);
	const CBatchMesh& mesh = *compileRoot()->getBatchMesh();
	ASSERT_EQ(mesh.getBatches().size(), 1u);
	EXPECT_EQ(mesh.getSegmentCount(), 1u);
	EXPECT_TRUE(mesh.isTransparent(0)) << "the batch still blends when drawn";
	// Vertex 1 at x = 1 belongs to the mesh at the origin. The hidden node would give 4 and its
	// child 10.
	EXPECT_FLOAT_EQ(batchtest::xOf(*mesh.getBatches()[0].MeshBuffer, 1), 1.0f);

	// A subtree that registers nothing gives an empty batch mesh.
	auto* empty = new CMeshSceneNode(nullptr);
	scene.manager->getRootSceneNode()->addChild(empty);
	empty->drop();
	// This replaces the node held in compiled, so the mesh reference taken above must not be used
	// after it.
	EXPECT_EQ(compileRoot(empty)->getBatchMesh()->getBatches().size(), 0u);
}

TEST_F(CompileTest, ABatchsRendererLeavesTheManagerWithTheBatch)
{
	addMesh(quad(*scene.driver, 0), material(7), {0, 0, 0});
	video::CMaterialRendererManager& manager = *scene.driver->getMaterialRendererManager();
	compileRoot();
	// Copied into a string, because the renderer that owns the text is gone by the time of the
	// last check.
	const std::string name = compiled->getBatchMesh()->getBatches()[0].Material->getMaterialRenderer()->getName();
	ASSERT_NE(manager.getId(name.c_str()), video::INVALID_ID);
	scene.manager->getRootSceneNode()->removeAll();
	// Drops the last reference to the node. Its mesh, batch material and renderer go with it, and
	// the manager must then no longer know the name.
	compiled.reset();
	EXPECT_EQ(manager.getId(name.c_str()), video::INVALID_ID);
}

TEST_F(CompileTest, UserCallbackSeesEverySegmentWithItsLayer)
{
	struct Recorder : ISegmentCompileCallback
	{
		void onSegment(CBatchMesh& mesh, std::uint32_t segment, const SSegmentRecord& record) override
		{
			seen.push_back(segment);
			// The layer is read inside the callback, so it has to be set on the segment before
			// onSegment is called.
			layers.push_back(mesh.getSegmentById(segment)->RenderingLayer);
			EXPECT_NE(record.SceneManager, nullptr);
			EXPECT_EQ(record.Primitive->IndexCount, 6u);
		}
		std::vector<std::uint32_t> seen;
		std::vector<std::int16_t> layers;
	} recorder;
	const boost::intrusive_ptr<video::CMaterial> stone = material(7);
	// Both nodes share one layer and one material, so the expected lists do not depend on which is
	// compiled first.
	addMesh(quad(*scene.driver, 0), stone, {0, 0, 0})->setRenderingLayer(3);
	addMesh(quad(*scene.driver, 0), stone, {2, 0, 0})->setRenderingLayer(3);
	compileRoot(nullptr, &recorder);
	EXPECT_EQ(recorder.seen, (std::vector<std::uint32_t>{0, 1}));
	EXPECT_EQ(recorder.layers, (std::vector<std::int16_t>{3, 3}));
}

TEST_F(CompileTest, ADrawOfMoreVerticesThanABatchIndexesIsRefusedWithALogLine)
{
	// A 16-bit index reaches 65536 vertices. The three indices name only the first vertices, but
	// the draw covers all 70000, and that range is what gets it refused.
	std::vector<float> xyz(3 * 70000, 0.0f);
	for (std::size_t v = 0; v < 70000; ++v)
		xyz[3 * v] = float(v % 7);
	std::vector<std::uint16_t> indices{0, 1, 2};
	boost::intrusive_ptr<CMeshBuffer> big = batchtest::positionsBuffer(*scene.driver, xyz, indices);
	const boost::intrusive_ptr<video::CMaterial> stone = material(7);
	addMesh(big, stone, {0, 0, 0});
	addMesh(quad(*scene.driver, 0), stone, {2, 0, 0});
	// Has to exist before compiling starts to catch the warning.
	LogCapture log(ELL_WARNING);
	const CBatchMesh& mesh = *compileRoot()->getBatchMesh();
	EXPECT_TRUE(log.contains("more vertices than one batch can index")) << log.text();
	// The refused draw leaves no segment and no vertices behind: the quad alone is compiled, and
	// its vertices end at 4.
	ASSERT_EQ(mesh.getSegmentCount(), 1u);
	EXPECT_EQ(mesh.getSegmentAt(0)->VertexEnd, 4u);
}

//! A flat square ground of side size at z 0 made of n x n quads with four vertices each.
boost::intrusive_ptr<CMeshBuffer> ground(video::IVideoDriver& driver, std::uint32_t n, float size)
{
	std::vector<float> xyz;
	std::vector<std::uint16_t> indices;
	const float step = size / static_cast<float>(n);
	for (std::uint32_t j = 0; j < n; ++j)
		for (std::uint32_t i = 0; i < n; ++i)
		{
			const float x = static_cast<float>(i) * step;
			const float y = static_cast<float>(j) * step;
			// Indices have 16 bits and each quad takes four new vertices, so n may be at most 128;
			// the 20 used here gives 1600.
			const auto first = static_cast<std::uint16_t>(xyz.size() / 3);
			xyz.insert(xyz.end(), {x, y, 0, x + step, y, 0, x, y + step, 0, x + step, y + step, 0});
			indices.insert(indices.end(), {first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
										   static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 1),
										   static_cast<std::uint16_t>(first + 3)});
		}
	return batchtest::positionsBuffer(driver, xyz, indices);
}

using Triangle = std::array<float, 9>;

//! The triangles of a mesh buffer's index range, as world positions, sorted.
std::vector<Triangle> trianglesOf(const CMeshBuffer& mb, std::uint32_t first, std::uint32_t end,
								  const core::vector3d<float>& offset)
{
	const video::SVertexStream& p = *mb.getVertexStreams()->getStream(video::EVA_POSITION);
	std::vector<Triangle> out;
	// Steps through whole triangles; one or two indices left over at the end are ignored.
	for (std::uint32_t i = first; i + 3 <= end; i += 3)
	{
		Triangle t;
		for (std::uint32_t c = 0; c < 3; ++c)
		{
			float v[3];
			// The index is used as it is, counted from the start of the vertex stream, so a batch
			// with wrongly rebased indices yields wrong triangles here.
			std::memcpy(v, static_cast<const std::uint8_t*>(p.Buffer->getData()) + p.Offset +
							   batchtest::indexOf(mb, i + c) * p.getStep(),
						12);
			t[3 * c] = v[0] + offset.X, t[3 * c + 1] = v[1] + offset.Y, t[3 * c + 2] = v[2] + offset.Z;
		}
		out.push_back(t);
	}
	// Sorting makes the comparison independent of the order of the triangles. The order of the
	// corners within a triangle is kept, so a changed winding still shows.
	std::sort(out.begin(), out.end());
	return out;
}

//! Every triangle of every batch of the mesh, sorted.
std::vector<Triangle> allTriangles(const CBatchMesh& mesh)
{
	std::vector<Triangle> out;
	for (const CBatchMesh::SBatch& batch : mesh.getBatches())
	{
		// The vertices of a batch are already in world space, so the offset is zero.
		const std::vector<Triangle> t =
			trianglesOf(*batch.MeshBuffer, 0, batch.MeshBuffer->getPrimitiveStream().IndexCount, {0, 0, 0});
		out.insert(out.end(), t.begin(), t.end());
	}
	// Each part is sorted only in itself, so the joined list needs another sort.
	std::sort(out.begin(), out.end());
	return out;
}

TEST_F(CompileTest, AGroundCompiledByCellsGivesOneSegmentPerCellColumn)
{
	const boost::intrusive_ptr<CMeshBuffer> source = ground(*scene.driver, 20, 4000.0f);
	// The ground then covers x 2000 to 6000 and y -1000 to 3000, with its edges on cell borders: 4
	// x 4 cells of 1000.
	const core::vector3d<float> at(2000, -1000, 7);
	addMesh(source, material(7), at);
	CBatchSceneNode* node = scene.manager->compile(scene.manager->getRootSceneNode(), nullptr, false, nullptr, nullptr,
												   core::vector3d<float>(1000, 1000, 1000));
	// Takes over the reference in the same way as compileRoot, which cannot pass a cell size.
	compiled = node;
	node->drop();
	const CBatchMesh& mesh = *node->getBatchMesh();
	ASSERT_EQ(mesh.getSegmentCount(), 16u);
	std::vector<std::pair<int, int>> cells;
	for (std::uint32_t k = 0; k < mesh.getSegmentCount(); ++k)
	{
		const CBatchMesh::SSegment& segment = *mesh.getSegmentAt(k);
		// A quad is 200 wide, so a cell holds 5 x 5 quads, which are 50 triangles.
		EXPECT_EQ(segment.IndexEnd - segment.IndexStart, 150u) << "50 triangles a cell";
		ASSERT_NE(segment.Box, nullptr);
		const core::aabbox3d<float>& box = *segment.Box;
		// The lower edge names the cell, and the upper edge must not pass its end: a box starting
		// at y = -1000 gives cy = -1 and may reach up to 0.
		const int cx = static_cast<int>(std::floor(box.MinEdge.X / 1000.0f));
		const int cy = static_cast<int>(std::floor(box.MinEdge.Y / 1000.0f));
		EXPECT_LE(box.MaxEdge.X, (cx + 1) * 1000.0f) << k;
		EXPECT_LE(box.MaxEdge.Y, (cy + 1) * 1000.0f) << k;
		cells.emplace_back(cx, cy);
	}
	std::sort(cells.begin(), cells.end());
	// std::unique finds only neighbouring duplicates, hence the sort before it; getting the end
	// back means that no cell came twice.
	EXPECT_EQ(std::unique(cells.begin(), cells.end()), cells.end()) << "one segment a cell";
	// Cutting must neither lose, double nor change a triangle. The source has 20 * 20 * 6 = 2400
	// indices, and its whole-number coordinates stay exact in float, so == can be used.
	EXPECT_EQ(allTriangles(mesh), trianglesOf(*source, 0, 2400, at));
}

TEST_F(CompileTest, AGroundCompiledByAClusterBudgetGivesOneSegmentPerBudget)
{
	const boost::intrusive_ptr<CMeshBuffer> source = ground(*scene.driver, 20, 4000.0f);
	addMesh(source, material(7), {0, 0, 0});
	// 300 vertices of 12 bytes: about 100 triangles a cluster.
	CBatchSceneNode* node =
		scene.manager->compile(scene.manager->getRootSceneNode(), nullptr, false, nullptr, nullptr, 300u * 12u);
	compiled = node;
	node->drop();
	const CBatchMesh& mesh = *node->getBatchMesh();
	// The ground has 800 triangles, so about 100 in each cluster makes 8.
	EXPECT_EQ(mesh.getSegmentCount(), 8u);
	EXPECT_EQ(allTriangles(mesh), trianglesOf(*source, 0, 2400, {0, 0, 0}));
}

TEST_F(CompileTest, FiftySmallBoxesOfThreeMaterialsUncutGiveThreeBatches)
{
	// A mesh node registers without a material, which leaves the solid list in node address
	// order. These nodes register with their material, and as the materials hash alike, with the
	// material's number as vertex count: the list keeps each material's boxes together.
	struct GroupedNode : CMeshSceneNode
	{
		GroupedNode(const boost::intrusive_ptr<IMesh>& mesh, const core::vector3d<float>& at, std::int32_t group)
			: CMeshSceneNode(mesh, -1, at), Group(group)
		{
		}
		bool onRegisterSceneNode() override
		{
			getSceneManager()->registerNodeForRendering(this, getMesh()->getMaterial(0), nullptr, ESNRP_SOLID, nullptr,
														kOwnRenderingLayer);
			return true;
		}
		// Only orders the nodes in the solid list; the box drawn still has its own 8 vertices.
		std::int32_t getRenderVertexCount(void*) const override { return Group; }
		std::int32_t Group;
	};
	const boost::intrusive_ptr<video::CMaterial> materials[] = {material(7), material(8), material(9)};
	std::vector<float> xyz;
	for (int corner = 0; corner < 8; ++corner)
		xyz.insert(xyz.end(), {float(corner & 1), float((corner >> 1) & 1), float((corner >> 2) & 1)});
	const std::vector<std::uint16_t> faces{0, 1, 2, 2, 1, 3, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5,
										   2, 3, 6, 6, 3, 7, 0, 2, 4, 4, 2, 6, 1, 5, 3, 3, 5, 7};
	std::vector<Triangle> expected;
	for (int b = 0; b < 50; ++b)
	{
		const boost::intrusive_ptr<CMeshBuffer> box = batchtest::positionsBuffer(*scene.driver, xyz, faces);
		// Ten boxes to a row, 3 apart: box 23 stands at (9, 6, 0). Unit boxes at this distance do
		// not touch.
		const core::vector3d<float> at(float(b % 10) * 3.0f, float(b / 10) * 3.0f, 0);
		boost::intrusive_ptr<CMesh> mesh = new CMesh();
		mesh->addMeshBuffer(box, materials[b % 3], nullptr);
		mesh->recalculateBoundingBox();
		// The group must be the same b % 3 that picked the material, or the list would mix the
		// materials.
		auto* node = new GroupedNode(mesh, at, b % 3);
		scene.manager->getRootSceneNode()->addChild(node);
		node->drop();
		const std::vector<Triangle> t = trianglesOf(*box, 0, 36, at);
		expected.insert(expected.end(), t.begin(), t.end());
	}
	std::sort(expected.begin(), expected.end());
	const CBatchMesh& mesh = *compileRoot()->getBatchMesh();
	// The materials have 17, 17 and 16 boxes, at most 136 vertices each, so one batch per material
	// is enough while every box keeps its own segment.
	EXPECT_EQ(mesh.getBatches().size(), 3u);
	EXPECT_EQ(mesh.getSegmentCount(), 50u);
	EXPECT_EQ(allTriangles(mesh), expected);
}

} // namespace compile_test
