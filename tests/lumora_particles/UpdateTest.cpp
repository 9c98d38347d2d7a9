/*
 * Checks what a whole update does: the order in which the stages run, how dead particles are
 * removed, and how births are counted, capped and replayed. For the order, each model is wrapped
 * in a type that logs the call and then forwards it to the real model. update takes an absolute
 * time and derives the step from the previous one; a time that goes back resets the system first.
 * The generation tests use the ordinary billboard system and look at the particle array after one
 * or more steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumora_particles/ParticleFixtures.h"
#include "particlesystem/include/PForceProxy.h"
#include "particlesystem/include/PWind.h"

using namespace lumora;
using namespace lumora::ps;

namespace
{

// Global because the models are created inside the system from their types alone, so a test has no
// object of its own to read the log from. Clear it before each stretch to be compared.
std::vector<std::string> gCalls;
std::vector<float> gOrderBeforeSort; // position.X of each particle as the render data got them

// Logs the stage under its own name before calling the base, so a stage called from inside another
// appears after its caller.
#define RECORD_VOID(Base, op)                                                                                      \
	void op() override                                                                                             \
	{                                                                                                              \
		gCalls.push_back(#op);                                                                                     \
		Base::op();                                                                                                \
	}
// The same for stages that work on a range of particles, from first up to but not including last.
#define RECORD_RANGE(Base, op)                                                                                     \
	void op(SParticle* first, SParticle* last) override                                                            \
	{                                                                                                              \
		gCalls.push_back(#op);                                                                                     \
		Base::op(first, last);                                                                                     \
	}

// generate returns a pointer, which the macros do not pass on, so it is forwarded by hand.
struct RecordingGeneration : PGenerationModel
{
	RECORD_VOID(PGenerationModel, resetGeneration)
	SParticle* generate() override
	{
		gCalls.push_back("generate");
		return PGenerationModel::generate();
	}
};
struct RecordingSize : PSizeModel
{
	RECORD_VOID(PSizeModel, resetSize)
	RECORD_RANGE(PSizeModel, initSize)
	RECORD_RANGE(PSizeModel, updateSize)
};
struct RecordingColor : PColorModel
{
	RECORD_VOID(PColorModel, resetColor)
	RECORD_RANGE(PColorModel, initColor)
	RECORD_RANGE(PColorModel, updateColor)
};
struct RecordingEmitter : PEmitterModel
{
	RECORD_VOID(PEmitterModel, resetEmitter)
	RECORD_RANGE(PEmitterModel, initPosition)
};
struct RecordingMotion : PMotionModel
{
	RECORD_VOID(PMotionModel, resetMotion)
	RECORD_RANGE(PMotionModel, initMotion)
	RECORD_RANGE(PMotionModel, updateMotion)
};
struct RecordingForces : PForcesModel
{
	RECORD_VOID(PForcesModel, sortForces)
	RECORD_RANGE(PForcesModel, initForces)
	RECORD_RANGE(PForcesModel, applyForces)
};
struct RecordingSpin : PSpinModel
{
	RECORD_VOID(PSpinModel, resetSpin)
	RECORD_RANGE(PSpinModel, initSpin)
	RECORD_RANGE(PSpinModel, updateSpin)
};
struct RecordingLife : PLifeModel
{
	RECORD_VOID(PLifeModel, resetLife)
	RECORD_RANGE(PLifeModel, initLife)
	RECORD_RANGE(PLifeModel, updateLife)
};
// updateRenderData also copies the particle positions. The copy has to come before the base call,
// so that any reordering done there does not show in it.
struct RecordingRenderData : PBillboardRenderDataModel
{
	RECORD_VOID(PBillboardRenderDataModel, prepareRenderData)
	RECORD_RANGE(PBillboardRenderDataModel, initRenderData)
	void updateRenderData(SParticle* first, SParticle* last) override
	{
		gCalls.push_back("updateRenderData");
		gOrderBeforeSort.clear();
		for (SParticle* p = first; p != last; ++p)
			gOrderBeforeSort.push_back(p->position.X);
		PBillboardRenderDataModel::updateRenderData(first, last);
	}
};

// Empties the log before the system exists, so a test sees the calls made from its creation on.
// The template arguments must keep the order of the model slots.
SystemPtr makeRecordingSystem()
{
	gCalls.clear();
	return SystemPtr(PSManager::createParticleSystem<RecordingGeneration, RecordingSize, RecordingColor,
	                                                 RecordingEmitter, RecordingMotion, RecordingForces, RecordingSpin,
	                                                 RecordingLife, RecordingRenderData>());
}

const std::vector<std::string> kResetOrder = {"resetGeneration", "resetSize",  "resetColor",
                                              "resetEmitter",    "resetMotion", "sortForces",
                                              "resetSpin",       "resetLife",   "prepareRenderData"};
// The stages for newborns come first, followed by those for the whole population. updateLife leads
// the second group, so colour, size and motion already see the new age.
const std::vector<std::string> kUpdateOrder = {
	"generate",   "initColor",  "initSize",    "initPosition", "initForces",   "initMotion",
	"initSpin",   "initLife",   "initRenderData", "updateLife", "updateColor", "updateSize",
	"applyForces", "sortForces", "updateMotion", "updateSpin", "updateRenderData"};

// Takes a by value, so the constant order lists are not changed.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
	a.insert(a.end(), b.begin(), b.end());
	return a;
}

} // namespace

TEST(ParticleUpdate, RunsTheModelsInTheirFixedOrder)
{
	SystemPtr system = makeRecordingSystem();
	system->reset();
	EXPECT_EQ(gCalls, kResetOrder);

	gCalls.clear();
	// At the default rate of 1 per second, 0.5 s yields no whole birth; the init stages are still
	// called, on an empty range.
	system->update(0.5f);
	EXPECT_EQ(gCalls, kUpdateOrder);

	gCalls.clear();
	system->update(0.25f);
	EXPECT_EQ(gCalls, concat(kResetOrder, kUpdateOrder)) << "a time that goes back resets first";
}

// B and E are dead. B's place goes to D, as E behind it is dead too, and C stays, which gives A D
// C; closing the gap by shifting would give A C D.
TEST(ParticleUpdate, RemovalSwapsEachDeadParticleWithTheLastLiveOne)
{
	SystemPtr system = makeRecordingSystem();
	// No births, so the five particles added by hand are the whole population.
	system->setParameter("BirthRate", 0.0f);
	system->reset();
	const char* names = "ABCDE";
	for (int i = 0; i < 5; ++i)
	{
		// The letter's character code serves as the X position and identifies the particle after
		// the removal.
		SParticle p = particleAt(vector3df(static_cast<float>(names[i]), 0, 0));
		p.life = (names[i] == 'B' || names[i] == 'E') ? 0 : 10;
		system->Particles.push_back(p);
	}
	system->update(0.1f);
	EXPECT_EQ(gOrderBeforeSort, (std::vector<float>{'A', 'D', 'C'}));
}

class ParticleGeneration : public ParticleSystemFixture
{
protected:
	// makeSystem has already reset once; the second reset starts generation with the rate and life
	// in place.
	SystemPtr emitter(float rate, std::int32_t maximum, float life)
	{
		SystemPtr system = makeSystem(true, maximum);
		system->setParameter("BirthRate", rate);
		system->setParameter("Life", life);
		system->reset();
		return system;
	}
};

// After a reset the first step covers the full time. 120 s at 10 per second would bear 1200, the
// cap leaves 50, and these age to 120 s, past their life of 2, within the same step.
TEST_F(ParticleGeneration, AFirstStepAtTheSceneTimeBearsTheCapAndAgesItAway)
{
	SystemPtr system = emitter(10, 50, 2);
	system->update(120);
	EXPECT_TRUE(system->Particles.empty());
	EXPECT_EQ(system->deltaTime, 120.0f);
}

TEST_F(ParticleGeneration, AParticleOlderThanItsLifeAfterItsFirstStepDiesInThatStep)
{
	struct SCase
	{
		float life;
		std::size_t alive;
	};
	// The middle case is the boundary: a particle whose age equals its life is dead.
	for (const SCase c : {SCase{0.5f, 0}, SCase{1.0f, 0}, SCase{1.5f, 1}})
	{
		SystemPtr system = emitter(1, 5, c.life);
		system->update(1.0f);
		EXPECT_EQ(system->Particles.size(), c.alive) << "life " << c.life;
	}
}

// Each step adds half a birth: the running total 0.5, 1, 1.5, 2, 2.5, 3 gives 0, 1, 1, 2, 2, 3
// particles. Steps of 0.25 are exact in binary, so no rounding blurs the counts.
TEST_F(ParticleGeneration, CarriesTheFractionOfABirthOver)
{
	SystemPtr system = emitter(2, 0, 100);
	std::vector<std::size_t> counts;
	for (int step = 1; step <= 6; ++step)
	{
		system->update(0.25f * step);
		counts.push_back(system->Particles.size());
	}
	EXPECT_EQ(counts, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3}));
}

TEST_F(ParticleGeneration, TheMaximumCapsThePopulation)
{
	struct SCase
	{
		std::int32_t maximum;
		std::size_t alive;
	};
	// 3 s at 10 per second offers 30 births. A maximum of 0 means no limit, while a negative one
	// lets nothing live.
	for (const SCase c : {SCase{0, 30}, SCase{1, 1}, SCase{20, 20}, SCase{-3, 0}})
	{
		SystemPtr system = emitter(10, c.maximum, 100);
		system->update(3);
		EXPECT_EQ(system->Particles.size(), c.alive) << "maximum " << c.maximum;
	}
}

TEST_F(ParticleGeneration, NoMaximumStillStopsAtTheCeiling)
{
	// The step asks for about 1e28 births, more than a 64-bit integer can hold, so the count has
	// to be limited before it is used as one.
	SystemPtr system = emitter(1e30f, 0, 100);
	system->update(0.01f);
	EXPECT_EQ(system->Particles.size(), static_cast<std::size_t>(PGenerationModel::MaxParticleCount));
}

TEST_F(ParticleGeneration, BirthsOverTheCapAreLost)
{
	SystemPtr system = emitter(10, 20, 100);
	system->update(2);
	ASSERT_EQ(system->Particles.size(), 20u);
	// Another three births fall due here, but the array is full; they are dropped and not saved up
	// for later.
	system->update(2.3f);
	EXPECT_EQ(system->Particles.size(), 20u);
	for (const SParticle& p : system->Particles)
		EXPECT_FLOAT_EQ(p.age, 2.3f) << "all born in the first step";

	// Lowering the maximum cuts the array at the next step that would add particles.
	system->setParameter("MaxParticles", std::int32_t(5));
	// 0.2 s at 10 per second brings about two births, so this step does try to add particles.
	system->update(2.5f);
	EXPECT_EQ(system->Particles.size(), 5u);
}

TEST_F(ParticleGeneration, ATimeGoingBackReproducesTheSameParticlesTurbulenceIncluded)
{
	SystemPtr system = emitter(20, 40, 5);
	system->setParameter("Speed", 2.0f);
	SWindParameters wind;
	const matrix4 identity;
	wind.Transform = &identity;
	wind.Strength = 0.001f;
	wind.Turbulence = 3;
	wind.Frequency = 2;
	system->addForce(PForceProxy<PWind>::create(&wind, PWind::Priority, PWind(&wind)));

	// Each run starts at 0.1. On later runs that lies before the previous 0.3, so the system
	// resets itself and its random sequence starts again.
	auto run = [&] {
		std::vector<vector3df> positions;
		for (float t : {0.1f, 0.2f, 0.3f})
			system->update(t);
		for (const SParticle& p : system->Particles)
			positions.push_back(p.position);
		return positions;
	};
	const std::vector<vector3df> first = run();
	// Two empty lists would also compare equal, so the first run must have produced particles.
	ASSERT_FALSE(first.empty());
	const std::vector<vector3df> second = run();
	EXPECT_EQ(second, first);

	// The turbulence did move them: without it the same steps end elsewhere.
	wind.Turbulence = 0;
	// The force reads the parameters through the pointer it was given, so the change above takes
	// effect without adding the force again.
	EXPECT_NE(run(), first);
}
