/*
 * Follows a vehicle from its record to its end: built by the factory, given a chassis in the
 * physics world, updated frame by frame, taken out of play and destroyed. The tests write a record
 * in memory, read it back through build or buildFrom, and then call a lifecycle step on the
 * vehicle they own. They judge the result by its fields, by the bodies in the world and by the
 * events sent. The physics world, the current player, the timer and the object manager are shared
 * state, so the order in which a test sets them up and lets go of them matters.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Clock.h>
#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Boat.h"
#include "Game/Vehicles/Car.h"
#include "Game/Vehicles/Helicopter.h"
#include "Game/Vehicles/Moto.h"
#include "Game/Vehicles/VehicleFactory.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectRecordReader.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/VehicleRecordWriter.h"
#include "VehicleDoorAnimators.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace vehiclelifecycletest
{
namespace low = level_object_writer;
using lumora::core::vector3df;

constexpr float kPi = 3.14159265358979f;

//! A node standing for a model's root whose own box is the chassis box.
class BoxNode : public lumora::scene::CEmptySceneNode
{
public:
	BoxNode(const vector3df& low, const vector3df& high) { Box = lumora::core::aabbox3df(low, high); }
};

//! Hears the game events sent while it lives.
struct SentEvents
{
	// The observer is tied to this object's lifetime. The destructor has to unregister it, or the
	// dispatcher would go on calling heard with a pointer to a dead object.
	SentEvents() { EventDispatcher::getInstance()->setSendObserver(&SentEvents::heard, this); }
	~SentEvents() { EventDispatcher::getInstance()->setSendObserver(nullptr, nullptr); }
	static void heard(const GameEvent& event, void* user)
	{
		auto* self = static_cast<SentEvents*>(user);
		self->types.push_back(event.getType());
		// Only these two events name a vehicle here, so the two lists can differ in length and
		// must not be matched by index.
		if (event.getType() == EVENT_VEHICLE_BODY_RELEASED)
			self->vehicles.push_back(static_cast<const VehicleBodyReleasedEvent&>(event).vehicle);
		if (event.getType() == EVENT_VEHICLE_DESTROYED)
			self->vehicles.push_back(static_cast<const VehicleDestroyedEvent&>(event).vehicle);
	}
	std::vector<int> types;
	// Kept for comparing addresses only; after a destroyed event the vehicle is gone and must not
	// be read.
	std::vector<Vehicle*> vehicles;
};

// Walks the world's body list. The tests compare the count before and after a step, so bodies that
// were there already do not disturb them.
int bodyCount()
{
	int n = 0;
	for (physics::b2Body* body = PhysicAttributes::world()->GetBodyList(); body != nullptr; body = body->GetNext())
		++n;
	return n;
}

//! A physics world and clean model tables; vehicles are made from writer-made records.
class VehicleLifecycle : public ::testing::Test
{
protected:
	void SetUp() override
	{
		LevelObject::resetModelTables();
		PhysicAttributes::createWorld();
	}
	void TearDown() override
	{
		// A test may have pointed this at a Player on its own stack, which is gone by now. The
		// vehicles a test owns are gone too, so they left the world while it still existed.
		Player::currentPlayer = nullptr;
		PhysicAttributes::destroyWorld();
		LevelObject::resetModelTables();
	}

	//! The object factory's vehicle for the record (type 3 unless given), or null when refused.
	static std::unique_ptr<Vehicle> build(const low::SVehicle& values, int metatype = 20, std::int32_t flags = 0,
										  int type = 3)
	{
		low::SHead head;
		head.Type = type;
		// The vehicle therefore has a name, and a test that needs an unnamed one has to remove it.
		head.Name = "CarSedan_01";
		head.Flags = flags;
		return buildFrom(low::vehicle(head, values), metatype, type);
	}
	static std::unique_ptr<Vehicle> buildFrom(const std::string& bytes, int metatype, int type = 3)
	{
		// The reader works on the memory of the string, which has to stay alive until the vehicle
		// is built.
		ObjectRecordReader reader(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
								  "cars.bin", 0);
		SLevelObjectRecord head;
		// The common head is read first, and a failure there ends the build before any vehicle
		// exists.
		if (!head.read(reader))
			return nullptr;
		// A refusal passes through as an empty pointer, since casting null gives null.
		return std::unique_ptr<Vehicle>(static_cast<Vehicle*>(buildVehicle(type, head, reader, metatype)));
	}
	//! An enabled car whose root node holds the 180 x 450 box of the sedan, at (1000, 2000, 0).
	std::unique_ptr<Vehicle> chassisCar(float headingDegrees = 0.0f)
	{
		std::unique_ptr<Vehicle> car = build(low::SVehicle{});
		// The node is a member of the fixture and so outlives the car that points at it.
		car->rootNode = &root;
		car->setPosition(vector3df(1000.0f, 2000.0f, 0.0f));
		// The heading is held in degrees in X, while the physics body uses radians.
		car->rotationDegrees.X = headingDegrees;
		car->setFlags(static_cast<std::uint16_t>(car->getFlags() | LevelObject::kFlagEnabled));
		return car;
	}

	//! Holds the engine timer still while the virtual time is set.
	brix::ManualClock clock{100000};
	BoxNode root{vector3df(-90.0f, -225.0f, 0.0f), vector3df(90.0f, 225.0f, 140.0f)};
};

TEST_F(VehicleLifecycle, TheFactoryRefusesAShortOrNonFiniteRecordAndBuildsEachKind)
{
	low::SHead head;
	head.Type = 3;
	head.Name = "CarSedan_01";
	const std::string whole = low::vehicle(head, low::SVehicle{});
	LogCapture log(lumora::ELL_WARNING);
	// Three bytes less cut into the last value, so the reader runs out before the record is
	// complete.
	EXPECT_EQ(buildFrom(whole.substr(0, whole.size() - 3), 20), nullptr);
	low::SVehicle nan;
	nan.SteerFactor = std::nanf("");
	EXPECT_EQ(buildFrom(low::vehicle(head, nan), 20), nullptr);
	low::SVehicle longList;
	longList.TemplateList.assign(3, 0);
	std::string bytes = low::vehicle(head, longList);
	// The list's count (after the head and nine values) claims far more than is left.
	const std::size_t count = low::prop(head).size() + 9 * 4;
	// Changes one byte of the count and keeps the length of the record, so only the count is
	// wrong: with the low byte first it goes from 3 to 127.
	bytes[count] = '\x7F';
	EXPECT_EQ(buildFrom(bytes, 20), nullptr);
	EXPECT_FALSE(log.lines().empty());

	const struct
	{
		int type;
		// The lambdas capture nothing, so they fit a plain function pointer, and dynamic_cast
		// tells the real class apart from the Vehicle pointer the factory result is held in.
		bool (*isKind)(const Vehicle*);
	} kinds[] = {
		{3, [](const Vehicle* v) { return dynamic_cast<const Car*>(v) != nullptr; }},
		{4, [](const Vehicle* v) { return dynamic_cast<const Moto*>(v) != nullptr; }},
		{5, [](const Vehicle* v) { return dynamic_cast<const Boat*>(v) != nullptr; }},
		{6, [](const Vehicle* v) { return dynamic_cast<const Helicopter*>(v) != nullptr; }},
	};
	for (const auto& k : kinds)
	{
		head.Type = k.type;
		low::SVehicle values;
		values.MaxSpeedKmh = 90;
		const std::unique_ptr<Vehicle> vehicle = buildFrom(low::vehicle(head, values, {7, 8}), 21, k.type);
		ASSERT_NE(vehicle, nullptr) << k.type;
		EXPECT_TRUE(k.isKind(vehicle.get())) << k.type;
		EXPECT_EQ(vehicle->getMetatypeByte(), 21) << "the metatype is known before the initialisation";
		EXPECT_FLOAT_EQ(vehicle->maxSpeedKmh, 90.0f) << k.type;
	}
	// The head still says type 6 from the last round; only the argument is 7.
	EXPECT_EQ(buildFrom(low::vehicle(head, low::SVehicle{}), 21, 7), nullptr) << "not a vehicle's type";
}

TEST_F(VehicleLifecycle, ACarStandingEastTakesItsChassisFromItsCollisionMeshInItsOwnFrame)
{
	std::unique_ptr<Vehicle> car = chassisCar(90.0f);
	// The collision box, 180 wide and 450 long in the model, kept in the world turned a quarter.
	const float corners[] = {-90, -225, 0, 90, -225, 0, 90, 225, 0, -90, 225, 0,
							 -90, -225, 140, 90, -225, 140, 90, 225, 140, -90, 225, 140};
	// Two triangles for the floor and two for the roof are enough, because only the extent of the
	// mesh counts here.
	const std::uint16_t faces[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
	car->collisionMesh.append(corners, 8, faces, 12);
	lumora::core::CMatrix4<float> turned;
	turned.makeIdentity();
	// With these four values a point (x, y) goes to (-y, x) before the translation, so the long
	// side of the model ends up along the world's x.
	turned[0] = 0.0f;
	turned[1] = 1.0f;
	turned[4] = -1.0f;
	turned[5] = 0.0f;
	turned.setTranslation(vector3df(1000.0f, 2000.0f, 0.0f));
	car->collisionMesh.transform(turned);
	car->hasCollisionMesh = 1;
	// Makes sure of the starting point: if the mesh were not turned, the length below would be
	// right without any conversion.
	ASSERT_FLOAT_EQ(car->collisionMesh.getBoundingBox().MaxEdge.X - car->collisionMesh.getBoundingBox().MinEdge.X, 450.0f);
	car->createPhysics();
	EXPECT_FLOAT_EQ(car->chassisLength, 450.0f) << "along the car, not along the world's y";
	EXPECT_FLOAT_EQ(car->chassisWidth, 180.0f);
}

TEST_F(VehicleLifecycle, TheChassisIsABoxWithRoundEndsASensorAheadAndTheRecordsMass)
{
	std::unique_ptr<Vehicle> car = chassisCar(90.0f);
	const int before = bodyCount();
	car->createPhysics();
	physics::b2Body* body = car->getPhysicsBody();
	ASSERT_NE(body, nullptr);
	EXPECT_EQ(bodyCount(), before + 1);
	EXPECT_TRUE(body->IsBullet());
	// A heading of 90 degrees becomes an angle of -pi / 2: the body turns the opposite way round.
	EXPECT_NEAR(body->GetAngle(), -kPi / 2.0f, 1e-5f);
	// 100 world units are one physics unit, so the position (1000, 2000) becomes (10, 20).
	EXPECT_NEAR(body->GetPosition().x, 10.0f, 1e-5f);
	EXPECT_NEAR(body->GetPosition().y, 20.0f, 1e-5f);
	EXPECT_FLOAT_EQ(car->chassisLength, 450.0f);
	EXPECT_FLOAT_EQ(car->chassisWidth, 180.0f);
	EXPECT_FLOAT_EQ(car->savedMass.mass, 1000.0f);
	// The inertia is that of a solid box: 1000 * (1.8 * 1.8 + 4.5 * 4.5) / 12 = 1957.5.
	EXPECT_NEAR(car->savedMass.I, 1957.5f, 1e-2f);
	// The mass does not come from the shapes. At density 1 the box and the two discs would weigh
	// only about 10, so the body has to be given the saved mass.
	EXPECT_NEAR(body->GetMass(), 1000.0f, 1e-2f);
	EXPECT_NEAR(body->GetInertia(), 1957.5f, 1e-1f);

	PhysicAttributes* attributes = car->getPhysicAttributes();
	ASSERT_NE(attributes, nullptr);
	ASSERT_GE(attributes->slot, 0);
	// One record for each wheel and one for the chassis.
	EXPECT_EQ(attributes->recordCount, car->wheelCount + 1);
	EXPECT_EQ(attributes->mainBody, body);
	// Adding 1 keeps slot 0 away from group 0, which means no group in Box2D.
	const auto group = static_cast<std::int16_t>(attributes->slot + 1);

	int polygons = 0, circles = 0, sensors = 0;
	for (physics::b2Shape* shape = body->GetShapeList(); shape != nullptr; shape = shape->GetNext())
	{
		const physics::b2FilterData filter = shape->GetFilterData();
		EXPECT_FLOAT_EQ(shape->GetFriction(), 0.2f);
		EXPECT_EQ(filter.maskBits, 0xFFFF);
		if (shape->IsSensor())
		{
			++sensors;
			EXPECT_EQ(filter.categoryBits, 1);
			EXPECT_EQ(filter.groupIndex, 0);
			// Without density the sensor adds no mass, and as a sensor it reports contacts but
			// stops nothing.
			EXPECT_FLOAT_EQ(shape->GetDensity(), 0.0f);
			const auto* box = static_cast<physics::b2PolygonShape*>(shape);
			float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
			for (int i = 0; i < box->GetVertexCount(); ++i)
			{
				const physics::b2Vec2 v = box->GetVertices()[i];
				minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
				minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
			}
			// In the body's own frame the nose is at y = -2.25. The sensor is as wide as the car,
			// begins one unit behind the nose and ends three units ahead of it.
			EXPECT_NEAR(minX, -0.9f, 1e-5f);
			EXPECT_NEAR(maxX, 0.9f, 1e-5f);
			EXPECT_NEAR(minY, -5.25f, 1e-5f); // centred at -3.25, half-length 2
			EXPECT_NEAR(maxY, -1.25f, 1e-5f);
			continue;
		}
		EXPECT_EQ(filter.categoryBits, 8);
		EXPECT_EQ(filter.groupIndex, group);
		EXPECT_FLOAT_EQ(shape->GetDensity(), 1.0f);
		if (shape->GetType() == physics::e_circleShape)
		{
			++circles;
			const auto* circle = static_cast<physics::b2CircleShape*>(shape);
			// The radius is half the width, 1.8 / 2.
			EXPECT_NEAR(circle->GetRadius(), 0.9f, 1e-5f);
			EXPECT_NEAR(circle->GetLocalPosition().x, 0.0f, 1e-6f);
			// The discs sit at 2.25 - 0.9 = 1.35 from the middle, one at each end, so that their
			// rims reach exactly the car's full length. The absolute value lets the shapes come in
			// either order.
			EXPECT_NEAR(std::fabs(circle->GetLocalPosition().y), 1.35f, 1e-5f);
		}
		else
		{
			++polygons;
			const auto* polygon = static_cast<physics::b2PolygonShape*>(shape);
			ASSERT_EQ(polygon->GetVertexCount(), 4);
			// The box ends where the discs have their centres, at 1.35 and not at 2.25, and keeps
			// the full width.
			const float corners[4][2] = {{-0.9f, -1.35f}, {0.9f, -1.35f}, {0.9f, 1.35f}, {-0.9f, 1.35f}};
			for (int i = 0; i < 4; ++i)
			{
				EXPECT_NEAR(polygon->GetVertices()[i].x, corners[i][0], 1e-5f) << i;
				EXPECT_NEAR(polygon->GetVertices()[i].y, corners[i][1], 1e-5f) << i;
			}
		}
	}
	EXPECT_EQ(polygons, 1);
	EXPECT_EQ(circles, 2);
	EXPECT_EQ(sensors, 1);

	const auto* record = static_cast<const PhysicsBodyData*>(body->GetUserData());
	ASSERT_NE(record, nullptr);
	EXPECT_EQ(record->owner, car.get());
	// The chassis is no wheel and has no segment number, so it carries -1.
	EXPECT_EQ(record->segment, -1);
	for (int i = 0; i < car->wheelCount; ++i)
	{
		// The mass is shared equally: 1000 / 4 = 250 for each wheel.
		EXPECT_FLOAT_EQ(car->wheels[i].load, 250.0f) << i;
		EXPECT_FLOAT_EQ(car->wheels[i].springOffset, 0.0f) << i;
	}
}

TEST_F(VehicleLifecycle, DestroyPhysicsLeavesNoBodyTellsTheWorldAndLetsGoOfItsPeople)
{
	std::unique_ptr<Vehicle> car = chassisCar();
	const int before = bodyCount();
	car->createPhysics();
	LevelObject driver;
	car->driver = &driver;
	car->assignedCharacter = &driver;
	car->eventFlag144 = 1;
	// Two bits are set so that the check can tell clearing the speed limit from clearing all
	// flags.
	car->vehicleFlags |= Vehicle::kSpeedLimit | Vehicle::kDriveBrake;
	// The script manager is shared and holds a bare pointer, which the vehicle has to take out
	// itself.
	ScriptManager::getInstance()->watchedVehicle = car.get();
	// Listening starts after createPhysics, so the list holds only what destroyPhysics sends.
	SentEvents events;
	car->destroyPhysics();
	EXPECT_EQ(car->getPhysicsBody(), nullptr);
	EXPECT_EQ(car->getPhysicAttributes(), nullptr);
	EXPECT_EQ(bodyCount(), before);
	EXPECT_EQ(events.types, std::vector<int>{EVENT_VEHICLE_BODY_RELEASED});
	EXPECT_EQ(events.vehicles, std::vector<Vehicle*>{car.get()});
	EXPECT_EQ(car->getDriver(), nullptr);
	EXPECT_EQ(car->assignedCharacter, nullptr);
	EXPECT_EQ(car->eventFlag144, 0);
	EXPECT_EQ(ScriptManager::getInstance()->watchedVehicle, nullptr);
	EXPECT_EQ(car->vehicleFlags, Vehicle::kDriveBrake) << "only the speed-limit bit goes";
	// The list is emptied first, because the second call is judged by whether it adds anything.
	events.types.clear();
	car->destroyPhysics();
	EXPECT_TRUE(events.types.empty()) << "without a body nothing is sent";
}

TEST_F(VehicleLifecycle, TheDestructionTakesTheBodyOutAndTellsTheWorld)
{
	std::unique_ptr<Vehicle> car = chassisCar();
	const int before = bodyCount();
	car->createPhysics();
	// The address is saved because the unique_ptr is empty after the reset; it is compared and not
	// followed.
	Vehicle* const gone = car.get();
	SentEvents events;
	car.reset();
	EXPECT_EQ(bodyCount(), before);
	// Destroying the vehicle sends this event alone, without the separate one for the released
	// body, although the body goes as well.
	EXPECT_EQ(events.types, std::vector<int>{EVENT_VEHICLE_DESTROYED});
	EXPECT_EQ(events.vehicles, std::vector<Vehicle*>{gone});
}

TEST_F(VehicleLifecycle, AnUnnamedWreckAsksToGoOnceItHasFadedANamedOneStays)
{
	const struct
	{
		bool named;
		std::int32_t timerAfter;
		bool removed;
	} cases[] = {{false, 2988, false}, {false, 2989, true}, {true, -5000, false}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.named) + " " + std::to_string(c.timerAfter));
		std::unique_ptr<Vehicle> car = build(low::SVehicle{});
		// The record gave the car a name, and a named wreck does not count down.
		if (!c.named)
			car->setName(nullptr);
		// Each row needs one update of 16 ms. An unnamed wreck starting at 2973 reaches 2989 and
		// asks to be removed, one starting at 2972 stops at 2988 and does not. The named one keeps
		// its -5000.
		car->wrecked = 1;
		if (!c.named)
			car->wreckTimer = c.timerAfter - 16;
		car->updateFrame(16);
		EXPECT_EQ(car->wreckTimer, c.timerAfter);
		EXPECT_EQ((car->getFlags() & Vehicle::kFlagRemoveRequest) != 0, c.removed);
	}
}

TEST_F(VehicleLifecycle, TheReflectionIsTheDaysFromSixToSeventeen)
{
	std::unique_ptr<Vehicle> car = build(low::SVehicle{});
	// The switch looks at the model's materials: without a model it changes nothing.
	auto* model = new lumora::scene::CEmptySceneNode();
	car->setSceneNode(model);
	// Gives up the reference that came with new. It has to follow setSceneNode, because dropping
	// the last reference earlier would free the node.
	model->drop();
	const struct
	{
		int hour;
		bool day;
	} cases[] = {{5, false}, {6, true}, {17, true}, {18, false}};
	for (const auto& c : cases)
	{
		// The half hours show that only the hour counts: 17:30 is still day and 5:30 is not yet.
		gDayNightCycle.setTime(c.hour, 30);
		// Starts from the opposite value, so that every row needs a real switch.
		car->reflectionIsDay = c.day ? 0 : 1;
		car->updateFrame(16);
		EXPECT_EQ(car->reflectionIsDay, c.day ? 1 : 0) << c.hour;
	}
}

TEST_F(VehicleLifecycle, ThePlayersCarStoppingOnItsWheelsIsHaltedOnceAndMarkedFor200Ms)
{
	std::unique_ptr<Vehicle> car = build(low::SVehicle{});
	car->setFlags(static_cast<std::uint16_t>(car->getFlags() | LevelObject::kFlagEnabled));
	Player player;
	Player::currentPlayer = &player;
	car->driver = player.getCharacter();
	for (int i = 0; i < car->wheelCount; ++i)
		car->wheels[i].grounded = 1;
	// The mark depends on a change: the car moved forward in the last frame and stands in this
	// one, with all wheels on the ground.
	car->prevMoveDirection = 1;
	car->moveDirection = 0;
	car->throttleInput = 0.5f; // a halt zeroes it before it turns into the forward state
	lumora::os::Timer::setTime(100000);
	car->updateFrame(16);
	EXPECT_EQ(car->vehicleFlags & Vehicle::kStopMark, Vehicle::kStopMark);
	EXPECT_EQ(car->vehicleFlags & Vehicle::kDriveForward, 0u) << "halted";
	EXPECT_EQ(car->stopMarkTime, 100000);

	// The halt zeroed the input, so it is given again; this time it must lead to the forward
	// state, although the mark is still set.
	car->throttleInput = 0.5f;
	lumora::os::Timer::setTime(100199);
	car->updateFrame(16);
	EXPECT_EQ(car->vehicleFlags & Vehicle::kDriveForward, Vehicle::kDriveForward) << "halted only once";
	EXPECT_EQ(car->vehicleFlags & Vehicle::kStopMark, Vehicle::kStopMark) << "199 ms";
	// The mark ends when 200 ms are reached, not only when they are passed.
	lumora::os::Timer::setTime(100200);
	car->updateFrame(16);
	EXPECT_EQ(car->vehicleFlags & Vehicle::kStopMark, 0u) << "200 ms";

	// Another driver's car, or one that hit something, is not marked.
	std::unique_ptr<Vehicle> other = build(low::SVehicle{});
	LevelObject stranger;
	// The current player is still set, so what keeps this car unmarked is its driver.
	other->driver = &stranger;
	other->prevMoveDirection = 1;
	for (int i = 0; i < other->wheelCount; ++i)
		other->wheels[i].grounded = 1;
	other->updateFrame(16);
	EXPECT_EQ(other->vehicleFlags & Vehicle::kStopMark, 0u);
}

TEST_F(VehicleLifecycle, AboveTenKmhOpenDoorsStartClosing)
{
	const struct
	{
		// The limit itself is not enough: at 10 km/h the doors stay as they are, at 11 they start
		// to close.
		float speed; // physics units per second: km/h / 3.6
		int closing;
	} cases[] = {{10.0f / 3.6f, 0}, {11.0f / 3.6f, 1}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.speed);
		std::unique_ptr<Vehicle> car = build(low::SVehicle{});
		VehicleDoorAnimators doors;
		doors.attach(*car);
		car->leftDoorClosed = 0;
		car->rightDoorClosed = 0;
		// The car moves backward here, so the size of the speed decides and not its direction.
		car->velocity.set(0.0f, c.speed, 0.0f);
		car->updateFrame(16);
		EXPECT_EQ(car->leftDoorClosing, c.closing);
		EXPECT_EQ(car->rightDoorClosing, c.closing);
		// The animators die before the car, as they were declared after it, and the car's
		// destructor must not find them.
		car->leftDoorAnimator = car->rightDoorAnimator = nullptr;
	}
	// A door already closing is left to its animation: its clip is not started again.
	std::unique_ptr<Vehicle> car = build(low::SVehicle{});
	VehicleDoorAnimators doors;
	doors.attach(*car);
	car->leftDoorClosed = 0;
	car->leftDoorClosing = 1;
	car->velocity.set(0.0f, 20.0f, 0.0f);
	car->updateFrame(16);
	EXPECT_EQ(car->lastDoorAnimation, 999999);
	car->leftDoorAnimator = car->rightDoorAnimator = nullptr;
}

TEST_F(VehicleLifecycle, TheHaltLeavesADisabledVehicleAloneAndKeepsTheBrake)
{
	std::unique_ptr<Vehicle> car = build(low::SVehicle{});
	// All bits of the mask are set at once, so that a halt shows which of them it leaves.
	car->vehicleFlags = Vehicle::kDriveStateMask;
	car->velocity.set(1.0f, 2.0f, 0.0f);
	car->onEvent(0);
	EXPECT_EQ(car->vehicleFlags, Vehicle::kDriveStateMask) << "disabled";
	car->setFlags(static_cast<std::uint16_t>(car->getFlags() | LevelObject::kFlagEnabled));
	car->onEvent(0);
	EXPECT_EQ(car->vehicleFlags, Vehicle::kDriveBrake);
	EXPECT_EQ(car->velocity, vector3df(0.0f, 0.0f, 0.0f));
}

TEST_F(VehicleLifecycle, ResetKeepsAScriptsSpeedLimitAndMakesTheChassisOnce)
{
	std::unique_ptr<Vehicle> car = chassisCar();
	// While kSpeedLimit is set, a reset must keep this value. Without the bit the cruise speed
	// returns to maxSpeed, as the second reset shows.
	car->cruiseSpeed = 3.0f;
	car->vehicleFlags |= Vehicle::kSpeedLimit;
	car->speed = 5.0f;
	car->resetState();
	// The first reset makes the body. Its address is kept, since a second body would leave the old
	// one behind in the world.
	physics::b2Body* body = car->getPhysicsBody();
	ASSERT_NE(body, nullptr);
	EXPECT_FLOAT_EQ(car->cruiseSpeed, 3.0f);
	EXPECT_FLOAT_EQ(car->speed, 0.0f);
	car->vehicleFlags &= ~Vehicle::kSpeedLimit;
	car->resetState();
	EXPECT_EQ(car->getPhysicsBody(), body) << "a second reset keeps the chassis";
	EXPECT_FLOAT_EQ(car->cruiseSpeed, car->maxSpeed);
}

TEST_F(VehicleLifecycle, ThePlacementMovesTheChassisAndTheHeadingBasisFollowsTheAngle)
{
	std::unique_ptr<Vehicle> car = chassisCar(90.0f);
	car->createPhysics();
	// Only x and y reach the flat physics world: 3000 and -500 become 30 and -5, and the height of
	// 20 has no place there.
	car->setPosition(vector3df(3000.0f, -500.0f, 20.0f));
	EXPECT_NEAR(car->getPhysicsBody()->GetPosition().x, 30.0f, 1e-4f);
	EXPECT_NEAR(car->getPhysicsBody()->GetPosition().y, -5.0f, 1e-4f);
	EXPECT_NEAR(car->getPhysicsBody()->GetAngle(), -kPi / 2.0f, 1e-5f) << "the angle stays";
	car->setHeadingBasis(kPi / 2.0f);
	// At a quarter turn the heading is (-1, 0) and the side (0, 1), so both have unit length and
	// stand at right angles.
	EXPECT_NEAR(car->headingVector.X, -1.0f, 1e-6f);
	EXPECT_NEAR(car->headingVector.Y, 0.0f, 1e-6f);
	EXPECT_NEAR(car->sideVector.X, 0.0f, 1e-6f);
	EXPECT_NEAR(car->sideVector.Y, 1.0f, 1e-6f);
}
TEST_F(VehicleLifecycle, LeavingPlayTakesTheChassisAndThePeopleAboardButNotThePlayer)
{
	GameObjectManager* objects = GameObjectManager::createInstance();
	std::unique_ptr<Vehicle> car = chassisCar();
	car->createPhysics();
	auto* driver = new Character(); // the manager's: an unnamed one is destroyed as it leaves
	driver->setFlags(LevelObject::kFlagEnabled);
	objects->addObject(driver, GameObjectManager::kActive);
	auto* passenger = new Character();
	passenger->setName("Rosa_01"); // a named one goes to the inactive list
	passenger->setFlags(LevelObject::kFlagEnabled);
	objects->addObject(passenger, GameObjectManager::kActive);
	car->driver = driver;
	// The empty seat checks that the walk over the occupants skips null.
	car->occupants = {passenger, nullptr};
	Car other;
	car->linkedVehicle = &other;
	car->wrecked = 1;
	// A wreck halfway through its fading, with removal already asked for: leaving play has to undo
	// both, or the car would vanish soon after its return.
	car->wreckTimer = 400;
	car->setFlags(static_cast<std::uint16_t>(car->getFlags() | Vehicle::kFlagRemoveRequest));
	const int before = objects->countObjects(GameObjectManager::kActive);
	car->disable();
	EXPECT_FALSE(car->isEnabled());
	EXPECT_EQ(car->getPhysicsBody(), nullptr);
	EXPECT_EQ(car->getDriver(), nullptr);
	EXPECT_TRUE(car->occupants.empty());
	EXPECT_EQ(car->linkedVehicle, nullptr);
	EXPECT_EQ(car->wreckTimer, -5000);
	EXPECT_EQ(car->getFlags() & Vehicle::kFlagRemoveRequest, 0);
	// Driver and passenger both left the active list. The unnamed driver is destroyed, so its
	// pointer may not be used any more, while the passenger can still be found by name.
	EXPECT_EQ(objects->countObjects(GameObjectManager::kActive), before - 2);
	EXPECT_EQ(objects->findObjectByName("Rosa_01"), passenger);

	// The player's character stays where it is.
	Player player;
	Player::currentPlayer = &player;
	// The first call switched the car off, so it is enabled again before the second.
	car->setFlags(static_cast<std::uint16_t>(car->getFlags() | LevelObject::kFlagEnabled));
	car->driver = player.getCharacter();
	car->disable();
	EXPECT_EQ(player.getFlags() & 0x80, 0);
	Player::currentPlayer = nullptr;
	car.reset(); // it knows the manager's list it would go to
	GameObjectManager::destroyInstance();
}

TEST_F(VehicleLifecycle, AVehicleGoingTakesItselfOutOfCharactersAndOtherVehicles)
{
	GameObjectManager* objects = GameObjectManager::createInstance();
	std::unique_ptr<Vehicle> car = build(low::SVehicle{});
	auto* walker = new Character();
	walker->setCategory(8);
	walker->vehicleTarget = car.get();
	walker->ownVehicle = car.get();
	// The third kind of link: the walker is on its way to the car, and without the release it
	// would go on heading for an object that no longer exists.
	walker->setDestinationObject(car.get());
	objects->addObject(walker, GameObjectManager::kActive);
	auto* keeper = new Character();
	keeper->setCategory(8);
	LevelObject elsewhere;
	// A plain object will do, as the link is only compared by its address.
	keeper->ownVehicle = &elsewhere;
	objects->addObject(keeper, GameObjectManager::kActive);
	std::unique_ptr<Vehicle> towing = build(low::SVehicle{});
	towing->linkedVehicle = car.get();
	// The list and the unique_ptr now both hold this vehicle, so it has to be reset before the
	// manager is destroyed, or it would be freed twice.
	objects->addObject(towing.get(), GameObjectManager::kActive);
	// Called directly while the car is still alive, so the links can be checked without destroying
	// it.
	car->releaseReferences();
	EXPECT_EQ(walker->vehicleTarget, nullptr);
	EXPECT_EQ(walker->ownVehicle, nullptr);
	EXPECT_EQ(walker->getDestinationObject(), nullptr);
	EXPECT_EQ(keeper->ownVehicle, &elsewhere) << "another vehicle's link stays";
	EXPECT_EQ(towing->linkedVehicle, nullptr);
	towing.reset(); // it leaves the list as it goes
	car.reset();
	GameObjectManager::destroyInstance();
}
} // namespace vehiclelifecycletest
