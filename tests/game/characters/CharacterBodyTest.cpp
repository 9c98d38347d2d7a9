// The character's disc in a Box2D world on a writer-made walkway: how it is made and freed, its
// filter switched off and back, the placements, and the model and shadow following it.
#include <gtest/gtest.h>

#include <cmath>

#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "fixtures/LogCapture.h"
#include "game/world/NavMeshFixtures.h"
#include "game/world/PhysicsWorldFixture.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace
{
using lumora::core::quaternion;
using lumora::core::vector3df;
using lumora::scene::ISceneNode;

constexpr float kDegrees = 0.017453292f;

//! The physics of a three-cell walkway, a device with a scene the models hang in, and
//! characters with an empty model node each.
class CharacterBody : public PhysicsWorldTest
{
protected:
	// dir is declared before device, so the folder exists by the time the device is built on it.
	CharacterBody() : device(new ColladaDevice(dir))
	{
		scenes = new lumora::scene::CSceneManager(device->getVideoDriver(),
			boost::intrusive_ptr<lumora::io::IFileSystem>(device->getFileSystem()), nullptr, nullptr, nullptr);
		device->setSceneManager(scenes);
		// The device is shared by all level objects through a static setter, so it has to be in
		// place before a test makes its characters.
		LevelObject::setDevice(device);
	}
	void SetUp() override { loadLevel(nav_fixtures::corridor(false)); }
	void TearDown() override
	{
		// The characters go before the base fixture's teardown, since their discs live in the
		// physics world that the base provides.
		for (Character* character : made)
			delete character;
		made.clear();
		PhysicsWorldTest::TearDown();
	}
	~CharacterBody() override
	{
		// The shared pointer is cleared before the reference is dropped, so no level object can
		// reach a device that is gone.
		LevelObject::setDevice(nullptr);
		device->drop();
	}

	//! A character of the category at the position with a model in the scene.
	Character& character(int category, const vector3df& at = vector3df(200.0f, 150.0f, 0.0f))
	{
		auto* made_ = new Character();
		made_->setCategory(category);
		ISceneNode* model = new lumora::scene::CEmptySceneNode();
		scenes->getRootSceneNode()->addChild(model);
		made_->setSceneNode(model);
		// Gives up the reference from new; the scene root keeps the model alive from here on.
		model->drop();
		// The qualified call skips the character's own setPosition, which would raise positionSet
		// and clear the placement flag before a test has begun.
		made_->LevelObject::setPosition(at);
		made.push_back(made_);
		return *made_;
	}
	// The count runs on for the life of the world, so tests compare it with a value taken just
	// before the step they check.
	static int refilters() { return PhysicAttributes::world()->GetRefilterCount(); }
	// Needs a body. The first shape is enough because the disc is the body's single shape. The
	// filter comes back as a copy, which later changes to the shape do not touch.
	static physics::b2FilterData filterOf(Character& c) { return c.body->GetShapeList()->GetFilterData(); }

	TempDir dir;
	ColladaDevice* device;
	lumora::scene::CSceneManager* scenes = nullptr;
	std::vector<Character*> made;
};

TEST_F(CharacterBody, TheDiscOfThePlayerAndOfEveryOtherCharacter)
{
	struct SCase
	{
		int category;
		std::uint16_t categoryBits;
	};
	// Only the player category gets bit 2; the other two categories share bit 4.
	for (const SCase c : {SCase{8, 4}, SCase{Character::kPlayerCategory, 2}, SCase{1, 4}})
	{
		SCOPED_TRACE(c.category);
		Character& walker = character(c.category, vector3df(250.0f, -120.0f, 35.0f));
		walker.createBody();
		ASSERT_NE(walker.body, nullptr);
		ASSERT_NE(walker.getPhysicAttributes(), nullptr);
		EXPECT_EQ(walker.getPhysicsBody(), walker.body);
		// 100 game units make one unit of the physics world, so 250 becomes 2.5 and -120 becomes
		// -1.2. The height of 35 has no place in the flat world.
		EXPECT_FLOAT_EQ(walker.body->GetPosition().x, 2.5f);
		EXPECT_FLOAT_EQ(walker.body->GetPosition().y, -1.2f);
		EXPECT_FLOAT_EQ(walker.body->GetAngle(), 0.0f);
		EXPECT_TRUE(walker.body->IsDynamic());
		physics::b2Shape* shape = walker.body->GetShapeList();
		ASSERT_NE(shape, nullptr);
		EXPECT_EQ(shape->GetNext(), nullptr) << "one shape";
		ASSERT_EQ(shape->GetType(), physics::e_circleShape);
		EXPECT_FLOAT_EQ(static_cast<physics::b2CircleShape*>(shape)->GetRadius(), 0.3f);
		EXPECT_FLOAT_EQ(shape->GetFriction(), 0.3f);
		EXPECT_FLOAT_EQ(shape->GetRestitution(), 0.0f);
		EXPECT_FLOAT_EQ(shape->GetDensity(), 1.0f);
		EXPECT_FALSE(shape->IsSensor());
		// Mass is density times area: 1 * pi * 0.3 * 0.3, about 0.283.
		EXPECT_NEAR(walker.body->GetMass(), 3.14159265f * 0.09f, 1e-4f);
		const physics::b2FilterData filter = shape->GetFilterData();
		EXPECT_EQ(filter.categoryBits, c.categoryBits);
		EXPECT_EQ(filter.maskBits, 0xFFFF);
		// Box2D reads group 0 as no group, so the slot is shifted by one: slot 0 gives group 1.
		EXPECT_EQ(filter.groupIndex, walker.getPhysicAttributes()->slot + 1);
		EXPECT_GE(walker.getPhysicAttributes()->slot, 0);
		// The character keeps its own copy of the filter, equal to the one on the shape. It is
		// what can bring the collision back after the shape's filter has been zeroed.
		EXPECT_EQ(walker.collisionFilter.categoryBits, filter.categoryBits);
		EXPECT_EQ(walker.collisionFilter.maskBits, filter.maskBits);
		EXPECT_EQ(walker.collisionFilter.groupIndex, filter.groupIndex);
		const auto* data = static_cast<const PhysicsBodyData*>(walker.body->GetUserData());
		ASSERT_NE(data, nullptr);
		// The user data leads from a body back to its character, so it must name this walker and
		// not just be set.
		EXPECT_EQ(data->owner, &walker);
		EXPECT_EQ(data->segment, -1);

		// A second call keeps the body and writes the filter again.
		physics::b2Body* first = walker.body;
		const int before = refilters();
		// Exactly one more refilter and the same pointer: createBody can be called again on a
		// living disc. The player's disc relies on this after destroyPhysics.
		walker.createBody();
		EXPECT_EQ(walker.body, first);
		EXPECT_EQ(refilters(), before + 1);
	}
}

TEST_F(CharacterBody, ADiscMadeInAVehicleStartsOnTheVehiclesNavigationTriangle)
{
	LevelObject car;
	auto* attributes = new PhysicAttributes();
	attributes->create(1, nullptr, false);
	const float point[3] = {900.0f, 300.0f, 0.0f};
	// The car is put on triangle 12 by hand, which gives the rider a known value to take over.
	attributes->setNavTriangle(nav_fixtures::kWalkway, 12, point);
	car.setPhysicAttributes(attributes);
	Character& rider = character(8, vector3df(900.0f, 300.0f, 0.0f));
	// The link must stand before createBody, which reads the vehicle's triangle while it makes the
	// disc.
	rider.vehicle = &car;
	rider.createBody();
	EXPECT_EQ(rider.getNavGroup(), car.getNavGroup());
	EXPECT_EQ(rider.getNavTriangle(), 12);
	// The car ends with this function but the rider lives until TearDown, so the pointer is
	// cleared.
	rider.vehicle = nullptr;
}

TEST_F(CharacterBody, APlacementRefiltersAtOnceAndAgainTwoMotionUpdatesLater)
{
	Character& walker = character(8);
	walker.createBody();
	// Raised beforehand, so that the check below can see the placement clear it.
	walker.flags |= Character::kFlagPlacementClear;
	const int before = refilters();
	walker.setPosition(vector3df(640.0f, 320.0f, 12.0f));
	EXPECT_EQ(refilters(), before + 1);
	EXPECT_EQ(walker.teleported, 1);
	EXPECT_EQ(walker.positionSet, 1);
	EXPECT_EQ(walker.flags & Character::kFlagPlacementClear, 0u);
	EXPECT_FLOAT_EQ(walker.body->GetPosition().x, 6.4f);
	EXPECT_FLOAT_EQ(walker.body->GetPosition().y, 3.2f);
	EXPECT_EQ(walker.LevelObject::getPosition(), vector3df(640.0f, 320.0f, 12.0f));

	// positionSet counts the updates since the placement. The first update takes it from 1 to 2
	// without a refilter, the second refilters and returns it to 0, and the third finds nothing to
	// do.
	const int expected[] = {before + 1, before + 2, before + 2};
	const int countdown[] = {2, 0, 0};
	for (int frame = 0; frame < 3; ++frame)
	{
		SCOPED_TRACE(frame);
		walker.updateMotion(16);
		EXPECT_EQ(refilters(), expected[frame]);
		EXPECT_EQ(walker.positionSet, countdown[frame]);
	}
}

TEST_F(CharacterBody, WithoutABodyAPlacementOnlyMovesTheModelAndABadOneIsRefused)
{
	Character& walker = character(8);
	walker.flags |= Character::kFlagPlacementClear;
	walker.setPosition(vector3df(300.0f, 100.0f, 0.0f));
	EXPECT_EQ(walker.LevelObject::getPosition(), vector3df(300.0f, 100.0f, 0.0f));
	// The two placement marks belong to the disc's delayed refilter, so they stay 0 without a
	// body, while the placement flag is cleared all the same.
	EXPECT_EQ(walker.teleported, 0);
	EXPECT_EQ(walker.positionSet, 0);
	EXPECT_EQ(walker.flags & Character::kFlagPlacementClear, 0u);
	// All three calls have to accept a missing body and leave the position as it was.
	walker.disableCollision();
	walker.restoreCollisionFilter();
	walker.syncFromBody();
	EXPECT_EQ(walker.LevelObject::getPosition(), vector3df(300.0f, 100.0f, 0.0f));

	walker.createBody();
	LogCapture log(lumora::ELL_WARNING);
	const int before = refilters();
	// NaN and infinity are refused before anything changes: one warning for each, and the model,
	// the disc and the filter stay as they were.
	for (float bad : {std::nanf(""), INFINITY})
		walker.setPosition(vector3df(bad, 10.0f, 0.0f));
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 2u) << log.text();
	EXPECT_EQ(walker.LevelObject::getPosition(), vector3df(300.0f, 100.0f, 0.0f));
	// createBody took the disc's place from the model, 300 / 100, and the refused placements did
	// not move it.
	EXPECT_FLOAT_EQ(walker.body->GetPosition().x, 3.0f);
	EXPECT_EQ(refilters(), before);
}

TEST_F(CharacterBody, CollisionGoesOffOnceAndComesBackWithTheStoredFilter)
{
	Character& walker = character(8);
	walker.createBody();
	// Taken before collision goes off, since the shape's own filter is overwritten with zeros.
	const physics::b2FilterData stored = filterOf(walker);
	int before = refilters();
	walker.disableCollision();
	EXPECT_EQ(filterOf(walker).categoryBits, 0);
	EXPECT_EQ(filterOf(walker).maskBits, 0);
	EXPECT_EQ(filterOf(walker).groupIndex, 0);
	EXPECT_EQ(refilters(), before + 1);
	// An already zeroed filter is recognised, so a repeated call costs no refilter.
	walker.disableCollision();
	EXPECT_EQ(refilters(), before + 1) << "a shape that meets nothing is left alone";
	// The shape holds nothing but zeros by now, so the values have to come from the character's
	// own copy.
	walker.restoreCollisionFilter();
	EXPECT_EQ(filterOf(walker).categoryBits, stored.categoryBits);
	EXPECT_EQ(filterOf(walker).maskBits, stored.maskBits);
	EXPECT_EQ(filterOf(walker).groupIndex, stored.groupIndex);
	EXPECT_EQ(refilters(), before + 2);
}

TEST_F(CharacterBody, DestroyingThePhysicsFreesEveryDiscButThePlayers)
{
	Character& walker = character(8);
	Character& player = character(Character::kPlayerCategory);
	walker.createBody();
	player.createBody();
	physics::b2World* world = PhysicAttributes::world();
	const int bodies = world->GetBodyCount();
	// A floor other than the default makes the reset visible further down.
	player.getPhysicAttributes()->floor = 50.0f;

	walker.destroyPhysics();
	EXPECT_EQ(walker.body, nullptr);
	EXPECT_EQ(walker.getPhysicAttributes(), nullptr);
	// Just the walker's disc leaves the world. The count stays at this value after the player's
	// turn too.
	EXPECT_EQ(world->GetBodyCount(), bodies - 1);

	physics::b2Body* disc = player.body;
	// For the player the same call means reset and switch off: the disc and its attributes stay,
	// so pointers to them remain valid.
	player.destroyPhysics();
	EXPECT_EQ(player.body, disc);
	ASSERT_NE(player.getPhysicAttributes(), nullptr);
	EXPECT_EQ(player.getPhysicAttributes()->floor, physics_sentinel::kNoFloor) << "its state is reset";
	EXPECT_EQ(filterOf(player).maskBits, 0) << "collision is off";
	EXPECT_EQ(world->GetBodyCount(), bodies - 1);
	// With a disc already there, createBody only writes the filter again, which is all the player
	// needs to collide once more.
	player.createBody();
	EXPECT_EQ(filterOf(player).categoryBits, 2) << "and comes back with the disc kept";
	EXPECT_EQ(player.body, disc);
}

TEST_F(CharacterBody, ATiltedModelStandsUprightOnTheSceneRootKeepingItsHeadingAndPlace)
{
	Character& walker = character(8);
	walker.createBody();
	ISceneNode* model = walker.getSceneNode();
	// Seated in a vehicle node that is turned by 40 degrees and moved, pitched forward in it.
	auto* seat = new lumora::scene::CEmptySceneNode();
	scenes->getRootSceneNode()->addChild(seat);
	seat->drop();
	seat->setPosition(vector3df(500.0f, 300.0f, 20.0f));
	seat->setRotation(quaternion(0.0f, 0.0f, 40.0f * kDegrees));
	// Moves the model from the scene root to the seat, so its place and turn are now relative to
	// the seat.
	seat->addChild(model);
	model->setPosition(vector3df(30.0f, 0.0f, 10.0f));
	model->setRotation(quaternion(25.0f * kDegrees, 0.0f, 0.0f));
	// The parent goes first: the model's absolute transformation is built on the seat's.
	seat->updateAbsolutePosition(false);
	model->updateAbsolutePosition(false);
	const vector3df place = model->getAbsolutePosition();
	// Forward is -y in model space. The seat's turn alone gives the heading to expect, because the
	// model's pitch about x tips it up or down but not sideways.
	const vector3df seatFacing = vector3df(0.0f, -1.0f, 0.0f);
	vector3df facing;
	seat->getAbsoluteTransformation().rotateVect(facing, seatFacing);
	// A pitch of 25 degrees gives a Z of about 0.42, so the model is known to be tilted before the
	// call.
	ASSERT_GT(std::fabs(walker.getDirection().Z), 0.3f) << "the model starts tilted";

	walker.resetModelPose();
	EXPECT_EQ(model->getParent(), scenes->getRootSceneNode());
	const vector3df after = model->getAbsolutePosition();
	EXPECT_NEAR(after.X, place.X, 1e-3f);
	EXPECT_NEAR(after.Y, place.Y, 1e-3f);
	EXPECT_NEAR(after.Z, place.Z, 1e-3f);
	const quaternion upright = model->getRotation();
	// With X and Y at zero the quaternion is a pure turn about z, which is what upright means
	// here.
	EXPECT_NEAR(upright.X, 0.0f, 1e-6f);
	EXPECT_NEAR(upright.Y, 0.0f, 1e-6f);
	const vector3df heading = walker.getDirection();
	EXPECT_NEAR(heading.Z, 0.0f, 1e-5f);
	EXPECT_NEAR(heading.X, facing.X, 1e-4f) << "the seat's heading";
	EXPECT_NEAR(heading.Y, facing.Y, 1e-4f);
	// The disc follows to the model's absolute place, at a hundredth of its units, not to the
	// place relative to the seat.
	EXPECT_NEAR(walker.body->GetPosition().x, place.X / 100.0f, 1e-4f);
	EXPECT_NEAR(walker.body->GetPosition().y, place.Y / 100.0f, 1e-4f);
	EXPECT_FLOAT_EQ(walker.body->GetAngle(), 0.0f);

	// Lying on its face under a turned node, the forward axis points down: the side axis keeps the
	// heading.
	seat->addChild(model);
	model->setPosition(vector3df(0.0f, 0.0f, 0.0f));
	// After a quarter turn about x the forward axis has no part left in the ground plane to take a
	// heading from. The x axis is untouched by this turn and still shows how the seat stands.
	model->setRotation(quaternion(90.0f * kDegrees, 0.0f, 0.0f));
	seat->updateAbsolutePosition(false);
	model->updateAbsolutePosition(false);
	// Makes sure the forward axis really is vertical, so that the fallback is what gets tested.
	ASSERT_GT(std::fabs(walker.getDirection().Z), 0.999f);
	walker.resetModelPose();
	EXPECT_NEAR(walker.getDirection().X, facing.X, 1e-4f);
	EXPECT_NEAR(walker.getDirection().Y, facing.Y, 1e-4f);
}

TEST_F(CharacterBody, TheModelFollowsTheDiscKeepingItsHeightAndTheShadowTheGround)
{
	Character& walker = character(8, vector3df(200.0f, 150.0f, 40.0f));
	walker.createBody();
	auto* shadow = new lumora::scene::CEmptySceneNode();
	walker.getSceneNode()->addChild(shadow); // hangs below the turned model
	shadow->drop();
	// The shadow inherits this turn as a child of the model. Its world tilt comes out right only
	// if the parent's turn is taken into account.
	walker.getSceneNode()->setRotation(quaternion(0.0f, 0.0f, 70.0f * kDegrees));
	walker.animation.shadowNode = shadow;
	walker.height = 40.0f;
	// Moves the disc behind the character's back, to (150, -200) in game units; syncFromBody has
	// to bring the model there.
	walker.body->SetXForm(physics::b2Vec2(1.5f, -2.0f), 0.0f);

	struct SCase
	{
		const char* ground;
		vector3df normal;
		vector3df shadowUp;
	};
	// Gives unit normals at 45 degrees.
	const float s = std::sqrt(0.5f);
	const SCase cases[] = {
		{"no ground normal", {0, 0, 0}, {0, 0, 1}},
		{"flat ground", {0, 0, 1}, {0, 0, 1}},
		{"a slope down to -x", {0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}},
		{"a slope down to +y", {0, -s, s}, {0, -s, s}},
		{"a normal pointing down: the fixed half turn about z", {0, 0, -1}, {0, 0, 1}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.ground);
		// Points into the live record that syncFromBody reads, so each case changes the ground
		// without a physics step.
		float* n = walker.getPhysicAttributes()->records[0].normal;
		n[0] = c.normal.X;
		n[1] = c.normal.Y;
		n[2] = c.normal.Z;
		walker.syncFromBody();
		const vector3df at = walker.LevelObject::getPosition();
		EXPECT_NEAR(at.X, 150.0f, 1e-3f);
		EXPECT_NEAR(at.Y, -200.0f, 1e-3f);
		// The disc knows no height, so Z comes from the character's height of 40.
		EXPECT_NEAR(at.Z, 40.0f, 1e-3f);
		const vector3df shadowAt = shadow->getAbsolutePosition();
		EXPECT_NEAR(shadowAt.X, 150.0f, 1e-3f);
		EXPECT_NEAR(shadowAt.Y, -200.0f, 1e-3f);
		// The shadow floats 3 units above the character's height, 40 + 3, on flat and sloping
		// ground alike.
		EXPECT_NEAR(shadowAt.Z, 43.0f, 1e-3f);
		vector3df up;
		// Turning the z axis by the absolute transformation shows where the shadow's upper side
		// points in the world, whatever the parent's turn.
		shadow->getAbsoluteTransformation().rotateVect(up, vector3df(0.0f, 0.0f, 1.0f));
		EXPECT_NEAR(up.X, c.shadowUp.X, 1e-4f);
		EXPECT_NEAR(up.Y, c.shadowUp.Y, 1e-4f);
		EXPECT_NEAR(up.Z, c.shadowUp.Z, 1e-4f);
	}

	// The in-game frame reads the bodies back through the character's read-back.
	walker.body->SetXForm(physics::b2Vec2(2.5f, 1.0f), 0.0f);
	walker.updateFacingFromBody();
	EXPECT_NEAR(walker.LevelObject::getPosition().X, 250.0f, 1e-3f);
	EXPECT_NEAR(walker.LevelObject::getPosition().Y, 100.0f, 1e-3f);

	// While it rides the vehicle carries it: the disc is not read.
	LevelObject car;
	walker.vehicle = &car;
	walker.flags |= Character::kDriverFlag;
	// Would put the model at (900, 900) if the disc were read; X staying at 250 shows that it is
	// not.
	walker.body->SetXForm(physics::b2Vec2(9.0f, 9.0f), 0.0f);
	walker.syncFromBody();
	EXPECT_NEAR(walker.LevelObject::getPosition().X, 250.0f, 1e-3f);
	walker.vehicle = nullptr;
	walker.flags = 0;
}

TEST_F(CharacterBody, PlacedAtAnObjectItTakesItsPlaceTurnAndNavigationTriangle)
{
	Character& walker = character(8);
	walker.createBody();
	LevelObject post;
	auto* postModel = new lumora::scene::CEmptySceneNode();
	scenes->getRootSceneNode()->addChild(postModel);
	post.setSceneNode(postModel);
	postModel->drop();
	post.setPosition(vector3df(600.0f, 100.0f, 0.0f));
	// A quarter turn sets the post apart from the walker's own rotation, so the comparison below
	// cannot pass unless the turn is taken over.
	post.setRotation(quaternion(0.0f, 0.0f, 90.0f * kDegrees));
	auto* attributes = new PhysicAttributes();
	attributes->create(1, nullptr, false);
	const float point[3] = {600.0f, 100.0f, 0.0f};
	attributes->setNavTriangle(nav_fixtures::kWalkway, 6, point);
	post.setPhysicAttributes(attributes);
	// Checks the setup: if the post were not on triangle 6, the walker's triangle below would
	// prove nothing.
	ASSERT_EQ(post.getNavTriangle(), 6);

	// Riding a car: put down out of it first.
	LevelObject car;
	walker.setVehicle(&car);
	walker.flags |= Character::kDriverFlag;
	const int before = refilters();
	walker.placeAtObject(&post);
	EXPECT_EQ(walker.getVehicle(), nullptr);
	EXPECT_EQ(walker.LevelObject::getPosition(), vector3df(600.0f, 100.0f, 0.0f));
	EXPECT_TRUE(walker.getRotation().equals(post.getRotation(), 1e-6f));
	EXPECT_FLOAT_EQ(walker.body->GetPosition().x, 6.0f);
	EXPECT_FLOAT_EQ(walker.body->GetPosition().y, 1.0f);
	// Asks for a rise and not a number, since leaving the car and being placed may both refilter.
	EXPECT_GT(refilters(), before);
	EXPECT_EQ(walker.getNavGroup(), post.getNavGroup());
	EXPECT_EQ(walker.getNavTriangle(), 6);

	walker.placeAtObject(nullptr); // nothing to go to: stays
	EXPECT_EQ(walker.LevelObject::getPosition(), vector3df(600.0f, 100.0f, 0.0f));
}
} // namespace
