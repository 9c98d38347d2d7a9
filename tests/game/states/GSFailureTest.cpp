// The failure screen over the real script, story, mission, weapon, camera, object, HUD and menu
// classes, with an application whose driver's screen capture a test can make fail.
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "Core/Application.h"
#include "Game/Dev/WorldTrace.h"
#include "Data/ASprite/SpriteAnimPlayer.h"
#include "Game/Camera/CameraManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/CarHudLayout.h"
#include "Game/HUD/Elements/AnimatedButton.h"
#include "Game/HUD/FootHudLayout.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSFailure.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/RecordingDriver.h"
#include "fixtures/StubDevice.h"
#include "fixtures/TempDir.h"
#include "game/scripts/support/MissionListFile.h"
#include "game/sprites/SpriteSheetFixture.h"
#include "game/support/PackMenus.h"
#include "game/support/RecordedCalls.h"
#include "game/support/StatTable.h"
#include "game/support/SoundJournal.h"
#include "game/support/TraceRows.h"
#include "game/weapons/StockedInventory.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CImage.h"

namespace gsfailuretest
{
// The frame time is fixed, so the countdown in whole milliseconds can be worked out by hand: n
// frames leave 1000 - 16 * n.
constexpr double kFrameMs = 16.0;
// 63 frames of 16 ms take the second to -8.
constexpr int kFramesToSecond = 63;
// Script numbers run from 0 to 112, so the highest one the story cases expect, 112, is the last
// one added in SetUp.
constexpr int kStoryScripts = 113;

//! A screen capture that fails a given number of times (or for ever) before it gives a picture.
class CaptureDriver : public RecordingDriver
{
public:
	boost::intrusive_ptr<lumora::video::CImage> createScreenShot() override
	{
		// Failed calls are counted too, so a test can tell how often the screen asked before it
		// went away.
		++asked;
		if (never || failures > 0)
		{
			// With never set this count sinks below zero, which does no harm: the never test comes
			// first, and a negative count no longer asks for a failure.
			--failures;
			return nullptr;
		}
		return new lumora::video::CImage(lumora::video::A8R8G8B8, lumora::core::dimension2d<int>(4, 4));
	}
	int failures = 0;
	bool never = false;
	int asked = 0;
};

// Keeps a typed pointer to its driver beside the base class's one, so a test can set the failures
// and read the count through device->Driver.
class CaptureDevice : public StubDevice
{
public:
	CaptureDevice()
	{
		Driver = new CaptureDriver();
		VideoDriver = Driver;
		Driver2D = new lumora::video::C2DDriver(Driver);
	}
	CaptureDriver* Driver;
};

// Adds nothing to Application. SetUp makes a new one and TearDown deletes it, so no case inherits
// the device of the one before.
class FailureApplication : public Application
{
};

// The ways play can end. fail() turns each into player flags, the arrest mark and the restart
// reasons, which are the inputs the screen is tested on.
enum E_KIND
{
	EK_DEATH,
	EK_ARREST,
	EK_FAILURE,
	//! Shot down while the police held him.
	EK_DEATH_IN_ARREST
};

// Holds the world the screen works on. Tests with a table of cases call TearDown and SetUp
// themselves at the end of each pass, so both must stay repeatable, and the framework's own
// TearDown then runs on a fresh set-up. Members are not rebuilt between such passes: whatever a
// case changes in player or story has to be put back by these two methods.
class GSFailureTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Application::ForgetInstance();
		app = new FailureApplication();
		device = new CaptureDevice();
		app->SetDevice(device);
		// Gives up the reference that came with new. From here the application keeps the device
		// alive, so the raw pointer is good until TearDown deletes app.
		device->drop();
		popStates();
		GS3DStuff::ResetServices();
		StoryManager::destroyInstance();
		StoryManager::createInstance();
		scripts()->reset();
		scripts()->clearScripts();
		// Scripts are added in order, so the position in story is also the story script's number;
		// runningScripts() relies on this.
		for (int i = 0; i < kStoryScripts; ++i)
		{
			story.push_back(std::make_unique<Script>(4, Script::kStoryBank));
			scripts()->addScript(Script::kStoryBank, story.back().get());
		}
		player.setOutfit(0, false);
		Player::mainPlayer = &player;
		Player::currentPlayer = &player;
		// The inventory is stocked first and then emptied, so the weapons are there to be looked
		// up but locked, and a test unlocks just the ones it needs.
		stockInventory(*player.getInventory());
		WeaponManager::removeAllWeapons(player.getInventory());
		player.flags = 0;
		player.armour = 0;
		scripts()->playerArrested = false;
		// These save flags outlive a screen, so one left set by an earlier case would suppress the
		// first-time reaction the next case expects.
		for (const Persistence::E_SAVE_FLAG flag :
			{Persistence::ESF_CDIE, Persistence::ESF_CBUS, Persistence::ESF_CFAL, Persistence::ESF_TSAV})
			Persistence::setFlag(flag, false);
		Persistence::clearCheckpoint();
		// Starting from idle makes any other value afterwards proof that the screen started that
		// fee.
		gBribeTimer = gArrestFeeTimer = gHospitalFeeTimer = kIdleTimer;
	}
	void TearDown() override
	{
		// States go first, because leaving the failure screen still touches the scripts, the HUD,
		// the menus and the camera that are taken down below.
		popStates();
		// Without loaded sounds no jingle ends the exclusive play it began.
		for (int i = 0; i < 8 && SoundManager::getExclusiveCount() > 0; ++i)
			SoundManager::getInstance()->endExclusive();
		Persistence::clearCheckpoint();
		GameObjectManager::destroyInstance();
		CHudManager::destroy();
		scripts()->playerArrested = false;
		scripts()->restartFlags = 0;
		// The script manager was handed raw pointers, so it must let go of them before
		// story.clear() destroys the scripts.
		scripts()->clearScripts();
		scripts()->reset();
		story.clear();
		MenuManager& menus = MenuManager::getInstance();
		menus.closeAllMenus(true);
		menus.clearTutorialOpen();
		for (int slot = 0; slot < MenuManager::kHudTextSlots; ++slot)
			menus.setHudTextId(slot, -1);
		// The globals point at a member of this fixture and would dangle once the test object is
		// gone.
		Player::currentPlayer = nullptr;
		Player::mainPlayer = nullptr;
		StoryManager::destroyInstance();
		CameraManager::destroyInstance();
		GS3DStuff::ResetServices();
		gBribeTimer = gArrestFeeTimer = gHospitalFeeTimer = kIdleTimer;
		delete app;
		Application::ForgetInstance();
	}
	static ScriptManager* scripts() { return ScriptManager::getInstance(); }
	static StateMachine& machine() { return StateMachine::GetInstance(); }
	static MissionManager& mission() { return StoryManager::getInstance()->getMissionManager(); }
	// Null when the stack is empty or another state is on top. The tests read null as "the screen
	// is over".
	static GSFailure* screen() { return dynamic_cast<GSFailure*>(machine().GetTopState()); }
	static void popStates()
	{
		while (machine().GetStateCount() > 0)
			machine().PopState();
	}

	//! Puts the player in the state a kind of failure leaves him and sets its reasons.
	void fail(E_KIND kind)
	{
		// Flags are added to the player but the restart reasons are overwritten. Nothing is
		// cleared here, so a different kind needs a fresh SetUp, or a collapse or arrest of the
		// previous case would still count.
		switch (kind)
		{
		case EK_DEATH:
			player.flags |= Character::kFlagCollapsed;
			scripts()->restartFlags = 5;
			break;
		case EK_ARREST:
			scripts()->playerArrested = true;
			scripts()->restartFlags = 2;
			break;
		case EK_FAILURE:
			scripts()->restartFlags = 1;
			break;
		case EK_DEATH_IN_ARREST:
			player.flags |= Character::kFlagCollapsed;
			scripts()->playerArrested = true;
			// The reasons of a death and of an arrest together: 5 | 2 = 7.
			scripts()->restartFlags = 7;
			break;
		}
	}
	//! One frame: update, then the overlay, as the application runs them.
	static void frame(double dt = kFrameMs)
	{
		// The update may pop the screen, so the top state is looked up afterwards and the overlay
		// is skipped on the frame that ends it.
		machine().Update(dt);
		if (GSFailure* up = screen())
			up->RenderOverlay(machine());
	}
	//! Frames until the screen is gone; how many it took (-1 when it stayed).
	static int runOut()
	{
		// The limit of 400 frames is 6400 ms, well past the 188 frames a screen lasts when no
		// capture succeeds, so -1 means it is stuck and not merely slow.
		for (int n = 1; n <= 400; ++n)
		{
			frame();
			if (screen() == nullptr)
				return n;
		}
		return -1;
	}
	//! The story scripts now running.
	std::vector<int> runningScripts() const
	{
		std::vector<int> running;
		for (std::size_t i = 0; i < story.size(); ++i)
			if (story[i]->getState() == ESS_RUNNING)
				running.push_back(static_cast<int>(i));
		return running;
	}
	bool ownsOnlyTheFists() const
	{
		// Index 1 is the fists and has to be unlocked; the loop wants everything from 2 upwards
		// locked. Index 0 is not looked at.
		for (int index = 2; index < WeaponInventory::kWeaponCount; ++index)
			if (!WeaponManager::getWeapon(index, player.getInventory())->isLocked())
				return false;
		return !WeaponManager::getWeapon(1, player.getInventory())->isLocked();
	}
	//! Weapons worth 300 at the bribe's share: the shotgun and the flamethrower.
	void ownWeaponsWorth300()
	{
		WeaponManager::getWeapon(6, player.getInventory())->unlock();
		WeaponManager::getWeapon(10, player.getInventory())->unlock();
		// Checks the sum the bribe cases are built on, so a change in weapon prices shows up here
		// and not as a puzzling bribe result. ASSERT needs a function returning void, which is why
		// the helper gives back nothing.
		ASSERT_EQ(WeaponManager::getOwnedWeaponsValue(player.getInventory(), 0), 300);
	}
	//! The mission list of one mission, resumed as running, its script the story's script 0.
	void runMission(TempDir& dir, const std::string& home, bool chapterStartUp)
	{
		// Writes the mission list and the chapter start-up table into the temporary directory. The
		// table is written in both cases, but it is loaded only when chapterStartUp is set, and
		// that alone decides whether mission 0 counts as a chapter start-up.
		ASSERT_TRUE(dir.write("Missions.gmap", missionlist::bytes({{1, 1, 1, 1}})));
		RecordWriter table;
		table.writeInt32(1).writeInt32(0);
		ASSERT_TRUE(dir.write("ScriptChapterStartup.array", table.bytes()));
		// The files are found relative to the working directory, so the test steps into the
		// temporary one for the loads.
		ASSERT_EQ(0, chdir(dir.path().c_str()));
		mission().load("./Missions.gmap");
		if (chapterStartUp)
			scripts()->loadChapterStartup();
		// Steps back before the temporary directory goes away, so later relative paths do not
		// depend on it.
		ASSERT_EQ(0, chdir(home.c_str()));
		scripts()->setMissionScript(story[0].get());
		// The mission's script is set before the resume, so mission 0 is resumed with story script
		// 0 already in place.
		ASSERT_TRUE(mission().resumeMission(0));
		ASSERT_EQ(mission().isChapterStartingUp(), chapterStartUp);
	}
	static std::string cwd()
	{
		char buffer[4096];
		// An empty string stands for a failed getcwd; the chdir back in runMission then fails its
		// ASSERT.
		return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
	}

	FailureApplication* app = nullptr;
	CaptureDevice* device = nullptr;
	std::vector<std::unique_ptr<Script>> story;
	Player player;
	// As a member it is built before SetUp and destroyed after TearDown, so the menus are there
	// for both.
	menus_test::SPackMenus menusUp;
};

// Runs the screen to its end and looks at which story script it started. A death tries its own
// script first and falls back to the one for failures, and each script is used once because a save
// flag remembers it.
TEST_F(GSFailureTest, TheStoryReactsOnceToTheFirstDeathArrestAndFailure)
{
	struct SCase
	{
		// A script of -1 means that none may run, and ESF_COUNT that there is no flag to look at.
		const char* name;
		E_KIND kind;
		bool cdie, cbus, cfal;
		int script;
		Persistence::E_SAVE_FLAG sets;
	};
	// For a death, CDIE unset gives script 111; CDIE set with CFAL unset gives 112; both set gives
	// none. The last two rows show that a plain failure goes by CFAL alone: with CDIE and CBUS set
	// it still starts 112, and with both unset but CFAL set it starts nothing.
	const SCase cases[] = {
		{"first death", EK_DEATH, false, false, false, 111, Persistence::ESF_CDIE},
		{"second death, no failure script yet", EK_DEATH, true, false, false, 112, Persistence::ESF_CFAL},
		{"third death", EK_DEATH, true, false, true, -1, Persistence::ESF_COUNT},
		{"first arrest", EK_ARREST, false, false, false, 110, Persistence::ESF_CBUS},
		{"first plain failure", EK_FAILURE, true, true, false, 112, Persistence::ESF_CFAL},
		{"a later plain failure", EK_FAILURE, false, false, true, -1, Persistence::ESF_COUNT},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		Persistence::setFlag(Persistence::ESF_CDIE, c.cdie);
		Persistence::setFlag(Persistence::ESF_CBUS, c.cbus);
		Persistence::setFlag(Persistence::ESF_CFAL, c.cfal);
		fail(c.kind);
		machine().PushState(new GSFailure());
		ASSERT_GT(runOut(), 0);
		EXPECT_EQ(runningScripts(), c.script < 0 ? std::vector<int>{} : std::vector<int>{c.script});
		if (c.sets != Persistence::ESF_COUNT)
		{
			EXPECT_TRUE(Persistence::getFlag(c.sets));
		}
		TearDown();
		SetUp();
	}
}

// Covers what a death or arrest costs. The screen only starts timers; the money is compared at the
// end to show that nothing has been paid yet.
TEST_F(GSFailureTest, AnArrestTakesTheWeaponsOrOffersABribeAndADeathStartsTheHospitalFee)
{
	struct SCase
	{
		const char* name;
		E_KIND kind;
		bool weapons;
		int money;
		bool chapterStartUp;
		// True when the arrest strips the weapons and armour at once. It is false when a bribe is
		// offered instead, since the player keeps them until he decides.
		bool taken;
		std::int32_t bribe, arrestFee, hospitalFee;
	};
	// The first two rows sit on either side of the bribe's limit for weapons worth 300: with 799
	// they are taken and the bribe timer stays idle, with 800 they are kept and it is set to 2000.
	// Without weapons there is nothing to buy back, so even 5000 brings no offer. A chapter
	// start-up suppresses the taking and the fees alike.
	const SCase cases[] = {
		{"arrest, 799 for 300 of weapons", EK_ARREST, true, 799, false, true, kIdleTimer, 2000, kIdleTimer},
		{"arrest, 800 for 300 of weapons", EK_ARREST, true, 800, false, false, 2000, 2000, kIdleTimer},
		{"arrest without weapons", EK_ARREST, false, 5000, false, true, kIdleTimer, 2000, kIdleTimer},
		{"arrest in a chapter start-up", EK_ARREST, true, 0, true, false, kIdleTimer, kIdleTimer, kIdleTimer},
		{"death", EK_DEATH, true, 0, false, false, kIdleTimer, kIdleTimer, 2000},
		{"death in a chapter start-up", EK_DEATH, true, 0, true, false, kIdleTimer, kIdleTimer, kIdleTimer},
		// The arrest's fee and the hospital's both.
		{"death while arrested", EK_DEATH_IN_ARREST, false, 0, false, true, kIdleTimer, 2000, 2000},
	};
	const std::string home = cwd();
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		TempDir dir;
		runMission(dir, home, c.chapterStartUp);
		if (c.weapons)
			ownWeaponsWorth300();
		player.setMoney(c.money);
		// A value other than zero, so that losing the armour can be told from never having had
		// any.
		player.armour = 50;
		// A respawn clears this flag; it is set beforehand so that finding it clear proves one
		// took place.
		player.flags |= Character::kFlagProperty116;
		fail(c.kind);
		StatTable stats;
		machine().PushState(new GSFailure());
		ASSERT_GT(runOut(), 0);
		// A player who had no weapons to begin with owns just the fists whether or not the arrest
		// took anything.
		EXPECT_EQ(ownsOnlyTheFists(), c.taken || !c.weapons);
		EXPECT_EQ(player.armour, c.taken ? 0 : 50);
		EXPECT_EQ(gBribeTimer, c.bribe);
		EXPECT_EQ(gArrestFeeTimer, c.arrestFee);
		EXPECT_EQ(gHospitalFeeTimer, c.hospitalFee);
		// The arrest is counted even in a chapter start-up, where it costs nothing.
		EXPECT_EQ(stats.value(StatTable::kArrests), c.kind == EK_ARREST || c.kind == EK_DEATH_IN_ARREST ? 1 : 0);
		EXPECT_EQ(player.flags & Character::kFlagProperty116, 0u) << "respawned";
		EXPECT_EQ(player.getMoney(), c.money) << "the fees wait for the in-game state";
		if (c.chapterStartUp)
		{
			EXPECT_TRUE(runningScripts().empty()) << "no story reaction in a chapter start-up";
		}
		TearDown();
		SetUp();
	}
}

// Fills the object list with each mix of named or unnamed, marked or not, and looks at what is
// left once the screen is over.
TEST_F(GSFailureTest, ADeathOrArrestRespawnsAndClearsMarkedObjectsAPlainFailureLeavesBoth)
{
	for (const E_KIND kind : {EK_DEATH, EK_ARREST, EK_FAILURE})
	{
		SCOPED_TRACE(kind);
		GameObjectManager* objects = GameObjectManager::createInstance();
		auto listed = [&](const char* name, std::uint16_t flags) {
			auto* object = new LevelObject();
			if (name != nullptr)
				object->setName(name);
			objects->addObject(object, 0);
			// The flags are set after the object has been added, so the values the test passes are
			// the ones in force when the screen runs.
			object->setFlags(flags);
			return object;
		};
		LevelObject* markedNamed = listed("Marked", LevelObject::kFlagEnabled | LevelObject::kFlagEnableMark);
		// No pointer is kept to this one: an unnamed, marked object is expected to leave the list,
		// and the test must not touch it afterwards.
		listed(nullptr, LevelObject::kFlagEnabled | LevelObject::kFlagEnableMark);
		LevelObject* plain = listed("Plain", LevelObject::kFlagEnabled);
		LevelObject* plainSpawned = listed(nullptr, LevelObject::kFlagEnabled);
		// Marked but not enabled, to show that the mark is enough for it to be cleared.
		listed(nullptr, LevelObject::kFlagEnableMark);
		player.flags |= Character::kFlagProperty116;
		fail(kind);
		machine().PushState(new GSFailure());
		ASSERT_GT(runOut(), 0);
		std::vector<LevelObject*> active;
		for (LevelObject* o = objects->getFirstObject(0); o != nullptr; o = GameObjectManager::getNext(o))
			active.push_back(o);
		if (kind == EK_FAILURE)
		{
			EXPECT_EQ(active.size(), 5u);
			EXPECT_NE(player.flags & Character::kFlagProperty116, 0u) << "not respawned";
		}
		else
		{
			// The comparison covers order as well: the two unmarked objects remain in the order
			// they were added.
			EXPECT_EQ(active, (std::vector<LevelObject*>{plain, plainSpawned}));
			EXPECT_FALSE(markedNamed->isEnabled()) << "a placed object is despawned and kept";
			EXPECT_EQ(player.flags & Character::kFlagProperty116, 0u);
		}
		EXPECT_EQ(CameraManager::getInstance()->getMode(), 0);
		EXPECT_NE(GS3DStuff::GetBlackoutState(), 0) << "every kind starts the blackout";
		TearDown();
		SetUp();
	}
}

TEST_F(GSFailureTest, AJustCompletedMissionIsClearedAndAnyOtherFailed)
{
	const std::string home = cwd();
	for (const E_MISSION_STATE before : {EMS_COMPLETED, EMS_RUNNING})
	{
		TempDir dir;
		runMission(dir, home, false);
		mission().setState(before);
		fail(EK_FAILURE);
		machine().PushState(new GSFailure());
		// Read straight after the push, without a frame, because the mission's state changes when
		// the screen is entered and not when it ends.
		EXPECT_EQ(mission().getState(), before == EMS_COMPLETED ? EMS_IDLE : EMS_FAILED);
		TearDown();
		SetUp();
	}
}

TEST_F(GSFailureTest, EachKindHasItsAnimationAndJingle)
{
	struct SCase
	{
		E_KIND kind;
		int animation;
		int jingle;
		bool cutsSound288;
	};
	const SCase cases[] = {{EK_DEATH, 3, 14, true}, {EK_ARREST, 5, 14, true}, {EK_FAILURE, 4, 16, false}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.animation);
		fail(c.kind);
		// Must be declared before the journal, whose callback writes into it; destruction in
		// reverse order then ends the journal first.
		RecordedCalls calls;
		SoundJournal sounds{[&](const std::string& line) { calls.called(line); }};
		const int exclusiveBefore = SoundManager::getExclusiveCount();
		machine().PushState(new GSFailure());
		ASSERT_NE(screen()->getSpritePlayer(), nullptr);
		EXPECT_EQ(screen()->getSpritePlayer()->getAnim(), c.animation);
		EXPECT_EQ(screen()->getSpritePlayer()->getLoop(), 0) << "played once";
		EXPECT_EQ(calls.starting("SoundManager::playExclusive"),
			std::vector<std::string>{"SoundManager::playExclusive " + std::to_string(c.jingle)});
		EXPECT_EQ(calls.count("SoundManager::stopSound 288 -1 0"), c.cutsSound288 ? 1 : 0);
		EXPECT_GT(SoundManager::getExclusiveCount(), exclusiveBefore);
		// Drops what the enter recorded, so that the comparison below sees just the stops made
		// from here to the exit.
		calls.clear();
		ASSERT_GT(runOut(), 0);
		// Both jingles are stopped whichever one was started, so the exit does not need to know
		// the kind of failure.
		EXPECT_EQ(calls.starting("SoundManager::stopSound"),
			(std::vector<std::string>{"SoundManager::stopSound 16 -1 500", "SoundManager::stopSound 14 -1 500"}));
		TearDown();
		SetUp();
	}
}

// Checks the choice of texts by itself first, then when the screen puts them into the HUD slots
// and takes them out again.
TEST_F(GSFailureTest, TheTitleAndReasonComeFromTheRestartReasons)
{
	constexpr int kLost = 20600;
	constexpr int kFailText = 20601;
	LevelObject escort;
	escort.setEnabled(false);
	// The protected object is disabled, which is what makes it count as lost. It lives on this
	// function's stack, so clearProtected() at the end has to run before it goes out of scope.
	StoryManager::getInstance()->addProtected(&escort, kLost);
	ASSERT_TRUE(StoryManager::getInstance()->anyProtectedObjectLost());
	mission().setFailText(kFailText);
	struct SCase
	{
		std::uint32_t reasons;
		int title;
		int body;
	};
	// Bit 4 outranks the others: 0x46 holds 0x40, 4 and 2 and still gets the death title 12395,
	// not the arrest title 12398. Bit 8 in 0x9 picks the lost object's text as the body, while 0x1
	// and 0x41 fall back to the mission's own fail text.
	const SCase cases[] = {
		{0x5, 12395, -1}, {0x2, 12398, -1}, {0x10, 12382, -1}, {0x9, 12375, kLost}, {0x1, 12375, kFailText},
		{0x41, 12375, kFailText}, {0x46, 12395, -1},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.reasons);
		// Starts from 0 and not -1, so a body of -1 shows that the call wrote it.
		int title = 0;
		int body = 0;
		GSFailure::titleAndBody(c.reasons, title, body);
		EXPECT_EQ(title, c.title);
		EXPECT_EQ(body, c.body);
	}

	// Shown only once the second is over, hidden at exit.
	scripts()->restartFlags = 0x9;
	// Without a capture the screen stays up after the second. Otherwise the frame that shows the
	// title would also end the screen and hide it again.
	device->Driver->never = true;
	MenuManager& menus = MenuManager::getInstance();
	machine().PushState(new GSFailure());
	// Counting from 1 gives 62 frames, which leave 1000 - 992 = 8 ms; the single frame after the
	// loop crosses zero.
	for (int i = 1; i < kFramesToSecond; ++i)
		frame();
	EXPECT_EQ(menus.getHudTextId(4), -1) << "no title while the animation plays";
	frame();
	EXPECT_EQ(menus.getHudTextId(4), 12375);
	EXPECT_EQ(menus.getHudTextId(5), kLost);
	ASSERT_GT(runOut(), 0);
	for (int slot : {4, 5, 6})
		EXPECT_EQ(menus.getHudTextId(slot), -1) << slot;
	StoryManager::getInstance()->clearProtected();
}

TEST_F(GSFailureTest, TheWaitTextBlinksEvery512MsOnceTheSecondIsOver)
{
	// The text goes by blocks of 512 ms below zero: -1 to -512 show it, -513 to -1024 hide it, and
	// -1025 starts the next visible block. At exactly 0 it is still hidden. The cases sit on both
	// sides of each edge.
	const int cases[][2] = {{0, -1}, {-1, 24577}, {-512, 24577}, {-513, -1}, {-1024, -1}, {-1025, 24577}};
	for (const auto& c : cases)
		EXPECT_EQ(GSFailure::waitTextFor(c[0]), c[1]) << c[0];
}

TEST_F(GSFailureTest, TheCameraFollowsTheVehicleOrThePlayerOnFoot)
{
	struct SCase
	{
		int metatype; // -1 on foot
		int mode;
	};
	const SCase cases[] = {{62, 2}, {129, 2}, {74, 1}, {-1, 0}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.metatype);
		LevelObject vehicle;
		if (c.metatype >= 0)
		{
			vehicle.setMetatype(c.metatype);
			player.setVehicle(&vehicle);
			player.flags |= Character::kDriverFlag;
		}
		// Starts from a mode other than the expected one, so a camera the screen left alone would
		// fail the check.
		CameraManager::getInstance()->setMode(c.mode == 0 ? 1 : 0, nullptr, 0.0f, 0);
		fail(EK_FAILURE);
		machine().PushState(new GSFailure());
		EXPECT_EQ(screen()->getVehicle(), c.metatype >= 0 ? &vehicle : nullptr) << "kept at enter";
		ASSERT_GT(runOut(), 0);
		EXPECT_EQ(CameraManager::getInstance()->getMode(), c.mode);
		EXPECT_EQ(CameraManager::getInstance()->getCurrentTargetObject(),
			c.metatype >= 0 ? &vehicle : player.getCharacter());
		// The vehicle is local to this pass, so the player has to leave it before it is destroyed.
		player.setVehicle(nullptr);
		player.flags &= ~Character::kDriverFlag;
		TearDown();
		SetUp();
	}
}

// First runs without a checkpoint, then twice with one. There is no TearDown between the last two
// runs on purpose: the save flag set by the first is what keeps the tutorial closed in the second.
TEST_F(GSFailureTest, AStoredCheckpointShowsItsButtonAndTheFirstTimeItsTutorial)
{
	RecordingDriver driver;
	CHudManager* hud = CHudManager::create();
	hud->SetVideoDriver(&driver);
	hud->init();
	hud->refreshLayout();
	MenuManager& menus = MenuManager::getInstance();
	auto widget124 = [&] { return (hud->getFootLayout()->getSecondMask() & FootHudLayout::kButton16Bit) != 0; };
	// The vehicle layout shows the same button: a failure at the wheel restarts from there.
	auto carWidget124 = [&] { return (hud->getCarLayout()->getSecondMask() & FootHudLayout::kButton16Bit) != 0; };

	fail(EK_FAILURE);
	machine().PushState(new GSFailure());
	ASSERT_GT(runOut(), 0);
	EXPECT_FALSE(widget124()) << "no checkpoint, no button";
	EXPECT_FALSE(carWidget124());
	EXPECT_FALSE(menus.isTutorialOpen());

	Persistence::storeCheckpoint(story[5].get(), &mission());
	ASSERT_TRUE(Persistence::hasCheckpoint());
	for (const bool first : {true, false})
	{
		SCOPED_TRACE(first ? "first time" : "second time");
		// Marker values: still finding 1 and 2 afterwards means the screen did not touch the
		// tutorial's texts.
		menus.setTutorialTexts(1, 2);
		menus.clearTutorialOpen();
		fail(EK_FAILURE);
		machine().PushState(new GSFailure());
		ASSERT_GT(runOut(), 0);
		EXPECT_TRUE(widget124());
		EXPECT_TRUE(carWidget124());
		EXPECT_TRUE(Persistence::getFlag(Persistence::ESF_TSAV));
		EXPECT_EQ(menus.getTutorialTitleId(), first ? 12453 : 1);
		EXPECT_EQ(menus.getTutorialBodyId(), first ? 12454 : 2);
		EXPECT_EQ(menus.isTutorialOpen(), first);
		if (first)
		{
			EXPECT_TRUE(hud->getButton16()->isHighlighted()) << "widget group 9";
		}
		// Hides the button again, so the second pass proves that the screen shows it anew.
		hud->hideWidget124();
	}
}

TEST_F(GSFailureTest, PlayStopsUnderTheScreenAndComesBackAtItsExit)
{
	RecordingDriver driver;
	CHudManager* hud = CHudManager::create();
	hud->SetVideoDriver(&driver);
	hud->init();
	hud->refreshLayout();
	hud->enableTouchZone();
	ASSERT_TRUE(hud->isLayoutShown());
	fail(EK_DEATH);
	player.hasDestination = 1; // a walk the end of the screen stops
	machine().PushState(new GSFailure());
	EXPECT_FALSE(hud->isLayoutShown());
	EXPECT_FALSE(hud->isTouchZoneEnabled());
	EXPECT_TRUE(scripts()->arePaused());
	for (int i = 1; i < kFramesToSecond; ++i)
		frame();
	EXPECT_FALSE(hud->isTouchZoneEnabled()) << "not before the second is over";
	EXPECT_EQ(player.hasDestination, 1);
	// 62 frames have gone by with 8 ms left. The next one takes the time to -8, its capture
	// succeeds at the first try and the screen ends in that same frame.
	ASSERT_EQ(runOut(), 1);
	EXPECT_TRUE(hud->isLayoutShown());
	EXPECT_TRUE(hud->isTouchZoneEnabled());
	EXPECT_FALSE(scripts()->arePaused());
	EXPECT_EQ(player.hasDestination, 0) << "the player is stopped";
}

//! A vehicle that counts its halts and per-frame refreshes.
class CountingVehicle : public LevelObject
{
public:
	// The event's number is ignored, so any event at all counts as a halt.
	void onEvent(int) override { ++halts; }
	void updateFrame(int frameMs) override { refreshes.push_back(frameMs); }
	int halts = 0;
	std::vector<int> refreshes;
};

// Uses the vehicle's own counters to show one halt at the enter and one refresh per update, the
// one that ends the screen included.
TEST_F(GSFailureTest, TheSeatedVehicleIsHaltedAtEnterAndRefreshedEveryUpdate)
{
	CountingVehicle vehicle;
	player.setVehicle(&vehicle);
	player.flags |= Character::kDriverFlag;
	fail(EK_FAILURE);
	machine().PushState(new GSFailure());
	EXPECT_EQ(vehicle.halts, 1);
	EXPECT_TRUE(vehicle.refreshes.empty());
	const int frames = runOut();
	ASSERT_GT(frames, 0);
	EXPECT_EQ(vehicle.refreshes, std::vector<int>(static_cast<std::size_t>(frames), 16));

	// Out of the seat the vehicle last driven is left alone.
	player.flags &= ~Character::kDriverFlag;
	player.setVehicle(nullptr);
	// The player still remembers the vehicle he last drove. The screen must therefore go by
	// whether he is seated, or it would halt and refresh a vehicle he has left.
	ASSERT_EQ(player.getCurrentVehicle(), &vehicle);
	machine().PushState(new GSFailure());
	EXPECT_EQ(screen()->getVehicle(), nullptr);
	ASSERT_GT(runOut(), 0);
	EXPECT_EQ(vehicle.halts, 1);
	EXPECT_EQ(vehicle.refreshes.size(), static_cast<std::size_t>(frames));
}

TEST_F(GSFailureTest, AFailedCaptureIsRetriedUntilItGivesAPicture)
{
	device->Driver->failures = 3;
	fail(EK_FAILURE);
	LogCapture log(lumora::ELL_WARNING);
	machine().PushState(new GSFailure());
	// 65 frames: the captures of frames 63, 64 and 65 fail, and frame 66 below makes the fourth
	// and successful one.
	for (int i = 0; i < kFramesToSecond + 2; ++i)
		frame();
	ASSERT_NE(screen(), nullptr) << "three failed captures";
	EXPECT_EQ(screen()->getFlowPhase(), 1);
	frame();
	EXPECT_EQ(screen(), nullptr) << "the fourth capture succeeded";
	EXPECT_EQ(device->Driver->asked, 4);
	// A capture that comes late but does come is not worth a warning; that is kept for giving up.
	EXPECT_FALSE(log.contains("screen capture")) << log.text();
}

TEST_F(GSFailureTest, ACaptureThatNeverSucceedsGivesUpTwoSecondsPastTheSecondWithOneLine)
{
	device->Driver->never = true;
	fail(EK_DEATH);
	LogCapture log(lumora::ELL_WARNING);
	machine().PushState(new GSFailure());
	// 187 frames leave -1992 ms, the 188th -2008.
	for (int i = 0; i < 187; ++i)
		frame();
	ASSERT_NE(screen(), nullptr);
	EXPECT_EQ(screen()->getTimeLeft(), -1992);
	frame();
	EXPECT_EQ(screen(), nullptr) << "play goes on without a capture";
	// The consequences of the death are applied on this way out too, not just after a successful
	// capture.
	EXPECT_EQ(gHospitalFeeTimer, 2000);
	int lines = 0;
	for (const LogCapture::SLine& line : log.lines())
		if (line.text.find("screen capture") != std::string::npos)
			++lines;
	EXPECT_EQ(lines, 1) << log.text();
}

TEST_F(GSFailureTest, WithoutTheCinematicSheetNothingIsDrawnAndTheTextsStillShow)
{
	// The case rests on there being no sheet, so that is checked before anything else.
	ASSERT_EQ(scripts()->getCinematicSprite(), nullptr);
	device->Driver->never = true;
	fail(EK_ARREST);
	LogCapture log(lumora::ELL_WARNING);
	machine().PushState(new GSFailure());
	// 83 frames leave -328 ms: past the second, so the title is due, and well before the screen
	// gives up at about -2000.
	for (int i = 0; i < kFramesToSecond + 20; ++i)
		frame();
	EXPECT_EQ(MenuManager::getInstance().getHudTextId(4), 12398) << "the animation counts as played out";
	int lines = 0;
	for (const LogCapture::SLine& line : log.lines())
		if (line.text.find("animation 5") != std::string::npos)
			++lines;
	EXPECT_EQ(lines, 1) << log.text();
}

TEST_F(GSFailureTest, TheFlowTraceShowsTheSecondThenTheWaitForTheCapture)
{
	device->Driver->failures = 2;
	TempDir dir;
	const std::string file = dir.path() + "/flow.csv";
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(file, error)) << error;
	fail(EK_DEATH);
	int tick = 0;
	machine().PushState(new GSFailure());
	// Written before the first frame, so tick 0 shows the state at the enter and tick n the state
	// after n frames.
	trace.updateFrame(tick++);
	while (screen() != nullptr && tick < 400)
	{
		frame();
		trace.updateFrame(tick++);
	}
	trace.close();

	using namespace trace_rows;
	const std::vector<SRow> rows = readTrace(file);
	EXPECT_EQ(valueAt(rows, "flow", "top", 0), "GSFailure");
	EXPECT_EQ(valueAt(rows, "flow", "phase", 0), "0");
	EXPECT_EQ(valueAt(rows, "flow", "left", 0), "1000");
	const int waiting = firstTick(rows, "flow", "phase", "1");
	// The wait begins at tick 63. The captures of ticks 63 and 64 fail and the one of tick 65
	// succeeds, which is where the top state is gone.
	EXPECT_EQ(waiting, kFramesToSecond);
	EXPECT_EQ(valueAt(rows, "flow", "left", waiting), "-8");
	EXPECT_EQ(valueAt(rows, "hudtext", "4", waiting), "12395");
	EXPECT_EQ(firstTick(rows, "flow", "top", "-"), kFramesToSecond + 2) << "two failed captures, then the pop";
	EXPECT_EQ(valueAt(rows, "hudtext", "4", kFramesToSecond + 2), "-1");
}

// Compares the count of exclusive plays before and after the exit, once with the state popped
// after 160 ms and once with the screen run to its end. Both must lower it by exactly one.
TEST_F(GSFailureTest, TheExclusiveSoundOfTheEnterIsEndedOnceWhateverEndsTheScreen)
{
	for (const bool early : {true, false})
	{
		SCOPED_TRACE(early ? "removed early" : "run out");
		fail(EK_FAILURE);
		machine().PushState(new GSFailure());
		const int during = SoundManager::getExclusiveCount();
		if (early)
		{
			for (int i = 0; i < 10; ++i)
				frame();
			machine().PopState();
		}
		else
			ASSERT_GT(runOut(), 0);
		EXPECT_EQ(SoundManager::getExclusiveCount(), during - 1);
		// Ends whatever is still counted, so the second pass starts from zero.
		while (SoundManager::getExclusiveCount() > 0)
			SoundManager::getInstance()->endExclusive();
	}
}

//! The screen over a writer-made cinematic sheet that has animations 0 to 4 (4 frames of 5 ticks
//! each, one module) and no animation 5; no application, so no capture ever comes.
class GSFailureSheetTest : public spritesheettest::SpriteSheetTest
{
protected:
	void SetUp() override
	{
		BspriteWriter writer;
		const int module = writer.addModule({0, 0, 0, 16, 16});
		BspriteWriter::SFrame f;
		f.Modules = {{static_cast<std::uint16_t>(module), 0, 0, 0}};
		const auto frameId = static_cast<std::uint16_t>(writer.addFrame(f));
		// The limit is included, so the sheet gets animations 0 to 4 and stops just short of the
		// arrest's animation 5.
		for (int a = 0; a <= GSFailure::kMissionFailedAnim; ++a)
			writer.addAnimation({{frameId, 5, 0}, {frameId, 5, 0}, {frameId, 5, 0}, {frameId, 5, 0}});
		write("cinematics", writer);
		sheet = std::make_unique<ASprite>("cinematics.bsprite");
		ASSERT_EQ(sheet->getAnimDuration(GSFailure::kMissionFailedAnim), 20);
		while (StateMachine::GetInstance().GetStateCount() > 0)
			StateMachine::GetInstance().PopState();
		StoryManager::destroyInstance();
		StoryManager::createInstance();
		ScriptManager::getInstance()->reset();
		// The script manager only borrows the sheet, which the fixture owns. TearDown sets the
		// pointer back to null before the sheet is destroyed.
		ScriptManager::getInstance()->cinematicSprite = sheet.get();
		Player::currentPlayer = &player;
	}
	void TearDown() override
	{
		while (StateMachine::GetInstance().GetStateCount() > 0)
			StateMachine::GetInstance().PopState();
		for (int i = 0; i < 8 && SoundManager::getExclusiveCount() > 0; ++i)
			SoundManager::getInstance()->endExclusive();
		ScriptManager::getInstance()->cinematicSprite = nullptr;
		ScriptManager::getInstance()->playerArrested = false;
		ScriptManager::getInstance()->restartFlags = 0;
		ScriptManager::getInstance()->reset();
		for (int slot = 0; slot < MenuManager::kHudTextSlots; ++slot)
			MenuManager::getInstance().setHudTextId(slot, -1);
		Player::currentPlayer = nullptr;
		StoryManager::destroyInstance();
		CameraManager::destroyInstance();
		GS3DStuff::ResetServices();
	}
	std::unique_ptr<ASprite> sheet;
	Player player;
	menus_test::SPackMenus menusUp;
};

// Both cases use the same sheet, so the one thing that differs is whether the wanted animation is
// in it.
TEST_F(GSFailureSheetTest, AnAnimationTheSheetLacksDrawsNothingLogsOnceAndTheTextsStillShow)
{
	struct SCase
	{
		const char* name;
		bool arrest;
		int title;
		bool drawn;
	};
	const SCase cases[] = {{"mission failed, animation 4", false, 12375, true}, {"arrest, no animation 5", true, 12398, false}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		ScriptManager::getInstance()->playerArrested = c.arrest;
		ScriptManager::getInstance()->restartFlags = c.arrest ? 2 : 1;
		LogCapture log(lumora::ELL_WARNING);
		StateMachine& machine = StateMachine::GetInstance();
		machine.PushState(new GSFailure());
		// The result is dropped on purpose: whatever was drawn up to here must not count for the
		// first frame of the loop.
		draws();
		int drawnFrames = 0;
		// 93 frames leave -488 ms, so the screen is still waiting for a capture and the top state
		// used below is there on each pass.
		for (int i = 0; i < kFramesToSecond + 30; ++i)
		{
			machine.Update(kFrameMs);
			machine.GetTopState()->RenderOverlay(machine);
			if (!draws().empty())
				++drawnFrames;
		}
		EXPECT_EQ(drawnFrames > 0, c.drawn);
		EXPECT_EQ(MenuManager::getInstance().getHudTextId(4), c.title);
		// One line names the missing animation, and nothing asks the sheet for it again.
		int named = 0;
		int aboutAnimations = 0;
		for (const LogCapture::SLine& line : log.lines())
		{
			if (line.text.find("animation 5") != std::string::npos)
				++named;
			if (line.text.find("animation") != std::string::npos)
				++aboutAnimations;
		}
		EXPECT_EQ(named, c.drawn ? 0 : 1) << log.text();
		// No other line may mention an animation, which would be the sign of the sheet itself
		// being asked for the one it lacks.
		EXPECT_EQ(aboutAnimations, named) << log.text();
		machine.PopState();
	}
}
} // namespace gsfailuretest
