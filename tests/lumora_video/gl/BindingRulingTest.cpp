// A binding of another subtype retypes the parameter of the interned shader itself, so every
// renderer over that shader sees the refined type; a later renderer that would refine it
// otherwise is refused.
#include "fixtures/LogCapture.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CLight.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

// Renderer A is built and drawn first, then B tries its bindings over the same shader object, and
// A is drawn again. The order matters: A's first binding decides the type that B's rows are judged
// against.
TEST_F(GLDriverTest, ARefinedShaderParameterTypeHoldsForEveryRendererOverTheShader)
{
	SFixedGLShaderVertexState v;
	v.setLightCount(1);
	auto lit = shader(v, plain());
	const std::uint16_t diffuse = lit->getParameterID("Diffuse Color", ESS_PRIMARY);
	const std::uint16_t ambient = lit->getParameterID("Ambient Color", ESS_PRIMARY);
	// 0xFFFF is the id of a name that was not found. The test has to stop here, because the id is
	// used as an array index on the next line.
	ASSERT_NE(diffuse, 0xFFFF);
	ASSERT_EQ(lit->getParameters(ESS_PRIMARY)[diffuse].Type, ESPT_DIFFUSE_COLOR);
	auto& m = *Driver->getMaterialRendererManager();
	// Adds a parameter to whichever renderer the manager has open, so a call belongs between
	// beginMaterialRenderer and endMaterialRenderer.
	auto declare = [&](const char* name, E_SHADER_PARAMETER_TYPE type) {
		return m.addParameterInternal(core::SSharedString(name), type, ESPVT_COLOR, 1, true);
	};

	// Renderer A binds its ambient colour to the shader's diffuse colour, and to its ambient.
	m.beginMaterialRenderer("A", true);
	m.beginTechnique("t", true);
	m.addRenderPass(lit, {});
	auto technique = m.endTechnique(false, 0);
	const auto tint = declare("tint", ESPT_AMBIENT_COLOR);
	// This call changes the shader parameter's type from diffuse to ambient. One renderer
	// parameter feeds two shader parameters here, so a single value set on the material reaches
	// both.
	EXPECT_TRUE(m.bindParameter(tint, ESPT_AMBIENT_COLOR, technique, 0, diffuse, ESS_PRIMARY));
	EXPECT_TRUE(m.bindParameter(tint, ESPT_AMBIENT_COLOR, technique, 0, ambient, ESS_PRIMARY));
	// Specular and emission are bound so that the material can set them to black below. Left
	// alone, they could add to the lit colour and hide what the ambient value contributes.
	EXPECT_TRUE(m.bindParameter(declare("specular", ESPT_SPECULAR_COLOR), ESPT_SPECULAR_COLOR, technique, 0,
								lit->getParameterID("Specular Color", ESS_PRIMARY), ESS_PRIMARY));
	EXPECT_TRUE(m.bindParameter(declare("emission", ESPT_EMISSION_COLOR), ESPT_EMISSION_COLOR, technique, 0,
								lit->getParameterID("Emsission Color", ESS_PRIMARY), ESS_PRIMARY));
	auto a = material(m.getMaterialRenderer(m.endMaterialRenderer()));
	ASSERT_TRUE(a);
	EXPECT_EQ(lit->getParameters(ESS_PRIMARY)[diffuse].Type, ESPT_AMBIENT_COLOR) << "the manager's shader itself";
	const CMaterialRenderer& ra = *a->getMaterialRenderer();
	a->setParameter(ra.getParameterID("tint"), 0, SColor(200, 100, 50, 255));
	a->setParameter(ra.getParameterID("specular"), 0, SColor(0, 0, 0, 255));
	a->setParameter(ra.getParameterID("emission"), 0, SColor(0, 0, 0, 255));

	// The light is ambient only, so the pixel is the material ambient.
	boost::intrusive_ptr<CLight> light = CLight::allocate();
	light->type = ELT_DIRECTIONAL;
	light->ambientColor = SColorf(1, 1, 1, 1);
	light->diffuseColor = SColorf(0, 0, 0, 1);
	light->specularColor = SColorf(0, 0, 0, 1);
	Driver->addDynamicLight(light);
	// With the scene ambient black, the lit sum is 1 times the material ambient plus zeros, which
	// is why the pixel can be compared with 200, 100, 50 directly.
	Driver->getGlobalMaterialParameterManager()->setParameter(Driver->getSceneAmbientLightId(), 0, SColorf(0, 0, 0, 1));
	auto set = streams(quad(0, 0, 64, 64), 1u << EVA_NORMAL);
	auto drawA = [&] {
		clear();
		use(a);
		draw(set, strip(4));
		return pixel(32, 32);
	};
	const auto before = drawA();
	EXPECT_TRUE(nearColor(before, 200, 100, 50, 2)) << "A's value reaches GL as the material ambient";

	// Renderer B over the same interned shader.
	struct SRow
	{
		const char* name;
		E_SHADER_PARAMETER_TYPE type;
		std::uint16_t shaderParameter;
		bool accepted;
	};
	const std::uint16_t position = lit->getParameterID("Light Position [0]", ESS_PRIMARY);
	// The rows run in this order against one shared shader, and a refused row must leave its type
	// alone. The third row can therefore still match the ambient type after two refusals.
	const SRow rows[] = {
		{"as diffuse (the shader parameter's first type)", ESPT_DIFFUSE_COLOR, diffuse, false},
		{"as specular", ESPT_SPECULAR_COLOR, diffuse, false},
		{"as ambient (the refined type)", ESPT_AMBIENT_COLOR, diffuse, true},
		// "Light Position [0]" is not a name the vocabulary knows: it is never retyped.
		{"a light position as a light direction", ESPT_LIGHT_DIRECTION, position, false},
		{"a light position as a light position", ESPT_LIGHT_POSITION, position, true},
	};
	m.beginMaterialRenderer("B", true);
	m.beginTechnique("t", true);
	m.addRenderPass(lit, {});
	technique = m.endTechnique(false, 0);
	for (const SRow& row : rows)
	{
		SCOPED_TRACE(row.name);
		LogCapture log(ELL_ERROR);
		// A single light value such as the position is bound from a parameter that holds a whole
		// light, so these rows declare ESPT_LIGHT. The colour rows declare the same type that they
		// bind.
		const bool light = row.type >= ESPT_LIGHT_POSITION && row.type <= ESPT_LIGHT_SPOT_CUTOFF;
		const auto parameter = light ? m.addParameterInternal(core::SSharedString(row.name), ESPT_LIGHT, ESPVT_LIGHT, 1, true)
									 : declare(row.name, row.type);
		EXPECT_EQ(m.bindParameter(parameter, row.type, technique, 0, row.shaderParameter, ESS_PRIMARY), row.accepted);
		// The error must appear exactly when the binding is refused, so an accepted row also
		// proves that no mismatch was logged.
		EXPECT_EQ(log.contains("subtype mismatch with shader parameter type"), !row.accepted) << log.text();
	}
	EXPECT_EQ(lit->getParameters(ESS_PRIMARY)[diffuse].Type, ESPT_AMBIENT_COLOR);
	EXPECT_EQ(lit->getParameters(ESS_PRIMARY)[position].Type, ESPT_LIGHT_POSITION);
	auto b = m.getMaterialRenderer(m.endMaterialRenderer());
	ASSERT_TRUE(b);
	EXPECT_EQ(b->getParameterID("as diffuse (the shader parameter's first type)"), 0xFFFF) << "nothing of it bound";
	EXPECT_EQ(b->getParameterID("as specular"), 0xFFFF);
	EXPECT_NE(b->getParameterID("as ambient (the refined type)"), 0xFFFF);

	// No tolerance is used: both draws send the same values through the same shader, so a
	// difference would mean that B had changed it.
	EXPECT_EQ(drawA(), before) << "A draws the same after B's attempts";
}
