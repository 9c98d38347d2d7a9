// The bodies of CFixedGLDriver<Driver>, included by the final driver's source, which instantiates
// them.
#ifndef LUMORA_VIDEO_DETAIL_CFIXEDGLDRIVER_IMPL_H
#define LUMORA_VIDEO_DETAIL_CFIXEDGLDRIVER_IMPL_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "lumora/video/CFixedGLDriver.h"
#include "lumora/video/CFixedGLShader.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CLight.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ELightType.h"
#include "lumora/video/SoftwareGeneration.h"
#include "lumora/video/detail/CCommonGLDriver_impl.h"

namespace lumora
{
namespace video
{
namespace detail
{
namespace fixedgl
{
// Lookup tables from the engine's enum values to GL constants. The position of an entry is the
// enum value, so reordering an entry here, or an enumerator there, silently sends the wrong
// constant. The tables do no range check of their own.
const GLenum RenderHints[3] = {GL_FASTEST, GL_NICEST, GL_DONT_CARE};
// Entry 0 belongs to EFM_NONE and is no GL mode. Both users test for EFM_NONE first and disable
// fog or skip the call, so the 0 is not sent.
const GLenum FogModes[4] = {0, GL_LINEAR, GL_EXP, GL_EXP2};
const GLenum EnvModes[6] = {GL_MODULATE, GL_REPLACE, GL_DECAL, GL_BLEND, GL_ADD, GL_COMBINE};
// The dot product must stay last: alpha modes are tested with "< ETCM_DOT3_RGB", which accepts
// exactly the entries before it.
const GLenum CombineModes[7] = {GL_MODULATE, GL_REPLACE, GL_ADD, GL_ADD_SIGNED, GL_INTERPOLATE, GL_SUBTRACT,
								GL_DOT3_RGB};
const GLenum CombineSources[4] = {GL_TEXTURE, GL_CONSTANT, GL_PREVIOUS, GL_PRIMARY_COLOR};
// The two colour operands come before the two alpha operands. The check ">= ETCO_SRC_ALPHA" for
// alpha operands rests on this order, because GL takes only the alpha kinds there.
const GLenum CombineOperands[4] = {GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
// These four tables are indexed by the combiner argument, 0 to 2, and not by an enum: argument 1
// of the RGB combiner has its source in GL_SRC1_RGB and its operand in GL_OPERAND1_RGB.
const GLenum SourceRGB[3] = {GL_SRC0_RGB, GL_SRC1_RGB, GL_SRC2_RGB};
const GLenum SourceAlpha[3] = {GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_SRC2_ALPHA};
const GLenum OperandRGB[3] = {GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB};
const GLenum OperandAlpha[3] = {GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA};

// Writes the channels in the order red, green, blue, alpha, which is what the GL calls taking a
// float vector expect, whatever the byte order inside the packed colour.
inline void toFloats(SColor c, float (&out)[4])
{
	out[0] = commongl::channel(c.getRed());
	out[1] = commongl::channel(c.getGreen());
	out[2] = commongl::channel(c.getBlue());
	out[3] = commongl::channel(c.getAlpha());
}

// A float channel as a byte: clamped to 0..255 (values above 1.0 must not wrap around).
inline std::uint32_t toByte(float value)
{
	const float scaled = value * 255.0f;
	// The negated test also catches NaN, for which every comparison is false. It becomes 0 here
	// and never reaches the cast, where converting it to an integer would be undefined.
	if (!(scaled > 0.0f))
		return 0;
	// The cast truncates and does not round: 0.5 scales to 127.5 and becomes 127, while 1.0 and
	// everything above it give 255.
	return scaled >= 255.0f ? 255u : static_cast<std::uint32_t>(scaled);
}

//! A colour value of a parameter (packed bytes, or 3 or 4 floats) as packed bytes.
inline bool readColor(std::uint8_t valueType, const std::uint8_t* at, SColor& out)
{
	// Alpha starts at 1, so a three-float colour, which overwrites only the first three elements,
	// comes out opaque.
	float f[4] = {0, 0, 0, 1};
	switch (valueType)
	{
	// The value is copied bytewise because it sits at a byte offset in a parameter block, so its
	// alignment for a wider type is not guaranteed by the pointer.
	case ESPVT_COLOR: std::memcpy(&out.color, at, 4); return true;
	case ESPVT_COLORF:
	case ESPVT_FLOAT4: std::memcpy(f, at, 16); break;
	case ESPVT_FLOAT3: std::memcpy(f, at, 12); break;
	// Other value types leave the output untouched and return false. Callers then skip the
	// parameter, and the GL state and its record stay as they were.
	default: return false;
	}
	out = SColor(toByte(f[0]), toByte(f[1]), toByte(f[2]), toByte(f[3]));
	return true;
}

// GL accepts just these three values for the RGB and alpha scale of a combiner. Exact comparison
// is right here, since all three are exactly representable as floats.
inline bool validScale(float scale) { return scale == 1.0f || scale == 2.0f || scale == 4.0f; }

// Used for positions, texture coordinates and normals. A type that fails here makes setupArrays
// refuse the stream before a GL pointer call can raise an error.
inline bool isVertexPointerType(GLenum type) { return type == GL_BYTE || type == GL_SHORT || type == GL_FLOAT; }
inline bool isColorPointerType(GLenum type) { return type == GL_UNSIGNED_BYTE || type == GL_FLOAT; }

// Turns a vertex value type into its GL type, or 0 when it lies beyond the table. Neither pointer
// type check above accepts 0, so an unknown type ends as a refused stream.
inline GLenum glType(std::uint32_t valueType)
{
	return valueType < std::size(CFixedGLProcSet::VertexValueTypes) ? CFixedGLProcSet::VertexValueTypes[valueType] : 0;
}

// The light's matrix, or a shared identity when the light has none. The result is a reference to
// the light's own matrix where there is one, so it is meant for use at once and not for keeping.
inline const core::CMatrix4<float>& transformationOf(const CLight& light)
{
	static const core::CMatrix4<float> identity;
	return light.transformationSource.matrix != nullptr ? *light.transformationSource.matrix : identity;
}

//! The scale and offset of a dequantisation pair as a matrix.
inline core::CMatrix4<float> scaleOffset(const core::vector3d<float>& scale, const core::vector3d<float>& offset)
{
	// The scale lies on the diagonal and the offset in elements 12 to 14, GL's translation column.
	// A stored x of 100 with scale 0.5 and offset 10 becomes 60.
	const float m[16] = {scale.X, 0, 0, 0, 0, scale.Y, 0, 0, 0, 0, scale.Z, 0, offset.X, offset.Y, offset.Z, 1};
	return core::CMatrix4<float>(m, false);
}
} // namespace fixedgl
} // namespace detail

// Adapter that lets commitCurrentMaterialParametersAux read a material's own parameters. It offers
// the same three functions as SGlobalSource, which is all the template asks of a source. It holds
// a reference, so it must not outlive the material.
template <class Driver>
struct CFixedGLDriver<Driver>::SMaterialSource
{
	const CMaterial& Material;
	const SShaderParameterDef* definition(std::uint16_t id) const
	{
		// An id past the end yields null, which the commit loop takes as "skip this binding".
		return id < Material.getParameterDefinitionCount() ? &Material.getParameterDefinitions()[id] : nullptr;
	}
	const std::uint8_t* values() const { return Material.getParameterValues(); }
	std::uint32_t valueSize() const { return Material.getMaterialRenderer()->getValueSize(); }
};

// The counterpart of SMaterialSource for the global parameters. Ids are looked up in the manager,
// so the same binding loop serves both kinds.
template <class Driver>
struct CFixedGLDriver<Driver>::SGlobalSource
{
	const CGlobalMaterialParameterManager& Globals;
	const SShaderParameterDef* definition(std::uint16_t id) const
	{
		// A definition with an empty name stands for no parameter and is reported as null, just as
		// an out-of-range id is for a material.
		const SShaderParameterDef& def = Globals.getParameterDef(id);
		return def.Name.empty() ? nullptr : &def;
	}
	const std::uint8_t* values() const { return Globals.getValues(); }
	std::uint32_t valueSize() const { return Globals.getValuesSize(); }
};

template <class Driver>
CFixedGLDriver<Driver>::CFixedGLDriver(IDevice* device, IShaderManager* shaderManager, const CFixedGLProcSet& procs)
	: Base(device, shaderManager, procs)
{
}

template <class Driver>
CFixedGLDriver<Driver>::~CFixedGLDriver() = default;

// Undoes the matrix pushes that commitMatrices reported for this draw. Bit 0 stands for the
// model-view matrix and bit 1 + unit for that unit's texture matrix, so a value of 5 means
// model-view and unit 1.
template <class Driver>
CFixedGLDriver<Driver>::SDrawSetup::~SDrawSetup()
{
	const CFixedGLProcSet& gl = Owner.GL;
	bool popped = false;
	// The texture matrices go first and need no glMatrixMode call: commitMatrices leaves GL in
	// texture mode whenever it pushed one. Each unit has its own matrix stack, so the unit must be
	// selected before its pop.
	for (std::uint32_t unit = 0; unit < 4; ++unit)
		if (Pushed & (2u << unit))
		{
			Owner.selectTextureUnit(static_cast<std::int32_t>(unit));
			gl.glPopMatrix();
			popped = true;
		}
	// Back to model-view mode before the pop below. Without this the pop would hit a texture
	// stack, and the next draw would load its model-view matrix into a texture unit.
	if (popped)
		gl.glMatrixMode(GL_MODELVIEW);
	if (Pushed & 1u)
		gl.glPopMatrix();
}

// --- start-up, matrices, restore ---------------------------------------------------------------

template <class Driver>
bool CFixedGLDriver<Driver>::driverInit(const core::dimension2d<int>& screenSize)
{
	const CFixedGLProcSet& gl = this->GL;
	bool ambient = false;
	// Recorded scene ambient counts as zero when each component is within 1e-6 of it. Otherwise
	// the record and GL are both set to zero, alpha included, so that the two agree.
	for (float component : Shadow.SceneAmbient)
		ambient = ambient || std::fabs(component) > 1e-6f;
	if (ambient)
	{
		std::fill(std::begin(Shadow.SceneAmbient), std::end(Shadow.SceneAmbient), 0.0f);
		gl.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, Shadow.SceneAmbient);
	}
	gl.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
	// Nothing has been loaded into GL yet, so the first draw must send view, world and projection
	// whatever their values are.
	markMatricesDirty();
	this->RenderMode = 2;
	// The vertex array stays on for the driver's life.
	gl.glEnableClientState(GL_VERTEX_ARRAY);
	// Model-view is the resting matrix mode. Code that switches to another mode returns to this
	// one, except while texture matrices are pushed for a draw.
	gl.glMatrixMode(GL_MODELVIEW);
	GLint planes = 0;
	gl.glGetIntegerv(GL_MAX_CLIP_PLANES, &planes);
	// Caps the number of planes used at 6 even if GL offers more, and turns a negative answer into
	// 0. Later loops over the recorded plane states run up to this limit.
	MaxUserClipPlanes = static_cast<std::uint32_t>(std::clamp<GLint>(planes, 0, 6));
	const GLfloat attenuation[4] = {0.0f, 0.0f, 10.01f, 0.0f};
	gl.glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, attenuation);
	gl.glPointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, 60.0f);
	// No unit's texture matrix is known to be identity yet. A cleared bit makes the next identity
	// request load the matrix, where a set bit would skip it.
	TextureMatrixIdentity = 0;
	return true;
}

// Stores a matrix and marks it dirty. GL sees it later, when commitMatrices runs for the next
// draw. States other than view, projection and world are ignored.
template <class Driver>
void CFixedGLDriver<Driver>::setTransform(E_TRANSFORMATION_STATE state, const core::CMatrix4<float>& matrix)
{
	switch (state)
	{
	case ETS_VIEW:
	case ETS_PROJECTION:
		// Draws still waiting in a batch were issued under the old view or projection, so they
		// must go out before the stored matrix is overwritten.
		this->flush();
		this->Transforms[state] = matrix;
		MatrixDirty |= state == ETS_VIEW ? EMD_VIEW : EMD_PROJECTION;
		break;
	case ETS_WORLD:
		// The world changes with every batched draw: no flush.
		this->Transforms[ETS_WORLD] = matrix;
		MatrixDirty |= EMD_WORLD;
		break;
	default: break;
	}
}

// Sends one light's whole record unconditionally, as is needed when GL's own values are unknown.
// GL transforms position and spot direction by the model-view matrix current at the call, so the
// caller must choose that matrix first.
template <class Driver>
void CFixedGLDriver<Driver>::sendLight(std::uint32_t index)
{
	const CFixedGLProcSet& gl = this->GL;
	const SLightState& light = Shadow.Lights[index];
	const GLenum id = GL_LIGHT0 + index;
	gl.glLightfv(id, GL_POSITION, light.Position);
	gl.glLightfv(id, GL_SPOT_DIRECTION, light.SpotDirection);
	gl.glLightfv(id, GL_AMBIENT, light.Ambient);
	gl.glLightfv(id, GL_DIFFUSE, light.Diffuse);
	gl.glLightfv(id, GL_SPECULAR, light.Specular);
	gl.glLightf(id, GL_CONSTANT_ATTENUATION, light.ConstantAttenuation);
	gl.glLightf(id, GL_LINEAR_ATTENUATION, light.LinearAttenuation);
	gl.glLightf(id, GL_QUADRATIC_ATTENUATION, light.QuadraticAttenuation);
	gl.glLightf(id, GL_SPOT_EXPONENT, light.SpotExponent);
	gl.glLightf(id, GL_SPOT_CUTOFF, light.SpotCutoff);
}

// Makes GL match the recorded state again after other code has used the context. The usual commits
// send only differences from the record, so any value left unsent here could stay wrong until it
// next changes. Where other code's effect is not tracked, the record is reset to "unknown"
// instead.
template <class Driver>
void CFixedGLDriver<Driver>::restoreShadowState()
{
	const CFixedGLProcSet& gl = this->GL;
	// The light records cover 8 lights, and the hardware may offer fewer. Every light up to the
	// limit is set explicitly on or off, since other code may have left any of them enabled.
	const std::uint32_t lightLimit = std::min<std::uint32_t>(this->HardwareLightCount, 8);
	this->enable(GL_LIGHTING, Shadow.LightingEnable);
	for (std::uint32_t i = 0; i < lightLimit; ++i)
		this->enable(GL_LIGHT0 + i, i < Shadow.EnabledLights);
	gl.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, Shadow.SceneAmbient);
	gl.glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, Shadow.LightModelTwoSide ? 1.0f : 0.0f);
	this->enable(GL_NORMALIZE, Shadow.NormalizeEnable);
	this->enable(GL_COLOR_MATERIAL, Shadow.ColorMaterialEnable);
	gl.glShadeModel(Shadow.ShadeModel == ESM_FLAT ? GL_FLAT : GL_SMOOTH);
	this->enable(GL_FOG, Shadow.FogEnable);
	// With no fog mode recorded there is no GL constant to send. Fog is already disabled by then,
	// so the mode GL holds has no effect.
	if (Shadow.FogMode != EFM_NONE && Shadow.FogMode < 4)
		gl.glFogf(GL_FOG_MODE, static_cast<GLfloat>(detail::fixedgl::FogModes[Shadow.FogMode]));
	gl.glHint(GL_FOG_HINT, detail::fixedgl::RenderHints[std::min<std::uint32_t>(Shadow.FogHint, 2)]);
	gl.glFogf(GL_FOG_START, Shadow.FogStart);
	gl.glFogf(GL_FOG_END, Shadow.FogEnd);
	gl.glFogf(GL_FOG_DENSITY, Shadow.FogDensity);
	// Every other recorded value is GL state too: lights, material, fog colour.
	float color[4];
	detail::fixedgl::toFloats(Shadow.FogColor, color);
	gl.glFogfv(GL_FOG_COLOR, color);
	// The recorded light positions are sent under an identity matrix, so GL takes them as they
	// stand. Otherwise whatever model-view matrix the other code left would be applied to them.
	gl.glMatrixMode(GL_MODELVIEW);
	gl.glLoadIdentity();
	for (std::uint32_t i = 0; i < lightLimit; ++i)
		sendLight(i);
	sendMaterialColor(GL_AMBIENT, Shadow.MaterialAmbient);
	sendMaterialColor(GL_DIFFUSE, Shadow.MaterialDiffuse);
	sendMaterialColor(GL_SPECULAR, Shadow.MaterialSpecular);
	sendMaterialColor(GL_EMISSION, Shadow.MaterialEmission);
	gl.glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, Shadow.Shininess);

	// Unbinds every texture type on every unit through setTexture, so that the texture bindings
	// start from a known state too.
	for (std::uint32_t type = 0; type < 4; ++type)
		for (std::uint32_t unit = 0; unit < this->TextureUnitCount; ++unit)
			this->setTexture(unit, nullptr, static_cast<E_TEXTURE_TYPE>(type));

	using namespace detail::fixedgl;
	const std::uint32_t units = std::min<std::uint32_t>(this->TextureUnitCount, 4);
	for (std::uint32_t unit = 0; unit < units; ++unit)
	{
		// -1 matches no unit. The recorded active unit may no longer be GL's, and without the
		// reset it could equal the unit wanted here and hide the difference.
		this->ActiveTextureUnit = -1;
		this->selectTextureUnit(static_cast<std::int32_t>(unit));
		this->enable(GL_TEXTURE_2D, unit < Shadow.EnabledTextureUnits);
		const SFixedGLShaderTexEnv& env = Shadow.TexEnv[unit];
		// The shadow copy only ever holds values GL took.
		if (env.Mode >= 0 && env.Mode < ETEM_COUNT)
			gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(EnvModes[env.Mode]));
		if (env.getRGBMode() < ETCM_COUNT)
			gl.glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, static_cast<GLint>(CombineModes[env.getRGBMode()]));
		if (env.getAlphaMode() < ETCM_DOT3_RGB)
			gl.glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, static_cast<GLint>(CombineModes[env.getAlphaMode()]));
		for (std::uint32_t j = 0; j < 3; ++j)
		{
			gl.glTexEnvi(GL_TEXTURE_ENV, SourceRGB[j], static_cast<GLint>(CombineSources[env.getRGBSource(j)]));
			gl.glTexEnvi(GL_TEXTURE_ENV, SourceAlpha[j], static_cast<GLint>(CombineSources[env.getAlphaSource(j)]));
			gl.glTexEnvi(GL_TEXTURE_ENV, OperandRGB[j], static_cast<GLint>(CombineOperands[env.getRGBOperand(j)]));
			// GL takes alpha operands for the alpha combiner only, so a recorded colour operand is
			// not sent.
			if (env.getAlphaOperand(j) >= ETCO_SRC_ALPHA)
				gl.glTexEnvi(GL_TEXTURE_ENV, OperandAlpha[j], static_cast<GLint>(CombineOperands[env.getAlphaOperand(j)]));
		}
		if (validScale(env.RGBScale))
			gl.glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, env.RGBScale);
		if (validScale(env.AlphaScale))
			gl.glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, env.AlphaScale);
		float envColor[4];
		toFloats(Shadow.TexEnvColor[unit], envColor);
		gl.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColor);
		if (this->hasExtension(EGLE_OES_POINT_SPRITE))
			gl.glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, Shadow.CoordReplace[unit] ? GL_TRUE : GL_FALSE);
	}
	if (this->hasExtension(EGLE_OES_POINT_SPRITE))
		this->enable(GL_POINT_SPRITE_OES, Shadow.PointSpriteEnable);
	for (std::uint32_t plane = 0; plane < MaxUserClipPlanes; ++plane)
		this->enable(GL_CLIP_PLANE0 + plane, Shadow.ClipPlaneEnable[plane]);
	this->enable(GL_ALPHA_TEST, Shadow.AlphaTestEnable);
	gl.glAlphaFunc(CFixedGLProcSet::CompareFuncs[Shadow.AlphaFunc & 0x7], Shadow.AlphaRef);

	// Client arrays, the client unit and the matrices are unknown after foreign GL use.
	for (std::uint32_t unit = 0; unit < units; ++unit)
	{
		gl.glClientActiveTexture(GL_TEXTURE0 + unit);
		gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	}
	// The loop above leaves the last unit as the client unit. Setting GL and the record to unit 0
	// together keeps selectClientUnit's early return valid.
	gl.glClientActiveTexture(GL_TEXTURE0);
	Shadow.ClientActiveUnit = 0;
	gl.glDisableClientState(GL_NORMAL_ARRAY);
	gl.glDisableClientState(GL_COLOR_ARRAY);
	gl.glEnableClientState(GL_VERTEX_ARRAY);
	// Matches the disables just made. enableClientArray compares against these bits, so a stale
	// set bit would leave an array off that the next draw needs.
	EnabledArrays = 0;
	// Other code may have loaded any texture matrix, so each unit's identity must be sent again
	// before it can be relied on.
	TextureMatrixIdentity = 0;
	markMatricesDirty();
	this->restoreRenderState();
}

// The current shader as a fixed-function shader, or null when there is no current shader or its
// conversion yields none. Callers treat null as "nothing to draw or compare with".
template <class Driver>
const CFixedGLShader* CFixedGLDriver<Driver>::currentFixedShader() const
{
	return this->CurrentShader != nullptr ? this->CurrentShader->asFixedGLShader() : nullptr;
}

// Selects the unit that the texture coordinate pointer and array enables apply to. This is a
// separate GL selection from the active texture unit, and it has its own record here.
template <class Driver>
void CFixedGLDriver<Driver>::selectClientUnit(std::uint32_t unit)
{
	if (Shadow.ClientActiveUnit == unit)
		return;
	this->GL.glClientActiveTexture(GL_TEXTURE0 + unit);
	Shadow.ClientActiveUnit = unit;
}

// Switches a client array only when its recorded bit differs from the request. For
// GL_TEXTURE_COORD_ARRAY the caller must select the client unit first: the bit names the unit, but
// the GL call affects whichever unit is selected.
template <class Driver>
void CFixedGLDriver<Driver>::enableClientArray(GLenum array, std::uint32_t bit, bool on)
{
	if (((EnabledArrays & bit) != 0) == on)
		return;
	if (on)
	{
		this->GL.glEnableClientState(array);
		EnabledArrays |= bit;
	}
	else
	{
		this->GL.glDisableClientState(array);
		EnabledArrays &= ~bit;
	}
}

// --- shader commit -----------------------------------------------------------------------------

template <class Driver>
void CFixedGLDriver<Driver>::setColorMaterialEnable(bool on)
{
	if (Shadow.ColorMaterialEnable == on)
		return;
	if (on)
		this->GL.glEnable(GL_COLOR_MATERIAL);
	else
	{
		// Vertex colours overwrote ambient and diffuse in GL meanwhile.
		this->GL.glDisable(GL_COLOR_MATERIAL);
		sendMaterialColor(GL_AMBIENT, Shadow.MaterialAmbient);
		sendMaterialColor(GL_DIFFUSE, Shadow.MaterialDiffuse);
	}
	Shadow.ColorMaterialEnable = on;
}

// Moves GL from the current shader's state to the next one's by sending differences. It must run
// while the current shader is still the previous one, because that decides which blocks can be
// skipped. Values GL would refuse are logged and not recorded, so the record keeps describing what
// GL really holds.
template <class Driver>
void CFixedGLDriver<Driver>::commitShader(const IShader* shader)
{
	using namespace detail::fixedgl;
	const CFixedGLShader* next = shader != nullptr ? shader->asFixedGLShader() : nullptr;
	// Returns before touching any state, so the record and GL stay as the previous shader left
	// them.
	if (next == nullptr)
	{
		os::Printer::log("OpenGL|ES 1.1 driver", "a pass shader that is not a fixed-function shader cannot be drawn",
						 ELL_ERROR);
		return;
	}
	const CFixedGLProcSet& gl = this->GL;
	const CFixedGLShader* current = currentFixedShader();

	// Shaders may share a state object. When both point to the same one, the whole block can be
	// skipped, as its values were committed with the previous shader.
	if (current == nullptr || current->getVertexState() != next->getVertexState())
	{
		const SFixedGLShaderVertexState& vs = *next->getVertexState();
		const std::uint32_t lights =
			std::min({vs.getLightCount(), static_cast<std::uint32_t>(this->HardwareLightCount), 8u});
		// Without lights only the master switch is turned off. The single lights and their count
		// are left alone, so the next lit shader still computes its differences from what GL
		// holds.
		if (lights == 0)
		{
			if (Shadow.LightingEnable)
			{
				gl.glDisable(GL_LIGHTING);
				Shadow.LightingEnable = false;
			}
		}
		else
		{
			if (!Shadow.LightingEnable)
			{
				gl.glEnable(GL_LIGHTING);
				Shadow.LightingEnable = true;
			}
			// One of these two loops does nothing. Going from 3 lights to 1 disables lights 1 and
			// 2 and enables none; going from 1 to 3 enables 1 and 2.
			for (std::uint32_t i = lights; i < Shadow.EnabledLights; ++i)
				gl.glDisable(GL_LIGHT0 + i);
			for (std::uint32_t i = Shadow.EnabledLights; i < lights; ++i)
				gl.glEnable(GL_LIGHT0 + i);
			Shadow.EnabledLights = static_cast<std::uint8_t>(lights);
			if (Shadow.LightModelTwoSide != vs.getLightModelTwoSideEnable())
			{
				Shadow.LightModelTwoSide = vs.getLightModelTwoSideEnable();
				gl.glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, Shadow.LightModelTwoSide ? 1.0f : 0.0f);
			}
			setColorMaterialEnable(vs.getColorMaterialEnable());
		}
		if (Shadow.NormalizeEnable != vs.getNormalizeEnable())
		{
			Shadow.NormalizeEnable = vs.getNormalizeEnable();
			this->enable(GL_NORMALIZE, Shadow.NormalizeEnable);
		}
		if (Shadow.ShadeModel != vs.getShadeModel())
		{
			Shadow.ShadeModel = vs.getShadeModel();
			gl.glShadeModel(Shadow.ShadeModel == ESM_FLAT ? GL_FLAT : GL_SMOOTH);
		}
		const std::uint32_t fogMode = vs.getFogMode();
		const std::uint32_t fogHint = vs.getFogHint();
		// An invalid hint is not a change: it would index past the hint table. It is logged only
		// when fog is in use.
		const bool hintChanged = fogHint != Shadow.FogHint && fogHint < ERH_COUNT;
		if (fogHint >= ERH_COUNT && fogMode != EFM_NONE)
			os::Printer::logf(ELL_ERROR, "Fog hint %u is not a valid value; GL keeps its state", fogHint);
		// With fog off, a new hint is neither sent nor recorded. It still differs from the record
		// when fog is switched on later, and is sent then.
		if (fogMode == Shadow.FogMode)
		{
			if (fogMode != EFM_NONE && hintChanged)
			{
				gl.glHint(GL_FOG_HINT, RenderHints[fogHint]);
				Shadow.FogHint = fogHint;
			}
		}
		else if (fogMode == EFM_NONE)
		{
			if (Shadow.FogEnable)
				gl.glDisable(GL_FOG);
			Shadow.FogEnable = false;
		}
		else
		{
			if (!Shadow.FogEnable)
			{
				gl.glEnable(GL_FOG);
				Shadow.FogEnable = true;
			}
			gl.glFogf(GL_FOG_MODE, static_cast<GLfloat>(FogModes[fogMode]));
			if (hintChanged)
			{
				gl.glHint(GL_FOG_HINT, RenderHints[fogHint]);
				Shadow.FogHint = fogHint;
			}
		}
		Shadow.FogMode = fogMode;
		bool textureMode = false;
		for (std::uint32_t unit = 0; unit < 4; ++unit)
		{
			Shadow.TexGen[unit] = vs.getTexGen(unit);
			// A unit with generated coordinates must not inherit a texture matrix from an earlier
			// material, so it starts from identity. Units already known to be identity are
			// skipped, as are units the hardware does not have.
			if (Shadow.TexGen[unit] == ETGT_NONE || (TextureMatrixIdentity & (1u << unit)) ||
				unit >= this->TextureUnitCount)
				continue;
			if (!textureMode)
			{
				gl.glMatrixMode(GL_TEXTURE);
				textureMode = true;
			}
			this->selectTextureUnit(static_cast<std::int32_t>(unit));
			TextureMatrixIdentity |= static_cast<std::uint8_t>(1u << unit);
			gl.glLoadIdentity();
		}
		// The matrix commits expect model-view mode, so texture mode is left as soon as the last
		// unit is done.
		if (textureMode)
			gl.glMatrixMode(GL_MODELVIEW);
		// The light and the constant belong to the previous vertex state's parameters. Clearing
		// them keeps a later draw from using a light that was set for another shader; the constant
		// falls back to opaque black.
		Shadow.ColorGenMode = vs.getColorGen();
		Shadow.ColorGenLight = nullptr;
		Shadow.ColorGenConstant = SColor(0, 0, 0, 255);
	}

	// The fragment state is compared separately, so two shaders that differ only in their lighting
	// leave all texture environments alone.
	if (current == nullptr || current->getFragmentState() != next->getFragmentState())
	{
		const SFixedGLShaderFragmentState& fs = *next->getFragmentState();
		const std::uint32_t active =
			std::min({fs.getActiveUnitCount(), 4u, static_cast<std::uint32_t>(this->TextureUnitCount)});
		for (std::uint32_t unit = 0; unit < active; ++unit)
		{
			const SFixedGLShaderTexEnv& want = fs.TexEnv[unit];
			SFixedGLShaderTexEnv& have = Shadow.TexEnv[unit];
			// Units 0 up to the recorded count already have 2D texturing enabled. With a count of
			// 1 and 3 active units, units 1 and 2 are turned on.
			const bool turnOn = unit >= Shadow.EnabledTextureUnits;
			if (have == want)
			{
				// An equal environment can still belong to a unit that was disabled, because
				// disabling a unit leaves its environment in GL and in the record. Only the enable
				// is needed then.
				if (turnOn)
				{
					this->selectTextureUnit(static_cast<std::int32_t>(unit));
					gl.glEnable(GL_TEXTURE_2D);
				}
				continue;
			}
			this->selectTextureUnit(static_cast<std::int32_t>(unit));
			if (turnOn)
				gl.glEnable(GL_TEXTURE_2D);
			// Set when a mode or a source changes. The record's texture flags are then recomputed
			// once at the end, and not after every single change.
			bool flagsStale = false;
			if (want.Mode != have.Mode)
			{
				if (want.Mode >= 0 && want.Mode < ETEM_COUNT)
				{
					gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(EnvModes[want.Mode]));
					have.Mode = want.Mode;
					flagsStale = true;
				}
				else
					os::Printer::logf(ELL_ERROR, "Texture environment mode %d is not a valid value; GL keeps its state",
									  static_cast<int>(want.Mode));
			}
			// The combiner settings have no effect in the other modes, so they are not sent there.
			// GL and the record both keep the old ones, and the comparison stays right when
			// combining is next used.
			if (want.Mode == ETEM_COMBINE)
			{
				if (want.getRGBMode() != have.getRGBMode())
				{
					if (want.getRGBMode() < ETCM_COUNT)
					{
						gl.glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, static_cast<GLint>(CombineModes[want.getRGBMode()]));
						have.setRGBMode(want.getRGBMode());
						flagsStale = true;
					}
					else
						os::Printer::logf(ELL_ERROR, "Combine mode %u is not a valid value; GL keeps its state",
										  want.getRGBMode());
				}
				if (want.getAlphaMode() != have.getAlphaMode())
				{
					// GL has no dot product for alpha.
					if (want.getAlphaMode() < ETCM_DOT3_RGB)
					{
						gl.glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA,
									 static_cast<GLint>(CombineModes[want.getAlphaMode()]));
						have.setAlphaMode(want.getAlphaMode());
						flagsStale = true;
					}
					else
						os::Printer::logf(ELL_ERROR, "Alpha combine mode %u is not a valid value; GL keeps its state",
										  want.getAlphaMode());
				}
				for (std::uint32_t j = 0; j < 3; ++j)
				{
					if (want.getRGBOperand(j) != have.getRGBOperand(j))
					{
						gl.glTexEnvi(GL_TEXTURE_ENV, OperandRGB[j], static_cast<GLint>(CombineOperands[want.getRGBOperand(j)]));
						have.setRGBOperand(j, want.getRGBOperand(j));
					}
					if (want.getAlphaOperand(j) != have.getAlphaOperand(j))
					{
						if (want.getAlphaOperand(j) >= ETCO_SRC_ALPHA)
						{
							gl.glTexEnvi(GL_TEXTURE_ENV, OperandAlpha[j],
										 static_cast<GLint>(CombineOperands[want.getAlphaOperand(j)]));
							have.setAlphaOperand(j, want.getAlphaOperand(j));
						}
						else
							os::Printer::logf(ELL_ERROR, "Alpha operand %u is not a valid value; GL keeps its state",
											  want.getAlphaOperand(j));
					}
					if (want.getRGBSource(j) != have.getRGBSource(j))
					{
						gl.glTexEnvi(GL_TEXTURE_ENV, SourceRGB[j], static_cast<GLint>(CombineSources[want.getRGBSource(j)]));
						have.setRGBSource(j, want.getRGBSource(j));
						flagsStale = true;
					}
					if (want.getAlphaSource(j) != have.getAlphaSource(j))
					{
						gl.glTexEnvi(GL_TEXTURE_ENV, SourceAlpha[j], static_cast<GLint>(CombineSources[want.getAlphaSource(j)]));
						have.setAlphaSource(j, want.getAlphaSource(j));
						flagsStale = true;
					}
				}
				if (want.RGBScale != have.RGBScale)
				{
					if (validScale(want.RGBScale))
					{
						gl.glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, want.RGBScale);
						have.RGBScale = want.RGBScale;
					}
					else
						os::Printer::logf(ELL_ERROR, "Texture RGB scale %g is not a valid value; GL keeps its state",
										  static_cast<double>(want.RGBScale));
				}
				if (want.AlphaScale != have.AlphaScale)
				{
					if (validScale(want.AlphaScale))
					{
						gl.glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, want.AlphaScale);
						have.AlphaScale = want.AlphaScale;
					}
					else
						os::Printer::logf(ELL_ERROR, "Texture alpha scale %g is not a valid value; GL keeps its state",
										  static_cast<double>(want.AlphaScale));
				}
			}
			if (flagsStale)
				have.updateTextureFlags();
		}
		// Units beyond the active ones were left on by the previous shader and would still texture
		// the geometry. Going from 3 units to 1 disables units 1 and 2.
		for (std::uint32_t unit = active; unit < Shadow.EnabledTextureUnits; ++unit)
		{
			this->selectTextureUnit(static_cast<std::int32_t>(unit));
			gl.glDisable(GL_TEXTURE_2D);
		}
		Shadow.EnabledTextureUnits = active;

		if (Shadow.AlphaTestEnable != fs.getAlphaTestEnable())
		{
			Shadow.AlphaTestEnable = fs.getAlphaTestEnable();
			this->enable(GL_ALPHA_TEST, Shadow.AlphaTestEnable);
		}
		// Plane p is GL's plane p, where its equation goes too.
		for (std::uint32_t plane = 0; plane < MaxUserClipPlanes; ++plane)
		{
			const bool on = fs.getClipPlaneEnable(plane);
			if (Shadow.ClipPlaneEnable[plane] != on)
			{
				this->enable(GL_CLIP_PLANE0 + plane, on);
				Shadow.ClipPlaneEnable[plane] = on;
			}
		}
		// Point sprites are switched on as a whole when at least one active unit replaces its
		// coordinates. Without the extension the loop does not run and no sprite state is sent.
		bool sprites = false;
		const bool pointSprites = this->hasExtension(EGLE_OES_POINT_SPRITE);
		for (std::uint32_t unit = 0; unit < active && pointSprites; ++unit)
		{
			const bool replace = fs.getCoordReplace(unit);
			sprites = sprites || replace;
			if (Shadow.CoordReplace[unit] != replace)
			{
				this->selectTextureUnit(static_cast<std::int32_t>(unit));
				gl.glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, replace ? GL_TRUE : GL_FALSE);
				Shadow.CoordReplace[unit] = replace;
			}
		}
		if (pointSprites && Shadow.PointSpriteEnable != sprites)
		{
			this->enable(GL_POINT_SPRITE_OES, sprites);
			Shadow.PointSpriteEnable = sprites;
		}
	}

	if (current != nullptr)
	{
		// Arrays the previous shader used, the next one does not, and GL still has enabled. They
		// must go off here because setupArrays mostly looks at arrays its own shader asks for, and
		// an enabled array left behind would be read with an outdated pointer.
		const std::uint32_t unused = current->getClientArrayMask() & ~next->getClientArrayMask() & EnabledArrays;
		for (std::uint32_t unit = 0; unit < 4; ++unit)
			if (unused & (2u << unit))
			{
				selectClientUnit(unit);
				enableClientArray(GL_TEXTURE_COORD_ARRAY, 2u << unit, false);
			}
		if (unused & CFixedGLShader::ECA_NORMAL)
			enableClientArray(GL_NORMAL_ARRAY, CFixedGLShader::ECA_NORMAL, false);
		if (unused & CFixedGLShader::ECA_COLOR)
			enableClientArray(GL_COLOR_ARRAY, CFixedGLShader::ECA_COLOR, false);
	}
}

// --- parameter commit --------------------------------------------------------------------------

template <class Driver>
void CFixedGLDriver<Driver>::sendMaterialColor(GLenum pname, SColor value)
{
	float color[4];
	detail::fixedgl::toFloats(value, color);
	this->GL.glMaterialfv(GL_FRONT_AND_BACK, pname, color);
}

// Sends a material colour only when it differs from the record, which is passed by reference and
// updated here. It relies on the record matching GL, which setColorMaterialEnable restores after
// vertex colours have overwritten it.
template <class Driver>
void CFixedGLDriver<Driver>::commitMaterialColor(SColor& recorded, SColor value, GLenum pname)
{
	if (recorded == value)
		return;
	recorded = value;
	sendMaterialColor(pname, value);
}

// Sends one aspect of a light, chosen by the shader parameter's type, to GL light "index". A null
// light or an index beyond the hardware's lights changes nothing. Scalars are sent on change,
// vectors and colours on every call.
template <class Driver>
void CFixedGLDriver<Driver>::commitLightParameter(std::uint8_t index, const CLight* light, std::uint32_t aspect)
{
	if (light == nullptr || index >= std::min<std::uint32_t>(this->HardwareLightCount, 8))
		return;
	const CFixedGLProcSet& gl = this->GL;
	SLightState& state = Shadow.Lights[index];
	const GLenum id = GL_LIGHT0 + index;
	const core::CMatrix4<float>& t = detail::fixedgl::transformationOf(*light);
	const bool spot = light->type == ELT_SPOT;
	// Records a scalar and sends it when it differs. Exact comparison is enough, as the record
	// holds the very value sent last.
	auto sendIfChanged = [&](float& recorded, float value, GLenum pname) {
		if (recorded == value)
			return;
		recorded = value;
		gl.glLightf(id, pname, value);
	};
	auto colorOf = [](const SColorf& c, float (&out)[4]) {
		out[0] = c.r;
		out[1] = c.g;
		out[2] = c.b;
		out[3] = c.a;
	};
	switch (aspect)
	{
	case ESPT_LIGHT_POSITION:
		// The fourth component tells GL which kind of light it is. With 0 the vector is a
		// direction, here the z axis of the light's matrix; with 1 it is a point, here the
		// matrix's translation.
		if (light->type == ELT_DIRECTIONAL)
		{
			state.Position[0] = t[8], state.Position[1] = t[9], state.Position[2] = t[10], state.Position[3] = 0.0f;
		}
		else
		{
			state.Position[0] = t[12], state.Position[1] = t[13], state.Position[2] = t[14], state.Position[3] = 1.0f;
		}
		// Sent even when the numbers are unchanged: GL multiplies the position by the current
		// model-view matrix at this call, so the same position under a moved view gives a
		// different result.
		gl.glLightfv(id, GL_POSITION, state.Position);
		break;
	case ESPT_LIGHT_DIRECTION:
		state.SpotDirection[0] = t[8], state.SpotDirection[1] = t[9], state.SpotDirection[2] = t[10];
		gl.glLightfv(id, GL_SPOT_DIRECTION, state.SpotDirection);
		break;
	case ESPT_LIGHT_ATTENUATION:
		// GL refuses negative factors.
		sendIfChanged(state.ConstantAttenuation, std::max(light->attenuation.X, 0.0f), GL_CONSTANT_ATTENUATION);
		sendIfChanged(state.LinearAttenuation, std::max(light->attenuation.Y, 0.0f), GL_LINEAR_ATTENUATION);
		sendIfChanged(state.QuadraticAttenuation, std::max(light->attenuation.Z, 0.0f), GL_QUADRATIC_ATTENUATION);
		break;
	case ESPT_LIGHT_AMBIENT_COLOR:
		colorOf(light->ambientColor, state.Ambient);
		gl.glLightfv(id, GL_AMBIENT, state.Ambient);
		break;
	case ESPT_LIGHT_DIFFUSE_COLOR:
		colorOf(light->diffuseColor, state.Diffuse);
		gl.glLightfv(id, GL_DIFFUSE, state.Diffuse);
		break;
	case ESPT_LIGHT_SPECULAR_COLOR:
		colorOf(light->specularColor, state.Specular);
		gl.glLightfv(id, GL_SPECULAR, state.Specular);
		break;
	// GL takes exponents from 0 to 128. A light that is not a spot gets 0, so a value left by an
	// earlier spot light on the same index does not shape it.
	case ESPT_LIGHT_SPOT_EXPONENT:
		sendIfChanged(state.SpotExponent, spot ? std::clamp(light->falloff, 0.0f, 128.0f) : 0.0f, GL_SPOT_EXPONENT);
		break;
	case ESPT_LIGHT_SPOT_CUTOFF:
		// GL takes 0 to 90 degrees, or 180 for no cone.
		sendIfChanged(state.SpotCutoff, spot ? std::clamp(light->outerConeAngle, 0.0f, 90.0f) : 180.0f, GL_SPOT_CUTOFF);
		break;
	default: break;
	}
}

// Walks the bindings from "first" up to "end" and copies each source value into the GL state its
// type stands for. The source is a material or the global manager. A binding that does not fit, by
// index, type or size, is skipped on its own and the rest still go through.
template <class Driver>
template <class Source>
void CFixedGLDriver<Driver>::commitCurrentMaterialParametersAux(const CFixedGLShader& shader, const Source& source,
																 const std::uint32_t* first, const std::uint32_t* end)
{
	using namespace detail::fixedgl;
	const CFixedGLProcSet& gl = this->GL;
	const SShaderParameterDef* shaderDefs = shader.getParameters(ESS_PRIMARY);
	const std::uint16_t shaderCount = shader.getParameterCount(ESS_PRIMARY);
	const std::uint8_t* values = source.values();
	const std::uint32_t valueSize = source.valueSize();
	const SFixedGLShaderVertexState& vs = *shader.getVertexState();
	bool textureMode = false;
	for (const std::uint32_t* binding = first; binding != end; ++binding)
	{
		const std::uint32_t entry = *binding;
		// The low half of an entry is the shader's parameter index, the high half the source's
		// parameter id. Entry 0x00030002 feeds shader parameter 2 from source parameter 3. Entries
		// with bit 15 set are passed over.
		const std::uint16_t index = static_cast<std::uint16_t>(entry & 0x7FFF);
		if ((entry & 0x8000) != 0 || index >= shaderCount)
			continue;
		const SShaderParameterDef* def = source.definition(static_cast<std::uint16_t>((entry >> 16) & 0x7FFF));
		if (def == nullptr || def->ValueType >= ESPVT_COUNT)
			continue;
		// The value must lie wholly inside the source's block. The sum is taken in 64 bits, since
		// a large index could wrap around in 32 bits and pass the test.
		const std::uint32_t bytes = detail::SShaderParameterTypeInspection::ValueTypeSize[def->ValueType];
		if (values == nullptr || static_cast<std::uint64_t>(def->Index) + bytes > valueSize)
			continue;
		const std::uint8_t* at = values + def->Index;
		const SShaderParameterDef& target = shaderDefs[index];
		// The shader's definition says where the value goes, a texture unit, a light index or a
		// clip plane, while the source's definition says what the value is.
		const std::uint8_t sub = target.SubID;
		SColor color;
		switch (def->Type)
		{
		case ESPT_TEXTURE:
		{
			if (def->ValueType < ESPVT_SAMPLER2D || def->ValueType > ESPVT_SAMPLERRECT)
				break;
			// The pointer holds a reference for the length of the case, whether the texture comes
			// from the parameter or is replaced by a placeholder below.
			boost::intrusive_ptr<ITexture> texture(static_cast<ITexture*>(detail::materialparameters::getReference(*def, values, 0)));
			CTextureManager* textures = this->getTextureManager();
			const E_TEXTURE_TYPE type = static_cast<E_TEXTURE_TYPE>(def->ValueType - ESPVT_SAMPLER2D);
			// An unset texture, or one flagged as still in driver binding, is replaced by a
			// placeholder of the type the parameter declares. If there is no texture manager, an
			// unset texture leaves the unit's binding unchanged.
			if (!texture && textures != nullptr)
				texture = textures->getPlaceHolder(CTextureManager::EPH_NOT_FOUND, type);
			else if (texture && (texture->getStateFlags() & ITexture::ESF_DRIVER_BINDING) && textures != nullptr)
				texture = textures->getPlaceHolder(CTextureManager::EPH_BIND_FAILED, type);
			if (texture)
				this->setTexture(sub, texture.get(), texture->getType());
			break;
		}
		case ESPT_TEXTURE_MATRIX:
		{
			if (def->ValueType != ESPVT_FLOAT4X4 || sub >= std::min<std::uint32_t>(this->TextureUnitCount, 4))
				break;
			const core::CMatrix4<float>* matrix = detail::materialparameters::getMatrixRecord(*def, values, 0);
			// No matrix record means identity. If the unit is already known to hold identity, the
			// whole case ends without a GL call.
			const bool identity = matrix == nullptr || matrix->getIdentityFlag();
			if (identity && (TextureMatrixIdentity & (1u << sub)))
				break;
			this->selectTextureUnit(sub);
			if (!textureMode)
			{
				gl.glMatrixMode(GL_TEXTURE);
				textureMode = true;
			}
			if (identity)
			{
				gl.glLoadIdentity();
				TextureMatrixIdentity |= static_cast<std::uint8_t>(1u << sub);
			}
			else
			{
				const core::CMatrix4<float>& m = *matrix;
				// The 2D translation sits in elements 8 and 9, as for a coordinate (u, v, 1). GL
				// fills a two-component coordinate up to (u, v, 0, 1), so the translation moves to
				// elements 12 and 13. With m[8] = 0.25, u becomes m[0]*u + m[4]*v + 0.25.
				const float texture2D[16] = {m[0], m[1], 0, 0, m[4], m[5], 0, 0, 0, 0, 1, 0, m[8], m[9], 0, 1};
				gl.glLoadMatrixf(texture2D);
				// The unit now holds something else, so the next identity request for it must
				// really load the matrix.
				TextureMatrixIdentity &= static_cast<std::uint8_t>(~(1u << sub));
			}
			break;
		}
		case ESPT_TEXTURE_ENV_COLOR:
			if (sub >= std::min<std::uint32_t>(this->TextureUnitCount, 4) || !readColor(def->ValueType, at, color))
				break;
			this->selectTextureUnit(sub);
			if (Shadow.TexEnvColor[sub] != color)
			{
				float c[4];
				toFloats(color, c);
				gl.glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c);
				Shadow.TexEnvColor[sub] = color;
			}
			break;
		case ESPT_AMBIENT_COLOR:
			if (readColor(def->ValueType, at, color))
				commitMaterialColor(Shadow.MaterialAmbient, color, GL_AMBIENT);
			break;
		case ESPT_DIFFUSE_COLOR:
			if (!readColor(def->ValueType, at, color))
				break;
			// Without lights, or with colour material on, GL takes the surface colour from the
			// vertex colour and not from the material. The value is therefore kept for
			// setupArrays, which sends it as the current colour when no colour array feeds the
			// draw.
			if (vs.getLightCount() == 0 || vs.getColorMaterialEnable())
				Shadow.CurrentVertexColor = color;
			else
				commitMaterialColor(Shadow.MaterialDiffuse, color, GL_DIFFUSE);
			break;
		case ESPT_SPECULAR_COLOR:
			if (readColor(def->ValueType, at, color))
				commitMaterialColor(Shadow.MaterialSpecular, color, GL_SPECULAR);
			break;
		case ESPT_EMISSION_COLOR:
			if (readColor(def->ValueType, at, color))
				commitMaterialColor(Shadow.MaterialEmission, color, GL_EMISSION);
			break;
		case ESPT_SHININESS:
		{
			if (def->ValueType != ESPVT_FLOAT)
				break;
			float shininess;
			std::memcpy(&shininess, at, 4);
			// GL refuses shininess outside 0 to 128. Clamping before the comparison means that an
			// out-of-range value, once committed, does not count as a change on every draw.
			shininess = std::clamp(shininess, 0.0f, 128.0f);
			if (Shadow.Shininess != shininess)
			{
				Shadow.Shininess = shininess;
				gl.glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
			}
			break;
		}
		case ESPT_ALPHA_REF:
		{
			if (def->ValueType != ESPVT_FLOAT)
				break;
			float reference;
			std::memcpy(&reference, at, 4);
			const std::uint32_t function = shader.getFragmentState()->getAlphaFunc();
			// GL sets the function and the reference in one call, so a change of either sends
			// both. The function comes from the shader's fragment state and not from the
			// parameter.
			if (Shadow.AlphaRef != reference || Shadow.AlphaFunc != function)
			{
				Shadow.AlphaRef = reference;
				Shadow.AlphaFunc = function;
				gl.glAlphaFunc(CFixedGLProcSet::CompareFuncs[function & 0x7], reference);
			}
			break;
		}
		case ESPT_COLORGEN_CONSTANT_COLOR:
			if (readColor(def->ValueType, at, color))
				Shadow.ColorGenConstant = color;
			break;
		case ESPT_LIGHT:
		{
			if (def->ValueType != ESPVT_LIGHT)
				break;
			const CLight* light = static_cast<const CLight*>(detail::materialparameters::getReference(*def, values, 0));
			// With a colour generation mode the light does not become a GL light. It is kept for
			// setupArrays, which turns it into a colour or a generated colour array.
			if (Shadow.ColorGenMode == ECG_NONE)
				commitLightParameter(sub, light, target.Type);
			else
				Shadow.ColorGenLight = light;
			break;
		}
		case ESPT_SCENE_AMBIENT_LIGHT:
		{
			// A value counts as changed when a component moves by more than 1e-6. Types other than
			// a packed colour or four floats leave the ambient light as it is.
			float ambient[4] = {0, 0, 0, 1};
			if (def->ValueType == ESPVT_COLOR)
			{
				std::memcpy(&color.color, at, 4);
				toFloats(color, ambient);
			}
			else if (def->ValueType == ESPVT_COLORF || def->ValueType == ESPVT_FLOAT4)
				std::memcpy(ambient, at, 16);
			else
				break;
			bool changed = false;
			for (int i = 0; i < 4; ++i)
				changed = changed || std::fabs(ambient[i] - Shadow.SceneAmbient[i]) > 1e-6f;
			if (changed)
			{
				std::copy(std::begin(ambient), std::end(ambient), Shadow.SceneAmbient);
				gl.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, Shadow.SceneAmbient);
			}
			break;
		}
		case ESPT_FOG_DENSITY:
		{
			if (def->ValueType != ESPVT_FLOAT)
				break;
			float density;
			std::memcpy(&density, at, 4);
			// GL refuses a negative density, so it becomes 0.
			density = std::max(density, 0.0f);
			if (Shadow.FogDensity != density)
			{
				Shadow.FogDensity = density;
				gl.glFogf(GL_FOG_DENSITY, density);
			}
			break;
		}
		case ESPT_FOG_START_END:
		{
			if (def->ValueType != ESPVT_FLOAT2)
				break;
			float range[2];
			std::memcpy(range, at, 8);
			if (Shadow.FogStart != range[0])
			{
				Shadow.FogStart = range[0];
				gl.glFogf(GL_FOG_START, range[0]);
			}
			if (Shadow.FogEnd != range[1])
			{
				Shadow.FogEnd = range[1];
				gl.glFogf(GL_FOG_END, range[1]);
			}
			break;
		}
		case ESPT_FOG_COLOR:
			if (readColor(def->ValueType, at, color) && Shadow.FogColor != color)
			{
				float c[4];
				toFloats(color, c);
				gl.glFogfv(GL_FOG_COLOR, c);
				Shadow.FogColor = color;
			}
			break;
		case ESPT_CLIP_PLANE:
		{
			if (def->ValueType != ESPVT_FLOAT4 || sub >= MaxUserClipPlanes)
				break;
			float plane[4];
			std::memcpy(plane, at, 16);
			// Sent on every commit and not recorded: GL transforms the plane by the inverse of the
			// model-view matrix current at the call, so equal numbers may still mean a different
			// plane.
			gl.glClipPlanef(GL_CLIP_PLANE0 + sub, plane);
			break;
		}
		default: break;
		}
	}
	// Texture mode is entered at most once in the loop and left here, so callers find the
	// model-view mode they need.
	if (textureMode)
		gl.glMatrixMode(GL_MODELVIEW);
}

// Commits the pass's local bindings, the first part of its binding list. The resource and global
// parts follow them and are left to commitCurrentMaterialIndirectParameters, which runs for each
// draw of the pass.
template <class Driver>
void CFixedGLDriver<Driver>::commitPassParameters(const SRenderPass& pass)
{
	const CFixedGLShader* shader = pass.shader ? pass.shader->asFixedGLShader() : nullptr;
	if (shader == nullptr || this->CurrentMaterial == nullptr || pass.bindings == nullptr)
		return;
	commitCurrentMaterialParametersAux(*shader, SMaterialSource{*this->CurrentMaterial}, pass.bindings,
									   pass.bindings + pass.localBindingCount);
}

// Commits what may change from draw to draw: resource bindings from the material, global bindings
// from the manager, then the matrices. Returns the bits of the matrices pushed, which the caller
// must hand to an SDrawSetup so that they are popped.
template <class Driver>
std::uint32_t CFixedGLDriver<Driver>::commitCurrentMaterialIndirectParameters(std::uint8_t pass,
																			 const CVertexStreams& streams,
																			 const std::uint8_t* attributeMap)
{
	const CFixedGLShader* shader = currentFixedShader();
	CMaterial* material = this->CurrentMaterial;
	if (shader == nullptr || material == nullptr)
		return 0;
	const CFixedGLProcSet& gl = this->GL;
	if (shader->getVertexState()->getLightCount() != 0)
	{
		// Light positions and directions go in world space: the model-view is the view alone.
		const core::CMatrix4<float>& view = this->Transforms[ETS_VIEW];
		if (view.getIdentityFlag())
			gl.glLoadIdentity();
		else
			gl.glLoadMatrixf(view.pointer());
		// The view alone now sits where view x world belongs. Marking the world dirty makes
		// commitMatrices load the product again, even if neither matrix has changed.
		MatrixDirty |= EMD_WORLD;
	}
	const STechnique& technique = material->getMaterialRenderer()->getTechnique(this->CurrentTechnique);
	const SRenderPass& p = technique.passes[pass];
	if (p.bindings != nullptr)
	{
		// The binding list is three runs in a row: local, resource, global. With counts 2, 3 and
		// 1, resources are entries 2 to 4 and the global one is entry 5.
		const std::uint32_t* resources = p.bindings + p.localBindingCount;
		const std::uint32_t* globals = resources + p.resourceBindingCount;
		commitCurrentMaterialParametersAux(*shader, SMaterialSource{*material}, resources, globals);
		if (CGlobalMaterialParameterManager* manager = this->getGlobalMaterialParameterManager())
			commitCurrentMaterialParametersAux(*shader, SGlobalSource{*manager}, globals, globals + p.globalBindingCount);
	}
	// The matrices come last, because the light positions above need the view matrix still in
	// place.
	return commitMatrices(*shader, streams, attributeMap);
}

// --- matrices and arrays -----------------------------------------------------------------------

template <class Driver>
std::uint32_t CFixedGLDriver<Driver>::commitMatrices(const CFixedGLShader& shader, const CVertexStreams& streams,
													 const std::uint8_t* attributeMap)
{
	using namespace detail::fixedgl;
	const CFixedGLProcSet& gl = this->GL;
	const core::CMatrix4<float>& view = this->Transforms[ETS_VIEW];
	const core::CMatrix4<float>& world = this->Transforms[ETS_WORLD];
	std::uint32_t pushed = 0;
	// GL has one matrix for view and world together, so a change of either rebuilds the product
	// and clears both bits.
	if (MatrixDirty & (EMD_VIEW | EMD_WORLD))
	{
		core::CMatrix4<float> modelView;
		core::CMatrix4<float>::setProduct(modelView, view, world);
		if (modelView.getIdentityFlag())
			gl.glLoadIdentity();
		else
			gl.glLoadMatrixf(modelView.pointer());
		MatrixDirty &= static_cast<std::uint16_t>(~(EMD_VIEW | EMD_WORLD));
	}
	if (MatrixDirty & EMD_PROJECTION)
	{
		// Works on a copy, since the fix-up alters the matrix. Altering the stored one would apply
		// the fix-up again at the next change.
		core::CMatrix4<float> projection = this->Transforms[ETS_PROJECTION];
		this->fixUpProjectionMatrix(projection);
		gl.glMatrixMode(GL_PROJECTION);
		gl.glLoadMatrixf(projection.pointer());
		gl.glMatrixMode(GL_MODELVIEW);
		MatrixDirty &= static_cast<std::uint16_t>(~EMD_PROJECTION);
	}
	auto quantised = [&](std::uint32_t attribute) {
		return attribute <= streams.getPairCount() && attribute < 14 &&
			   (streams.getStates() & (EVSS_QUANTIZED << attribute)) != 0;
	};
	if (quantised(EVA_POSITION))
	{
		const core::vector3d<float>* pair = streams.getPair(0);
		// The correction goes on top of a push, so the pop after the draw brings back the plain
		// view x world. That is what lets the cleared dirty bits stay true for the next draw.
		gl.glPushMatrix();
		gl.glMultMatrixf(scaleOffset(pair[0], pair[1]).pointer());
		pushed = 1;
	}
	bool textureMode = false;
	auto enterTextureMode = [&]() {
		if (!textureMode)
		{
			gl.glMatrixMode(GL_TEXTURE);
			textureMode = true;
		}
	};
	// Array units take the texture coordinate sets in order, and setupArrays counts in the same
	// way. Both loops must stay alike, or a unit would get the correction that belongs to another
	// unit's coordinates.
	std::uint32_t running = EVA_TEXCOORD0;
	const std::uint8_t streamCount = streams.getStreamCount();
	for (std::uint32_t i = 0; i < shader.getArrayUnitCount(); ++i)
	{
		const std::uint32_t unit = shader.getArrayUnit(i);
		if (unit >= std::min<std::uint32_t>(this->TextureUnitCount, 4))
			continue;
		const std::uint32_t texGen = Shadow.TexGen[unit];
		// An array unit with a generation mode reads the normals as its coordinates and uses up no
		// coordinate set.
		std::uint32_t attribute = EVA_NORMAL;
		if (texGen == ETGT_NONE)
			attribute = running++;
		if (attribute >= EVA_COUNT || attributeMap[attribute] >= streamCount)
			continue;
		const SVertexStream& stream = streams.begin()[attributeMap[attribute]];
		if (quantised(stream.Attribute))
		{
			enterTextureMode();
			this->selectTextureUnit(static_cast<std::int32_t>(unit));
			const core::vector3d<float>* pair = streams.getPair(stream.Attribute);
			gl.glPushMatrix();
			gl.glMultMatrixf(scaleOffset(pair[0], pair[1]).pointer());
			pushed |= 2u << unit;
		}
		else if (stream.Attribute == EVA_NORMAL)
		{
			if (texGen != ETGT_NONE)
			{
				// s = 0.5 (R n).x + 0.5, t = 0.5 - 0.5 (R n).y, r = (R n).z with R the rotation of
				// view x world.
				core::CMatrix4<float> r;
				CCommonGLDriverBase::multiplyRotations(r, view, world);
				// A normal facing the viewer, (0, 0, 1) after rotation, lands at s = t = 0.5, the
				// middle of the texture; one pointing straight up, (0, 1, 0), gives t = 0.
				const float m[16] = {0.5f * r[0],  -0.5f * r[1], r[2],  0, 0.5f * r[4], -0.5f * r[5], r[6],  0,
									 0.5f * r[8],  -0.5f * r[9], r[10], 0, 0.5f,        0.5f,          0.0f, 1};
				enterTextureMode();
				this->selectTextureUnit(static_cast<std::int32_t>(unit));
				gl.glLoadMatrixf(m);
				// This matrix replaces the unit's own without a push and stays after the draw, so
				// the unit no longer counts as identity.
				TextureMatrixIdentity &= static_cast<std::uint8_t>(~(1u << unit));
			}
			if (stream.ValueType != EVAVT_FLOAT)
			{
				const bool bytes = stream.ValueType == EVAVT_BYTE || stream.ValueType == EVAVT_UBYTE;
				// GL passes integer texture coordinates on unscaled, unlike integer normals. The
				// correction maps c to (2c + 1) / 255 for bytes: 127 becomes 1 and -128 becomes
				// -1. Shorts work the same way with 65535.
				const float scale = bytes ? 2.0f / 255.0f : 2.0f / 65535.0f;
				const float offset = bytes ? 1.0f / 255.0f : 1.0f / 65535.0f;
				enterTextureMode();
				this->selectTextureUnit(static_cast<std::int32_t>(unit));
				// Pushed after the matrix above was loaded, so the multiplication brings the
				// normal into range first and the pop leaves the generation matrix in place.
				gl.glPushMatrix();
				gl.glMultMatrixf(scaleOffset(core::vector3d<float>(scale, scale, scale),
											 core::vector3d<float>(offset, offset, offset))
									 .pointer());
				pushed |= 2u << unit;
			}
		}
	}
	// If a texture matrix was pushed, texture mode stays on through the draw, because the
	// destructor of SDrawSetup pops in that mode. Otherwise nothing would switch back later, so it
	// happens here.
	if (textureMode && (pushed & ~1u) == 0)
		gl.glMatrixMode(GL_MODELVIEW);
	return pushed;
}

// Brings a stream's buffer up to date, checks that the vertex range fits, and yields the address
// GL should read from with the buffer to bind, 0 meaning process memory. On false nothing may be
// drawn from the stream, and the outputs are not set.
template <class Driver>
bool CFixedGLDriver<Driver>::prepareStream(const SVertexStream& stream, const SVertexRange& range, const char* what,
										   std::uintptr_t& pointer, std::uint32_t& buffer)
{
	IBuffer* data = stream.Buffer.get();
	if (data == nullptr)
		return false;
	typename Base::CBuffer* own = this->asOwnBuffer(data);
	// Changed data has to reach the driver before GL reads it. This comes before the buffer's name
	// is looked at below, which decides between driver memory and process memory.
	if (own != nullptr && data->hasFlag(EBUF_DIRTY))
	{
		if (data->hasFlag(EBUF_IN_DRIVER))
			own->upload();
		else if (data->getUsage() != EBU_CLIENT)
			own->bind(false);
	}
	const bool client = own == nullptr || own->getName() == 0 || data->getUsage() == EBU_CLIENT;
	const std::uint32_t vertexBytes = stream.getVertexBytes();
	const std::uint32_t step = stream.getStep();
	// Client offsets are signed: a process buffer puts its first vertex at the start of its memory
	// by moving the stream's offset below zero.
	const std::int64_t offset = client ? static_cast<std::int32_t>(stream.Offset) : static_cast<std::int64_t>(stream.Offset);
	if (range.End > range.First)
	{
		// GL reads every vertex of the range: all of them must lie inside the buffer.
		const std::int64_t begin = offset + static_cast<std::int64_t>(range.First) * step;
		// The last vertex needs just its own bytes and not a full step, so a buffer without
		// padding after its final vertex passes.
		const std::int64_t last = offset + static_cast<std::int64_t>(range.End - 1) * step + vertexBytes;
		if (begin < 0 || last > static_cast<std::int64_t>(data->getSize()))
		{
			os::Printer::logf(ELL_ERROR, "%s vertices %u to %u run past their buffer of %u bytes; not drawn", what,
							  range.First, range.End, data->getSize());
			return false;
		}
	}
	if (client)
	{
		if (data->getData() == nullptr)
			return false;
		// A negative offset turns into a large unsigned number here, and the addition wraps around
		// to the intended lower address.
		pointer = reinterpret_cast<std::uintptr_t>(data->getData()) + static_cast<std::uintptr_t>(offset);
		buffer = 0;
	}
	else
	{
		// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
		pointer = stream.Offset;
		buffer = own->getName();
	}
	this->bindBuffer(EBT_VERTEX, buffer);
	return true;
}

// Points GL at an array, shifted so that index 0 reads "firstVertex". Step is the real byte
// distance between vertices and serves for the shift; Stride goes to GL as it is, where 0 means
// tightly packed.
template <class Driver>
void CFixedGLDriver<Driver>::sendArray(const SArraySetup& array, std::uint32_t firstVertex)
{
	const CFixedGLProcSet& gl = this->GL;
	// GL attaches the buffer bound at the time of the pointer call to the array, so the binding
	// must come first.
	this->bindBuffer(EBT_VERTEX, array.Buffer);
	const void* pointer = reinterpret_cast<const void*>(array.Pointer + static_cast<std::uintptr_t>(firstVertex) * array.Step);
	switch (array.Kind)
	{
	case 0: gl.glVertexPointer(array.Size, array.Type, array.Stride, pointer); break;
	case 1:
		selectClientUnit(array.Unit);
		gl.glTexCoordPointer(array.Size, array.Type, array.Stride, pointer);
		break;
	case 2: gl.glNormalPointer(array.Type, array.Stride, pointer); break;
	default: gl.glColorPointer(array.Size, array.Type, array.Stride, pointer); break;
	}
}

// Sends an array unshifted and remembers it for rebaseArrays. Once the list is full an array is
// still sent but not remembered, so it would not follow a later rebase.
template <class Driver>
void CFixedGLDriver<Driver>::recordArray(const SArraySetup& array)
{
	sendArray(array, 0);
	if (ArrayCount < std::size(Arrays))
		Arrays[ArrayCount++] = array;
}

// Points every array of the current draw at a new first vertex. Each shift starts from the
// recorded pointer, so calls do not add up: with a step of 12, a first vertex of 100 means 1200
// bytes from the original start, whatever the call before used.
template <class Driver>
void CFixedGLDriver<Driver>::rebaseArrays(std::uint32_t firstVertex)
{
	for (std::uint32_t i = 0; i < ArrayCount; ++i)
		sendArray(Arrays[i], firstVertex);
}

// Points GL at the vertex data of one draw: positions, coordinates, normals, colours. It returns
// false only when positions are unusable; other inputs fall back to a constant value. It reads
// generation modes, light and colours recorded by the commits, so those must have run before.
// Generated arrays are stored in "setup", which must live until the draw is done.
template <class Driver>
bool CFixedGLDriver<Driver>::setupArrays(const CFixedGLShader& shader, const CVertexStreams& streams,
										 const std::uint8_t* attributeMap, const CPrimitiveStream& primitives,
										 const SVertexRange& range, SDrawSetup& setup)
{
	using namespace detail::fixedgl;
	const CFixedGLProcSet& gl = this->GL;
	const std::uint8_t streamCount = streams.getStreamCount();
	// The stream that feeds an attribute, or null when the attribute is out of range or the map
	// gives it no existing stream.
	auto streamOf = [&](std::uint32_t attribute) -> const SVertexStream* {
		if (attribute >= EVA_COUNT || attributeMap[attribute] >= streamCount)
			return nullptr;
		return &streams.begin()[attributeMap[attribute]];
	};
	// Fills in the array description and checks type and component count against what GL accepts
	// for its kind: 0 position, 1 texture coordinate, 2 normal, 3 colour. Failure is logged and
	// leaves the fallback to the caller.
	auto arrayOf = [&](const SVertexStream& stream, std::uint8_t kind, std::uint8_t unit, const char* what,
					   SArraySetup& out) {
		out.Kind = kind;
		out.Unit = unit;
		out.Size = stream.ComponentCount;
		out.Type = glType(stream.ValueType);
		out.Stride = stream.Stride;
		out.Step = stream.getStep();
		bool typeOk;
		switch (kind)
		{
		case 0:
		case 1: typeOk = isVertexPointerType(out.Type) && out.Size >= 2 && out.Size <= 4; break;
		case 2: typeOk = isVertexPointerType(out.Type) && out.Size == 3; break;
		default: typeOk = isColorPointerType(out.Type) && out.Size == 4; break;
		}
		if (!typeOk)
		{
			os::Printer::logf(ELL_ERROR, "%s stream of %u components of value type %u cannot be drawn", what,
							  static_cast<unsigned>(stream.ComponentCount), static_cast<unsigned>(stream.ValueType));
			return false;
		}
		return prepareStream(stream, range, what, out.Pointer, out.Buffer);
	};
	// Forgets the previous draw's arrays, which rebaseArrays would otherwise send again.
	ArrayCount = 0;
	std::uint32_t desired = shader.getClientArrayMask();

	// 1. Positions: without them nothing is drawn.
	const SVertexStream* position = streamOf(EVA_POSITION);
	SArraySetup array;
	if (position == nullptr || !arrayOf(*position, 0, 0, "Position", array))
	{
		os::Printer::log("Draw without usable positions; not drawn", ELL_ERROR);
		return false;
	}
	recordArray(array);

	// 2. Units fed from arrays.
	const std::uint32_t units = std::min<std::uint32_t>(this->TextureUnitCount, 4);
	// Gives a unit the constant coordinate (0, 0, 0, 0). Its array must be off for that, as GL
	// ignores the current coordinate while the array is enabled.
	auto missingUnit = [&](std::uint32_t unit) {
		if (EnabledArrays & (2u << unit))
		{
			selectClientUnit(unit);
			enableClientArray(GL_TEXTURE_COORD_ARRAY, 2u << unit, false);
		}
		gl.glMultiTexCoord4f(GL_TEXTURE0 + unit, 0.0f, 0.0f, 0.0f, 0.0f);
		desired &= ~(2u << unit);
	};
	std::uint32_t running = EVA_TEXCOORD0;
	for (std::uint32_t i = 0; i < shader.getArrayUnitCount(); ++i)
	{
		const std::uint32_t unit = shader.getArrayUnit(i);
		if (unit >= units)
			continue;
		std::uint32_t attribute = EVA_NORMAL;
		if (Shadow.TexGen[unit] == ETGT_NONE)
			attribute = running++;
		const SVertexStream* stream = streamOf(attribute);
		if (stream == nullptr || !arrayOf(*stream, 1, static_cast<std::uint8_t>(unit), "Texture coordinate", array))
		{
			missingUnit(unit);
			continue;
		}
		selectClientUnit(unit);
		enableClientArray(GL_TEXTURE_COORD_ARRAY, 2u << unit, true);
		recordArray(array);
	}

	// 3. Units whose coordinates are generated.
	for (std::uint32_t i = 0; i < shader.getGeneratedUnitCount(); ++i)
	{
		const std::uint32_t unit = shader.getGeneratedUnit(i);
		if (unit >= units)
			continue;
		// Generated coordinates lie in process memory. With a vertex buffer bound, GL would take
		// their address for an offset into that buffer.
		this->bindBuffer(EBT_VERTEX, 0);
		if (!detail::softTexGen(static_cast<E_TEX_GEN_TYPE>(Shadow.TexGen[unit]), this->Transforms[ETS_VIEW],
								this->Transforms[ETS_WORLD], &streams, attributeMap, primitives, setup.TexCoords[unit]))
		{
			missingUnit(unit);
			continue;
		}
		selectClientUnit(unit);
		enableClientArray(GL_TEXTURE_COORD_ARRAY, 2u << unit, true);
		SArraySetup generated;
		generated.Kind = 1;
		generated.Unit = static_cast<std::uint8_t>(unit);
		generated.Size = 2;
		generated.Type = GL_FLOAT;
		generated.Step = 8;
		// The generated block begins with vertex VertexStart, but GL counts from vertex 0. Moving
		// the pointer back makes them agree: with VertexStart 100 it moves by 800 bytes, and
		// vertex 100 reads the first pair.
		generated.Pointer = reinterpret_cast<std::uintptr_t>(setup.TexCoords[unit].get()) -
							static_cast<std::uintptr_t>(primitives.VertexStart) * 8u;
		recordArray(generated);
	}

	// 4. Normals.
	if (desired & CFixedGLShader::ECA_NORMAL)
	{
		const SVertexStream* stream = streamOf(EVA_NORMAL);
		if (stream != nullptr && arrayOf(*stream, 2, 0, "Normal", array))
		{
			enableClientArray(GL_NORMAL_ARRAY, CFixedGLShader::ECA_NORMAL, true);
			recordArray(array);
		}
		else
		{
			enableClientArray(GL_NORMAL_ARRAY, CFixedGLShader::ECA_NORMAL, false);
			// Without usable normals, all vertices share this one. The array is switched off
			// first, since GL uses the current normal only then.
			gl.glNormal3f(0.0f, 0.0f, 1.0f);
			desired &= ~CFixedGLShader::ECA_NORMAL;
		}
	}

	// 5. Colours, by the colour generation of the vertex state.
	const std::uint32_t colorGen = Shadow.ColorGenMode;
	auto noColorArray = [&]() {
		enableClientArray(GL_COLOR_ARRAY, CFixedGLShader::ECA_COLOR, false);
		desired &= ~CFixedGLShader::ECA_COLOR;
	};
	// Fallback colour: the diffuse value kept by the parameter commit, applied to the whole draw
	// in place of an array.
	auto currentColor = [&]() {
		noColorArray();
		const SColor c = Shadow.CurrentVertexColor;
		gl.glColor4ub(static_cast<GLubyte>(c.getRed()), static_cast<GLubyte>(c.getGreen()),
					  static_cast<GLubyte>(c.getBlue()), static_cast<GLubyte>(c.getAlpha()));
	};
	if (!(desired & CFixedGLShader::ECA_COLOR))
	{
		if (colorGen == ECG_CONSTANT_COLOR)
		{
			noColorArray();
			const SColor c = Shadow.ColorGenConstant;
			gl.glColor4f(detail::commongl::channel(c.getRed()), detail::commongl::channel(c.getGreen()),
						 detail::commongl::channel(c.getBlue()), detail::commongl::channel(c.getAlpha()));
		}
	}
	else if (colorGen == ECG_OBJECT_SPACE_DIRECTIONAL_LIGHT)
	{
		if (Shadow.ColorGenLight == nullptr)
		{
			os::Printer::log("softColorGen", "the pass has no colour-generation light", ELL_ERROR);
			currentColor();
		}
		else
		{
			// The light's z axis is a direction: the inverse world turns it without translation.
			const core::CMatrix4<float>& world = this->Transforms[ETS_WORLD];
			core::CMatrix4<float> inverse = world;
			if (!world.getIdentityFlag())
				world.getInverse(inverse);
			const core::CMatrix4<float>& t = transformationOf(*Shadow.ColorGenLight);
			float d[3];
			// Multiplies by the rotation and scale part of the inverse only; its elements 12 to
			// 14, the translation, are left out.
			for (int r = 0; r < 3; ++r)
				d[r] = inverse[r] * t[8] + inverse[4 + r] * t[9] + inverse[8 + r] * t[10];
			const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
			// A zero vector cannot be normalised and stays zero, which gives the middle grey of
			// 0.5 in each channel below.
			if (length != 0.0f)
				for (float& v : d)
					v /= length;
			noColorArray();
			// Packs a direction from -1..1 into a colour from 0..1, so (0, 0, 1) becomes (0.5,
			// 0.5, 1). One colour serves the whole draw, since the direction is the same at every
			// vertex.
			gl.glColor4f(0.5f * d[0] + 0.5f, 0.5f * d[1] + 0.5f, 0.5f * d[2] + 0.5f, 1.0f);
		}
	}
	else if (colorGen == ECG_OBJECT_SPACE_POINT_LIGHT || colorGen == ECG_TANGENT_SPACE_DIRECTIONAL_LIGHT ||
			 colorGen == ECG_TANGENT_SPACE_POINT_LIGHT)
	{
		// These modes need a value per vertex, computed on the processor into setup.Colors. If
		// that fails, the draw goes on with the current colour.
		if (!detail::softColorGen(static_cast<E_COLOR_GEN>(colorGen), this->Transforms[ETS_WORLD], Shadow.ColorGenLight,
								  &streams, attributeMap, primitives, setup.Colors))
			currentColor();
		else
		{
			enableClientArray(GL_COLOR_ARRAY, CFixedGLShader::ECA_COLOR, true);
			this->bindBuffer(EBT_VERTEX, 0);
			SArraySetup generated;
			generated.Kind = 3;
			generated.Size = 4;
			generated.Type = GL_FLOAT;
			generated.Step = 16;
			// Same shift as for generated coordinates, here with 16 bytes for the four floats of a
			// vertex.
			generated.Pointer = reinterpret_cast<std::uintptr_t>(setup.Colors.get()) -
								static_cast<std::uintptr_t>(primitives.VertexStart) * 16u;
			recordArray(generated);
		}
	}
	else
	{
		const SVertexStream* stream = streamOf(EVA_COLOR0);
		if (stream != nullptr && arrayOf(*stream, 3, 0, "Colour", array))
		{
			enableClientArray(GL_COLOR_ARRAY, CFixedGLShader::ECA_COLOR, true);
			gl.glColor4ub(255, 255, 255, 255);
			recordArray(array);
		}
		else
			currentColor();
	}
	return true;
}

// Draws one pass: parameters and matrices first, then arrays, then the primitives. Without a
// current fixed-function shader it returns before anything is pushed.
template <class Driver>
void CFixedGLDriver<Driver>::drawPass(std::uint8_t pass, const CVertexStreams& streams, const std::uint8_t* attributeMap,
									  const CPrimitiveStream& primitives, const unsigned char* indexBase,
									  const SVertexRange& range)
{
	const CFixedGLShader* shader = currentFixedShader();
	if (shader == nullptr)
		return;
	// The setup object takes over the pushed matrices at once, so its destructor pops them also
	// when setupArrays refuses the draw. It also owns the generated arrays GL reads from, so it
	// has to stay in scope until drawPrimitives returns.
	SDrawSetup setup(*this, commitCurrentMaterialIndirectParameters(pass, streams, attributeMap));
	if (setupArrays(*shader, streams, attributeMap, primitives, range, setup))
		this->drawPrimitives(primitives, static_cast<E_POLYGON_MODE>(this->RS.PolygonModeFront), indexBase);
}

} // namespace video
} // namespace lumora

#endif
