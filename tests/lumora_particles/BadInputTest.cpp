/*
 * Feeds a particle system NaN, infinite, negative, huge and zero values and checks that what it
 * holds and draws stays finite and inside its buffer. Each case is a function that spoils an
 * otherwise valid system; a shared runner then resets, updates and draws it, and compares the
 * particles found with the expected outcome. Bad values must be in place before the reset.
 * Parameters, node transformations and forces go through this runner, while bad time steps are
 * tested directly on a running system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "lumora_particles/ParticleFixtures.h"
#include "particlesystem/include/PDeflector.h"
#include "particlesystem/include/PForceProxy.h"
#include "particlesystem/include/PGravity.h"

using namespace lumora;
using namespace lumora::ps;

namespace
{

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// False for NaN and for both infinities, in any component.
bool isFinite(const vector3df& v)
{
	return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

// Judged on the particles counted after all steps together: NONE_ALIVE demands that every step
// ends empty, SOME_ALIVE that at least one does not.
enum EOutcome
{
	NONE_ALIVE,  // not born, or dead at once
	SOME_ALIVE,
};

struct SCase
{
	// Names the case in the trace of a failure, as all cases share the same checks.
	const char* what;
	std::function<void(IParticleSystem&)> set;
	EOutcome outcome;
};

} // namespace

class ParticleBadInput : public ParticleSystemFixture
{
protected:
	//! Runs a few steps and draws into a buffer of exactly the size asked for, with a guard after it.
	void run(const SCase& c, bool billboard)
	{
		SCOPED_TRACE(c.what);
		// The system gets a pointer to this mesh, so it is declared first and destroyed after the
		// system.
		const SRenderData mesh = makeMesh({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}});
		SystemPtr system = makeSystem(billboard, 50, billboard ? nullptr : &mesh);
		// Sound values for everything a case may spoil, so that an outcome comes from the case's
		// own change. With a life of 5 no particle dies of age within the 2.3 of the run.
		system->setParameter("BirthRate", 100.0f);
		system->setParameter("Life", 5.0f);
		system->setParameter("Speed", 1.0f);
		system->setParameter("TargetSize", 1.0f);
		system->setParameter("SpinTime", 1.0f);
		system->setParameter("SizeGrowthTime", 0.2f);
		// Comes after the defaults to override them and before the reset, so that the system
		// starts with the bad value.
		c.set(*system);
		system->reset();

		// Asked for after the case has been applied, since a changed maximum may change the size.
		const auto size = static_cast<std::size_t>(system->getRenderBufferSizeNeeded());
		// The 32 bytes after the buffer are the guard: the system is told only the smaller size,
		// and any write past it changes a 0xCD.
		std::vector<std::uint8_t> memory(size + 32, 0xCD);
		system->setRenderBuffer(memory.data(), static_cast<std::int32_t>(size));

		std::size_t alive = 0;
		// Uneven steps. At a rate of 100 they would give 230 births, so the maximum of 50 is
		// reached too.
		for (float t : {0.1f, 0.2f, 0.5f, 0.5f, 1.0f})
		{
			system->update(t);
			alive += system->Particles.size();
			for (const SParticle& p : system->Particles)
			{
				// A failed ASSERT leaves only this run; the caller's loop goes on with the next
				// case.
				ASSERT_TRUE(isFinite(p.position));
				ASSERT_TRUE(isFinite(p.velocity));
				ASSERT_TRUE(std::isfinite(p.size));
			}
			const SRenderData& data = system->getRenderData(0);
			// Without streams nothing was drawn, which counts as 0 vertices.
			const std::uint32_t vertices = data.Streams ? data.Streams->getVertexCount() : 0;
			// 50 particles with 4 corners each make 200 vertices, with the 3 of the mesh 150.
			ASSERT_LE(vertices, 50u * (billboard ? 4 : 3)) << "no more than the buffer holds";
			for (std::uint32_t v = 0; v < vertices; ++v)
				ASSERT_TRUE(isFinite(vertexVector(data, v, 0))) << "vertex " << v;
		}
		for (std::size_t i = size; i < memory.size(); ++i)
			ASSERT_EQ(memory[i], 0xCD) << "byte " << i << " past the buffer";
		if (c.outcome == NONE_ALIVE)
			EXPECT_EQ(alive, 0u);
		else
			EXPECT_GT(alive, 0u);
	}
};

TEST_F(ParticleBadInput, NoNotANumberReachesAParticleOrAVertex)
{
	// Captures the name as a pointer, which is fine for the string literals passed here.
	auto f = [](const char* name, float value) {
		return [=](IParticleSystem& s) { s.setParameter(name, value); };
	};
	// A bad rate, life or speed leaves no particle, while a bad growth time or view matrix leaves
	// particles that must still be finite. Zero is not always bad: size 0 keeps its particles,
	// life 0 does not.
	const SCase cases[] = {
		{"rate NaN", f("BirthRate", kNaN), NONE_ALIVE},
		{"rate infinite", f("BirthRate", kInf), NONE_ALIVE},
		{"rate negative", f("BirthRate", -5), NONE_ALIVE},
		{"rate huge", f("BirthRate", 1e30f), SOME_ALIVE},
		{"maximum negative", [](IParticleSystem& s) { s.setParameter("MaxParticles", std::int32_t(-4)); }, NONE_ALIVE},
		{"life NaN", f("Life", kNaN), NONE_ALIVE},
		{"life infinite", f("Life", kInf), NONE_ALIVE},
		{"life 0", f("Life", 0), NONE_ALIVE},
		{"life negative", f("Life", -2), NONE_ALIVE},
		{"life variation NaN", f("LifeVariation", kNaN), NONE_ALIVE},
		{"size NaN", f("TargetSize", kNaN), NONE_ALIVE},
		{"size infinite", f("TargetSize", kInf), NONE_ALIVE},
		{"size 0", f("TargetSize", 0), SOME_ALIVE},
		{"size negative", f("TargetSize", -3), SOME_ALIVE},
		{"growth NaN", f("SizeGrowthTime", kNaN), SOME_ALIVE},
		{"fade tiny", f("SizeFadeTime", 1e-38f), SOME_ALIVE},
		{"speed NaN", f("Speed", kNaN), NONE_ALIVE},
		{"speed infinite", f("Speed", kInf), NONE_ALIVE},
		{"direction NaN", [](IParticleSystem& s) { s.setParameter("Direction", vector3df(kNaN, 0, 1)); }, NONE_ALIVE},
		{"direction variation NaN", f("DirectionVariation", kNaN), SOME_ALIVE},
		{"width NaN", f("Width", kNaN), NONE_ALIVE},
		{"zero-size box", [](IParticleSystem& s) {
			 s.setParameter("Width", 0.0f);
			 s.setParameter("Height", 0.0f);
			 s.setParameter("RadiusLength", 0.0f);
		 }, SOME_ALIVE},
		{"ball of infinite radius", [](IParticleSystem& s) {
			 s.setParameter("EmitterType", std::int32_t(1));
			 s.setParameter("RadiusLength", kInf);
		 }, NONE_ALIVE},
		{"cylinder without height", [](IParticleSystem& s) {
			 s.setParameter("EmitterType", std::int32_t(2));
			 s.setParameter("Height", 0.0f);
		 }, SOME_ALIVE},
		{"spin time NaN", f("SpinTime", kNaN), NONE_ALIVE},
		{"spin time tiny", f("SpinTime", 1e-40f), NONE_ALIVE},
		{"spin phase infinite", f("SpinPhase", kInf), NONE_ALIVE},
		{"spin axis NaN", [](IParticleSystem& s) {
			 s.setParameter("SpinAxisType", std::int32_t(1));
			 s.setParameter("SpinAxis", vector3df(kNaN, 1, 0));
		 }, NONE_ALIVE},
		{"zero spin axis", [](IParticleSystem& s) { s.setParameter("SpinAxisType", std::int32_t(1)); }, SOME_ALIVE},
		{"colour track time NaN", [](IParticleSystem& s) {
			 // Static because the system is handed its address and goes on using it after this
			 // function has returned.
			 static RecordingEvaluator evaluator;
			 s.setColorTrackEvaluator(&evaluator);
			 s.setParameter("DiffuseColorTrack", fakeTrack(0));
			 s.setParameter("AnimOffset", kNaN);
		 }, SOME_ALIVE},
		{"colour track time huge", [](IParticleSystem& s) {
			 static RecordingEvaluator evaluator;
			 s.setColorTrackEvaluator(&evaluator);
			 s.setParameter("DiffuseColorTrack", fakeTrack(0));
			 s.setParameter("AnimKeyMappingType", std::int32_t(1));
			 // Each factor is finite, but 1e30 times 1e30 is far beyond the largest float, about
			 // 3.4e38.
			 s.setParameter("AnimLength", 1e30f);
			 s.setParameter("AnimScaleMultiplier", 1e30f);
		 }, SOME_ALIVE},
		{"view matrix NaN", [](IParticleSystem& s) {
			 matrix4 view;
			 view[5] = kNaN;
			 s.setParameter("ViewMatrix", view);
		 }, SOME_ALIVE},
		{"fixed vectors NaN", [](IParticleSystem& s) {
			 s.fixedRight = s.fixedUp = true;
			 s.FixedRightVector.set(kNaN, 0, 0);
		 }, SOME_ALIVE},
		// Finite, but their products overflow.
		{"view matrix huge", [](IParticleSystem& s) {
			 matrix4 view;
			 // Mixed signs matter: products of 3e38 overflow to infinities of both signs, and
			 // adding those gives NaN.
			 for (unsigned int i = 0; i < 16; ++i)
				 view[i] = (i % 3 == 0 ? -3e38f : 3e38f);
			 s.setParameter("ViewMatrix", view);
		 }, SOME_ALIVE},
		{"fixed vectors huge", [](IParticleSystem& s) {
			 s.fixedRight = s.fixedUp = true;
			 s.FixedRightVector.set(3e38f, -3e38f, 3e38f);
			 s.FixedUpVector.set(-3e38f, 3e38f, 3e38f);
		 }, SOME_ALIVE},
	};
	// Billboards and meshes build their vertices differently, so every case runs with both.
	for (bool billboard : {true, false})
		for (const SCase& c : cases)
			run(c, billboard);
}

TEST_F(ParticleBadInput, ANodeTransformationOfNotANumbersKillsTheNewParticles)
{
	// Set on the fixture before the run, so the system is spoilt from outside and the case's own
	// function has nothing to do.
	NodeTransform[12] = kNaN;
	run({"node NaN", [](IParticleSystem&) {}, NONE_ALIVE}, true);
	// Put back so that the second run has the infinite scale as its only bad value.
	NodeTransform[12] = 0;
	NodeTransform[0] = kInf;
	run({"node scale infinite", [](IParticleSystem& s) { s.setParameter("Direction", vector3df(1, 0, 0)); }, NONE_ALIVE},
	    false);
}

TEST_F(ParticleBadInput, ForcesOfBadParametersOrZeroAreaDoNoHarm)
{
	// The matrix and the parameter blocks are static because the forces are given pointers to
	// them.
	static const matrix4 identity;
	static SDeflectorParameters flat{&identity, 1, 0, 0, 0, 0, 0, 5};        // no width
	static SDeflectorParameters wrongFriction{&identity, 1, 0, 0, 3, 0, 9, 9}; // log of a negative
	static SGravityParameters endless{&identity, kInf, 0, 0};
	static SGravityParameters unplaced{nullptr, 1, 0, 0};
	auto deflector = [](SDeflectorParameters* p) {
		return [p](IParticleSystem& s) {
			s.setParameter("Direction", vector3df(0, 0, -1));
			// Fast and straight along negative z, so that the particles move towards the deflector
			// instead of staying near their start.
			s.setParameter("Speed", 20.0f);
			s.addForce(PForceProxy<PDeflector>::create(p, PDeflector::Priority, PDeflector(p, identity)));
		};
	};
	auto gravity = [](SGravityParameters* p) {
		return [p](IParticleSystem& s) { s.addForce(PForceProxy<PGravity>::create(p, 0, PGravity(p))); };
	};
	run({"deflector of zero width", deflector(&flat), SOME_ALIVE}, true);
	run({"friction above 1", deflector(&wrongFriction), SOME_ALIVE}, true);
	// An infinite pull makes the velocity infinite, so the particles have to be gone by the end of
	// the step.
	run({"gravity infinite", gravity(&endless), NONE_ALIVE}, true);
	// With no matrix to take a direction from, the force must leave the particles alive and
	// finite.
	run({"gravity without node", gravity(&unplaced), SOME_ALIVE}, true);
}

TEST_F(ParticleBadInput, TimesThatAreNotNumbersAreIgnored)
{
	SystemPtr system = makeSystem(true, 10);
	system->setParameter("BirthRate", 10.0f);
	system->setParameter("Life", 5.0f);
	system->reset();
	system->update(0.5f);
	// 10 per unit of time for 0.5 gives 5, below the maximum of 10, so a step wrongly taken later
	// could still add particles.
	ASSERT_EQ(system->Particles.size(), 5u);
	// One NaN added to the time would stay in it for good, as every later sum would be NaN too.
	system->update(kNaN);
	system->update(kInf);
	system->update(-kInf);
	// Exact comparison is fine here, because 0.5 has an exact float value and nothing may have
	// been added to it.
	EXPECT_EQ(system->Time, 0.5f);
	EXPECT_EQ(system->Particles.size(), 5u);
}
