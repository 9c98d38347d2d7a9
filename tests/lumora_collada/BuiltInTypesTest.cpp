/*
 * Checks how the material renderer manager builds its built-in types from one effects file, first
 * over a null driver and then over an OpenGL ES 2.0 driver. Asking for a type is what triggers the
 * read, and one read fills the slots of all types whose effects the file holds. Tests therefore
 * write the file before the first request, and count renderers to tell a fresh read from a cached
 * answer. The id 0xFFFF means that no renderer exists. The effect file reader is static and shared
 * by all managers, so a test that changes it must put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/LogCapture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/DefaultEffectsReader.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "lumora_video/gl/ES2DriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
// The null pointer carries only a type, which selects the name table for E_MATERIAL_TYPE. The
// table is indexed by the enum value and has a null entry at EMT_COUNT.
const char* const* typeNames() { return getStringsInternal(static_cast<E_MATERIAL_TYPE*>(nullptr)); }

STextureDesc desc(E_TEXTURE_TYPE type)
{
	STextureDesc d;
	d.Type = type;
	d.Format = R8G8B8A8;
	d.Width = 4;
	d.Height = 4;
	return d;
}

//! A device over the null driver whose data folder holds what the test writes; "./DefaultEffects.bdae"
//! is read from there.
struct BuiltInTypes : ::testing::Test
{
	// The device is given the folder, so dir has to be declared before it. The destructor body
	// drops the device while the folder still exists, since members are destroyed only afterwards.
	BuiltInTypes() : device(new ColladaDevice(dir)) {}
	~BuiltInTypes() override { device->drop(); }
	void writeEffects(const std::vector<ColladaWriter::SEffect>& effects = default_effects::effects())
	{
		// A failed ASSERT returns from this helper only, so the calling test carries on and fails
		// again at its own checks.
		ASSERT_TRUE(default_effects::write(dir.path(), effects));
	}
	CMaterialRendererManager& manager() { return *device->getVideoDriver()->getMaterialRendererManager(); }
	IVideoDriver& driver() { return *device->getVideoDriver(); }

	TempDir dir;
	ColladaDevice* device;
};
} // namespace

TEST(MaterialTypes, NamesAreTheEffectNames)
{
	const char* const* names = typeNames();
	EXPECT_STREQ(names[EMT_UNLIT_NON_TEXTURED], "Unlit Non Textured");
	EXPECT_STREQ(names[EMT_PLACEHOLDER], "**** TODO ****");
	EXPECT_STREQ(names[EMT_UNLIT_TWO_TEXTURE_LERP_NO_MATRICES], "Unlit Two Texture Lerp No Matrices");
	EXPECT_STREQ(names[EMT_FORCE_COMMIT_TEXTURE], "Force Commit Texture");
	EXPECT_EQ(names[EMT_COUNT], nullptr);
}

TEST_F(BuiltInTypes, TheFirstRequestBuildsAllSixteenEffectsOfTheFileAndTheSecondNone)
{
	writeEffects();
	EXPECT_EQ(CMaterialRendererManager::getEffectFileReader(), &collada::readEffectsOfFile) << "the device installs it";
	// Asking for a single type is enough to build them all, hence the count of 16 below.
	auto instance = manager().createMaterialInstance(EMT_FORCE_COMMIT_TEXTURE);
	ASSERT_TRUE(instance);
	EXPECT_EQ(manager().getMaterialRendererCount(), 16);

	LogCapture log;
	// The good file is overwritten with bytes that cannot be parsed. The second request can then
	// succeed without a warning only if it is served from the renderers already built.
	ASSERT_TRUE(dir.write(default_effects::kFileName, "not a container")) << "a second read would fail";
	auto second = manager().createMaterialInstance(EMT_FORCE_COMMIT_TEXTURE);
	EXPECT_TRUE(second);
	EXPECT_NE(second, instance) << "each request is a new material";
	EXPECT_EQ(manager().getMaterialRendererCount(), 16);
	EXPECT_EQ(log.count(ELL_WARNING), 0u) << log.text();

	// The placeholder has a name in the table but no effect, so it gets neither an id nor an
	// instance, even after a successful read.
	EXPECT_EQ(manager().createMaterialRenderer(EMT_PLACEHOLDER), 0xFFFF);
	EXPECT_FALSE(manager().createMaterialInstance(EMT_PLACEHOLDER));
	for (unsigned t = 0; t < EMT_COUNT; ++t)
	{
		if (t == EMT_PLACEHOLDER)
			continue;
		const std::uint16_t id = manager().createMaterialRenderer(static_cast<E_MATERIAL_TYPE>(t));
		ASSERT_NE(id, 0xFFFF) << typeNames()[t];
		EXPECT_STREQ(manager().getMaterialRenderer(id)->getName(), typeNames()[t]);
		// Force commit is the one type with several techniques, one for each of four texture
		// types.
		EXPECT_EQ(manager().getMaterialRenderer(id)->getTechniqueCount(), t == EMT_FORCE_COMMIT_TEXTURE ? 4 : 1);
	}
}

TEST_F(BuiltInTypes, AMissingFileLeavesEverySlotEmptyAndSaysWhichFile)
{
	// The reset is a static call, so what it clears outlives the fixture. It comes before the
	// warning is expected, and again below so that nothing from here carries over into the retry.
	lumora::io::CMissingDataFile::reset();
	LogCapture log;
	for (unsigned t = 0; t < EMT_COUNT; ++t)
		EXPECT_EQ(manager().createMaterialRenderer(static_cast<E_MATERIAL_TYPE>(t)), 0xFFFF) << typeNames()[t];
	EXPECT_FALSE(manager().createMaterialInstance(EMT_UNLIT_NON_TEXTURED));
	EXPECT_EQ(manager().getMaterialRendererCount(), 0);
	EXPECT_TRUE(log.contains("missing data file: DefaultEffects.bdae (built-in effects)", ELL_WARNING)) << log.text();
	lumora::io::CMissingDataFile::reset();

	// A failed read is not remembered as final: the same manager finds the file on the next
	// request.
	writeEffects();
	EXPECT_NE(manager().createMaterialRenderer(EMT_UNLIT_NON_TEXTURED), 0xFFFF) << "the file is tried again";
}

TEST_F(BuiltInTypes, AFileLackingOneEffectLeavesOnlyThatSlotEmpty)
{
	auto effects = default_effects::effects();
	const char* const lacking = typeNames()[EMT_UNLIT_CUBE_MAP_NO_DEPTH];
	// The id has to be present in the default list, because erasing the end iterator is undefined.
	effects.erase(std::find_if(effects.begin(), effects.end(), [&](const auto& e) { return e.Id == lacking; }));
	writeEffects(effects);
	LogCapture log;
	EXPECT_EQ(manager().createMaterialRenderer(EMT_UNLIT_CUBE_MAP_NO_DEPTH), 0xFFFF);
	EXPECT_FALSE(manager().createMaterialInstance(EMT_UNLIT_CUBE_MAP_NO_DEPTH));
	EXPECT_TRUE(log.contains(lacking, ELL_ERROR)) << log.text();
	EXPECT_FALSE(log.contains("PinkWireFrame")) << "no pink stand-in takes the type's name";
	// 16 effects less the erased one. The gap does not stop the rest of the file from being built.
	EXPECT_EQ(manager().getMaterialRendererCount(), 15);
	EXPECT_NE(manager().createMaterialRenderer(EMT_UNLIT_TEXTURED_NO_DEPTH), 0xFFFF);
}

TEST_F(BuiltInTypes, ForceCommitHasOneTechniquePerTextureType)
{
	writeEffects();
	const auto& renderer = manager().getMaterialRenderer(manager().createMaterialRenderer(EMT_FORCE_COMMIT_TEXTURE));
	ASSERT_TRUE(renderer);
	ASSERT_EQ(renderer->getTechniqueCount(), 4);
	const char* const names[] = {"Texture2D", "Texture3D", "TextureCube", "TextureRectangle"};
	// The texture type's value doubles as the technique index, so the order of the names is part
	// of the contract.
	for (std::uint8_t type = 0; type < 4; ++type)
		EXPECT_STREQ(renderer->getTechnique(type).name.c_str(), names[type]);
}

TEST_F(BuiltInTypes, RemoveUnusedDropsRenderersKeptOnlyByTheirCachedInstances)
{
	writeEffects();
	const std::uint16_t textured = manager().createMaterialRenderer(EMT_UNLIT_TEXTURED_BLEND);
	const std::uint16_t plain = manager().createMaterialRenderer(EMT_UNLIT_NON_TEXTURED);
	// The returned instance is not kept here, so only the cache refers to it afterwards. The one
	// for plain is kept in held, and that difference decides which renderer survives below.
	ASSERT_TRUE(manager().getMaterialInstance(textured, false));
	auto held = manager().getMaterialInstance(plain, false);
	EXPECT_FALSE(manager().remove(plain, false)) << "a material still uses it";

	// Of the 16 renderers 15 go, including those for which no instance was ever requested. Only
	// plain stays, because held still refers to its material.
	driver().removeUnused();
	EXPECT_EQ(manager().getMaterialRendererCount(), 1);
	EXPECT_TRUE(manager().getMaterialRenderer(plain));
	// getBuiltInId only looks a slot up. It reports 0xFFFF although the file is there to build
	// from, whereas createMaterialRenderer would read it.
	EXPECT_EQ(manager().getBuiltInId(EMT_UNLIT_TEXTURED_BLEND), 0xFFFF) << "the slot is free for a rebuild";
	EXPECT_EQ(manager().getBuiltInId(EMT_UNLIT_NON_TEXTURED), plain);
	EXPECT_NE(manager().createMaterialRenderer(EMT_UNLIT_TEXTURED_BLEND), 0xFFFF) << "built again from the file";
	// One request refills all 15 empty slots, and the surviving renderer is not built twice: 1 +
	// 15 = 16.
	EXPECT_EQ(manager().getMaterialRendererCount(), 16);
}

TEST_F(BuiltInTypes, WithoutAnEffectFileReaderNoBuiltInTypeExists)
{
	writeEffects();
	// The reader is kept for restoring at the end. The checks in between are EXPECTs, which do not
	// leave the test, so the restoring line is reached even when one fails.
	const auto saved = CMaterialRendererManager::getEffectFileReader();
	CMaterialRendererManager::setEffectFileReader(nullptr);
	EXPECT_EQ(manager().createMaterialRenderer(EMT_UNLIT_NON_TEXTURED), 0xFFFF);
	EXPECT_FALSE(manager().createMaterialInstance(EMT_FORCE_COMMIT_TEXTURE));
	EXPECT_EQ(manager().getMaterialRendererCount(), 0);
	CMaterialRendererManager::setEffectFileReader(saved);
}

namespace
{
//! The built-in types on Mesa's OpenGL ES 2.0 through the engine's GLSL driver, the effects in the
//! device's files.
class BuiltInTypesES2 : public ES2DriverTest
{
protected:
	// Protected rather than private, because each TEST_F body is a class derived from this
	// fixture.
	CMaterialRendererManager& manager() { return *Driver->getMaterialRendererManager(); }
};
} // namespace

TEST_F(BuiltInTypesES2, ForceCommitSamplesEachTextureTypeThroughTheParameterOfThatId)
{
	const auto& renderer = manager().getMaterialRenderer(manager().createMaterialRenderer(EMT_FORCE_COMMIT_TEXTURE));
	ASSERT_TRUE(renderer);
	ASSERT_EQ(renderer->getTechniqueCount(), 4);
	ASSERT_EQ(renderer->getParameterCount(), 4);
	// GLSL ES 1.00 has 2D and cube samplers only: the other types upload through a 2D one.
	const E_SHADER_PARAMETER_VALUE_TYPE samplers[] = {ESPVT_SAMPLER2D, ESPVT_SAMPLER2D, ESPVT_SAMPLERCUBE,
													  ESPVT_SAMPLER2D};
	for (std::uint16_t type = 0; type < 4; ++type)
	{
		EXPECT_EQ(renderer->getParameterDef(type).Type, ESPT_TEXTURE) << type;
		EXPECT_EQ(renderer->getParameterDef(type).ValueType, samplers[type]) << type;
		// Technique, parameter and texture type share one number: technique 2 samples parameter 2,
		// the cube map. A caller can therefore use the texture type for both without a lookup.
		EXPECT_EQ(renderer->getTechnique(static_cast<std::uint8_t>(type)).passes[0].parameterIds[0], type);
	}
	EXPECT_EQ(manager().getMaterialRendererCount(), 16) << "every built-in type has its GLSL program";
}

TEST_F(BuiltInTypesES2, AProgramNameLeavingTheDataFoldersOrMissingGivesThePinkPass)
{
	ColladaWriter::SEffect effect{"Outside", {}};
	// Both techniques have a good fragment program and differ only in how the vertex program's
	// name fails: one climbs out of the folder, the other names a file that does not exist.
	effect.ProgrammableTechniques.push_back(
		{"t", {{"../DefaultEffects.vsh", "", default_effects::kFragmentProgram, ""}}});
	effect.ProgrammableTechniques.push_back({"u", {{"Absent.vsh", "", default_effects::kFragmentProgram, ""}}});
	const std::string bytes = default_effects::container({effect});
	Device.Files->add("outside.bdae", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
	LogCapture log;
	collada::CColladaDatabase database("outside.bdae", &collada::CColladaDatabase::DefaultFactory);
	const auto renderer = database.constructEffect(Driver, "Outside", nullptr);
	ASSERT_TRUE(renderer);
	EXPECT_TRUE(log.contains("../DefaultEffects.vsh", ELL_ERROR)) << log.text();
	EXPECT_TRUE(log.contains("Absent.vsh", ELL_ERROR)) << log.text();
	// A failing program does not remove its technique. Each keeps its index and gets the wireframe
	// pass instead, so the renderer is still returned.
	ASSERT_EQ(renderer->getTechniqueCount(), 2);
	for (std::uint8_t t = 0; t < 2; ++t)
		EXPECT_EQ(renderer->getTechnique(t).passes[0].renderState.PolygonModeFront, EPM_LINE) << "the pink wireframe";
}

TEST_F(BuiltInTypesES2, DefaultInstancesAreCachedResetAndClearedWhenUnused)
{
	const std::uint16_t id = manager().createMaterialRenderer(EMT_UNLIT_TEXTURED_BLEND);
	auto instance = manager().getMaterialInstance(id, false);
	ASSERT_TRUE(instance);
	boost::intrusive_ptr<ITexture> texture = Driver->getTextureManager()->addTexture("t", desc(ETT_2D));
	ASSERT_TRUE(texture);
	// The count is taken before the material sees the texture, so the checks below measure only
	// what the material adds or gives up.
	const int held = texture->getReferenceCount();
	ASSERT_TRUE(instance->setParameter(0, 0, texture)) << "the textured type samples its texture";
	instance->setTechnique(0);
	EXPECT_EQ(texture->getReferenceCount(), held + 1);
	EXPECT_EQ(manager().getMaterialInstance(id, false), instance);
	// Passing true returns the same cached object but clears its parameters, which is why the
	// texture's count falls back to held.
	EXPECT_EQ(manager().getMaterialInstance(id, true), instance);
	EXPECT_EQ(texture->getReferenceCount(), held) << "reset dropped the texture";

	manager().clearUnusedInstance(id);
	EXPECT_EQ(manager().getMaterialInstance(id, false), instance) << "someone still holds it";
	// With the local handle gone, only the cache holds the instance and clearing can drop it. The
	// renderer's remaining single reference is the manager's own.
	instance.reset();
	manager().clearUnusedInstance(id);
	EXPECT_EQ(manager().getMaterialRenderer(id)->getReferenceCount(), 1);
	EXPECT_FALSE(manager().getMaterialInstance(0xFFFF, false));
}
