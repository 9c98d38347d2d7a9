/*
 * Follows a level object from its record through spawning and despawning to its placing, turning,
 * range and view tests. The tests on LevelObjectWorld need its device, model cache and manager,
 * while the plain ones use bare objects on the stack. Flags are written out as numbers: 0x1 is the
 * enabled bit and 0x2 the shown bit. The player, lock and camera are reached through globals that
 * outlive a test, so a test that sets them also clears them at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Game/Camera/CameraManager.h"
#include "Game/Weapon/Lock.h"
#include "Game/Player/Player.h"
#include "game/world/LevelObjectFixture.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/SViewVolume.h"

using levelobjects::LevelObjectWorld;
using lumora::core::vector3df;

namespace
{
TEST_F(LevelObjectWorld, RecordsChooseListKindIconAndFlags)
{
	struct SCase
	{
		int listKind, mapIcon, flags;
		int wantKind, wantIcon;
		GameObjectList* wantList;
	};
	// Kinds -1 and 3 both have their low two bits set, and such a kind is reported as -1 and goes
	// to list 1; 6 & 3 is 2. Icons 60 and -7 both come out as -1. Flags keep their low 16 bits, so
	// 0x12345 becomes 0x2345.
	const SCase cases[] = {
		{-1, 60, 0x12345, -1, -1, &manager->getList(1)},
		{3, -7, 0x3, -1, -1, &manager->getList(1)},
		{0, 44, 0x1, 0, 44, &manager->getList(0)},
		{2, 50, 0x0, 2, 50, &manager->getList(2)},
		{6, 58, 0x0, 2, 58, &manager->getList(2)}, // only the low two bits count
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "list kind " << c.listKind << ", icon " << c.mapIcon);
		SLevelObjectRecord record;
		fill(record, 0, "Prop", c.flags);
		record.listKind = c.listKind;
		record.mapIcon = c.mapIcon;
		std::unique_ptr<LevelObject> object(made(7, record));
		EXPECT_EQ(object->getListKind(), c.wantKind);
		EXPECT_EQ(object->getMapIcon(), c.wantIcon);
		EXPECT_EQ(object->getFlags(), c.flags & 0xFFFF);
		// An ownerList that is set does not prove that the object is in that list: the record only
		// chooses it, and addObject does the linking.
		EXPECT_EQ(object->ownerList, c.wantList) << "chosen, not yet linked";
		EXPECT_EQ(manager->getList(0).GetFirst(), nullptr);
		EXPECT_STREQ(object->getName(), "Prop");
	}
}

TEST_F(LevelObjectWorld, AnOwnModelIsPlacedShownOnlyWhenEnabledAndShownAndLeavesWithTheObject)
{
	lumora::scene::ISceneNode* root = world.root();
	// The model's node hangs under the root, so the child count shows whether it came and went
	// with the object.
	const std::uint32_t before = root->getChildCount();
	for (int flags : {0x1, 0x2, 0x3})
	{
		SLevelObjectRecord record;
		fill(record, 9, "Crate", flags, "a.bdae");
		// Records hold degrees and the object a quaternion: a turn of 90 about Z gives Z = sin(45)
		// = 0.7071068.
		record.rz = 90.0f;
		std::unique_ptr<LevelObject> object(made(8, record));
		ASSERT_NE(object->getSceneNode(), nullptr);
		EXPECT_EQ(object->getSceneNode()->isVisible(), flags == 0x3) << flags;
		EXPECT_EQ(root->getChildCount(), before + 1);
		EXPECT_EQ(object->getPosition(), vector3df(100.0f, 200.0f, 300.0f));
		EXPECT_NEAR(object->getRotation().Z, 0.7071068f, 1e-6f);
		EXPECT_EQ(LevelObject::categoryOf(8), 9) << "the first record of a metatype names its category";
		EXPECT_EQ(object->getCountedCategory(), 9);
		object.reset();
		EXPECT_EQ(root->getChildCount(), before);
	}
}

TEST_F(LevelObjectWorld, APooledModelIsRegisteredThenTakenBySpawnAndReturnedByDespawn)
{
	// Flag 0x400 makes the model pooled: the record only registers it for the metatype, and the
	// object borrows an instance while it is shown.
	SLevelObjectRecord record;
	fill(record, 9, "Kiosk", 0x400, "b.bdae");
	record.preloadCount = 2;
	LevelObject* object = made(12, record);
	// From here the manager owns the object, which is why it is held by a plain pointer and not
	// deleted in the test.
	manager->addObject(object, 2);
	const int model = LevelObject::modelOf(12);
	ASSERT_NE(model, LevelObject::kNone8);
	EXPECT_EQ(world.instanceCount(model), 2) << "the preload count is built in advance";
	EXPECT_EQ(object->getSceneNode(), nullptr) << "no instance until it is needed";

	// Spawning takes one of the two prepared instances, sets the enabled and shown bits, moves the
	// object from list 2 to list 0 and counts it under its record type 9. Despawning undoes each
	// of these.
	object->spawn();
	ASSERT_NE(object->getSceneNode(), nullptr);
	EXPECT_TRUE(object->getSceneNode()->isVisible());
	EXPECT_EQ(object->getFlags() & 0x3, 0x3);
	EXPECT_EQ(manager->getList(0).GetFirst(), object);
	EXPECT_EQ(manager->getTypeCount(9), 1);
	EXPECT_EQ(world.cache->getResource(model)->inUseCount, 1);

	object->despawn();
	EXPECT_EQ(object->getSceneNode(), nullptr);
	EXPECT_EQ(world.cache->getResource(model)->inUseCount, 0);
	EXPECT_EQ(manager->getList(2).GetFirst(), object);
	EXPECT_EQ(manager->getList(0).GetFirst(), nullptr);
	EXPECT_EQ(manager->getTypeCount(9), 0);

	// The frame update follows the shown bit.
	object->setFlags(0x402);
	// Neither 0x402 nor 0x400 has the enabled bit, so taking and returning the instance depends on
	// the shown bit 0x2 alone.
	object->updateFrame(16);
	EXPECT_NE(object->getSceneNode(), nullptr);
	object->setFlags(0x400);
	object->updateFrame(16);
	EXPECT_EQ(object->getSceneNode(), nullptr);
}

TEST_F(LevelObjectWorld, SpawnOfAnEnabledObjectOnlyClearsTheSpawnMark)
{
	auto* object = new LevelObject();
	// 0x801 is the enabled bit with the spawn mark 0x800. Since the object is already enabled,
	// spawn neither sets the shown bit nor moves it to list 0.
	object->setFlags(0x801);
	manager->addObject(object, 2);
	object->spawn();
	EXPECT_EQ(object->getFlags(), 0x001);
	EXPECT_EQ(manager->getList(2).GetFirst(), object) << "it stays where it was";
}

TEST_F(LevelObjectWorld, DespawnClearsThePlayersTargetAndTheLockOnlyWhenItMarksTheObject)
{
	Player player;
	// The global points at a local, so it has to be set back to null before the test returns.
	Player::currentPlayer = &player;
	auto* object = new LevelObject();
	auto* other = new LevelObject();
	manager->addObject(object, 0);
	manager->addObject(other, 0);

	// Disabled: nothing happens.
	object->setFlags(0x802);
	player.setTarget(object);
	object->despawn();
	EXPECT_EQ(object->getFlags(), 0x802);
	EXPECT_EQ(player.getTarget(), object);
	EXPECT_EQ(manager->getList(0).GetFirst(), object);

	// Targeted, the lock on another object: the target goes, the lock stays.
	object->setFlags(0x883);
	// The lock is put on the other object to show that despawn compares it with the object that
	// leaves. Of 0x883 only 0x080 survives: the enabled and shown bits and the spawn mark go.
	Lock::getInstance()->setTarget(other);
	object->despawn();
	EXPECT_EQ(player.getTarget(), nullptr);
	EXPECT_EQ(Lock::getInstance()->getTarget(), other);
	EXPECT_EQ(object->getFlags(), 0x080);
	EXPECT_EQ(manager->getList(2).GetFirst(), object);

	// Targeted and locked: both go. Not targeted: the lock stays even on this object.
	other->setFlags(0x3);
	// The lock still holds this object from the step above, so target and lock now agree and both
	// are cleared.
	player.setTarget(other);
	other->despawn();
	EXPECT_EQ(Lock::getInstance()->getTarget(), nullptr);
	object->setFlags(0x3);
	// The player has no target by now. The lock is looked at only for an object that is the
	// player's target, so it stays although it marks the object that leaves.
	Lock::getInstance()->setTarget(object);
	object->despawn();
	EXPECT_EQ(Lock::getInstance()->getTarget(), object);

	Lock::destroyInstance();
	Player::currentPlayer = nullptr;
}

TEST_F(LevelObjectWorld, EnableMarksTheObjectAndOnlyAnEnabledObjectFollowsAnother)
{
	// One record serves both objects, since initialising has finished with it before it is
	// refilled. Fields that differ from the defaults of fill must be set after the call, or fill
	// overwrites x again.
	SLevelObjectRecord record;
	fill(record, 0, "Follower", 0x0, "a.bdae");
	std::unique_ptr<LevelObject> follower(made(8, record));
	fill(record, 0, "Leader", 0x0, "a.bdae");
	record.x = -50.0f;
	record.rz = 90.0f;
	std::unique_ptr<LevelObject> leader(made(8, record));

	follower->syncFrom(leader.get());
	EXPECT_EQ(follower->getPosition(), vector3df(100.0f, 200.0f, 300.0f)) << "disabled: stays";
	follower->enable();
	EXPECT_EQ(follower->getFlags(), 0x81);
	follower->syncFrom(leader.get());
	// Only X differs between the two records, so the -50 shows that the place was copied.
	EXPECT_EQ(follower->getPosition(), vector3df(-50.0f, 200.0f, 300.0f));
	EXPECT_NEAR(follower->getRotation().W, 0.7071068f, 1e-6f);
	// The model faces its -Y; the engine turns that a quarter round to -X.
	EXPECT_NEAR(follower->getDirection().X, -1.0f, 1e-5f);
	EXPECT_NEAR(follower->getSideVector().Y, 1.0f, 1e-5f);
	follower->disable();
	// Disabling takes away the enabled bit only; the mark 0x80 that enabling set remains.
	EXPECT_EQ(follower->getFlags(), 0x80);
}

//! An object with a destination, as characters have.
class Walker : public LevelObject
{
public:
	// The override makes property 80 true only if the base class asks through the virtual call,
	// not through a field of its own.
	LevelObject* getDestinationObject() override { return destination; }
	LevelObject* destination = nullptr;
};

TEST(LevelObject, PropertiesAskTheVirtualTargets)
{
	LevelObject plain;
	for (int id : {80, 101, 103, 121, 0, 81})
		EXPECT_FALSE(plain.queryProperty(id)) << id;
	Walker walker;
	EXPECT_FALSE(walker.queryProperty(80));
	walker.destination = &plain;
	EXPECT_TRUE(walker.queryProperty(80));
	// A destination answers for 80 and not for 101, so the ids do not share one target.
	EXPECT_FALSE(walker.queryProperty(101));
}

TEST(LevelObject, RangeEndsBelowFiveThousandUnits)
{
	LevelObject a, b;
	a.setPosition(vector3df(10.0f, 20.0f, 0.0f));
	// The limit is a straight-line distance and 5000 itself is already out. In the second case the
	// offsets 3000 and 4000 give exactly 5000; the last case shows that height counts as well.
	const struct
	{
		vector3df at;
		bool within;
	} cases[] = {{{5010.0f, 20.0f, 0.0f}, false},
				 {{3010.0f, 4020.0f, 0.0f}, false},
				 {{5009.0f, 20.0f, 0.0f}, true},
				 {{10.0f, 20.0f, -4999.0f}, true}};
	for (const auto& c : cases)
	{
		b.setPosition(c.at);
		EXPECT_EQ(a.isWithinRange(&b), c.within) << c.at.X << " " << c.at.Y << " " << c.at.Z;
	}
	EXPECT_FALSE(a.isWithinRange(nullptr));
}

TEST(LevelObject, EulerAnglesBecomeNormalisedQuaternions)
{
	// Each part uses half the angle, so 90 degrees gives 0.7071068 and 180 gives W = 0. The last
	// case turns about two axes and so fixes their order: the opposite order would give Y = -0.5.
	const struct
	{
		vector3df degrees;
		float x, y, z, w;
	} cases[] = {{{0.0f, 0.0f, 90.0f}, 0.0f, 0.0f, 0.7071068f, 0.7071068f},
				 {{90.0f, 0.0f, 0.0f}, 0.7071068f, 0.0f, 0.0f, 0.7071068f},
				 {{0.0f, 180.0f, 0.0f}, 0.0f, 1.0f, 0.0f, 0.0f},
				 {{90.0f, 0.0f, 90.0f}, 0.5f, 0.5f, 0.5f, 0.5f}};
	for (const auto& c : cases)
	{
		const lumora::core::quaternion q = LevelObject::eulerToQuaternion(c.degrees);
		SCOPED_TRACE(testing::Message() << c.degrees.X << " " << c.degrees.Y << " " << c.degrees.Z);
		EXPECT_NEAR(q.X, c.x, 1e-6f);
		EXPECT_NEAR(q.Y, c.y, 1e-6f);
		EXPECT_NEAR(q.Z, c.z, 1e-6f);
		EXPECT_NEAR(q.W, c.w, 1e-6f);
	}
	// Without a model the angles go nowhere and nothing breaks.
	LevelObject plain;
	plain.setRotationEuler(vector3df(0.0f, 0.0f, 90.0f));
	EXPECT_EQ(plain.getRotation().W, 1.0f);
}

//! A node whose world box is set by the test.
class BoxNode : public lumora::scene::ISceneNode
{
public:
	void render(void*) override {}
	// Both getters return the same box, so a test can place it in the world directly, with no
	// transform to work out.
	const lumora::core::aabbox3df& getBoundingBox() const override { return box; }
	const lumora::core::aabbox3df& getTransformedBoundingBox() const override { return box; }
	lumora::core::aabbox3df box;
};

//! An object that stands in view tests for its box node.
class Boxed : public LevelObject
{
public:
	lumora::scene::ISceneNode* getBoundingNode() override { return node; }
	BoxNode* node = nullptr;
};

TEST(LevelObject, ABoxJustOutsideAnyFrustumPlaneIsOutOfViewAndOneAcrossItIsIn)
{
	// The target lies off the axes, so the camera looks along none of them and the side planes are
	// slanted.
	auto* camera = new lumora::scene::CCameraSceneNode(-1, vector3df(0.0f, 0.0f, 0.0f), vector3df(400.0f, 1000.0f, 0.0f));
	camera->setUpVector(vector3df(0.0f, 0.0f, 1.0f));
	camera->setNearValue(10.0f);
	camera->setFarValue(1000.0f);
	// No frame is drawn here, so position and matrices are brought up to date by hand before the
	// frustum is read.
	camera->updateAbsolutePosition(false);
	camera->recalculateMatrices();
	CameraManager::getInstance()->camera = camera;
	const lumora::scene::SViewVolume& frustum = camera->getViewFrustum();
	// Two opposite far corners add up to twice the centre of the far plane. With the camera at the
	// origin, a quarter of that sum is halfway to the far plane, at a depth of about 500, well
	// between 10 and 1000.
	const vector3df inside = (frustum.getFarCorner(lumora::scene::SViewVolume::VF_BOTTOM_PLANE,
												   lumora::scene::SViewVolume::VF_LEFT_PLANE) +
							  frustum.getFarCorner(lumora::scene::SViewVolume::VF_TOP_PLANE,
												   lumora::scene::SViewVolume::VF_RIGHT_PLANE)) *
							 0.25f;

	BoxNode node;
	Boxed object;
	EXPECT_FALSE(object.isInViewFrustum()) << "no bounding node";
	object.node = &node;
	const vector3df half(1.0f, 1.0f, 1.0f);
	node.box = lumora::core::aabbox3df(inside - half, inside + half);
	EXPECT_TRUE(object.isInViewFrustum());
	for (int i = 0; i < lumora::scene::SViewVolume::VF_PLANE_COUNT; ++i)
	{
		SCOPED_TRACE(testing::Message() << "plane " << i);
		const auto& plane = frustum.planes[i];
		const float length = plane.Normal.getLength();
		const vector3df n = plane.Normal * (1.0f / length);
		// Drops the inside point straight onto the plane. The normal was scaled to length 1, so D
		// has to be divided by the same length for the distance to be right.
		const vector3df onPlane = inside - n * (n.dotProduct(inside) + plane.D / length);
		node.box = lumora::core::aabbox3df(onPlane - half, onPlane + half);
		EXPECT_TRUE(object.isInViewFrustum()) << "across the plane";
		// The normals point out of the volume. A box with half size 1 reaches at most 1.733 along
		// any direction, so moving its centre out by 2 leaves no corner across the plane.
		const vector3df outside = onPlane + n * 2.0f;
		node.box = lumora::core::aabbox3df(outside - half, outside + half);
		EXPECT_FALSE(object.isInViewFrustum()) << "just outside";
	}
	// The camera belongs to the test, so the manager lets go of it before the test drops its
	// reference.
	CameraManager::getInstance()->camera = nullptr;
	CameraManager::destroyInstance();
	camera->drop();
}
} // namespace
