/*
 * Takes each emitter container named in the town's table out of the sample pack and checks the
 * particle node it builds against its row. The bytes are first written into the test world's
 * directory under the row's file name, the same name constructScene is then given. The node's
 * settings are read back by parameter name, and last the scene clock is stepped to see that
 * particles appear.
 */
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "game/SamplePackFixture.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CParticleSystemSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "particlesystem/include/IParticleSystem.h"
#include "samplepack/SampleTown.h"

// The pack's effect containers and the harbour water carry the particles of SampleTown.h's table:
// each loads into one collada particle node with the row's values, blended, under its gravity.
namespace packemitterstest
{
namespace st = sample_town;

std::string packFile(const char* name)
{
	// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string,
	// which the caller asserts against.
	std::ifstream in(std::string(samplePackDataDir()) + "/_packMac/" + name, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A parameter absent under this type and name fails the test but does not stop it: T{} is
// returned, so the null pointer is not read and the row's other comparisons still run.
template <class T>
T parameter(lumora::collada::CParticleSystemSceneNode& node, const char* name)
{
	const T* stored = node.getParticleSystem()->getParameter<T>(name);
	EXPECT_NE(stored, nullptr) << name;
	return stored != nullptr ? *stored : T{};
}
} // namespace packemitterstest

TEST(PackEmitters, EveryTableRowLoadsAsItsParticleNodeBlendedAndUnderItsGravity)
{
	using namespace packemitterstest;
	skytest::SkyWorld world;
	ASSERT_TRUE(world.effectsWritten);
	for (const st::SPackEmitter& row : st::kPackEmitters)
	{
		SCOPED_TRACE(row.File);
		const std::string bytes = packFile(row.File);
		ASSERT_FALSE(bytes.empty()) << "the pack holds it";
		ASSERT_TRUE(world.dir.write(row.File, bytes));
		lumora::collada::CRootSceneNode* root =
			lumora::collada::CColladaDatabase::constructScene(world.device->getVideoDriver(), row.File, nullptr);
		ASSERT_NE(root, nullptr);
		ASSERT_EQ(root->getParticleSystems().size(), 1u);
		lumora::collada::CParticleSystemSceneNode* node = root->getParticleSystem(row.Node);
		ASSERT_NE(node, nullptr);
		ASSERT_NE(node->getParticleSystem(), nullptr) << "a shape the factory builds";
		EXPECT_EQ(parameter<std::int32_t>(*node, "EmitterType"), row.Domain);
		EXPECT_EQ(parameter<std::int32_t>(*node, "MaxParticles"), row.Max);
		EXPECT_FLOAT_EQ(parameter<float>(*node, "BirthRate"), row.Rate);
		EXPECT_FLOAT_EQ(parameter<float>(*node, "RadiusLength"), row.Sizes[0]);
		EXPECT_FLOAT_EQ(parameter<float>(*node, "Life"), row.Life);
		EXPECT_FLOAT_EQ(parameter<float>(*node, "TargetSize"), row.Size);
		EXPECT_FLOAT_EQ(parameter<float>(*node, "Speed"), row.Speed);
		// Only the presence of a force is compared, not its strength: a row with gravity 0 must
		// have none.
		EXPECT_EQ(node->getParticleSystem()->getForceCount(), row.Gravity != 0 ? 1 : 0);
		ASSERT_EQ(node->getMaterialCount(), 1u);
		const auto& pass = node->getMaterial(0)->getMaterialRenderer()->getTechnique(0).passes[0].renderState;
		EXPECT_EQ(pass.BlendEnable, 1u) << "alpha-blended";
		// On the scene clock the emitter fills up to its maximum and no further.
		for (std::uint32_t ms = 1000; ms <= 6000; ms += 100)
			node->onAnimate(ms);
		EXPECT_GT(node->getParticleCount(), 0);
		EXPECT_LE(node->getParticleCount(), row.Max);
		// The root was not added to the world's scene, so the test gives up the reference it got
		// from constructScene.
		root->drop();
	}
}
