/*
 * Checks the emitters on their own, without a scene node, by calling emitt with a chosen time and
 * time step and looking at the particles handed out. The tests cover how many particles a step
 * yields, the state they are born with, how far their direction may turn and where each shape
 * places them. Emitters draw from one global random sequence, so tests that judge drawn values
 * reset it first, while those with fixed outcomes can do without. Each emitter is created with one
 * reference that the test has to drop, through Held or by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/os/Randomizer.h"
#include "lumora/scene/CMesh.h"
#include "lumora/scene/CParticleAnimatedMeshSceneNodeEmitter.h"
#include "lumora/scene/CParticleBoxEmitter.h"
#include "lumora/scene/CParticleCylinderEmitter.h"
#include "lumora/scene/CParticleMeshEmitter.h"
#include "lumora/scene/CParticlePointEmitter.h"
#include "lumora/scene/CParticleRingEmitter.h"
#include "lumora/scene/CParticleSphereEmitter.h"
#include "lumora/scene/GeometryCreator.h"

using namespace lumora;
using namespace lumora::scene;
using core::vector3df;
using video::SColor;

namespace
{

const SColor kBlack(0, 0, 0, 255);
const SColor kWhite(255, 255, 255, 255);

//! Holds an emitter's creation reference for the test's length.
template <class T>
struct Held
{
	// Takes over the creation reference, so the caller must not drop the emitter itself.
	explicit Held(T* e) : emitter(e) {}
	~Held() { emitter->drop(); }
	T* operator->() const { return emitter; }
	T* emitter;
};

// Direction and a lifetime of 1000 ms are fixed here, leaving the box, rates, angle and colours to
// the test.
Held<CParticleBoxEmitter> boxEmitter(const core::aabbox3df& box, std::uint32_t minRate, std::uint32_t maxRate,
									 std::int32_t maxAngle = 0, SColor lo = kBlack, SColor hi = kWhite)
{
	return Held<CParticleBoxEmitter>(
		new CParticleBoxEmitter(box, vector3df(0, 0.03f, 0), minRate, maxRate, lo, hi, 1000, 1000, maxAngle));
}

//! Everything one call hands out, copied.
std::vector<SParticle> emitOnce(IParticleEmitter& emitter, std::uint32_t now, std::uint32_t dt)
{
	SParticle* out = nullptr;
	const std::uint32_t count = emitter.emitt(now, dt, out);
	// With a count of zero, out may still be null and is not read. The copy spares the tests from
	// depending on how long the emitter keeps its array.
	return count != 0 ? std::vector<SParticle>(out, out + count) : std::vector<SParticle>();
}

// Leaves out Y, so it measures the distance from an upright axis through c, as the cylinder and
// ring checks need.
float xzDistance(const vector3df& p, const vector3df& c) { return std::hypot(p.X - c.X, p.Z - c.Z); }

bool finite(const vector3df& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

TEST(ParticleEmitter, RateAccumulatesUntilTheIntervalHasPassed)
{
	os::Randomizer::reset();
	// Equal minimum and maximum leave nothing to the draw: 10 per second means one particle every
	// 100 ms.
	auto emitter = boxEmitter(core::aabbox3df(-1, -1, -1, 1, 1, 1), 10, 10);
	// 100 ms apart: six steps of 16 ms gather 96, the seventh passes at 112 and yields (u32)(1.12 + 0.5).
	for (std::uint32_t step = 1; step <= 6; ++step)
		EXPECT_TRUE(emitOnce(*emitter.emitter, step * 16, 16).empty()) << "step " << step;
	EXPECT_EQ(emitter->getTimeAccumulator(), 96u);
	EXPECT_EQ(emitOnce(*emitter.emitter, 112, 16).size(), 1u);
	// The accumulator goes back to 0, so the 12 ms beyond the interval are not carried over.
	EXPECT_EQ(emitter->getTimeAccumulator(), 0u);

	// Exactly at the interval is not past it.
	auto exact = boxEmitter(core::aabbox3df(-1, -1, -1, 1, 1, 1), 10, 10);
	EXPECT_TRUE(emitOnce(*exact.emitter, 100, 100).empty());
	// One more millisecond passes the limit of 100 and yields (u32)(1.01 + 0.5), which is 1.
	EXPECT_EQ(emitOnce(*exact.emitter, 101, 1).size(), 1u);
}

// At 5 per second, 10 s would be worth 50 particles, but the call is held to 2 * 5 = 10. Twice the
// wild rate is 8000000000, more than 32 bits can hold, so a fixed cap per call applies there.
TEST(ParticleEmitter, APauseYieldsAtMostTwiceTheMaximumRate)
{
	struct Case
	{
		const char* name;
		std::uint32_t minRate, maxRate, dt, expected;
	};
	const Case cases[] = {
		{"rate 5 after 10 s", 5, 5, 10000, 10},
		{"rate 0 never emits", 0, 0, 100000, 0},
		{"drawn rates between 100 and 200 after 10 ms", 100, 200, 10, 2},
		{"a wild rate is held to one call's cap", 4000000000u, 4000000000u, 100000,
		 CParticleBoxEmitter::kMaxParticlesPerCall},
	};
	for (const Case& c : cases)
	{
		auto emitter = boxEmitter(core::aabbox3df(-1, -1, -1, 1, 1, 1), c.minRate, c.maxRate);
		const std::vector<SParticle> particles = emitOnce(*emitter.emitter, c.dt, c.dt);
		// This rate is drawn, so only an upper limit can be stated: 200 per second gives 2 in 10
		// ms, while at 100 the interval of 10 ms has not been passed and nothing is emitted.
		if (c.minRate == 100)
			EXPECT_LE(particles.size(), 2u) << c.name;
		else
			EXPECT_EQ(particles.size(), c.expected) << c.name;
	}
}

TEST(ParticleEmitter, NewParticlesCarryTimesColoursAndTheirBirthState)
{
	os::Randomizer::reset();
	CParticleSphereEmitter* sphere = new CParticleSphereEmitter(vector3df(1, 2, 3), 4.0f, vector3df(0, 0, 0.5f), 1000,
																 1000, kBlack, kWhite, 200, 500, 30);
	// Takes the reference before the first check that can end the test, so the sphere is released
	// on that path too.
	Held<CParticleSphereEmitter> held(sphere);
	const std::vector<SParticle> particles = emitOnce(*sphere, 5000, 1000);
	ASSERT_EQ(particles.size(), 1000u);
	bool reachedMaximum = false;
	for (const SParticle& p : particles)
	{
		EXPECT_EQ(p.birthTime, 5000u);
		EXPECT_GE(p.deathTime, 5200u);
		// Lifetimes run from 200 up to but not including 500, so with a birth at 5000 the latest
		// death is 5499.
		EXPECT_LT(p.deathTime, 5500u);
		EXPECT_EQ(p.birthColor, p.color);
		EXPECT_EQ(p.birthVelocity, p.velocity);
		EXPECT_NEAR(p.velocity.getLength(), 0.5f, 1e-5f) << "the deviation only turns the direction";
		// The factor's 1 - f lies in [0.01, 1]: the maximum is reached, the minimum is not.
		for (std::uint32_t channel : {p.color.getRed(), p.color.getGreen(), p.color.getBlue()})
		{
			// The smallest factor gives 0.01 * 255 = 2.55 between black and white, so no channel
			// falls below 2.
			EXPECT_GE(channel, 2u);
			EXPECT_LE(channel, 255u);
		}
		EXPECT_EQ(p.color.getAlpha(), 255u);
		EXPECT_EQ(p.color.getRed(), p.color.getBlue()) << "one draw serves all channels";
		reachedMaximum = reachedMaximum || p.color.getRed() == 255u;
	}
	EXPECT_TRUE(reachedMaximum);
}

TEST(ParticleEmitter, MaximumAngleBoundsTheDeviation)
{
	const vector3df direction(0.3f, -0.2f, 0.9f);
	for (std::int32_t maxAngle : {0, 1, 45})
	{
		os::Randomizer::reset();
		auto emitter = boxEmitter(core::aabbox3df(-1, -1, -1, 1, 1, 1), 500, 500, maxAngle);
		// Replaces the helper's upright direction with a slanted one, so that turns about each
		// axis can show.
		emitter->setDirection(direction);
		const std::vector<SParticle> particles = emitOnce(*emitter.emitter, 1000, 1000);
		ASSERT_EQ(particles.size(), 500u);
		int unchanged = 0;
		for (const SParticle& p : particles)
		{
			if (p.velocity == direction)
				++unchanged;
			const double cosine = p.velocity.dotProduct(direction) / (p.velocity.getLength() * direction.getLength());
			// Three turns of at most m degrees each stay within m * sqrt(3) of the direction.
			const double bound = std::cos(maxAngle * std::sqrt(3.0) * 3.14159265358979 / 180.0);
			EXPECT_GE(cosine, bound - 1e-6) << "max angle " << maxAngle;
		}
		if (maxAngle == 0)
			EXPECT_EQ(unchanged, 500) << "no angle keeps the direction exactly";
		else if (maxAngle == 1)
		{
			// Each angle is -1 or 0 degrees: one particle in eight keeps the direction.
			EXPECT_GT(unchanged, 20);
			// About 500 / 8 = 62 are expected, and the wide limits leave room for chance.
			EXPECT_LT(unchanged, 120);
		}
	}
}

TEST(ParticleEmitter, RingDeviationTurnsTheDirectionWhereverTheRingLies)
{
	// Turning the velocity about the ring's centre would add a part of the centre to every velocity.
	os::Randomizer::reset();
	// The centre lies more than 100 units from the origin while the velocity is 0.2 long, so even
	// a small share of the centre would break the length check.
	Held<CParticleRingEmitter> ring(new CParticleRingEmitter(vector3df(100, 0, 50), 10.0f, 2.0f, vector3df(0, 0.2f, 0),
															 300, 300, kBlack, kWhite, 100, 100, 30));
	const std::vector<SParticle> particles = emitOnce(*ring.emitter, 1000, 1000);
	ASSERT_EQ(particles.size(), 300u);
	for (const SParticle& p : particles)
		EXPECT_NEAR(p.velocity.getLength(), 0.2f, 1e-5f);
}

// Pairs a factory for each shape with a test for its positions. The limits are wider than the
// nominal radius: by sqrt 2 for cylinder and ring, where two axes spread, and by sqrt 3 for the
// sphere, where three do.
TEST(ParticleEmitter, DomainsPlaceParticlesInsideTheirShape)
{
	struct Case
	{
		const char* name;
		std::function<IParticleEmitter*()> make;
		std::function<bool(const vector3df&)> inside;
	};
	const vector3df c(5, -2, 3);
	const vector3df dir(0, 0.01f, 0);
	const float root2 = std::sqrt(2.0f);
	const Case cases[] = {
		{"box", [&] { return new CParticleBoxEmitter(core::aabbox3df(2, 2, 2, 4, 6, 8), dir, 200, 200, kBlack, kWhite, 1, 1, 0); },
		 [](const vector3df& p) { return p.X >= 2 && p.X < 4 && p.Y >= 2 && p.Y < 6 && p.Z >= 2 && p.Z < 8; }},
		{"cylinder outline of radius 2 sits at 2 sqrt 2, offset along its axis",
		 [&] { return new CParticleCylinderEmitter(c, 2.0f, vector3df(0, 1, 0), 4.0f, true, dir, 200, 200, kBlack, kWhite, 1, 1, 0); },
		 [&](const vector3df& p) {
			 return std::fabs(xzDistance(p, c) - 2 * root2) < 1e-4f && p.Y >= c.Y && p.Y < c.Y + 4;
		 }},
		{"filled cylinder",
		 [&] { return new CParticleCylinderEmitter(c, 2.0f, vector3df(0, 1, 0), 4.0f, false, dir, 200, 200, kBlack, kWhite, 1, 1, 0); },
		 [&](const vector3df& p) { return xzDistance(p, c) <= 2 * root2 + 1e-4f && p.Y >= c.Y && p.Y < c.Y + 4; }},
		{"ring", [&] { return new CParticleRingEmitter(c, 10.0f, 2.0f, dir, 200, 200, kBlack, kWhite, 1, 1, 0); },
		 [&](const vector3df& p) {
			 const float d = xzDistance(p, c);
			 // Half the thickness lies on each side of the radius, so 10 and 2 give 9 to 11, or
			 // about 12.7 to 15.6 after the factor.
			 return p.Y == c.Y && d >= 9 * root2 - 1e-3f && d <= 11 * root2 + 1e-3f;
		 }},
		{"sphere", [&] { return new CParticleSphereEmitter(c, 3.0f, dir, 200, 200, kBlack, kWhite, 1, 1, 0); },
		 [&](const vector3df& p) { return (p - c).getLength() <= 3 * std::sqrt(3.0f) + 1e-4f; }},
	};
	for (const Case& k : cases)
	{
		os::Randomizer::reset();
		IParticleEmitter* emitter = k.make();
		const std::vector<SParticle> particles = emitOnce(*emitter, 1000, 1000);
		EXPECT_EQ(particles.size(), 200u) << k.name;
		for (const SParticle& p : particles)
			EXPECT_TRUE(k.inside(p.position)) << k.name << " at " << p.position.X << ", " << p.position.Y << ", " << p.position.Z;
		// The factory's reference is dropped by hand. The checks above are not fatal, so this line
		// is reached even when one fails.
		emitter->drop();
	}
}

// An extent that is zero, negative or not finite must add no spread, so particles stay at the
// box's minimum or the shape's centre. The full 50 are still emitted.
TEST(ParticleEmitter, ZeroSizedDomainsKeepTheirMinimumOrCentre)
{
	struct Case
	{
		const char* name;
		std::function<IParticleEmitter*()> make;
		vector3df expected;
	};
	const vector3df c(1, 2, 3);
	const vector3df dir(0, 0.01f, 0);
	const float nan = std::nanf("");
	const float inf = INFINITY;
	const Case cases[] = {
		{"box of size 0", [&] { return new CParticleBoxEmitter(core::aabbox3df(c, c), dir, 50, 50, kBlack, kWhite, 1, 1, 0); }, c},
		{"box with a maximum not a number", [&] { return new CParticleBoxEmitter(core::aabbox3df(1, 2, 3, nan, inf, 3), dir, 50, 50, kBlack, kWhite, 1, 1, 0); }, c},
		{"box turned inside out", [&] { return new CParticleBoxEmitter(core::aabbox3df(1, 2, 3, 0, 0, 0), dir, 50, 50, kBlack, kWhite, 1, 1, 0); }, c},
		{"sphere of radius 0", [&] { return new CParticleSphereEmitter(c, 0.0f, dir, 50, 50, kBlack, kWhite, 1, 1, 0); }, c},
		{"sphere of radius not a number", [&] { return new CParticleSphereEmitter(c, nan, dir, 50, 50, kBlack, kWhite, 1, 1, 0); }, c},
		{"cylinder of radius and length 0", [&] { return new CParticleCylinderEmitter(c, 0.0f, vector3df(0, 1, 0), 0.0f, false, dir, 50, 50, kBlack, kWhite, 1, 1, 0); }, c},
		{"outline cylinder of radius infinite", [&] { return new CParticleCylinderEmitter(c, inf, vector3df(0, 1, 0), 0.0f, true, dir, 50, 50, kBlack, kWhite, 1, 1, 0); }, c},
		{"ring of radius and thickness 0", [&] { return new CParticleRingEmitter(c, 0.0f, 0.0f, dir, 50, 50, kBlack, kWhite, 1, 1, 0); }, c},
	};
	for (const Case& k : cases)
	{
		IParticleEmitter* emitter = k.make();
		const std::vector<SParticle> particles = emitOnce(*emitter, 1000, 1000);
		EXPECT_EQ(particles.size(), 50u) << k.name;
		for (const SParticle& p : particles)
		{
			ASSERT_TRUE(finite(p.position)) << k.name;
			EXPECT_NEAR((p.position - k.expected).getLength(), 0.0f, 1e-5f) << k.name;
		}
		emitter->drop();
	}
}

// The rate lies between 5 and 10, so the interval is 100 to 200 ms and the first 50 ms cannot
// yield anything. The pause of 600 s would be worth at least 3000 particles, yet a single one
// comes out.
TEST(ParticleEmitter, PointEmitterGivesOneParticleAtTheOriginHoweverLongThePause)
{
	Held<CParticlePointEmitter> point(
		new CParticlePointEmitter(vector3df(0, 0.03f, 0), 5, 10, kBlack, kWhite, 2000, 4000, 0));
	EXPECT_TRUE(emitOnce(*point.emitter, 50, 50).empty());
	const std::vector<SParticle> particles = emitOnce(*point.emitter, 600000, 600000);
	ASSERT_EQ(particles.size(), 1u);
	EXPECT_EQ(particles[0].position, vector3df(0, 0, 0));
	EXPECT_EQ(particles[0].velocity, vector3df(0, 0.03f, 0));
	EXPECT_EQ(particles[0].birthTime, 600000u);
	EXPECT_EQ(point->getTimeAccumulator(), 0u);
	EXPECT_EQ(point->getType(), EPET_POINT);
}

TEST(ParticleEmitter, MeshEmittersKeepTheirCountsAndNeverEmit)
{
	RecordingDriver driver;
	boost::intrusive_ptr<IMesh> cube = createCubeMesh(1u, &driver, 2.0f);
	boost::intrusive_ptr<CMesh> two(new CMesh);
	two->addMeshBuffer(cube->getMeshBuffer(0), nullptr, nullptr);
	// The same buffer is added twice and counted twice: 24 vertices each make 48 in total.
	two->addMeshBuffer(cube->getMeshBuffer(0), nullptr, nullptr);

	Held<CParticleMeshEmitter> mesh(new CParticleMeshEmitter(two.get(), true, vector3df(0, 1, 0), 0.5f, 7, false,
															  1000, 1000, kBlack, kWhite, 100, 100, 0));
	EXPECT_EQ(mesh->getMeshBufferCount(), 2u);
	EXPECT_EQ(mesh->getTotalVertexCount(), 48u);
	EXPECT_EQ(mesh->getVertexCountPerBuffer(), (std::vector<std::uint32_t>{24, 24}));
	EXPECT_TRUE(mesh->getFlag1());
	EXPECT_FALSE(mesh->getFlag2());
	EXPECT_EQ(mesh->getNumber(), 7);
	EXPECT_EQ(mesh->getType(), EPET_MESH);

	// A second mesh is counted afresh.
	mesh->setMesh(cube.get());
	EXPECT_EQ(mesh->getVertexCountPerBuffer(), (std::vector<std::uint32_t>{24}));
	// The counts are replaced and not added to, otherwise the total would be 72.
	EXPECT_EQ(mesh->getTotalVertexCount(), 24u);

	// Has to exist before the next emitter is built, because the warning comes from its
	// constructor.
	LogCapture log(ELL_WARNING);
	Held<CParticleAnimatedMeshSceneNodeEmitter> node(new CParticleAnimatedMeshSceneNodeEmitter(
		nullptr, false, vector3df(0, 1, 0), 1.0f, 0, true, 1000, 1000, kBlack, kWhite, 100, 100, 0));
	EXPECT_TRUE(log.contains("no node with a mesh"));
	EXPECT_EQ(node->getType(), EPET_ANIMATED_MESH);

	SParticle marker;
	// The casts bring both pointers to one type, which the braced list needs to be looped over.
	for (IParticleEmitter* emitter : {static_cast<IParticleEmitter*>(mesh.emitter), static_cast<IParticleEmitter*>(node.emitter)})
	{
		// Starts from a real address, so an emitter that cleared or redirected the pointer would
		// be noticed. The step of 100 s at 1000 per second rules out that too little time has
		// passed.
		SParticle* out = &marker;
		EXPECT_EQ(emitter->emitt(100000, 100000, out), 0u);
		EXPECT_EQ(out, &marker) << "out stays as it was";
	}
}

} // namespace
