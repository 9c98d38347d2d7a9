/*
 * Checks the particle affectors by calling affect with chosen times in milliseconds on single
 * particles and comparing the result with values worked out by hand. Gravity, fade-out, size and
 * spin work from the particle's birth or death time, so one call is enough to see them act.
 * Attraction and rotation work from the time since their previous call, so their tests make a
 * first call that just starts the clock. The last tests go through the affector types by number to
 * check disabling and the reading and writing of attribute blocks. Affectors are reference
 * counted, and each test drops what it creates.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "lumora/io/CAttributes.h"
#include "lumora/os/Randomizer.h"
#include "lumora/scene/CParticleAttractionAffector.h"
#include "lumora/scene/CParticleFadeOutAffector.h"
#include "lumora/scene/CParticleGravityAffector.h"
#include "lumora/scene/CParticleRotationAffector.h"
#include "lumora/scene/CParticleSizeAffector.h"
#include "lumora/scene/CParticleSpinAffector.h"
#include "lumora/scene/SParticle.h"

namespace particleaffectortest
{
using lumora::io::CAttributes;
using lumora::scene::IParticleAffector;
using lumora::scene::SParticle;
using lumora::video::SColor;
using Vec = lumora::core::vector3d<float>;
using namespace lumora::scene;

constexpr float kPi = 3.1415927f;

// Compares component by component. With a tolerance of 0 the values must be equal, and a
// non-number fails at any tolerance used here.
void expectNear(const Vec& actual, const Vec& expected, float tolerance, const char* what)
{
	EXPECT_NEAR(actual.X, expected.X, tolerance) << what;
	EXPECT_NEAR(actual.Y, expected.Y, tolerance) << what;
	EXPECT_NEAR(actual.Z, expected.Z, tolerance) << what;
}

// Sets just the two times; the other fields keep what SParticle's constructor gives them.
SParticle particleBornAt(std::uint32_t birth, std::uint32_t death)
{
	SParticle p;
	p.birthTime = birth;
	p.deathTime = death;
	return p;
}

//! Drops the creation reference at the end of a test.
template <class T>
struct SHeld
{
	// Must not be null, since the destructor uses it unchecked. A copy of the holder would drop
	// the same reference twice, so it is built in place and not passed around.
	T* object;
	~SHeld() { object->drop(); }
	T* operator->() const { return object; }
};

TEST(ParticleAffectorGravity, GoesFromBirthVelocityToGravityOverTimeForceLost)
{
	const Vec birth(2.0f, 4.0f, 6.0f);
	const Vec gravity(0.0f, 0.0f, -10.0f);
	struct SCase
	{
		std::uint32_t timeForceLost;
		std::uint32_t age;
		// Velocity blends in a straight line from birth velocity to gravity. At age 500 of 1000 it
		// is half of each: (1, 2, 3) + (0, 0, -5) = (1, 2, -2). After the full time it stays at
		// gravity.
		Vec expected;
	};
	const SCase cases[] = {
		{1000, 0, birth},
		{1000, 500, Vec(1.0f, 2.0f, -2.0f)},
		{1000, 1000, gravity},
		{1000, 5000, gravity},
		// No time to lose the force over: gravity at once, never 0 / 0.
		{0, 0, gravity},
		{0, 300, gravity},
	};
	for (const SCase& c : cases)
	{
		SHeld<CParticleGravityAffector> affector{new CParticleGravityAffector(gravity, c.timeForceLost)};
		// Birth at 10000 instead of 0 shows that the blend follows the particle's age and not the
		// clock.
		SParticle p = particleBornAt(10000, 20000);
		p.birthVelocity = birth;
		affector->affect(10000 + c.age, &p, 1);
		expectNear(p.velocity, c.expected, 1e-5f, ("time " + std::to_string(c.timeForceLost) + " age " + std::to_string(c.age)).c_str());
		// The birth velocity is the starting point of the blend on every call, so affect must
		// leave it alone.
		EXPECT_EQ(p.birthVelocity, birth);
	}

	// A time set to a non-number later acts like no time at all.
	SHeld<CParticleGravityAffector> affector{new CParticleGravityAffector(gravity, 1000)};
	affector->setTimeForceLost(std::numeric_limits<float>::quiet_NaN());
	SParticle p = particleBornAt(100, 200);
	p.birthVelocity = birth;
	// At age 0 a real time of 1000 would give the birth velocity, so getting gravity shows that
	// the non-number replaced it.
	affector->affect(100, &p, 1);
	expectNear(p.velocity, gravity, 0.0f, "non-number time");
}

TEST(ParticleAffectorFadeOut, BlendsFromBirthColourOnlyInTheLastMilliseconds)
{
	const SColor birth(200, 100, 50, 255);
	const SColor untouched(1, 2, 3, 4);
	struct SCase
	{
		// The weight of the birth colour is the time left divided by 1000. At 4001 it is 0.999, so
		// 200 gives 199.8 and is cut to 199. At 4000 the time left equals the fade-out time, and
		// nothing happens yet. At 5001 the unsigned difference becomes 4294967295, far more than
		// 1000.
		std::uint32_t now;
		SColor expected;
	};
	// Death at 5000, fade-out over 1000 to transparent black.
	const SCase cases[] = {
		{3000, untouched},
		{4000, untouched},
		{4001, SColor(199, 99, 49, 254)},
		{4500, SColor(100, 50, 25, 127)},
		{5000, SColor(0, 0, 0, 0)},
		// Past its death the difference wraps: left alone.
		{5001, untouched},
	};
	SHeld<CParticleFadeOutAffector> affector{new CParticleFadeOutAffector(SColor(0, 0, 0, 0), 1000)};
	for (const SCase& c : cases)
	{
		SParticle p = particleBornAt(0, 5000);
		p.birthColor = birth;
		// A colour unlike both birth and target makes it visible whether affect wrote to the
		// particle at all.
		p.color = untouched;
		affector->affect(c.now, &p, 1);
		EXPECT_EQ(p.color, c.expected) << "now " << c.now;
	}

	// Towards white the channels stop at 255 rather than wrapping.
	SHeld<CParticleFadeOutAffector> toWhite{new CParticleFadeOutAffector(SColor(255, 255, 255, 255), 0)};
	// The constructor turns a time of 0 into 1, which keeps the division by it defined.
	EXPECT_EQ(toWhite->getFadeOutTime(), 1.0f);
	SParticle p = particleBornAt(0, 100);
	p.birthColor = birth;
	// At the moment of death no time is left, so the target colour applies in full.
	toWhite->affect(100, &p, 1);
	EXPECT_EQ(p.color, SColor(255, 255, 255, 255));
}

TEST(ParticleAffectorSize, GrowsInAndFadesOut)
{
	struct SCase
	{
		std::uint32_t growFor;
		std::uint32_t fadeFor;
		std::uint32_t age;
		// The target size is 10. Growing gives 10 x age / growFor, such as 10 x 500 / 1000 = 5,
		// and fading gives 10 x time left / fadeFor. In the last case 1500 of 2000 ms are left, so
		// the size is 7.5, where growing would have given about 8.33. A time of 0 switches that
		// part off.
		float expected;
	};
	// Life of 4000 ms.
	const SCase cases[] = {
		{1000, 0, 0, 0.0f},
		{1000, 0, 500, 5.0f},
		{1000, 0, 1000, 10.0f},
		{1000, 0, 4000, 10.0f},
		{0, 1000, 2000, 10.0f},
		{0, 1000, 3500, 5.0f},
		{0, 1000, 4000, 0.0f},
		// Fading replaces growing where both apply.
		{3000, 2000, 2500, 7.5f},
	};
	for (const SCase& c : cases)
	{
		SHeld<CParticleSizeAffector> affector{new CParticleSizeAffector(10.0f, 0.0f, c.growFor, c.fadeFor)};
		SParticle p = particleBornAt(1000, 5000);
		affector->affect(1000 + c.age, &p, 1);
		EXPECT_NEAR(p.size, c.expected, 1e-5f) << "grow " << c.growFor << " fade " << c.fadeFor << " age " << c.age;
	}
}

TEST(ParticleAffectorSize, DrawsVariationOnlyAtBirth)
{
	// Starts the random sequence afresh, so that the drawn value doesn't depend on tests run
	// earlier.
	lumora::os::Randomizer::reset();
	SHeld<CParticleSizeAffector> affector{new CParticleSizeAffector(10.0f, 50.0f, 0, 0)};
	SParticle p = particleBornAt(1000, 5000);
	// The time equals the birth time, which is what makes the affector draw a variation.
	affector->affect(1000, &p, 1);
	const float drawn = p.sizeVariation;
	EXPECT_GE(drawn, 0.0f);
	EXPECT_LT(drawn, 50.0f);
	// The variation is a percentage taken off the target size: 20 would leave 10 - 10 x 20 / 100 =
	// 8.
	EXPECT_NEAR(p.size, 10.0f - 10.0f * drawn / 100.0f, 1e-5f);

	// A value set by hand would be overwritten if the later call drew again.
	p.sizeVariation = 20.0f;
	affector->affect(1500, &p, 1);
	EXPECT_EQ(p.sizeVariation, 20.0f) << "not drawn again after birth";
	EXPECT_NEAR(p.size, 8.0f, 1e-5f);

	// A variation too small for a whole hundredth gives none rather than a remainder by zero.
	affector->setVariation(0.001f);
	SParticle q = particleBornAt(2000, 3000);
	// Starts at 7, so the 0 below must have been written at birth and can't be a leftover.
	q.sizeVariation = 7.0f;
	affector->affect(2000, &q, 1);
	EXPECT_EQ(q.sizeVariation, 0.0f);
}

TEST(ParticleAffectorSpin, TurnsOncePerSpinTime)
{
	struct SCase
	{
		std::uint32_t age;
		// The angle is a full turn times the part of the spin time that has passed: 250 of 1000 ms
		// gives a quarter turn, pi / 2. After a whole turn it starts at 0 again, so 1500 ms reads
		// like 500.
		float expected;
	};
	const SCase cases[] = {{0, 0.0f}, {250, kPi / 2.0f}, {500, kPi}, {1000, 0.0f}, {1500, kPi}};
	SHeld<CParticleSpinAffector> affector{new CParticleSpinAffector(1000, 0.0f)};
	for (const SCase& c : cases)
	{
		SParticle p = particleBornAt(700, 10000);
		affector->affect(700 + c.age, &p, 1);
		EXPECT_NEAR(p.spinAngle, c.expected, 1e-5f) << "age " << c.age;
	}

	// A variation drawn at birth shortens the turn: 50 % of 1000 turns every 500 ms.
	SParticle varied = particleBornAt(700, 10000);
	// Set by hand on the particle, and kept because affect is called after birth. The age is 950 -
	// 700 = 250 ms, half of the shortened 500 ms turn, so the angle is pi.
	varied.spinVariation = 50.0f;
	affector->affect(950, &varied, 1);
	EXPECT_NEAR(varied.spinAngle, kPi, 1e-5f);

	SHeld<CParticleSpinAffector> zero{new CParticleSpinAffector(0, 0.0f)};
	// The constructor replaces a spin time of 0 with 1000, whereas the setter used below lets 0
	// stand.
	EXPECT_EQ(zero->getSpinTime(), 1000.0f);

	// Times that are no whole milliseconds end as 0, and a spin time of 0 leaves the angle at 0.
	const float badTimes[] = {-5.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f};
	for (float t : badTimes)
	{
		zero->setSpinTime(t);
		EXPECT_EQ(zero->getSpinTime(), 0.0f);
		SParticle p = particleBornAt(0, 1000);
		// A starting angle other than 0 shows that affect writes the 0 and doesn't just skip the
		// particle.
		p.spinAngle = 3.0f;
		zero->affect(400, &p, 1);
		EXPECT_EQ(p.spinAngle, 0.0f);
	}
	zero->setSpinTime(1e12f);
	// The time is limited to the largest unsigned 32-bit value, 4294967295, which as a float
	// rounds up to 4294967296.
	EXPECT_EQ(zero->getSpinTime(), 4294967296.0f);
}

TEST(ParticleAffectorAttraction, MovesTowardsOrAwayAtItsSpeed)
{
	struct SCase
	{
		Vec start;
		bool attract;
		bool affectY;
		// At the point itself there is no direction, so the particle stays whether attracted or
		// repelled. From (0, 3, 4) the distance is 5 and one step reaches the point. With Y
		// switched off the step is still worked out in all three axes and its Y part left out, so
		// Z goes from 4 to 0 and Y stays 3.
		Vec expected;
	};
	// Point (0, 0, 0), speed 10 per second, a step of 500 ms: 5 units.
	const SCase cases[] = {
		{Vec(20.0f, 0.0f, 0.0f), true, true, Vec(15.0f, 0.0f, 0.0f)},
		{Vec(20.0f, 0.0f, 0.0f), false, true, Vec(25.0f, 0.0f, 0.0f)},
		{Vec(0.0f, 0.0f, 0.0f), true, true, Vec(0.0f, 0.0f, 0.0f)},
		{Vec(0.0f, 0.0f, 0.0f), false, true, Vec(0.0f, 0.0f, 0.0f)},
		{Vec(0.0f, 3.0f, 4.0f), true, true, Vec(0.0f, 0.0f, 0.0f)},
		{Vec(0.0f, 3.0f, 4.0f), true, false, Vec(0.0f, 3.0f, 0.0f)},
	};
	for (const SCase& c : cases)
	{
		// The flags after the attract flag switch the X, Y and Z axes; here just Y varies.
		SHeld<CParticleAttractionAffector> affector{new CParticleAttractionAffector(Vec(), 10.0f, c.attract, true, c.affectY, true)};
		SParticle p = particleBornAt(0, 10000);
		p.position = c.start;
		affector->affect(1000, &p, 1);
		EXPECT_EQ(p.position, c.start) << "the first call only records the time";
		affector->affect(1500, &p, 1);
		expectNear(p.position, c.expected, 1e-5f, c.attract ? "attract" : "repel");
	}
}

TEST(ParticleAffectorRotation, TurnsAboutThePivot)
{
	struct SCase
	{
		// Degrees per second about each axis, so 90 over one second is a quarter turn.
		Vec speed;
		Vec pivot;
		Vec start;
		// The turn applies to the offset from the pivot. With pivot (1, 0, 0), the start (2, 0, 0)
		// has offset (1, 0, 0), which turns to (0, 0, 1), and adding the pivot back gives (1, 0,
		// 1).
		Vec expected;
	};
	const SCase cases[] = {
		{Vec(0.0f, 90.0f, 0.0f), Vec(), Vec(1.0f, 0.0f, 0.0f), Vec(0.0f, 0.0f, 1.0f)},
		{Vec(0.0f, 90.0f, 0.0f), Vec(1.0f, 0.0f, 0.0f), Vec(2.0f, 0.0f, 0.0f), Vec(1.0f, 0.0f, 1.0f)},
		{Vec(90.0f, 0.0f, 0.0f), Vec(), Vec(0.0f, 1.0f, 0.0f), Vec(0.0f, 0.0f, 1.0f)},
		{Vec(0.0f, 0.0f, 90.0f), Vec(), Vec(1.0f, 0.0f, 0.0f), Vec(0.0f, 1.0f, 0.0f)},
		// X first, then Y on the result: (0, 1, 0) -> (0, 0, 1) -> (-1, 0, 0).
		{Vec(90.0f, 90.0f, 0.0f), Vec(), Vec(0.0f, 1.0f, 0.0f), Vec(-1.0f, 0.0f, 0.0f)},
	};
	for (const SCase& c : cases)
	{
		SHeld<CParticleRotationAffector> affector{new CParticleRotationAffector(c.speed, c.pivot)};
		SParticle p = particleBornAt(0, 10000);
		p.position = c.start;
		affector->affect(1, &p, 1);
		EXPECT_EQ(p.position, c.start) << "the first call only records the time";
		// 1001 - 1 is a step of 1000 ms, exactly one second.
		affector->affect(1001, &p, 1);
		expectNear(p.position, c.expected, 1e-5f, "one second");
	}
}

// Makes an affector with settings under which it has a visible effect. The caller owns the
// reference and has to drop it. A type without a case of its own gives the spin affector.
IParticleAffector* makeAffector(std::int32_t type)
{
	switch (type)
	{
	case EPAT_ATTRACT:
		return new CParticleAttractionAffector(Vec(0.0f, 0.0f, 0.0f), 10.0f);
	case EPAT_FADE_OUT:
		return new CParticleFadeOutAffector(SColor(0, 0, 0, 0), 1000);
	case EPAT_GRAVITY:
		return new CParticleGravityAffector(Vec(0.0f, -1.0f, 0.0f), 1000);
	case EPAT_ROTATE:
		return new CParticleRotationAffector(Vec(0.0f, 90.0f, 0.0f));
	case EPAT_SIZE:
		return new CParticleSizeAffector(10.0f, 30.0f, 1000, 1000);
	default:
		return new CParticleSpinAffector(1000, 30.0f);
	}
}

bool sameParticle(const SParticle& a, const SParticle& b)
{
	// Compares bytes and not values: identical non-numbers count as the same, while 0 and -0
	// differ.
	return std::memcmp(&a, &b, sizeof(SParticle)) == 0;
}

TEST(ParticleAffectorEnabled, DisabledAffectorsChangeNothingButKeepTheClock)
{
	// Relies on the affector types being numbered without gaps from EPAT_ATTRACT up to EPAT_COUNT.
	for (std::int32_t type = EPAT_ATTRACT; type < EPAT_COUNT; ++type)
	{
		IParticleAffector* affector = makeAffector(type);
		EXPECT_EQ(affector->getType(), type);
		EXPECT_TRUE(affector->getEnabled());
		affector->setEnabled(false);
		// At 1500 the particle is 500 ms old and 100 ms from death, inside the growing, fading and
		// fade-out times of makeAffector, so an enabled affector would change it.
		SParticle p = particleBornAt(1000, 1600);
		p.position = Vec(5.0f, 5.0f, 5.0f);
		p.color = SColor(9, 9, 9, 9);
		p.birthColor = SColor(200, 200, 200, 200);
		p.size = 3.0f;
		p.spinAngle = 2.0f;
		const SParticle before = p;
		affector->affect(1000, &p, 1);
		affector->affect(1500, &p, 1);
		EXPECT_TRUE(sameParticle(p, before)) << lumora::scene::ParticleAffectorTypeNames[type];
		// An empty call with a null array must be accepted too.
		affector->affect(1500, nullptr, 0);
		affector->drop();
	}

	// Re-enabled, the attraction moves by the last step only, not by the whole pause.
	SHeld<CParticleAttractionAffector> attraction{new CParticleAttractionAffector(Vec(), 10.0f)};
	SParticle p = particleBornAt(0, 100000);
	p.position = Vec(100.0f, 0.0f, 0.0f);
	attraction->setEnabled(false);
	attraction->affect(1000, &p, 1);
	// Although disabled, the affector records 9000 as its last time. The next step is then 1000 ms
	// or 10 units, from 100 to 90; counting from 1000 would have moved the particle 90 units, to
	// 10.
	attraction->affect(9000, &p, 1);
	attraction->setEnabled(true);
	attraction->affect(10000, &p, 1);
	expectNear(p.position, Vec(90.0f, 0.0f, 0.0f), 1e-4f, "after the pause");
}

TEST(ParticleAffectorAttributes, BlocksComeBackInOrderAndStopAtTheFirstOutOfPlace)
{
	lumora::os::Randomizer::reset();
	struct SCase
	{
		// Also picks the class that makeAffector creates, so the static casts in change and check
		// must match it.
		std::int32_t type;
		std::function<void(IParticleAffector*)> change;
		std::function<void(IParticleAffector*)> check;
		// How many attributes this type writes, and so how far the index moves when its block is
		// read.
		std::int32_t attributes;
	};
	const SCase cases[] = {
		{EPAT_ATTRACT,
			[](IParticleAffector* a) {
				auto* k = static_cast<CParticleAttractionAffector*>(a);
				k->setPoint(Vec(1.0f, 2.0f, 3.0f));
				k->setSpeed(7.5f);
				// Attract and Y are switched off while X and Z stay on, so flags read back in the
				// wrong order would be noticed.
				k->setAttract(false);
				k->setAffectY(false);
			},
			[](IParticleAffector* a) {
				auto* k = static_cast<CParticleAttractionAffector*>(a);
				EXPECT_EQ(k->getPoint(), Vec(1.0f, 2.0f, 3.0f));
				EXPECT_EQ(k->getSpeed(), 7.5f);
				EXPECT_FALSE(k->getAttract());
				EXPECT_TRUE(k->getAffectX());
				EXPECT_FALSE(k->getAffectY());
				EXPECT_TRUE(k->getAffectZ());
			},
			6},
		{EPAT_FADE_OUT,
			[](IParticleAffector* a) {
				auto* k = static_cast<CParticleFadeOutAffector*>(a);
				k->setTargetColor(SColor(10, 20, 30, 40));
				k->setFadeOutTime(250.0f);
			},
			[](IParticleAffector* a) {
				auto* k = static_cast<CParticleFadeOutAffector*>(a);
				EXPECT_EQ(k->getTargetColor(), SColor(10, 20, 30, 40));
				EXPECT_EQ(k->getFadeOutTime(), 250.0f);
			},
			2},
		{EPAT_GRAVITY,
			[](IParticleAffector* a) {
				auto* k = static_cast<CParticleGravityAffector*>(a);
				k->setGravity(Vec(0.0f, 0.0f, -0.98f));
				k->setTimeForceLost(0.0f);
			},
			[](IParticleAffector* a) {
				auto* k = static_cast<CParticleGravityAffector*>(a);
				EXPECT_EQ(k->getGravity(), Vec(0.0f, 0.0f, -0.98f));
				EXPECT_EQ(k->getTimeForceLost(), 0.0f);
			},
			2},
		{EPAT_ROTATE,
			[](IParticleAffector* a) {
				auto* k = static_cast<CParticleRotationAffector*>(a);
				k->setPivotPoint(Vec(4.0f, 5.0f, 6.0f));
				k->setSpeed(Vec(0.0f, 45.0f, 0.0f));
			},
			[](IParticleAffector* a) {
				auto* k = static_cast<CParticleRotationAffector*>(a);
				EXPECT_EQ(k->getPivotPoint(), Vec(4.0f, 5.0f, 6.0f));
				EXPECT_EQ(k->getSpeed(), Vec(0.0f, 45.0f, 0.0f));
			},
			2},
		{EPAT_SIZE,
			[](IParticleAffector* a) {
				auto* k = static_cast<CParticleSizeAffector*>(a);
				k->setTargetSize(4.0f);
				k->setVariation(12.0f);
				k->setGrowForTime(0.0f);
				k->setFadeForTime(300.0f);
			},
			[](IParticleAffector* a) {
				auto* k = static_cast<CParticleSizeAffector*>(a);
				EXPECT_EQ(k->getTargetSize(), 4.0f);
				EXPECT_EQ(k->getVariation(), 12.0f);
				EXPECT_EQ(k->getGrowForTime(), 0.0f);
				EXPECT_EQ(k->getFadeForTime(), 300.0f);
			},
			4},
		{EPAT_SPIN,
			[](IParticleAffector* a) {
				auto* k = static_cast<CParticleSpinAffector*>(a);
				// Spin times are kept as whole milliseconds, so the check expects 333.
				k->setSpinTime(333.9f);
				k->setVariation(5.0f);
			},
			[](IParticleAffector* a) {
				auto* k = static_cast<CParticleSpinAffector*>(a);
				EXPECT_EQ(k->getSpinTime(), 333.0f);
				EXPECT_EQ(k->getVariation(), 5.0f);
			},
			2},
	};
	for (const SCase& c : cases)
	{
		const char* name = lumora::scene::ParticleAffectorTypeNames[c.type];
		IParticleAffector* saved = makeAffector(c.type);
		c.change(saved);
		CAttributes bag;
		// Takes index 0, which makes the block begin at index 1 and gives reading from 0 a wrong
		// place to start.
		bag.addInt("Before", 1, false);
		saved->serializeAttributes(&bag, nullptr);
		bag.addInt("After", 2, false);
		ASSERT_EQ(bag.getAttributeCount(), c.attributes + 2) << name;

		IParticleAffector* restored = makeAffector(c.type);
		// Reading returns the index after the last attribute it took. For attraction that is 1 + 6
		// = 7, the place of "After".
		EXPECT_EQ(restored->deserializeAttributes(1, &bag, nullptr), c.attributes + 1) << name;
		c.check(restored);

		// Read from the wrong place, nothing is taken.
		IParticleAffector* untouched = makeAffector(c.type);
		// A picture of the settings before the failed reads, to compare with the one taken after
		// them.
		CAttributes before;
		untouched->serializeAttributes(&before, nullptr);
		EXPECT_EQ(untouched->deserializeAttributes(0, &bag, nullptr), 0) << name;
		// Starting past the end takes nothing and returns the index unchanged, as does a null bag
		// in the next check.
		EXPECT_EQ(untouched->deserializeAttributes(bag.getAttributeCount(), &bag, nullptr), bag.getAttributeCount()) << name;
		EXPECT_EQ(untouched->deserializeAttributes(1, nullptr, nullptr), 1) << name;
		CAttributes after;
		untouched->serializeAttributes(&after, nullptr);
		for (std::int32_t i = 0; i < before.getAttributeCount(); ++i)
			EXPECT_STREQ(after.getString(i).c_str(), before.getString(i).c_str()) << name << " " << i;

		saved->drop();
		restored->drop();
		untouched->drop();
	}
}

TEST(ParticleAffectorAttributes, CutShortBlocksAndNonNumbersKeepWhatWasThere)
{
	CAttributes bag;
	bag.addFloat("TargetSize", 6.0f, false);
	bag.addFloat("Variation", std::numeric_limits<float>::quiet_NaN(), false);
	bag.addFloat("GrowForTime", 50.0f, false);
	// Stands where the fade time is expected. The name doesn't match, so reading stops here and
	// the result is 3.
	bag.addInt("Affector", 0, false);
	SHeld<CParticleSizeAffector> size{new CParticleSizeAffector(1.0f, 9.0f, 1000, 0)};
	// The non-number still counts as read: its value is ignored, but the index moves past it to
	// the next attribute.
	EXPECT_EQ(size->deserializeAttributes(0, &bag, nullptr), 3);
	EXPECT_EQ(size->getTargetSize(), 6.0f);
	EXPECT_EQ(size->getVariation(), 9.0f) << "a non-number keeps the value held";
	EXPECT_EQ(size->getGrowForTime(), 50.0f);
	// Never reached in the bag, so it keeps the 0 from the constructor.
	EXPECT_EQ(size->getFadeForTime(), 0.0f);

	CAttributes gravityBag;
	gravityBag.addVector3d("Gravity", Vec(std::numeric_limits<float>::infinity(), 0.0f, 0.0f), false);
	gravityBag.addFloat("TimeForceLost", -3.0f, false);
	SHeld<CParticleGravityAffector> gravity{new CParticleGravityAffector(Vec(0.0f, -0.03f, 0.0f), 1000)};
	EXPECT_EQ(gravity->deserializeAttributes(0, &gravityBag, nullptr), 2);
	// One infinite component is enough to reject the whole vector, and the gravity from the
	// constructor stays.
	EXPECT_EQ(gravity->getGravity(), Vec(0.0f, -0.03f, 0.0f));
	// A negative time acts as none: gravity at once, and no non-number reaches the velocity.
	SParticle p = particleBornAt(0, 1000);
	p.birthVelocity = Vec(1.0f, 1.0f, 1.0f);
	// With the constructor's time of 1000, age 500 would give the half-way blend (0.5, 0.485,
	// 0.5). Plain gravity shows that the negative time was taken over.
	gravity->affect(500, &p, 1);
	expectNear(p.velocity, Vec(0.0f, -0.03f, 0.0f), 0.0f, "negative time");
}

} // namespace particleaffectortest
