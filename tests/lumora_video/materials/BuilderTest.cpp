/*
 * Exercises the step-by-step construction of material renderers: begin a renderer, begin a
 * technique, add passes, end the technique, end the renderer, then look the result up by its id.
 * Parameters can be declared by hand, bound by hand or bound automatically when a technique ends,
 * and ending the renderer settles their types, ids and offsets. Many problems are reported through
 * the log and not just the return value, so the tests capture it and search for the message text.
 * The later tests cover the pink replacement pass, the split between material lights and dynamic
 * lights, and the refusals for calls made out of order or with unfit arguments.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/LogCapture.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora_video/materials/MaterialFixtures.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
using Manager = CMaterialRendererManager;

// A driver of the fixed-function family without a fixed-function shader manager: no pink shader.
class FixedTypedDriver : public ProbeDriver
{
public:
	using ProbeDriver::ProbeDriver;
	E_DRIVER_TYPE getDriverType() const override { return EDT_OGLES1; }
};
} // namespace

TEST_F(MaterialFixture, UndeclaredPartsOfAParameterAreDeducedFromTheShaderParameter)
{
	auto s = shader(1, {{"u_diffuse", ESPT_DIFFUSE_COLOR, ESPVT_COLORF, 1}});
	ASSERT_TRUE(manager().beginMaterialRenderer("deduced", true));
	ASSERT_TRUE(manager().beginTechnique("t", true));
	ASSERT_TRUE(manager().addRenderPass(s, {}));
	// Passing false turns automatic binding off, so the parameter bound by hand below is the one
	// parameter the renderer ends up with.
	const Manager::STemporaryID t = manager().endTechnique(false, 0);
	// Two unknown types and an array size of 0xFFFFFFFF leave everything but the name open.
	// Finalizing fills them in from the shader parameter it is bound to, here a single float
	// colour.
	const Manager::STemporaryID p =
		manager().addParameterInternal(core::SSharedString("Diffuse"), ESPT_UNKNOWN, ESPVT_UNKNOWN, 0xFFFFFFFFu, true);
	ASSERT_TRUE(t && p);
	// The technique has already ended, but its temporary id stays usable for binding until the
	// renderer is ended. The two zeros are the pass and the index of the shader parameter.
	ASSERT_TRUE(manager().bindParameter(p, ESPT_UNKNOWN, t, 0, 0, ESS_PRIMARY));
	auto renderer = manager().getMaterialRenderer(manager().endMaterialRenderer());
	ASSERT_TRUE(renderer);
	ASSERT_EQ(renderer->getParameterCount(), 1);
	const SShaderParameterDef& def = renderer->getParameterDef(0);
	EXPECT_STREQ(def.Name.c_str(), "Diffuse");
	EXPECT_EQ(def.Type, ESPT_DIFFUSE_COLOR);
	EXPECT_EQ(def.ValueType, ESPVT_COLORF);
	EXPECT_EQ(def.ArraySize, 1u);
	// One float colour is four floats of 4 bytes, so 16 bytes.
	EXPECT_EQ(renderer->getValueSize(), 16u);
	EXPECT_EQ(renderer->getTechnique(0).passes[0].parameterIds[0], 0);
}

TEST_F(MaterialFixture, ConflictingDeductionsAreReportedAndTheFirstWins)
{
	// The same name in two passes with different types, value types and array sizes.
	auto a = shader(1, {{"weights", ESPT_CONSTANT, ESPVT_FLOAT4, 2}});
	// Both passes use the name "weights", so automatic binding joins them into one parameter. Pass
	// 0 offers a constant FLOAT4[2] and pass 1 a colour COLORF[4]; the three disagreements each
	// give a warning and the definition keeps what pass 0 said.
	auto b = shader(2, {{"weights", ESPT_COLOR, ESPVT_COLORF, 4}});
	// Capturing starts before the build because the deduction warnings appear while the renderer
	// is being finalized.
	LogCapture log(ELL_WARNING);
	manager().beginMaterialRenderer("ambiguous", true);
	manager().beginTechnique("t", true);
	manager().addRenderPass(a, {});
	manager().addRenderPass(b, {});
	manager().endTechnique(true, 0);
	auto renderer = manager().getMaterialRenderer(manager().endMaterialRenderer());
	ASSERT_TRUE(renderer);
	ASSERT_EQ(renderer->getParameterCount(), 1);
	EXPECT_EQ(renderer->getParameterDef(0).Type, ESPT_CONSTANT);
	EXPECT_EQ(renderer->getParameterDef(0).ValueType, ESPVT_FLOAT4);
	EXPECT_EQ(renderer->getParameterDef(0).ArraySize, 2u);
	EXPECT_TRUE(log.contains("parameter type deduction ambiguous", ELL_WARNING)) << log.text();
	EXPECT_TRUE(log.contains("parameter value type deduction ambiguous", ELL_WARNING));
	EXPECT_TRUE(log.contains("finalizing renderer ambiguous: parameter weights array size deduction ambiguous", ELL_WARNING));
}

TEST_F(MaterialFixture, UnusedParametersTakeNoIdAndTheOthersStayConsecutive)
{
	auto s = shader(1, {{"first", ESPT_CONSTANT, ESPVT_FLOAT, 1}, {"second", ESPT_CONSTANT, ESPVT_FLOAT4, 1}});
	LogCapture log(ELL_WARNING);
	manager().beginMaterialRenderer("unused", true);
	manager().addParameterInternal(core::SSharedString("first"), ESPT_CONSTANT, ESPVT_FLOAT, 1, true);
	// Declared between two parameters that are used. If it kept a slot, "second" would get id 2
	// and a later offset.
	manager().addParameterInternal(core::SSharedString("never bound"), ESPT_CONSTANT, ESPVT_FLOAT, 1, true);
	manager().beginTechnique("t", true);
	manager().addRenderPass(s, {});
	manager().endTechnique(true, 0);
	auto renderer = manager().getMaterialRenderer(manager().endMaterialRenderer());
	ASSERT_TRUE(renderer);
	EXPECT_TRUE(log.contains("finalizing renderer unused: unused parameter: never bound", ELL_WARNING)) << log.text();
	ASSERT_EQ(renderer->getParameterCount(), 2);
	// Ids are given out after unused declarations are removed: "first" gets 0 and "second",
	// declared by automatic binding, gets 1. A name without a definition answers 0xFFFF.
	EXPECT_EQ(renderer->getParameterID("first"), 0);
	EXPECT_EQ(renderer->getParameterID("second"), 1);
	EXPECT_EQ(renderer->getParameterID("never bound"), 0xFFFF);
	// The float takes bytes 0 to 3, so the FLOAT4 starts at offset 4 and not at an aligned 16. The
	// total is 4 + 16 = 20 bytes.
	EXPECT_EQ(renderer->getParameterDef(1).Index, 4u) << "values are packed without padding";
	EXPECT_EQ(renderer->getValueSize(), 20u);
}

TEST_F(MaterialFixture, ABindingOverAnAutomaticOneLeavesNoUnusedParameterBehind)
{
	// Automatic binding declares "Texture0" for the slot; the caller's "texture", bound there
	// after it, takes the slot, and the declaration nobody asked for goes quietly.
	auto s = shader(1, {{"Texture0", ESPT_TEXTURE, ESPVT_SAMPLER2D, 1}, {"Diffuse Color", ESPT_DIFFUSE_COLOR, ESPVT_COLOR, 1}});
	LogCapture log(ELL_WARNING);
	manager().beginMaterialRenderer("textured", true);
	manager().beginTechnique("t", true);
	manager().addRenderPass(s, {});
	const Manager::STemporaryID texture =
		manager().addParameterInternal(core::SSharedString("texture"), ESPT_TEXTURE, ESPVT_SAMPLER2D, 1, true);
	ASSERT_TRUE(texture);
	// The technique is still open and has no id yet to give to bindParameter, so the binding is
	// left for endTechnique to carry out.
	manager().addDeferredBinding(texture, 0, 0);
	manager().endTechnique(true, 0);
	auto renderer = manager().getMaterialRenderer(manager().endMaterialRenderer());
	ASSERT_TRUE(renderer);
	EXPECT_FALSE(log.contains("unused parameter", ELL_WARNING)) << log.text();
	EXPECT_EQ(renderer->getParameterID("Texture0"), 0xFFFF);
	const std::uint16_t id = renderer->getParameterID("texture");
	ASSERT_NE(id, 0xFFFF);
	// The id is looked up by name and not assumed, so the check holds whatever order the two
	// remaining parameters end up in.
	EXPECT_EQ(renderer->getTechnique(0).passes[0].parameterIds[0], id);
	EXPECT_NE(renderer->getParameterID("Diffuse Color"), 0xFFFF) << "the rest stays bound automatically";
}

TEST_F(MaterialFixture, GeneratedRendererNamesCountUpInLetters)
{
	std::vector<std::string> names;
	// 28 is the smallest count that reaches two letters: index 0 has the bare name, 1 to 26 have A
	// to Z, and 27 has AA.
	for (int i = 0; i < 28; ++i)
	{
		// With no name and an inexact request the manager makes up a free name. The renderer is
		// ended without techniques, which still registers it and so keeps its name taken for the
		// next round.
		ASSERT_TRUE(manager().beginMaterialRenderer(nullptr, false));
		const std::uint16_t id = manager().endMaterialRenderer();
		names.push_back(manager().getMaterialRenderer(id)->getName());
	}
	EXPECT_EQ(names[0], "MaterialRenderer");
	EXPECT_EQ(names[1], "MaterialRendererA");
	EXPECT_EQ(names[2], "MaterialRendererB");
	EXPECT_EQ(names[26], "MaterialRendererZ");
	EXPECT_EQ(names[27], "MaterialRendererAA");
}

TEST_F(MaterialFixture, TheNinthTechniqueIsRefusedQuotingTheMaximum)
{
	auto s = shader(1, {});
	manager().beginMaterialRenderer("many", true);
	// Fills the renderer up to its limit. The unnamed techniques get generated names, so they
	// don't clash with each other.
	for (int i = 0; i < 8; ++i)
	{
		ASSERT_TRUE(manager().beginTechnique(nullptr, false));
		manager().addRenderPass(s, {});
		ASSERT_TRUE(manager().endTechnique(false, 0));
	}
	LogCapture log;
	// The refusal leaves the renderer under construction, and ending it below still yields the
	// eight techniques added before.
	EXPECT_FALSE(manager().beginTechnique("ninth", true));
	EXPECT_TRUE(log.contains(
		"creating material renderer many: can not add technique ninth, maximum number of techniques reached (8)", ELL_ERROR))
		<< log.text();
	auto renderer = manager().getMaterialRenderer(manager().endMaterialRenderer());
	ASSERT_TRUE(renderer);
	EXPECT_EQ(renderer->getTechniqueCount(), 8);
	// Id 1 is the second technique, because the first one got the generated name without a letter.
	EXPECT_EQ(renderer->getTechniqueID("TechniqueA"), 1) << "unique technique names count up too";
}

TEST_F(MaterialFixture, AnEmptyRendererBecomesThePinkWireframe)
{
	manager().beginMaterialRenderer("empty", true);
	manager().beginTechnique("no passes", true);
	// The dropped technique leaves the renderer with none, which is what makes endMaterialRenderer
	// put in the pink wireframe technique.
	EXPECT_FALSE(manager().endTechnique(false, 0)) << "a technique without passes is dropped";
	auto renderer = manager().getMaterialRenderer(manager().endMaterialRenderer());
	ASSERT_TRUE(renderer);
	EXPECT_STREQ(renderer->getName(), "empty");
	ASSERT_EQ(renderer->getTechniqueCount(), 1);
	EXPECT_EQ(renderer->getTechniqueID("**invalid**"), 0);
	// Technique ids are one byte wide, so "not found" is 0xFF here, where renderer and parameter
	// ids use 0xFFFF.
	EXPECT_EQ(renderer->getTechniqueID("no passes"), 0xFF);
	const SRenderPass& pass = renderer->getTechnique(0).passes[0];
	// Asserted before use because the checks that follow read the shader's name through this
	// pointer.
	ASSERT_TRUE(pass.shader);
	EXPECT_EQ(pass.shader->getName(), "Pink Bad Shader");
	EXPECT_EQ(pass.renderState.PolygonModeFront, EPM_LINE);
	EXPECT_EQ(pass.renderState.PolygonModeBack, EPM_LINE);
	EXPECT_EQ(pass.renderState.DepthTestEnable, 1u);
	EXPECT_EQ(pass.renderState.BlendEnable, 0u);
	EXPECT_EQ(renderer->getParameterCount(), 0) << "the null pink shader has no diffuse colour";
}

TEST_F(MaterialFixture, ANullShaderPassIsReplacedByThePinkPass)
{
	manager().beginMaterialRenderer("null pass", true);
	manager().beginTechnique("t", true);
	// The call answers false, yet a pink pass is added in place of the requested one. The
	// technique therefore has a pass and keeps its name and id, unlike a technique ended with no
	// passes at all.
	EXPECT_FALSE(manager().addRenderPass(nullptr, {}));
	manager().endTechnique(false, 0);
	auto renderer = manager().getMaterialRenderer(manager().endMaterialRenderer());
	ASSERT_TRUE(renderer);
	EXPECT_EQ(renderer->getTechnique(0).passes[0].shader->getName(), "Pink Bad Shader");
	EXPECT_EQ(renderer->getTechniqueID("t"), 0);
}

TEST(MaterialBuilder, WithoutAPinkShaderAnEmptyRendererFailsOnceInsteadOfLooping)
{
	HeadlessDevice device;
	// The usual fixture's driver can supply a pink shader, so this test builds its own device and
	// driver. The device comes first because the driver is given a pointer to it.
	FixedTypedDriver driver(&device, 1);
	CMaterialRendererManager& manager = *driver.getMaterialRendererManager();
	LogCapture log;
	ASSERT_TRUE(manager.beginMaterialRenderer("hopeless", true));
	// An empty renderer asks for the pink pass, which can't be made here either. The build has to
	// give up with 0xFFFF, register nothing and leave the construction state, so that a later
	// begin is possible.
	EXPECT_EQ(manager.endMaterialRenderer(), 0xFFFF);
	EXPECT_TRUE(log.contains("MaterialRenderer is not valid, using pink wireframe.", ELL_ERROR)) << log.text();
	EXPECT_EQ(manager.getMaterialRendererCount(), 0);
	EXPECT_FALSE(manager.isCreating());
}

TEST_F(MaterialFixture, AutomaticBindingGivesTheMaterialItsLightsAndTheRestToDynamicLights)
{
	// The last number of an entry is the light index. Indices 0 and 1 fit into the two lights
	// given to endTechnique below, so they become material parameters; 2 and 3 go past them and
	// become DynamicLight0 and DynamicLight1.
	auto s = shader(1, {{"Light0Position", ESPT_LIGHT_POSITION, ESPVT_FLOAT4, 1, 0},
						{"Light0Diffuse", ESPT_LIGHT_DIFFUSE_COLOR, ESPVT_COLORF, 1, 0},
						{"Light1Position", ESPT_LIGHT_POSITION, ESPVT_FLOAT4, 1, 1},
						{"Light2Position", ESPT_LIGHT_POSITION, ESPVT_FLOAT4, 1, 2},
						{"Light3Position", ESPT_LIGHT_POSITION, ESPVT_FLOAT4, 1, 3},
						// Met after the material's two lights are counted: still the material's light.
						{"Light1Diffuse", ESPT_LIGHT_DIFFUSE_COLOR, ESPVT_COLORF, 1, 1}});
	const CGlobalMaterialParameterManager& globals = *driver.getGlobalMaterialParameterManager();
	// Read before the build so that the later checks measure just what the renderer adds.
	const std::uint32_t driverUses = globals.getUseCount(globals.getId("DynamicLight0"));
	manager().beginMaterialRenderer("lit", true);
	manager().beginTechnique("t", true);
	manager().addRenderPass(s, {});
	// The second argument is the number of lights the material keeps for itself.
	manager().endTechnique(true, 2);
	auto renderer = manager().getMaterialRenderer(manager().endMaterialRenderer());
	ASSERT_TRUE(renderer);
	// Six shader parameters come down to two: the position and the diffuse colour of a light both
	// refer to the same whole-light parameter.
	ASSERT_EQ(renderer->getParameterCount(), 2);
	EXPECT_STREQ(renderer->getParameterDef(0).Name.c_str(), "light0");
	EXPECT_STREQ(renderer->getParameterDef(1).Name.c_str(), "light1");
	for (int i = 0; i < 2; ++i)
	{
		EXPECT_EQ(renderer->getParameterDef(i).Type, ESPT_LIGHT);
		EXPECT_EQ(renderer->getParameterDef(i).ValueType, ESPVT_LIGHT);
	}
	const SRenderPass& pass = renderer->getTechnique(0).passes[0];
	// The top bit marks an id as that of a global parameter. Entries 0 and 1 share light0, entries
	// 2 and 5 share light1, and entries 3 and 4 are global.
	const std::uint16_t expected[6] = {0, 0, 1, static_cast<std::uint16_t>(0x8000 | globals.getId("DynamicLight0")),
									   static_cast<std::uint16_t>(0x8000 | globals.getId("DynamicLight1")), 1};
	for (int k = 0; k < 6; ++k)
		EXPECT_EQ(pass.parameterIds[k], expected[k]) << "binding " << k;
	EXPECT_EQ(renderer->getBindedLightCount(0, 0), 2);
	// Entries 0, 1, 2 and 5 are the four bindings to material lights, while the two dynamic ones
	// are counted separately as global.
	EXPECT_EQ(pass.resourceBindingCount, 4) << "lights are resource bindings";
	EXPECT_EQ(pass.globalBindingCount, 2);
	EXPECT_EQ(globals.getUseCount(globals.getId("DynamicLight0")), driverUses + 1) << "the renderer holds one use";
	// Both references have to go, the test's here and the registry's with removeAll, before the
	// renderer is destroyed and returns its use.
	renderer.reset();
	manager().removeAll(true);
	EXPECT_EQ(globals.getUseCount(globals.getId("DynamicLight0")), driverUses) << "the renderer gave its use back";
}

TEST_F(MaterialFixture, AnExactBeginOnARegisteredNameThenEndIsCreateOrGet)
{
	auto first = build("shared", shader(1, {}));
	ASSERT_TRUE(first);
	LogCapture log;
	// An exact request for a taken name is refused, but the manager remembers the id of the
	// existing renderer for the next endMaterialRenderer.
	EXPECT_FALSE(manager().beginMaterialRenderer("shared", true));
	EXPECT_TRUE(log.contains("Material renderer name exists already")) << log.text();
	EXPECT_EQ(manager().endMaterialRenderer(), first->getId());
	// The first end used up the remembered id, so a second one without a begin finds nothing to
	// answer.
	EXPECT_EQ(manager().endMaterialRenderer(), 0xFFFF) << "the pending id is answered once";
	EXPECT_EQ(manager().getMaterialRendererCount(), 1);
}

struct RefusalCase
{
	// Searched for in the log as text, so it can be a part of the full message.
	const char* message;
	// Runs the steps up to the refused one and returns that step's result, which must be false.
	bool (*call)(CMaterialRendererManager&);
};

// In the entries chained with &&, a setup step that fails would give false as well. The check of
// the message tells the two apart, since another failure would not log the expected text.
const RefusalCase kRefusals[] = {
	{"Trying to create a technique with no renderer in construction",
	 [](CMaterialRendererManager& m) { return m.beginTechnique("t", true); }},
	{"Ending a technique when none is begun", [](CMaterialRendererManager& m) { return bool(m.endTechnique(false, 0)); }},
	{"Trying to create a newly material renderer while already creating one",
	 [](CMaterialRendererManager& m) { return m.beginMaterialRenderer("a", true) && m.beginMaterialRenderer("b", true); }},
	{"Adding a renderpass outside of technique definition",
	 [](CMaterialRendererManager& m) { return m.beginMaterialRenderer("a", true) && m.addRenderPass(nullptr, {}); }},
	{"Empty technique name",
	 [](CMaterialRendererManager& m) { return m.beginMaterialRenderer("a", true) && m.beginTechnique("", false); }},
	{"Technique name exists already in material renderer under construction",
	 [](CMaterialRendererManager& m) {
		 m.beginMaterialRenderer("a", true);
		 m.beginTechnique("t", true);
		 // Gives the technique a pass. Without one it would be dropped when it ends, and its name
		 // would be free to use again.
		 m.createPinkWireFrameRenderPass();
		 m.endTechnique(false, 0);
		 return m.beginTechnique("t", true);
	 }},
	{"Light parameter subtypes not allowed in materials, only in shaders.",
	 [](CMaterialRendererManager& m) {
		 return m.beginMaterialRenderer("a", true) &&
				bool(m.addParameterInternal(core::SSharedString("p"), ESPT_LIGHT_POSITION, ESPVT_FLOAT4, 1, true));
	 }},
	{"Can not add automatic parameters to materials.",
	 [](CMaterialRendererManager& m) {
		 return m.beginMaterialRenderer("a", true) &&
				bool(m.addParameterInternal(core::SSharedString("p"), ESPT_MODEL_MATRIX, ESPVT_FLOAT4X4, 1, true));
	 }},
	{"texture parameter type and value type mismatch",
	 [](CMaterialRendererManager& m) {
		 return m.beginMaterialRenderer("a", true) &&
				bool(m.addParameterInternal(core::SSharedString("p"), ESPT_TEXTURE, ESPVT_FLOAT, 1, true));
	 }},
	{"Duplicate parameter name : p",
	 [](CMaterialRendererManager& m) {
		 m.beginMaterialRenderer("a", true);
		 // The first declaration of "p" is accepted. The second is identical to it, so the name
		 // alone is the reason for the refusal.
		 m.addParameterInternal(core::SSharedString("p"), ESPT_CONSTANT, ESPVT_FLOAT, 1, true);
		 return bool(m.addParameterInternal(core::SSharedString("p"), ESPT_CONSTANT, ESPVT_FLOAT, 1, true));
	 }},
};

TEST_F(MaterialFixture, RefusedBuilderStepsAnswerFalseWithTheirMessage)
{
	for (const RefusalCase& c : kRefusals)
	{
		SCOPED_TRACE(c.message);
		// Several cases stop with a renderer still under construction, which would make the next
		// case's begin fail. A new manager for each case keeps them independent.
		CMaterialRendererManager fresh(&driver);
		LogCapture log;
		EXPECT_FALSE(c.call(fresh));
		EXPECT_TRUE(log.contains(c.message, ELL_ERROR)) << log.text();
	}
}

TEST_F(MaterialFixture, BindingChecksTheShaderParameter)
{
	// Index 0 is a texture and index 1 an array of three floats; the cases below refer to them by
	// these indices.
	auto s = shader(1, {{"tex", ESPT_TEXTURE, ESPVT_SAMPLER2D, 1, 0}, {"arr", ESPT_CONSTANT, ESPVT_FLOAT, 3}});
	manager().beginMaterialRenderer("checks", true);
	manager().beginTechnique("t", true);
	manager().addRenderPass(s, {});
	const auto t = manager().endTechnique(false, 0);
	const auto f = manager().addParameterInternal(core::SSharedString("f"), ESPT_CONSTANT, ESPVT_FLOAT, 1, true);
	// Has the same array size as "arr", so that the value type is what differs when the two are
	// bound.
	const auto i = manager().addParameterInternal(core::SSharedString("i"), ESPT_CONSTANT, ESPVT_INT2, 3, true);
	// Each row is chosen to meet one particular check: pass 1 of a one-pass technique, index 7 of
	// two parameters, a float against a texture, one element against three, and INT2 against FLOAT
	// with equal sizes.
	struct SCase
	{
		Manager::STemporaryID parameter;
		std::uint8_t pass;
		std::uint16_t index;
		const char* message;
	} cases[] = {
		{f, 1, 0, "invalid pass"},
		{f, 0, 7, "invalid shader parameter id"},
		{f, 0, 0, "texture parameter type mismatch"},
		{f, 0, 1, "parameter array size mismatch"},
		{i, 0, 1, "parameter value type mismatch"},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.message);
		LogCapture log;
		EXPECT_FALSE(manager().bindParameter(c.parameter, ESPT_CONSTANT, t, c.pass, c.index, ESS_PRIMARY));
		EXPECT_TRUE(log.contains(c.message, ELL_ERROR)) << log.text();
	}
	LogCapture log;
	// "f" was declared as a constant, so asking for it as a colour is refused. The array sizes 1
	// and 3 differ here too, yet the subtype has to be reported.
	EXPECT_FALSE(manager().bindParameter(f, ESPT_COLOR, t, 0, 1, ESS_PRIMARY));
	EXPECT_TRUE(log.contains("invalid subtype", ELL_ERROR)) << log.text();
	// Closes the renderer that the refused bindings left under construction.
	manager().endMaterialRenderer();
}
