/*
 * Builds a small container with one emitter, hangs it in a test scene and runs the developer's
 * particle tools on it. Script lines are parsed first, taken out by tick and then run on the
 * scene, so a badly formed line fails in the parser while an unknown node name shows only when its
 * command runs. The trace is driven by hand: the scene is animated, then one update writes the
 * rows for that tick.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Dev/DevNodeCommands.h"
#include "Game/Dev/DevScript.h"
#include "Game/Dev/ParticleTrace.h"
#include "Game/Dev/WorldTrace.h"
#include "fixtures/LogCapture.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CParticleSystemSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"

// The developer's particle tools on a scene of one container: "node UID 0|1" hides and shows a
// scene node, and the trace's "ps UID" rows follow the particle node's count and box.
namespace particledevtoolstest
{
//! A node "jet" at (100, 0, 0) instancing a billboard emitter of 20 particles, 100 a second.
std::string jetContainer()
{
	return writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addEffect({"fx", {}, {{"t", {ColladaWriter::SPass{}}}}});
		c.addMaterial({"m", 0, "", "#fx", {}});
		ColladaWriter::SShapeEmitter e;
		e.Id = "jet";
		e.setInt(8, 0);
		// Zero extents make the domain a point, so however many particles are born, the traced box
		// has two equal corners at the node's place.
		e.Sizes = {0, 0, 0};
		e.setInt(24, 20);
		e.setFloat(32, 100);
		e.setFloat(40, 10);
		e.setFloat(48, 2);
		c.addShapeEmitter(e);
		ColladaWriter::SNode at;
		at.Uid = at.Name = "jet";
		at.Position[0] = 100;
		c.addEmitterInstance({"jet", "#jet", {{"", "", 0}}, 0, {}});
		c.addVisualScene("world", {at});
		c.addSceneInstance("#world");
	});
}

// Each test starts with the container already in the scene. The scene holds the root once it is
// added, so the fixture drops its own reference and keeps a plain pointer.
struct ParticleDevTools : ::testing::Test
{
	void SetUp() override
	{
		ASSERT_TRUE(world.dir.write("jet.bdae", jetContainer()));
		root = lumora::collada::CColladaDatabase::constructScene(world.device->getVideoDriver(), "jet.bdae", nullptr);
		ASSERT_NE(root, nullptr);
		world.root()->addChild(root);
		root->drop();
	}
	skytest::SkyWorld world;
	lumora::collada::CRootSceneNode* root = nullptr;
};

TEST_F(ParticleDevTools, NodeLinesHideAndShowTheNodeOfTheirUidAndBadOnesAreRefused)
{
	DevScript script;
	std::string error;
	// JET finds the node whose UID is "jet", so case does not matter. The third line parses
	// although no node has that name.
	ASSERT_TRUE(script.parse("1 node JET 0\n2 node jet 1\n3 node nothing 0\n", "nodes.txt", error)) << error;
	lumora::scene::ISceneNode* jet = root->getSceneNodeFromUID("jet");
	ASSERT_NE(jet, nullptr);
	const bool visible[] = {false, true};
	for (int tick = 1; tick <= 2; ++tick)
	{
		const std::vector<DevScript::SCommand> due = script.takeDue(tick);
		ASSERT_EQ(due.size(), 1u);
		EXPECT_EQ(due[0].command, DevScript::EC_NODE);
		DevNodeCommands::run(due[0]);
		EXPECT_EQ(jet->isVisible(), visible[tick - 1]) << "tick " << tick;
	}
	// Capturing starts only now, so the message found must come from the command for the unknown
	// node.
	LogCapture log;
	const std::vector<DevScript::SCommand> due = script.takeDue(3);
	ASSERT_EQ(due.size(), 1u);
	DevNodeCommands::run(due[0]);
	EXPECT_TRUE(log.contains("nothing")) << log.text();

	// These are refused while parsing: a missing switch, a switch other than 0 or 1, and one word
	// too many.
	const struct
	{
		const char* line;
		const char* message;
	} refused[] = {{"1 node jet\n", "node takes NAME 0|1"}, {"1 node jet 2\n", "bad node switch \"2\""},
				   {"1 node jet 0 1\n", "node takes NAME 0|1"}};
	for (const auto& r : refused)
	{
		DevScript bad;
		EXPECT_FALSE(bad.parse(r.line, "bad.txt", error)) << r.line;
		EXPECT_NE(error.find(r.message), std::string::npos) << error;
	}
}

TEST_F(ParticleDevTools, TheTraceFollowsEveryParticleNodesCountAndWorldBox)
{
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("ps.csv"), error)) << error;
	lumora::collada::CParticleSystemSceneNode* jet = root->getParticleSystem("jet");
	ASSERT_NE(jet, nullptr);
	// The first animation only sets the emitter's starting time, so tick 1 is traced with a count
	// of 0. The next comes 50 ms later, time for about 5 births at 100 a second.
	root->onAnimate(1000);
	trace.update(1);
	root->onAnimate(1050);
	trace.update(2);
	// Closed before the file is read back, so that the rows are in it.
	trace.close();
	const std::string text = dir.read("ps.csv");
	EXPECT_NE(text.find("1,ps jet,count,0\n"), std::string::npos) << text;
	EXPECT_NE(text.find("2,ps jet,count," + std::to_string(jet->getParticleCount()) + "\n"), std::string::npos) << text;
	EXPECT_GT(jet->getParticleCount(), 0);
	// Particles born at the node's place, a point domain: the box in world units.
	EXPECT_NE(text.find("2,ps jet,box,100.00 0.00 0.00 100.00 0.00 0.00\n"), std::string::npos) << text;
}
} // namespace particledevtoolstest
