#include "lumora/collada/DefaultEffectsReader.h"

#include <cstring>
#include <string>

#include "lumora/os/Printer.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CGLSLShaderManager.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace collada
{

namespace
{
using namespace video;

unsigned int TotalConstructed = 0;
std::uint16_t NextShaderId = 0x4000; // away from the ids the shader managers hand out

enum : unsigned
{
	BLEND = 0x1,
	ADDITIVE = 0x2,
	NO_DEPTH = 0x4,
	NO_CULLING = 0x8,
	TEXTURE = 0x10,
	TWO_TEXTURES = 0x20,
	CUBE_MAP = 0x40,
	MATERIAL_COLOR = 0x80,
	FORCE_COMMIT = 0x100
};

struct SBuiltInEffect
{
	const char* name;
	unsigned flags;
};

const SBuiltInEffect kEffects[] = {
	{"Unlit Non Textured", 0},
	{"Unlit Non Textured Blend", BLEND},
	{"Unlit Non Textured Blend Material Color", BLEND | MATERIAL_COLOR},
	{"Unlit Non Textured No Depth", NO_DEPTH},
	{"Unlit Non Textured Blend No Depth", BLEND | NO_DEPTH},
	{"Unlit Textured Blend", BLEND | TEXTURE},
	{"Unlit Textured Blend No Depth", BLEND | TEXTURE | NO_DEPTH},
	{"Unlit Textured Additive Blend No Depth No Culling", BLEND | ADDITIVE | TEXTURE | NO_DEPTH | NO_CULLING},
	{"Unlit Textured Blend Texture Alpha No Culling", BLEND | TEXTURE | NO_CULLING},
	{"Unlit Textured Blend Texture Alpha No Culling No Depth", BLEND | TEXTURE | NO_CULLING | NO_DEPTH},
	{"Unlit Textured No Depth", TEXTURE | NO_DEPTH},
	{"Unlit Cube Map No Depth", TEXTURE | CUBE_MAP | NO_DEPTH},
	{"Unlit Textured Blend Color Filter", BLEND | TEXTURE | MATERIAL_COLOR},
	{"Unlit Multi Textured Blend", BLEND | TEXTURE | TWO_TEXTURES},
	{"Unlit Two Texture Lerp No Matrices", TEXTURE | TWO_TEXTURES},
	{"Force Commit Texture", FORCE_COMMIT},
};

// A shader describing only the parameters an effect binds: samplers and a diffuse colour.
class CEffectShader : public CNullShader
{
public:
	CEffectShader(IVideoDriver* driver, const char* name) : CNullShader(NextShaderId++, name, driver) {}

	void addParameter(const char* name, E_SHADER_PARAMETER_TYPE type, E_SHADER_PARAMETER_VALUE_TYPE valueType,
					  std::uint8_t subId)
	{
		SShaderParameterDef& def = Defs[Stages[0].Count];
		def.Name = core::SSharedString(name);
		def.Type = type;
		def.ValueType = valueType;
		def.SubID = subId;
		def.ArraySize = 1;
		Stages[0].Parameters = Defs;
		++Stages[0].Count;
	}

private:
	SShaderParameterDef Defs[3];
};

video::detail::renderpass::SRenderState renderStateOf(unsigned flags)
{
	video::detail::renderpass::SRenderState state;
	if (flags & BLEND)
	{
		state.BlendEnable = 1;
		state.BlendSrcFactor = EBF_SRC_ALPHA;
		state.BlendDstFactor = (flags & ADDITIVE) ? EBF_ONE : EBF_ONE_MINUS_SRC_ALPHA;
	}
	if (flags & NO_DEPTH)
	{
		state.DepthTestEnable = 0;
		state.DepthMask = 0;
	}
	state.CullFaceEnable = (flags & NO_CULLING) ? 0 : 1;
	return state;
}

// The fixed-function drivers draw with their own shaders: unlit, with one texture unit per texture
// the effect samples.
bool isFixedFunction(IVideoDriver* driver)
{
	return driver->getShaderManager() != nullptr && driver->getShaderManager()->asFixedGLShaderManager() != nullptr;
}

boost::intrusive_ptr<const IShader> fixedShaderOf(IVideoDriver* driver, std::uint8_t units, bool writesNothing = false)
{
	SFixedGLShaderFragmentState fragment;
	fragment.setActiveUnitCount(units);
	if (writesNothing)
	{
		// Every fragment fails, whatever buffers the bound target has; clears are not affected.
		fragment.setAlphaTestEnable(true);
		fragment.setAlphaFunc(ECF_NEVER);
	}
	// Corner colours of 2D rectangles and lines blend across them.
	SFixedGLShaderVertexState vertex;
	vertex.setShadeModel(ESM_SMOOTH);
	return driver->getShaderManager()->asFixedGLShaderManager()->createShader(nullptr, vertex, fragment);
}

CGLSLShaderManager* glslShadersOf(IVideoDriver* driver)
{
	return driver->getShaderManager() != nullptr ? driver->getShaderManager()->asGLSLShaderManager() : nullptr;
}

// The programmable drivers draw with one GLSL ES 1.00 program, its fragment stage chosen by
// defines: vertex colour, times the textures and the material colour the effect has.
const char* const kEffectVertex = "attribute highp vec4 Vertex;\n"
								  "attribute mediump vec2 TexCoord0;\n"
								  "attribute lowp vec4 Color;\n"
								  "uniform highp mat4 WorldViewProjectionMatrix;\n"
								  "varying mediump vec2 vTexCoord;\n"
								  "varying lowp vec4 vColor;\n"
								  "void main()\n"
								  "{\n"
								  "    vTexCoord = TexCoord0;\n"
								  "    vColor = Color;\n"
								  "    gl_Position = WorldViewProjectionMatrix * Vertex;\n"
								  "}\n";
const char* const kEffectFragment = "precision mediump float;\n"
									"varying mediump vec2 vTexCoord;\n"
									"varying lowp vec4 vColor;\n"
									"#if defined(CUBE_MAP)\n"
									"uniform samplerCube Texture0;\n"
									"#elif defined(TEXTURE)\n"
									"uniform sampler2D Texture0;\n"
									"#endif\n"
									"#ifdef TWO_TEXTURES\n"
									"uniform sampler2D Texture1;\n"
									"#endif\n"
									"#ifdef MATERIAL_COLOR\n"
									"uniform vec4 DiffuseColor;\n"
									"#endif\n"
									"void main()\n"
									"{\n"
									"    vec4 color = vColor;\n"
									"#if defined(CUBE_MAP)\n"
									"    color *= textureCube(Texture0, vec3(vTexCoord * 2.0 - 1.0, 1.0));\n"
									"#elif defined(LERP)\n"
									"    vec4 second = texture2D(Texture1, vTexCoord);\n"
									"    color *= mix(texture2D(Texture0, vTexCoord), second, second.a);\n"
									"#elif defined(TEXTURE)\n"
									"    color *= texture2D(Texture0, vTexCoord);\n"
									"#endif\n"
									"#if defined(TWO_TEXTURES) && !defined(LERP)\n"
									"    color *= texture2D(Texture1, vTexCoord);\n"
									"#endif\n"
									"#ifdef MATERIAL_COLOR\n"
									"    color *= DiffuseColor;\n"
									"#endif\n"
									"    gl_FragColor = color;\n"
									"}\n";

boost::intrusive_ptr<const IShader> glslShaderOf(CGLSLShaderManager& shaders, const char* name, unsigned flags,
												 bool lerp, const char* samplerName = nullptr)
{
	std::string defines;
	if (samplerName != nullptr)
		defines += std::string("#define Texture0 ") + samplerName + "\n";
	if (flags & TEXTURE)
		defines += "#define TEXTURE\n";
	if (flags & TWO_TEXTURES)
		defines += "#define TWO_TEXTURES\n";
	if (flags & CUBE_MAP)
		defines += "#define CUBE_MAP\n";
	if (flags & MATERIAL_COLOR)
		defines += "#define MATERIAL_COLOR\n";
	if (lerp)
		defines += "#define LERP\n";
	return shaders.createShader(name, kEffectVertex, "", kEffectFragment, defines.c_str());
}

boost::intrusive_ptr<const IShader> shaderOf(IVideoDriver* driver, const SBuiltInEffect& effect)
{
	if (isFixedFunction(driver))
		return fixedShaderOf(driver, (effect.flags & TWO_TEXTURES) ? 2 : ((effect.flags & TEXTURE) ? 1 : 0));
	if (CGLSLShaderManager* glsl = glslShadersOf(driver))
		return glslShaderOf(*glsl, effect.name, effect.flags, std::strstr(effect.name, "Lerp") != nullptr);
	CEffectShader* shader = new CEffectShader(driver, effect.name);
	if (effect.flags & TEXTURE)
		shader->addParameter("Texture0", ESPT_TEXTURE, (effect.flags & CUBE_MAP) ? ESPVT_SAMPLERCUBE : ESPVT_SAMPLER2D, 0);
	if (effect.flags & TWO_TEXTURES)
		shader->addParameter("Texture1", ESPT_TEXTURE, ESPVT_SAMPLER2D, 1);
	if (effect.flags & MATERIAL_COLOR)
		shader->addParameter("DiffuseColor", ESPT_DIFFUSE_COLOR, ESPVT_COLORF, 255);
	return boost::intrusive_ptr<const IShader>(shader);
}

// One technique per texture type, each sampling one texture of that type: the parameters are
// declared in type order, so the parameter id of a type is the type. The point it draws must
// leave the bound target as it was: at the eye it is as large as GL allows (the driver's point
// attenuation), so on the fixed pipeline it is drawn with an alpha test that passes nothing.
void buildForceCommit(CMaterialRendererManager& manager, IVideoDriver* driver)
{
	static const char* const kTechniques[] = {"Texture2D", "Texture3D", "TextureCube", "TextureRectangle"};
	if (isFixedFunction(driver))
	{
		// The fixed pipeline samples 2D textures only: declared first, its sampler takes id 0.
		manager.addParameterInternal(core::SSharedString("Texture0"), ESPT_TEXTURE, ESPVT_SAMPLER2D, 1, false);
		for (std::uint8_t type = 0; type < 4; ++type)
		{
			manager.beginTechnique(kTechniques[type], true);
			manager.addRenderPass(fixedShaderOf(driver, type == 0 ? 1 : 0, true), renderStateOf(NO_DEPTH | NO_CULLING));
			manager.endTechnique(true, 0);
		}
		return;
	}
	if (CGLSLShaderManager* glsl = glslShadersOf(driver))
	{
		// GLSL ES 1.00 samples 2D and cube textures: the other types are drawn with a 2D sampler,
		// which is enough to upload them. Each sampler is named after its technique.
		static const char* const kPrograms[] = {"Force Commit Texture2D", "Force Commit Texture3D",
												"Force Commit TextureCube", "Force Commit TextureRectangle"};
		for (std::uint8_t type = 0; type < 4; ++type)
		{
			manager.beginTechnique(kTechniques[type], true);
			manager.addRenderPass(glslShaderOf(*glsl, kPrograms[type], type == 2 ? (TEXTURE | CUBE_MAP) : TEXTURE, false,
											   kTechniques[type]),
								  renderStateOf(NO_DEPTH | NO_CULLING));
			manager.endTechnique(true, 0);
		}
		return;
	}
	for (std::uint8_t type = 0; type < 4; ++type)
	{
		CEffectShader* shader = new CEffectShader(driver, "Force Commit Texture");
		shader->addParameter(kTechniques[type], ESPT_TEXTURE,
							 static_cast<E_SHADER_PARAMETER_VALUE_TYPE>(ESPVT_SAMPLER2D + type), static_cast<std::uint8_t>(0));
		const boost::intrusive_ptr<const IShader> held(shader);
		manager.beginTechnique(kTechniques[type], true);
		manager.addRenderPass(held, renderStateOf(NO_DEPTH | NO_CULLING));
		manager.endTechnique(true, 0);
	}
}

boost::intrusive_ptr<CMaterialRenderer> constructEffect(IVideoDriver* driver, const char* fileName, const char* effectName)
{
	if (!driver || !effectName || !driver->getMaterialRendererManager())
		return nullptr;
	const SBuiltInEffect* effect = nullptr;
	for (const SBuiltInEffect& e : kEffects)
		if (std::strcmp(e.name, effectName) == 0)
			effect = &e;
	if (!effect)
	{
		os::Printer::log("Effect not found in", fileName, ELL_ERROR);
		return nullptr;
	}
	CMaterialRendererManager& manager = *driver->getMaterialRendererManager();
	if (manager.beginMaterialRenderer(effect->name, true))
	{
		if (effect->flags & FORCE_COMMIT)
			buildForceCommit(manager, driver);
		else
		{
			manager.beginTechnique("Default", true);
			manager.addRenderPass(shaderOf(driver, *effect), renderStateOf(effect->flags));
			manager.endTechnique(true, 0);
		}
		++TotalConstructed;
	}
	return manager.getMaterialRenderer(manager.endMaterialRenderer());
}
} // namespace

unsigned int getBuiltEffectCount() { return TotalConstructed; }

void readEffectsOfFile(IVideoDriver* driver, const char* fileName, const char* const* effectNames, std::size_t count,
					   boost::intrusive_ptr<CMaterialRenderer>* renderers)
{
	for (std::size_t i = 0; i < count; ++i)
		renderers[i] = constructEffect(driver, fileName, effectNames[i]);
}

} // namespace collada
} // namespace lumora
