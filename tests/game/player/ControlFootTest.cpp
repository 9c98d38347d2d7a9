/*
 * Sends button and stick events through the control manager to the on-foot and targeting handlers,
 * and reads the outcome from the character, the weapon, the recorded calls and the state machine.
 * The manager is first brought to idle, because a handler has to be active before it can act on
 * input. A typical test arms the weapon, clears the attack marks, sets the clock where time
 * matters, and then sends the event. Tests that point the handlers or singletons at their own
 * objects undo that before they end.
 */
#include "game/weapons/HeldWeapon.h"
#include "game/weapons/RecordingWeaponSounds.h"
#include "game/player/ControlTestSupport.h"

#include "Game/States/GSMinisave.h"
#include "Game/States/GSMap.h"
#include "Game/Weapon/Grenade.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ServicePoint.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/ProjectileRecordWriter.h"
#include "fixtures/TempDir.h"
#include "StateMachine/StateMachine.h"
#include "game/support/RecordedMenuSteps.h"

namespace controlfoottest
{
using controltest::ControlFixture;

// These are weapon type numbers, and the type decides how a fire press is treated. The tests below
// also use type 1 for melee and type 10 for continuous fire.
constexpr int kFirearm = 5;
constexpr int kGrenade = 12;
constexpr int kCameraWeapon = CTargetingControlHandler::kCameraWeaponType;

class ControlFootTest : public ControlFixture
{
protected:
	// Activating the foot handler takes several frames, so every test starts after that switch has
	// finished.
	ControlFootTest() { runToIdle(); }

	void hold(std::int32_t id, std::uint32_t atMs)
	{
		// The clock moves before the event is sent, because the handler measures the hold at the
		// moment the event arrives.
		lumora::os::Timer::setTime(atMs);
		button(id, BUTTON_HELD);
	}
	void arm(int type, std::int32_t rounds)
	{
		weapon.setType(type);
		weapon.setRoundsInClip(rounds);
	}
	//! Clears the character's attack and strike times, so the next attack or strike shows in them.
	void forgetAttacks()
	{
		// -1 stands for "not since the last clearing". Real clock values are not negative, so any
		// attack or strike replaces it.
		character.lastAttackTime = -1;
		character.lastFireTime = -1;
	}
	bool attacked() const { return character.lastAttackTime != -1; }
};

TEST_F(ControlFootTest, AGrenadeHeldPastItsLifetimeIsThrownByItselfAndTheHoldRestarts)
{
	// A grenade from its template in the hand, so the pin's pull shows on its fuse.
	TempDir dir;
	level_object_writer::SHead head;
	head.Type = 19;
	head.Name = "Grenade";
	ASSERT_TRUE(dir.write("metatypes.gmap", level_object_writer::metatypeTable(
												{{123, projectile_record_writer::projectile(head, {})}})));
	// The metatypes have to be loaded before attachGrenade, which builds the grenade from its
	// template.
	GameObjectManager* objects = GameObjectManager::createInstance();
	ASSERT_TRUE(objects->loadMetatypes(dir.file("metatypes.gmap").c_str()));
	// Two in the clip: the one thrown by itself leaves one for the second hold.
	arm(kGrenade, 2);
	Grenade* grenade = weapon.attachGrenade(nullptr);
	ASSERT_NE(grenade, nullptr);
	weapon.setProjectileLifetime(3000);
	button(CFootControlHandler::kFireButton, BUTTON_PRESSED);
	EXPECT_EQ(manager.getFirePressTime(), 1000);
	EXPECT_EQ(grenade->getFuseStart(), 1000u) << "the pin is pulled on the press";
	// Pressed at 1000 with a lifetime of 3000, the grenade has been held for exactly 3000 ms at
	// 4000 and stays in the hand. At 4001 the hold is 3001 ms and it goes off on its own.
	hold(CFootControlHandler::kFireButton, 4000);
	EXPECT_EQ(weapon.getRoundsInClip(), 2) << "3000 ms is not past the lifetime";
	hold(CFootControlHandler::kFireButton, 4001);
	EXPECT_EQ(weapon.getRoundsInClip(), 1) << "thrown by itself";
	EXPECT_EQ(manager.getFirePressTime(), 4001) << "the hold restarts";
	lumora::os::Timer::setTime(4251);
	button(CFootControlHandler::kFireButton, BUTTON_RELEASED);
	// The same value changes its meaning on release: until then it is the time of the press,
	// afterwards the length of the hold, here 4251 - 4001 = 250. The throw takes its target
	// distance from it.
	EXPECT_EQ(manager.getFirePressTime(), 250) << "the short second hold";
	EXPECT_EQ(character.targetDistance, 250);
	EXPECT_EQ(character.throwPending, 1) << "the release starts the throw";
	EXPECT_EQ(character.fireHeld, 0);
	GameObjectManager::destroyInstance();
}

// The press must end before the dry click, the attack and the strike, and the release must not
// start a throw. A firearm with an empty clip behaves differently and does click.
TEST_F(ControlFootTest, AThrownWeaponWithoutRoundsIgnoresTheFireButton)
{
	arm(kGrenade, 0);
	forgetAttacks();
	button(CFootControlHandler::kFireButton, BUTTON_PRESSED);
	button(CFootControlHandler::kFireButton, BUTTON_RELEASED);
	EXPECT_TRUE(calls.starting("Weapon::playDryFireSound").empty());
	EXPECT_TRUE(calls.starting("Weapon::releaseThrownObject").empty());
	EXPECT_TRUE(calls.starting("Character::").empty());
	EXPECT_FALSE(attacked());
	EXPECT_EQ(character.lastFireTime, -1) << "no strike either";
	EXPECT_EQ(character.throwPending, 0);
	EXPECT_FALSE(weapon.isDryFirePending());
}

TEST_F(ControlFootTest, AnEmptyClipWithoutAmmunitionClicksAtOnce)
{
	RecordingWeaponSounds sounds;
	arm(kFirearm, 0);
	forgetAttacks();
	button(CFootControlHandler::kFireButton, BUTTON_PRESSED);
	EXPECT_EQ(sounds.played(), std::vector<int>{260}) << "the click";
	// The click has already sounded, so no second one may be left waiting.
	EXPECT_FALSE(weapon.isDryFirePending());
	EXPECT_TRUE(attacked()) << "the press goes on to the held steps";
	EXPECT_EQ(character.fireHeld, 1);

	// With a round in the clip the click waits for the refused shot.
	calls.clear();
	// Sounds and calls are kept by two separate recorders, and both are emptied so that the second
	// press is judged alone.
	sounds.calls.clear();
	arm(kFirearm, 1);
	button(CFootControlHandler::kFireButton, BUTTON_PRESSED);
	EXPECT_TRUE(sounds.played().empty());
	EXPECT_TRUE(weapon.isDryFirePending());
}

TEST_F(ControlFootTest, AnEmptyClipWithSpareRoundsInThePlayersInventoryLeavesTheClickPending)
{
	RecordingWeaponSounds sounds;
	Player player;
	// On screen: the press's attack waits for the aim pose instead of firing at once.
	auto* model = new lumora::scene::CEmptySceneNode();
	player.setSceneNode(model);
	// The player keeps its own reference to the node, so the one from creating it is given up
	// here.
	model->drop();
	Weapon* rifle = new Weapon();
	rifle->setType(kFirearm);
	WeaponInventory& inventory = *player.getInventory();
	rifle->setAmmoType(2);
	holdWeapon(inventory, rifle);
	// With infinite ammunition off, only the stored count decides whether spare rounds exist. The
	// weapon's ammunition type, 2, selects the entry that is set to 30 and later to 0.
	inventory.infiniteAmmo = 0;
	inventory.ammo[rifle->getAmmoType()] = 30;
	manager.getFootHandler()->setTarget(&player);
	button(CFootControlHandler::kFireButton, BUTTON_PRESSED);
	EXPECT_TRUE(sounds.played().empty());
	EXPECT_TRUE(rifle->isDryFirePending());

	// The first press left the flag set. It is cleared by hand so that the later check shows what
	// the second press did.
	rifle->setDryFirePending(false);
	inventory.ammo[rifle->getAmmoType()] = 0;
	button(CFootControlHandler::kFireButton, BUTTON_PRESSED);
	EXPECT_EQ(sounds.played(), std::vector<int>{260});
	EXPECT_FALSE(rifle->isDryFirePending());
	// The player is a local of this test, so the handler goes back to the fixture's character
	// before the player is destroyed.
	manager.getFootHandler()->setTarget(&character);
}

TEST_F(ControlFootTest, MeleeAndContinuousFire)
{
	// No rounds on purpose: an empty clip would make a firearm click, and a melee weapon must
	// strike regardless.
	arm(1, 0);
	forgetAttacks();
	lumora::os::Timer::setTime(1500);
	button(CFootControlHandler::kFireButton, BUTTON_PRESSED);
	EXPECT_EQ(character.lastFireTime, 1500) << "the strike";
	EXPECT_TRUE(character.isMeleeActive());
	EXPECT_TRUE(calls.starting("Weapon::playDryFireSound").empty()) << "melee never clicks";
	EXPECT_EQ(character.fireHeld, 0) << "the melee press stops there";

	arm(10, 30);
	button(CFootControlHandler::kFireButton, BUTTON_PRESSED);
	EXPECT_EQ(character.fireLoopFlag, 1);
	// Zeroed after the press, so that the 1 found below can only come from the cancelled press
	// ending the loop.
	character.fireLoopStopped = 0;
	button(CFootControlHandler::kFireButton, BUTTON_CANCELLED);
	EXPECT_EQ(character.fireLoopFlag, 0);
	EXPECT_EQ(character.fireLoopStopped, 1);
}

TEST_F(ControlFootTest, OnlyTheStickReleaseStopsTheCharacter)
{
	// A stick event whose second value is 0 is not passed on, so it cannot serve as a stop. Only
	// the release event produces the (0, 0) move, whatever position it carries itself.
	send(StickEvent(0.25f, 0.0f));
	EXPECT_TRUE(character.moves.empty());
	send(StickEvent(0.25f, 0.5f));
	send(StickReleaseEvent(0.25f, 0.5f));
	ASSERT_EQ(character.moves.size(), 2u);
	EXPECT_FLOAT_EQ(character.moves[0].first, 0.25f);
	EXPECT_FLOAT_EQ(character.moves[0].second, 0.5f);
	EXPECT_FLOAT_EQ(character.moves[1].first, 0.0f);
	EXPECT_FLOAT_EQ(character.moves[1].second, 0.0f);
}

TEST_F(ControlFootTest, TheSprintButtonSetsAndClearsTheAlternativeRun)
{
	struct SCase
	{
		std::int32_t action;
		std::uint8_t runVariant;
	};
	const SCase cases[] = {
		{BUTTON_PRESSED, 1}, {BUTTON_HELD, 1}, {BUTTON_CANCELLED, 0}, {BUTTON_HELD, 1}, {BUTTON_RELEASED, 0}};
	// The order of the cases matters because the run variant carries over. Both clearing actions
	// follow a held one, so the drop from 1 to 0 is visible, and a held event alone is enough to
	// start the sprint again.
	for (const SCase& c : cases)
	{
		button(CFootControlHandler::kSprintButton, c.action);
		EXPECT_EQ(character.runVariant, c.runVariant) << "action " << c.action;
	}
	character.runVariant = 1;
	button(CFootControlHandler::kContextButton, BUTTON_PRESSED);
	EXPECT_EQ(character.runVariant, 0) << "the context press stops the sprint too";
}

TEST_F(ControlFootTest, TheContextButtonReleasedAwayFromAServicePointDoesNothing)
{
	Player player;
	manager.getFootHandler()->setTarget(&character);
	ASSERT_EQ(player.getNearbyServicePoint(), nullptr);
	calls.clear();
	RecordedMenuSteps menuSteps;
	button(CFootControlHandler::kContextButton, BUTTON_RELEASED);
	EXPECT_TRUE(calls.calls.empty());
	EXPECT_TRUE(menuSteps.calls.empty()) << "no menu opens";
	// The player registered itself as the current one, and the pointer must not outlast this
	// local.
	Player::currentPlayer = nullptr;
}

TEST_F(ControlFootTest, TheContextButtonReleasedAtAServicePointSwitchesItOn)
{
	Player player;
	ServicePoint point;
	point.setFlags(LevelObject::kFlagShown);
	player.setNearbyServicePoint(&point);
	point.setActive(false);
	button(CFootControlHandler::kContextButton, BUTTON_PRESSED);
	EXPECT_FALSE(point.isActive()) << "the press only stops the sprint";
	button(CFootControlHandler::kContextButton, BUTTON_RELEASED);
	EXPECT_TRUE(point.isActive());
	// Locals are destroyed in reverse order, the service point before the player, so the player
	// has to let go of it first.
	player.forgetNearbyServicePoint();
}

TEST_F(ControlFootTest, TheCheckpointButtonPushesTheRestartStateOnlyOnARelease)
{
	StateMachine& machine = StateMachine::GetInstance();
	const int before = machine.GetStateCount();
	// Neither action may push a state. They come first, so the single state counted after the
	// release belongs to the release alone.
	button(CFootControlHandler::kCheckpointButton, BUTTON_CANCELLED);
	button(CFootControlHandler::kCheckpointButton, BUTTON_PRESSED);
	EXPECT_EQ(machine.GetStateCount(), before) << "a press or a release elsewhere pushes nothing";
	button(CFootControlHandler::kCheckpointButton, BUTTON_RELEASED);
	ASSERT_EQ(machine.GetStateCount(), before + 1);
	EXPECT_NE(dynamic_cast<GSMinisave*>(machine.GetTopState()), nullptr);
	// The state machine is shared by all tests in the process, so the pushed state is removed
	// again.
	machine.PopState();
}

TEST_F(ControlFootTest, TheMapButtonStopsTheCharacterAndPushesTheMap)
{
	StateMachine& machine = StateMachine::GetInstance();
	const int before = machine.GetStateCount();
	// Set beforehand so that its clearing by the button release can be seen.
	GSMap::SetSkipFade(true);
	button(CFootControlHandler::kMapButton, BUTTON_PRESSED);
	EXPECT_EQ(machine.GetStateCount(), before);
	button(CFootControlHandler::kMapButton, BUTTON_RELEASED);
	EXPECT_FALSE(GSMap::GetSkipFade());
	ASSERT_EQ(machine.GetStateCount(), before + 1);
	machine.PopState();
}

TEST_F(ControlFootTest, TargetingWithTheCameraWeaponAttacksOnlyOnRelease)
{
	manager.requestTargeting(true);
	// The request only starts a switch; the targeting handler receives the buttons after the
	// manager is idle again.
	ASSERT_TRUE(runToIdle());
	ASSERT_EQ(manager.getCurrentHandler(), manager.getTargetingHandler());
	struct SCase
	{
		int type;
		std::int32_t action;
		int attacks;
	};
	const SCase cases[] = {
		{kCameraWeapon, BUTTON_PRESSED, 0}, {kCameraWeapon, BUTTON_HELD, 0}, {kCameraWeapon, BUTTON_RELEASED, 1},
		{kCameraWeapon, BUTTON_CANCELLED, 0}, {kFirearm, BUTTON_PRESSED, 1}, {kFirearm, BUTTON_HELD, 1},
		{kFirearm, BUTTON_RELEASED, 0},
	};
	// The two weapon kinds are opposites: the camera weapon attacks on release alone, while the
	// firearm attacks on press and hold but not on release. Rounds and attack marks are renewed
	// for each case, so no result leaks into the next.
	for (const SCase& c : cases)
	{
		arm(c.type, 5);
		forgetAttacks();
		button(CTargetingControlHandler::kFireButton, c.action);
		EXPECT_EQ(attacked() ? 1 : 0, c.attacks) << "type " << c.type << " action " << c.action;
	}
	button(CTargetingControlHandler::kLeaveButton, BUTTON_RELEASED);
	// Releasing the leave button merely queues the on-foot type. The handler changes during the
	// frames that follow.
	EXPECT_EQ(manager.getNextType(), CControlManager::EHT_ON_FOOT);
	ASSERT_TRUE(runToIdle());
	EXPECT_EQ(manager.getCurrentHandler(), manager.getFootHandler());
}

} // namespace controlfoottest
