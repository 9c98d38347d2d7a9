// Melee combos, knock-downs and the reach of a strike, over a skeleton whose strikes last 300 ms
// and share one clip as the sample town's do. The strikers that press are the player: the others
// press by chance.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponRecord.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/PhysicAttributes.h"
#include "game/animation/SkeletonRig.h"
#include "lumora/os/Timer.h"
#include "physics/b2Body.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace charactermeleetest
{
using lumora::core::vector3df;

// Clips: idle and stance loop; the strike, the finishing move, the fall and getting up last 300 ms.
enum E_CLIP
{
	EC_IDLE,
	EC_STANCE,
	EC_PUNCH,
	EC_FINISH,
	EC_FALL,
	EC_GET_UP,
	EC_COUNT
};
constexpr int kStart = 10000;
constexpr int kFrameMs = 16;

inline std::vector<SClipLayout> clips()
{
	return {{"idle", 0, 1000}, {"stance", 0, 1000}, {"punch", 0, 300}, {"finish", 0, 300}, {"fall", 0, 300}, {"getup", 0, 300}};
}

//! Description 1 + clip for each clip (entries below 1 count as missing); every strike and both
//! knock-downs name the punch, the finishing moves the finish.
inline std::string descriptionBytes()
{
	std::vector<animation_tables::SDescription> out(1);
	for (int clip = 0; clip < EC_COUNT; ++clip)
	{
		animation_tables::SDescription d;
		d.Clip = clip;
		d.Loop = clip == EC_IDLE || clip == EC_STANCE;
		d.Kind = 2;
		out.push_back(d);
	}
	return animation_tables::descriptionFile(out);
}

inline std::string setBytes(bool withStrikes)
{
	animation_tables::SSet set;
	set.Entries.emplace_back(83, 1 + EC_IDLE);
	set.Entries.emplace_back(1, 1 + EC_STANCE);
	set.Entries.emplace_back(103, 1 + EC_PUNCH);
	set.Entries.emplace_back(74, 1 + EC_FALL);
	set.Entries.emplace_back(73, 1 + EC_GET_UP);
	if (withStrikes)
	{
		for (int id : {110, 111, 112, 13, 14, 15, 38, 39})
			set.Entries.emplace_back(id, 1 + EC_PUNCH);
		for (int id : {113, 114, 115})
			set.Entries.emplace_back(id, 1 + EC_FINISH);
	}
	animation_tables::SSet bare;
	bare.Entries.emplace_back(83, 1 + EC_IDLE);
	bare.Entries.emplace_back(1, 1 + EC_STANCE);
	return animation_tables::setFile({set, bare});
}

//! A character that writes down the blows it takes (with the striker's step) and the sounds it makes.
template <class Base> class Struck : public Base
{
public:
	struct SHit
	{
		int amount;
		int kind;
		int step;
		int atMs;
	};
	int applyDamage(int amount, int kind, LevelObject* source) override
	{
		auto* striker = dynamic_cast<Character*>(source);
		hits.push_back({amount, kind, striker != nullptr ? striker->comboStep : -9,
						static_cast<int>(lumora::os::Timer::getTime()) - kStart});
		return 1;
	}
	int playSoundEffect(int id) override
	{
		sounds.push_back(id);
		return 0;
	}
	std::vector<SHit> hits;
	std::vector<int> sounds;
};

//! The player with the weapon in its hand rather than from an inventory.
class Fighter : public Player
{
public:
	Weapon* getWeapon() override { return weapon; }
};

//! A player that writes down its area strikes.
class AreaStriker : public Fighter
{
public:
	struct SArea
	{
		vector3df center;
		vector3df direction;
		float radius;
		float cone;
		int damage;
	};
	void damageInRadius(LevelObject*, const vector3df* center, const vector3df* direction, float radius, float cone,
						std::int32_t damage) override
	{
		areas.push_back({*center, *direction, radius, cone, damage});
	}
	std::vector<SArea> areas;
};

class Melee : public ::testing::Test
{
protected:
	void SetUp() override
	{
		lumora::os::Timer::stopTimer();
		lumora::os::Timer::setTime(kStart);
		now = 0;
	}
	void TearDown() override
	{
		for (auto& body : bodies)
			body->character->weapon = nullptr;
		bodies.clear();
		Player::currentPlayer = nullptr;
		lumora::os::Timer::startTimer();
	}

	struct SBody
	{
		skeletonrig::SRootHold held;
		std::unique_ptr<Character> character;
	};
	//! A character over the rig at the point, idle, with set 0 (strikes) or set 1 (none).
	template <class T = Character> T& add(const vector3df& at, int set = 0)
	{
		bodies.push_back(std::make_unique<SBody>());
		SBody& body = *bodies.back();
		auto owned = std::make_unique<T>();
		T& who = *owned;
		body.character = std::move(owned);
		rig.bind(body.held, who, "hips", true);
		who.animation.table.clear();
		AnimationManager::getInstance()->overlaySet(who.animation.table, set);
		who.setCategory(8);
		who.setPosition(at);
		who.getSceneNode()->updateAbsolutePosition(false);
		who.playAnimation(83, 1.0f, 0, 0, 0);
		return who;
	}
	//! A weapon of the type and damage in the character's hands (the test owns it).
	Weapon* arm(Character& who, int type, int damage, int range = 250, int angle = 60)
	{
		SWeaponRecord record;
		record.type = type;
		record.pellets = 1;
		record.damage = damage;
		record.range = range;
		record.attackAngle = angle;
		SLevelObjectRecord head;
		head.type = 7;
		weapons.push_back(std::make_unique<Weapon>());
		weapons.back()->initFromRecord(head, record);
		who.weapon = weapons.back().get();
		return who.weapon;
	}
	//! Frames of 16 ms up to `untilMs` after the start: a press at the first frame at or after each
	//! press time, then the striker's update as the player's runs it (animation, deferred plays, the
	//! strike of a running combo) and the others' animations.
	void run(Character& striker, std::vector<int> presses, int untilMs)
	{
		std::size_t next = 0;
		while (now < untilMs)
		{
			if (next < presses.size() && now >= presses[next])
			{
				striker.updateMeleeAttack();
				++next;
			}
			if (striker.isMeleeActive())
				striker.comboStrike();
			now += kFrameMs;
			lumora::os::Timer::setTime(static_cast<std::uint32_t>(kStart + now));
			striker.animation.update(kFrameMs);
			striker.updateQueuedAnimations();
			if (striker.animation.base.clip == EC_FINISH)
				finisherSeenAt = finisherSeenAt < 0 ? now : finisherSeenAt;
			for (auto& body : bodies)
				if (body->character.get() != &striker)
				{
					body->character->animation.update(kFrameMs);
					body->character->updateQueuedAnimations();
				}
		}
	}
	static std::vector<int> steps(const std::vector<Struck<Character>::SHit>& hits)
	{
		std::vector<int> out;
		for (const auto& h : hits)
			out.push_back(h.step);
		return out;
	}
	static std::vector<int> amounts(const std::vector<Struck<Character>::SHit>& hits)
	{
		std::vector<int> out;
		for (const auto& h : hits)
			out.push_back(h.amount);
		return out;
	}

	skeletonrig::SharedRig rig{clips(), descriptionBytes(), setBytes(true)};
	std::vector<std::unique_ptr<SBody>> bodies;
	std::vector<std::unique_ptr<Weapon>> weapons;
	int now = 0;
	int finisherSeenAt = -1;
};

TEST_F(Melee, PressesWithin250MsGiveThreeStepsThenTheFinishingMove)
{
	Fighter& boxer = add<Fighter>({0, 0, 0});
	auto& victim = add<Struck<Character>>({0, -200, 0});
	arm(boxer, 1, 10);
	boxer.target = &victim;
	run(boxer, {0, 150, 450}, 1600);
	ASSERT_EQ(steps(victim.hits), (std::vector<int>{0, 1, 2}));
	EXPECT_EQ(amounts(victim.hits), (std::vector<int>{10, 10, 20})) << "the last step doubles";
	for (const auto& h : victim.hits)
		EXPECT_EQ(h.kind, 1);
	// Each step starts where the strike before ended, the clip started again each time.
	EXPECT_EQ(victim.hits[0].atMs, 0);
	EXPECT_NEAR(victim.hits[1].atMs, 300, 20);
	EXPECT_NEAR(victim.hits[2].atMs, 600, 40);
	EXPECT_NEAR(finisherSeenAt, 900, 60) << "the third strike ends in the finishing move";
	EXPECT_EQ(boxer.comboStep, -1);
	EXPECT_FALSE(boxer.isMeleeActive());
	EXPECT_EQ(boxer.comboFinished, 1);
	EXPECT_TRUE(boxer.animation.isPlaying(1)) << "back in the fighting stance";
	EXPECT_EQ(victim.queuedReaction, 2) << "the victim is to react to the last step";
	EXPECT_EQ(victim.provoked, 1);
}

TEST_F(Melee, AMeleeWeaponsLastStepHitsItsWholeCone)
{
	auto& batter = add<AreaStriker>({0, 0, 0});
	auto& victim = add<Struck<Character>>({0, -200, 0});
	arm(batter, 2, 15, 250, 60);
	batter.target = &victim;
	run(batter, {0, 150, 450}, 1000);
	EXPECT_EQ(amounts(victim.hits), (std::vector<int>{15, 15})) << "the third step strikes no single target";
	ASSERT_EQ(batter.areas.size(), 1u);
	const AreaStriker::SArea& area = batter.areas[0];
	EXPECT_FLOAT_EQ(area.radius, 250.0f);
	EXPECT_FLOAT_EQ(area.cone, 60.0f);
	EXPECT_EQ(area.damage, 30);
	EXPECT_TRUE(area.center.equals(batter.getPosition()));
	EXPECT_TRUE(area.direction.equals(batter.getDirection()));

	// Bare hands strike the target on the last step too.
	auto& boxer = add<AreaStriker>({1000, 0, 0});
	auto& other = add<Struck<Character>>({1000, -200, 0});
	arm(boxer, 1, 10);
	boxer.target = &other;
	now = 0;
	run(boxer, {0, 150, 450}, 1000);
	EXPECT_EQ(amounts(other.hits), (std::vector<int>{10, 10, 20}));
	EXPECT_TRUE(boxer.areas.empty());
}

TEST_F(Melee, AStanceOnTheStrikesClipDoesNotHoldTheStrikeBack)
{
	Fighter& boxer = add<Fighter>({0, 0, 0});
	auto& victim = add<Struck<Character>>({0, -200, 0});
	arm(boxer, 1, 10);
	boxer.target = &victim;
	// The stance plays the punch, as the sample town's sets have it, and is still running.
	boxer.animation.table.entries[1] = 1 + EC_PUNCH;
	AnimationManager::setAnimation(boxer.animation.table, 103, boxer.animation.table, 110);
	ASSERT_TRUE(boxer.playAnimation(1, 1.0f, 0, 0, 0));
	boxer.animation.update(100);
	run(boxer, {0, 150}, 400);
	ASSERT_EQ(steps(victim.hits), (std::vector<int>{0, 1}));
	EXPECT_EQ(victim.hits[0].atMs, 0) << "the strike starts the clip again at once";
	EXPECT_NEAR(victim.hits[1].atMs, 300, 20);
}

TEST_F(Melee, ALatePressEndsTheComboInTheFinishingMove)
{
	Fighter& boxer = add<Fighter>({0, 0, 0});
	auto& victim = add<Struck<Character>>({0, -200, 0});
	arm(boxer, 1, 10);
	boxer.target = &victim;
	// 260 ms after the first: the strike ends in the finishing move, and the queued hit starts a
	// new combo once that has ended.
	run(boxer, {0, 260}, 1400);
	ASSERT_EQ(steps(victim.hits), (std::vector<int>{0, 0}));
	EXPECT_NEAR(finisherSeenAt, 300, 30);
	EXPECT_GE(victim.hits[1].atMs, finisherSeenAt + 280) << "the new combo waits for the finishing move";
}

TEST_F(Melee, AStrikeEndingBeforeTheWindowClosesWaitsForAPress)
{
	struct SCase
	{
		const char* what;
		std::vector<int> presses;
		std::vector<int> steps;
		int finisherFrom, finisherTo;
	};
	// At double speed the strike ends after 150 ms, inside the 250 ms window of its press.
	const SCase cases[] = {
		{"no press: the finishing move once the window has closed", {0}, {0}, 250, 280},
		{"a press while it waits continues the combo", {0, 200}, {0, 1}, 460, 500},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Fighter& boxer = add<Fighter>({0, 0, 0});
		auto& victim = add<Struck<Character>>({0, -200, 0});
		arm(boxer, 1, 10);
		boxer.target = &victim;
		boxer.animation.speedFactor = 2.0f;
		now = 0;
		finisherSeenAt = -1;
		lumora::os::Timer::setTime(kStart);
		run(boxer, c.presses, 700);
		EXPECT_EQ(steps(victim.hits), c.steps);
		EXPECT_GE(finisherSeenAt, c.finisherFrom);
		EXPECT_LE(finisherSeenAt, c.finisherTo);
		if (c.steps.size() > 1)
		{
			EXPECT_NEAR(victim.hits[1].atMs, 220, 20) << "the waiting strike continues at the press";
		}
	}
}

TEST_F(Melee, TheReachOfAStrike)
{
	LevelObject::resetModelTables();
	Car moto;
	moto.setMetatype(66); // set C
	moto.setCategory(4);
	Car car;
	car.setMetatype(200);
	car.setCategory(3);
	struct SCase
	{
		const char* what;
		float distance;
		Car* ride;
		bool inReach;
	};
	const SCase cases[] = {
		{"on foot at 200", 200, nullptr, true},       {"on foot at 300", 300, nullptr, true},
		{"on foot at 301", 301, nullptr, false},      {"riding set C at 200", 200, &moto, false},
		{"riding set C at 150", 150, &moto, true},    {"driving a car at 200", 200, &car, true},
	};
	Fighter& boxer = add<Fighter>({0, 0, 0});
	arm(boxer, 1, 10);
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		auto& victim = add<Struck<Character>>({0, -c.distance, 0});
		if (c.ride != nullptr)
		{
			// A rider stands where its vehicle is.
			c.ride->setPosition({0, -c.distance, 0});
			victim.setVehicle(c.ride);
			victim.flags |= c.ride == &moto ? Character::kPassengerFlag : Character::kDriverFlag;
		}
		boxer.target = &victim;
		EXPECT_EQ(boxer.isTargetInMeleeReach(), c.inReach);
		boxer.comboStep = -1;
		boxer.comboHitsLeft = 0;
		boxer.animation.base.done = true;
		boxer.updateMeleeAttack();
		boxer.comboStrike();
		EXPECT_EQ(victim.hits.size(), c.inReach ? 1u : 0u) << "out of reach only the swing";
		victim.setVehicle(nullptr);
		victim.flags = 0;
	}
	boxer.target = nullptr;
	EXPECT_FALSE(boxer.isTargetInMeleeReach());
}

TEST_F(Melee, ACharacterWithoutStrikesDoesNotStrike)
{
	Character& boxer = add({0, 0, 0}, 1);
	auto& victim = add<Struck<Character>>({0, -200, 0});
	arm(boxer, 1, 10);
	boxer.target = &victim;
	run(boxer, {0, 150}, 600);
	EXPECT_TRUE(victim.hits.empty());
	boxer.knockdownStrike();
	EXPECT_TRUE(victim.hits.empty());
}

TEST_F(Melee, AKnockDownFellsACharacterThatGetsUpWithAGroan)
{
	Character& boxer = add({0, 0, 0});
	auto& victim = add<Struck<Character>>({0, -200, 0});
	boxer.target = &victim;
	boxer.knockdownStrike();
	ASSERT_EQ(victim.hits.size(), 1u);
	EXPECT_EQ(victim.hits[0].amount, 10) << "whatever the weapon";
	EXPECT_EQ(victim.hits[0].kind, 1);
	EXPECT_EQ(victim.animation.base.clip, EC_FALL);
	EXPECT_TRUE(victim.sounds.empty());
	run(boxer, {}, 200);
	EXPECT_TRUE(victim.sounds.empty()) << "the fall still plays";
	run(boxer, {}, 400);
	EXPECT_EQ(victim.sounds, (std::vector<int>{13}));
	EXPECT_EQ(victim.animation.base.clip, EC_GET_UP);
	EXPECT_EQ(boxer.comboStep, -1);
	EXPECT_TRUE(boxer.animation.isPlaying(1)) << "the striker is back in its stance";

	// Any other target takes the blow standing.
	auto& post = add<Struck<Character>>({0, 200, 0});
	post.setCategory(14);
	boxer.target = &post;
	boxer.knockdownStrike();
	ASSERT_EQ(post.hits.size(), 1u);
	EXPECT_EQ(post.hits[0].amount, 10);
	EXPECT_EQ(post.animation.base.clip, EC_IDLE);
}

TEST_F(Melee, AMovingPlayerTakesTheBlowWithoutReacting)
{
	struct SCase
	{
		const char* what;
		std::uint32_t flags;
		int lastFireAgo;
		bool reacts;
	};
	const SCase cases[] = {
		{"standing", 0, 10000, true},
		{"moving", Character::kFlagProperty62, 10000, false},
		{"fighting back", 0, 400, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Character& thug = add({0, 0, 0});
		auto& player = add<Struck<Player>>({0, -200, 0});
		Player::currentPlayer = &player;
		arm(thug, 1, 10);
		thug.target = &player;
		player.flags = c.flags;
		player.lastFireTime = kStart + now - c.lastFireAgo;
		thug.updateMeleeAttack();
		thug.comboStrike();
		ASSERT_EQ(player.hits.size(), 1u);
		EXPECT_EQ(player.hits[0].amount, 10);
		EXPECT_EQ(player.provoked, c.reacts ? 1 : 0);
		EXPECT_EQ(player.queuedReaction, c.reacts ? 0 : -1);
		Player::currentPlayer = nullptr;
	}
}

TEST_F(Melee, ThePlayerLungesAtWhatItStrikesUntilTheStrikeEnds)
{
	PhysicAttributes::createWorld();
	auto disc = [] {
		physics::b2BodyDef def;
		physics::b2Body* body = PhysicAttributes::world()->CreateBody(&def);
		physics::b2CircleDef shape;
		shape.radius = 0.3f;
		shape.density = 1.0f;
		body->CreateShape(&shape);
		body->SetMassFromShapes();
		return body;
	};
	Fighter& boxer = add<Fighter>({0, 0, 0});
	Character& thug = add({200, -200, 0});
	auto& victim = add<Struck<Character>>({0, -200, 0});
	boxer.body = disc();
	thug.body = disc();
	arm(boxer, 1, 10);
	arm(thug, 1, 10);
	boxer.target = &victim;
	thug.target = &victim;
	run(boxer, {0}, 16);
	// 1000 units a second towards the target, in physics units.
	EXPECT_NEAR(boxer.body->GetLinearVelocity().x, 0.0f, 0.01f);
	EXPECT_NEAR(boxer.body->GetLinearVelocity().y, -10.0f, 0.01f);
	thug.updateMeleeAttack();
	thug.comboStrike();
	EXPECT_EQ(victim.hits.size(), 2u);
	EXPECT_FLOAT_EQ(thug.body->GetLinearVelocity().LengthSquared(), 0.0f) << "only the player lunges";
	run(boxer, {}, 400);
	EXPECT_FLOAT_EQ(boxer.body->GetLinearVelocity().LengthSquared(), 0.0f) << "the lunge stops with the strike";
	PhysicAttributes::world()->DestroyBody(boxer.body);
	PhysicAttributes::world()->DestroyBody(thug.body);
	boxer.body = nullptr;
	thug.body = nullptr;
	PhysicAttributes::destroyWorld();
}

} // namespace charactermeleetest
