/*
 * Checks the GS3DStuff services that work beside the world frame: the blackout fade, streaming
 * round a point, screen orientation, searches for scene nodes and queued debug lines. The services
 * are static and keep their state between calls, so the tests that need them build a
 * ServicesWorld, which resets them at both ends of its life and supplies a driver that keeps the
 * line draws. The node searches need no world and run on small trees of NamedNode. Globals such as
 * the performance profile, the orientation and the current player lie outside that reset, so a
 * test that changes one puts it back itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Core/AppGlobals.h"
#include "Game/Player/Player.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/LumoraExtensions/CStreamTexture.h"
#include "Game/LumoraExtensions/CStreamTextureManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/LevelObject.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "fixtures/GridCityContainer.h"
#include "fixtures/LogCapture.h"
#include "game/states/GS3DStuffServicesWorld.h"
#include "lumora/scene/ESceneNodeTypes.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/CStreamedBatchMesh.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/EOrientation.h"
#include "physics/b2Collision.h"

namespace gs3dstuffservicestest
{
using lumora::core::vector3df;
using gs3dservicestest::ServicesWorld;

//! A scene node with a unique id, a name and a type code, for the searches.
class NamedNode : public lumora::scene::ISceneNode
{
public:
	// The id is copied into a string, so the pointer getUID returns stays valid as long as the
	// node lives.
	NamedNode(const char* uid, const char* name = "", std::uint32_t type = lumora::scene::ESNT_UNKNOWN)
		: Uid(uid), Type(type)
	{
		setName(name);
	}
	const char* getUID() const override { return Uid.c_str(); }
	std::uint32_t getType() const override { return Type; }
	void render(void*) override {}
	const lumora::core::aabbox3df& getBoundingBox() const override { return Box; }

	//! A new child under this node, held by it.
	NamedNode* add(const char* uid, const char* name = "", std::uint32_t type = lumora::scene::ESNT_UNKNOWN)
	{
		// A new node starts with one reference and addChild takes another. Dropping the first
		// leaves the parent as the holder, so the returned pointer is good while the parent keeps
		// the child, and dropping a root frees its whole tree.
		auto* child = new NamedNode(uid, name, type);
		addChild(child);
		child->drop();
		return child;
	}

private:
	std::string Uid;
	std::uint32_t Type;
	lumora::core::aabbox3df Box;
};

// Streaming counts as busy while a segment waits for its collision.
struct BusyStreaming
{
	// Keeps the flag's old value before the body overwrites it, so the destructor can put it back.
	BusyStreaming() : collisions(gCreateCollisions)
	{
		gCreateCollisions = true;
		CCustomBatchGridSceneNode::queueCollisionCreate(7);
	}
	// Emptying the queues is what makes streaming idle again. Without it the request would stay in
	// the static queue and later idle checks would fail.
	~BusyStreaming()
	{
		CCustomBatchGridSceneNode::clearCollisionQueues();
		gCreateCollisions = collisions;
	}
	bool collisions;
};

// State 2 is full black, 1 the fade-in and 0 no blackout. The black holds until streaming has been
// idle for five updates, then the alpha falls from 255 to 0 over 500 ms.
TEST(GS3DStuffBlackout, IsBlackAtOnceThenFadesInAfterFiveIdleFramesAndIsClear500MsLater)
{
	ServicesWorld world;
	ASSERT_TRUE(GS3DStuff::IsStreamingIdle());
	EXPECT_EQ(GS3DStuff::GetBlackoutAlpha(), 0);
	GS3DStuff::StartBlackout();
	EXPECT_EQ(GS3DStuff::GetBlackoutAlpha(), 255) << "fading out from a fade already over";
	// This update brings in the black state and is not one of the five idle frames, so the loop
	// below covers idle frames one to four.
	GS3DStuff::UpdateBlackout(16);
	EXPECT_EQ(GS3DStuff::GetBlackoutState(), 2);
	for (int frame = 1; frame <= 4; ++frame)
	{
		GS3DStuff::UpdateBlackout(16);
		EXPECT_EQ(GS3DStuff::GetBlackoutState(), 2) << "idle frame " << frame;
		EXPECT_EQ(GS3DStuff::GetBlackoutAlpha(), 255);
	}
	// The button is shown by hand so that the check after the fifth frame proves the fade-in hides
	// it.
	ScriptManager::getInstance()->showSkipButton();
	GS3DStuff::UpdateBlackout(16);
	EXPECT_EQ(GS3DStuff::GetBlackoutState(), 1) << "the fifth idle frame";
	EXPECT_FALSE(ScriptManager::getInstance()->isSkipButtonShown());
	EXPECT_EQ(GS3DStuff::GetBlackoutAlpha(), 255);
	// Halfway through the fade 255 * 250 / 500 is 127.5, cut to 127.
	GS3DStuff::UpdateBlackout(250);
	EXPECT_EQ(GS3DStuff::GetBlackoutAlpha(), 127);
	GS3DStuff::UpdateBlackout(250);
	EXPECT_EQ(GS3DStuff::GetBlackoutAlpha(), 0);
	// The alpha is already 0 at 500 ms; the state is read one update later, when the blackout has
	// surely ended.
	GS3DStuff::UpdateBlackout(1);
	EXPECT_EQ(GS3DStuff::GetBlackoutState(), 0);
}

// While streaming stays busy no idle frame counts, so time alone ends the black: the button comes
// at 3000 ms as a way out, and at 10000 ms the fade-in starts with a warning in the log.
TEST(GS3DStuffBlackout, BusyStreamingShowsTheSkipButtonAt3000MsAndFadesInAt10000Ms)
{
	ServicesWorld world;
	BusyStreaming busy;
	ASSERT_FALSE(GS3DStuff::IsStreamingIdle());
	// The script manager is a singleton, so a button left shown by earlier code would spoil the
	// check at 2900 ms.
	ScriptManager::getInstance()->hideSkipButton();
	LogCapture log;
	GS3DStuff::StartBlackout();
	// Enters the black state. Its 100 ms are left out of blackMs, which counts from the update
	// after it.
	GS3DStuff::UpdateBlackout(100);
	int blackMs = 0;
	// The 20000 ms bound turns a black that does not end into a failed check instead of an endless
	// loop.
	while (GS3DStuff::GetBlackoutState() == 2 && blackMs < 20000)
	{
		GS3DStuff::UpdateBlackout(100);
		blackMs += 100;
		// The two samples pin the limit from both sides: still hidden at 2900 ms, shown in the
		// update that reaches 3000 ms.
		if (blackMs == 2900 || blackMs == 3000)
		{
			EXPECT_EQ(ScriptManager::getInstance()->isSkipButtonShown(), blackMs == 3000) << blackMs;
		}
	}
	EXPECT_EQ(blackMs, 10000);
	EXPECT_EQ(GS3DStuff::GetBlackoutState(), 1);
	EXPECT_FALSE(ScriptManager::getInstance()->isSkipButtonShown());
	EXPECT_TRUE(log.contains("fading in anyway", lumora::ELL_WARNING)) << log.text();
}

// The fade-in normally hides the skip button, but a cut-scene that is coming in or playing needs
// it. The cases fix which cinematic modes keep the button and show that a skipped cut-scene loses
// that right.
TEST(GS3DStuffBlackout, TheFadeInLeavesTheSkipButtonToACutSceneThatBeganUnderTheBlack)
{
	struct SCase
	{
		int mode;
		bool skipped;
		// Whether the button must still be shown once the fade-in has begun.
		bool kept;
	};
	// Modes 1 and 2 are the bars coming in and the cut-scene; a skipped one has hidden its button.
	const SCase cases[] = {{0, false, false}, {1, false, true}, {2, false, true}, {2, true, false}, {3, false, false}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.skipped ? " skipped" : ""));
		ServicesWorld world;
		ScriptManager& scripts = *ScriptManager::getInstance();
		// Walks through the modes in order, as a script would: mode 3 is reached by way of 1 and
		// 2, and mode 0 sets nothing.
		for (int mode = 1; mode <= c.mode; ++mode)
			scripts.setCinematicMode(mode);
		if (c.skipped)
			scripts.skipCinematic();
		GS3DStuff::StartBlackout();
		// Shown again even after a skip, so the skipped case passes only if the fade-in itself
		// hides the button, not because the skip had done so before.
		scripts.showSkipButton();
		// Six updates are enough: one to enter the black and five idle ones.
		for (int frame = 0; frame < 6 && GS3DStuff::GetBlackoutState() != 1; ++frame)
			GS3DStuff::UpdateBlackout(16);
		ASSERT_EQ(GS3DStuff::GetBlackoutState(), 1) << "the fade-in";
		EXPECT_EQ(scripts.isSkipButtonShown(), c.kept);
		// Leads the shared script manager out through mode 3 to 0, so the next case starts without
		// a cinematic.
		scripts.setCinematicMode(3);
		scripts.setCinematicMode(0);
	}
}

// The far value of the profile is read at the first call and then kept, so a later change of
// profile must leave the size of the streamed window alone. The test also follows the cells as the
// centre moves and the collision requests that loading leaves behind.
TEST(GS3DStuffStreaming, TheWorldStreamsWithTheFarValueOfTheFirstCallForGood)
{
	ServicesWorld world;
	ASSERT_TRUE(world.effectsWritten);
	lumora::video::IVideoDriver& driver = world.driver();
	gridcity::CCityMaterials materials(
		{driver.getMaterialRendererManager()->createMaterialInstance(lumora::video::EMT_UNLIT_NON_TEXTURED)});
	std::vector<std::uint8_t> bytes = gridcity::writeCity(driver, 1, 48, {}, materials.get());
	boost::intrusive_ptr<lumora::scene::CStreamedBatchMesh> mesh = gridcity::loadCity(bytes, driver, 48);
	ASSERT_TRUE(mesh);
	auto* node = new CCustomBatchGridSceneNode(lumora::core::dimension2d<std::uint32_t>(48, 48), 2, -1, mesh);
	world.device->Scenes->getRootSceneNode()->addChild(node);
	// The root node holds the grid node from here on; the test's pointer stays good until remove()
	// below.
	node->drop();
	node->postCompile();
	// With loading on the calling thread, the cells are resident when StreamAround returns and can
	// be checked at once.
	node->setThreadedLoading(false);
	GS3DStuff::SetLevelBatchMesh(mesh.get());
	const int keptFar = gPerformanceProfile.perfFarHighRes;

	// The small value comes first, so a window that followed the profile would grow at the second
	// call and show it.
	gPerformanceProfile.perfFarHighRes = 150;
	GS3DStuff::StreamAround(world.camera->getViewFrustum(), {1050, 1050, 0});
	const std::size_t firstWindow = node->getEnteredCells().size();
	EXPECT_GT(firstWindow, 0u);
	// A position of 1050 falls in cell 10 and 3050 in cell 30, as cells 100 units wide give.
	EXPECT_TRUE(mesh->isResident(gridcity::cellId(10, 10)));
	gPerformanceProfile.perfFarHighRes = 2000;
	GS3DStuff::StreamAround(world.camera->getViewFrustum(), {3050, 3050, 0});
	EXPECT_EQ(node->getEnteredCells().size(), firstWindow) << "a later profile does not widen the window";
	EXPECT_TRUE(mesh->isResident(gridcity::cellId(30, 30)));
	EXPECT_FALSE(mesh->isResident(gridcity::cellId(10, 10))) << "left behind past the margin";
	EXPECT_FALSE(GS3DStuff::IsStreamingIdle()) << "the loaded segments wait for their collisions";
	// The centre is unchanged, so this call has no new cells to load and can work off the waiting
	// collisions.
	GS3DStuff::StreamAround(world.camera->getViewFrustum(), {3050, 3050, 0});
	EXPECT_TRUE(GS3DStuff::IsStreamingIdle()) << "the next step served them";

	gPerformanceProfile.perfFarHighRes = keptFar;
	// The services are told to let go of the mesh while the local pointer still keeps it alive.
	GS3DStuff::SetLevelBatchMesh(nullptr);
	node->remove();
	CCustomBatchGridSceneNode::clearCollisionQueues();
}

// Idle needs both queues empty, the texture pages and the collisions. Each is filled alone here,
// so a check that looked at just one of them would fail.
TEST(GS3DStuffStreaming, APendingPageOrCollisionKeepsStreamingBusy)
{
	ServicesWorld world;
	EXPECT_TRUE(GS3DStuff::IsStreamingIdle());
	CStreamTextureManager& pages = *CStreamTextureManager::getInstance();
	LogCapture quiet; // the page's file is missing: it never loads
	auto* page = new CStreamTexture(".", world.driver().getTextureManager(), nullptr, "missing_page.tga");
	pages.getTextures().push_back(page);
	pages.requestPage(page);
	EXPECT_FALSE(GS3DStuff::IsStreamingIdle()) << "a page waits";
	// Besides the list of textures this has to withdraw the page's request, or streaming would
	// stay busy.
	pages.clearTextures();
	EXPECT_TRUE(GS3DStuff::IsStreamingIdle());
	{
		// The inner block ends the object's life before the last check, and its destructor empties
		// the collision queue.
		BusyStreaming busy;
		EXPECT_FALSE(GS3DStuff::IsStreamingIdle()) << "a collision waits";
	}
	EXPECT_TRUE(GS3DStuff::IsStreamingIdle());
}

// The global keeps the code as given, while the driver gets one of two turns. Code 3 stands
// between 4 and 1, so the driver has to turn to 270 and back, and no case after it can pass on a
// value left over.
TEST(GS3DStuffOrientation, ThreeTurnsTheDriverTo270AndAnyOtherCodeTo90)
{
	ServicesWorld world;
	const int kept = gScreenOrientation;
	const struct
	{
		int code;
		lumora::video::E_ORIENTATION driver;
	} cases[] = {{4, lumora::video::EO_90}, {3, lumora::video::EO_270}, {1, lumora::video::EO_90}, {0, lumora::video::EO_90}};
	for (const auto& c : cases)
	{
		GS3DStuff::SetOrientation(c.code);
		EXPECT_EQ(gScreenOrientation, c.code);
		EXPECT_EQ(world.driver().getOrientation(), c.driver) << c.code;
	}
	gScreenOrientation = kept;
}

// The nodes here have ids but empty names, so a hit proves that the search reads the id and
// accepts the pattern anywhere in it. A search level by level would answer prop_bench, which lies
// nearer the root than the lamp.
TEST(GS3DStuffNodeSearch, FindsTheFirstIdHoldingThePatternDepthFirst)
{
	auto* root = new NamedNode("city");
	NamedNode* street = root->add("street_01");
	NamedNode* lamp = street->add("lamp_prop_02");
	root->add("prop_bench");
	EXPECT_EQ(GS3DStuff::FindNodeByName(root, "prop"), lamp) << "inside a child before the later sibling";
	EXPECT_EQ(GS3DStuff::FindNodeByName(root, "street"), street);
	EXPECT_EQ(GS3DStuff::FindNodeByName(root, "tram"), nullptr);
	EXPECT_EQ(GS3DStuff::FindNodeByName(nullptr, "prop"), nullptr);
	root->drop();
}

// The quad and the ramp come before the body, so a search that took the first mesh would answer
// the quad. The body is passed over because a shadow hangs under it, yet the search still goes
// down into its children.
TEST(GS3DStuffNodeSearch, TheMeshNodeIsNoCollisionQuadAndHoldsNoShadow)
{
	using lumora::scene::ESNT_COLLADA_MESH;
	auto* root = new NamedNode("car");
	root->add("quad", "Plane_car", ESNT_COLLADA_MESH);
	root->add("ramp", "ramp_jump", ESNT_COLLADA_MESH);
	NamedNode* body = root->add("body", "car_body", ESNT_COLLADA_MESH);
	body->add("Shadow-Mesh", "shadow", ESNT_COLLADA_MESH);
	NamedNode* wheel = body->add("wheel", "wheel", ESNT_COLLADA_MESH);
	EXPECT_EQ(GS3DStuff::FindMeshNode(root), wheel) << "the body holds a shadow; its other mesh child serves";
	// A skinned mesh counts as a mesh too, and the node the search starts from can itself be the
	// answer.
	auto* skinned = new NamedNode("driver", "driver", lumora::scene::ESNT_COLLADA_SKINNED_MESH);
	EXPECT_EQ(GS3DStuff::FindMeshNode(skinned), skinned);
	auto* bare = new NamedNode("empty");
	// The name is empty, so the id alone marks this node as a shadow.
	bare->add("shadow-mesh", "", ESNT_COLLADA_MESH);
	EXPECT_EQ(GS3DStuff::FindMeshNode(bare), nullptr) << "the shadow itself is never the answer";
	bare->drop();
	skinned->drop();
	root->drop();
}

// A line puts two vertices in the queue. Drawing hands them to the driver in one call and empties
// the queue, so a line has to be queued again for each frame that should show it.
TEST(GS3DStuffDebugLines, AQueuedLineDrawsOnceAndTheQueueIsThenEmpty)
{
	ServicesWorld world;
	ASSERT_TRUE(world.effectsWritten);
	GS3DStuff::DebugDrawLine({1, 2, 3}, {4, 5, 6}, 0xFFFF0000u);
	EXPECT_EQ(GS3DStuff::GetDebugLineVertexCount(), 2u);
	GS3DStuff::DrawDebugLines();
	ASSERT_EQ(world.driver().LineDraws.size(), 1u);
	const gs3dservicestest::SLineDraw& draw = world.driver().LineDraws[0];
	EXPECT_EQ(draw.lineCount, 1u);
	ASSERT_EQ(draw.positions.size(), 2u);
	EXPECT_EQ(draw.positions[1], vector3df(4, 5, 6));
	EXPECT_EQ(draw.indices, (std::vector<unsigned short>{0, 1}));
	EXPECT_EQ(GS3DStuff::GetDebugLineVertexCount(), 0u);
	GS3DStuff::DrawDebugLines();
	EXPECT_EQ(world.driver().LineDraws.size(), 1u) << "a second draw in the frame draws nothing";
}

// Indices are unsigned short and reach 65535, so one batch can address 65536 vertices, or 32768
// lines. The 40000 lines make 80000 vertices: a full batch, then one of 14464 vertices and 7232
// lines.
TEST(GS3DStuffDebugLines, LinesPast65536VerticesAreDrawnInMoreBatchesNotWrapped)
{
	ServicesWorld world;
	constexpr int kLines = 40000;
	// Line k starts at X = k, so a vertex in a batch tells which line it came from.
	for (int k = 0; k < kLines; ++k)
		GS3DStuff::DebugDrawLine({float(k), 0, 0}, {float(k), 1, 0}, 0xFF00FF00u);
	GS3DStuff::DrawDebugLines();
	const auto& draws = world.driver().LineDraws;
	ASSERT_EQ(draws.size(), 2u);
	EXPECT_EQ(draws[0].positions.size(), 65536u);
	EXPECT_EQ(draws[0].lineCount, 32768u);
	EXPECT_EQ(draws[1].positions.size(), std::size_t(2 * kLines - 65536));
	EXPECT_EQ(draws[1].lineCount, unsigned(kLines - 32768));
	EXPECT_EQ(draws[1].positions[0], vector3df(32768, 0, 0)) << "the second batch goes on where the first ended";
	for (const auto& draw : draws)
		for (std::size_t i = 0; i < draw.indices.size(); ++i)
			ASSERT_EQ(draw.indices[i], i) << "indices count from the batch's first vertex";
}

// Runs the debug shapes one by one through queue and draw, checking the number of edges and the
// height of the first vertex, then the positions themselves. The heights of physics boxes come
// from the current player, who stands at Z 1000 here.
TEST(GS3DStuffDebugLines, EachDrawQueuesItsEdgesWhereTheyBelong)
{
	ServicesWorld world;
	Player player;
	player.setPosition({0, 0, 1000});
	Player::currentPlayer = &player;
	struct Case
	{
		const char* name;
		// The lambdas capture nothing, so they convert to plain function pointers.
		void (*queue)();
		unsigned lines;
		float z; // the height of the first vertex
	};
	const Case cases[] = {
		{"box", [] { GS3DStuff::DebugDrawBox({0, 0, 0, 1, 1, 1}, 0xFFFFFFFFu); }, 12, 0},
		{"box at", [] { GS3DStuff::DebugDrawBoxAt({0, 0, 100}, 50, 10, 0xFFFFFFFFu); }, 12, 140},
		{"corner box", [] {
			 const float box[6] = {0, 0, 5, 1, 1, 6};
			 GS3DStuff::DebugDrawCornerBox(box);
		 }, 12, 5},
		{"2D line", [] { GS3DStuff::DebugDrawLine2D(1, 2, 3, 4, 50, 0xFFFFFFFFu); }, 1, 50},
		{"box in physics units", [] {
			 physics::b2AABB box;
			 box.lowerBound.Set(1, 1);
			 box.upperBound.Set(2, 2);
			 // A physics box has no height of its own. It is drawn as four edges 200 above the
			 // player, 1000 + 200 = 1200.
			 GS3DStuff::DebugDrawAABB(box, 0xFFFFFFFFu);
		 }, 4, 1200},
		{"circle of 8 steps", [] { GS3DStuff::DebugDrawCircle({10, 10, 7}, 100, 8, 0xFFFFFFFFu); }, 8, 7},
		{"circle of 36 steps", [] { GS3DStuff::DebugDrawCircle({10, 10, 7}, 100, 36, 0xFFFFFFFFu); }, 40, 7},
	};
	for (const Case& c : cases)
	{
		// Emptied for each case, so a size of 1 below means this shape came in a single draw.
		world.driver().LineDraws.clear();
		c.queue();
		GS3DStuff::DrawDebugLines();
		ASSERT_EQ(world.driver().LineDraws.size(), 1u) << c.name;
		const gs3dservicestest::SLineDraw& draw = world.driver().LineDraws[0];
		EXPECT_EQ(draw.lineCount, c.lines) << c.name;
		EXPECT_FLOAT_EQ(draw.positions[0].Z, c.z) << c.name;
	}

	world.driver().LineDraws.clear();
	GS3DStuff::DebugDrawLine2D(1, 2, 3, 4, 50, 0xFFFFFFFFu);
	GS3DStuff::DebugDrawCircle({10, 10, 7}, 100, 36, 0xFFFFFFFFu);
	GS3DStuff::DrawDebugLines();
	const auto& positions = world.driver().LineDraws.at(0).positions;
	EXPECT_EQ(positions[0], vector3df(100, 200, 50)) << "physics units are a hundredth";
	EXPECT_EQ(positions[1], vector3df(300, 400, 50));
	// Starts at 2 because the first two vertices belong to the 2D line. The circle's radius is in
	// world units and is not scaled by a hundred.
	for (std::size_t i = 2; i < positions.size(); ++i)
		ASSERT_NEAR(std::hypot(positions[i].X - 10, positions[i].Y - 10), 100.0f, 1e-3f) << "on the circle";

	// The points are passed by reference and changed: 10 + 30 = 40. A caller that draws twice with
	// the same points raises them twice.
	vector3df from(0, 0, 10), to(5, 0, 10);
	GS3DStuff::DebugDrawLineRaised(from, to, 30, 0xFFFFFFFFu);
	EXPECT_EQ(from.Z, 40.0f) << "the caller's points are raised";
	EXPECT_EQ(to.Z, 40.0f);
	// Empties the queue, so the raised line does not land in the next draw.
	GS3DStuff::DrawDebugLines();

	LevelObject car;
	car.setPosition({0, 0, 300});
	// With a vehicle the height is taken from it and not from the player: 300 + 200 = 500, where
	// the player's own position would give 1200.
	player.currentVehicle = &car;
	world.driver().LineDraws.clear();
	physics::b2AABB box;
	box.lowerBound.Set(0, 0);
	box.upperBound.Set(1, 1);
	GS3DStuff::DebugDrawAABB(box, 0xFFFFFFFFu);
	GS3DStuff::DrawDebugLines();
	EXPECT_FLOAT_EQ(world.driver().LineDraws.at(0).positions[0].Z, 500.0f) << "above the player's vehicle";
	// The player is a local object, so the global must let go of it before the test returns.
	Player::currentPlayer = nullptr;

	// The world keeps its own pointer to the application and deletes it later; here it just can no
	// longer be reached through the singleton.
	Application::ForgetInstance();
	GS3DStuff::DebugDrawLine({0, 0, 0}, {1, 1, 1}, 0xFFFFFFFFu);
	GS3DStuff::DrawDebugLines();
	EXPECT_EQ(GS3DStuff::GetDebugLineVertexCount(), 0u) << "without a driver the queue still empties";
}
} // namespace gs3dstuffservicestest
