/*
 * Tests behaviours from file bytes up to the running state machine. Small files are built in
 * memory, loaded through the manager and driven by a fake owner whose numbered properties decide
 * the conditions, while a trace records each call in order. The later tests feed damaged, looping
 * and missing files and check both what is kept and what is logged. The manager and the trace hook
 * are shared by the whole process, so helper objects set them up and take them down with their
 * scope.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorFile.h"
#include "Game/AI/BehaviorManager.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "StateMachine/IBehaviorOwner.h"
#include "fixtures/BehaviorWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "lumora/io/CMissingDataFile.h"

namespace behaviortest
{
namespace bw = behavior_writer;

//! A character as its conditions see it: numbered properties a test sets, no linked objects.
class CFakeOwner : public IBehaviorOwner
{
public:
	IBehaviorOwner* getLinkedObject(int) override { return nullptr; }
	std::int32_t queryProperty(int id) override
	{
		// A property that was not set reads as 0, so conditions on it fail.
		auto found = properties.find(id);
		return found != properties.end() ? found->second : 0;
	}
	std::map<int, std::int32_t> properties;
};

//! Keeps "name call" for every behaviour operation.
class CCallLog : public IBehaviorTrace
{
public:
	// There is one trace hook, so two logs must not live at the same time: the second takes over
	// the calls, and whichever ends first switches tracing off.
	CCallLog() { Behavior::setTrace(this); }
	~CCallLog() override { Behavior::setTrace(nullptr); }
	void onBehaviorCall(const Behavior& behavior, E_BEHAVIOR_CALL call, IBehaviorOwner*) override
	{
		calls.push_back(std::string(behavior.getName()) + " " + E_BEHAVIOR_CALL_NAMES[call]);
	}
	std::vector<std::string> take()
	{
		std::vector<std::string> out;
		// The swap empties the log, so each call returns just what happened since the last one.
		out.swap(calls);
		return out;
	}
	std::vector<std::string> calls;
};

//! Loads bytes as the behaviour file into a fresh manager, destroyed with the fixture.
class CLoadedBehaviors
{
public:
	explicit CLoadedBehaviors(const std::string& bytes)
	{
		// Loading returns an existing manager unchanged, so an older one has to go first or these
		// bytes would not be read.
		BehaviorManager::destroy();
		dir.write("Behaviors_pyarray.bin", bytes);
		manager = BehaviorManager::load(dir.file("Behaviors_pyarray.bin").c_str());
	}
	~CLoadedBehaviors() { BehaviorManager::destroy(); }
	Behavior* at(int index) const { return manager->getBehavior(index); }

	TempDir dir;
	BehaviorManager* manager = nullptr;
};

// Properties the test file's conditions read.
constexpr int kWantsWalk = 1;
constexpr int kWantsLook = 2;
constexpr int kWantsRun = 3;
constexpr int kWalkInterruptible = 4;
constexpr int kMoverAllowed = 5;

// Positions of the records in townFile(). The transitions and parents are stored as these numbers,
// so the order must match the file.
enum
{
	kRoot,
	kFirstDie,
	kWalk,
	kIdle,
	kMover,
	kLook,
	kRun,
	kDie
};

//! Root leads to Walk or, by a condition whose first word is 0, to Idle; Walk takes its entry
//! condition and both lists from its parent Mover.
std::string townFile()
{
	std::vector<bw::SBehavior> b(8);
	b[kRoot].Name = "Root";
	// The last number of a transition is its list, here 0 for all three. The entry without a
	// target is there to be dropped, and Walk comes before Idle so that it is tried first.
	b[kRoot].Transitions = {{-1, {}, -1, 0}, {kWalk, bw::property(kWantsWalk), -1, 0}, {kIdle, {0, 22, 23 + 9}, -1, 0}};
	// Shares its name with the last record, to show which of two equal names the named look-up
	// picks.
	b[kFirstDie].Name = "Die";
	b[kWalk].Name = "Walk";
	b[kWalk].Parent = kMover;
	b[kWalk].Interrupt = bw::property(kWalkInterruptible);
	b[kIdle].Name = "Idle";
	b[kMover].Name = "Mover";
	// Walk has no entry condition of its own, so this one decides whether Walk may be entered.
	b[kMover].Enter = bw::property(kMoverAllowed);
	// Run is in list 0, which extends the current stack, and Look in list 1, which opens a second
	// one.
	b[kMover].Transitions = {{kRun, bw::property(kWantsRun), -1, 0}, {kLook, bw::property(kWantsLook), -1, 1}};
	b[kLook].Name = "Look";
	b[kRun].Name = "Run";
	b[kDie].Name = "Die";
	return bw::file(b);
}

TEST(Behavior, DrivesACharacterThroughParentsBothListsAndInterruptsFrameByFrame)
{
	CLoadedBehaviors loaded(townFile());
	ASSERT_EQ(loaded.manager->getCount(), 8);
	EXPECT_EQ(loaded.at(kRoot)->getTransitionCount(0), 2) << "the target -1 entry is dropped";
	EXPECT_EQ(loaded.at(kWalk)->getParent(), loaded.at(kMover));
	EXPECT_EQ(BehaviorManager::getNamedBehavior(ENB_DIE), loaded.at(kDie)) << "the later \"Die\" is used";
	EXPECT_EQ(loaded.manager->getBehavior(-1), nullptr);
	EXPECT_EQ(loaded.manager->getBehavior(8), nullptr);

	// Properties persist from frame to frame and a frame lists just its changes. In the third
	// frame, for example, the wish to walk from the second still holds.
	CFakeOwner owner;
	owner.properties = {{kMoverAllowed, 1}, {kWalkInterruptible, 1}};
	HierarchicalStateMachine machine(&owner);
	machine.SetRootState(loaded.at(kRoot));
	// Created after loading and setting the root, so the first frame starts with an empty log.
	CCallLog log;
	using Calls = std::vector<std::string>;
	struct SFrame
	{
		const char* label;
		std::map<int, std::int32_t> set;
		Calls expected;
	};
	// In each frame the root's entry condition is asked first, then states are left and entered,
	// and the updates run last, from the root outwards. Idle has no interrupt condition and gives
	// way at once. Walk has one, so it stays in the fourth frame although the wish to walk is gone
	// too.
	const SFrame frames[] = {
		{"Walk's condition fails; the zero-led condition counts as true", {},
		 {"Root canEnter", "Root enter", "Idle canEnter", "Idle enter", "Root update", "Idle update"}},
		{"Walk replaces the interruptible Idle", {{kWantsWalk, 1}},
		 {"Root canEnter", "Walk canEnter", "Idle exit", "Walk enter", "Root update", "Walk update"}},
		{"Walk takes its parent's list-0 transition to Run", {{kWantsRun, 1}},
		 {"Root canEnter", "Walk canEnter", "Run canEnter", "Run enter", "Root update", "Walk update", "Run update"}},
		{"Walk cannot be interrupted: Root is not asked again, only what is above Walk goes",
		 {{kWalkInterruptible, 0}, {kWantsWalk, 0}, {kWantsRun, 0}},
		 {"Root canEnter", "Run exit", "Root update", "Walk update"}},
		{"Walk's parent's list 1 opens a second stack", {{kWantsLook, 1}},
		 {"Root canEnter", "Look canEnter", "Look enter", "Root update", "Walk update", "Look update"}},
	};
	for (const SFrame& frame : frames)
	{
		SCOPED_TRACE(frame.label);
		for (const auto& [id, value] : frame.set)
			owner.properties[id] = value;
		machine.Update(16);
		EXPECT_EQ(log.take(), frame.expected);
	}

	// Dying: the machine exits the old first stack innermost first before the new root enters, and the
	// second stack, whose opener is gone, after it.
	machine.SetRootState(BehaviorManager::getNamedBehavior(ENB_DIE));
	machine.Update(16);
	EXPECT_EQ(log.take(), (Calls{"Die canEnter", "Walk exit", "Root exit", "Die enter", "Look exit", "Die update"}));
	// Look's stack has been removed, which leaves the new root's as the only one.
	EXPECT_EQ(machine.GetLayerCount(), 1);

	// Mover's entry condition fails: Walk cannot be entered from Root either.
	owner.properties = {{kWantsWalk, 1}};
	// Walk's own record would allow this; the refusal comes from Mover, whose property is no
	// longer set.
	EXPECT_FALSE(loaded.at(kWalk)->canEnter(&owner));
	EXPECT_EQ(loaded.at(kWalk)->findTransition(&owner, 0), nullptr);
	owner.properties = {{kMoverAllowed, 1}, {kWantsRun, 1}};
	EXPECT_EQ(loaded.at(kWalk)->findTransition(&owner, 0), loaded.at(kMover)->getTransition(0, 0))
		<< "a behaviour without transitions in a list answers its parent's";
}

TEST(Behavior, ANoneRootRunsNothingAndAFailingRootExitsTheLastStack)
{
	CLoadedBehaviors loaded(townFile());
	CFakeOwner owner;
	owner.properties = {{kMoverAllowed, 1}, {kWantsWalk, 1}};
	HierarchicalStateMachine machine(&owner);
	// Index 99 is outside the table, so the root is null, and the update must get through that
	// without a single call.
	machine.SetRootState(loaded.manager->getBehavior(99));
	CCallLog log;
	machine.Update(16);
	EXPECT_TRUE(log.take().empty());

	// Walk as the root, entered while Mover allows it, then refused.
	machine.SetRootState(loaded.at(kWalk));
	machine.Update(16);
	// Throws away the calls of the entry, so that the check below sees the refused frame alone.
	log.take();
	owner.properties[kMoverAllowed] = 0;
	machine.Update(16);
	// The root is asked again in every frame. Once refused it is left and not updated, although
	// nothing replaces it.
	EXPECT_EQ(log.take(), (std::vector<std::string>{"Walk canEnter", "Walk exit"}));
}

TEST(BehaviorFile, RefusesDamagedFilesWithALineNamingTheFile)
{
	const std::string whole = townFile();
	std::vector<bw::SBehavior> one(1);
	one[0].Name = "Only";
	one[0].Enter = {22, 24};
	const std::string single = bw::file(one);
	// Count 4, parent 4, name 4 + 4, transition count 4, unused 4: the entry word count at 24.
	std::string wordsPast = single;
	// Claims 0x40 = 64 entry words where two were written, far more than the record holds.
	wordsPast[24] = '\x40';
	std::vector<bw::SBehavior> withTransition(1);
	withTransition[0].Name = "T";
	withTransition[0].Transitions = {{0, {22, 24}, -1, 0}};
	// Count 4, parent 4, name 4 + 1, transition count 4, target 4: the word count at 21.
	std::string transitionWordsPast = bw::file(withTransition);
	// Likewise claims 0x7F = 127 words for the transition, which also has two.
	transitionWordsPast[21] = '\x7f';
	const struct
	{
		const char* label;
		std::string bytes;
		int behaviors;
		const char* logged;
	} cases[] = {
		{"whole", whole, 8, nullptr},
		{"more behaviours than bytes", std::string("\x09\x00\x00\x00", 4) + whole.substr(4), 8, "behaviour count beyond"},
		{"negative count", std::string("\xFF\xFF\xFF\xFF", 4) + whole.substr(4), 0, "negative behaviour count"},
		{"cut in the last behaviour", whole.substr(0, whole.size() - 3), 7, "behaviour 7"},
		{"entry words past the record", wordsPast, 0, "entry condition word count beyond"},
		{"transition words past the record", transitionWordsPast, 0, "transition condition word count beyond"},
		{"no count", std::string("\x01", 1), 0, "no behaviour count"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.label);
		LogCapture log(lumora::ELL_ERROR);
		CLoadedBehaviors loaded(c.bytes);
		EXPECT_EQ(loaded.manager->getCount(), c.behaviors);
		if (c.logged != nullptr)
		{
			EXPECT_TRUE(log.contains(c.logged)) << log.text();
			EXPECT_TRUE(log.contains("Behaviors_pyarray.bin")) << log.text();
		}
		else
			EXPECT_EQ(log.count(lumora::ELL_ERROR), 0u) << log.text();
	}
}

TEST(BehaviorManager, ClearsOutOfTableLinksAndCutsParentLoopsAtLoad)
{
	std::vector<bw::SBehavior> b(5);
	b[0].Name = "Stray";
	b[0].Parent = 7;
	// One fault an entry: 12 and -5 point outside the table, and the last has a good target but a
	// list that does not exist. The entry to 1 is the good one, placed after a bad one so that the
	// search has to step over it.
	b[0].Transitions = {{12, {}, -1, 0}, {1, {}, -1, 0}, {-5, {}, -1, 1}, {2, {}, -1, 5}};
	// 1 -> 2 -> 3 -> 1 loops; 4 hangs off the loop.
	b[1].Name = "A";
	b[1].Parent = 2;
	b[2].Name = "B";
	b[2].Parent = 3;
	b[3].Name = "C";
	b[3].Parent = 1;
	// The condition sits at the end of the chain, so reaching it from A or Hanger proves that the
	// remaining links still work.
	b[3].Enter = bw::property(1);
	b[4].Name = "Hanger";
	b[4].Parent = 2;
	LogCapture log(lumora::ELL_ERROR);
	CLoadedBehaviors loaded(bw::file(b));
	ASSERT_EQ(loaded.manager->getCount(), 5);
	EXPECT_EQ(loaded.at(0)->getParent(), nullptr);
	EXPECT_TRUE(log.contains("parent 7 outside the table")) << log.text();
	EXPECT_TRUE(log.contains("transition target 12 outside the table")) << log.text();
	EXPECT_TRUE(log.contains("transition target -5 outside the table")) << log.text();
	EXPECT_TRUE(log.contains("closes a loop")) << log.text();
	EXPECT_TRUE(log.contains("in list 5 dropped")) << log.text();
	// The entry with target -5 keeps its place in list 1, unlike one with target -1, which is
	// dropped from its list at load.
	EXPECT_EQ(loaded.at(0)->getTransitionCount(1), 1);

	// The first walk meets the loop at C, whose link back to A goes; the chains end now.
	EXPECT_EQ(loaded.at(1)->getParent(), loaded.at(2));
	EXPECT_EQ(loaded.at(2)->getParent(), loaded.at(3));
	EXPECT_EQ(loaded.at(3)->getParent(), nullptr);
	// Hanger's link is no part of the loop and stays, so its chain is now Hanger, B, C.
	EXPECT_EQ(loaded.at(4)->getParent(), loaded.at(2));
	CFakeOwner owner;
	// The entry condition is found on C, two parents up, and its property is still 0.
	EXPECT_FALSE(loaded.at(4)->canEnter(&owner));
	owner.properties[1] = 1;
	EXPECT_TRUE(loaded.at(1)->canEnter(&owner));
	// No behaviour in the chain has an interrupt condition, which counts as permission. With the
	// loop still in place, this search for one would have no end.
	EXPECT_TRUE(loaded.at(4)->canBeInterrupted(&owner));
	EXPECT_EQ(loaded.at(4)->findTransition(&owner, 0), nullptr);

	// Out-of-table targets are never handed out: only the one to A.
	BehaviorTransition* found = loaded.at(0)->findTransition(&owner, 0);
	ASSERT_NE(found, nullptr);
	EXPECT_EQ(found->getTarget(), loaded.at(1));
	// The one entry in list 1 has no usable target, so the search finds nothing although the count
	// is 1.
	EXPECT_EQ(loaded.at(0)->findTransition(&owner, 1), nullptr);
}

TEST(BehaviorManager, AMissingFileLeavesNoBehavioursAndOneLine)
{
	lumora::io::CMissingDataFile::reset();
	BehaviorManager::destroy();
	TempDir dir;
	LogCapture log(lumora::ELL_WARNING);
	BehaviorManager* manager = BehaviorManager::load(dir.file("Behaviors_pyarray.bin").c_str());
	// A missing file still gives a manager, an empty one, so callers get null from its look-ups
	// instead of having to check the manager itself.
	ASSERT_NE(manager, nullptr);
	EXPECT_EQ(manager->getCount(), 0);
	EXPECT_EQ(manager->getBehavior(0), nullptr);
	EXPECT_EQ(BehaviorManager::getNamedBehavior(ENB_PLAYER), nullptr);
	// Resolving with no behaviours must add no warning to the one for the missing file, which is
	// counted next.
	manager->resolveScripts();
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
	EXPECT_TRUE(log.contains("missing data file")) << log.text();
	EXPECT_EQ(BehaviorManager::load(), manager) << "an existing manager is kept";
	BehaviorManager::destroy();
	EXPECT_EQ(BehaviorManager::getInstance(), nullptr);
}
} // namespace behaviortest
