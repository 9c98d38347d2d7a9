/*
 * Exercises the marker that Lock hangs on a target's scene node: where it sits, how it is tinted
 * and when it lets go. The fixture gives a car and a character bare scene nodes and sets the
 * injected clock to 10000 ms. A test sets a target, moves on with at(), which sets the clock and
 * then updates the lock, and reads back parent, colour and target. The current player and the
 * cinematic flag are global, so SetUp and TearDown both reset them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Game/Characters/Character.h"
#include "Game/Weapon/Lock.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/LevelObject.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace
{
using lumora::core::vector3df;
using lumora::video::SColor;

//! A vehicle-category object with health of its own.
class LockProbeVehicle : public LevelObject
{
public:
	int getHealth() override { return health; }
	int getMaxHealth() override { return maxHealth; }
	int health = 1000;
	int maxHealth = 1000;
};

void expectLockColor(SColor got, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
{
	EXPECT_EQ(got.getRed(), r);
	EXPECT_EQ(got.getGreen(), g);
	EXPECT_EQ(got.getBlue(), b);
	EXPECT_EQ(got.getAlpha(), a);
}

class LockMarker : public testing::Test
{
protected:
	void SetUp() override
	{
		lumora::os::Timer::setTime(10000);
		marker = new lumora::scene::CEmptySceneNode();
		lock = std::make_unique<Lock>(marker);
		car.setCategory(2);
		car.setSceneNode(new lumora::scene::CEmptySceneNode());
		// The car keeps the node from here on, so the creating reference is given up.
		car.getSceneNode()->drop();
		character.setCategory(1);
		rootBone = new lumora::scene::CEmptySceneNode();
		// The fixture keeps its own reference to the bone and returns it in TearDown.
		character.animation.rootBone = rootBone;
		Player::currentPlayer = nullptr;
		ScriptManager::getInstance()->inCinematic = false;
	}
	void TearDown() override
	{
		// The lock goes first, while the nodes its marker may hang on still exist.
		lock.reset();
		// The character is a member and outlives this call, so it must not keep a pointer to the
		// dropped bone.
		character.animation.rootBone = nullptr;
		rootBone->drop();
		Player::currentPlayer = nullptr;
		ScriptManager::getInstance()->inCinematic = false;
	}
	void at(std::uint32_t ms)
	{
		// The clock moves before the update, which measures the blink against it.
		lumora::os::Timer::setTime(ms);
		lock->update();
	}

	lumora::scene::ISceneNode* marker = nullptr;
	lumora::scene::ISceneNode* rootBone = nullptr;
	std::unique_ptr<Lock> lock;
	LockProbeVehicle car;
	Character character;
};

TEST_F(LockMarker, HangsOnACarAboveItsOriginAtDoubleSizeAndOnACharactersRootBone)
{
	lock->setTarget(&car);
	EXPECT_EQ(marker->getParent(), car.getSceneNode());
	EXPECT_EQ(marker->getPosition(), vector3df(0, 0, 100));
	EXPECT_EQ(marker->getScale(), vector3df(2, 2, 2));

	// Switching straight from the car, without a null target between, must also undo the car's
	// offset and double scale.
	lock->setTarget(&character);
	EXPECT_EQ(marker->getParent(), rootBone);
	EXPECT_EQ(marker->getPosition(), vector3df(0, 0, 0));
	EXPECT_EQ(marker->getScale(), vector3df(1, 1, 1));
	EXPECT_TRUE(car.getSceneNode()->getChildren().empty()) << "the marker left the car";

	lock->setTarget(nullptr);
	EXPECT_EQ(marker->getParent(), nullptr);
	EXPECT_FALSE(marker->isVisible());
	EXPECT_EQ(lock->getTarget(), nullptr);
}

// With the period starting at 10000, 500 ms in shows the health tint and 800 ms in shows white. At
// 1000 ms the start moves to 11000 but the colour stays white for that frame; the tint returns on
// a later update.
TEST_F(LockMarker, BlinksWhiteLateInEachSecondAndRestartsThePeriodKeepingThatFramesTint)
{
	character.health = 50;
	lock->setTarget(&character);
	EXPECT_EQ(lock->getBlinkStart(), 10000u);
	at(10500);
	expectLockColor(lock->getColor(), 127, 128, 0, 80);
	at(10800);
	expectLockColor(lock->getColor(), 255, 255, 255, 80);
	at(11000);
	EXPECT_EQ(lock->getBlinkStart(), 11000u);
	{
		SCOPED_TRACE("the restart frame keeps the tint");
		expectLockColor(lock->getColor(), 255, 255, 255, 80);
	}
	at(11100);
	expectLockColor(lock->getColor(), 127, 128, 0, 80);
	EXPECT_TRUE(marker->isVisible());
}

TEST_F(LockMarker, IsOpaqueOnlyWhileThePlayersLockOnTheTargetIsConfirmed)
{
	Player player;
	Player::currentPlayer = &player;
	const struct
	{
		const char* what;
		bool playerTargets;
		std::uint8_t locked;
		std::uint32_t alpha;
	} cases[] = {
		{"confirmed lock", true, 1, 255},
		{"target without the lock flag", true, 0, 80},
		{"flag set on another target", false, 1, 80},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// The two arms are pointers to different classes, so one is cast to give the expression a
		// common type.
		player.setTarget(c.playerTargets ? static_cast<LevelObject*>(&character) : &car);
		player.targetLocked = c.locked;
		lock->setTarget(&character);
		EXPECT_EQ(lock->getColor().getAlpha(), c.alpha);
		// setTarget has already coloured the marker; colouring it again by hand must reach the
		// same alpha.
		lock->setColor(true);
		EXPECT_EQ(lock->getColor().getAlpha(), c.alpha);
	}
	player.setTarget(nullptr);
}

// Red is the lost share of 255, cut to a whole number, and green is the rest: 1 of 100 gives
// 252.45, so 252 and 3. Health is held between 0 and the maximum, and a maximum of 0 or less gives
// plain green.
TEST(LockTint, RunsFromGreenToRedWithoutWrappingOrDividingByZero)
{
	const struct
	{
		int health, maxHealth;
		std::uint32_t red, green;
	} cases[] = {
		{100, 100, 0, 255}, {50, 100, 127, 128}, {1, 100, 252, 3}, {0, 100, 255, 0},
		{150, 100, 0, 255}, {-20, 100, 255, 0}, {50, 0, 0, 255}, {0, 0, 0, 255}, {10, -5, 0, 255},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.health << " of " << c.maxHealth);
		expectLockColor(Lock::healthColor(c.health, c.maxHealth, 80), c.red, c.green, 0, 80);
	}
}

TEST_F(LockMarker, GoesTheFrameAfterTheTargetDiesAndDuringACinematic)
{
	lock->setTarget(&character);
	at(10100);
	EXPECT_EQ(lock->getTarget(), &character);
	character.health = 0;
	at(10116);
	EXPECT_EQ(lock->getTarget(), nullptr);
	EXPECT_EQ(marker->getParent(), nullptr);
	EXPECT_FALSE(marker->isVisible());

	car.health = 1;
	lock->setTarget(&car);
	at(10200);
	EXPECT_EQ(lock->getTarget(), &car) << "health 1 keeps the lock";
	// The car is still alive here, so the cinematic alone must release it.
	ScriptManager::getInstance()->inCinematic = true;
	at(10216);
	EXPECT_EQ(lock->getTarget(), nullptr);
	EXPECT_EQ(marker->getParent(), nullptr);
}

// Runs without the fixture, on the shared instance. With no marker node, setTarget still stores
// the target and update still drops it.
TEST(LockInstance, WithoutADriverKeepsATargetAndMakesOneMarker)
{
	Lock* lock = Lock::getInstance();
	ASSERT_NE(lock, nullptr);
	EXPECT_EQ(Lock::getInstance(), lock);
	EXPECT_EQ(lock->getMarkerNode(), nullptr);
	LevelObject object;
	object.setCategory(2);
	lock->setTarget(&object);
	EXPECT_EQ(lock->getTarget(), &object);
	lock->update();
	EXPECT_EQ(lock->getTarget(), nullptr) << "an object without health loses the lock";
	// Destroyed so that a later test does not inherit this instance.
	Lock::destroyInstance();
}
} // namespace
