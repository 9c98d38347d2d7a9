/*
 * Checks the conversion of a material record into a CMaterial: plain values, the choice of
 * technique, light URLs, and values that must be refused. Tests write a container, look up the
 * record "mat" and call createMaterial with a renderer built by hand, then read the parameters
 * back and search the log. Light parameters take a second step: the material is created against a
 * scene root, and the root's resolveURLs then connects them to lights.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CLightSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/video/CLight.h"
#include "lumora/collada/MaterialFromRecord.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "lumora_video/materials/MaterialFixtures.h"

using namespace lumora;
using namespace lumora::collada;
using namespace lumora::video;

namespace
{
// The writer takes values as 32-bit words, so floats are passed as their bit patterns. memcpy
// copies the bits without breaking the aliasing rules.
std::int32_t bitsOf(float f)
{
	std::int32_t w;
	std::memcpy(&w, &f, 4);
	return w;
}

struct MaterialFromRecordTest : ::testing::Test
{
	MaterialFromRecordTest() : device(new ColladaDevice(dir)) {}
	~MaterialFromRecordTest() override
	{
		// The renderer came from the manager of the device's driver, so its reference goes before
		// the device does.
		renderer.reset();
		device->drop();
	}

	CMaterialRendererManager& manager() { return *device->getVideoDriver()->getMaterialRendererManager(); }

	//! Techniques "first" and "second" over one shader whose parameters bind automatically.
	void buildRenderer()
	{
		boost::intrusive_ptr<const IShader> shader(new TestShader(device->getVideoDriver(), 1, "s",
																  {{"f", ESPT_CONSTANT, ESPVT_FLOAT},
																   {"i4", ESPT_CONSTANT, ESPVT_INT4},
																   {"arr", ESPT_CONSTANT, ESPVT_FLOAT, 3},
																   {"tint", ESPT_CONSTANT, ESPVT_COLORF}}));
		manager().beginMaterialRenderer("r", true);
		// Two techniques over the same shader, so that a record can pick one that is not the
		// first.
		for (const char* name : {"first", "second"})
		{
			manager().beginTechnique(name, true);
			manager().addRenderPass(shader, {});
			manager().endTechnique(true, 0);
		}
		renderer = manager().getMaterialRenderer(manager().endMaterialRenderer());
		ASSERT_TRUE(renderer);
	}

	// Null when the container has no "mat"; the tests check for that before they go on.
	const SMaterial* material(CColladaDatabase& database) { return database.getMaterial("mat"); }

	TempDir dir;
	ColladaDevice* device;
	boost::intrusive_ptr<CMaterialRenderer> renderer;
};
} // namespace

TEST_F(MaterialFromRecordTest, RecordValuesConvertOrAreRefusedWithTheirMessage)
{
	buildRenderer();
	ASSERT_TRUE(dir.write("m.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		// The 9s mark the components that must not be taken: a float parameter reads the first
		// one, 2.5. ValueCount counts whole float4 values, so four words make one.
		ColladaWriter::SParameter f{"f", 7, {bitsOf(2.5f), bitsOf(9), bitsOf(9), bitsOf(9)}};
		f.ValueCount = 1; // one float4 taken by a float
		ColladaWriter::SParameter i4{"i4", 4, {bitsOf(1.0f)}};
		ColladaWriter::SParameter arr{"arr", 4, {bitsOf(1.0f), bitsOf(2.0f)}};
		ColladaWriter::SParameter tint{"tint", 16, {bitsOf(0.25f), bitsOf(0.5f), bitsOf(0.75f), bitsOf(1.0f)}};
		tint.ValueCount = 1;
		// "pick" is no parameter of the shader. Its string names the technique that the material
		// starts with.
		ColladaWriter::SParameter technique{"pick", 20, {}};
		technique.Strings = {"second"};
		c.addEffect({"fx", {}});
		c.addMaterial({"mat", 0, "", "", {f, i4, arr, tint, technique}});
	})));
	CColladaDatabase database("m.bdae", &CColladaDatabase::DefaultFactory);
	ASSERT_NE(material(database), nullptr);
	// Opened after the database is loaded, so the messages come from creating the material.
	LogCapture log(ELL_WARNING);
	const boost::intrusive_ptr<CMaterial> made = createMaterial(renderer, material(database));
	ASSERT_TRUE(made);
	EXPECT_STREQ(made->getName().c_str(), "mat");

	float f = 0;
	ASSERT_TRUE(made->getParameter(renderer->getParameterID("f"), 0, f));
	EXPECT_EQ(f, 2.5f);
	SColorf tint;
	ASSERT_TRUE(made->getParameter(renderer->getParameterID("tint"), 0, tint));
	EXPECT_EQ(tint.g, 0.5f);
	EXPECT_EQ(tint.b, 0.75f);
	// Starts at 7 so that the 0 read back shows that getParameter wrote the default.
	core::vector4d<int> i4(7, 7, 7, 7);
	ASSERT_TRUE(made->getParameter(renderer->getParameterID("i4"), 0, i4));
	EXPECT_EQ(i4.X, 0) << "a float record leaves an int4 at its default";
	float arr = -1;
	ASSERT_TRUE(made->getParameter(renderer->getParameterID("arr"), 1, arr));
	// The record does hold 2.0 for this element, but a list shorter than the array is refused as a
	// whole instead of filling its first two elements.
	EXPECT_EQ(arr, 0.0f) << "two values for an array of three set nothing";
	EXPECT_TRUE(log.contains("parameter type mismatch when setting \"mat/i4\": want int4, got float", ELL_ERROR)) << log.text();
	EXPECT_TRUE(log.contains("Not enough elements in parameter array \"mat/arr\"", ELL_ERROR)) << log.text();
	EXPECT_EQ(made->getTechnique(), renderer->getTechniqueID("second"));
}

TEST_F(MaterialFromRecordTest, NoRendererOrRecordGivesNoMaterial)
{
	buildRenderer();
	EXPECT_FALSE(createMaterial(nullptr, nullptr));
	EXPECT_FALSE(createMaterial(renderer, nullptr));
}

namespace
{
//! A renderer "lit" with a light parameter "lamp" of three elements.
boost::intrusive_ptr<CMaterialRenderer> litRenderer(IVideoDriver* driver)
{
	CMaterialRendererManager& manager = *driver->getMaterialRendererManager();
	boost::intrusive_ptr<const IShader> shader(new TestShader(driver, 2, "lit", {{"lamp", ESPT_LIGHT, ESPVT_LIGHT, 3}}));
	manager.beginMaterialRenderer("lit", true);
	manager.beginTechnique("t", true);
	manager.addRenderPass(shader, {});
	const auto technique = manager.endTechnique(false, 0);
	// This technique is not ended like the ones in buildRenderer, so the light parameter is added
	// and bound by hand. That needs the technique id from endTechnique and must happen before the
	// renderer is ended.
	const auto lamp = manager.addParameterInternal(core::SSharedString("lamp"), ESPT_LIGHT, ESPVT_LIGHT, 3, true);
	EXPECT_TRUE(manager.bindParameter(lamp, ESPT_LIGHT, technique, 0, 0, ESS_PRIMARY));
	return manager.getMaterialRenderer(manager.endMaterialRenderer());
}

//! A material "mat" whose light values are the URLs, in a container that may hold the light "sun".
std::string litContainer(std::vector<std::string> urls, bool withSun)
{
	return writeContainer([&](ContainerWriter&, ColladaWriter& c) {
		ColladaWriter::SNode holder;
		// This node is written even without the sun. "#sun-node" then names a node that exists but
		// is no light.
		holder.Uid = "sun-node";
		c.addVisualScene("vs", {holder});
		c.addSceneInstance("#vs");
		if (withSun)
		{
			c.addLight({"sun", 1, {255, 255, 255, 255}, 1.0f, {1.0f, 0.0f, 0.0f}});
			c.addLightInstance("sun-node", "#sun");
		}
		ColladaWriter::SParameter lamp{"lamp", 17, {}};
		lamp.Strings = urls;
		c.addEffect({"fx", {}});
		c.addMaterial({"mat", 0, "", "", {lamp}});
	});
}
} // namespace

TEST_F(MaterialFromRecordTest, LightValuesResolveToTheSceneLightOfTheirIdUpToAHashOnlyURL)
{
	renderer = litRenderer(device->getVideoDriver());
	ASSERT_TRUE(renderer);
	ASSERT_TRUE(dir.write("lit.bdae", litContainer({"#sun", "#", "#sun"}, true)));
	CColladaDatabase database("lit.bdae", &CColladaDatabase::DefaultFactory);
	CRootSceneNode* root = database.constructScene(device->getVideoDriver(), false);
	ASSERT_NE(root, nullptr);
	CLightSceneNode* light = root->getLight("sun");
	ASSERT_NE(light, nullptr);
	// The root is passed along so that the light URLs can wait there until resolveURLs runs.
	// Nothing is read from the parameter before that.
	const boost::intrusive_ptr<CMaterial> made = createMaterial(renderer, material(database), root);
	ASSERT_TRUE(made);
	// Starts just before resolving, so the count of errors covers that step alone.
	LogCapture log(ELL_WARNING);
	root->resolveURLs();
	boost::intrusive_ptr<CLight> first, second;
	const std::uint16_t id = renderer->getParameterID("lamp");
	// Element 0 is "#sun" and gets the scene's light. Element 1 is "#", which ends the list, so
	// element 2 stays empty although its "#sun" would resolve. An ended list is not an error and
	// logs nothing.
	ASSERT_TRUE(made->getParameter(id, 0, first));
	EXPECT_EQ(first, light->getLight());
	made->getParameter(id, 1, second);
	EXPECT_FALSE(second) << "\"#\" ends the list";
	made->getParameter(id, 2, second);
	EXPECT_FALSE(second) << "nor are elements after it registered";
	EXPECT_EQ(log.count(ELL_ERROR), 0u) << log.text();
	root->drop();
}

TEST_F(MaterialFromRecordTest, LightsOutsideTheSceneAreFoundInTheDeviceSceneWithOrWithoutTheirFileName)
{
	auto* scenes = new scene::CSceneManager(device->getVideoDriver(), nullptr, nullptr, nullptr, nullptr);
	device->setSceneManager(scenes);
	renderer = litRenderer(device->getVideoDriver());
	ASSERT_TRUE(renderer);
	ASSERT_TRUE(dir.write("lamps.bdae", litContainer({}, true)));
	// This container has no light of its own, so "sun" can be found just in the other scene. The
	// three URLs cover a file name with an id, an id without a hash, and a node that is not a
	// light.
	ASSERT_TRUE(dir.write("lit.bdae", litContainer({"lamps.bdae#sun", "sun", "#sun-node"}, false)));
	CColladaDatabase lamps("lamps.bdae", &CColladaDatabase::DefaultFactory);
	CRootSceneNode* shown = lamps.constructScene(device->getVideoDriver(), false);
	ASSERT_NE(shown, nullptr);
	// Lights are looked up in the device's scene, so the lamps must hang below its root before
	// resolveURLs runs.
	scenes->getRootSceneNode()->addChild(shown);
	// The parent now holds the scene, so this gives up the reference from constructScene; the
	// pointer stays usable below.
	shown->drop();

	CColladaDatabase database("lit.bdae", &CColladaDatabase::DefaultFactory);
	CRootSceneNode* root = database.constructScene(device->getVideoDriver(), false);
	ASSERT_NE(root, nullptr);
	const boost::intrusive_ptr<CMaterial> made = createMaterial(renderer, material(database), root);
	ASSERT_TRUE(made);
	LogCapture log(ELL_WARNING);
	root->resolveURLs();
	boost::intrusive_ptr<CLight> withFile, bare, notALight;
	const std::uint16_t id = renderer->getParameterID("lamp");
	ASSERT_TRUE(made->getParameter(id, 0, withFile));
	ASSERT_TRUE(made->getParameter(id, 1, bare));
	ASSERT_TRUE(withFile);
	EXPECT_EQ(withFile, shown->getLight("sun")->getLight());
	EXPECT_EQ(bare, withFile);
	made->getParameter(id, 2, notALight);
	EXPECT_FALSE(notALight) << "a node that is not a light";
	EXPECT_TRUE(log.contains("failed to resolve light parameter", ELL_ERROR)) << log.text();
	root->drop();
}

TEST_F(MaterialFromRecordTest, ValuesLeavingTheFileOffTheirWordsOrWhoseSizeWrapsAreRefused)
{
	buildRenderer();
	struct Case
	{
		const char* what;
		std::int32_t code;
		std::int32_t count;
		bool misaligned;
	};
	// The third count is 0x10000001 values of 16 bytes, or 0x100000010 bytes. Cut to 32 bits that
	// is 0x10, the size of one float4, so a check done in 32 bits would let it pass. The second
	// case has a count that fits, which leaves its alignment as the reason to refuse it.
	const Case cases[] = {{"a count reaching past the end of the container", 4, 1000000, false},
						  {"values one byte off their words", 4, 1, true},
						  {"a float4 count whose byte size wraps to one element", 7, 0x10000001, false}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		ContainerWriter container;
		ColladaWriter collada(container);
		ColladaWriter::SParameter f{"f", c.code, {bitsOf(3.0f), bitsOf(3.0f), bitsOf(3.0f), bitsOf(3.0f)}};
		f.ValueCount = c.count;
		collada.addEffect({"fx", {}});
		collada.addMaterial({"mat", 0, "", "", {f}});
		// Positions in the file are known after finish, and targets can still be moved until build
		// makes the bytes.
		const ColladaWriter::SWritten written = collada.finish();
		if (c.misaligned)
		{
			// Follows two references: the one 20 bytes into the first material leads to its
			// parameters, and the one 20 bytes into the first parameter leads to its values.
			// Moving the latter on by one byte takes the values off their 4-byte boundary.
			const std::uint32_t parameters = container.targetOf(written.Materials + 20).Position;
			const std::uint32_t values = parameters + 20;
			container.retarget(values, ContainerWriter::STarget::data(container.targetOf(values).Position + 1));
		}
		ASSERT_TRUE(dir.write("odd.bdae", container.build()));
		CColladaDatabase database("odd.bdae", &CColladaDatabase::DefaultFactory);
		ASSERT_NE(material(database), nullptr);
		LogCapture log(ELL_WARNING);
		const boost::intrusive_ptr<CMaterial> made = createMaterial(renderer, material(database));
		ASSERT_TRUE(made);
		float value = -1;
		ASSERT_TRUE(made->getParameter(renderer->getParameterID("f"), 0, value));
		// The record's words are all 3.0, so 0 shows that none of them was taken. The material
		// itself is still made.
		EXPECT_EQ(value, 0.0f);
		EXPECT_TRUE(log.contains("parameter values leave the container", ELL_ERROR)) << log.text();
		// The next case writes a different container under the same name, so the loaded one has to
		// go first.
		device->manager().unload("odd.bdae", true);
	}
}
