// The batch node under the scene manager with a fixed camera: what it registers, how many indices
// each batch draws for each segment culling, and when the visible-index cache is refilled.
#include <gtest/gtest.h>

#include "lumora/io/CAttributes.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CBatchSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/SegmentIntersectors.h"
#include "lumora_scene/batching/BatchFixtures.h"

namespace batch_scene_node_test
{
using namespace lumora;
using namespace lumora::scene;

// One recorded call. The position is copied, as the argument is a pointer, while node and material
// are bare pointers that hold no reference.
struct SRegistration
{
	ISceneNode* node;
	const video::CMaterial* material;
	std::uintptr_t data;
	int pass;
	bool hasPosition;
	core::vector3d<float> position;
	std::int32_t layer;
};

class RecordingManager : public CSceneManager
{
public:
	using CSceneManager::CSceneManager;
	bool registerNodeForRendering(ISceneNode* node, const boost::intrusive_ptr<video::CMaterial>& material, void* data,
								  E_SCENE_NODE_RENDER_PASS pass, const core::vector3d<float>* position,
								  std::int32_t layer) override
	{
		// Only batch nodes are recorded, so the camera does not disturb the counts. The call is
		// still passed on, or the frame would draw nothing.
		if (dynamic_cast<CBatchSceneNode*>(node) != nullptr)
			Registrations.push_back({node, material.get(), reinterpret_cast<std::uintptr_t>(data), int(pass),
									 position != nullptr, position != nullptr ? *position : core::vector3d<float>(), layer});
		return CSceneManager::registerNodeForRendering(node, material, data, pass, position, layer);
	}
	std::vector<SRegistration> Registrations;
};

//! A camera at the origin looking along +z (90 degrees, near 50, far 100) and a node of a solid
//! batch of four quads (inside, inside but disabled, far outside, inside) and a transparent one
//! of two quads inside; every quad is 4 vertices and 6 indices.
struct BatchNodeTest : ::testing::Test
{
	// Members are initialised in the order of their declaration, and both manager and materials
	// need the driver that comes first.
	BatchNodeTest()
		: driver(new RecordingDriver({480, 320}, video::EDT_NULL, 8)),
		  manager(new RecordingManager(driver, nullptr, nullptr, nullptr, nullptr)), materials(driver)
	{
		manager->drawAll();
		camera = new CCameraSceneNode(-1, {0, 0, 0}, {0, 0, 10});
		manager->getRootSceneNode()->addChild(camera);
		// The scene graph keeps the camera alive from here on; the member is a plain pointer.
		camera->drop();
		camera->setFOV(90 * core::DEGTORAD);
		camera->setAspectRatio(1);
		camera->setNearValue(50);
		camera->setFarValue(100);
		manager->setActiveCamera(camera);
		camera->onRegisterSceneNode();
	}
	~BatchNodeTest() override
	{
		// Let go by hand, because as a member the mesh would otherwise outlive the driver dropped
		// below.
		mesh.reset();
		manager->drop();
		driver->drop();
	}
	// Adds one batch with a quad per entry of xs. Quad k lies at z = 60 + 5k, within the near and
	// far values, and gets the rendering layer layer + k. With 90 degrees and aspect 1 the view is
	// as wide to each side as it is deep, so x = 500 at z = 70 is far outside.
	void addQuads(const std::vector<float>& xs, bool transparent, std::int16_t layer)
	{
		const std::uint32_t b = mesh->addBatch();
		std::vector<float> xyz;
		std::vector<std::uint16_t> indices;
		for (std::size_t k = 0; k < xs.size(); ++k)
		{
			mesh->addSegment(4, 6, static_cast<std::int16_t>(layer + k));
			const float x = xs[k];
			for (const auto& c : {std::pair{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}})
				xyz.insert(xyz.end(), {x + c.first, c.second, 60.0f + 5.0f * float(k)});
			const std::uint16_t base = static_cast<std::uint16_t>(4 * k);
			// The two triangles share the edge between corners 1 and 2, and base moves them onto
			// the quad's own four vertices.
			for (std::uint16_t i : {0, 1, 2, 2, 1, 3})
				indices.push_back(static_cast<std::uint16_t>(base + i));
		}
		mesh->setBuffer(b, batchtest::positionsBuffer(*driver, xyz, indices),
						materials.make(transparent ? "glass" : "stone", 2, transparent));
	}
	// Solid ids are 0 to 3 and transparent ids 4 and 5. With id 1 disabled and id 2 out of view,
	// ids 0 and 3 remain visible, which makes 12 solid indices. setup() comes last, once both
	// batches are filled.
	CBatchSceneNode* makeNode()
	{
		addQuads({0, 2, 500, 4}, false, 0);
		addQuads({-2, -4}, true, 7);
		mesh->getSegmentById(1)->Enabled = 0;
		auto* node = new CBatchSceneNode(5, mesh);
		manager->getRootSceneNode()->addChild(node);
		node->drop();
		node->setup(false, driver);
		return node;
	}
	//! Index counts of the frame's draws.
	std::vector<std::uint32_t> frame()
	{
		// A new tick makes this a frame of its own for state kept per tick, such as the bounding
		// box of the mesh. Clearing both records first leaves just this frame's draws and
		// registrations in them.
		++os::Timer::TickCount;
		driver->Draws.clear();
		manager->Registrations.clear();
		manager->drawAll();
		std::vector<std::uint32_t> counts;
		for (const auto& d : driver->Draws)
			counts.push_back(d.indexCount);
		return counts;
	}

	// The fixture holds one reference to the driver and one to the manager and drops them in its
	// destructor.
	RecordingDriver* driver;
	RecordingManager* manager;
	scenetest::MaterialMaker materials;
	CCameraSceneNode* camera;
	boost::intrusive_ptr<CBatchMesh> mesh = new CBatchMesh();
};

TEST_F(BatchNodeTest, SolidBatchesRegisterOnceOrPerBatchAndTransparentSegmentsEachOnTheirOwn)
{
	CBatchSceneNode* node = makeNode();
	EXPECT_EQ(node->getType(), 0x6E736162u);
	EXPECT_EQ(node->SolidBatchCount, 1);
	frame();
	// One registration for the solid batches together and one for each of the two transparent
	// segments.
	ASSERT_EQ(manager->Registrations.size(), 3u);
	EXPECT_EQ(manager->Registrations[0].pass, 3);
	EXPECT_EQ(manager->Registrations[0].data, 0u);
	EXPECT_EQ(manager->Registrations[0].material, nullptr);
	EXPECT_EQ(manager->Registrations[0].layer, ISceneNode::kOwnRenderingLayer);
	for (std::uint32_t k = 0; k < 2; ++k)
	{
		const SRegistration& r = manager->Registrations[1 + k];
		EXPECT_EQ(r.pass, 8);
		// The values are 0x10001 and 0x20001: the low half is the same and the high half tells the
		// segments apart.
		EXPECT_EQ(r.data, 1u + (k + 1) * 0x10000u);
		EXPECT_EQ(r.layer, 7 + std::int32_t(k));
		EXPECT_TRUE(r.hasPosition);
		// The position is the centre of the quad: (-1.5, 0.5, 60) for the first and (-3.5, 0.5,
		// 65) for the second.
		EXPECT_EQ(r.position, core::vector3d<float>(-2.0f * float(k + 1) + 0.5f, 0.5f, 60.0f + 5.0f * float(k)));
		EXPECT_EQ(r.material, mesh->getMaterial(1).get());
	}
	// Registered per batch, the solid batch comes with its own material and non-zero data, and in
	// another pass.
	node->RegisterSolidBatchesOnce = false;
	frame();
	ASSERT_GE(manager->Registrations.size(), 1u);
	EXPECT_EQ(manager->Registrations[0].pass, 4);
	EXPECT_EQ(manager->Registrations[0].data, 1u);
	EXPECT_EQ(manager->Registrations[0].material, mesh->getMaterial(0).get());

	// No visible solid segment: no solid registration at all.
	node->RegisterSolidBatchesOnce = true;
	// Id 1 is disabled already and id 2 is out of view, so this hides the last visible solid
	// segments.
	for (std::uint32_t id : {0u, 3u})
		mesh->getSegmentById(id)->Enabled = 0;
	frame();
	ASSERT_EQ(manager->Registrations.size(), 2u);
	EXPECT_EQ(manager->Registrations[0].pass, 8);
}

TEST_F(BatchNodeTest, EachSegmentCullingDrawsItsOwnIndexCounts)
{
	// Each quad has 6 indices. Modes that test segments against the view draw ids 0 and 3, which
	// makes 12; modes 0 and 4 also keep the far quad, which makes 18. The disabled quad is missing
	// in every mode, and modes 3, 5, 6 and 7 draw nothing, not even the transparent batch.
	CBatchSceneNode* node = makeNode();
	struct Case
	{
		std::int32_t culling;
		bool cache;
		std::vector<std::uint32_t> draws; // solid batch, then the transparent segments drawn together
	} cases[] = {
		{2, true, {12, 12}}, {8, true, {12, 12}}, {1, true, {12, 12}}, {0, true, {18, 12}}, {4, true, {18, 12}},
		{0, false, {18, 12}}, {4, false, {18, 12}}, {2, false, {12, 12}}, {3, true, {}}, {5, true, {}},
		{6, true, {}}, {7, true, {}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.culling) + (c.cache ? " cached" : ""));
		node->SegmentCulling = c.culling;
		node->HasVisibleIndexCache = c.cache;
		// The fields are set directly, so indices gathered for the previous case have to be
		// dropped by hand.
		node->invalidateVisibleIndexCache(0xFFFFFFFFu);
		EXPECT_EQ(frame(), c.draws);
	}
}

TEST_F(BatchNodeTest, TheCacheIsRegatheredOnlyWhenTheVisibleSetChanges)
{
	CBatchSceneNode* node = makeNode();
	frame();
	const std::uint32_t afterFirst = node->getGatherCount();
	frame();
	// The solid batch reuses its cached indices because its visible set is unchanged.
	EXPECT_EQ(node->getGatherCount(), afterFirst + 1) << "only the transparent segments are gathered again";
	mesh->getSegmentById(1)->Enabled = 1;
	EXPECT_EQ(frame(), (std::vector<std::uint32_t>{18, 12}));
	// Enabling a segment costs two gathers, one for the solid batch and one for the transparent
	// segments: 1 + 2 = 3 since the first frame.
	EXPECT_EQ(node->getGatherCount(), afterFirst + 3);
	mesh->getSegmentById(0)->Enabled = 0;
	EXPECT_EQ(frame(), (std::vector<std::uint32_t>{12, 12}));
	// Disabling a segment changes the set as well, so two more gathers make 5.
	EXPECT_EQ(node->getGatherCount(), afterFirst + 5);
}

TEST_F(BatchNodeTest, AnInvisibleOrWhollyCulledNodeRegistersNothing)
{
	CBatchSceneNode* node = makeNode();
	node->setVisible(false);
	EXPECT_TRUE(frame().empty());
	EXPECT_TRUE(manager->Registrations.empty());
	node->setVisible(true);
	// The camera turns round: the whole mesh lies behind it.
	camera->setTarget({0, 0, -10});
	camera->onRegisterSceneNode();
	node->setAutomaticCulling(EAC_BOX);
	EXPECT_TRUE(frame().empty());
	for (const auto& state : node->getBatchStates())
		EXPECT_EQ(state.VisibleCount, 0u);
}

TEST_F(BatchNodeTest, AttributesRoundTripAndSwitchTheCache)
{
	CBatchSceneNode* node = makeNode();
	node->SegmentCulling = 8;
	node->RegisterSolidBatchesOnce = false;
	io::CAttributes* attributes = new io::CAttributes(); // one reference, the test's
	node->serializeAttributes(attributes);
	// The mode is written as a name, and reading it back must give the number 8 again.
	EXPECT_STREQ(attributes->getEnum("SegmentAutomaticCulling"), "frustum_box_3");
	EXPECT_EQ(attributes->getInt("Solid batch count"), 1);
	// This node has no mesh and is never added to a scene, so the test holds its reference and
	// drops it at the end.
	CBatchSceneNode* other = new CBatchSceneNode(1);
	other->deserializeAttributes(attributes);
	EXPECT_EQ(other->SegmentCulling, 8);
	EXPECT_FALSE(other->RegisterSolidBatchesOnce);
	EXPECT_EQ(other->getAutomaticCulling(), node->getAutomaticCulling());
	// Null attributes must be accepted without a crash.
	other->deserializeAttributes(nullptr);

	ASSERT_FALSE(node->getVisibleIndexCache().empty());
	// Reading the switch acts at once: the cache is emptied or rebuilt within the call, with no
	// frame drawn in between.
	attributes->setAttribute("HasVisibleIndexCache", false);
	node->deserializeAttributes(attributes);
	EXPECT_TRUE(node->getVisibleIndexCache().empty());
	attributes->setAttribute("HasVisibleIndexCache", true);
	node->deserializeAttributes(attributes);
	EXPECT_FALSE(node->getVisibleIndexCache().empty());
	// The attributes still say true, so this call turns the cache on for a node that has no
	// batches to fill it from.
	other->HasVisibleIndexCache = false;
	other->deserializeAttributes(attributes);
	EXPECT_TRUE(other->getVisibleIndexCache().empty()) << "an empty mesh builds nothing";
	other->drop();
	attributes->drop();
}

TEST(SegmentIntersectors, TouchingBoxesOverlap)
{
	// Bounds are inclusive. The first box shares the plane x = 1, the second meets only the corner
	// (0, 0, 1), and a gap of 0.001 is enough to part the third.
	const SBoxIntersector box(core::aabbox3d<float>({0, 0, 0}, {1, 1, 1}));
	EXPECT_TRUE(box.intersects(core::aabbox3d<float>({1, 0, 0}, {2, 1, 1})));
	EXPECT_TRUE(box.intersects(core::aabbox3d<float>({-1, -1, 1}, {0, 0, 2})));
	EXPECT_FALSE(box.intersects(core::aabbox3d<float>({1.001f, 0, 0}, {2, 1, 1})));
}

} // namespace batch_scene_node_test
