/*
 * Turns a pair of fixed-function state records into the tables a shader exposes: vertex
 * attributes, client arrays, texture-unit order and parameters. Building over given records and
 * reading from attributes both run one derivation pass, which rebuilds everything from scratch and
 * marks the hash stale. The base class sees the results through raw pointers into vectors held
 * here, so those pointers must be set again whenever the vectors are refilled.
 */
#include "lumora/video/CFixedGLShader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lumora/io/IAttributes.h"
#include "lumora/video/CFixedGLNoLightBaker.h"
#include "lumora/video/CFixedGLLightBaker.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace video
{

namespace
{
// Limits of the fixed-function records themselves.
constexpr std::uint32_t kMaxLights = 8;
constexpr std::uint32_t kMaxUnits = 4;
constexpr std::uint32_t kMaxClipPlanes = 6;

const char* typeName(E_SHADER_PARAMETER_TYPE type)
{
	return getStringsInternal(static_cast<E_SHADER_PARAMETER_TYPE*>(nullptr))[type];
}

const char* attributeName(std::uint32_t attribute)
{
	return getStringsInternal(static_cast<E_VERTEX_ATTRIBUTE*>(nullptr))[attribute];
}
} // namespace

CFixedGLShader::CFixedGLShader(unsigned short id, const char* name, const SFixedGLShaderVertexState* vertexState,
							   const SFixedGLShaderFragmentState* fragmentState, IVideoDriver* driver)
	: IShader(id, name, driver), VertexState(vertexState), FragmentState(fragmentState)
{
	derive();
	getHashValue();
}

CFixedGLShader::CFixedGLShader(unsigned short id, const char* name, IVideoDriver* driver)
	: IShader(id, name, driver), OwnVertexState(std::make_unique<SFixedGLShaderVertexState>()),
	  OwnFragmentState(std::make_unique<SFixedGLShaderFragmentState>())
{
	// derive() is not run here, so the tables stay empty, yet the hash is taken at once from the
	// default records.
	VertexState = OwnVertexState.get();
	FragmentState = OwnFragmentState.get();
	getHashValue();
}

CFixedGLShader::~CFixedGLShader()
{
	// The base looks at nothing of the tables while it is destroyed, but be plain about it.
	Stages[0] = SStage();
	VertexAttributes = nullptr;
	VertexAttributeCount = 0;
}

std::uint32_t CFixedGLShader::computeHash(const SFixedGLShaderVertexState& vertexState,
										  const SFixedGLShaderFragmentState& fragmentState)
{
	// The fold depends on position as well as value: the vertex word comes first, then the
	// fragment record as it lies in memory. A first byte of 5 gives 72 x 13 + 5 = 941, which the
	// next step multiplies by 13 again; overflow wraps modulo 2^32.
	unsigned char bytes[4 + sizeof(SFixedGLShaderFragmentState)];
	std::memcpy(bytes, &vertexState.Word, 4);
	std::memcpy(bytes + 4, &fragmentState, sizeof(SFixedGLShaderFragmentState));
	std::uint32_t hash = sizeof(bytes);
	for (unsigned char byte : bytes)
		hash = hash * 13u + byte;
	return hash;
}

std::uint32_t CFixedGLShader::getHashValue() const
{
	// Folds the bytes only while HashDirty is set, which is its initial value and what derive()
	// restores.
	if (HashDirty)
	{
		Hash = computeHash(*VertexState, *FragmentState);
		HashDirty = 0;
	}
	return Hash;
}

void CFixedGLShader::addParameter(const char* name, E_SHADER_PARAMETER_TYPE type,
								  E_SHADER_PARAMETER_VALUE_TYPE valueType, std::uint8_t subId)
{
	SShaderParameterDef def;
	def.Name = core::SSharedString(name);
	def.Type = type;
	def.ValueType = valueType;
	def.SubID = subId;
	def.ArraySize = 1;
	def.Index = 0;
	ParameterTable.push_back(std::move(def));
}

// Units holds two adjoining runs: array units in [0, ArrayUnitEnd) and generated ones in
// [ArrayUnitEnd, GeneratedUnitEnd). If unit 0 is generated and unit 1 then arrives as an array
// unit, 0 moves up and the list reads {1, 0} with ends 1 and 2. Four slots suffice because
// derive() resets both ends and offers each unit at most once.
void CFixedGLShader::addUnit(std::uint8_t unit, bool generated)
{
	if (generated)
	{
		Units[GeneratedUnitEnd++] = unit;
		return;
	}
	// Array units come before the generated ones: move those up by one.
	for (std::uint8_t i = GeneratedUnitEnd; i > ArrayUnitEnd; --i)
		Units[i] = Units[i - 1];
	Units[ArrayUnitEnd++] = unit;
	++GeneratedUnitEnd;
}

void CFixedGLShader::derive()
{
	const SFixedGLShaderVertexState& vs = *VertexState;
	const SFixedGLShaderFragmentState& fs = *FragmentState;
	// Without a driver only the record limits apply; with one, the smaller value wins. A state
	// asking for 6 lights where the driver reports 2 declares light parameters for indices 0 and
	// 1.
	std::uint32_t lightLimit = kMaxLights, unitLimit = kMaxUnits, planeLimit = kMaxClipPlanes;
	if (Driver != nullptr)
	{
		lightLimit = std::min<std::uint32_t>(lightLimit, Driver->getHardwareLightCount());
		unitLimit = std::min<std::uint32_t>(unitLimit, Driver->getTextureUnitCount());
		planeLimit = std::min<std::uint32_t>(planeLimit, Driver->getMaxUserClipPlanes());
	}
	const std::uint32_t lights = std::min(vs.getLightCount(), lightLimit);
	const std::uint32_t units = std::min<std::uint32_t>(fs.getActiveUnitCount(), unitLimit);
	const std::uint32_t colorGen = vs.getColorGen();

	std::fill(std::begin(Units), std::end(Units), 255);
	ArrayUnitEnd = GeneratedUnitEnd = 0;
	ClientArrayMask = 0;

	// Position and vertex colour are assumed at first; lighting and colour generation then remove
	// colour or put it back, so the order of the blocks below matters.
	std::uint32_t mask = (1u << EVA_POSITION) | (1u << EVA_COLOR0);
	bool anyTexGen = false;
	for (std::uint32_t k = 0; k < 4; ++k)
		anyTexGen = anyTexGen || vs.getTexGen(k) != ETGT_NONE;
	if (anyTexGen)
		mask |= 1u << EVA_NORMAL;
	// Tests the requested count, not the clipped one, so a lit state stays lit even if the driver
	// reports no lights. Without colour material the material parameters supply the colour, so the
	// vertex colour is dropped.
	if (vs.getLightCount() != 0)
	{
		mask |= 1u << EVA_NORMAL;
		if (!vs.getColorMaterialEnable())
			mask &= ~(1u << EVA_COLOR0);
	}
	// Coordinate attributes are numbered by arrival, client arrays by unit. If units 0 and 2 both
	// take plain coordinates, the attributes are EVA_TEXCOORD0 and the next one, while the array
	// bits are 1 and 3.
	std::uint32_t texCoord = 0;
	for (std::uint32_t k = 0; k < units; ++k)
	{
		if (!fs.TexEnv[k].readsTexture())
			continue;
		const std::uint32_t texGen = vs.getTexGen(k);
		if (!fs.getCoordReplace(k) && texGen == ETGT_NONE)
		{
			addUnit(static_cast<std::uint8_t>(k), false);
			mask |= 1u << (EVA_TEXCOORD0 + texCoord++);
			ClientArrayMask |= 1u << (k + 1);
		}
		else if (texGen != ETGT_NONE)
		{
			// A unit with generated coordinates needs its client array bit but no coordinate
			// attribute. The simple sphere map joins the array run, other modes the generated run.
			// A unit with coordinate replacement and no generation reaches neither branch and gets
			// no array.
			ClientArrayMask |= 1u << (k + 1);
			addUnit(static_cast<std::uint8_t>(k), texGen != ETGT_SIMPLE_SPHERE_MAP);
		}
	}
	if (colorGen == ECG_CONSTANT_COLOR)
		mask &= ~(1u << EVA_COLOR0);
	else if (colorGen != ECG_NONE)
	{
		// Colour is set again because lighting without colour material may have cleared it above.
		mask |= (1u << EVA_COLOR0) | (1u << EVA_NORMAL);
		if (colorGen == ECG_TANGENT_SPACE_DIRECTIONAL_LIGHT || colorGen == ECG_TANGENT_SPACE_POINT_LIGHT)
			mask |= (1u << EVA_TANGENT) | (1u << EVA_BINORMAL);
	}
	// Bits of mask carry over unshifted, so each ECA_ constant here must sit at its EVA_
	// attribute's number. Texture coordinates are left out, as their bits were set per unit above.
	ClientArrayMask |= mask & (ECA_POSITION | ECA_NORMAL | ECA_COLOR | ECA_TANGENT | ECA_BINORMAL);

	AttributeTable.clear();
	for (std::uint32_t attribute = 0; attribute < EVA_COUNT; ++attribute)
		if (mask & (1u << attribute))
		{
			SShaderVertexAttributeDef def;
			def.Name = core::SSharedString(attributeName(attribute));
			def.Type = static_cast<std::uint16_t>(attribute);
			def.Index = INVALID_ID;
			AttributeTable.push_back(std::move(def));
		}
	VertexAttributeMask = mask;

	char name[64];
	ParameterTable.clear();
	addParameter(typeName(ESPT_DIFFUSE_COLOR), ESPT_DIFFUSE_COLOR, ESPVT_COLOR, 255);
	if (vs.getLightCount() != 0)
	{
		if (!vs.getColorMaterialEnable())
			addParameter(typeName(ESPT_AMBIENT_COLOR), ESPT_AMBIENT_COLOR, ESPVT_COLOR, 255);
		addParameter(typeName(ESPT_SPECULAR_COLOR), ESPT_SPECULAR_COLOR, ESPVT_COLOR, 255);
		addParameter(typeName(ESPT_EMISSION_COLOR), ESPT_EMISSION_COLOR, ESPVT_COLOR, 255);
		addParameter(typeName(ESPT_SHININESS), ESPT_SHININESS, ESPVT_FLOAT, 255);
		addParameter(typeName(ESPT_SCENE_AMBIENT_LIGHT), ESPT_SCENE_AMBIENT_LIGHT, ESPVT_COLORF, 255);
		static const struct
		{
			E_SHADER_PARAMETER_TYPE type;
			E_SHADER_PARAMETER_VALUE_TYPE valueType;
		} kLightAspects[] = {{ESPT_LIGHT_POSITION, ESPVT_FLOAT4},       {ESPT_LIGHT_DIRECTION, ESPVT_FLOAT3},
							 {ESPT_LIGHT_ATTENUATION, ESPVT_FLOAT3},    {ESPT_LIGHT_AMBIENT_COLOR, ESPVT_COLORF},
							 {ESPT_LIGHT_DIFFUSE_COLOR, ESPVT_COLORF},  {ESPT_LIGHT_SPECULAR_COLOR, ESPVT_COLORF},
							 {ESPT_LIGHT_SPOT_EXPONENT, ESPVT_FLOAT},   {ESPT_LIGHT_SPOT_CUTOFF, ESPVT_FLOAT}};
		for (std::uint32_t i = 0; i < lights; ++i)
			for (const auto& aspect : kLightAspects)
			{
				std::snprintf(name, sizeof(name), "%s [%u]", typeName(aspect.type), i);
				addParameter(name, aspect.type, aspect.valueType, static_cast<std::uint8_t>(i));
			}
	}
	if (fs.getAlphaTestEnable())
		addParameter(typeName(ESPT_ALPHA_REF), ESPT_ALPHA_REF, ESPVT_FLOAT, 255);
	for (std::uint32_t k = 0; k < units; ++k)
	{
		const SFixedGLShaderTexEnv& env = fs.TexEnv[k];
		if (env.readsTexture())
		{
			std::snprintf(name, sizeof(name), "%s%u", typeName(ESPT_TEXTURE), k);
			addParameter(name, ESPT_TEXTURE, ESPVT_SAMPLER2D, static_cast<std::uint8_t>(k));
			// Searches only the generated run, so a simple sphere map unit without coordinate
			// replacement still receives a texture matrix.
			const bool generated = std::find(Units + ArrayUnitEnd, Units + GeneratedUnitEnd, k) != Units + GeneratedUnitEnd;
			if (!fs.getCoordReplace(k) && !generated)
			{
				std::snprintf(name, sizeof(name), "%s%u", typeName(ESPT_TEXTURE_MATRIX), k);
				addParameter(name, ESPT_TEXTURE_MATRIX, ESPVT_FLOAT4X4, static_cast<std::uint8_t>(k));
			}
		}
		// Checked apart from texture reads, since a unit may use its constant colour without
		// sampling.
		if (env.readsConstant())
		{
			std::snprintf(name, sizeof(name), "%s%u", typeName(ESPT_TEXTURE_ENV_COLOR), k);
			addParameter(name, ESPT_TEXTURE_ENV_COLOR, ESPVT_COLOR, static_cast<std::uint8_t>(k));
		}
	}
	for (std::uint32_t p = 0; p < planeLimit; ++p)
		if (fs.getClipPlaneEnable(p))
		{
			std::snprintf(name, sizeof(name), "%s%u", typeName(ESPT_CLIP_PLANE), p);
			addParameter(name, ESPT_CLIP_PLANE, ESPVT_FLOAT4, static_cast<std::uint8_t>(p));
		}
	if (vs.getFogMode() != EFM_NONE)
	{
		const bool linear = vs.getFogMode() == EFM_LINEAR;
		const E_SHADER_PARAMETER_TYPE fog = linear ? ESPT_FOG_START_END : ESPT_FOG_DENSITY;
		std::snprintf(name, sizeof(name), "%s%u", typeName(fog), 0u);
		addParameter(name, fog, linear ? ESPVT_FLOAT2 : ESPVT_FLOAT, 0);
		std::snprintf(name, sizeof(name), "%s%u", typeName(ESPT_FOG_COLOR), 0u);
		addParameter(name, ESPT_FOG_COLOR, ESPVT_COLOR, 0);
	}
	if (colorGen == ECG_CONSTANT_COLOR)
	{
		std::snprintf(name, sizeof(name), "%s%u", typeName(ESPT_COLORGEN_CONSTANT_COLOR), 0u);
		addParameter(name, ESPT_COLORGEN_CONSTANT_COLOR, ESPVT_COLOR, 0);
	}
	else if (colorGen != ECG_NONE)
	{
		std::snprintf(name, sizeof(name), "%s [%u]", typeName(ESPT_LIGHT_POSITION), 0u);
		addParameter(name, ESPT_LIGHT_POSITION, ESPVT_FLOAT4, 0);
	}

	// Taken only once both tables are complete, since push_back may reallocate and leave earlier
	// pointers dangling. All parameters go to stage 0; stage 1 is reset to empty.
	VertexAttributes = AttributeTable.data();
	VertexAttributeCount = static_cast<std::uint8_t>(AttributeTable.size());
	Stages[0].Parameters = ParameterTable.data();
	Stages[0].Count = static_cast<std::uint16_t>(ParameterTable.size());
	Stages[0].AutomaticCount = 0;
	Stages[1] = SStage();
	LowestLightIndex = (vs.getLightCount() != 0 || (colorGen != ECG_NONE && colorGen != ECG_CONSTANT_COLOR)) ? 0 : 255;
	HashDirty = 1;
}

void CFixedGLShader::serializeAttributes(io::IAttributes* out) const
{
	IShader::serializeAttributes(out);
	out->push("FixedGLShader");
	out->push("VertexAttributes");
	VertexState->serializeAttributes(out);
	out->pop();
	out->push("FragmentAttributes");
	FragmentState->serializeAttributes(out);
	out->pop();
	out->pop();
}

void CFixedGLShader::deserializeAttributes(io::IAttributes* in)
{
	// Interned records are shared by every shader of those states: read into copies of our own.
	if (!OwnVertexState)
		OwnVertexState = std::make_unique<SFixedGLShaderVertexState>(*VertexState);
	if (!OwnFragmentState)
		OwnFragmentState = std::make_unique<SFixedGLShaderFragmentState>(*FragmentState);
	VertexState = OwnVertexState.get();
	FragmentState = OwnFragmentState.get();
	in->push("FixedGLShader");
	in->push("VertexAttributes");
	OwnVertexState->deserializeAttributes(in);
	in->pop();
	in->push("FragmentAttributes");
	OwnFragmentState->deserializeAttributes(in);
	in->pop();
	in->pop();
	// Must follow both record reads and precede the base's read: run later, it would clear the
	// tables and discard what the base had read over them.
	derive();
	IShader::deserializeAttributes(in);
	getHashValue();
}

void CFixedGLShader::initBatchBaker(std::uint32_t key) const
{
	// The slot is a reference into storage shared by key, so a baker stored here also serves later
	// shaders with that key. The first shader decides its kind, so shaders sharing a key must
	// agree on whether they are lit.
	IBatchBaker*& slot = bakerSlot(key);
	if (slot == nullptr)
	{
		if (VertexState->getLightCount() == 0)
			slot = new CFixedGLNoLightBaker(this);
		else
			slot = new CFixedGLLightBaker(this);
	}
	BatchBaker = slot;
}

} // namespace video
} // namespace lumora
