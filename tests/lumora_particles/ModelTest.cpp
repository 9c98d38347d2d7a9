/*
 * Checks how the life, size, colour and spin models fill in and advance particle records. Some
 * tests run whole steps through update, while others call a single stage on one local particle,
 * passed as a range from its address to one past it. Parameters are set by name first, and the
 * stages read them when they run. The stages share one random generator, so several tests also
 * check how many draws a stage takes, because an extra or missing draw would shift what later
 * particles get.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lumora_particles/ParticleFixtures.h"

using namespace lumora;
using namespace lumora::ps;

// Adds a slow emitter to the common fixture; tests that set more parameters on it reset it again
// before the first step.
class ParticleModels : public ParticleSystemFixture
{
protected:
	//! A system with one particle born per step of 1 s that lives long.
	SystemPtr oneAtATime()
	{
		SystemPtr system = makeSystem(true, 100);
		system->setParameter("BirthRate", 1.0f);
		system->setParameter("Life", 50.0f);
		return system;
	}
};

TEST_F(ParticleModels, LivesSpreadAroundTheLifeAndAlwaysTakeADraw)
{
	SystemPtr system = makeSystem(true, 500);
	system->setParameter("BirthRate", 5000.0f);
	system->setParameter("Life", 2.0f);
	system->setParameter("LifeVariation", 1.0f);
	system->reset();
	system->update(0.1f);
	ASSERT_EQ(system->Particles.size(), 500u);
	float shortest = 10, longest = 0;
	for (const SParticle& p : system->Particles)
	{
		shortest = std::fmin(shortest, p.life);
		longest = std::fmax(longest, p.life);
	}
	EXPECT_GE(shortest, 1.5f);
	EXPECT_LE(longest, 2.5f);
	EXPECT_LT(shortest, 1.55f);
	EXPECT_GT(longest, 2.45f);

	// With no variation a draw is still taken: the second particle starts where it does with one.
	vector3df second[2];
	// Both generators start alike, so the second particle's position depends on how many draws the
	// first one used. Skipping the life draw at variation 0 would shift it.
	for (int variation : {0, 1})
	{
		SystemPtr s = oneAtATime();
		s->setParameter("LifeVariation", static_cast<float>(variation));
		s->reset();
		s->update(1);
		s->update(2);
		ASSERT_EQ(s->Particles.size(), 2u);
		// Picks the younger of the two by age, so the test does not rely on the order of the
		// array.
		second[variation] = s->Particles[0].age < s->Particles[1].age ? s->Particles[0].position : s->Particles[1].position;
	}
	EXPECT_EQ(second[0], second[1]);
}

TEST_F(ParticleModels, SizeGrowsAfterBirthAndFadesBeforeDeath)
{
	struct SCase
	{
		float growth, fade, life, target, age, size;
	};
	// Growing gives 0.25 / 0.5 * 2 = 1, and fading gives (4 - 3.5) / 1 * 2 = 1. In the overlapping
	// row the fade gives (1 - 0.55) / 0.6 * 2 = 1.5. Times of zero switch growth and fade off, so
	// the size is the target.
	const SCase cases[] = {
		{0.5f, 1, 4, 2, 0.25f, 1},   // growing
		{0.5f, 1, 4, 2, 2, 2},       // full size
		{0.5f, 1, 4, 2, 3.5f, 1},    // fading
		{0.6f, 0.6f, 1, 2, 0.55f, 1.5f}, // both hold: the fade wins over 1.833 of the growth
		{0, 0, 1, 3, 0.5f, 3},       // neither
	};
	SystemPtr system = makeSystem(true, 10);
	for (const SCase& c : cases)
	{
		system->setParameter("SizeGrowthTime", c.growth);
		system->setParameter("SizeFadeTime", c.fade);
		SParticle p;
		p.targetSize = c.target;
		p.life = c.life;
		p.age = c.age;
		system->updateSize(&p, &p + 1);
		EXPECT_FLOAT_EQ(p.size, c.size) << "age " << c.age << " of " << c.life;
	}
}

// Ageing runs before sizing within a step, so a newborn is already 0.1 s old when its size is
// worked out: 0.1 / 0.5 = 0.2 of the target.
TEST_F(ParticleModels, ANewParticleHasAlreadyGrownForItsFirstStep)
{
	SystemPtr system = makeSystem(true, 10);
	system->setParameter("BirthRate", 10.0f);
	system->setParameter("Life", 5.0f);
	system->setParameter("TargetSize", 3.0f);
	system->setParameter("SizeGrowthTime", 0.5f);
	system->reset();
	system->update(0.1f);
	ASSERT_EQ(system->Particles.size(), 1u);
	EXPECT_FLOAT_EQ(system->Particles[0].size, 0.2f * 3);
	EXPECT_EQ(system->Particles[0].targetSize, 3.0f) << "no variation";
}

// Mapping 1 scales the fraction of life by the animation length: 1 / 4 * 2 s = 500 ms. Mapping 0
// takes the age itself, 1 s = 1000 ms. The key hint is the track time in seconds times 30, so 15
// and 30.
TEST_F(ParticleModels, TheColourTrackTimeFollowsTheAgeOrTheFractionOfLife)
{
	RecordingEvaluator evaluator;
	int data = 0;
	struct SCase
	{
		std::int32_t mapping;
		std::int32_t timeMs, hint;
	};
	for (const SCase c : {SCase{1, 500, 15}, SCase{0, 1000, 30}})
	{
		SystemPtr system = makeSystem(true, 10);
		system->setColorTrackEvaluator(&evaluator);
		system->setParameter("DiffuseColorTrack", fakeTrack(0));
		system->setParameter("AnimationDatabase", static_cast<const void*>(&data));
		system->setParameter("AnimKeyMappingType", c.mapping);
		system->setParameter("AnimLength", 2.0f);
		system->setParameter("AnimScaleMultiplier", 1.0f);
		SParticle p;
		system->initColor(&p, &p + 1);
		EXPECT_EQ(p.animOffset, 0.0f);
		EXPECT_EQ(p.animLength, 2.0f);
		p.age = 1;
		p.life = 4;
		// Drops anything recorded during initColor, so the count below is for updateColor alone.
		evaluator.Calls.clear();
		system->updateColor(&p, &p + 1);
		ASSERT_EQ(evaluator.Calls.size(), 1u);
		EXPECT_EQ(evaluator.Calls[0].track, fakeTrack(0));
		EXPECT_EQ(evaluator.Calls[0].data, &data);
		EXPECT_EQ(evaluator.Calls[0].timeMs, c.timeMs) << "mapping " << c.mapping;
		EXPECT_EQ(evaluator.Calls[0].keyHint, c.hint);
		// The evaluator packs the time into the colour, so 500 ms must arrive in the particle as
		// 0xFF0001F4.
		EXPECT_EQ(p.color, 0xFF000000u | static_cast<std::uint32_t>(c.timeMs));
		EXPECT_TRUE(system->hasColorTrack());
	}
}

TEST_F(ParticleModels, WithoutATrackColoursStayAndNoDrawIsTaken)
{
	RecordingEvaluator evaluator;
	SystemPtr system = makeSystem(true, 10);
	system->setColorTrackEvaluator(&evaluator);
	system->setParameter("AnimOffset", 1.0f);
	system->setParameter("AnimOffsetVariation", 0.5f);
	SParticle p;
	const std::int32_t before = system->getRandom().getState();
	system->initColor(&p, &p + 1);
	system->updateColor(&p, &p + 1);
	EXPECT_EQ(system->getRandom().getState(), before);
	// AnimOffset is 1, yet the particle keeps 0: without a track initColor leaves the record
	// alone.
	EXPECT_EQ(p.animOffset, 0.0f);
	EXPECT_EQ(p.color, 0xFFFFFFFFu);
	EXPECT_TRUE(evaluator.Calls.empty());
	EXPECT_FALSE(system->hasColorTrack());

	// A texture track alone spreads the offsets, but has no colour to evaluate.
	system->setParameter("TextureTransformTrack", fakeTrack(1));
	system->initColor(&p, &p + 1);
	EXPECT_NE(system->getRandom().getState(), before);
	// An offset of 1 with variation 0.5 spreads by 0.25 to each side.
	EXPECT_GE(p.animOffset, 0.75f);
	EXPECT_LE(p.animOffset, 1.25f);
	system->updateColor(&p, &p + 1);
	EXPECT_TRUE(evaluator.Calls.empty());
}

TEST_F(ParticleModels, SpinKeepsItsPhaseWithoutAPeriodAndTurnsTwoPiPerPeriod)
{
	SystemPtr system = makeSystem(true, 10);
	system->setParameter("SpinPhase", 0.5f);
	// The stages are called directly, so the step length that update would have set is given by
	// hand.
	system->deltaTime = 1;
	for (const float period : {0.0f, 2.0f})
	{
		system->setParameter("SpinTime", period);
		SParticle p;
		system->initSpin(&p, &p + 1);
		EXPECT_EQ(p.spinAngle, 0.5f);
		EXPECT_EQ(p.spinPeriod, period);
		system->updateSpin(&p, &p + 1);
		system->updateSpin(&p, &p + 1);
		// Two steps of 1 s over a period of 2 s make one whole turn. The angle is not wrapped
		// back, so it ends at 0.5 + 6.2831855; a period of 0 means no turning and must not be
		// divided by.
		EXPECT_FLOAT_EQ(p.spinAngle, period == 0 ? 0.5f : 0.5f + 2 * 3.1415927f) << "period " << period;
	}
}

TEST_F(ParticleModels, SpinAxesComeFromTheTypeNormalised)
{
	SystemPtr system = makeSystem(true, 10);
	SParticle p;
	// Not of unit length on purpose, so the first case also shows the normalising.
	p.velocity.set(0, 0, -7);

	system->setParameter("SpinAxisType", std::int32_t(2));
	system->initSpin(&p, &p + 1);
	EXPECT_EQ(p.spinAxis, vector3df(0, 0, -1)) << "along the velocity";

	system->setParameter("SpinAxisType", std::int32_t(1));
	system->setParameter("SpinAxis", vector3df(3, 0, 4));
	system->initSpin(&p, &p + 1);
	EXPECT_TRUE(p.spinAxis.equals(vector3df(0.6f, 0, 0.8f)));

	system->setParameter("SpinAxisType", std::int32_t(0));
	const std::int32_t before = system->getRandom().getState();
	system->initSpin(&p, &p + 1);
	// Replays the draws from the saved state. They are taken in separate statements because the
	// order in which function arguments are evaluated is not fixed in C++.
	PSRandom replay(before);
	const float x = replay.getUniform() - 0.5f;
	const float y = replay.getUniform() - 0.5f;
	const float z = replay.getUniform() - 0.5f;
	vector3df expected(x, y, z);
	EXPECT_TRUE(p.spinAxis.equals(expected.normalize())) << "a normalised cube sample of three draws";
	// Equal states show that initSpin took the three axis draws and no more.
	EXPECT_EQ(system->getRandom().getState(), replay.getState());
}
