// The fire gate, the clip and the hitscan pellets of a weapon.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/ScopeFlash.h"
#include "fixtures/LogCapture.h"
#include "game/weapons/WeaponTestWorld.h"
#include "game/world/SceneNodeManagerFixture.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace weaponfiretest
{
using lumora::core::vector3df;
using weapontest::gun;

class WeaponFire : public weapontest::WeaponWorld
{
protected:
	// The caller owns the returned reference and has to drop it once the node is handed over.
	static lumora::scene::ISceneNode* nodeAt(const vector3df& at)
	{
		auto* node = new lumora::scene::CEmptySceneNode();
		node->setPosition(at);
		node->updateAbsolutePosition(false);
		return node;
	}
	//! Gives the weapon a left gun at +50 y (its own place at -50 y) and two hidden flashes.
	void twoGuns(Weapon* w)
	{
		w->setPosition(vector3df(0, -50, 0));
		lumora::scene::ISceneNode* nodes[3] = {nodeAt(vector3df(0, 50, 0)), nodeAt({}), nodeAt({})};
		// Both flashes start hidden, so a visible one afterwards can only come from a shot.
		nodes[1]->setVisible(false);
		nodes[2]->setVisible(false);
		w->setModelNodes(nodes[0], nodes[1], nodes[2]);
		for (lumora::scene::ISceneNode* node : nodes)
			node->drop();
	}
	void at(std::uint32_t ms) { lumora::os::Timer::setTime(ms); }
};

// The interval is 1000 / (rate x factor) ms: 500 at rate 2, and 250 with a factor of 2. A fixed
// rate leaves the factor out, and a factor of 0 or below counts as 1, so it neither stops the
// weapon nor divides by zero.
TEST_F(WeaponFire, TheGateKeepsTheRateWhateverTheFactor)
{
	struct SCase
	{
		const char* what;
		float factor;
		bool fixedRate;
		std::uint32_t after;
		bool accepted;
	};
	const SCase cases[] = {
		{"499 ms at 2 a second is too soon", 1.0f, false, 499, false},
		{"500 ms is the interval", 1.0f, false, 500, true},
		{"a factor of 2 halves the interval", 2.0f, false, 250, true},
		{"and 249 ms is still too soon", 2.0f, false, 249, false},
		{"a fixed rate ignores the factor", 2.0f, true, 250, false},
		{"a factor of 0 keeps the weapon's rate", 0.0f, false, 499, false},
		{"and does not stop it", 0.0f, false, 500, true},
		{"a negative factor too", -3.0f, false, 500, true},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		SWeaponRecord record = gun(3);
		record.fireRate = 2;
		record.fixedRate = c.fixedRate;
		// A new weapon for each row keeps the last shot time of the previous row out of the gate.
		Weapon* w = held(record);
		holder.fireRateFactor = c.factor;
		at(10000);
		ASSERT_TRUE(w->fire(&holder, 0));
		at(10000 + c.after);
		// Asked before fire, because an accepted shot restarts the gate and the same question
		// would then be refused.
		EXPECT_EQ(w->canFire(c.factor), c.accepted);
		EXPECT_EQ(w->fire(&holder, 0), c.accepted);
	}
}

// A record with no pellets, rate or clip still gives a weapon object, but an unusable one: it
// refuses to fire and makes neither trace nor sound. Too many pellets are logged as well, yet that
// weapon stays able to fire.
TEST_F(WeaponFire, RecordsThatCannotFireAreKeptAndLogged)
{
	struct SCase
	{
		const char* what;
		int pellets, fireRate, clipSize;
	};
	const SCase cases[] = {
		{"no pellets", 0, 4, 12},
		{"no fire rate", 1, 0, 12},
		{"a negative fire rate", 1, -2, 12},
		{"no clip", 1, 4, 0},
		{"a negative clip", 1, 4, -5},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		LogCapture log;
		SWeaponRecord record = gun(3);
		record.pellets = c.pellets;
		record.fireRate = c.fireRate;
		record.clipSize = c.clipSize;
		record.damage = 80;
		Weapon* w = held(record);
		EXPECT_FALSE(w->isUsable());
		EXPECT_TRUE(log.contains("weapon metatype"));
		// Without pellets there is nothing to divide the damage among, so 0 is expected; with one
		// pellet the full 80 remains.
		EXPECT_EQ(w->getDamage(), c.pellets > 0 ? 80 : 0);
		EXPECT_FALSE(w->canFire(1.0f));
		EXPECT_FALSE(w->fire(&holder, 0));
		EXPECT_TRUE(shots().empty());
		EXPECT_TRUE(sounds.calls.empty());
	}

	LogCapture log;
	SWeaponRecord swarm = gun(6);
	// Every pellet is traced on its own, so an uncapped count would keep one shot busy for two
	// billion traces.
	swarm.pellets = 2000000000;
	Weapon* w = held(swarm);
	EXPECT_TRUE(log.contains("weapon metatype"));
	ASSERT_TRUE(w->fire(&holder, 0));
	EXPECT_EQ(shots().size(), static_cast<std::size_t>(Weapon::kMaxPellets)) << "a shot stays bounded";
}

// The empty clip is looked at only after the gate has let the shot through. Such a refusal sets
// the last shot time, while a refusal by the gate itself does not: 20999 is refused and 21000
// still fires, 500 ms after 20500.
TEST_F(WeaponFire, ThePlayersEmptyClipClicksOnceAndRestartsTheGate)
{
	holder.setCategory(Character::kPlayerCategory);
	SWeaponRecord record = gun(3);
	record.fireRate = 2;
	Weapon* w = held(record);
	w->setRoundsInClip(0);
	// The click sounds only while this flag is set, and the refused shot clears it.
	w->setDryFirePending(true);
	at(20000);
	EXPECT_FALSE(w->fire(&holder, 0));
	EXPECT_EQ(sounds.played(), std::vector<int>{260});
	EXPECT_FALSE(w->isDryFirePending());
	EXPECT_EQ(w->getLastShotTime(), 20000u);

	at(20500);
	EXPECT_FALSE(w->fire(&holder, 0)) << "still empty";
	EXPECT_EQ(sounds.played().size(), 1u) << "the click was spent";

	w->setRoundsInClip(5);
	at(20999);
	EXPECT_FALSE(w->fire(&holder, 0)) << "the refused shot at 20500 restarted the gate";
	at(21000);
	EXPECT_TRUE(w->fire(&holder, 0));
	EXPECT_EQ(w->getRoundsInClip(), 4);
	EXPECT_TRUE(shots().size() == 1);
}

// An empty clip does not stop a holder outside the player category. The count goes from 0 to -1 on
// the first shot and is held there, instead of falling to -2 and -3.
TEST_F(WeaponFire, ANonPlayerFiresOnWithItsClipAtMinusOne)
{
	Weapon* w = held(gun(3));
	w->setRoundsInClip(0);
	for (int shot = 0; shot < 3; ++shot)
	{
		at(10000 + 1000 * shot);
		EXPECT_TRUE(w->fire(&holder, 0)) << shot;
		EXPECT_EQ(w->getRoundsInClip(), -1);
	}
	EXPECT_EQ(shots().size(), 3u);
}

// Type 5 fires one gun per pull, its own first, so three pulls give -50, 50, -50 and cost 3 of 12
// rounds. Type 8 fires both guns on each pull, which makes six rows and costs 6 rounds.
TEST_F(WeaponFire, TwoGunWeaponsAlternateOrFireBoth)
{
	struct SCase
	{
		int type;
		std::vector<float> origins; //!< y of every shot row over three trigger pulls
	};
	const SCase cases[] = {
		{5, {-50, 50, -50}},
		{8, {-50, 50, -50, 50, -50, 50}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.type);
		SWeaponRecord record = gun(c.type);
		record.dual = true;
		Weapon* w = held(record);
		twoGuns(w);
		std::vector<float> origins;
		for (int pull = 0; pull < 3; ++pull)
		{
			at(10000 + 1000 * pull);
			ASSERT_TRUE(w->fire(&holder, 0));
			// Checked after the first pull only, while the left gun of type 5 has not fired yet.
			if (pull == 0)
			{
				EXPECT_TRUE(w->getFlashNode()->isVisible());
				EXPECT_EQ(w->getLeftFlashNode()->isVisible(), c.type == 8);
			}
		}
		for (const WeaponEvents::SShot& s : shots())
			origins.push_back(s.from.Y);
		EXPECT_EQ(origins, c.origins);
		EXPECT_EQ(w->getRoundsInClip(), 12 - static_cast<int>(c.origins.size()));
	}
}

// The 80 damage is split over 8 pellets, 10 each. The wall's box reaches 500 units either way from
// x = 600, so its near face is at x = 100 and is wide enough that a spread of 20 degrees cannot
// miss it.
TEST_F(WeaponFire, EveryPelletHasItsShareItsSpreadAndItsTrace)
{
	weapontest::Target wall;
	wall.setName("Wall");
	box(vector3df(600, 0, 0), 500, &wall);
	SWeaponRecord record = gun(6);
	record.pellets = 8;
	record.damage = 80;
	record.spreadAngle = 20;
	Weapon* w = held(record);
	// Seeds the C library's generator, so the spread draws repeat from run to run.
	std::srand(3);
	ASSERT_TRUE(w->fire(&holder, 0));
	const std::vector<WeaponEvents::SShot> rows = shots();
	ASSERT_EQ(rows.size(), 8u);
	ASSERT_EQ(wall.hits.size(), 8u);
	for (const weapontest::Target::SHit& hit : wall.hits)
	{
		EXPECT_EQ(hit.amount, 10);
		EXPECT_EQ(hit.kind, 0);
		EXPECT_EQ(hit.source, &holder);
	}
	// Counts neighbouring traces that end more than 0.01 apart. There are 7 pairs, and one may
	// coincide by chance.
	int distinct = 0;
	for (std::size_t i = 0; i < rows.size(); ++i)
	{
		EXPECT_EQ(rows[i].hit, "Wall");
		EXPECT_NEAR(rows[i].to.X, 100.0f, 0.5f) << "the wall's face";
		distinct += i > 0 && (rows[i].to - rows[i - 1].to).getLength() > 0.01f;
	}
	EXPECT_GE(distinct, 6) << "each pellet draws its own spread";
}

// The box's near face is at 3000 - 100 = 2900. Ranges of 100 and 1000 stop short of it and the
// trace is drawn to 7500; a range of 20000 reaches it and the trace ends on the face.
TEST_F(WeaponFire, AMissTraces7500UnitsWhateverTheRange)
{
	weapontest::Target far;
	far.setName("Far");
	box(vector3df(3000, 0, 0), 100, &far);
	for (int range : {100, 1000, 20000})
	{
		SCOPED_TRACE(range);
		SWeaponRecord record = gun(3);
		record.range = range;
		Weapon* w = held(record);
		ASSERT_TRUE(w->fire(&holder, 0));
		const std::vector<WeaponEvents::SShot> rows = shots();
		ASSERT_EQ(rows.size(), 1u);
		if (range < 2900)
		{
			EXPECT_EQ(rows[0].hit, "-");
			EXPECT_NEAR(rows[0].to.X, 7500.0f, 0.01f);
		}
		else
		{
			EXPECT_EQ(rows[0].hit, "Far") << "within range the trace ends on the hit";
			EXPECT_NEAR(rows[0].to.X, 2900.0f, 0.5f);
		}
	}
}

// The weapon points along +X, where nothing stands, so both hits depend on the holder's target.
// The line from the origin to the bone at (0, -600, 40) meets the box's face at y = -550, where z
// is 40 x 550 / 600 = 36.7.
TEST_F(WeaponFire, PelletsAimAtTheHoldersTarget)
{
	weapontest::Target post;
	post.setName("Post");
	box(vector3df(0, 600, 0), 50, &post);
	weapontest::TargetCharacter thug;
	thug.setName("Thug");
	thug.setCategory(8);
	box(vector3df(0, -600, 0), 50, &thug);
	// Placed 40 above the thug's own position, so aiming at the position would give z = 0 and fail
	// the check below.
	auto* root = new lumora::scene::CEmptySceneNode();
	root->setPosition(vector3df(0, -600, 40));
	root->updateAbsolutePosition(false);
	thug.animation.rootBone = root;

	// The blood spray's model, so the spray shows where it goes.
	scenenodecache::CacheWorld effects({"p_blood_00.bdae"});
	at(10000);
	Weapon* w = held(gun(3));
	holder.target = &post;
	ASSERT_TRUE(w->fire(&holder, 0));
	holder.target = &thug;
	// Two seconds later, so the gate of the same weapon has opened again.
	at(12000);
	ASSERT_TRUE(w->fire(&holder, 0));
	const std::vector<WeaponEvents::SShot> rows = shots();
	ASSERT_EQ(rows.size(), 2u);
	EXPECT_EQ(rows[0].hit, "Post");
	EXPECT_NEAR(rows[0].to.Y, 550.0f, 0.5f);
	EXPECT_EQ(rows[1].hit, "Thug") << "a character is aimed at by its root bone";
	EXPECT_NEAR(rows[1].to.Y, -550.0f, 0.5f);
	EXPECT_NEAR(rows[1].to.Z, 36.7f, 0.5f);
	EXPECT_EQ(post.hits.size(), 1u);
	EXPECT_EQ(thug.hits.size(), 1u);
	std::vector<vector3df> sprays;
	// Only visible instances count; a cached model that is not playing stays hidden.
	for (int i = 0; i < effects.cache->getResourceCount(); ++i)
		for (const SModelInstance* instance : effects.cache->getResource(i)->instances)
			if (instance->node->isVisible())
				sprays.push_back(instance->node->getAbsolutePosition());
	ASSERT_EQ(sprays.size(), 1u) << "only the character bleeds";
	EXPECT_NEAR(sprays[0].X, 0.0f, 0.5f);
	EXPECT_NEAR(sprays[0].Y, -550.0f, 0.5f) << "where it was hit";
	EXPECT_NEAR(sprays[0].Z, 36.7f, 0.5f);
	// The holder belongs to the fixture and outlives these local targets, so its pointer is
	// cleared before they go.
	holder.target = nullptr;
	thug.animation.rootBone = nullptr;
	root->drop();
}

// The clip works as a picture counter here: a shot takes it from 3 to 4. The shutter is still
// closed after exactly 250 ms and opens with the next millisecond.
TEST_F(WeaponFire, TheCameraWeaponAddsAPictureClosesTheShutterAndSpendsNothing)
{
	// The HUD has to exist before the shot, because firing starts the flash on its overlay.
	CHudManager::create()->init();
	ScopeFlash* shutter = CHudManager::getInstance()->getScopeOverlay();
	ASSERT_NE(shutter, nullptr);
	Weapon* w = held(gun(15));
	w->setRoundsInClip(3);
	at(30000);
	ASSERT_TRUE(w->fire(&holder, 0));
	EXPECT_EQ(w->getRoundsInClip(), 4);
	EXPECT_TRUE(shots().empty());
	EXPECT_EQ(sounds.played(), std::vector<int>{218});
	EXPECT_TRUE(shutter->isFlashing());
	shutter->update(250.0);
	EXPECT_TRUE(shutter->isFlashing()) << "closed for 250 ms";
	shutter->update(1.0);
	EXPECT_FALSE(shutter->isFlashing());
	CHudManager::destroy();
}

// The flag is static, so it is shared by all weapons, and the first shot uses it up. That shot
// leaves the flash hidden, the next one shows it, and after both the clip still holds 12.
TEST_F(WeaponFire, TheMountedGunSkipsOneFlashAfterTheFlagAndSpendsNoRounds)
{
	Weapon* w = held(gun(4));
	lumora::scene::ISceneNode* flash = nodeAt({});
	flash->setVisible(false);
	w->setModelNodes(nullptr, flash, nullptr);
	flash->drop();
	Weapon::setSkipNextVehicleGunFlash(true);
	ASSERT_TRUE(w->fire(&holder, 0));
	EXPECT_FALSE(w->getFlashNode()->isVisible());
	EXPECT_FALSE(Weapon::getSkipNextVehicleGunFlash());
	at(11000);
	ASSERT_TRUE(w->fire(&holder, 0));
	EXPECT_TRUE(w->getFlashNode()->isVisible());
	EXPECT_EQ(w->getRoundsInClip(), 12);
}

} // namespace weaponfiretest

namespace weaponfiretest
{

//! A holder whose view is the scope's: it aims through the camera.
class ScopedHolder : public Character
{
public:
	bool isBusyExternally() override { return true; }
};

// The camera looks diagonally, so the 7500 units split into 7500 / sqrt(2) = 5303.3 on X and on Y
// while Z stays at 200. The record's spread of 40 degrees would push the end far outside these
// tolerances if it were applied.
TEST_F(WeaponFire, AHolderAtTheScopeShootsAlongTheCameraWithoutSpreadOrFlash)
{
	ScopedHolder sniper;
	sniper.setCategory(8);
	camera->setPosition(vector3df(0, 0, 200));
	camera->setTarget(vector3df(100, 100, 200));
	camera->updateAbsolutePosition(false);
	SWeaponRecord record = gun(14);
	record.spreadAngle = 40;
	Weapon* w = weaponOf(record);
	lumora::scene::ISceneNode* flash = nodeAt({});
	flash->setVisible(false);
	w->setModelNodes(nullptr, flash, nullptr);
	flash->drop();
	sniper.weapon = w;
	ASSERT_TRUE(w->fire(&sniper, 0));
	sniper.weapon = nullptr;
	const std::vector<WeaponEvents::SShot> rows = shots();
	ASSERT_EQ(rows.size(), 1u);
	EXPECT_EQ(rows[0].from, vector3df(0, 0, 200));
	const float along = 7500.0f / std::sqrt(2.0f);
	EXPECT_NEAR(rows[0].to.X, along, 0.05f);
	EXPECT_NEAR(rows[0].to.Y, along, 0.05f);
	EXPECT_NEAR(rows[0].to.Z, 200.0f, 0.01f);
	EXPECT_FALSE(w->getFlashNode()->isVisible());
}

// Only the car replaces the origin and direction of the shot. The ride stands at x = 500, so a
// shot from the weapon's own place, at 0, cannot be mistaken for one from the vehicle.
TEST_F(WeaponFire, ASeatedHolderShootsFromItsVehicleUnlessItRidesABikeOrBoat)
{
	struct SCase
	{
		const char* what;
		int category;
		vector3df from, to;
	};
	// A vehicle without a model faces -Y; the weapon without one points along +X.
	const SCase cases[] = {
		{"a car: 100 up from the car along its facing", 3, {500, 0, 100}, {500, -7500, 100}},
		{"a motorbike: the weapon's own", 4, {0, 0, 0}, {7500, 0, 0}},
		{"a boat: the weapon's own", 5, {0, 0, 0}, {7500, 0, 0}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		LevelObject ride;
		ride.setCategory(c.category);
		ride.setPosition(vector3df(500, 0, 0));
		holder.vehicle = &ride;
		holder.flags = Character::kPassengerFlag;
		Weapon* w = held(gun(3));
		ASSERT_TRUE(w->fire(&holder, 0));
		const std::vector<WeaponEvents::SShot> rows = shots();
		ASSERT_EQ(rows.size(), 1u);
		EXPECT_EQ(rows[0].from, c.from);
		EXPECT_NEAR((rows[0].to - c.to).getLength(), 0.0f, 0.05f);
		// The ride ends with this pass of the loop, so the holder must let go of it first.
		holder.vehicle = nullptr;
		holder.flags = 0;
	}
}

// Both weapons name the same missing files, so the second attempt shows that a path is reported
// once and not once per weapon.
TEST_F(WeaponFire, AMissingGunOrFlashModelIsLoggedOnceAndLeftOut)
{
	LogCapture log;
	SWeaponRecord record = gun(3);
	record.muzzleFlashModel = "./no_such_flash.bdae";
	for (int i = 0; i < 2; ++i)
	{
		SLevelObjectRecord head;
		head.type = 7;
		head.model = "./no_such_gun.bdae";
		auto* w = new Weapon();
		w->initFromRecord(head, record);
		made.push_back(w);
		EXPECT_EQ(w->getSceneNode(), nullptr);
		EXPECT_EQ(w->getFlashNode(), nullptr);
		EXPECT_TRUE(w->isUsable());
	}
	auto* parent = new lumora::scene::CEmptySceneNode();
	for (int i = 0; i < 2; ++i)
	{
		// Starts as a non-null node, so the null found afterwards proves that the call wrote it.
		lumora::scene::ISceneNode* flash = parent;
		lumora::scene::ITimelineController* timeline = nullptr;
		made.back()->loadMuzzleFlash("./no_such_flash.bdae", parent, flash, timeline);
		EXPECT_EQ(flash, nullptr);
		EXPECT_EQ(timeline, nullptr);
	}
	parent->drop();
	int gunLines = 0, flashLines = 0;
	for (const LogCapture::SLine& line : log.lines())
	{
		gunLines += line.text.find("no_such_gun") != std::string::npos;
		flashLines += line.text.find("no_such_flash") != std::string::npos;
	}
	EXPECT_EQ(gunLines, 1);
	EXPECT_EQ(flashLines, 1);
	// The shot and its sound still happen.
	EXPECT_TRUE(made.back()->fire(&holder, 0));
	EXPECT_EQ(sounds.played(), std::vector<int>{215});
}

} // namespace weaponfiretest
