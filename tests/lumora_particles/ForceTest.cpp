/*
 * Checks how forces change particles and how a system keeps its list of forces. Each force is a
 * model wrapped in a PForceProxy, which adds a key for the owning node and a priority. The tests
 * place particles by hand and call applyForces for one step of fixed length, mostly without the
 * motion step, so a changed velocity or position comes from the forces alone. Gravity, wind and
 * deflectors are compared with results computed by hand. Recording forces then show the order of
 * application and which forces are left after a removal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lumora/core/IObject.h"
#include "lumora_particles/ParticleFixtures.h"
#include "particlesystem/include/PDeflector.h"
#include "particlesystem/include/PForceProxy.h"
#include "particlesystem/include/PGravity.h"
#include "particlesystem/include/PWind.h"

using namespace lumora;
using namespace lumora::ps;

// A system and the transformation of a force node, shared by the force and deflector tests.
class ParticleForces : public ParticleSystemFixture
{
protected:
	void SetUp() override
	{
		System = makeSystem(true, 10);
		// No update runs before the forces are applied, so the length of the step has to be set
		// here.
		System->deltaTime = 0.1f;
	}

	void apply() { System->applyForces(System->begin(), System->end()); }
	// The tests add their particles first and then read them by index, in the order in which they
	// were added.
	SParticle& add(const vector3df& position, const vector3df& velocity)
	{
		SParticle p = particleAt(position);
		p.velocity = velocity;
		System->Particles.push_back(p);
		return System->Particles.back();
	}

	SystemPtr System;
	matrix4 ForceNode; // the force node's absolute transformation
};

TEST_F(ParticleForces, PlanarGravityAcceleratesAlongTheNodesThirdAxis)
{
	// The strength is multiplied by 1000 and by the step: 0.0098 * 1000 * 0.1 adds 0.98 to the
	// velocity at each application. The node is unturned, so its third axis is +z.
	SGravityParameters gravity{&ForceNode, 0.0098f, 0, 0};
	System->addForce(PForceProxy<PGravity>::create(&gravity, PGravity::Priority, PGravity(&gravity)));
	add(vector3df(5, -3, 100), vector3df(1, 0, 0));
	apply();
	EXPECT_TRUE(System->Particles[0].velocity.equals(vector3df(1, 0, 0.98f), 1e-5f));
	apply();
	EXPECT_TRUE(System->Particles[0].velocity.equals(vector3df(1, 0, 1.96f), 1e-5f));
	EXPECT_EQ(System->Particles[0].position, vector3df(5, -3, 100)) << "gravity leaves positions to the motion";
}

TEST_F(ParticleForces, SphericalGravityPullsTowardsTheNodeWithDecay)
{
	ForceNode.setTranslation(vector3df(0, 2, 0));
	SGravityParameters gravity{&ForceNode, 0.001f, 1, 1};
	System->addForce(PForceProxy<PGravity>::create(&gravity, PGravity::Priority, PGravity(&gravity)));
	add(vector3df(0, 0, 0), vector3df(0, 0, 0));
	// Here the direction to the centre has length zero and cannot be normalised, so the velocity
	// must stay zero rather than become not a number.
	add(vector3df(0, 2, 0), vector3df(0, 0, 0)); // at the centre: no direction
	apply();
	// The node is 2 away and the decay is 1, hence exp(-2): 1 * 0.1353 * 0.1 is about 0.0135.
	const float pull = static_cast<float>(0.001f * 1000 * std::exp(-2.0)) * 0.1f;
	EXPECT_NEAR(System->Particles[0].velocity.Y, pull, 1e-6f);
	EXPECT_EQ(System->Particles[0].velocity.X, 0.0f);
	EXPECT_EQ(System->Particles[1].velocity, vector3df(0, 0, 0));
}

TEST_F(ParticleForces, WindWithoutTurbulenceMovesPositionsOnly)
{
	// The force reads these parameters through their address, so the turbulence set further down
	// works without adding the force again.
	SWindParameters wind{&ForceNode, 0.002f, 0, 0, 5, 1, 0};
	System->addForce(PForceProxy<PWind>::create(&wind, PWind::Priority, PWind(&wind)));
	add(vector3df(1, 1, 1), vector3df(0, 3, 0));
	const std::int32_t before = System->getTurbulenceRandom().getState();
	apply();
	// direction (0, 0, 1) x 2 x 0.1 x 0.1
	EXPECT_TRUE(System->Particles[0].position.equals(vector3df(1, 1, 1.02f), 1e-6f));
	EXPECT_EQ(System->Particles[0].velocity, vector3df(0, 3, 0));
	EXPECT_EQ(System->getTurbulenceRandom().getState(), before);

	// Turbulence draws three values from its own generator, never from the emission one.
	wind.Turbulence = 2;
	const std::int32_t emission = System->getRandom().getState();
	// The first application drew nothing, so the saved state is still the current one and replay
	// gives the values the force is about to draw. Braces evaluate from left to right, which puts
	// them in x, y, z order.
	PSRandom replay(before);
	const float u[3] = {replay.getUniform(), replay.getUniform(), replay.getUniform()};
	const vector3df start = System->Particles[0].position;
	apply();
	const float scale = 5 * 0.1f * 2;
	// The wind's own part is 2 * 0.1 = 0.2 along z, added to the turbulence before both are
	// multiplied by the step.
	const vector3df expected = start + vector3df(u[0] * scale, u[1] * scale, u[2] * scale + 0.2f) * 0.1f;
	EXPECT_TRUE(System->Particles[0].position.equals(expected, 1e-6f));
	EXPECT_EQ(System->getTurbulenceRandom().getState(), replay.getState());
	EXPECT_EQ(System->getRandom().getState(), emission);
}

class ParticleDeflector : public ParticleForces
{
protected:
	void SetUp() override
	{
		ParticleForces::SetUp();
		// The rectangle is 2 by 2 around the node, so it reaches 1 to each side. Friction, chaos
		// and inherited motion start at zero, and the tests switch on the one they need.
		Deflector = SDeflectorParameters{&ForceNode, 1, 0, 0, 0, 0, 2, 2};
		// The deflector is given the node's placement as it is now, which it later compares with
		// the current one to find its own motion.
		System->addForce(PForceProxy<PDeflector>::create(&Deflector, PDeflector::Priority,
		                                                  PDeflector(&Deflector, ForceNode)));
	}

	SDeflectorParameters Deflector;
};

TEST_F(ParticleDeflector, BouncesOffThePlaneAndLeavesFromJustAboveIt)
{
	add(vector3df(0, 0, 0.5f), vector3df(0, 0, -10));
	apply();
	// The plane is reached after 0.05, half the step. The particle is then put 0.3 above the
	// crossing point, not at the 0.5 that the rest of the step would cover at speed 10.
	EXPECT_TRUE(System->Particles[0].velocity.equals(vector3df(0, 0, 10)));
	EXPECT_TRUE(System->Particles[0].position.equals(vector3df(0, 0, 0.3f)));
}

TEST_F(ParticleDeflector, TouchesOnlyParticlesCrossingTheRectangleInThisStep)
{
	struct SCase
	{
		const char* what;
		vector3df position, velocity;
	};
	// The rectangle ends at 1, so 1.5 is outside in either direction. The parallel particle has no
	// speed towards the plane and hence no crossing time. The one at height 2 falls by 10 * 0.1 =
	// 1 and stops short.
	const SCase untouched[] = {
		{"outside the width", vector3df(1.5f, 0, 0.5f), vector3df(0, 0, -10)},
		{"outside the length", vector3df(0, -1.5f, 0.5f), vector3df(0, 0, -10)},
		{"parallel", vector3df(0, 0, 0.5f), vector3df(3, 0, 0)},
		{"not reaching it", vector3df(0, 0, 2), vector3df(0, 0, -10)},
		{"moving away", vector3df(0, 0, 0.5f), vector3df(0, 0, 10)},
	};
	for (const SCase& c : untouched)
		add(c.position, c.velocity);
	apply();
	for (std::size_t i = 0; i < std::size(untouched); ++i)
	{
		EXPECT_EQ(System->Particles[i].position, untouched[i].position) << untouched[i].what;
		EXPECT_EQ(System->Particles[i].velocity, untouched[i].velocity) << untouched[i].what;
	}
}

TEST_F(ParticleDeflector, FrictionSlowsTheTangentialSpeedByThreeRules)
{
	// Normal speed 10 after the bounce; tangential speed tau; half the step left after the crossing.
	Deflector.Friction = 0.5f;
	Deflector.Width = Deflector.Length = 1000;
	// The plane is reached after 0.5 / 10 = 0.05, which leaves 0.05 of the step of 0.1.
	const float rest = 0.05f;
	const float power = static_cast<float>(std::exp(rest * std::log(0.5)));
	struct SCase
	{
		float tangential;
		float factor;
	};
	// R, the normal speed, is 10. For tau 200 the ratio is 0.05, between the limits 0.035 and
	// 0.07, and w is 0.05 / 0.035 - 1, about 0.43. The factor is then 0.43 * 0.5 + 0.57 * 0.966,
	// about 0.77.
	const float w = (10.0f / 200) / 0.035f - 1;
	const SCase cases[] = {
		{1000, power},                          // a glancing bounce: R < 0.035 tau
		{200, 0.5f * w + (1 - w) * power},      // between: blended
		{100, 0.5f},                            // a steep bounce: R >= 0.07 tau
	};
	// Starting at -tau * 0.05 makes each particle cross the plane at x = 0: for tau 200 it starts
	// at -10.
	for (const SCase& c : cases)
		add(vector3df(-c.tangential * 0.05f, 0, 0.5f), vector3df(c.tangential, 0, -10));
	apply();
	for (std::size_t i = 0; i < std::size(cases); ++i)
	{
		const vector3df& v = System->Particles[i].velocity;
		EXPECT_NEAR(v.X, cases[i].tangential * cases[i].factor, 1e-3f) << "tau " << cases[i].tangential;
		EXPECT_NEAR(v.Z, 10.0f, 1e-4f);
	}

	Deflector.Friction = 1;
	// With tau 5 and normal speed 10 this is a steep bounce, where the factor is 1 - friction,
	// here 0. The three earlier particles are moving away and are not hit again.
	add(vector3df(0, 0, 0.5f), vector3df(5, 0, -10));
	apply();
	EXPECT_NEAR(System->Particles.back().velocity.X, 0.0f, 1e-6f) << "full friction stops the slide";
}

TEST_F(ParticleDeflector, InheritsTheDeflectorsOwnMotion)
{
	Deflector.InheritVelocity = 1;
	ForceNode.setTranslation(vector3df(0, 0, 0.5f)); // moved up by 0.5 since the force was made
	// The plane is now at 0.5, so the particle is again 0.5 above it and crosses halfway through
	// the step.
	add(vector3df(0, 0, 1), vector3df(0, 0, -10));
	apply();
	// The crossing point moved from (0, 0, 0) to (0, 0, 0.5): that displacement is added.
	EXPECT_TRUE(System->Particles[0].velocity.equals(vector3df(0, 0, 10.5f), 1e-5f));
	// 0.3 above the crossing point, as for a plane at rest, although the speed is now 10.5.
	EXPECT_TRUE(System->Particles[0].position.equals(vector3df(0, 0, 0.8f), 1e-5f));
}

TEST_F(ParticleDeflector, ChaosNeverSendsAParticleThroughThePlane)
{
	Deflector.Chaos = 1;
	for (int i = 0; i < 30; ++i)
		add(vector3df(0.01f * i, 0, 0.5f), vector3df(0, 0, -10));
	apply();
	// Chaos may bend the bounce until it runs along the plane, with Z at 0, but not below it.
	for (const SParticle& p : System->Particles)
		EXPECT_GE(p.velocity.Z, 0.0f);
}

namespace
{

// Names in the order in which the forces ran. It outlives a test, so a test clears it before
// relying on its contents.
std::vector<std::string> gApplied;

// The proxy asks for no base class: a type with this apply can be used as a force.
struct RecordingForce
{
	std::string name;
	void apply(SParticle*, SParticle*, IParticleContext&) { gApplied.push_back(name); }
};

// The key stands for the owning node. Its address alone identifies the force, so any variable will
// do.
PForce* recording(const char* name, const void* key, std::int32_t priority)
{
	return PForceProxy<RecordingForce>::create(key, priority, RecordingForce{name});
}

//! Counts its references, as a force node would.
class CountedOwner : public IObject
{
public:
	// Counting starts at zero, so the first intrusive_ptr brings the count to 1 and the count
	// equals the number of holders.
	CountedOwner() { ReferenceCounter = 0; }
};

} // namespace

TEST_F(ParticleForces, WindAndGravityActBeforeDeflectors)
{
	gApplied.clear();
	int keys[3];
	// addForce returns the number of forces afterwards, so the null force below leaves it at 3.
	EXPECT_EQ(System->addForce(recording("deflector", &keys[0], 1)), 1);
	EXPECT_EQ(System->addForce(recording("wind", &keys[1], 0)), 2);
	EXPECT_EQ(System->addForce(recording("gravity", &keys[2], 0)), 3);
	EXPECT_EQ(System->addForce(nullptr), 3);
	apply();
	ASSERT_EQ(gApplied.size(), 3u);
	// The deflector was added first and runs last because its priority is higher. The order of the
	// other two is left open.
	EXPECT_EQ(gApplied.back(), "deflector");
}

TEST_F(ParticleForces, RemovalByOwnerAndByPosition)
{
	gApplied.clear();
	int keys[3];
	System->addForce(recording("a", &keys[0], 0));
	System->addForce(recording("b", &keys[1], 0));
	System->addForce(recording("c", &keys[2], 0));

	// Valid positions for removal here are 1 and 2. The first force, at position 0, can be removed
	// only through its owner.
	System->removeForceAt(0);
	System->removeForceAt(3);
	System->removeForceAt(-1);
	EXPECT_EQ(System->getForceCount(), 3) << "position 0 and positions past the end remove nothing";

	System->removeForceAt(1);
	EXPECT_EQ(System->getForceCount(), 2);
	apply();
	EXPECT_EQ(gApplied, (std::vector<std::string>{"a", "c"}));

	// Another proxy of the same node finds its force.
	const PForceProxy<RecordingForce> sameNode(&keys[2], 0, RecordingForce{"probe"});
	// The key decides, not the proxy: this one was never added and bears another name, yet removes
	// "c".
	System->removeForce(sameNode);
	const PForceProxy<RecordingForce> unknown(&System, 0, RecordingForce{"probe"});
	System->removeForce(unknown);
	gApplied.clear();
	apply();
	EXPECT_EQ(gApplied, (std::vector<std::string>{"a"}));
}

TEST_F(ParticleForces, AForceKeepsItsNodeAliveUntilTheSystemGoes)
{
	boost::intrusive_ptr<CountedOwner> node(new CountedOwner);
	SGravityParameters gravity{&ForceNode, 1, 0, 0};
	System->addForce(PForceProxy<PGravity>::create(&gravity, PGravity::Priority, PGravity(&gravity), node));
	EXPECT_EQ(node->getReferenceCount(), 2);
	// Resets the smart pointer and so destroys the system, unlike the reset of the particle system
	// itself. The force goes with it and releases the node.
	System.reset();
	EXPECT_EQ(node->getReferenceCount(), 1);
}

TEST_F(ParticleForces, StartVelocitiesFollowTheNodesTurnOrARandomDirection)
{
	// A quarter turn about x: the node's y axis points along world z.
	NodeTransform[5] = 0;
	NodeTransform[6] = 1;
	NodeTransform[9] = -1;
	NodeTransform[10] = 0;
	NodeTransform.setTranslation(vector3df(50, 0, 0));
	System->setParameter("Speed", 3.0f);
	System->setParameter("Direction", vector3df(0, 1, 0));
	// initMotion works on a plain range, so the particles need not belong to the system.
	SParticle p[2];
	System->initMotion(p, p + 2);
	EXPECT_TRUE(p[0].velocity.equals(vector3df(0, 0, 3))) << "turned, not moved";

	System->setParameter("Direction", vector3df(0, 0, 0));
	System->setParameter("DirectionVariation", 0.7f);
	// With no direction set each particle gets one of its own, while the speed stays at 3.
	System->initMotion(p, p + 2);
	EXPECT_NEAR(p[0].velocity.getLength(), 3.0f, 1e-5f);
	EXPECT_NEAR(p[1].velocity.getLength(), 3.0f, 1e-5f);
	EXPECT_FALSE(p[0].velocity.equals(p[1].velocity, 1e-3f));

	System->deltaTime = 0.5f;
	p[0].position.set(1, 1, 1);
	// The range ends after the first particle, which moves by its velocity times the new step of
	// 0.5.
	System->updateMotion(p, p + 1);
	EXPECT_TRUE(p[0].position.equals(vector3df(1, 1, 1) + p[0].velocity * 0.5f));
}
