// The numbered properties behaviours and scripts read and write on a character.

#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Car.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "game/vehicles/VehicleDoorNodes.h"
#include "lumora/os/Timer.h"

namespace
{
using lumora::core::vector3df;

// Plain metatype numbers. What matters to the tests is the category SetUp registers for each: 8
// for the two character kinds and 3 for the two car kinds.
constexpr int kPedMetatype = 201;
constexpr int kCopMetatype = 60;
constexpr int kSetBCarMetatype = 58;
constexpr int kCarMetatype = 200;

// Two characters and a car, rebuilt for each test. The model tables, the wanted level and the
// clock are global and outlive the fixture, so SetUp and TearDown have to put them back or one
// test would leak into the next.
class CharacterPropertiesTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The tables must be filled before the setKind calls below, because setKind copies the
		// category out of them.
		LevelObject::resetModelTables();
		LevelObject::setCategoryOf(kPedMetatype, 8);
		LevelObject::setCategoryOf(kCopMetatype, 8);
		LevelObject::setCategoryOf(kSetBCarMetatype, 3);
		LevelObject::setCategoryOf(kCarMetatype, 3);
		setKind(subject, kPedMetatype);
		setKind(other, kPedMetatype);
		setKind(car, kCarMetatype);
		// Tests that never touch the level count on it being 0, and WantedLevelAboveZero checks
		// that state first.
		WantedLevelManager::getInstance()->setLevel(0);
	}
	void TearDown() override
	{
		WantedLevelManager::destroyInstance();
		// Some tests move the clock, for example to 9000 in the knock-down test, and a later test
		// must not start from there.
		lumora::os::Timer::reset();
		LevelObject::resetModelTables();
	}
	// Writes the metatype and the category that goes with it, so the two cannot disagree. The
	// metatype has to be registered in SetUp first.
	static void setKind(LevelObject& object, int metatype)
	{
		object.setMetatype(metatype);
		object.setCategory(LevelObject::categoryOf(metatype));
	}
	// Changes only the character's side: the vehicle is not told of its driver. The driver flag is
	// only ever added, so setting the vehicle pointer to null later leaves the flag on. The
	// pointer does not own the ride, which must outlive its use.
	void seatIn(Character& who, Vehicle& ride)
	{
		who.vehicle = &ride;
		who.flags |= Character::kDriverFlag;
	}

	Character subject;
	Character other;
	Car car;
};

// The limits are loose so that no seed fails by chance. An even draw of 200 values from 1000 gives
// about 181 different ones, against the 100 asked for, and about 0.2 neighbouring repeats, against
// the 10 allowed.
TEST_F(CharacterPropertiesTest, RandomDrawsAreIndependentAndInRange)
{
	std::set<int> seen;
	int repeats = 0;
	int previous = subject.propertyValue(14);
	for (int i = 0; i < 200; ++i)
	{
		const int value = subject.propertyValue(14);
		EXPECT_GE(value, 1);
		EXPECT_LE(value, 1000);
		repeats += value == previous ? 1 : 0;
		previous = value;
		seen.insert(value);
	}
	EXPECT_GT(seen.size(), 100u);
	EXPECT_LT(repeats, 10);
}

TEST_F(CharacterPropertiesTest, AnchorDistancesDependOnItsKindAndNeedAnAnchor)
{
	// With no anchor all three ids are false, so 33 is not simply the opposite of 32. That holds
	// only once an anchor exists.
	EXPECT_FALSE(subject.queryProperty(32));
	EXPECT_FALSE(subject.queryProperty(33));
	EXPECT_FALSE(subject.queryProperty(34));

	struct SCase
	{
		bool vehicleAnchor;
		float distance;
		bool far32;
		bool near34;
	};
	// The rows bracket the limits without fixing them exactly. For a character anchor 34 ends
	// between 150 and 400 and 32 begins between 400 and 700. For a vehicle the same changes lie
	// between 300 and 700 and between 700 and 1100, so 700 is far from a character but not from a
	// vehicle.
	const SCase cases[] = {{false, 150.0f, false, true}, {false, 400.0f, false, false}, {false, 700.0f, true, false},
						   {true, 300.0f, false, true},  {true, 700.0f, false, false},  {true, 1100.0f, true, false}};
	for (const SCase& c : cases)
	{
		// The cast gives both branches a common type, since Car and Character pointers do not
		// convert to each other.
		LevelObject* anchor = c.vehicleAnchor ? static_cast<LevelObject*>(&car) : &other;
		anchor->setPosition(vector3df(c.distance, 0.0f, 0.0f));
		subject.anchorObject = anchor;
		SCOPED_TRACE(testing::Message() << (c.vehicleAnchor ? "vehicle at " : "character at ") << c.distance);
		EXPECT_EQ(subject.queryProperty(32), c.far32);
		EXPECT_EQ(subject.queryProperty(33), !c.far32);
		EXPECT_EQ(subject.queryProperty(34), c.near34);
		EXPECT_TRUE(subject.queryProperty(29));
	}
}

TEST_F(CharacterPropertiesTest, IdsWithoutAMeaningAnswerTrue)
{
	// This covers reading only. Some of these ids still do something when set: 61 stamps the
	// attack time in the knock-down test.
	const int ids[] = {2, 10, 61, 79, 87, 101, 105, 140, 142, 143, 144, 145, 146, 147, 148, 149, 150, 158, 172, 300};
	for (int id : ids)
		EXPECT_TRUE(subject.queryProperty(id)) << id;
}

TEST_F(CharacterPropertiesTest, ClearingAMoveModeOnlyClearsThatMode)
{
	// Id 95 stands for mode 5 and id 97 for mode 4. Setting 95 to 0 while the mode is 4 must leave
	// the 4 alone, or a behaviour ending one mode would cancel another that has since begun.
	subject.moveMode = 4;
	subject.setProperty(95, 0);
	EXPECT_EQ(subject.moveMode, 4);
	EXPECT_TRUE(subject.queryProperty(97));
	subject.setProperty(95, 1);
	EXPECT_EQ(subject.moveMode, 5);
	subject.setProperty(97, 0);
	EXPECT_EQ(subject.moveMode, 5);
	subject.setProperty(95, 0);
	EXPECT_EQ(subject.moveMode, 0);

	subject.setProperty(94, 1);
	// Id 94 covers two modes and either may be picked, so the test accepts both. Clearing has to
	// recognise whichever was chosen.
	EXPECT_TRUE(subject.moveMode == 2 || subject.moveMode == 3) << subject.moveMode;
	EXPECT_TRUE(subject.queryProperty(94));
	subject.setProperty(94, 0);
	EXPECT_EQ(subject.moveMode, 0);
}

TEST_F(CharacterPropertiesTest, KnockingDownTwiceKeepsTheFirstTime)
{
	// The clock is moved off 0 first, because 0 is also the downTime that clearing the property
	// leaves behind.
	lumora::os::Timer::setTime(5000);
	subject.setProperty(56, 1);
	lumora::os::Timer::setTime(9000);
	// Only the first knock-down stamps the time: downTime stays 5000 although the clock now reads
	// 9000. Overwriting it would restart the time spent down with each further hit.
	subject.setProperty(56, 1);
	EXPECT_EQ(subject.downTime, 5000);
	EXPECT_EQ(subject.canReact, 1);
	EXPECT_TRUE(subject.queryProperty(56));

	subject.scriptedActionFlag = 1;
	subject.setProperty(56, 0);
	EXPECT_EQ(subject.downTime, 0);
	EXPECT_EQ(subject.scriptedActionFlag, 0);
	EXPECT_FALSE(subject.queryProperty(56));

	// The value 1 is not what gets stored. The setter writes the current clock, still 9000 from
	// above.
	subject.setProperty(61, 1);
	EXPECT_EQ(subject.lastAttackTime, 9000);
}

TEST_F(CharacterPropertiesTest, ProgressIsMeasuredOnEveryFifthQuery)
{
	// The loops below are written for four free answers and one check, so another tweak value
	// would make their failures meaningless. The assert stops the test at once.
	ASSERT_EQ(gProgressionFrames, 5);
	subject.setPosition(vector3df(0.0f, 0.0f, 0.0f));
	// Standing still: four free answers, then the check fails.
	for (int i = 0; i < 4; ++i)
		EXPECT_TRUE(subject.queryProperty(84)) << i;
	// Asking id 84 has a side effect, as each query advances the count. An extra query anywhere in
	// this test would shift all later checks.
	EXPECT_FALSE(subject.queryProperty(84));
	// 19 units is short of the 20 asked for; 21 is enough.
	for (float step : {19.0f, 21.0f})
	{
		const vector3df from = subject.getPosition();
		// The steps add up: the subject goes to 19 and then to 40, each step starting from where
		// it last stood.
		subject.setPosition(from + vector3df(step, 0.0f, 0.0f));
		for (int i = 0; i < 4; ++i)
			EXPECT_TRUE(subject.queryProperty(84));
		EXPECT_EQ(subject.queryProperty(84), step > 20.0f) << step;
	}
	// Resetting the count starts a new cycle of five.
	subject.queryProperty(84);
	// Without this reset the query above would be the first of the cycle, and the fifth would fall
	// on the last turn of the loop, which expects true.
	subject.setProperty(84, 0);
	for (int i = 0; i < 4; ++i)
		EXPECT_TRUE(subject.queryProperty(84));
	EXPECT_FALSE(subject.queryProperty(84));
}

// Id 110 limits only police on duty. On foot they need level 2, in a vehicle the kind of car
// decides, and all others are let through.
TEST_F(CharacterPropertiesTest, PoliceMayChaseOnFootFromLevelTwoOrInAFastCar)
{
	setKind(subject, kCopMetatype);
	Car fast;
	setKind(fast, kSetBCarMetatype);

	WantedLevelManager::getInstance()->setLevel(2);
	EXPECT_TRUE(subject.queryProperty(110));
	WantedLevelManager::getInstance()->setLevel(1);
	EXPECT_FALSE(subject.queryProperty(110));
	seatIn(subject, car);
	EXPECT_FALSE(subject.queryProperty(110));
	// The level is still 1, so only the change of car turns the answer from false to true.
	seatIn(subject, fast);
	EXPECT_TRUE(subject.queryProperty(110));
	EXPECT_TRUE(subject.queryProperty(7));
	WantedLevelManager::getInstance()->setLevel(3);
	seatIn(subject, car);
	EXPECT_FALSE(subject.queryProperty(110)) << "in a slow car the level does not help";

	subject.vehicle = nullptr;
	WantedLevelManager::getInstance()->setLevel(1);
	// The same cop on foot was refused at level 1 above, so here it is offDuty alone that changes
	// the answer.
	subject.offDuty = 1;
	EXPECT_TRUE(subject.queryProperty(110));
	EXPECT_TRUE(other.queryProperty(110)) << "not police";
}

TEST_F(CharacterPropertiesTest, WantedLevelAboveZero)
{
	EXPECT_FALSE(subject.queryProperty(65));
	WantedLevelManager::getInstance()->setLevel(1);
	EXPECT_TRUE(subject.queryProperty(65));
}

TEST_F(CharacterPropertiesTest, PlainFieldsAnswerTheirState)
{
	struct SCase
	{
		int id;
		// A std::function rather than a function pointer, because some setters capture the fixture
		// to reach its other character or its car.
		std::function<void(Character&)> set;
	};
	const SCase cases[] = {
		{3, [](Character& c) { c.provoked = 1; }},
		{4, [this](Character& c) { c.aimedBy = &other; }},
		{5, [](Character& c) { c.behaviourFlagA = 1; }},
		{15, [](Character& c) { c.aiValueA = 3; }},
		{26, [](Character& c) { c.seenByPlayer = 1; }},
		{27, [](Character& c) { c.behaviourFlagB = 1; }},
		{28, [](Character& c) { c.attackDistance = 10; }},
		{35, [](Character& c) { c.flags |= 0x20000; }},
		{45, [](Character& c) { c.noCollisionByScript = 1; }},
		{49, [](Character& c) { c.flags |= 0x40000000; }},
		{51, [](Character& c) { c.canReact = 1; }},
		{52, [](Character& c) { c.recoveryEndTime = 10; }},
		{53, [](Character& c) { c.queuedReaction = 4; }},
		{54, [](Character& c) { c.wasWounded = 1; }},
		{55, [](Character& c) { c.dying = 1; }},
		{58, [](Character& c) { c.burning = 1; }},
		{62, [](Character& c) { c.flags |= 0x1; }},
		{63, [](Character& c) { c.bumped = 1; }},
		{64, [](Character& c) { c.climbLow = 1; }},
		{66, [](Character& c) { c.targetLocked = 1; }},
		{67, [](Character& c) { c.reloadPending = 1; }},
		{68, [](Character& c) { c.lastAttackTime = 1; }},
		{75, [](Character& c) { c.aiFlags |= 0x10; }},
		{76, [](Character& c) { c.aiFlags |= 0x20; }},
		{77, [](Character& c) { c.flags |= 0x1000000; }},
		{80, [](Character& c) { c.hasDestination = 1; }},
		{81, [](Character& c) { c.arrived = 1; }},
		{91, [](Character& c) { c.flags |= 0x4; }},
		{92, [](Character& c) { c.behaviourOverride = 1; }},
		{93, [](Character& c) { c.moveMode = 6; }},
		{99, [](Character& c) { c.followingVehicle = 1; }},
		{100, [](Character& c) { c.flags |= 0x80; }},
		{106, [](Character& c) { c.aiFlags |= 0x2; }},
		{107, [](Character& c) { c.aiFlags |= 0x4; }},
		{108, [](Character& c) { c.aiFlags |= 0x8; }},
		{109, [](Character& c) { c.comboHitsLeft = 2; }},
		{111, [](Character& c) { c.aiFlags |= 0x40; }},
		{112, [](Character& c) { c.aiFlags |= 0x80; }},
		{113, [](Character& c) { c.coverSideRequest = 1; }},
		{114, [](Character& c) { c.coverSideRequest = 2; }},
		{115, [](Character& c) { c.aiFlags |= 0x100; }},
		{116, [](Character& c) { c.flags |= 0x400000; }},
		{117, [](Character& c) { c.flags |= 0x200000; }},
		{118, [](Character& c) { c.flags |= 0x800000; }},
		{121, [this](Character& c) { c.vehicleTarget = &car; }},
		{124, [](Character& c) { c.coverWanted = 1; }},
		{127, [](Character& c) { c.coverVisible = 1; }},
		{130, [](Character& c) { c.knockDirection = 3; }},
		{141, [](Character& c) { c.seated = 1; }},
		{151, [](Character& c) { c.verticalState = 1; }},
		{154, [](Character& c) { c.verticalState = 2; }},
		{157, [](Character& c) { c.verticalState = 5; }},
		{159, [](Character& c) { c.behaviourFlagC = 1; }},
		{160, [](Character& c) { c.behaviourFlagD = 1; }},
		{162, [](Character& c) { c.stance = 1; }},
		{163, [](Character& c) { c.alertedByGunfire = 1; }},
		{164, [](Character& c) { c.viewDistance = 100.0f; }},
		{167, [this](Character& c) { c.target = &other; }},
	};
	for (const SCase& c : cases)
	{
		// A new character for each row, so no answer can come from a field an earlier row set. The
		// false before the setter shows that the field starts off.
		Character fresh;
		EXPECT_FALSE(fresh.queryProperty(c.id)) << c.id;
		c.set(fresh);
		EXPECT_TRUE(fresh.queryProperty(c.id)) << c.id;
	}

	// Fields that start set, and the values answered whole.
	Character fresh;
	// These ids are true on a new character, so they cannot stand in the table above, which
	// expects false first.
	for (int id : {0, 6, 23, 36, 161, 171})
		EXPECT_TRUE(fresh.queryProperty(id)) << id;
	fresh.health = 37;
	fresh.behaviourRegisterA = -4;
	fresh.behaviourRegisterB = 9;
	fresh.seatSide = 2;
	EXPECT_EQ(fresh.propertyValue(1), 37);
	EXPECT_EQ(fresh.propertyValue(12), -4);
	EXPECT_EQ(fresh.propertyValue(13), 9);
	EXPECT_EQ(fresh.propertyValue(8), 2);
	fresh.health = 0;
	EXPECT_FALSE(fresh.queryProperty(0));
}

TEST_F(CharacterPropertiesTest, KnockDirectionsMapToTheirIds)
{
	// The index is the id less 131 and the entry is the direction. Id 133 is index 2 and so means
	// direction 7. The order is irregular, so the id cannot be computed from the direction by
	// adding a constant.
	const int directions[] = {1, 2, 7, 8, 5, 6, 3, 4};
	for (int i = 0; i < 8; ++i)
	{
		subject.knockDirection = directions[i];
		for (int id = 131; id <= 138; ++id)
			EXPECT_EQ(subject.queryProperty(id), id == 131 + i) << "direction " << directions[i] << " id " << id;
	}
	// Setting goes through the same mapping as asking, and 0 clears the direction.
	subject.setProperty(133, 1);
	EXPECT_EQ(subject.knockDirection, 7);
	subject.setProperty(133, 0);
	EXPECT_EQ(subject.knockDirection, 0);
}

TEST_F(CharacterPropertiesTest, SettingAFlagIsReadBackByTheSameId)
{
	for (int id : {5, 27, 35, 51, 55, 62, 75, 76, 80, 92, 99, 106, 107, 108, 111, 112, 115, 116, 117, 124, 159, 160})
	{
		Character fresh;
		// 7 rather than 1 shows that any nonzero value may be passed and still reads back as set.
		fresh.setProperty(id, 7);
		EXPECT_TRUE(fresh.queryProperty(id)) << id;
		fresh.setProperty(id, 0);
		EXPECT_FALSE(fresh.queryProperty(id)) << id;
	}
	// Id 3 writes two fields, so reading back the id alone would miss the attack request.
	subject.setProperty(3, 1);
	EXPECT_EQ(subject.provoked, 1);
	EXPECT_EQ(subject.attackRequested, 1);
	subject.setProperty(1, 55);
	EXPECT_EQ(subject.health, 55);
	subject.setProperty(12, 8);
	subject.setProperty(13, -2);
	EXPECT_EQ(subject.propertyValue(12), 8);
	EXPECT_EQ(subject.propertyValue(13), -2);
	subject.setProperty(113, 1);
	EXPECT_EQ(subject.coverSideRequest, 1);
	EXPECT_EQ(subject.coverSide, 1);
	// Unlike the move modes, clearing one side also clears the other: 114 set to 0 removes the
	// side that 113 chose.
	subject.setProperty(114, 0);
	EXPECT_EQ(subject.coverSideRequest, 0);
	EXPECT_EQ(subject.coverSide, 0);
	const std::uint16_t placement = subject.getPlacement();
	subject.setProperty(83, 1);
	EXPECT_TRUE(subject.queryProperty(83));
	subject.setProperty(83, 0);
	EXPECT_FALSE(subject.queryProperty(83));
	// Only bit 0x40 may change. The other placement bits must come through the set and the clear
	// as they were.
	EXPECT_EQ(subject.getPlacement(), placement & ~0x40);
}

TEST_F(CharacterPropertiesTest, TargetDistancesAndClearingTheTarget)
{
	for (int id : {24, 41, 72, 73, 103, 104, 167})
		EXPECT_FALSE(subject.queryProperty(id)) << id;
	subject.target = &other;
	// Both pointers are filled because clearing id 103 at the end has to empty both.
	subject.assignedTarget = &other;
	other.setPosition(vector3df(0.0f, 340.0f, 0.0f));
	EXPECT_FALSE(subject.queryProperty(72));
	EXPECT_TRUE(subject.queryProperty(73));
	EXPECT_TRUE(subject.queryProperty(41));
	EXPECT_TRUE(subject.queryProperty(103));
	// The target is 340 away, so an attack distance of 341 reaches it and 339 does not.
	subject.attackDistance = 341;
	EXPECT_TRUE(subject.queryProperty(24));
	subject.attackDistance = 339;
	EXPECT_FALSE(subject.queryProperty(24));
	other.setPosition(vector3df(0.0f, 1600.0f, 0.0f));
	EXPECT_FALSE(subject.queryProperty(41));
	seatIn(other, car);
	EXPECT_TRUE(subject.queryProperty(104));
	EXPECT_FALSE(subject.queryProperty(57));

	// A nonzero value leaves the target as it is, since the property carries no character to aim
	// at. Only 0 has an effect.
	subject.setProperty(103, 1);
	EXPECT_EQ(subject.target, &other);
	subject.setProperty(103, 0);
	EXPECT_EQ(subject.target, nullptr);
	EXPECT_EQ(subject.assignedTarget, nullptr);
}

TEST_F(CharacterPropertiesTest, BehaviourConditionsSeeWholeValues)
{
	subject.health = 42;
	subject.behaviourRegisterB = -7;
	// Through behaviorOwner() the same ids answer whole numbers, negative ones included, so
	// conditions can compare them. Yes-or-no ids come back as 0 or 1.
	EXPECT_EQ(subject.behaviorOwner()->queryProperty(1), 42);
	EXPECT_EQ(subject.behaviorOwner()->queryProperty(13), -7);
	EXPECT_EQ(subject.behaviorOwner()->queryProperty(3), 0);
	EXPECT_EQ(subject.behaviorOwner()->queryProperty(300), 1);
}

TEST_F(CharacterPropertiesTest, SquaredDistancesToDestinationAndGoal)
{
	// Without a destination or goal the answer is 0, the same as standing exactly on it.
	EXPECT_EQ(subject.propertyValue(82), 0);
	EXPECT_EQ(subject.propertyValue(102), 0);
	other.setPosition(vector3df(30.0f, 40.0f, 0.0f));
	subject.destinationObject = &other;
	subject.goalObject = &car;
	car.setPosition(vector3df(0.0f, 0.0f, 100.0f));
	// The values stay squared: 30 * 30 + 40 * 40 = 2500, and 100 * 100 = 10000 for the goal.
	EXPECT_EQ(subject.propertyValue(82), 2500);
	EXPECT_EQ(subject.propertyValue(102), 10000);
}

TEST_F(CharacterPropertiesTest, CompositesStopAtTheFirstDecidingPart)
{
	EXPECT_TRUE(subject.queryProperty(36));
	// Each setter alone must turn id 36 off. The list names its std::function type because every
	// lambda has a type of its own and a bare braced list could not be deduced.
	for (const std::function<void(Character&)>& block :
		 std::initializer_list<std::function<void(Character&)>>{[](Character& c) { c.knockDirection = 1; },
																 [](Character& c) { c.downTime = 5; },
																 [](Character& c) { c.verticalState = 2; },
																 [](Character& c) { c.bumped = 1; },
																 [](Character& c) { c.climbHigh = 1; }})
	{
		Character fresh;
		block(fresh);
		EXPECT_FALSE(fresh.queryProperty(36));
	}
	// A vehicle target by itself does not block id 36. It does so once the transition flag joins
	// it.
	subject.vehicleTarget = &car;
	EXPECT_TRUE(subject.queryProperty(36));
	subject.flags |= Character::kFlagVehicleTransition;
	EXPECT_FALSE(subject.queryProperty(36));

	EXPECT_FALSE(other.queryProperty(169));
	other.flags |= Character::kFlagDriverPulledOut;
	EXPECT_TRUE(other.queryProperty(170));
	EXPECT_TRUE(other.queryProperty(169));
}

TEST_F(CharacterPropertiesTest, SeatSideFollowsTheSeatOrTheVehicleAsked)
{
	// The passenger door is the nearer.
	VehicleDoorNodes doors;
	// The doors lie 500 and 100 from the origin, which is why the vehicle gives side 2 below.
	doors.place(car, {-500, 0, 0}, {100, 0, 0});
	// Value 1 on foot towards a driving target takes the side its vehicle gives; else 1.
	subject.setProperty(8, 1);
	EXPECT_EQ(subject.seatSide, 1);
	seatIn(other, car);
	subject.target = &other;
	subject.setProperty(8, 1);
	EXPECT_EQ(subject.seatSide, 2);

	struct SCase
	{
		const char* name;
		int value;
		bool driving;
		bool passenger;
		bool vehicleTarget;
		int side;
	};
	const SCase cases[] = {{"driving", 0, true, false, false, 1},	  {"passenger", 0, false, true, false, 2},
						   {"value 2", 2, false, false, false, 2},	  {"value 3 with vehicle", 3, false, false, true, 2},
						   {"vehicle target", 0, false, false, true, 2}, {"nothing", 0, false, false, false, 0},
						   {"value 3 alone", 3, false, false, false, 0}};
	// A separate car without door nodes: for someone seated, the driver or passenger flag decides
	// the side, not the nearer door.
	Car own;
	setKind(own, kCarMetatype);
	for (const SCase& c : cases)
	{
		Character fresh;
		setKind(fresh, kPedMetatype);
		if (c.driving || c.passenger)
		{
			fresh.vehicle = &own;
			fresh.flags |= c.driving ? Character::kDriverFlag : Character::kPassengerFlag;
		}
		if (c.vehicleTarget)
			fresh.vehicleTarget = &car;
		// -1 is no valid result, so the rows that expect 0 prove that the setter really wrote the
		// field.
		fresh.seatSide = -1;
		fresh.setProperty(8, c.value);
		EXPECT_EQ(fresh.seatSide, c.side) << c.name;
	}
}

TEST_F(CharacterPropertiesTest, SettingsThroughVehiclesNeedOne)
{
	// No vehicle: nothing happens and nothing breaks.
	subject.setProperty(70, 1);
	subject.setProperty(144, 1);
	subject.setProperty(85, 1);
	EXPECT_FALSE(subject.queryProperty(70));
	EXPECT_FALSE(subject.queryProperty(50));
	EXPECT_FALSE(subject.queryProperty(85));
	subject.seated = 1;
	// Id 46 changes a flag on the character itself, so it works even though no vehicle is set.
	subject.setProperty(46, 1);
	EXPECT_TRUE((subject.flags & Character::kFlagLinkedToVehicle) != 0);
	subject.setProperty(46, 0);
	EXPECT_FALSE((subject.flags & Character::kFlagLinkedToVehicle) != 0);
}

} // namespace
