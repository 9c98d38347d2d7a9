/*
 * Drives ScriptManager through the cinematic modes 1, 2, 3 and back to 0, and checks what depends
 * on them: skipping, screen taps, the achievement pop-up, talk animations, tutorials, the vehicle
 * banner, the bars and the world trace. setCinematicMode enters a mode, and update moves 1 on to 2
 * and 3 on to 0 once the bars have finished. The manager, the menus, the story and the tutorial
 * flags outlive a test, so the Cinematic fixture puts them back around each one. Its scripts are
 * made of TraceCommand objects that log into the fixture's trace. Tests that need a HUD or a
 * sprite sheet set it up themselves and undo it through a guard.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <brix/Fs.h>
#include <brix/InputManager.h>
#include <gtest/gtest.h>

#include "Core/TouchPoint.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Achievements/Achievements.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/HUD/Elements/WeaponSelector.h"
#include "Game/Characters/Character.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetAchievement.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/WeaponInventory.h"
#include "StateMachine/StateMachine.h"
#include "fixtures/AchievementsWriter.h"
#include "fixtures/DataTree.h"
#include "game/support/PackMenus.h"
#include "game/support/RecordedUISounds.h"
#include "fixtures/TempDir.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Data/ASprite/SpriteAnimPlayer.h"
#include "game/SamplePackFixture.h"
#include "game/scripts/support/TraceCommand.h"
#include "game/sprites/SpriteSheetFixture.h"

namespace cinematictest
{

using Trace = std::vector<std::string>;

// The marker stands at index 0 of the test scripts, so a script rewound by a skip is recognised by
// its pc of 0.
constexpr int kBeginCinematic = 88;
constexpr int kPlain = 1;

class Cinematic : public ::testing::Test
{
protected:
	void SetUp() override
	{
		manager = ScriptManager::getInstance();
		manager->reset();
		manager->initHud();
		player.setOutfit(0, false);
		// Both pointers name the same player by default. The controls tutorial test points
		// currentPlayer elsewhere to tell the two apart.
		Player::currentPlayer = &player;
		Player::mainPlayer = &player;
		controlsTutorialShown = false;
		weaponTutorialShown = false;
		MenuManager::getInstance().closeAllMenus(true);
	}
	void TearDown() override
	{
		manager->clearScripts();
		manager->reset();
		// The player is a member of the fixture and dies with it, so the globals must let go of it
		// here.
		Player::currentPlayer = nullptr;
		Player::mainPlayer = nullptr;
		controlsTutorialShown = false;
		weaponTutorialShown = false;
		StoryManager::getInstance()->firstFlags = 0;
		StoryManager::getInstance()->getMissionManager().setFailCount(0);
		Achievements::clearPending();
		Achievements::release();
		MenuManager::getInstance().closeAllMenus(true);
		if (EventDispatcher* dispatcher = EventDispatcher::getInstance())
			dispatcher->flushPending();
		// A cinematic reaches the camera and the wanted level; later suites expect neither made.
		CameraManager::destroyInstance();
		WantedLevelManager::destroyInstance();
	}

	//! A running story script: an opcode-88 marker, then commands that wait for `waits` polls.
	std::unique_ptr<Script> makeCinematicScript(bool skippable, int waits)
	{
		auto script = std::make_unique<Script>(3, Script::kStoryBank);
		const int opcodes[] = {kBeginCinematic, kPlain, kPlain};
		for (int i = 0; i < 3; ++i)
		{
			TraceCommand* command = TraceCommand::create(script.get(), opcodes[i], i, trace);
			// Only the middle command gets the false answers. With waits = 100 the script passes
			// the marker on the first update and then stands at pc 1.
			if (i == 1)
				command->pollAnswers.assign(static_cast<std::size_t>(waits), false);
			script->addCommand(command);
		}
		script->setSkippable(skippable);
		script->start();
		// The manager gets a plain pointer while the caller owns the script, so the returned
		// pointer must be kept for as long as the manager is to run it.
		manager->addScript(Script::kStoryBank, script.get());
		return script;
	}

	//! Bars in, in cinematic (the test's sheet is missing, so the bars finish at once).
	void enterCinematic()
	{
		// The ASSERT below returns from this helper only. A test that calls it goes on even when
		// mode 2 was not reached.
		manager->setCinematicMode(1);
		manager->update(16);
		ASSERT_EQ(manager->getCinematicMode(), 2);
	}

	// Declared first, so the menus are up before the player is constructed and are taken down
	// after it is destroyed.
	menus_test::SPackMenus menusUp;
	ScriptManager* manager = nullptr;
	Player player;
	Trace trace;
};

// Modes 1 and 3 each last a single update here, while mode 2 stays until the test asks for 3. HUD
// text slot 3 carries text 4141 from the start of mode 1 and is cleared, as -1, as soon as mode 3
// is set.
TEST_F(Cinematic, TheModesRunInOrderAndAMissingSheetNeverHoldsTheBars)
{
	EXPECT_FALSE(manager->isInCinematic());
	manager->setCinematicMode(1);
	EXPECT_EQ(manager->getCinematicMode(), 1);
	EXPECT_TRUE(manager->isSkipButtonShown());
	EXPECT_EQ(MenuManager::getInstance().getHudTextId(3), 4141);
	manager->update(16);
	EXPECT_EQ(manager->getCinematicMode(), 2);
	manager->update(16);
	EXPECT_EQ(manager->getCinematicMode(), 2);
	manager->setCinematicMode(3);
	EXPECT_FALSE(manager->isSkipButtonShown());
	EXPECT_EQ(MenuManager::getInstance().getHudTextId(3), -1);
	// An action the scene left pending on the player is dropped when play comes back.
	player.queuedReactionId = 57;
	manager->update(16);
	EXPECT_EQ(manager->getCinematicMode(), 0);
	EXPECT_FALSE(manager->isInCinematic());
	EXPECT_EQ(player.queuedReactionId, -1);
}

// The counterpart of the last check above: the same return to mode 0, but with the hidden flag
// set, leaves the queued id 57 in place.
TEST_F(Cinematic, BackToPlayKeepsThePendingActionOfAHiddenPlayer)
{
	enterCinematic();
	manager->setCinematicMode(3);
	player.flags |= Character::kFlagHidden;
	player.queuedReactionId = 57;
	manager->update(16);
	ASSERT_EQ(manager->getCinematicMode(), 0);
	EXPECT_EQ(player.queuedReactionId, 57);
	player.flags &= ~Character::kFlagHidden;
}

// Three waiting scripts differ in one property each: the first belongs to outfit 1, the second
// meets both conditions, and the third is not skippable. Only the second may go back to its
// marker.
TEST_F(Cinematic, ASkipRewindsOnlySkippableScriptsOfTheOutfitAndHoldsTheOthers)
{
	enterCinematic();
	// Started under another outfit, then the player changes back: it runs but is not ours.
	player.setOutfit(1, false);
	std::unique_ptr<Script> foreign = makeCinematicScript(true, 100);
	player.setOutfit(0, false);
	std::unique_ptr<Script> skippable = makeCinematicScript(true, 100);
	std::unique_ptr<Script> other = makeCinematicScript(false, 100);
	manager->update(16);
	ASSERT_EQ(foreign->getOwnerOutfit(), 1);
	// Just the fact that the skip leaves this position alone matters, so it is recorded and not
	// compared with a fixed number.
	const int foreignPc = foreign->getPc();
	ASSERT_EQ(skippable->getPc(), 1);
	ASSERT_EQ(other->getPc(), 1);

	manager->skipCinematic();
	EXPECT_EQ(manager->getSkipCount(), 1);
	EXPECT_TRUE(manager->isSkipping());
	EXPECT_TRUE(manager->isSkipRequested());
	EXPECT_EQ(skippable->getPc(), 0);
	EXPECT_EQ(foreign->getPc(), foreignPc);
	// The three scripts log into the same trace, so a count of one shows that only the rewound
	// script had its waiting command aborted.
	EXPECT_EQ(std::count(trace.begin(), trace.end(), "abort 1"), 1);

	// The unskippable script holds while the skip runs, however long it is polled.
	trace.clear();
	manager->update(16);
	manager->update(16);
	EXPECT_EQ(other->getPc(), 1);

	// A second skip changes nothing.
	manager->skipCinematic();
	EXPECT_EQ(manager->getSkipCount(), 1);

	// Setting mode 3 ends the skip at once: the count and both flags are cleared before any update
	// runs.
	manager->setCinematicMode(3);
	EXPECT_EQ(manager->getSkipCount(), 0);
	EXPECT_FALSE(manager->isSkipping());
	EXPECT_FALSE(manager->isSkipRequested());
}

// A skip in mode 1 is ignored and not remembered: the count is still 0 before the update that
// leads to mode 2.
TEST_F(Cinematic, ASkipOutsideModeTwoOrFromAnotherButtonDoesNothing)
{
	manager->setCinematicMode(1);
	manager->skipCinematic();
	EXPECT_EQ(manager->getSkipCount(), 0);
	manager->update(16);
	ASSERT_EQ(manager->getCinematicMode(), 2);

	struct Case
	{
		int action;
		int button;
		int skips;
	};
	// The rows share one manager and run in order. The row that skips must stay last, because the
	// count would remain 1 for any row after it.
	const Case cases[] = {
		{BUTTON_PRESSED, 23, 0},
		{BUTTON_RELEASED, 22, 0},
		{BUTTON_RELEASED, 23, 1},
	};
	for (const Case& c : cases)
	{
		manager->setScreenTapped(true);
		manager->onButtonEvent(c.action, c.button);
		EXPECT_EQ(manager->getSkipCount(), c.skips) << c.action << " " << c.button;
	}
	// The tap was set again just before the last event, so that release, which made the skip, must
	// have cleared it.
	EXPECT_FALSE(manager->checkScreenTapped());
}

TEST_F(Cinematic, ATouchOnTheSkipButtonIsNoScreenTapButOneElsewhereIs)
{
	brix::InputManager input;
	MultiTouchHandler touches(input);
	enterCinematic();

	// The button's design rectangle is (390, 10)-(470, 50); the screen is the design space here.
	touches.OnTouchBegan(TouchPoint(400, 20), 0);
	// Clears any stored tap, so the check after the finger lifts depends on this touch alone.
	manager->setScreenTapped(false);
	manager->update(16);
	// Not reset, and no tap stored: once the finger lifts nothing was tapped.
	EXPECT_EQ(touches.FindTouchInRect(lumora::core::rect<float>(390.0f, 10.0f, 470.0f, 50.0f)), 0);
	touches.OnTouchEnded(TouchPoint(400, 20), 0);
	EXPECT_FALSE(manager->checkScreenTapped());

	touches.OnTouchBegan(TouchPoint(100, 200), 1);
	// The point (100, 200) lies outside the button. The update takes the touch, so a search of the
	// whole 480 x 320 screen finds none (-1), and stores it as a tap.
	manager->update(16);
	EXPECT_EQ(touches.FindTouchInRect(lumora::core::rect<float>(0.0f, 0.0f, 480.0f, 320.0f)), -1);
	EXPECT_TRUE(manager->checkScreenTapped());
}

// Follows one achievement from the pending list to the pop-up, back to the list when a cinematic
// starts, and to a second pop-up after play returns.
TEST_F(Cinematic, ThePopUpCutByACinematicShowsAgainAfterIt)
{
	DataTree tree;
	brix::Fs roots;
	roots.SetDataDir(tree.data.c_str());
	AchievementsWriter w;
	w.Conditions = {{3, 12, 1}};
	w.Achievements = {{0, {0}, 4200, 4201}};
	w.addPlainStats(54);
	tree.writeData("Achievements.gmap", w.bytes());
	ASSERT_TRUE(Achievements::load("./Achievements.gmap"));
	Achievements::linkDependencies();
	// The achievement is queued by hand, so no condition has to be met for the pop-up to appear.
	Achievements::pushPendingFront(Achievements::getAchievement(0));
	ASSERT_TRUE(Achievements::hasPending());
	MenuManager& menus = MenuManager::getInstance();
	RecordedUISounds sounds;
	manager->update(16);
	// The pop-up starts with 5000 ms, and the update that opens it already takes off its own 16,
	// which leaves 4984.
	EXPECT_EQ(manager->getAchievementPopupTime(), 5000 - 16);
	EXPECT_FALSE(Achievements::hasPending());
	// The first achievement's name goes to widget 10 and "Achievement" opens, with its sound once.
	EXPECT_TRUE(menus.isCurrentState("Achievement"));
	const auto* popup = dynamic_cast<const WidgetAchievement*>(menus.getWidget(10));
	ASSERT_NE(popup, nullptr);
	EXPECT_EQ(popup->getNameId(), Achievements::getAchievement(0)->titleTextId);
	EXPECT_EQ(sounds.count(105), 1);

	manager->setCinematicMode(1);
	manager->update(16);
	menus.update(StateMachine::GetInstance());
	// The cut pop-up loses its remaining time and its achievement goes back to the pending list.
	// It stays there through the next update, as nothing is shown in mode 2.
	EXPECT_EQ(manager->getAchievementPopupTime(), 0);
	EXPECT_TRUE(Achievements::hasPending());
	EXPECT_EQ(menus.getMenuDepth(), 0) << "the pop-up gives way to the cinematic";
	manager->update(16);
	EXPECT_TRUE(Achievements::hasPending());

	manager->setCinematicMode(3);
	manager->update(16);
	ASSERT_EQ(manager->getCinematicMode(), 0);
	// The update before this one only brings the mode to 0. The pop-up is checked after one more
	// update in normal play.
	manager->update(16);
	EXPECT_FALSE(Achievements::hasPending());
	EXPECT_GT(manager->getAchievementPopupTime(), 0);
	EXPECT_TRUE(menus.isCurrentState("Achievement"));
	EXPECT_EQ(sounds.count(105), 2);
}

// Nine characters compete for eight slots, which covers a repeated request, a full table, a freed
// slot and the clearing at the end of a cinematic.
TEST_F(Cinematic, TalkSlotsHoldEightCharactersOnceEach)
{
	std::vector<std::unique_ptr<Character>> characters;
	for (int i = 0; i < 9; ++i)
		characters.push_back(std::make_unique<Character>());
	// A second request for the same character stops the first before it takes the next free slot.
	manager->startTalkAnimation(characters[0].get(), 10, 3);
	manager->startTalkAnimation(characters[0].get(), 20, 2);
	EXPECT_EQ(manager->getTalkSlot(0).character, nullptr);
	EXPECT_EQ(manager->getTalkSlot(1).character, characters[0].get());
	EXPECT_EQ(manager->getTalkSlot(1).baseAnim, 20);
	const int anim = manager->getTalkSlot(1).currentAnim;
	// Base 20 with a range of 2 allows 20 and 21, so the end of the range is excluded.
	EXPECT_TRUE(anim >= 20 && anim < 22) << anim;

	// Seven more fill the slots; the ninth character finds none.
	for (int i = 1; i < 9; ++i)
		manager->startTalkAnimation(characters[static_cast<std::size_t>(i)].get(), 10, 3);
	// Character 0 already sits in slot 1, so character 1 gets the free slot 0 and characters 2 to
	// 7 get the slots of their own number. Character 8 is turned away without pushing anyone out.
	const int expected[ScriptManager::kTalkSlots] = {1, 0, 2, 3, 4, 5, 6, 7};
	for (int i = 0; i < ScriptManager::kTalkSlots; ++i)
		EXPECT_EQ(manager->getTalkSlot(i).character, characters[static_cast<std::size_t>(expected[i])].get()) << i;

	// Freeing slot 3 gives the character refused before a place, and he gets exactly that slot.
	manager->stopTalkAnimation(characters[3].get());
	EXPECT_EQ(manager->getTalkSlot(3).character, nullptr);
	manager->startTalkAnimation(characters[8].get(), 10, 3);
	EXPECT_EQ(manager->getTalkSlot(3).character, characters[8].get());

	// The end of a cinematic empties every slot.
	manager->setCinematicMode(1);
	manager->update(16);
	manager->setCinematicMode(3);
	manager->update(16);
	for (int i = 0; i < ScriptManager::kTalkSlots; ++i)
		EXPECT_EQ(manager->getTalkSlot(i).character, nullptr) << i;
}

TEST_F(Cinematic, TheControlsTutorialOpensOnceForTheMainPlayerAfterAFailure)
{
	struct Case
	{
		const char* name;
		int failures;
		bool mainPlayer;
		bool tutorialsOn;
		bool opens;
	};
	// Each of the first three rows breaks one condition and the last meets them all. It must come
	// last, because the check after the loop relies on the shown flag it leaves set.
	const Case cases[] = {
		{"no failure yet", 0, true, true, false},
		{"another player", 1, false, true, false},
		{"tutorials off", 1, true, false, false},
		{"after a failure", 1, true, true, true},
	};
	Player other;
	for (const Case& c : cases)
	{
		// The shown flag and the tutorial texts are reset for each row, so no row sees the result
		// of the one before.
		controlsTutorialShown = false;
		MenuManager::getInstance().setTutorialTexts(-1, -1);
		StoryManager::getInstance()->firstFlags = c.tutorialsOn ? 1 : 0;
		StoryManager::getInstance()->getMissionManager().setFailCount(c.failures);
		// mainPlayer still points to the fixture's player, so choosing other makes the current
		// player someone else.
		Player::currentPlayer = c.mainPlayer ? &player : &other;
		manager->setCinematicMode(1);
		manager->update(16);
		manager->setCinematicMode(3);
		manager->update(16);
		ASSERT_EQ(manager->getCinematicMode(), 0) << c.name;
		EXPECT_EQ(controlsTutorialShown, c.opens) << c.name;
		EXPECT_EQ(MenuManager::getInstance().getTutorialTitleId(), c.opens ? 12437 : -1) << c.name;
	}
	// Once only.
	MenuManager::getInstance().setTutorialTexts(-1, -1);
	// The conditions of the last row still hold and only the shown flag is now set, so the title
	// staying at -1 is due to that flag.
	manager->setCinematicMode(1);
	manager->update(16);
	manager->setCinematicMode(3);
	manager->update(16);
	EXPECT_EQ(MenuManager::getInstance().getTutorialTitleId(), -1);
}

//! A HUD with its widgets for one test.
struct SHudGuard
{
	SHudGuard() { CHudManager::create()->init(); }
	// The destructor takes the HUD down even when an ASSERT leaves the test early.
	~SHudGuard() { CHudManager::destroy(); }
};

// Removes the obstacles one at a time: no weapon, a running cinematic, then a visible message box.
// The tutorial opens on the first update with none of them left.
TEST_F(Cinematic, TheWeaponTutorialWaitsForAWeaponAndTheEndOfACinematicAndOpensOnce)
{
	SHudGuard hud;
	StoryManager::getInstance()->firstFlags = 1;
	MenuManager& menus = MenuManager::getInstance();
	menus.setTutorialTexts(-1, -1);
	manager->update(16);
	EXPECT_FALSE(weaponTutorialShown);

	player.getAmmoStore()->hasWeapons = 1;
	manager->setCinematicMode(1);
	manager->update(16);
	EXPECT_FALSE(weaponTutorialShown);
	Message* box = CHudManager::getInstance()->getMessage(10);
	ASSERT_NE(box, nullptr);
	// The box goes up before the cinematic ends, so it is already in the way when play returns.
	box->show(12314, 3000);
	manager->setCinematicMode(3);
	manager->update(16);
	ASSERT_EQ(manager->getCinematicMode(), 0);
	manager->update(16);
	EXPECT_FALSE(weaponTutorialShown) << "a message box is up";
	box->hide(true);
	manager->update(16);
	EXPECT_TRUE(weaponTutorialShown);
	EXPECT_EQ(menus.getTutorialTitleId(), 12427);
	EXPECT_EQ(menus.getTutorialBodyId(), 12428);
	// Widget group 6, the weapon selector, is pointed out.
	ASSERT_NE(CHudManager::getInstance()->getWeaponSelector(), nullptr);
	EXPECT_TRUE(CHudManager::getInstance()->getWeaponSelector()->isHighlighted());

	menus.closeAllMenus(true);
	menus.setTutorialTexts(-1, -1);
	// The weapon is still there and nothing blocks the tutorial, so it stays closed only because
	// it was shown before.
	manager->update(16);
	EXPECT_EQ(menus.getTutorialTitleId(), -1);
	player.getAmmoStore()->hasWeapons = 0;
}

// The banner's time counts down by the update's milliseconds, from 3000 to 2900 after 100. A fade
// or a cinematic sets it to 0 instead of pausing it.
TEST_F(Cinematic, TheBannerStopsInACinematicOrUnderAFade)
{
	Character vehicle;
	manager->showVehicleName(&vehicle);
	EXPECT_EQ(manager->getBannerTime(), 3000);
	manager->update(100);
	EXPECT_EQ(manager->getBannerTime(), 2900);

	manager->setFade(500, 10);
	manager->update(16);
	EXPECT_EQ(manager->getBannerTime(), 0);

	manager->setFade(-999, -999);
	manager->showVehicleName(&vehicle);
	manager->setCinematicMode(1);
	manager->update(16);
	EXPECT_EQ(manager->getBannerTime(), 0);

	// In a cinematic no banner starts.
	manager->showVehicleName(&vehicle);
	EXPECT_EQ(manager->getBannerTime(), 0);
}

TEST_F(Cinematic, TheLoadingTextAndTheScreenshotHandle)
{
	manager->showCinemaLoadingText();
	EXPECT_EQ(MenuManager::getInstance().getHudTextId(22), 24576);
	manager->hideCinemaLoadingText();
	EXPECT_EQ(MenuManager::getInstance().getHudTextId(22), -1);
	// Over the main menu the loading text stays away.
	gMainMenuOpen = true;
	manager->showCinemaLoadingText();
	// The global is put back before the check, so later tests do not find the main menu open.
	gMainMenuOpen = false;
	EXPECT_EQ(MenuManager::getInstance().getHudTextId(22), -1);
	// No driver, no screenshot.
	EXPECT_EQ(manager->captureScreen(), 0);
}

TEST_F(Cinematic, TalkAnimationsDrawThreeNumbersAndPickAgainWhenTheirAnimationIsOver)
{
	// The last of three draws picks the animation of the range.
	const auto pick = [](int base, int range) {
		// Each pick uses up three calls of rand, and the first two results are thrown away. The
		// count must match the manager's, or the prediction of the second pick drifts.
		int r = 0;
		for (int i = 0; i < 3; ++i)
			r = std::rand();
		return base + r % range;
	};
	Character talker;
	std::srand(43);
	const int first = pick(100, 50);
	const int second = pick(100, 50);
	// Seeding again with 43 makes the manager draw the numbers just used for first and second. Any
	// other call of rand from here to the last pick would break the match.
	std::srand(43);
	manager->startTalkAnimation(&talker, 100, 50);
	EXPECT_EQ(manager->getTalkSlot(0).currentAnim, first);

	// Outside a cinematic nothing is picked; in one, an animation no layer plays is over.
	manager->update(16);
	// The unchanged animation also shows in the next pick: had this update drawn numbers, second
	// would no longer fit.
	EXPECT_EQ(manager->getTalkSlot(0).currentAnim, first);
	manager->setCinematicMode(1);
	manager->update(16);
	EXPECT_EQ(manager->getTalkSlot(0).currentAnim, second);

	// A talker that leaves the game is dropped from its slot.
	manager->forgetObject(&talker);
	EXPECT_EQ(manager->getTalkSlot(0).character, nullptr);
}

// The lambda runs no update after mode 3, so the page must come back from setCinematicMode itself
// and not from the next update.
TEST_F(Cinematic, AnOpenTutorialIsShownAgainWhenTheCinematicEnds)
{
	MenuManager& menus = MenuManager::getInstance();
	const auto runCinematic = [&] {
		manager->setCinematicMode(1);
		manager->update(16);
		manager->setCinematicMode(3);
	};
	runCinematic();
	EXPECT_FALSE(menus.isTutorialOpen());
	EXPECT_EQ(menus.getMenuDepth(), 0) << "no page was open: none opens";
	// Finishes the first cinematic, taking mode 3 to 0, so the second run starts from normal play.
	manager->update(16);

	// The menu depth tells the two runs apart: 0 after a cinematic with no page open, 1 after one
	// that interrupted a page.
	menus.openTutorial();
	runCinematic();
	EXPECT_TRUE(menus.isTutorialOpen());
	EXPECT_EQ(menus.getMenuDepth(), 1) << "the page the cinematic took down is up again";
}

//! Undoes the sheet's device after the manager's HUD objects are gone, whatever the test left.
struct SSheetDeviceGuard
{
	ScriptManager* manager;
	~SSheetDeviceGuard()
	{
		manager->releaseHud();
		ASprite::setDevice(nullptr);
	}
};

TEST_F(Cinematic, TheSampleSheetPlacesTheSkipButtonAndTimesAndDrawsTheBars)
{
	TempDir dir;
	spritesheettest::SpriteDevice device(dir, 480, 320);
	ASprite::setDevice(&device);
	// Declared after the device and the directory, so it is destroyed before them and the sprites
	// are released while their device still exists.
	SSheetDeviceGuard guard{manager};
	const std::string bytes = samplePackBytes("./cinematics_hud.bsprite");
	ASSERT_FALSE(bytes.empty());
	ASSERT_TRUE(dir.write("cinematics_hud.bsprite", bytes));
	// The tests' null driver makes no texture of the pack's 256 x 128 image; any image draws the frames.
	ASSERT_TRUE(dir.write("cinematics_hud.png", spritesheettest::sheetPng()));
	// SetUp has already run this without a device or a sheet. It must run again now that both are
	// in place, or the bars would still finish at once.
	manager->initHud();
	ASprite* sheet = manager->getCinematicSprite();
	ASSERT_NE(sheet, nullptr);
	ASSERT_TRUE(sheet->hasData());
	// Bars in and out, the failure screen's bands, the tall dialogue bars.
	for (int anim : {0, 1, 3, 4, 5, 6, 7})
		EXPECT_GT(sheet->getAnimDuration(anim), 1) << anim;
	const SHudRect r = manager->getSkipButton()->getDesignRect();
	EXPECT_EQ(r.left, 390.0f);
	EXPECT_EQ(r.top, 10.0f);
	EXPECT_EQ(r.right, 470.0f);
	EXPECT_EQ(r.bottom, 50.0f);

	// The bars take the sheet's time now: each mode change waits for its animation.
	const auto runUntilModeLeaves = [&](int mode) {
		// Advances in steps of 50 ms and returns the time spent in the mode. The limit of 5000 ms
		// turns a mode that never ends into a failed comparison instead of an endless loop.
		int elapsed = 0;
		while (manager->getCinematicMode() == mode && elapsed < 5000)
		{
			manager->update(50);
			elapsed += 50;
		}
		return elapsed;
	};
	// The sheet counts in ticks, which are turned into milliseconds here. The exact comparison
	// below needs a multiple of the 50 ms step: 300 ms would end after six updates, while 320
	// would be measured as 350.
	const int inMs = static_cast<int>(sheet->getAnimDuration(0) * SpriteAnimPlayer::kTickMs);
	const int outMs = static_cast<int>(sheet->getAnimDuration(1) * SpriteAnimPlayer::kTickMs);
	ASSERT_GT(inMs, 50);
	manager->setCinematicMode(1);
	EXPECT_EQ(runUntilModeLeaves(1), inMs);
	EXPECT_EQ(manager->getCinematicMode(), 2);

	// Drops the calls recorded so far, so that only the draw below is judged.
	device.Capture->Calls.clear();
	manager->drawCinematicHud();
	EXPECT_FALSE(device.Capture->Calls.empty());

	manager->setCinematicMode(3);
	EXPECT_EQ(runUntilModeLeaves(3), outMs);
	EXPECT_EQ(manager->getCinematicMode(), 0);
	// The same check in mode 0 expects no draw call at all, as the bars belong to the cinematic.
	device.Capture->Calls.clear();
	manager->drawCinematicHud();
	EXPECT_TRUE(device.Capture->Calls.empty());
}

// Each trace update carries a frame number, which becomes the first column of its rows. A row is
// written when a value has changed, so the test alters the state between frames and compares the
// complete list.
TEST_F(Cinematic, TheTraceFollowsTheModeTheSkipAndTheStorysHudTexts)
{
	MenuManager& menus = MenuManager::getInstance();
	// The menu manager outlives a test, so texts left in these slots would add rows of their own.
	for (int slot : {13, 16, 17, 19})
		menus.setHudTextId(slot, -1);
	TempDir dir;
	// This local object hides the fixture's trace member, which the test does not use.
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("cine.csv"), error)) << error;
	trace.update(1);
	enterCinematic();
	menus.setHudText(13, "3");
	menus.setHudText(19, "1/3");
	trace.update(2);
	manager->skipCinematic();
	// Without a string table the id stands for its text.
	menus.setHudTextId(13, 12603);
	trace.update(3);
	// Hidden by id: the plain text set before does not come back.
	menus.setHudTextId(13, -1);
	menus.setHudTextId(19, -1);
	// No manager update follows, so frame 4 still sees mode 3. The end of the skip appears in the
	// same frame, because setting the mode clears it.
	manager->setCinematicMode(3);
	trace.update(4);
	// Nothing has changed since frame 4, so frame 5 must add no row.
	trace.update(5);
	trace.close();

	std::vector<std::string> rows;
	std::istringstream lines(dir.read("cine.csv"));
	// Keeps the cinematic and HUD text rows only, so other rows of the trace cannot disturb the
	// comparison.
	for (std::string line; std::getline(lines, line);)
		if (line.find(",cinematic,") != std::string::npos || line.find(",hud,text") != std::string::npos)
			rows.push_back(line);
	// Nothing before the first cinematic or text; slots 16 and 17 never show one.
	const std::vector<std::string> expected = {"2,cinematic,mode,2",     "2,cinematic,skipping,0", "2,hud,text13,3",
											   "2,hud,text19,1/3",       "3,cinematic,skipping,1", "3,hud,text13,#12603",
											   "4,cinematic,mode,3",     "4,cinematic,skipping,0", "4,hud,text13,-",
											   "4,hud,text19,-"};
	EXPECT_EQ(rows, expected) << dir.read("cine.csv");
}

} // namespace cinematictest
