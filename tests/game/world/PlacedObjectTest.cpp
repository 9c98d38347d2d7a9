// Placed and proximity objects, service points, paths and cover boxes.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/RecordedCalls.h"
#include "../support/RecordedMenuSteps.h"
#include "../support/StatTable.h"
#include "Game/Camera/CameraManager.h"
#include "Game/World/CoverObject.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/States/GSCarRepair.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/Path.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Game/World/ProximityObject.h"
#include "Game/World/ServicePoint.h"
#include "StateMachine/StateMachine.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "physics/b2Body.h"
#include "physics/b2PolygonShape.h"
#include "physics/b2World.h"

namespace placedobjecttest
{
using lumora::core::vector3df;

// SetUp registers this id under category 3 after clearing the model tables, so the cars of these
// tests depend on that entry.
constexpr int kCarMetatype = 200;

// Fields not set here, such as z, keep the record's defaults; a test that needs a height sets it
// afterwards, as the cover box test does.
SLevelObjectRecord head(int type, const char* name, float x, float y, float rz = 0.0f)
{
	SLevelObjectRecord record;
	record.type = type;
	record.name = name;
	record.listKind = 1;
	record.x = x;
	record.y = y;
	record.rz = rz;
	return record;
}

//! How many repair states stand on the game's state machine.
int repairStates()
{
	// Gives the size of the whole stack when a repair state is on top, and 0 otherwise. An answer
	// of 1 therefore means one repair state and nothing under it, which holds only if the stack
	// was empty before.
	const StateMachine& machine = StateMachine::GetInstance();
	return dynamic_cast<GSCarRepair*>(machine.GetTopState()) != nullptr ? machine.GetStateCount() : 0;
}

STriggerRecord trigger(int radius)
{
	STriggerRecord record;
	// The radius is the fifth value, as the field test below shows by reading its 250 back through
	// getRadius.
	record.values[4] = radius;
	return record;
}

//! A model stand-in with a chosen box.
class BoxNode : public lumora::scene::ISceneNode
{
public:
	// The box is copied, so a temporary may be passed, and the reference getBoundingBox returns
	// stays good as long as the node lives.
	explicit BoxNode(const lumora::core::aabbox3df& box) : Box(box) {}
	void render(void*) override {}
	const lumora::core::aabbox3df& getBoundingBox() const override { return Box; }
	lumora::core::aabbox3df Box;
};

// Gives each test fresh model tables and a camera, then takes down the menus, states and
// singletons the test may have touched, so that no test sees what another left behind.
class PlacedObjectTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		LevelObject::resetModelTables();
		LevelObject::setCategoryOf(kCarMetatype, 3);
		// The fixture keeps the creating reference and drops it in TearDown after the camera
		// manager is destroyed, so the manager does not outlive the camera it was given.
		camera = new lumora::scene::CCameraSceneNode(-1, vector3df(0, 0, 0), vector3df(0, 1, 0));
		CameraManager::getInstance()->camera = camera;
		// Noted before the test body runs, so that TearDown destroys only a story that was made
		// during the test.
		hadStory = StoryManager::peekInstance() != nullptr;
	}
	void TearDown() override
	{
		// The menus a service point opened go before the states: leaving a shop's menu leaves the
		// game state on top, which would be the next test's.
		MenuManager::getInstance().shutdown();
		while (StateMachine::GetInstance().GetStateCount() > 0)
			StateMachine::GetInstance().PopState();
		// The tests point this at a Player on their own stack, which no longer exists when
		// TearDown runs.
		Player::currentPlayer = nullptr;
		// A mission message asks the story for its texts, which makes the story and its listener
		// of vehicle events: they go with the test that made them.
		if (!hadStory)
			StoryManager::destroyInstance();
		CameraManager::destroyInstance();
		camera->drop();
		LevelObject::resetModelTables();
	}

	void placeCamera(const vector3df& at)
	{
		camera->setPosition(at);
		// No scene is drawn here, so the absolute position is brought up to date by hand after the
		// move.
		camera->updateAbsolutePosition(false);
	}

	bool hadStory = false;
	lumora::scene::CCameraSceneNode* camera = nullptr;
};

TEST_F(PlacedObjectTest, ProximityObjectSwitchesAtTenThousandUnits)
{
	ProximityObject kiosk;
	SLevelObjectRecord record = head(9, "Kiosk", 0, 0);
	kiosk.initFromData(record, trigger(0));
	struct SStep
	{
		float cameraX;
		bool shown;
	};
	// The limit itself counts as near: 10000 shows the kiosk and 10000.01 hides it. Floats of this
	// size lie about 0.001 apart, so the two are distinct values. One kiosk goes through all the
	// steps in order, so it is switched on, off and on again.
	const SStep steps[] = {{12000.0f, false}, {10000.0f, true}, {10000.01f, false}, {9000.0f, true}};
	for (const SStep& step : steps)
	{
		SCOPED_TRACE(step.cameraX);
		placeCamera(vector3df(step.cameraX, 0, 0));
		kiosk.updateFrame(16);
		EXPECT_EQ((kiosk.getFlags() & LevelObject::kFlagShown) != 0, step.shown);
	}
}

TEST_F(PlacedObjectTest, ProximityObjectMovesBetweenTheListsAsItSwitches)
{
	GameObjectManager* manager = GameObjectManager::createInstance();
	ASSERT_NE(manager, nullptr);
	ProximityObject kiosk;
	SLevelObjectRecord record = head(9, "Kiosk", 0, 0);
	kiosk.initFromData(record, trigger(0));
	manager->addObject(&kiosk, GameObjectManager::kAlwaysUpdated);
	// The camera moves along y this time: 9000 is inside the limit of 10000 and 11000 is beyond
	// it, and each switch shows as a change of ownerList.
	placeCamera(vector3df(0, 9000, 0));
	kiosk.updateFrame(16);
	EXPECT_EQ(kiosk.ownerList, &manager->getList(GameObjectManager::kActive));
	placeCamera(vector3df(0, 11000, 0));
	kiosk.updateFrame(16);
	EXPECT_EQ(kiosk.ownerList, &manager->getList(GameObjectManager::kAlwaysUpdated));
	// The kiosk is a local, so it has to leave the list before the manager goes and before its own
	// storage ends.
	manager->unlinkObject(&kiosk);
	GameObjectManager::destroyInstance();
}

TEST_F(PlacedObjectTest, ProximityRecordFillsItsFields)
{
	ProximityObject object;
	SLevelObjectRecord record = head(9, "Kiosk", 10, 20);
	STriggerRecord values;
	// Five different values make a swapped field show. The second is kept in 16 bits, so 70000
	// becomes 70000 - 65536 = 4464, and the third and fourth come back through getValueC and
	// getValueB, in that order.
	const std::int32_t fields[5] = {7, 70000, 3, 4, 250};
	std::copy(fields, fields + 5, values.values);
	values.option = true;
	object.initFromData(record, values);
	EXPECT_EQ(object.getNavGroup(), 7);
	EXPECT_EQ(object.getNavTriangle(), 70000 & 0xFFFF);
	EXPECT_EQ(object.getValueC(), 3);
	EXPECT_EQ(object.getValueB(), 4);
	EXPECT_EQ(object.getRadius(), 250);
	EXPECT_TRUE(object.getOption());
	EXPECT_EQ(object.getPosition(), vector3df(10, 20, 0));
}

TEST_F(PlacedObjectTest, RepairPointPricesAndMessages)
{
	struct SCase
	{
		const char* what;
		int health, maxHealth, money;
		bool unlimited;
		int price;     //!< -1: no repair
		int message;   //!< -1: none
	};
	// The price is the missing share of the full 1000, cut to a whole number: 500 of 1000 missing
	// costs 500, and 1 of 3 missing costs 333. With 999 in hand a repair for 1000 is refused. A
	// maximum of 0 leaves no share to work out, so neither a repair nor a message is expected.
	const SCase cases[] = {
		{"half health", 500, 1000, 5000, false, 500, -1},
		{"2 of 3", 2, 3, 5000, false, 333, -1},
		{"full health", 1000, 1000, 5000, false, -1, ServicePoint::kMessageRepaired},
		{"no health at all", 0, 0, 5000, false, -1, -1},
		{"too poor", 0, 1000, 999, false, -1, ServicePoint::kMessageNoMoney},
		{"poor but unlimited", 0, 1000, 0, true, 1000, -1},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		RecordedCalls calls;
		Car car;
		car.setMetatype(kCarMetatype);
		car.setHealth(c.health);
		car.setMaxHealth(c.maxHealth);
		car.setRepairPrice(1000);
		car.wreckTimer = 0; // a repair sets it back to its start
		Player player;
		player.currentVehicle = &car;
		player.flags = Player::kInVehicleFlag;
		player.money = c.money;
		player.unlimitedMoney = c.unlimited;
		Player::currentPlayer = &player;
		// Set to -1 so that a price left by the case before cannot pass the check below.
		MenuManager::getInstance().setServicePrice(-1);
		MissionManager& missions = StoryManager::getInstance()->getMissionManager();
		// Message -1 stands for none, so each case starts without one and getMessageText tells
		// whether this case showed any.
		missions.showMessage(-1);

		ServicePoint garage;
		garage.setMetatype(ServicePoint::kRepairMetatype);
		SLevelObjectRecord record = head(21, "Repair", 0, 0);
		garage.initFromData(record, trigger(250));
		garage.setFlags(LevelObject::kFlagEnabled | LevelObject::kFlagShown);
		// Switched on directly rather than through updateFrame, so the radius and the distance of
		// the camera play no part in these cases.
		garage.setActive(true);

		EXPECT_EQ(repairStates(), c.price >= 0 ? 1 : 0);
		EXPECT_EQ(car.wreckTimer == -5000, c.price >= 0) << "mended";
		EXPECT_EQ(car.getHealth(), c.price >= 0 ? c.maxHealth : c.health) << "in full";
		// The price is checked only where a repair is expected; the other cases say nothing about
		// what it holds.
		if (c.price >= 0)
		{
			EXPECT_EQ(MenuManager::getInstance().getServicePrice(), c.price);
		}
		EXPECT_EQ(missions.getMessageText(), c.message) << "the mission message shown, or none";
		// The states are popped while this round's car, player and garage still exist. The next
		// case also needs an empty stack, since repairStates counts all that stands on it.
		while (StateMachine::GetInstance().GetStateCount() > 0)
			StateMachine::GetInstance().PopState();
		Player::currentPlayer = nullptr;
		missions.showMessage(-1);
	}
}

TEST_F(PlacedObjectTest, RepairPointFollowsThePlayersVehicle)
{
	RecordedCalls calls;
	Car car;
	car.setMetatype(kCarMetatype);
	car.setMaxHealth(100);
	car.setHealth(50);
	Player player;
	player.currentVehicle = &car;
	player.flags = Player::kInVehicleFlag;
	// With unlimited money only the distance of the car can decide whether the garage switches on.
	player.unlimitedMoney = true;
	Player::currentPlayer = &player;
	ServicePoint garage;
	garage.setMetatype(ServicePoint::kRepairMetatype);
	SLevelObjectRecord record = head(21, "Repair", 1000, 0);
	garage.initFromData(record, trigger(250));
	// The camera is 1000 units from the garage, well within the distance at which a service point
	// is shown.
	placeCamera(vector3df(0, 0, 0));

	car.setPosition(vector3df(1000, 250, 0)); // exactly the radius: outside
	garage.updateFrame(16);
	EXPECT_FALSE(garage.isActive());
	// One unit nearer than the radius of 250 is enough: the car has to be strictly inside.
	car.setPosition(vector3df(1000, 249, 0));
	garage.updateFrame(16);
	EXPECT_TRUE(garage.isActive());
	EXPECT_EQ(repairStates(), 1);
	// Driving 1000 units away switches the garage off at the next update, with no call to
	// setActive.
	car.setPosition(vector3df(2000, 0, 0));
	garage.updateFrame(16);
	EXPECT_FALSE(garage.isActive());
}

TEST_F(PlacedObjectTest, RentalAndShopPointsAreNumberedAfreshEachLoad)
{
	RecordedCalls calls;
	RecordedMenuSteps menuSteps;
	for (int load = 0; load < 2; ++load)
	{
		SCOPED_TRACE(load);
		StatTable stats;
		const int kinds[] = {ServicePoint::kRentalMetatype, ServicePoint::kRentalMetatype, ServicePoint::kShopMetatype,
			ServicePoint::kRepairMetatype};
		std::vector<std::unique_ptr<ServicePoint>> points;
		for (int kind : kinds)
		{
			points.push_back(std::make_unique<ServicePoint>());
			points.back()->setMetatype(kind);
			SLevelObjectRecord record = head(21, "Point", 0, 0);
			points.back()->initFromData(record, trigger(250));
		}
		// Rentals and shops are counted separately, each from 0 in the order they are loaded, and
		// a repair point gets -1. The second round expects the same numbers, so the counts must
		// not run on from one load to the next.
		EXPECT_EQ(points[0]->getServiceIndex(), 0);
		EXPECT_EQ(points[1]->getServiceIndex(), 1);
		EXPECT_EQ(points[2]->getServiceIndex(), 0);
		EXPECT_EQ(points[3]->getServiceIndex(), -1);

		// The second rental handed to the player opens the rental state and marks visit 1.
		Player player;
		Player::currentPlayer = &player;
		// The flags are set by hand because neither a script's show() nor an update with a near
		// camera has run for this point.
		points[1]->setFlags(LevelObject::kFlagEnabled | LevelObject::kFlagShown);
		player.setNearbyServicePoint(points[1].get());
		EXPECT_TRUE(points[1]->isActive());
		// Each visit sets the bit of the point's own index, so rental 1 gives 1 << 1 = 2 and
		// leaves the bit of rental 0 clear.
		EXPECT_EQ(stats.value(StatTable::kRentalPoints), 1 << 1) << "rental 1 visited";
		points[2]->setFlags(LevelObject::kFlagEnabled | LevelObject::kFlagShown);
		player.setNearbyServicePoint(points[2].get());
		// Handing the player another point switches off the one before it.
		EXPECT_FALSE(points[1]->isActive());
		// Visits to a shop are read from the kRepairPoints entry, whatever its name suggests.
		EXPECT_EQ(stats.value(StatTable::kRepairPoints), 1 << 0) << "shop 0 visited";
		// The recorder lives outside the loop and so counts over both loads, 1 and then 2, while
		// the stat table starts anew in each round.
		EXPECT_EQ(menuSteps.count("push InGameWeaponShop"), load + 1);
		points.clear();
		Player::currentPlayer = nullptr;
	}
}

TEST_F(PlacedObjectTest, ScriptsShowAndHideAServicePoint)
{
	GameObjectManager* manager = GameObjectManager::createInstance();
	ASSERT_NE(manager, nullptr);
	struct SCase
	{
		float cameraX;
		int list;
		bool shown;
	};
	// At 20000 units the shop is enabled but stays unshown in the list that is always updated; at
	// 5000 it is shown and goes to the active list.
	const SCase cases[] = {{20000.0f, GameObjectManager::kAlwaysUpdated, false}, {5000.0f, GameObjectManager::kActive, true}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.cameraX);
		ServicePoint shop;
		shop.setMetatype(ServicePoint::kShopMetatype);
		SLevelObjectRecord record = head(21, "Shop", 0, 0);
		shop.initFromData(record, trigger(250));
		// The camera has to be in place before show(), which picks the list and the shown flag at
		// once, without waiting for updateFrame.
		placeCamera(vector3df(c.cameraX, 0, 0));
		shop.show();
		EXPECT_TRUE(shop.isEnabled());
		EXPECT_EQ(shop.ownerList, &manager->getList(c.list));
		EXPECT_EQ((shop.getFlags() & LevelObject::kFlagShown) != 0, c.shown);
		shop.hide();
		EXPECT_FALSE(shop.isEnabled());
		// Hiding leads to the inactive list from either of the two starting lists.
		EXPECT_EQ(shop.ownerList, &manager->getList(GameObjectManager::kInactive));
		// The shop ends with this round of the loop, so the manager must not keep it in a list.
		manager->unlinkObject(&shop);
	}
	GameObjectManager::destroyInstance();
}

TEST_F(PlacedObjectTest, PathRecordsAndLengths)
{
	struct SCase
	{
		std::vector<std::int32_t> values;
		std::vector<float> lengths;
	};
	// Lengths run on from the start of the path: from (0,0,0) to (3,4,0) is 5, and 12 more up z
	// gives 17. Values are read in threes and an incomplete rest is dropped, so seven values make
	// two points and two values make none.
	const SCase cases[] = {
		{{0, 0, 0, 3, 4, 0, 3, 4, 12}, {0.0f, 5.0f, 17.0f}},
		{{1, 2, 3, 4, 5, 6, 7}, {0.0f, std::sqrt(27.0f)}},
		{{1, 2}, {}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.values.size());
		Path path;
		SLevelObjectRecord record = head(23, "Path", 0, 0);
		SPathRecord points;
		points.values = c.values;
		path.initFromRecord(record, points);
		// The path empties the record it reads, which is why the case's values were copied into
		// points first.
		EXPECT_TRUE(points.values.empty());
		ASSERT_EQ(path.getPointCount(), static_cast<int>(c.lengths.size()));
		for (std::size_t i = 0; i < c.lengths.size(); ++i)
			EXPECT_FLOAT_EQ(path.getLength(static_cast<int>(i)), c.lengths[i]);
		vector3df out(-1, -1, -1);
		// The point count is one past the last valid index. Asking for it fails and leaves the
		// caller's vector as it was, also for a path with no points.
		EXPECT_FALSE(path.getPoint(path.getPointCount(), out));
		EXPECT_EQ(out, vector3df(-1, -1, -1));
	}
	Path path;
	SLevelObjectRecord record = head(23, "Path", 0, 0);
	SPathRecord points;
	points.values = {0, 0, 0, 3, 4, 12};
	path.initFromRecord(record, points);
	vector3df out;
	ASSERT_TRUE(path.getPoint(1, out));
	EXPECT_EQ(out, vector3df(3, 4, 12));
}

TEST_F(PlacedObjectTest, CoverBoxSurroundsItsModel)
{
	PhysicAttributes::createWorld();
	// Counted before the cover is made, so that the last check holds whatever bodies the world has
	// of its own.
	const int bodiesBefore = PhysicAttributes::world()->GetBodyCount();
	{
		// The inner block ends the cover's life while the world still exists, so the count after
		// it shows whether its body went too.
		CoverObject cover;
		auto* model = new BoxNode(lumora::core::aabbox3df(-200, -50, 0, 200, 50, 120));
		cover.setSceneNode(model);
		// Gives up the creating reference, which leaves the cover to keep the model alive.
		model->drop();
		SLevelObjectRecord record = head(26, "CoverCrate", 63000, 15200, 30);
		record.z = 10;
		cover.initFromRecord(record);
		physics::b2Body* body = cover.getBody();
		ASSERT_NE(body, nullptr);
		const auto* data = static_cast<const PhysicsBodyData*>(body->GetUserData());
		ASSERT_NE(data, nullptr);
		EXPECT_EQ(data->owner, &cover);
		// The heights are the box's own z range raised by the record's z and stay in game units:
		// 10 + 0 = 10 and 10 + 120 = 130.
		EXPECT_FLOAT_EQ(data->bottom, 10.0f);
		EXPECT_FLOAT_EQ(data->top, 130.0f);
		EXPECT_EQ(data->segment, -1);
		// Positions are divided by 100 for Box2D, so 63000 becomes 630. The angle changes sign as
		// well as unit: 30 degrees becomes about -0.5236 radians.
		EXPECT_FLOAT_EQ(body->GetPosition().x, 630.0f);
		EXPECT_FLOAT_EQ(body->GetPosition().y, 152.0f);
		EXPECT_NEAR(body->GetAngle(), -30.0f * 3.14159265f / 180.0f, 1e-5f);
		const physics::b2Shape* shape = body->GetShapeList();
		ASSERT_NE(shape, nullptr);
		// Under Box2D's default filter a category of 0 matches no mask. The ray below is still
		// expected to meet the shape.
		EXPECT_EQ(shape->GetFilterData().categoryBits, 0);
		EXPECT_EQ(shape->GetFilterData().maskBits, 1);
		EXPECT_EQ(shape->GetFilterData().groupIndex, -1);
		EXPECT_FALSE(shape->IsSensor());
		const auto* box = static_cast<const physics::b2PolygonShape*>(shape);
		ASSERT_EQ(box->GetVertexCount(), 4);
		// Corners are in the body's own frame, before its rotation, and run counterclockwise from
		// the one where both x and y are positive. The box's 200 and 50 become 2 and 0.5.
		const float corners[4][2] = {{2.0f, 0.5f}, {-2.0f, 0.5f}, {-2.0f, -0.5f}, {2.0f, -0.5f}};
		for (int i = 0; i < 4; ++i)
		{
			EXPECT_FLOAT_EQ(box->GetVertices()[i].x, corners[i][0]);
			EXPECT_FLOAT_EQ(box->GetVertices()[i].y, corners[i][1]);
		}

		// Rays from anyone else meet it.
		LevelObject walker;
		vector3df hit;
		// The ray runs along y from 14000 to 16000 at height 60, so it crosses the cover at 15200
		// between its heights of 10 and 130. The answer 0 means a hit.
		EXPECT_EQ(walker.castRay(vector3df(63000, 14000, 60), vector3df(0, 2000, 0), false, false, false, &hit, nullptr,
					  nullptr, nullptr),
			0);
	}
	EXPECT_EQ(PhysicAttributes::world()->GetBodyCount(), bodiesBefore);
	PhysicAttributes::destroyWorld();
}
} // namespace placedobjecttest
