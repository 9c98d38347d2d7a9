/*
 * Builds material renderers from effects held in small containers and checks what is merged, what
 * is refused and when a renderer is shared. The fixture writes fx.bdae into a temporary directory,
 * opens it as a database and passes lists of its effects to createMaterialRenderer. The factory
 * tests go one level higher: they start from materials or a single effect and override the hooks
 * for naming and for additional effects. A renderer is registered under its name with the driver's
 * material renderer manager, so a second request for a name returns the first renderer.
 */
#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CColladaFactory.h"
#include "lumora/collada/MaterialRendererFromEffects.h"
#include "lumora/collada/RenderStateConversion.h"
#include "lumora/collada/SEffectList.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "lumora_video/driver/HeadlessDevice.h"

using namespace lumora;
using namespace lumora::collada;
using namespace lumora::video;

namespace
{
//! A null driver that reports another driver type.
class TypedDriver : public ProbeDriver
{
public:
	// While the ProbeDriver part is being constructed, getDriverType() still resolves to the base
	// version; the chosen type shows only once construction is done.
	TypedDriver(lumora::IDevice* device, std::uint32_t type) : ProbeDriver(device), Type(type) {}
	E_DRIVER_TYPE getDriverType() const override { return static_cast<E_DRIVER_TYPE>(Type); }
	std::uint32_t Type;
};

// The caller's s0 is what tells one pass from another in the tests; word 3 is the same in every
// pass.
ColladaWriter::SPass pass(std::uint32_t s0, std::vector<ColladaWriter::SBinding> bindings = {})
{
	ColladaWriter::SPass p;
	p.RenderStates[0] = s0;
	p.RenderStates[3] = 1u << 19; // lands on r0 bit 31
	p.Bindings = std::move(bindings);
	return p;
}

struct MaterialRendererFromEffectsTest : ::testing::Test
{
	MaterialRendererFromEffectsTest() : device(new ColladaDevice(dir))
	{
		// EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
		// constructor. "more" repeats the technique name "t" and adds "u", so a merge meets both a
		// known name and a new one.
		EXPECT_TRUE(dir.write("fx.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
			c.addEffect({"base", {}, {{"t", {pass(0x12), pass(0x34)}}}});
			ColladaWriter::SBinding diffuse;
			diffuse.ParameterType = ESPT_DIFFUSE_COLOR;
			c.addEffect({"more",
						 {{"p", 4, {0}}},
						 {{"t", {pass(0x56, {diffuse})}}, {"u", {pass(0x78)}}}});
		})));
		// The database finds the container by name, so the file has to be written first.
		database = std::make_unique<CColladaDatabase>("fx.bdae", &CColladaDatabase::DefaultFactory);
	}
	~MaterialRendererFromEffectsTest() override
	{
		// Closed by hand while the device still exists. Left to member destruction, the database
		// would go only after this body had dropped the device.
		database.reset();
		device->drop();
	}
	const SEffect* effect(const char* id) { return database->getEffect(id); }
	//! The effects of the fixture's container, in order, for one renderer.
	SEffectList list(std::initializer_list<const char*> ids)
	{
		SEffectList effects;
		for (const char* id : ids)
			effects.push_back(SEffectListEntry{*database, effect(id)});
		return effects;
	}

	// Declared before device, since members are initialised in this order and the device's
	// constructor takes the directory.
	TempDir dir;
	ColladaDevice* device;
	std::unique_ptr<CColladaDatabase> database;
};
} // namespace

TEST_F(MaterialRendererFromEffectsTest, PassesCarryTheirConvertedStatesAndLaterEffectsOnlyBindIntoKnownTechniques)
{
	ASSERT_NE(effect("base"), nullptr);
	ASSERT_NE(effect("more"), nullptr);
	LogCapture log(ELL_WARNING);
	const auto renderer = createMaterialRenderer(device->getVideoDriver(), "merged", list({"base", "more"}));
	ASSERT_TRUE(renderer);
	// Three technique records go in ("t", "t" and "u"), but only two names come out.
	ASSERT_EQ(renderer->getTechniqueCount(), 2);
	const STechnique& t = renderer->getTechnique(renderer->getTechniqueID("t"));
	ASSERT_EQ(t.passCount, 2) << "the second effect's \"t\" adds no pass";
	// Repeats the words of the second pass of "base" and runs them through the same conversion, so
	// the whole converted state is compared.
	SRenderStatesGLES states{};
	states.S[0] = 0x34;
	states.S[3] = 1u << 19;
	EXPECT_TRUE(t.passes[1].renderState == convertRenderState(states));
	EXPECT_EQ(renderer->getTechnique(renderer->getTechniqueID("u")).passCount, 1);
	EXPECT_NE(t.passes[0].shader, t.passes[1].shader) << "each null-profile pass has its own shader";
	// The diffuse binding was written with only its parameter type set. It is reported as an
	// error, yet the renderer is still built.
	EXPECT_TRUE(log.contains("merged/t: invalid bind symbol: ", ELL_ERROR)) << log.text();

	// The list differs from the first call, but the name alone decides, so its contents have no
	// effect here.
	EXPECT_EQ(createMaterialRenderer(device->getVideoDriver(), "merged", list({"more"})), renderer)
		<< "a name is built once";
}

TEST_F(MaterialRendererFromEffectsTest, NoEffectsOrNoProfileGiveNoRenderer)
{
	EXPECT_FALSE(createMaterialRenderer(device->getVideoDriver(), "none", {}));
	EXPECT_FALSE(createMaterialRenderer(nullptr, "none", list({"base"})));
	// 0xFFFF is the id for a name the manager does not know: the refused calls left no entry
	// behind.
	EXPECT_EQ(device->getVideoDriver()->getMaterialRendererManager()->getId("none"), 0xFFFF);
}

TEST_F(MaterialRendererFromEffectsTest, DriverTypesOutsideTheThreeProfilesGiveNoRenderer)
{
	HeadlessDevice headless;
	for (std::uint32_t type : {0x20u, 0x40u, 0x100u, 0x200u, 0x800u})
	{
		TypedDriver driver(&headless, type);
		EXPECT_FALSE(createMaterialRenderer(&driver, "typed", list({"base"}))) << type;
		EXPECT_EQ(driver.getMaterialRendererManager()->getId("typed"), 0xFFFF) << type;
	}
	// The programmable profile reads the programmable section, which these effects leave empty.
	TypedDriver programmable(&headless, 8);
	// Type 8 is accepted as a profile and the build itself fails, which is why an error is
	// expected in the log here.
	LogCapture log(ELL_WARNING);
	EXPECT_FALSE(createMaterialRenderer(&programmable, "typed", list({"base"})));
	EXPECT_TRUE(log.contains("failed to create material renderer typed", ELL_ERROR)) << log.text();
}

namespace
{
//! Keys each renderer by file and effect.
class PerFileFactory : public CColladaFactory
{
public:
	// The result is the key under which renderers are shared: "other.bdae" and "base" give
	// "other.bdae/base", and a null file name gives "/base".
	core::stringc getEffectName(const CColladaDatabase&, const char* effectName, const char* fileName) override
	{
		return core::stringc(fileName != nullptr ? fileName : "") + "/" + effectName;
	}
};
} // namespace

TEST_F(MaterialRendererFromEffectsTest, TheFactoryBuildsOneRendererPerKeyAndPinkWireframeForAMissingEffect)
{
	ASSERT_TRUE(dir.write("mats.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addEffect({"base", {}, {{"t", {pass(0x12)}}}});
		c.addMaterial({"one", 0, "", "#base", {}});
		c.addMaterial({"two", 0, "", "#base", {}});
		c.addMaterial({"lost", 5, "", "#nowhere", {}}); // an index past the effects
	})));
	CColladaDatabase mats("mats.bdae", &CColladaDatabase::DefaultFactory);
	IVideoDriver* driver = device->getVideoDriver();
	CColladaFactory& factory = CColladaDatabase::DefaultFactory;
	const auto one = factory.createMaterial(mats, driver, mats.getMaterial("one"), nullptr);
	const auto two = factory.createMaterial(mats, driver, mats.getMaterial("two"), nullptr);
	ASSERT_TRUE(one && two);
	EXPECT_STREQ(one->getName().c_str(), "one");
	// Two materials, one renderer: the default factory names it after the effect both refer to.
	EXPECT_EQ(one->getMaterialRenderer(), two->getMaterialRenderer());
	EXPECT_STREQ(one->getMaterialRenderer()->getName(), "base");

	PerFileFactory perFile;
	// The key is made from the name arguments and not from the database, which was opened as
	// mats.bdae.
	const auto keyed = perFile.createMaterialRenderer(mats, driver, effect("base"), "base", "other.bdae", nullptr);
	ASSERT_TRUE(keyed);
	EXPECT_STREQ(keyed->getName(), "other.bdae/base");
	EXPECT_NE(keyed, one->getMaterialRenderer());

	LogCapture log(ELL_WARNING);
	const auto lost = factory.createMaterial(mats, driver, mats.getMaterial("lost"), nullptr);
	ASSERT_TRUE(lost);
	EXPECT_STREQ(lost->getMaterialRenderer()->getName(), "Material PinkWireFrame");
	EXPECT_TRUE(log.contains("Effect could not be loaded, using pink wireframe.", ELL_ERROR)) << log.text();
}

namespace
{
//! Adds the effect "extra" of another container through a handle of its own, which it lets go.
class ExtraEffectFactory : public CColladaFactory
{
public:
	// The handle closes on return while the effect still points into its file, so the list entry
	// itself has to keep that file loaded.
	void getAdditionalEffects(const CColladaDatabase&, const SEffect*, SEffectList& list) override
	{
		CColladaDatabase other("extra.bdae", this);
		list.push_back(SEffectListEntry{other, other.getEffect("extra")});
	}
};
} // namespace

TEST_F(MaterialRendererFromEffectsTest, AnEffectAddedFromAnotherFileKeepsThatFileLoadedUntilTheRendererIsBuilt)
{
	ASSERT_TRUE(dir.write("extra.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addEffect({"extra", {}, {{"only-here", {pass(0x9A)}}}});
	})));
	ExtraEffectFactory factory;
	const auto renderer = factory.createMaterialRenderer(*database, device->getVideoDriver(), effect("base"), "base+extra",
														  "fx.bdae", nullptr);
	ASSERT_TRUE(renderer);
	EXPECT_NE(renderer->getTechniqueID("only-here"), 0xFF) << "the other file's technique is merged";
	// The file is still in the directory, so null means that get() with false does not load it and
	// that nothing holds it any more.
	EXPECT_EQ(device->manager().get("extra.bdae", false), nullptr) << "unloaded once the list let it go";
}

TEST_F(MaterialRendererFromEffectsTest, AnEffectCarriesItsFlagsByte)
{
	ASSERT_TRUE(dir.write("flags.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		ColladaWriter::SEffect kept{"kept", {}};
		kept.Flags = SEffect::kOwnRendererInCityBatch;
		c.addEffect(kept);
		c.addEffect({"plain", {}});
	})));
	// Hides the fixture's member of the same name; the lookups below read flags.bdae, not fx.bdae.
	CColladaDatabase database("flags.bdae", &CColladaDatabase::DefaultFactory);
	ASSERT_NE(database.getEffect("kept"), nullptr);
	ASSERT_NE(database.getEffect("plain"), nullptr);
	EXPECT_EQ(database.getEffect("kept")->Flags, SEffect::kOwnRendererInCityBatch);
	EXPECT_EQ(database.getEffect("plain")->Flags, 0);
}

TEST_F(MaterialRendererFromEffectsTest, CountsWhoseTablesLeaveTheFileSizeNothing)
{
	// A damaged count with its table running past the file: the ids are sized by what can be read,
	// not by the count (which asked for gigabytes).
	auto* damaged = const_cast<SEffect*>(effect("more"));
	ASSERT_NE(damaged, nullptr);
	// Saved before the edit and written back at the end, because the fixture closes this database
	// only after the test body.
	const SEffect kept = *damaged;
	for (auto* parameters : {&damaged->FixedParameters, &damaged->ProgrammableParameters})
		parameters->Count = 0x7FFFFFFF;
	// Both sections are damaged, so the result does not depend on which one the driver's profile
	// reads.
	damaged->FixedTechniques.Count = damaged->ProgrammableTechniques.Count = 0x7FFFFFFF;
	LogCapture log;
	EXPECT_TRUE(createMaterialRenderer(device->getVideoDriver(), "damaged", list({"base", "more"})))
		<< "the first effect still builds";
	*damaged = kept;
}
