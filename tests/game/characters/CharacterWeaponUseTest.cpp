// When and with which animations a character attacks, fires, throws, reloads and raises its weapon.
#include <gtest/gtest.h>

#include <memory>

#include "Game/ControlHandlers/ControlActions.h"
#include "Game/AI/NPC.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/World/GameObjectManager.h"
#include "game/characters/WeaponUseRig.h"
#include "game/weapons/HeldWeapon.h"
#include "game/weapons/RecordingWeaponSounds.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/ISceneNode.h"

namespace characterweaponusetest
{
using lumora::core::vector3df;
using weaponuserig::Rig;

// These three ids are looked up on the upper layer throughout, while ids such as 83 and 3 serve as
// the base.
constexpr int kAimPose = 1;
constexpr int kReload = 121;
constexpr int kShot = 127;

//! Characters over the weapon-use animation set, the game clock held at 5000 ms.
class CharacterWeaponUse : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// With the timer stopped, time moves only through setTime, so stamps can be compared
		// exactly. Starting at 5000 keeps a written stamp distinct from a field that is still 0.
		lumora::os::Timer::stopTimer();
		lumora::os::Timer::setTime(5000);
	}
	void TearDown() override
	{
		// The members are destroyed in reverse order, weapons before rig, so the characters would
		// be left pointing at deleted weapons. Players are skipped here because arm() is not what
		// supplies their weapon.
		for (auto& body : rig.bodies)
			if (!body->character->isPlayerCategory())
				body->character->weapon = nullptr;
		// The static pointer and the camera manager outlive the fixture, so both are cleared to
		// keep one test's player or camera out of the next.
		Player::currentPlayer = nullptr;
		lumora::os::Timer::startTimer();
		CameraManager::destroyInstance();
	}
	//! A weapon of the type in the character's hands (the test owns it).
	Weapon* arm(Character& who, int type, int rounds = 5, int clip = 5)
	{
		// The vector owns the weapon and the character gets a plain pointer. That pointer stays
		// valid when the vector grows, because only the unique_ptr moves and not the weapon.
		weapons.push_back(std::make_unique<Weapon>());
		Weapon* w = weapons.back().get();
		w->setType(type);
		w->setClipSize(clip);
		w->setRoundsInClip(rounds);
		who.weapon = w;
		return w;
	}
	//! Past the cross-fade, then to the end of the 1000 ms clips.
	static void finishLayers(Character& who)
	{
		// The cross-fades used here last 125 ms, so the first step of 200 ms completes them, and
		// the second covers a whole clip.
		who.animation.update(200);
		who.animation.update(1000);
	}
	//! Standing idle (83) with the upper-body neutral pose (91) played out, as after activation.
	Character& settled(std::unique_ptr<Character> who = nullptr)
	{
		// A caller may pass in a character of its own making; with none given, the null pointer
		// goes on to the rig, which still returns a character to use.
		Character& c = rig.add(std::move(who));
		c.playAnimation(83, 1.0f, 0, 0, 125);
		c.playAnimation(91, 1.0f, 0, 0, 125);
		finishLayers(c);
		return c;
	}
	static bool upperPlays(const Character& who, int id)
	{
		// A released upper layer counts as playing nothing, whatever isPlayingUpper would answer
		// for the id.
		return who.animation.upper.clip != AnimationRequest::kReleased && who.animation.isPlayingUpper(id);
	}
	static void at(std::uint32_t ms) { lumora::os::Timer::setTime(ms); }

	//! The shots' sounds go nowhere.
	RecordingWeaponSounds sounds;
	Rig rig;
	std::vector<std::unique_ptr<Weapon>> weapons;
};

TEST_F(CharacterWeaponUse, AnAttackWaitsForTheAimPoseAndTheNextUpdateFires)
{
	Character& shooter = settled();
	arm(shooter, 3);
	shooter.raiseWeapon();
	ASSERT_TRUE(shooter.animation.isPlayingUpper(kAimPose)) << "raising plays the aim pose";

	// The request is stamped even though no shot can be marked yet, so lastAttackTime moves to
	// 5000 while lastFireTime stays 0.
	shooter.attack(false);
	EXPECT_EQ(shooter.firePending, 0) << "the aim pose has not finished";
	EXPECT_EQ(shooter.lastAttackTime, 5000);
	EXPECT_EQ(shooter.lastFireTime, 0);

	finishLayers(shooter);
	// The clock is moved between request and update so that the stamps tell them apart: a shot
	// fired inside attack would read 5200, one fired by the update 5216.
	at(5200);
	shooter.attack(false);
	EXPECT_EQ(shooter.firePending, 1);
	EXPECT_EQ(shooter.lastFireTime, 0) << "the request only marks the shot";

	at(5216);
	shooter.updateFrame(16);
	EXPECT_EQ(shooter.firePending, 0);
	EXPECT_EQ(shooter.lastFireTime, 5216) << "the update fires";
	EXPECT_EQ(shooter.nextAimTime, 5216);
}

TEST_F(CharacterWeaponUse, AHiddenModelFiresAtOnceAndBareHandsNever)
{
	Character& shooter = settled();
	// With the model hidden there is no aim pose to wait for. The attack fires within the call and
	// leaves no pending shot behind.
	shooter.getSceneNode()->setVisible(false);
	arm(shooter, 3);
	shooter.attack(false);
	EXPECT_EQ(shooter.firePending, 0);
	EXPECT_EQ(shooter.lastFireTime, 5000) << "an off-screen character fires without animations";

	Character& boxer = rig.add();
	boxer.getSceneNode()->setVisible(false);
	arm(boxer, 1);
	boxer.fireWeapon(0);
	EXPECT_EQ(boxer.lastFireTime, 0) << "bare hands keep the timers";
	// No weapon at all must behave like the type-1 weapon above: fireWeapon returns without
	// stamping a shot.
	boxer.weapon = nullptr;
	boxer.fireWeapon(0);
	EXPECT_EQ(boxer.lastFireTime, 0);
}

TEST_F(CharacterWeaponUse, ThePlayerWithAScopeOrCameraAsksForTheTargetingHandlerInsteadOfFiring)
{
	struct SCase
	{
		int type;
		bool targeting;
	};
	for (const SCase c : {SCase{14, true}, SCase{15, true}, SCase{5, false}})
	{
		SCOPED_TRACE(c.type);
		// This player is not added to the rig, so TearDown's loop does not see it. Each case
		// builds its own and lets it go at the end of the iteration.
		auto owned = std::make_unique<Player>();
		Player& player = *owned;
		Player::currentPlayer = &player;
		auto* gun = new Weapon();
		gun->setType(c.type);
		gun->setClipSize(5);
		gun->setRoundsInClip(5);
		holdWeapon(*player.getInventory(), gun);
		player.giveWeaponByIndex(c.type);
		ASSERT_EQ(player.getWeapon(), gun);
		{
			player.attack(false);
			// For types 14 and 15 the attack sets the aim time to 5000 + 300 = 5300 and fires
			// nothing; type 5 keeps 5000 and fires.
			EXPECT_EQ(player.nextAimTime, c.targeting ? 5300 : 5000) << "the aim follows for 300 ms";
			// Without a model the ordinary case fires at once.
			EXPECT_EQ(player.lastFireTime, c.targeting ? 0 : 5000);
			EXPECT_EQ(player.lastAttackTime, 5000);
		}
		{
			// A shot left pending turns into the same request in the update.
			player.firePending = 1;
			// For type 5 the attack above already left 5000 here, so the field is cleared to show
			// that updatePendingFire fires by itself.
			player.lastFireTime = 0;
			player.updatePendingFire();
			EXPECT_EQ(player.firePending, 0);
			EXPECT_EQ(player.lastFireTime, c.targeting ? 0 : 5000);
		}
		// Reset before the player is destroyed at the end of this iteration, since the static
		// pointer would otherwise refer to a deleted object.
		Player::currentPlayer = nullptr;
	}
}

TEST_F(CharacterWeaponUse, SetDCarriesNoWeapon)
{
	Character& dog = rig.add();
	dog.setMetatype(4);
	Weapon* teeth = arm(dog, 1);
	dog.equipWeapon(3);
	// Comparing the pointer and not the type also catches a weapon that was replaced by another of
	// the same type.
	EXPECT_EQ(dog.weapon, teeth) << "set D ignores equipWeapon";
}

TEST_F(CharacterWeaponUse, GivingByIndexKeepsBareHandsAndReloadsThem)
{
	Character& boxer = rig.add();
	boxer.getSceneNode()->setVisible(false);
	// The clip starts at 0 of 3 rounds, so the 3 read below can only come from a reload. The
	// hidden model lets that reload take effect at once, without an animation.
	Weapon* fists = arm(boxer, 1, 0, 3);
	boxer.giveWeaponByIndex(7);
	EXPECT_EQ(boxer.weapon, fists) << "a held type-1 object stays in the hands";
	EXPECT_EQ(fists->getRoundsInClip(), 3) << "and is reloaded";
	EXPECT_EQ(boxer.weaponIndex, 7);

	// Any other weapon goes; a new one comes from the index (none without its template).
	Character& shooter = settled();
	auto* pistol = new Weapon();
	pistol->setType(3);
	shooter.weapon = pistol;
	shooter.giveWeaponByIndex(7);
	EXPECT_NE(shooter.weapon, pistol);
	// Without a template the pointer is null, which delete accepts. Otherwise the new weapon
	// belongs to neither the vector nor an inventory, so the test frees it.
	delete shooter.weapon;
	shooter.weapon = nullptr;
}

TEST_F(CharacterWeaponUse, AReloadWaitsWhileTheReloadOrAnotherUpperClipPlays)
{
	Character& shooter = settled();
	Weapon* w = arm(shooter, 3, 0);
	shooter.reload();
	ASSERT_TRUE(shooter.animation.isPlayingUpper(kReload));
	EXPECT_EQ(shooter.coverFound, 1) << "the cover update hears of the reload";
	EXPECT_EQ(w->getRoundsInClip(), 0) << "the rounds move when the reload animation ends";

	// Cleared so that a second reload that got through would show by setting it to 1 again.
	shooter.coverFound = 0;
	shooter.reload();
	EXPECT_EQ(shooter.coverFound, 0) << "a reload while 121 plays does nothing";

	// Off screen the clip fills at once.
	shooter.getSceneNode()->setVisible(false);
	// No time has passed, so 121 is still on the upper layer. Being off screen is therefore
	// decided before the wait for a running reload.
	shooter.reload();
	EXPECT_EQ(w->getRoundsInClip(), 5);
}

TEST_F(CharacterWeaponUse, RaisingTheWeaponWaitsForTheReloadAndAVehicleTransition)
{
	struct SCase
	{
		const char* what;
		bool reloading;
		std::uint32_t flags;
		bool raised;
	};
	const SCase cases[] = {
		{"on foot", false, 0, true},
		{"while the reload plays", true, 0, false},
		{"getting into a vehicle", false, Character::kFlagVehicleTransition, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Character& who = settled();
		arm(who, 3);
		if (c.reloading)
			who.reload();
		// The whole flag word is replaced, so the first two cases run with no flag set and only
		// the third has the vehicle transition.
		who.flags = c.flags;
		who.raiseWeapon();
		EXPECT_EQ(who.animation.isPlayingUpper(kAimPose), c.raised);
	}
}

TEST_F(CharacterWeaponUse, StoppingTheAttackClearsTheUpperBodyButNotAReload)
{
	for (const int upper : {kAimPose, kReload})
	{
		SCOPED_TRACE(upper);
		Character& who = settled();
		arm(who, 3);
		who.playAnimation(3, 1.0f, 0, 0, 125);
		who.playAnimation(upper, 1.0f, 0, 0, 125);
		ASSERT_TRUE(who.animation.isPlayingUpper(upper));
		// The three fields get values other than 0 so that their reset is visible. They are
		// cleared in both cases: a running reload keeps its clip but not the attack's timers.
		who.lastAttackTime = 4000;
		who.lastFireTime = 4500;
		who.comboFinished = 1;
		who.stopAttackAndResetFireTime();
		EXPECT_EQ(upperPlays(who, upper), upper == kReload);
		EXPECT_EQ(who.lastAttackTime, 0);
		EXPECT_EQ(who.lastFireTime, 0);
		EXPECT_EQ(who.comboFinished, 0);
	}
}

TEST_F(CharacterWeaponUse, AThrowReleasesAtTheTopOfTheSwing)
{
	Character& thrower = settled();
	Weapon* grenade = arm(thrower, 12);
	// Heights are measured from the character's position, so the stored throwOffset is the
	// weapon's distance from it and not a world coordinate.
	const vector3df feet = thrower.getPosition();
	grenade->setPosition(feet + vector3df(0.0f, 0.0f, 100.0f));
	thrower.attack(true);
	ASSERT_TRUE(thrower.animation.isPlayingUpper(kShot));
	EXPECT_EQ(thrower.throwPending, 1);
	EXPECT_EQ(thrower.firePending, 0) << "a thrown weapon waits for the release";
	EXPECT_FLOAT_EQ(thrower.throwOffset.Z, 100.0f);

	// Each height is above the one before, starting from the 100 stored by attack, so the swing
	// still counts as rising and the throw stays pending.
	for (const float z : {120.0f, 140.0f, 150.0f})
	{
		grenade->setPosition(feet + vector3df(0.0f, 0.0f, z));
		thrower.updateThrow();
		EXPECT_EQ(thrower.firePending, 0) << "the hand still rises at " << z;
	}
	// 145 is below the last 150, which ends the rise and marks the shot. The offset kept is the
	// current 145, not the highest value reached.
	grenade->setPosition(feet + vector3df(0.0f, 0.0f, 145.0f));
	thrower.updateThrow();
	EXPECT_EQ(thrower.firePending, 1) << "the hand sinks: the top is passed";
	EXPECT_EQ(thrower.throwPending, 0);
	EXPECT_FLOAT_EQ(thrower.throwOffset.Z, 145.0f);

	// A swing that never sinks is released when its clip ends.
	Character& lobber = settled();
	Weapon* molotov = arm(lobber, 13);
	molotov->setPosition(lobber.getPosition() + vector3df(0.0f, 0.0f, 100.0f));
	lobber.attack(true);
	// The weapon stays at 100, so no drop in height ever occurs; the finished clip is the second
	// condition that releases the throw.
	finishLayers(lobber);
	lobber.updateThrow();
	EXPECT_EQ(lobber.firePending, 1);
}

TEST_F(CharacterWeaponUse, CoverHoldsTheShotUntilTheStepOutHasFinished)
{
	Character& who = settled();
	arm(who, 3);
	who.coverState = Character::kInCover;
	who.playAnimation(86, 1.0f, 0, 0, 125);
	who.raiseWeapon();
	ASSERT_TRUE(who.animation.isPlaying(87)) << "the step out of cover";
	// Unlike the attack on foot, this one marks the shot while the animation is still running. The
	// waiting moves to updatePendingFire, which keeps the mark until canFireNow agrees.
	who.attack(false);
	EXPECT_EQ(who.firePending, 1) << "in cover the request marks the shot at once";
	who.updatePendingFire();
	EXPECT_EQ(who.firePending, 1) << "the gate waits for the step out";
	EXPECT_EQ(who.lastFireTime, 0);
	finishLayers(who);
	EXPECT_TRUE(who.canFireNow());
	who.updatePendingFire();
	EXPECT_EQ(who.lastFireTime, 5000);
	who.coverState = 0;
}

TEST_F(CharacterWeaponUse, TheWeaponStateStepRaisesARequestedFirearmAndReloadsAnEmptyClip)
{
	Character& who = settled();
	Weapon* w = arm(who, 3, 0);
	// Hidden, so the reload fills the clip within the call and the result can be read without
	// playing 121.
	who.getSceneNode()->setVisible(false);
	who.reloadOrHolster();
	EXPECT_EQ(w->getRoundsInClip(), 5) << "an empty clip with ammunition left reloads";
	EXPECT_FALSE(who.animation.isPlayingUpper(kAimPose)) << "no attack was requested";

	who.getSceneNode()->setVisible(true);
	// A non-zero attack time stands for a requested attack. It was 0 in the first half, which is
	// why the same call did not raise the weapon there.
	who.lastAttackTime = 4000;
	who.reloadOrHolster();
	EXPECT_TRUE(who.animation.isPlayingUpper(kAimPose));

	// A melee weapon is not raised.
	Character& batter = settled();
	arm(batter, 2);
	batter.lastAttackTime = 4000;
	batter.reloadOrHolster();
	EXPECT_FALSE(batter.animation.isPlayingUpper(kAimPose));
}

TEST_F(CharacterWeaponUse, AnNpcsCarriedWeaponIsMadeAgainAndItsHandsEmptied)
{
	NPC npc;
	lumora::scene::ISceneNode* hands[2] = {new lumora::scene::CEmptySceneNode(), new lumora::scene::CEmptySceneNode()};
	for (lumora::scene::ISceneNode* hand : hands)
	{
		auto* old = new lumora::scene::CEmptySceneNode();
		hand->addChild(old);
		// The hand keeps its own reference to the child, so the test gives up the one it got from
		// new. Emptying the hand then releases the last one.
		old->drop();
	}
	npc.rightHandWeaponNode = hands[0];
	npc.leftHandWeaponNode = hands[1];
	npc.weapon = new Weapon();
	npc.weaponIndex = 0;
	npc.equipCarriedWeapon();
	EXPECT_EQ(npc.weapon, nullptr) << "the old weapon goes; index 0 makes none";
	for (lumora::scene::ISceneNode* hand : hands)
	{
		EXPECT_TRUE(hand->getChildren().empty()) << "the hands hold nothing of the old gun";
		hand->drop();
	}
	// The test has just dropped both hands, and the NPC is destroyed after this point, so it must
	// not keep pointers to them.
	npc.rightHandWeaponNode = nullptr;
	npc.leftHandWeaponNode = nullptr;
}

TEST_F(CharacterWeaponUse, TheControlsReachTheCharacter)
{
	Character& who = settled();
	Weapon* grenade = arm(who, 12);
	grenade->setPosition(who.getPosition() + vector3df(0.0f, 0.0f, 100.0f));
	// The last argument separates press from release: 0 stamps the attack without starting the
	// throw, and 1 starts the swing.
	ControlActions::attack(who, 0);
	EXPECT_EQ(who.lastAttackTime, 5000);
	EXPECT_EQ(who.throwPending, 0) << "a press only requests the attack";
	ControlActions::attack(who, 1);
	EXPECT_EQ(who.throwPending, 1) << "the release throws";

	Character& flamer = settled();
	arm(flamer, 10);
	flamer.fireLoopStopped = 0;
	ControlActions::stopFiringLoop(flamer);
	EXPECT_EQ(flamer.fireLoopStopped, 1);
	ControlActions::fireWeapon(flamer, 0);
	EXPECT_EQ(flamer.lastFireTime, 5000);
}

TEST_F(CharacterWeaponUse, AShotAlertsEveryActiveTypeEightCharacterUnlessTheCameraFires)
{
	struct SCase
	{
		int type;
		bool alerts;
	};
	for (const SCase c : {SCase{3, true}, SCase{15, false}})
	{
		SCOPED_TRACE(c.type);
		// The manager is created and destroyed once per case, so characters listed for the first
		// weapon cannot hear the second.
		GameObjectManager* objects = GameObjectManager::createInstance();
		auto listed = [objects](int category, int list) {
			auto* who = new Character();
			who->setCategory(category);
			objects->addObject(who, list);
			return who;
		};
		Character* listener = listed(8, GameObjectManager::kActive);
		Character* other = listed(9, GameObjectManager::kActive);
		Character* asleep = listed(8, GameObjectManager::kInactive);
		// A plain LevelObject that shares category 8 with the listener: the alert has to get past
		// it in the active list without treating it as a character.
		auto* prop = new LevelObject();
		prop->setCategory(8);
		objects->addObject(prop, GameObjectManager::kActive);

		Character& shooter = settled();
		shooter.getSceneNode()->setVisible(false);
		Weapon* w = arm(shooter, c.type);
		shooter.fireWeapon(0);
		// Proves that a shot took place in both cases, so an unalerted listener for type 15 means
		// a silent shot and not a missing one.
		ASSERT_EQ(w->getLastShotTime(), 5000u) << "the weapon fired";
		EXPECT_EQ(listener->alertedByGunfire, c.alerts ? 1 : 0);
		EXPECT_EQ(other->alertedByGunfire, 0) << "only object type 8 hears it";
		EXPECT_EQ(asleep->alertedByGunfire, 0) << "only the active list";
		EXPECT_EQ(shooter.lastFireTime, 5000);
		GameObjectManager::destroyInstance();
	}
}

TEST_F(CharacterWeaponUse, TheLoopingFireSpendsItsLastShotAndACutSceneStopsIt)
{
	Character& flamer = settled();
	flamer.getSceneNode()->setVisible(false);
	// A single round is loaded, so one call of updateLoopingFire is enough to reach the end of the
	// clip.
	arm(flamer, 10, 1);
	flamer.fireLoopStopped = 0;
	flamer.fireLoopFlag = 1;
	flamer.updateLoopingFire();
	EXPECT_EQ(flamer.lastFireTime, 5000) << "the clip's last shot is fired";
	EXPECT_FALSE(sounds.played().empty()) << "and heard";
	EXPECT_EQ(flamer.fireLoopStopped, 0);

	ScriptManager::getInstance()->inCinematic = true;
	flamer.updateLoopingFire();
	// Reset straight after the call and before the checks, because the script manager is shared
	// with other tests and TearDown leaves this flag alone.
	ScriptManager::getInstance()->inCinematic = false;
	EXPECT_EQ(flamer.fireLoopStopped, 1) << "a cut-scene stops the fire";
	EXPECT_EQ(flamer.fireLoopFlag, 0);

	// Other weapons have no looping fire.
	Character& shooter = settled();
	arm(shooter, 3, 1);
	shooter.fireLoopStopped = 0;
	shooter.updateLoopingFire();
	EXPECT_EQ(shooter.lastFireTime, 0);
}

} // namespace characterweaponusetest
