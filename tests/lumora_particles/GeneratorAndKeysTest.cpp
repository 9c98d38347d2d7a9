/*
 * Pins down the particle random generator, the hashing of parameter names and the table of named
 * parameters that a particle system exposes. A name is hashed to a key, the key finds an entry
 * holding a type and a storage pointer, and typed reads and writes go through that pointer. The
 * tests cover the entries of both system variants, their starting values, writes that arrive, and
 * writes that are refused. The random results are compared with fixed numbers, so a change in the
 * number or order of draws shows up here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "fixtures/LogCapture.h"
#include "lumora/core/ParameterKey.h"
#include "lumora_particles/ParticleFixtures.h"
#include "particlesystem/include/PSRandom.h"

using namespace lumora;
using namespace lumora::ps;

// Runs the recurrence beside the generator and compares both the integer state and the float made
// from it at each step.
TEST(PSRandom, FollowsTheMinimalStandardGeneratorForAThousandSteps)
{
	PSRandom random;
	// Needs 64 bits: 48271 times a state near 2147483647 is about 1.04e14, far beyond a 32-bit
	// integer.
	std::int64_t expected = 123456789;
	for (int i = 0; i < 1000; ++i)
	{
		expected = (48271 * expected) % 2147483647;
		const float u = random.getUniform();
		ASSERT_EQ(random.getState(), expected) << "step " << i;
		// The division is done in double and rounded to float once; dividing floats could differ
		// in the last bit and fail this exact comparison.
		ASSERT_EQ(u, static_cast<float>(static_cast<double>(expected) / 2147483647.0));
		ASSERT_GE(u, 0.0f);
		// The upper bound is inclusive because the largest state, 2147483646, divides to just
		// under 1 and rounds to 1.0f.
		ASSERT_LE(u, 1.0f);
	}
}

TEST(PSRandom, SpreadAndScatterOfKnownDraws)
{
	// From state 1 the next state is 48271: U = 2.2477936e-5.
	PSRandom fromOne(1);
	// The spread is centred on zero: (0.000022477936 - 0.5) * 10 = -4.9997754.
	EXPECT_FLOAT_EQ(fromOne.getSpread(10), -4.9997754f);

	// From the seed: U = 0.0538032, 0.1320609, 0.7092727, so for variation 0.5 the angles are
	// -40.1577, -33.1145 and 18.8345 degrees about z, x and y.
	PSRandom fromSeed;
	// Each angle is (U - 0.5) * 180 * variation, so the first is (0.0538032 - 0.5) * 90 = -40.1577
	// degrees. The order z, x, y matters, as the draws are assigned in that order.
	const vector3df turned = fromSeed.scatter(vector3df(0, 1, 0), 0.5f);
	EXPECT_NEAR(turned.X, 0.7451577f, 1e-5f);
	EXPECT_NEAR(turned.Y, 0.6401393f, 1e-5f);
	EXPECT_NEAR(turned.Z, -0.1869807f, 1e-5f);
	EXPECT_EQ(fromSeed.getState(), 1523151587) << "three draws taken";

	PSRandom untouched;
	// A variation of zero or below returns the vector bit for bit, hence the exact comparison, and
	// leaves the sequence where it was for later users of the generator.
	EXPECT_EQ(untouched.scatter(vector3df(1, 2, 3), 0), vector3df(1, 2, 3));
	EXPECT_EQ(untouched.scatter(vector3df(1, 2, 3), -1), vector3df(1, 2, 3));
	EXPECT_EQ(untouched.getState(), PSRandom::DefaultSeed) << "no scatter, no draw";
}

// Null and empty names both give key 0, and bytes are sign-extended before they are mixed in.
// Reading 0xFF as 255 would give 0x9E377AB8 instead, so the key would depend on whether the
// platform's char is signed.
TEST(ParameterKey, HashesSignedBytes)
{
	EXPECT_EQ(core::getParameterKey("abc"), 0xFB515711u);
	EXPECT_EQ(core::getParameterKey(""), 0u);
	EXPECT_EQ(core::getParameterKey(nullptr), 0u);
	// A byte above 0x7F counts as negative: 0xFF is -1, so the key is -1 + 0x9E3779B9.
	EXPECT_EQ(core::getParameterKey("\xFF"), 0x9E3779B8u);
}

namespace
{
struct SParameterCase
{
	const char* name;
	E_PS_PARAMETER_TYPE type;
};
// Expected name and type of each registered parameter. A new parameter needs a row here as well as
// new values for the literal counts of 41 and 42 in the tests below.
const SParameterCase kParameters[] = {
	{"AnimationDatabase", EPSPT_POINTER},
	{"BirthRate", EPSPT_FLOAT},
	{"MaxParticles", EPSPT_S32},
	{"TargetSize", EPSPT_FLOAT},
	{"SizeVariation", EPSPT_FLOAT},
	{"SizeGrowthTime", EPSPT_FLOAT},
	{"SizeFadeTime", EPSPT_FLOAT},
	{"TextureTransformTrack", EPSPT_ANIMATION},
	{"DiffuseColorTrack", EPSPT_ANIMATION},
	{"AnimKeyMappingType", EPSPT_S32},
	{"AnimOffset", EPSPT_FLOAT},
	{"AnimOffsetVariation", EPSPT_FLOAT},
	{"AnimLength", EPSPT_FLOAT},
	{"AnimLengthVariation", EPSPT_FLOAT},
	{"AnimScaleMultiplier", EPSPT_FLOAT},
	{"AnimScaleMultiplierVariation", EPSPT_FLOAT},
	{"EmitterType", EPSPT_S32},
	{"RadiusLength", EPSPT_FLOAT},
	{"Width", EPSPT_FLOAT},
	{"Height", EPSPT_FLOAT},
	{"Direction", EPSPT_VECTOR},
	{"DirectionVariation", EPSPT_FLOAT},
	{"Speed", EPSPT_FLOAT},
	{"SpeedVariation", EPSPT_FLOAT},
	{"SpinTime", EPSPT_FLOAT},
	{"SpinVariation", EPSPT_FLOAT},
	{"SpinPhase", EPSPT_FLOAT},
	{"SpinPhaseVariation", EPSPT_FLOAT},
	{"SpinAxis", EPSPT_VECTOR},
	{"SpinAxisVariation", EPSPT_FLOAT},
	{"SpinAxisType", EPSPT_S32},
	{"Life", EPSPT_FLOAT},
	{"LifeVariation", EPSPT_FLOAT},
	{"AllocateBuffer", EPSPT_BOOL},
	{"RenderMesh", EPSPT_MESH},
	{"OutIndexBuffer", EPSPT_BUFFER},
	{"RenderMaterial", EPSPT_MATERIAL},
	{"RenderBuffer", EPSPT_POINTER},
	{"RBufferSizeNeeded", EPSPT_S32},
	{"ViewMatrix", EPSPT_MATRIX},
	{"BBox", EPSPT_BOX},
};
} // namespace

TEST(ParticleParameters, BothVariantsRegisterTheFortyOneNamesWithDistinctKeys)
{
	static_assert(sizeof(kParameters) / sizeof(kParameters[0]) == 41);
	// The set drops duplicates, so two names hashing to the same key would leave 40 entries and
	// fail the count.
	std::set<std::uint32_t> keys;
	for (const SParameterCase& c : kParameters)
		keys.insert(core::getParameterKey(c.name));
	EXPECT_EQ(keys.size(), 41u);

	for (bool billboard : {true, false})
	{
		SystemPtr system(billboard ? PSManager::createBillboardParticleSystem() : PSManager::createMeshParticleSystem());
		EXPECT_EQ(system->getParameters().size(), 41u);
		for (const SParameterCase& c : kParameters)
		{
			// Uses find, which adds nothing to the table, and stops on a missing name before the
			// iterator is dereferenced.
			const auto found = system->getParameters().find(core::getParameterKey(c.name));
			ASSERT_NE(found, system->getParameters().end()) << c.name;
			EXPECT_EQ(found->second.Type, c.type) << c.name;
			EXPECT_NE(found->second.Storage, nullptr) << c.name;
		}
	}
}

TEST(ParticleParameters, StartWithTheirDefaults)
{
	SystemPtr system(PSManager::createBillboardParticleSystem());
	// getParameter returns a pointer into the system, or null when the name or type does not fit,
	// so the type argument has to match the one in the table above.
	EXPECT_EQ(*system->getParameter<float>("BirthRate"), 1.0f);
	EXPECT_EQ(*system->getParameter<std::int32_t>("MaxParticles"), 1);
	EXPECT_EQ(*system->getParameter<float>("TargetSize"), 1.0f);
	for (const char* size : {"RadiusLength", "Width", "Height"})
		EXPECT_EQ(*system->getParameter<float>(size), 2.0f) << size;
	for (const char* unset : {"Life", "Speed", "SpinTime", "AnimScaleMultiplier", "SizeFadeTime"})
		EXPECT_EQ(*system->getParameter<float>(unset), 0.0f) << unset;
	EXPECT_EQ(*system->getParameter<vector3df>("Direction"), vector3df(0, 0, 0));
	EXPECT_TRUE(*system->getParameter<bool>("AllocateBuffer"));
	EXPECT_TRUE(system->getParameter<matrix4>("ViewMatrix")->isIdentity());
	EXPECT_EQ(*system->getParameter<core::aabbox3d<float>>("BBox"), core::aabbox3d<float>(-1, -1, -1, 1, 1, 1));
	EXPECT_EQ(*system->getParameter<const collada::SAnimation*>("DiffuseColorTrack"), nullptr);
	EXPECT_FALSE(system->fixedRight || system->fixedUp || system->alignToVelocity);
	EXPECT_EQ(system->FixedRightVector, vector3df(0.5f, 0, 0));
	EXPECT_EQ(system->FixedUpVector, vector3df(0, 0.5f, 0));
}

TEST(ParticleParameters, WritesReachTheModelsThroughTheirStorage)
{
	SystemPtr system(PSManager::createBillboardParticleSystem());
	EXPECT_TRUE(system->setParameter("Speed", 4.5f));
	EXPECT_EQ(*system->getParameter<float>("Speed"), 4.5f);
	EXPECT_TRUE(system->setParameter("SpinAxis", vector3df(1, 2, 3)));
	EXPECT_EQ(*system->getParameter<vector3df>("SpinAxis"), vector3df(1, 2, 3));

	// References are counted: the system holds one while it is set.
	auto material = makeMaterial();
	// Counts are compared with this starting value, so the test does not depend on how many
	// references a new material has.
	const auto held = material->getReferenceCount();
	EXPECT_TRUE(system->setParameter("RenderMaterial", material));
	EXPECT_EQ(material->getReferenceCount(), held + 1);
	EXPECT_TRUE(system->setParameter("RenderMaterial", boost::intrusive_ptr<video::CMaterial>()));
	EXPECT_EQ(material->getReferenceCount(), held);

	// The animation binding reaches a parameter through its key.
	IParticleContext::SParameter& entry = system->getParameterEntry(core::getParameterKey("Width"));
	*static_cast<float*>(entry.Storage) = 7;
	// Reads back by name what was written through the raw entry, which shows that both routes
	// reach the same storage.
	EXPECT_EQ(*system->getParameter<float>("Width"), 7.0f);
}

TEST(ParticleParameters, AnUnknownNameOnlyAddsAnEmptyEntry)
{
	SystemPtr system(PSManager::createBillboardParticleSystem());
	EXPECT_FALSE(system->setParameter("NoSuchParameter", 5.0f));
	// The failed write leaves its mark: 41 registered entries plus one with null storage and no
	// type.
	EXPECT_EQ(system->getParameters().size(), 42u);
	const auto& entry = system->getParameters().at(core::getParameterKey("NoSuchParameter"));
	EXPECT_EQ(entry.Storage, nullptr);
	EXPECT_EQ(entry.Type, EPSPT_NONE);
	EXPECT_EQ(system->getParameter<float>("NoSuchParameter"), nullptr);
	// Unrelated floats keep their defaults, so the 5 was not written into another parameter's
	// storage.
	EXPECT_EQ(*system->getParameter<float>("BirthRate"), 1.0f);
	EXPECT_EQ(*system->getParameter<float>("TargetSize"), 1.0f);
	EXPECT_EQ(*system->getParameter<float>("Width"), 2.0f);
}

TEST(ParticleParameters, AWrongTypeOrAComputedValueIsRefusedWithALogLine)
{
	// Declared before the system, so it is destroyed after it and is in place for each refused
	// write.
	LogCapture log;
	SystemPtr system(PSManager::createBillboardParticleSystem());
	EXPECT_FALSE(system->setParameter("BirthRate", std::int32_t(3))) << "an int into a float";
	EXPECT_EQ(*system->getParameter<float>("BirthRate"), 1.0f);
	EXPECT_FALSE(system->setParameter("MaxParticles", matrix4())) << "64 bytes into 4 would overrun";
	EXPECT_EQ(*system->getParameter<std::int32_t>("MaxParticles"), 1);
	// The type is right here, std::int32_t for an EPSPT_S32 entry; the write is refused because
	// the system computes this value itself. RenderBuffer is treated likewise.
	EXPECT_FALSE(system->setParameter("RBufferSizeNeeded", std::int32_t(1 << 30)));
	EXPECT_FALSE(system->setParameter("RenderBuffer", static_cast<const void*>(&log)));
	EXPECT_EQ(*system->getParameter<const void*>("RenderBuffer"), nullptr);
	// One warning for each of the four refused writes above; the typed look-up below comes after
	// the count.
	EXPECT_EQ(log.count(ELL_WARNING), 4u) << log.text();
	EXPECT_TRUE(log.contains("\"RBufferSizeNeeded\""));
	EXPECT_EQ(system->getParameter<float>("MaxParticles"), nullptr) << "typed look-up";
}
