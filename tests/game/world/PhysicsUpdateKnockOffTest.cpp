/*
 * Drives single knock-off slots through PhysicsUpdate::syncBatchedBody with a fake mesh that
 * counts locks, maps and restores. The fixture makes a fresh world with a prop and a hitter; a
 * test registers its mesh with setKnockOffMesh, fills a slot with take(), then makes one call per
 * frame. The first call on a resident segment starts the flight, later ones move the vertices and
 * the box, and the call after the time has run out restores them. A slot can also end early,
 * through forgetShape or a prop with too many vertices.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <physics/Box2D.h>

#include "Game/World/IKnockOffMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsUpdate.h"
#include "fixtures/LogCapture.h"

namespace
{
//! A batch mesh of one segment whose vertices sit in a plain array with a padded stride; it
//! checks that every vertex access happens under its lock.
class FakeKnockOffMesh : public IKnockOffMesh
{
public:
	static constexpr std::uint32_t kStride = 20; // position, then two floats of something else

	// The remainders spread the vertices over a small grid that fits theBox: vertex 8 lies at
	// (1010, 2030, 20). The 7 and 8 after each position show up any write past its 12 bytes.
	explicit FakeKnockOffMesh(std::int32_t segment, std::uint32_t count) : segment(segment), count(count), bytes(count * kStride)
	{
		for (std::uint32_t v = 0; v < count; ++v)
		{
			const float p[5] = {1000.0f + float(v % 7) * 10.0f, 2000.0f + float(v % 5) * 10.0f, float(v % 3) * 10.0f, 7.0f, 8.0f};
			std::memcpy(&bytes[v * kStride], p, sizeof(p));
		}
		theBox = lumora::core::aabbox3df(1000.0f, 2000.0f, 0.0f, 1060.0f, 2040.0f, 20.0f);
	}

	// A counter in place of a mutex shows both an access outside the lock, at depth 0, and a lock
	// left open, at a depth above 0 when the test ends.
	void lock() override { ++depth; }
	void unlock() override { --depth; }
	bool isResident(std::int32_t s) override
	{
		EXPECT_GT(depth, 0) << "residency read without the lock";
		return s == segment && resident;
	}
	std::uint32_t vertexCount(std::int32_t s) override { return isResident(s) ? count : 0; }
	// Hands out the array itself, so writes take effect at once and unmapPositions only has to be
	// counted against maps.
	std::uint8_t* mapPositions(std::int32_t s, std::uint32_t& stride) override
	{
		EXPECT_GT(depth, 0) << "vertices mapped without the lock";
		EXPECT_TRUE(s == segment && resident) << "vertices of a segment that is not resident";
		++maps;
		stride = kStride;
		return bytes.data();
	}
	void unmapPositions(std::int32_t) override { ++unmaps; }
	lumora::core::aabbox3df* box(std::int32_t s) override { return s == segment ? &theBox : nullptr; }
	void markRestored(std::int32_t) override { ++restores; }
	void notifyVisibilityChanged() override { ++notifies; }

	// k from 0 to 2 picks the position, 3 and 4 the floats beside it that a flight must leave
	// alone.
	float at(std::uint32_t v, int k) const
	{
		float f;
		std::memcpy(&f, &bytes[v * kStride + std::size_t(k) * 4], 4);
		return f;
	}

	std::int32_t segment;
	std::uint32_t count;
	std::vector<std::uint8_t> bytes;
	lumora::core::aabbox3df theBox;
	bool resident = true;
	int depth = 0, maps = 0, unmaps = 0, restores = 0, notifies = 0;
};

class PhysicsUpdateKnockOff : public ::testing::Test
{
protected:
	void SetUp() override
	{
		PhysicAttributes::createWorld();
		physics::b2World* world = PhysicAttributes::world();
		physics::b2BodyDef def;
		def.position.Set(10.0f, 20.0f);
		propBody = world->CreateBody(&def);
		physics::b2PolygonDef box;
		box.SetAsBox(0.3f, 0.2f);
		// Values unlike both Box2D's defaults and zero, so a restored filter cannot be mistaken
		// for a reset or a cleared one.
		box.filter.categoryBits = 0x0004;
		box.filter.maskBits = 0x00F0;
		box.filter.groupIndex = -3;
		prop = propBody->CreateShape(&box);
		def.position.Set(10.0f, 15.0f);
		hitterBody = world->CreateBody(&def);
		// The def is reused for the hitter. Density must be set before CreateShape, since
		// SetMassFromShapes works from it and a body without mass stays static; the filter goes
		// back to the defaults.
		box.density = 1.0f;
		box.filter = physics::b2FilterData();
		hitter = hitterBody->CreateShape(&box);
		hitterBody->SetMassFromShapes();
		hitterBody->SetLinearVelocity(physics::b2Vec2(0.5f, 0.5f)); // slowed by the hit
	}
	// A test's mesh is a local that is already gone here, so its pointer is dropped before the
	// world is torn down.
	void TearDown() override
	{
		PhysicsUpdate::setKnockOffMesh(nullptr);
		PhysicAttributes::destroyWorld();
	}

	//! What the contact listener writes when a hit knocks the prop loose.
	SKnockOffSlot& take(int index, std::int32_t segment, float hvx, float hvy, float lx, float ly)
	{
		SKnockOffSlot& s = PhysicAttributes::knockOffSlots()[index];
		s.propShape = prop;
		s.hitterShape = hitter;
		s.hitterVelocity[0] = hvx;
		s.hitterVelocity[1] = hvy;
		s.launchVelocity[0] = lx;
		s.launchVelocity[1] = ly;
		s.launchVelocity[2] = 1.0f;
		s.segment = segment;
		s.timeLeft = 2000;
		return s;
	}

	physics::b2Body* propBody = nullptr;
	physics::b2Body* hitterBody = nullptr;
	physics::b2Shape* prop = nullptr;
	physics::b2Shape* hitter = nullptr;
};
} // namespace

TEST_F(PhysicsUpdateKnockOff, FliesSixtyOneFramesOfThirtyThreeMsAndStandsBackExactly)
{
	FakeKnockOffMesh mesh(41, 24);
	PhysicsUpdate::setKnockOffMesh(&mesh);
	// Kept for a byte-by-byte comparison: undoing 61 turns by arithmetic would leave rounding
	// errors, so the prop must come back from a saved copy.
	const std::vector<std::uint8_t> before = mesh.bytes;
	const lumora::core::aabbox3df box = mesh.theBox;
	take(2, 41, 6.0f, -3.0f, 30.0f, 12.0f);

	int refilters = PhysicAttributes::world()->GetRefilterCount();
	for (int frame = 1; frame <= 61; ++frame)
	{
		PhysicsUpdate::syncBatchedBody(2, 33);
		ASSERT_EQ(PhysicsUpdate::knockOffSlotsInUse(), 1) << "frame " << frame;
		if (frame == 1)
		{
			// The prop meets nothing while it flies; the hitter keeps its speed from before the hit.
			EXPECT_EQ(prop->GetFilterData().categoryBits, 0);
			EXPECT_EQ(prop->GetFilterData().maskBits, 0);
			EXPECT_EQ(prop->GetFilterData().groupIndex, 0);
			EXPECT_EQ(PhysicAttributes::world()->GetRefilterCount(), refilters + 1);
			EXPECT_FLOAT_EQ(hitterBody->GetLinearVelocity().x, 6.0f);
			EXPECT_FLOAT_EQ(hitterBody->GetLinearVelocity().y, -3.0f);
			EXPECT_EQ(PhysicAttributes::knockOffSlots()[2].hitterShape, nullptr);
		}
	}
	// After 60 frames 20 ms are left, and the 61st takes the count to -13. The time is checked
	// before it is lowered, so the slot is still in use and the 62nd call ends the flight.
	EXPECT_EQ(PhysicAttributes::knockOffSlots()[2].timeLeft, 2000 - 61 * 33);
	EXPECT_NE(mesh.bytes, before);
	// The box is shifted, not refitted to the turned vertices, so its edge moves by exactly 61
	// launches, 1830.
	EXPECT_FLOAT_EQ(mesh.theBox.MinEdge.X, box.MinEdge.X + 61 * 30.0f);
	// Each frame rises by 0.04 * 33 * 9 = 11.88, where 9 is 6 + 3, the sizes of the hitter's two
	// velocity parts.
	EXPECT_FLOAT_EQ(mesh.theBox.MinEdge.Z, box.MinEdge.Z + 61 * 0.04f * 33 * 9.0f);
	EXPECT_EQ(mesh.restores, 0);

	refilters = PhysicAttributes::world()->GetRefilterCount();
	PhysicsUpdate::syncBatchedBody(2, 33);
	EXPECT_EQ(PhysicsUpdate::knockOffSlotsInUse(), 0);
	EXPECT_EQ(PhysicAttributes::knockOffSlots()[2].segment, -1);
	EXPECT_EQ(mesh.bytes, before); // positions and the bytes beside them, exactly
	EXPECT_EQ(mesh.theBox.MinEdge, box.MinEdge);
	EXPECT_EQ(mesh.theBox.MaxEdge, box.MaxEdge);
	EXPECT_EQ(mesh.restores, 1);
	EXPECT_EQ(mesh.notifies, 1);
	// It stands with its own filter again.
	EXPECT_EQ(prop->GetFilterData().categoryBits, 0x0004);
	EXPECT_EQ(prop->GetFilterData().maskBits, 0x00F0);
	EXPECT_EQ(prop->GetFilterData().groupIndex, -3);
	EXPECT_EQ(PhysicAttributes::world()->GetRefilterCount(), refilters + 1);
	// One map per frame, each unmapped, plus the save; none while free.
	EXPECT_EQ(mesh.maps, 1 + 61 + 1);
	EXPECT_EQ(mesh.unmaps, mesh.maps);
	EXPECT_EQ(mesh.depth, 0);
	PhysicsUpdate::syncBatchedBody(2, 33);
	EXPECT_EQ(mesh.maps, 63);
}

TEST_F(PhysicsUpdateKnockOff, OneFrameMovesByTheLaunchAndTurnsHalfADegreePerMsAboutTheBoxCentre)
{
	FakeKnockOffMesh mesh(42, 3);
	PhysicsUpdate::setKnockOffMesh(&mesh);
	// A vertex one unit east of the box centre, the others at the corners.
	const lumora::core::vector3df centre = mesh.theBox.getCenter();
	// The centre is (1030, 2020, 10), so this vertex starts at (1031, 2020, 10); with an arm of
	// length 1 its offsets are plain cos and sin.
	const float p0[3] = {centre.X + 1.0f, centre.Y, centre.Z};
	std::memcpy(&mesh.bytes[0], p0, sizeof(p0));
	// A hitter moving east turns the prop about (vy, -vx) = -y.
	take(0, 42, 10.7f, 0.0f, 5.0f, 0.0f);
	PhysicsUpdate::syncBatchedBody(0, 10);

	// Half a degree in radians times 10 ms: 5 degrees, about 0.0873.
	const float theta = 0.008726646f * 10.0f;
	// The rise of 4 comes from the hitter's speed and the time; the launch's third part, 1.0 in
	// take(), does not enter it.
	const float dz = 0.04f * 10.0f * 10.0f; // trunc(10.7) = 10
	// Rodrigues about (0, -1, 0): (1, 0, 0) -> (cos, 0, sin).
	EXPECT_NEAR(mesh.at(0, 0), centre.X + 5.0f + std::cos(theta), 1e-3f);
	EXPECT_NEAR(mesh.at(0, 1), centre.Y, 1e-3f);
	EXPECT_NEAR(mesh.at(0, 2), centre.Z + dz + std::sin(theta), 1e-3f);
	EXPECT_FLOAT_EQ(mesh.theBox.getCenter().X, centre.X + 5.0f);
	EXPECT_FLOAT_EQ(mesh.theBox.getCenter().Z, centre.Z + dz);
	EXPECT_FLOAT_EQ(mesh.at(0, 3), 7.0f); // what follows the position is left alone
	EXPECT_FLOAT_EQ(PhysicAttributes::knockOffSlots()[0].offset[2], dz);
}

TEST_F(PhysicsUpdateKnockOff, ASegmentThatIsNotResidentPausesItsFlight)
{
	FakeKnockOffMesh mesh(43, 12);
	PhysicsUpdate::setKnockOffMesh(&mesh);
	mesh.resident = false;
	take(1, 43, 4.0f, 4.0f, 1.0f, 1.0f);
	// Five frames pass without residency. Neither the time nor hitterShape, which the start of a
	// flight clears, may change.
	for (int i = 0; i < 5; ++i)
		PhysicsUpdate::syncBatchedBody(1, 33);
	EXPECT_EQ(PhysicAttributes::knockOffSlots()[1].timeLeft, 2000);
	EXPECT_EQ(PhysicAttributes::knockOffSlots()[1].hitterShape, hitter); // not started
	EXPECT_EQ(prop->GetFilterData().categoryBits, 0x0004);
	EXPECT_EQ(mesh.maps, 0);

	mesh.resident = true;
	PhysicsUpdate::syncBatchedBody(1, 33);
	EXPECT_EQ(PhysicAttributes::knockOffSlots()[1].timeLeft, 2000 - 33);
	// Streaming out in mid-flight pauses it the same way, and the call must still release the
	// lock, hence the depth check.
	mesh.resident = false;
	PhysicsUpdate::syncBatchedBody(1, 33);
	EXPECT_EQ(PhysicAttributes::knockOffSlots()[1].timeLeft, 2000 - 33);
	EXPECT_EQ(mesh.depth, 0);
}

TEST_F(PhysicsUpdateKnockOff, APropOfMoreThanTwoHundredVerticesStaysWithOneLogLine)
{
	LogCapture log(lumora::ELL_WARNING);
	FakeKnockOffMesh mesh(44, 201);
	PhysicsUpdate::setKnockOffMesh(&mesh);
	const std::vector<std::uint8_t> before = mesh.bytes;
	// Each hit fills the slot afresh and is refused on its first call: the slot is freed while the
	// vertices and the filter stay as they were. Only the first refusal may log.
	for (int hit = 0; hit < 3; ++hit)
	{
		take(0, 44, 8.0f, 0.0f, 3.0f, 0.0f);
		PhysicsUpdate::syncBatchedBody(0, 33);
		EXPECT_EQ(PhysicsUpdate::knockOffSlotsInUse(), 0);
	}
	EXPECT_EQ(mesh.bytes, before);
	EXPECT_EQ(prop->GetFilterData().categoryBits, 0x0004);
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
	EXPECT_TRUE(log.contains("segment 44"));

	// Two hundred exactly still flies.
	FakeKnockOffMesh fits(45, 200);
	PhysicsUpdate::setKnockOffMesh(&fits);
	take(0, 45, 8.0f, 0.0f, 3.0f, 0.0f);
	PhysicsUpdate::syncBatchedBody(0, 33);
	EXPECT_EQ(PhysicsUpdate::knockOffSlotsInUse(), 1);
	// Index 199 started at x 1030, as 199 % 7 is 3.
	EXPECT_NE(fits.at(199, 0), 1000.0f + float(199 % 7) * 10.0f); // the last vertex moves too
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u);
}

TEST_F(PhysicsUpdateKnockOff, ForgettingAShapeFreesEverySlotNamingItAndPutsAFlyingPropBack)
{
	FakeKnockOffMesh mesh(46, 16);
	PhysicsUpdate::setKnockOffMesh(&mesh);
	const std::vector<std::uint8_t> before = mesh.bytes;
	const lumora::core::aabbox3df box = mesh.theBox;

	// The same hitter in two slots that have not started: both go.
	take(0, 46, 1.0f, 0.0f, 1.0f, 0.0f);
	take(3, 46, 1.0f, 0.0f, 1.0f, 0.0f);
	// Neither flight has started, so both slots still name the hitter.
	PhysicsUpdate::forgetShape(hitter);
	EXPECT_EQ(PhysicsUpdate::knockOffSlotsInUse(), 0);

	// A prop in flight whose shape goes is put back where it stood.
	take(4, 46, 5.0f, 5.0f, 20.0f, 20.0f);
	for (int i = 0; i < 3; ++i)
		PhysicsUpdate::syncBatchedBody(4, 33);
	ASSERT_NE(mesh.bytes, before);
	// The put-back cannot wait for the time to run out once the shape goes, so it happens inside
	// forgetShape.
	PhysicsUpdate::forgetShape(prop);
	EXPECT_EQ(PhysicsUpdate::knockOffSlotsInUse(), 0);
	EXPECT_EQ(PhysicAttributes::knockOffSlots()[4].propShape, nullptr);
	EXPECT_EQ(mesh.bytes, before);
	EXPECT_EQ(mesh.theBox.MinEdge, box.MinEdge);
	EXPECT_EQ(mesh.theBox.MaxEdge, box.MaxEdge);
	EXPECT_EQ(mesh.depth, 0);

	// A shape no slot names changes nothing.
	take(1, 46, 5.0f, 5.0f, 20.0f, 20.0f);
	physics::b2BodyDef def;
	physics::b2CircleDef circle;
	circle.radius = 0.2f;
	physics::b2Shape* other = PhysicAttributes::world()->CreateBody(&def)->CreateShape(&circle);
	PhysicsUpdate::forgetShape(other);
	// Null must match no slot, although a freed slot holds a null propShape.
	PhysicsUpdate::forgetShape(nullptr);
	EXPECT_EQ(PhysicsUpdate::knockOffSlotsInUse(), 1);
}

TEST_F(PhysicsUpdateKnockOff, AHitWithAVelocityThatIsNotFiniteFliesStillWithALogLine)
{
	LogCapture log(lumora::ELL_WARNING);
	FakeKnockOffMesh mesh(47, 8);
	PhysicsUpdate::setKnockOffMesh(&mesh);
	const std::vector<std::uint8_t> before = mesh.bytes;
	// One bad part spoils the whole hitter velocity: using its finite y of 1 would still lift the
	// prop by 0.04 * 33 * 1 = 1.32 and break the byte comparison below.
	take(0, 47, std::nanf(""), 1.0f, INFINITY, 0.0f);
	PhysicsUpdate::syncBatchedBody(0, 33);
	EXPECT_TRUE(log.contains("not finite")) << log.text();
	for (std::uint32_t v = 0; v < 8; ++v)
		for (int k = 0; k < 3; ++k)
			EXPECT_TRUE(std::isfinite(mesh.at(v, k))) << v;
	EXPECT_TRUE(std::isfinite(mesh.theBox.MinEdge.X));
	EXPECT_EQ(mesh.bytes, before); // no velocity, no move, no turn
	EXPECT_FLOAT_EQ(hitterBody->GetLinearVelocity().x, 0.5f); // the hitter keeps what the step gave it
}
