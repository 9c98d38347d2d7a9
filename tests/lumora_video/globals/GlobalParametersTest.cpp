/*
 * Checks the table of global shader parameters, first on its own and then as a video driver fills
 * it. The GlobalParameters tests construct the manager with a null pointer and look at byte
 * offsets, refusals, typed access and light references. The DriverGlobals tests reach the manager
 * through a ProbeDriver, where ids follow the order of registration: light slots first, then the
 * ambient light, then a colour, density and start/end value for each of four fogs. An id of 0xFFFF
 * stands for no parameter in both halves.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "lumora_video/driver/HeadlessDevice.h"
#include "fixtures/LogCapture.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CLight.h"

using namespace lumora;
using namespace lumora::video;

TEST(GlobalParameters, ValuesArePackedOneAfterTheOther)
{
	CGlobalMaterialParameterManager globals(nullptr);
	EXPECT_EQ(globals.addParameter("f", ESPT_FOG_DENSITY, ESPVT_FLOAT, 1, 255), 0);
	EXPECT_EQ(globals.addParameter("v", ESPT_CONSTANT, ESPVT_FLOAT4, 3, 255), 1);
	// Shares its type with "f" and still gets an id of its own: names must be unique, types need
	// not be.
	EXPECT_EQ(globals.addParameter("next", ESPT_FOG_DENSITY, ESPVT_FLOAT, 1, 255), 2);
	EXPECT_EQ(globals.getParameterDef(0).Index, 0u);
	// The float takes bytes 0 to 3, and three float4 values of 16 bytes take 4 to 51. The last
	// float therefore starts at 52 and the block ends at 56.
	EXPECT_EQ(globals.getParameterDef(1).Index, 4u);
	EXPECT_EQ(globals.getParameterDef(2).Index, 52u);
	EXPECT_EQ(globals.getParameterDef(1).ArraySize, 3u);
	EXPECT_EQ(globals.getValuesSize(), 56u);
	for (std::uint32_t i = 0; i < globals.getValuesSize(); ++i)
		EXPECT_EQ(globals.getValues()[i], 0) << "reserved bytes start as zero";
}

// One addParameter call that must fail, with the text that its error message has to contain.
struct AddCase
{
	const char* name;
	E_SHADER_PARAMETER_TYPE type;
	E_SHADER_PARAMETER_VALUE_TYPE valueType;
	std::uint32_t arraySize;
	const char* message;
};

// Each row has a single fault, except "c", which has a bad type, a bad value type and a zero size
// at once. Its expected message is the one for the type.
const AddCase kRefused[] = {
	{"", ESPT_LIGHT, ESPVT_LIGHT, 1, "invalid parameter name"},
	{"a", ESPT_UNKNOWN, ESPVT_LIGHT, 1, "unknown parameter type"},
	{"b", ESPT_LIGHT, ESPVT_UNKNOWN, 1, "unknown parameter value type"},
	{"c", ESPT_UNKNOWN, ESPVT_UNKNOWN, 0, "unknown parameter type"}, // checked in this order
	{"d", ESPT_LIGHT, ESPVT_LIGHT, 0, "null array size"},
};

TEST(GlobalParameters, RefusesBadDefinitionsWithAnError)
{
	CGlobalMaterialParameterManager globals(nullptr);
	for (const AddCase& c : kRefused)
	{
		SCOPED_TRACE(c.message);
		// A new capture for each row, so a message logged for an earlier row cannot satisfy this
		// one.
		LogCapture log;
		EXPECT_EQ(globals.addParameter(c.name, c.type, c.valueType, c.arraySize, 0), 0xFFFF);
		EXPECT_TRUE(log.contains(c.message, ELL_ERROR)) << log.text();
	}
	// All rows went to the same manager, so zero here shows that no refused call left an entry or
	// reserved bytes behind.
	EXPECT_EQ(globals.getParameterCount(), 0);
	EXPECT_EQ(globals.getValuesSize(), 0u);
}

TEST(GlobalParameters, ANameAddedTwiceKeepsItsFirstDefinition)
{
	CGlobalMaterialParameterManager globals(nullptr);
	const std::uint16_t id = globals.addParameter("fog", ESPT_FOG_DENSITY, ESPVT_FLOAT, 1, 255);
	LogCapture log;
	// Everything but the name differs from the first call. The caller gets the existing id back
	// with a warning, not 0xFFFF with an error.
	EXPECT_EQ(globals.addParameter("fog", ESPT_FOG_COLOR, ESPVT_COLOR, 4, 1), id);
	EXPECT_TRUE(log.contains("Global parameter exists already", ELL_WARNING));
	EXPECT_EQ(globals.getParameterDef(id).ValueType, ESPVT_FLOAT);
	EXPECT_EQ(globals.getParameterDef(id).ArraySize, 1u);
}

TEST(GlobalParameters, TypedAccessChecksTypeAndIndex)
{
	CGlobalMaterialParameterManager globals(nullptr);
	// Two elements, so 0 and 1 are the valid indices and 2 is the first one past the end.
	const std::uint16_t colorf = globals.addParameter("ambient", ESPT_SCENE_AMBIENT_LIGHT, ESPVT_COLORF, 2, 255);
	EXPECT_FALSE(globals.setParameter(colorf, 0, 1.0f)) << "a float on a colorf";
	EXPECT_FALSE(globals.setParameter(colorf, 2, SColorf(1, 1, 1, 1))) << "index equal to the array size";
	EXPECT_FALSE(globals.setParameter(42, 0, SColorf(1, 1, 1, 1))) << "no such id";
	EXPECT_TRUE(globals.setParameter(colorf, 1, SColorf(0.5f, 0.25f, 1, 1)));
	SColorf out;
	EXPECT_TRUE(globals.getParameter(colorf, 1, out));
	EXPECT_EQ(out, SColorf(0.5f, 0.25f, 1, 1));
}

TEST(GlobalParameters, ClearingReleasesTheLightsButKeepsTheDefinitions)
{
	CGlobalMaterialParameterManager globals(nullptr);
	const std::uint16_t id = globals.addParameter("light", ESPT_LIGHT, ESPVT_LIGHT, 1, 0);
	boost::intrusive_ptr<CLight> held;
	EXPECT_TRUE(globals.getParameter(id, 0, held));
	EXPECT_FALSE(held) << "a new light parameter holds a null reference";

	boost::intrusive_ptr<CLight> light = CLight::allocate();
	ASSERT_TRUE(globals.setParameter(id, 0, light));
	// One reference belongs to the local pointer and one to the manager's value.
	EXPECT_EQ(light->refCount, 2);
	globals.clearParameters();
	EXPECT_EQ(light->refCount, 1);
	EXPECT_TRUE(globals.getParameter(id, 0, held));
	EXPECT_FALSE(held);
	EXPECT_EQ(globals.getId("light"), id);
}

TEST(DriverGlobals, InitRegistersLightsAmbientAndFogInOrder)
{
	HeadlessDevice device;
	ProbeDriver driver(&device, -1);
	// Three light slots take ids 0 to 2, which puts the ambient light at 3 and the first fog
	// colour at 4.
	driver.init(8, 3, 8);
	CGlobalMaterialParameterManager& globals = *driver.getGlobalMaterialParameterManager();
	EXPECT_EQ(driver.getFirstDynamicLightId(), 0);
	EXPECT_EQ(globals.getId("DynamicLight1"), 1);
	EXPECT_EQ(globals.getId("DynamicLight2"), 2);
	// A light's SubID is its slot number, while the single ambient entry has 255.
	EXPECT_EQ(globals.getParameterDef(2).SubID, 2);
	EXPECT_EQ(driver.getSceneAmbientLightId(), 3);
	EXPECT_EQ(globals.getParameterDef(3).Type, ESPT_SCENE_AMBIENT_LIGHT);
	EXPECT_EQ(globals.getParameterDef(3).SubID, 255);
	for (unsigned fog = 0; fog < 4; ++fog)
	{
		SCOPED_TRACE(fog);
		const std::uint16_t color = driver.getFogColorId(fog);
		// Each fog takes three ids in a row, so fog 2 has its colour at 10, its density at 11 and
		// its start and end at 12.
		EXPECT_EQ(color, 4 + 3 * fog);
		EXPECT_EQ(globals.getId(("FogDensity" + std::to_string(fog)).c_str()), color + 1);
		EXPECT_EQ(globals.getId(("FogStartEnd" + std::to_string(fog)).c_str()), color + 2);
		// Reads the colour straight from the value block, which pins the order of the stored bytes
		// as well as the value.
		const std::uint8_t* bytes = globals.getValues() + globals.getParameterDef(color).Index;
		EXPECT_EQ(bytes[0], 255);
		EXPECT_EQ(bytes[1], 0);
		EXPECT_EQ(bytes[2], 128);
		EXPECT_EQ(bytes[3], 255);
		float density = 0;
		core::vector2d<float> startEnd;
		// The sum is an int after promotion, hence the cast back to the 16 bit id.
		EXPECT_TRUE(globals.getParameter(static_cast<std::uint16_t>(color + 1), 0, density));
		EXPECT_TRUE(globals.getParameter(static_cast<std::uint16_t>(color + 2), 0, startEnd));
		EXPECT_EQ(density, 1.0f);
		EXPECT_EQ(startEnd, core::vector2d<float>(0.0f, 1.0f));
		EXPECT_EQ(globals.getUseCount(color), 2u) << "the manager's use and the driver's";
	}
	// A slot without a light of its own holds the driver's default light, not a null reference.
	boost::intrusive_ptr<CLight> slot;
	EXPECT_TRUE(globals.getParameter(2, 0, slot));
	EXPECT_EQ(slot, driver.getDefaultLight());
	EXPECT_EQ(driver.getDefaultLight()->type, ELT_AMBIENT);
	EXPECT_EQ(driver.getDefaultLight()->diffuseColor, SColorf(0, 0, 0, 0));
}

TEST(DriverGlobals, WithoutLightSlotsFogAndAmbientAreStillRegistered)
{
	HeadlessDevice device;
	ProbeDriver driver(&device, 0);
	CGlobalMaterialParameterManager& globals = *driver.getGlobalMaterialParameterManager();
	EXPECT_EQ(globals.getId("DynamicLight0"), 0xFFFF);
	EXPECT_EQ(driver.getFirstDynamicLightId(), 0xFFFF);
	// With no light ids in front, the ambient light moves down to 0 and the first fog colour to 1.
	EXPECT_EQ(driver.getSceneAmbientLightId(), 0);
	EXPECT_EQ(driver.getFogColorId(0), 1);
	boost::intrusive_ptr<CLight> light = CLight::allocate();
	// With no slot to fill, the light is dropped: the count stays 0 and asking for light 0 gives a
	// null reference.
	driver.addDynamicLight(light);
	EXPECT_EQ(driver.getDynamicLightCount(), 0);
	EXPECT_FALSE(driver.getDynamicLight(0));
}

TEST(DriverGlobals, DynamicLightsFillTheSlotsInOrderAndGoBackToTheDefault)
{
	HeadlessDevice device;
	ProbeDriver driver(&device, 2);
	CGlobalMaterialParameterManager& globals = *driver.getGlobalMaterialParameterManager();
	boost::intrusive_ptr<CLight> a = CLight::allocate(), b = CLight::allocate(), c = CLight::allocate();
	driver.addDynamicLight(a);
	driver.addDynamicLight(b);
	driver.addDynamicLight(c);
	EXPECT_EQ(driver.getDynamicLightCount(), 2) << "the third has no slot";
	// Bound as a reference and not copied, so the check after the growth reads the same storage
	// again; a copy would pass even if that storage had moved. The parameter added next needs 64 x
	// 16 = 1024 bytes.
	const boost::intrusive_ptr<CLight>& second = driver.getDynamicLight(1);
	// Growing the value block must not move what getDynamicLight answered.
	globals.addParameter("big", ESPT_FOG_DENSITY, ESPVT_FLOAT4, 64, 255);
	EXPECT_EQ(second, b);
	EXPECT_FALSE(driver.getDynamicLight(2));
	boost::intrusive_ptr<CLight> held;
	// Light slots are registered first, so light 1 is also parameter id 1.
	globals.getParameter(1, 0, held);
	EXPECT_EQ(held, b);

	driver.deleteAllDynamicLights();
	EXPECT_EQ(driver.getDynamicLightCount(), 0);
	// Besides checking the slot, this overwrites the reference to b that held took above. Without
	// it the count of b below would be 2.
	globals.getParameter(1, 0, held);
	EXPECT_EQ(held, driver.getDefaultLight());
	EXPECT_EQ(b->refCount, 1) << "only the test still holds it";
}

TEST(DriverGlobals, ClearingTheDriverDataDropsItsUsesAndTheValues)
{
	HeadlessDevice device;
	ProbeDriver driver(&device, 1);
	CGlobalMaterialParameterManager& globals = *driver.getGlobalMaterialParameterManager();
	// Taken while the DynamicLight0 value already refers to the default light, so the clear below
	// must lower it by exactly one.
	const std::int32_t lightRefs = driver.getDefaultLight()->refCount;
	driver.initImplementationDependentData();
	driver.clearImplementationDependentData();
	EXPECT_EQ(driver.getFirstDynamicLightId(), 0xFFFF);
	EXPECT_EQ(driver.getFogColorId(2), 0xFFFF);
	// The driver's use is gone and the manager's own remains.
	EXPECT_EQ(globals.getUseCount(0), 1u);
	EXPECT_EQ(driver.getDefaultLight()->refCount, lightRefs - 1) << "the DynamicLight0 value was released";
	// One light and the ambient entry take ids 0 and 1, so the colour of fog 3 is 2 + 3 x 3 = 11.
	EXPECT_EQ(globals.getId("FogColor3"), 11) << "definitions stay";
}
