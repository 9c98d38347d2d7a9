#include <gtest/gtest.h>

#include <cstring>

#include "lumora/collada/DefaultEffectsReader.h"
#include "lumora/video/ITexture.h"
#include "lumora_video/materials/MaterialFixtures.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
STextureDesc desc(E_TEXTURE_TYPE type)
{
	STextureDesc d;
	d.Type = type;
	d.Format = R8G8B8A8;
	d.Width = 4;
	d.Height = 4;
	return d;
}

//! The material fixture with the collada layer's effect-file reader installed, as the device does.
struct BuiltInTypes : MaterialFixture
{
	void SetUp() override
	{
		Saved = CMaterialRendererManager::getEffectFileReader();
		CMaterialRendererManager::setEffectFileReader(&collada::readEffectsOfFile);
	}
	void TearDown() override
	{
		CMaterialRendererManager::setEffectFileReader(Saved);
		MaterialFixture::TearDown();
	}
	CMaterialRendererManager::EffectFileReader Saved = nullptr;
};
} // namespace

TEST(MaterialTypes, NamesAreTheEffectNames)
{
	const char* const* names = getStringsInternal(static_cast<E_MATERIAL_TYPE*>(nullptr));
	EXPECT_STREQ(names[EMT_UNLIT_NON_TEXTURED], "Unlit Non Textured");
	EXPECT_STREQ(names[EMT_PLACEHOLDER], "**** TODO ****");
	EXPECT_STREQ(names[EMT_UNLIT_TWO_TEXTURE_LERP_NO_MATRICES], "Unlit Two Texture Lerp No Matrices");
	EXPECT_STREQ(names[EMT_FORCE_COMMIT_TEXTURE], "Force Commit Texture");
	EXPECT_EQ(names[EMT_COUNT], nullptr);
}

TEST_F(BuiltInTypes, TheFirstBuiltInRequestBuildsAllSixteenEffects)
{
	const unsigned int before = collada::getBuiltEffectCount();
	auto instance = manager().createMaterialInstance(EMT_FORCE_COMMIT_TEXTURE);
	ASSERT_TRUE(instance);
	EXPECT_EQ(collada::getBuiltEffectCount() - before, 16u);
	EXPECT_EQ(manager().getMaterialRendererCount(), 16);
	auto second = manager().createMaterialInstance(EMT_FORCE_COMMIT_TEXTURE);
	EXPECT_EQ(collada::getBuiltEffectCount() - before, 16u) << "the second builds nothing";
	EXPECT_NE(second, instance) << "each request is a new material";

	EXPECT_EQ(manager().createMaterialRenderer(EMT_PLACEHOLDER), 0xFFFF);
	EXPECT_FALSE(manager().createMaterialInstance(EMT_PLACEHOLDER));
	const char* const* names = getStringsInternal(static_cast<E_MATERIAL_TYPE*>(nullptr));
	for (unsigned t = 0; t < EMT_COUNT; ++t)
	{
		if (t == EMT_PLACEHOLDER)
			continue;
		const std::uint16_t id = manager().createMaterialRenderer(static_cast<E_MATERIAL_TYPE>(t));
		ASSERT_NE(id, 0xFFFF) << names[t];
		EXPECT_STREQ(manager().getMaterialRenderer(id)->getName(), names[t]);
	}
}

TEST_F(BuiltInTypes, ForceCommitHasOneTechniquePerTextureTypeWithTheSamplerAtThatId)
{
	const std::uint16_t id = manager().createMaterialRenderer(EMT_FORCE_COMMIT_TEXTURE);
	const auto& renderer = manager().getMaterialRenderer(id);
	ASSERT_TRUE(renderer);
	ASSERT_EQ(renderer->getTechniqueCount(), 4);
	ASSERT_EQ(renderer->getParameterCount(), 4);
	for (std::uint16_t type = 0; type < 4; ++type)
	{
		EXPECT_EQ(renderer->getParameterDef(type).ValueType, ESPVT_SAMPLER2D + type);
		EXPECT_EQ(renderer->getParameterDef(type).Type, ESPT_TEXTURE);
		EXPECT_EQ(renderer->getTechnique(static_cast<std::uint8_t>(type)).passes[0].parameterIds[0], type);
	}
}

TEST_F(BuiltInTypes, ForceCommitDrawsOnceWithBatchingOffAndRestoresEverything)
{
	auto previous = manager().createMaterialInstance(EMT_UNLIT_NON_TEXTURED);
	driver.setMaterial(previous, 0, nullptr);
	driver.setOption(EVDO_FORCE_COMMIT_TEXTURE | EVDO_BATCHING, true);
	boost::intrusive_ptr<ITexture> cube = new CNullDriver::CTexture("cube", &driver, desc(ETT_CUBE_MAP));
	const int flushes = driver.Flushes;
	const int draws = driver.Draws;
	driver.forceCommitTexture(cube);
	EXPECT_EQ(driver.Draws, draws + 1);
	EXPECT_EQ(driver.Flushes, flushes + 1) << "switching batching off flushed";
	EXPECT_TRUE(driver.getOption(EVDO_BATCHING)) << "batching is back on";
	EXPECT_EQ(driver.getCurrentMaterial(), previous.get());
	EXPECT_EQ(driver.getCurrentTechnique(), 0);
	EXPECT_EQ(cube->getReferenceCount(), 1) << "the instance let go of the texture";

	driver.setOption(EVDO_FORCE_COMMIT_TEXTURE, false);
	driver.forceCommitTexture(cube);
	EXPECT_EQ(driver.Draws, draws + 1) << "inactive without the option";
}

TEST_F(BuiltInTypes, RemoveUnusedDropsRenderersKeptOnlyByTheirCachedInstances)
{
	const std::uint16_t textured = manager().createMaterialRenderer(EMT_UNLIT_TEXTURED_BLEND);
	const std::uint16_t plain = manager().createMaterialRenderer(EMT_UNLIT_NON_TEXTURED);
	ASSERT_TRUE(manager().getMaterialInstance(textured, false));
	auto held = manager().getMaterialInstance(plain, false);
	EXPECT_FALSE(manager().remove(plain, false)) << "a material still uses it";

	driver.removeUnused();
	EXPECT_EQ(manager().getMaterialRendererCount(), 1);
	EXPECT_TRUE(manager().getMaterialRenderer(plain));
	EXPECT_EQ(manager().getBuiltInId(EMT_UNLIT_TEXTURED_BLEND), 0xFFFF) << "the slot is free for a rebuild";
	EXPECT_EQ(manager().getBuiltInId(EMT_UNLIT_NON_TEXTURED), plain);
	EXPECT_NE(manager().createMaterialRenderer(EMT_UNLIT_TEXTURED_BLEND), 0xFFFF);
	EXPECT_EQ(manager().getMaterialRendererCount(), 16);
}

TEST_F(BuiltInTypes, DefaultInstancesAreCachedResetAndClearedWhenUnused)
{
	const std::uint16_t id = manager().createMaterialRenderer(EMT_UNLIT_TEXTURED_BLEND);
	auto instance = manager().getMaterialInstance(id, false);
	ASSERT_TRUE(instance);
	boost::intrusive_ptr<ITexture> texture = new CNullDriver::CTexture("t", &driver, desc(ETT_2D));
	instance->setParameter(0, 0, texture);
	instance->setTechnique(0);
	EXPECT_EQ(manager().getMaterialInstance(id, false), instance);
	EXPECT_EQ(manager().getMaterialInstance(id, true), instance);
	EXPECT_EQ(texture->getReferenceCount(), 1) << "reset dropped the texture";

	manager().clearUnusedInstance(id);
	EXPECT_EQ(manager().getMaterialInstance(id, false), instance) << "someone still holds it";
	instance.reset();
	manager().clearUnusedInstance(id);
	EXPECT_EQ(manager().getMaterialRenderer(id)->getReferenceCount(), 1);
	EXPECT_FALSE(manager().getMaterialInstance(0xFFFF, false));
}

TEST_F(MaterialFixture, WithoutAnEffectFileReaderNoBuiltInTypeExists)
{
	const auto saved = CMaterialRendererManager::getEffectFileReader();
	CMaterialRendererManager::setEffectFileReader(nullptr);
	EXPECT_EQ(manager().createMaterialRenderer(EMT_UNLIT_NON_TEXTURED), 0xFFFF);
	EXPECT_FALSE(manager().createMaterialInstance(EMT_FORCE_COMMIT_TEXTURE));
	EXPECT_EQ(manager().getMaterialRendererCount(), 0);
	CMaterialRendererManager::setEffectFileReader(saved);
}
