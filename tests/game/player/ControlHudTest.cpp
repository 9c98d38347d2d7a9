/*
 * Runs the HUD's frame against a current player and checks that buttons and weapon model follow
 * that player's state. The tests choose a layout, refresh it, change the player or the script
 * manager, and then run one frame, since the fire button is brought up to date there. The cover
 * button instead picks its look when it is shown.
 */
#include "game/weapons/HeldWeapon.h"
#include <gtest/gtest.h>

#include "Game/HUD/Elements/TouchButton.h"
#include "Game/HUD/FootHudLayout.h"
#include "Game/HUD/HelicopterHudLayout.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "game/hud/HudFixture.h"
#include "game/support/RecordedCalls.h"
#include "lumora/scene/CEmptySceneNode.h"

// The HUD's frame keeps the fire buttons in step with the current player.
namespace controlhudtest
{

class ControlHud : public HudFixture
{
protected:
	ControlHud()
	{
		// The inventory takes over the weapon, so the fixture never deletes it.
		holdWeapon(*player.getInventory(), weapon);
	}
	// The script manager outlives the fixture, so the cut-scene flag is reset here even when a
	// test stops early.
	~ControlHud() override { ScriptManager::getInstance()->inCinematic = false; }

	static constexpr int kSlot = 10;
	Player player;
	Weapon* weapon = new Weapon(); // the inventory's
	RecordedCalls calls;
};

TEST_F(ControlHud, OnFootASwimmingOrClimbingPlayerPutsAwayTheWeaponAndItsButton)
{
	hud.useFootLayout();
	hud.refreshLayout();
	ASSERT_TRUE(hud.getFootLayout()->isShown());
	weapon->setType(10);
	auto* gun = new lumora::scene::CEmptySceneNode();
	weapon->setSceneNode(gun);
	gun->drop();
	weapon->setFlags(static_cast<std::uint16_t>(weapon->getFlags() | LevelObject::kFlagShown));
	// Pointers to the two state bytes let one body cover both cases. Each pass sets its byte and
	// clears it again, so the second starts from a normal player.
	for (std::uint8_t* busy : {&player.swimming, &player.climbing})
	{
		SCOPED_TRACE(busy == &player.swimming ? "swimming" : "climbing");
		player.fireLoopFlag = 1;
		player.fireLoopStopped = 0;
		*busy = 1;
		Frame();
		EXPECT_FALSE(hud.getFireButton()->isVisible());
		EXPECT_FALSE(gun->isVisible()) << "the gun is put away";
		EXPECT_EQ(player.fireLoopStopped, 1) << "the continuous fire ends";
		EXPECT_EQ(player.fireLoopFlag, 0);

		// Zeroed again to show that the frame which brings the weapon back does not stop the fire
		// a second time.
		player.fireLoopStopped = 0;
		*busy = 0;
		Frame();
		EXPECT_TRUE(hud.getFireButton()->isVisible());
		EXPECT_TRUE(gun->isVisible()) << "and taken out again";
		EXPECT_EQ(player.fireLoopStopped, 0) << "ended once";
	}
}

TEST_F(ControlHud, TheCoverButtonShowsItsWayOutLookWhileThePlayerIsInCover)
{
	hud.useFootLayout();
	hud.refreshLayout();
	for (const bool inCover : {true, false})
	{
		SCOPED_TRACE(inCover ? "in cover" : "out of cover");
		player.coverState = inCover ? Character::kInCover : 0;
		// Hiding first makes the following call a real showing, which selects the frame for the
		// cover state just set.
		hud.hideCoverButton();
		hud.showCoverButton();
		EXPECT_TRUE(hud.getCoverButton()->isVisible());
		EXPECT_EQ(hud.getCoverButton()->getFrame(), inCover ? 186 : 185);
	}
}

TEST_F(ControlHud, InTheHelicopterTheFireButtonNeedsAUsableWeaponAndNoCutScene)
{
	hud.useHelicopterLayout();
	hud.refreshLayout();
	ASSERT_TRUE(hud.getHelicopterLayout()->isShown());
	Frame();
	EXPECT_TRUE(hud.getFireB()->isVisible()) << "the fists are always at hand";
	ScriptManager::getInstance()->inCinematic = true;
	Frame();
	EXPECT_FALSE(hud.getFireB()->isVisible());
	EXPECT_EQ(calls.count("Weapon::hideModel"), 0) << "the vehicle layouts leave the model alone";
}

TEST_F(ControlHud, WithoutACurrentPlayerTheButtonsStayAsTheyAre)
{
	Player::currentPlayer = nullptr;
	hud.useFootLayout();
	hud.refreshLayout();
	// Swimming would hide the button if this player were still the current one, so a visible
	// button shows that the frame left it alone.
	player.swimming = 1;
	Frame();
	EXPECT_TRUE(hud.getFireButton()->isVisible());
	Player::currentPlayer = &player;
}

} // namespace controlhudtest
