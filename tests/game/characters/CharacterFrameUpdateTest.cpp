/*
 * Drives characters through updateFrame and checks what one frame does to health, removal,
 * behaviours, throttle, police sightings, turning and the shadow; activation, the path end event
 * and debug drawing are called directly. The fixture builds a physics world, a rig of figures and
 * a table of two behaviours written to a file, and npc() puts a character with a disc and the
 * first behaviour into it. A trace hook and a character subclass record the calls, so tests can
 * compare their order. Tweaks, the current player and the managers are global, so what a test
 * changes must be put back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorManager.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Player/Player.h"
#include "Game/World/BodyRecord.h"
#include "Game/States/GS3DStuff.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "Game/World/SceneNodeManager.h"
#include "fixtures/BehaviorWriter.h"
#include "fixtures/LogCapture.h"
#include "game/characters/CharacterMovementRig.h"

namespace characterframeupdatetest
{
namespace rig = movementrig;
namespace bw = behavior_writer;
using lumora::core::vector3df;

constexpr int kPoliceMetatype = 60;
constexpr std::uint16_t kRemoveFlag = 0x1000;
// The values are positions in the behaviour table written by SetUp and are used as behaviourId.
// kBehaviourCount is therefore the first id past its end.
enum
{
	kWalker,
	kDie,
	kBehaviourCount
};

//! "behaviour call" for every behaviour operation, in order.
class CCallLog : public IBehaviorTrace
{
public:
	// The trace is one global pointer, so one log can listen at a time, and the destructor has to
	// unhook it before the log is gone.
	CCallLog() { Behavior::setTrace(this); }
	~CCallLog() override { Behavior::setTrace(nullptr); }
	void onBehaviorCall(const Behavior& behavior, E_BEHAVIOR_CALL call, IBehaviorOwner*) override
	{
		calls.push_back(std::string(behavior.getName()) + " " + E_BEHAVIOR_CALL_NAMES[call]);
	}
	// Hands over the calls and empties the log, so the next take() shows just what happened in
	// between.
	std::vector<std::string> take()
	{
		std::vector<std::string> out;
		out.swap(calls);
		return out;
	}
	std::vector<std::string> calls;
};

//! Records the plays by id the character's operations ask for.
class CPlayLog : public Character
{
public:
	// Being virtual, it also catches plays that the character's own code starts. It then passes
	// them on, so the animation state changes as usual.
	bool playAnimation(int id, float speed, int loopArg, int rootMotionArg, int blendMs,
					   AnimationEndCallback callback = nullptr) override
	{
		played.push_back(id);
		return Character::playAnimation(id, speed, loopArg, rootMotionArg, blendMs, callback);
	}
	std::vector<int> played;
};

class CharacterFrameUpdate : public ::testing::Test
{
protected:
	void SetUp() override
	{
		PhysicAttributes::createWorld();
		rig::registerCategories();
		// Ties the police metatype to category 8 before a character of that kind is made.
		LevelObject::setCategoryOf(kPoliceMetatype, 8);
		figures = std::make_unique<rig::Rig>();
		std::vector<bw::SBehavior> behaviours(kBehaviourCount);
		behaviours[kWalker].Name = "Walker";
		behaviours[kDie].Name = "Die";
		// The rig's device reads the data folder: the file goes beside the figure's.
		figures->dir.write("Behaviors_pyarray.bin", bw::file(behaviours));
		// The manager is global; an earlier table has to go before this one is loaded.
		BehaviorManager::destroy();
		BehaviorManager* loaded = BehaviorManager::load("Behaviors_pyarray.bin");
		ASSERT_NE(loaded, nullptr);
		ASSERT_EQ(loaded->getCount(), kBehaviourCount);
	}
	void TearDown() override
	{
		// The tweak is reset here as well as in its test, because a failed ASSERT there would
		// leave it off.
		enableAi = true;
		Player::currentPlayer = nullptr;
		// The player refers to a figure and the figures have discs in the world, so they go in
		// that order and the world after them.
		player.reset();
		figures.reset();
		BehaviorManager::destroy();
		WantedLevelManager::destroyInstance();
		PhysicAttributes::destroyWorld();
		LevelObject::resetModelTables();
	}

	//! A character with its disc, running the behaviour "Walker".
	Character& npc(const vector3df& at = vector3df(0.0f, 0.0f, 0.0f), int metatype = rig::kNpcMetatype)
	{
		Character& c = figures->add(at, metatype);
		if (metatype == kPoliceMetatype)
			rig::setKind(c, metatype);
		c.createBody();
		c.behaviourId = kWalker;
		// Takes the behaviour named by behaviourId, so the id is set first. Nothing is entered
		// yet: canEnter and enter come with the first updateFrame that runs behaviours.
		c.applyOwnBehaviour();
		return c;
	}
	//! The current player, playing a character of the rig standing at `at`.
	Character& playerAt(const vector3df& at)
	{
		Character& body = figures->add(at, rig::kPlayerMetatype);
		player = std::make_unique<Player>();
		player->setCharacter(&body);
		Player::currentPlayer = player.get();
		return body;
	}
	static const char* rootName(const Character& c)
	{
		// Without a root behaviour a word comes back, since EXPECT_STREQ and the stream output
		// need a string.
		const Behavior* root = c.getRootBehaviour();
		return root != nullptr ? root->getName() : "none";
	}

	std::unique_ptr<rig::Rig> figures;
	std::unique_ptr<Player> player;
};

TEST_F(CharacterFrameUpdate, DeadlyGroundKillsAtTheNextFrameWhateverTheArmour)
{
	Character& c = npc();
	ASSERT_NE(c.getPhysicAttributes(), nullptr);
	c.armour = 1000;
	// A neighbouring group is the counter-check: being on some group does no harm, only the deadly
	// one does.
	c.getPhysicAttributes()->records[0].navGroup = static_cast<std::int16_t>(Character::deadlyNavGroup + 1);
	c.updateFrame(16);
	EXPECT_EQ(c.health, 100) << "another group leaves the health";
	c.getPhysicAttributes()->records[0].navGroup = static_cast<std::int16_t>(Character::deadlyNavGroup);
	c.updateFrame(16);
	EXPECT_EQ(c.health, 0);
	// The armour is not used up: health falls from 100 to 0 directly.
	EXPECT_EQ(c.armour, 1000);
}

TEST_F(CharacterFrameUpdate, ANamelessCorpseGoesAfterEightSecondsANamedOneAndTheFallingStay)
{
	struct SCase
	{
		const char* name;
		std::uint32_t deadFlags;
		bool removed;
	};
	const SCase cases[] = {
		{nullptr, Character::kFlagCollapsed, true},
		{"PedM_02", Character::kFlagCollapsed, false},
		{nullptr, Character::kFlagCollapsed | Character::kFlagFallenForward, false},
	};
	for (const SCase& test : cases)
	{
		Character& c = npc();
		c.setName(test.name);
		c.flags |= test.deadFlags;
		// A frame that runs to its end copies this 0.5 into throttle. That makes throttle the
		// witness for the early end below.
		c.pendingThrottle = 0.5f;
		// 79 frames of 100 ms make 7900 ms, during which the corpse must stay. The next frame
		// completes the 8000.
		for (int ms = 100; ms < 8000; ms += 100)
		{
			c.updateFrame(100);
			ASSERT_EQ(c.getFlags() & kRemoveFlag, 0) << "at " << ms << " ms";
		}
		c.updateFrame(100);
		EXPECT_EQ((c.getFlags() & kRemoveFlag) != 0, test.removed) << (test.name ? test.name : "nameless");
		EXPECT_EQ(c.frameEndedEarly(), test.removed);
		if (test.removed)
		{
			// The update ends at the removal: the later steps do not run.
			c.throttle = 0.0f;
			c.updateFrame(100);
			// Still 0 and not 0.5: the frame stopped before the step that copies the pending
			// throttle.
			EXPECT_EQ(c.throttle, 0.0f);
		}
		else
		{
			// Ten more seconds, to show that the corpse is kept for good and not just removed
			// later.
			for (int i = 0; i < 100; ++i)
				c.updateFrame(100);
			EXPECT_EQ(c.getFlags() & kRemoveFlag, 0);
		}
	}
}

TEST_F(CharacterFrameUpdate, AKnockDownKeepsTheBehaviourUntilItEndsThenDieTakesOver)
{
	CCallLog log;
	Character& c = npc();
	c.updateFrame(16);
	EXPECT_EQ(log.take(), (std::vector<std::string>{"Walker canEnter", "Walker enter", "Walker update"}));
	c.health = 0;
	// While this is not 0 the dead character still counts as being knocked down, and Die has to
	// wait.
	c.knockDirection = 1;
	c.updateFrame(16);
	c.updateFrame(16);
	EXPECT_STREQ(rootName(c), "Walker");
	// The running behaviour is asked canEnter again each frame, but enter is not repeated.
	EXPECT_EQ(log.take(), (std::vector<std::string>{"Walker canEnter", "Walker update", "Walker canEnter", "Walker update"}));
	c.knockDirection = 0;
	c.updateFrame(16);
	EXPECT_STREQ(rootName(c), "Die");
	// Die is asked before Walker is left. Exit then comes before enter, and the new behaviour gets
	// its first update in the same frame.
	EXPECT_EQ(log.take(), (std::vector<std::string>{"Die canEnter", "Walker exit", "Die enter", "Die update"}));
	c.updateFrame(16);
	EXPECT_EQ(log.take(), (std::vector<std::string>{"Die canEnter", "Die update"})) << "Die stays without being entered again";
}

TEST_F(CharacterFrameUpdate, APendingThrottleOfExactlyTwoIsNeverCopied)
{
	struct SCase
	{
		float pending;
		float expected;
	};
	// 2 stands for no request and leaves the old 0.25. The values beside it are the nearest floats
	// below and above 2 and are copied, so the test is for equality, without a tolerance.
	const SCase cases[] = {{2.0f, 0.25f}, {1.9999999f, 1.9999999f}, {0.0f, 0.0f}, {-1.0f, -1.0f}, {2.0000002f, 2.0000002f}};
	for (const SCase& test : cases)
	{
		Character& c = npc();
		c.throttle = 0.25f;
		c.pendingThrottle = test.pending;
		c.updateFrame(16);
		EXPECT_EQ(c.throttle, test.expected) << "pending " << test.pending;
	}
}

TEST_F(CharacterFrameUpdate, PoliceWithinFiveThousandUnitsOfThePlayerSetTheSighting)
{
	struct SCase
	{
		float distance;
		int metatype;
		bool sighted;
	};
	const SCase cases[] = {
		{4999.0f, kPoliceMetatype, true},
		{5001.0f, kPoliceMetatype, false},
		{1000.0f, rig::kNpcMetatype, false},
	};
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	for (const SCase& test : cases)
	{
		// A fresh manager for each case, so a sighting from the case before cannot carry over.
		WantedLevelManager::destroyInstance();
		wanted = WantedLevelManager::getInstance();
		wanted->setLevel(2);
		playerAt(vector3df(test.distance, 0.0f, 0.0f));
		Character& c = npc(vector3df(0.0f, 0.0f, 0.0f), test.metatype);
		// Shorter than the 4999 of the first case, which still counts as a sighting: the limit of
		// 5000 does not depend on this distance.
		c.viewDistance = 3000.0f;
		c.updateFrame(16);
		EXPECT_EQ(wanted->isSeenByPolice(), test.sighted) << test.distance << " metatype " << test.metatype;
		// This mark depends on distance alone. The ordinary character at 1000 units sets it
		// without causing a police sighting.
		EXPECT_EQ(c.seenByPlayer != 0, test.distance < 5000.0f) << "watchers note the player too";
	}
}

TEST_F(CharacterFrameUpdate, PoliceCalmDownAtWantedLevelZero)
{
	WantedLevelManager::getInstance()->setLevel(1);
	Character& c = npc(vector3df(0.0f, 0.0f, 0.0f), kPoliceMetatype);
	c.provoked = 1;
	c.aiFlags = Character::kAiAttackAssigned | Character::kAiProperty115;
	c.updateFrame(16);
	EXPECT_EQ(c.provoked, 1);
	WantedLevelManager::getInstance()->setLevel(0);
	c.updateFrame(16);
	EXPECT_EQ(c.provoked, 0);
	// Only the attack bit is taken away; the other bit has to survive.
	EXPECT_EQ(c.aiFlags, Character::kAiProperty115);
}

TEST_F(CharacterFrameUpdate, BehavioursRunOnlyWithTheAiTweakAndAShownModel)
{
	CCallLog log;
	Character& c = npc();
	enableAi = false;
	c.updateFrame(16);
	// With the tweak off not even canEnter is called.
	EXPECT_TRUE(log.take().empty());
	enableAi = true;
	c.getSceneNode()->setVisible(false);
	c.updateFrame(16);
	EXPECT_TRUE(log.take().empty()) << "a hidden character on foot runs no behaviour";
	c.getSceneNode()->setVisible(true);
	c.updateFrame(16);
	// The skipped frames left the behaviour pending, so it is entered now as if for the first
	// time.
	EXPECT_EQ(log.take(), (std::vector<std::string>{"Walker canEnter", "Walker enter", "Walker update"}));
}

TEST_F(CharacterFrameUpdate, ActivationTakesTheOwnBehaviourAndAnIdOutsideTheTableNone)
{
	Character& c = npc();
	c.behaviourId = kDie;
	c.onActivate();
	EXPECT_STREQ(rootName(c), "Die");
	// The ids just outside the valid range of 0 to 1. The root becomes null; the Die set before
	// must not linger.
	for (int id : {-1, static_cast<int>(kBehaviourCount)})
	{
		c.behaviourId = id;
		c.onActivate();
		EXPECT_EQ(c.getRootBehaviour(), nullptr) << id;
	}
}

TEST_F(CharacterFrameUpdate, ThePathEndReturnsToIdleOrFloatsInDeepWater)
{
	struct SCase
	{
		bool deepWater;
		bool dead;
		std::vector<int> played;
	};
	const SCase cases[] = {
		{false, false, {83, 91}},
		{true, false, {134}},
		{false, true, {}},
	};
	for (const SCase& test : cases)
	{
		// Made here and not by npc(), because the rig would build a plain character without the
		// play log. Kind and disc are therefore set up by hand.
		CPlayLog c;
		rig::setKind(c, rig::kNpcMetatype);
		c.createBody();
		ASSERT_NE(c.getPhysicAttributes(), nullptr);
		if (test.deepWater)
		{
			c.getPhysicAttributes()->records[0].navGroup = static_cast<std::int16_t>(Character::specialNavGroup);
			// Deep water takes both the special group and a water level far above the character's
			// height, here 1000 against 0.
			c.getPhysicAttributes()->waterLevel = 1000.0f;
			c.height = 0.0f;
		}
		if (test.dead)
			c.flags |= Character::kFlagCollapsed;
		c.flags |= 0xFFu;
		// Drops the plays from the setup, so just those of the event are compared.
		c.played.clear();
		c.onEvent(3);
		EXPECT_EQ(c.played, test.played) << "deep water " << test.deepWater << " dead " << test.dead;
		// The event clears the whole low byte of the flags, for the dead as well.
		EXPECT_EQ(c.flags & 0xFFu, 0u);
		c.destroyPhysics();
	}
}

TEST_F(CharacterFrameUpdate, APendingTurnEndsFacingTheDirectionAndIdles)
{
	for (const vector3df& towards : {vector3df(1.0f, 0.0f, 0.0f), vector3df(-1.0f, 0.0f, 0.0f), vector3df(0.0f, 1.0f, 0.0f),
								  vector3df(0.0f, -1.0f, 0.0f)})
	{
		Character& c = npc();
		c.setFaceDirection(towards);
		c.faceFactor = 5.0f;
		c.facePending = 1;
		int frames = 0;
		// The limit of 200 frames, 3.2 seconds, ends the loop if the turn never finishes; the
		// check below then fails.
		while (c.facePending != 0 && frames < 200)
		{
			c.updateFrame(16);
			++frames;
		}
		SCOPED_TRACE(::testing::Message() << towards.X << " " << towards.Y);
		EXPECT_EQ(c.facePending, 0u) << "after " << frames << " frames";
		EXPECT_EQ(c.animation.base.animationId, 83);
		EXPECT_EQ(c.faceDirection, vector3df(0.0f, 0.0f, 0.0f));
		// The last frame may have turned the node, so its absolute transformation is brought up to
		// date before the direction is read.
		c.getSceneNode()->updateAbsolutePosition(false);
		// 0.98 allows about 11 degrees between the final facing and the wanted direction.
		EXPECT_GT(c.getDirection().dotProduct(towards), 0.98f);
	}
}

TEST_F(CharacterFrameUpdate, TheShadowHidesInWaterInAVehicleAndOnTheDeadAndFollowsItsTweak)
{
	struct SCase
	{
		bool water;
		bool dead;
		bool tweak;
		bool shown;
	};
	const SCase cases[] = {
		{false, false, true, true},
		{true, false, true, false},
		{false, true, true, false},
		{false, false, false, false},
	};
	for (const SCase& test : cases)
	{
		Character& c = npc();
		// Any node of the model stands for the shadow.
		c.animation.shadowNode = c.getSceneNode()->getSceneNodeFromUID("Bip01_Head-node");
		ASSERT_NE(c.animation.shadowNode, nullptr);
		// Starts as the opposite of the expected result, so the update has to switch it in every
		// case.
		c.animation.shadowNode->setVisible(!test.shown);
		c.getPhysicAttributes()->records[0].navGroup =
			static_cast<std::int16_t>(test.water ? Character::specialNavGroup : Character::specialNavGroup + 2);
		if (test.dead)
			c.flags |= Character::kFlagFallenForward;
		gTweakEnableShadow = test.tweak;
		c.updateFrame(16);
		EXPECT_EQ(c.animation.shadowNode->isVisible(), test.shown)
			<< "water " << test.water << " dead " << test.dead << " tweak " << test.tweak;
		// The node belongs to the model and was only lent as a shadow.
		c.animation.shadowNode = nullptr;
	}
	gTweakEnableShadow = true;
}

TEST_F(CharacterFrameUpdate, AWaderWithoutTheWakeEffectAsksForItOnce)
{
	Character& c = npc();
	c.getPhysicAttributes()->records[0].navGroup = static_cast<std::int16_t>(Character::specialNavGroup);
	LogCapture log(lumora::ELL_WARNING);
	for (int i = 0; i < 10; ++i)
	{
		c.flags |= 0x1u;   // moving
		c.updateFrame(16);
	}
	EXPECT_EQ(c.wakeNode, nullptr);
	// The failed request is remembered. Asking again in each of the ten frames would exceed the
	// two warnings allowed below.
	EXPECT_EQ(c.wakeUnavailable, 1);
	EXPECT_LE(log.count(lumora::ELL_WARNING), 2u) << log.text();
	SceneNodeManager::destroyInstance();
}

TEST_F(CharacterFrameUpdate, DebugDrawingFollowsItsTwoTweaks)
{
	Character& c = npc();
	struct SCase
	{
		bool pathFinding;
		bool axes;
		std::uint32_t lines;
	};
	// Path finding draws 2 lines and the axes 3; with both on they add up to 5.
	const SCase cases[] = {{false, false, 0}, {true, false, 2}, {false, true, 3}, {true, true, 5}};
	for (const SCase& test : cases)
	{
		debugPathFinding = test.pathFinding;
		debugNPC = test.axes;
		const std::uint32_t before = GS3DStuff::GetDebugLineVertexCount();
		c.debugDraw();
		// A line takes two vertices. The difference is used because the buffer keeps what earlier
		// cases drew.
		EXPECT_EQ(GS3DStuff::GetDebugLineVertexCount() - before, 2 * test.lines) << test.pathFinding << test.axes;
	}
	debugPathFinding = debugNPC = false;
	GS3DStuff::DrawDebugLines();
}

} // namespace characterframeupdatetest
