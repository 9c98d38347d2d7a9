/*
 * Converts the packed fixed-function records to and from named attributes, keeps the derived
 * texture flags current, and gives fragment states their equality, fold and set order. Each
 * record's writer and reader use the same keys and the same push and pop nesting, so a change to
 * one must be matched in the other. The combiner setters leave bits 30 and 31 alone, so
 * updateTextureFlags has to run after them. Equality, fold and order work on raw bytes and would
 * otherwise tell apart two states that differ only in outdated flags.
 */
#include "lumora/video/SFixedGLShaderStates.h"

#include <cstdio>
#include <cstring>

#include "lumora/io/IAttributes.h"
#include "lumora/video/RenderStateEnums.h"

namespace lumora
{
namespace video
{

namespace
{
// In each of these tables a name's index is its enumerator's value, so reordering or dropping an
// entry changes which value a name stands for.
const char* const ShadeModelNames[] = {"Flat", "Smooth", nullptr};
const char* const FogModeNames[] = {"None", "Linear", "Exp", "Exp2", nullptr};
const char* const RenderHintNames[] = {"Fastest", "Nicest", "Don't Care", nullptr};
const char* const TextureEnvModeNames[] = {"Modulate", "Replace", "Decal", "Blend", "Add", "Combine", nullptr};
const char* const TextureCombineModeNames[] = {"Modulate", "Replace", "Add",      "Add Signed",
											   "Interpolate", "Substract", "DOT3 RGB", nullptr};
const char* const TextureCombineSourceNames[] = {"Texture", "Constant", "Previous", "Primary Color", nullptr};
const char* const TextureCombineOperandNames[] = {"Source Color", "1 - Source Color", "Source Alpha",
												  "1 - Source Alpha", nullptr};
const char* const TexGenTypeNames[] = {"None", "Simple Sphere Map", "Sphere Map", nullptr};
const char* const ColorGenNames[] = {"None",
									 "Skinned Mesh - ObjectSpace Directional Light",
									 "Skinned Mesh - ObjectSpace Point Light",
									 "ObjectSpace Directional Light",
									 "ObjectSpace Point Light",
									 "TangentSpace Directional Light",
									 "TangentSpace Point Light ",
									 nullptr};

template <class E>
const char* const* names()
{
	// Overload resolution finds the table from the pointer type alone, so an enumeration needs its
	// own getStringsInternal overload before names() can serve it.
	return getStringsInternal(static_cast<E*>(nullptr));
}

// The texture and constant flags of one combine mode over its three sources.
void combineFlags(std::uint32_t mode, const std::uint32_t (&sources)[3], bool& texture, bool& constant)
{
	// Looks at the first count sources only; a source the mode does not use must not raise a flag.
	auto any = [&](std::uint32_t count, std::uint32_t source) {
		for (std::uint32_t j = 0; j < count; ++j)
			if (sources[j] == source)
				return true;
		return false;
	};
	// The 3-bit field can also hold 7, for which no source count is known. It is taken to read the
	// texture, and the constant flag stays as the caller passed it.
	if (mode > ETCM_DOT3_RGB)
	{
		texture = true;
		return;
	}
	// Replace uses one source, interpolate three, the other modes two. With the default sources
	// (texture, previous, constant), modulate looks at two and finds only the texture, while
	// interpolate reaches the third and flags the constant as well.
	const std::uint32_t count = mode == ETCM_REPLACE ? 1 : (mode == ETCM_INTERPOLATE ? 3 : 2);
	// Or-ing into the incoming values lets the RGB and alpha calls add up: a flag set by the first
	// survives the second.
	texture = texture || any(count, ETCS_TEXTURE);
	constant = constant || any(count, ETCS_CONSTANT);
}

void numbered(char* out, std::size_t size, const char* stem, std::uint32_t number)
{
	// The longest key built here, "ClipPlaneEnable5", takes 17 bytes with its terminator and fits
	// the callers' 32; snprintf would cut a longer one short.
	std::snprintf(out, size, "%s%u", stem, number);
}
} // namespace

const char* const* getStringsInternal(E_SHADE_MODEL*) { return ShadeModelNames; }
const char* const* getStringsInternal(E_FOG_MODE*) { return FogModeNames; }
const char* const* getStringsInternal(E_RENDER_HINT*) { return RenderHintNames; }
const char* const* getStringsInternal(E_TEXTURE_ENV_MODE*) { return TextureEnvModeNames; }
const char* const* getStringsInternal(E_TEXTURE_COMBINE_MODE*) { return TextureCombineModeNames; }
const char* const* getStringsInternal(E_TEXTURE_COMBINE_SOURCE*) { return TextureCombineSourceNames; }
const char* const* getStringsInternal(E_TEXTURE_COMBINE_OPERAND*) { return TextureCombineOperandNames; }
const char* const* getStringsInternal(E_TEX_GEN_TYPE*) { return TexGenTypeNames; }
const char* const* getStringsInternal(E_COLOR_GEN*) { return ColorGenNames; }

// --- vertex state ------------------------------------------------------------------------------

void SFixedGLShaderVertexState::serializeAttributes(io::IAttributes* out) const
{
	out->addBool("ColorMaterialEnable", getColorMaterialEnable(), false);
	out->addBool("NormalizeEnable", getNormalizeEnable(), false);
	out->addEnum("ShadeModel", static_cast<std::int32_t>(getShadeModel()), names<E_SHADE_MODEL>(), false);
	out->addBool("LightModelTwoSideEnable", getLightModelTwoSideEnable(), false);
	out->addInt("LightCount", static_cast<std::int32_t>(getLightCount()), false);
	out->addEnum("FogMode", static_cast<std::int32_t>(getFogMode()), names<E_FOG_MODE>(), false);
	out->addEnum("FogHint", static_cast<std::int32_t>(getFogHint()), names<E_RENDER_HINT>(), false);
	out->push("TexGen");
	char key[32];
	for (std::uint32_t unit = 0; unit < 4; ++unit)
	{
		numbered(key, sizeof(key), "TexCoord", unit);
		out->addEnum(key, static_cast<std::int32_t>(getTexGen(unit)), names<E_TEX_GEN_TYPE>(), false);
	}
	out->pop();
	out->addEnum("ColorGen", static_cast<std::int32_t>(getColorGen()), names<E_COLOR_GEN>(), false);
}

// Each setter replaces its own field only, so reserved bit 31 keeps the value it had before the
// call. By the all-ones rule a missing "FogMode" becomes 3 (EFM_EXP2) and a missing "ColorGen" 7
// (ECG_CONSTANT_COLOR).
void SFixedGLShaderVertexState::deserializeAttributes(io::IAttributes* in)
{
	// An enumeration that is missing reads -1: all ones once masked into its field.
	auto enumValue = [](std::int32_t value) { return static_cast<std::uint32_t>(value); };
	setColorMaterialEnable(in->getBool("ColorMaterialEnable"));
	setNormalizeEnable(in->getBool("NormalizeEnable"));
	setShadeModel(enumValue(in->getEnum("ShadeModel", names<E_SHADE_MODEL>())));
	setLightModelTwoSideEnable(in->getBool("LightModelTwoSideEnable"));
	// Only the low 8 bits reach the field: 256 is stored as 0, which means no lighting.
	setLightCount(static_cast<std::uint32_t>(in->getInt("LightCount")));
	setFogMode(enumValue(in->getEnum("FogMode", names<E_FOG_MODE>())));
	setFogHint(enumValue(in->getEnum("FogHint", names<E_RENDER_HINT>())));
	in->push("TexGen");
	char key[32];
	for (std::uint32_t unit = 0; unit < 4; ++unit)
	{
		numbered(key, sizeof(key), "TexCoord", unit);
		setTexGen(unit, enumValue(in->getEnum(key, names<E_TEX_GEN_TYPE>())));
	}
	in->pop();
	setColorGen(enumValue(in->getEnum("ColorGen", names<E_COLOR_GEN>())));
}

// --- texture environment -----------------------------------------------------------------------

void SFixedGLShaderTexEnv::updateTextureFlags()
{
	bool texture = false, constant = false;
	// Outside combine mode the combiner fields are ignored. Any other value, even one without a
	// name, counts as reading the texture, and only blend also needs the environment colour.
	if (Mode != ETEM_COMBINE)
	{
		texture = true;
		constant = Mode == ETEM_BLEND;
	}
	else
	{
		const std::uint32_t rgb[3] = {getRGBSource(0), getRGBSource(1), getRGBSource(2)};
		const std::uint32_t alpha[3] = {getAlphaSource(0), getAlphaSource(1), getAlphaSource(2)};
		// Both halves are examined because one texture or constant source in either is enough to
		// set the flag for the unit.
		combineFlags(getRGBMode(), rgb, texture, constant);
		combineFlags(getAlphaMode(), alpha, texture, constant);
	}
	// Both bits are cleared before being set again, so a flag that no longer applies goes away;
	// the modes, operands and sources below them are kept.
	Combiner = (Combiner & ~(kReadsTexture | kReadsConstant)) | (texture ? kReadsTexture : 0) |
			   (constant ? kReadsConstant : 0);
}

void SFixedGLShaderTexEnv::serializeAttributes(io::IAttributes* out, std::uint32_t unit) const
{
	char key[32];
	numbered(key, sizeof(key), "TexEnv", unit);
	out->push(key);
	out->addEnum("EnvMode", Mode, names<E_TEXTURE_ENV_MODE>(), false);
	out->addFloat("RGBScale", RGBScale, false);
	out->addFloat("AlphaScale", AlphaScale, false);
	out->addEnum("RGBMode", static_cast<std::int32_t>(getRGBMode()), names<E_TEXTURE_COMBINE_MODE>(), false);
	out->addEnum("AlphaMode", static_cast<std::int32_t>(getAlphaMode()), names<E_TEXTURE_COMBINE_MODE>(), false);
	for (std::uint32_t j = 0; j < 3; ++j)
	{
		numbered(key, sizeof(key), "CombinerState", j);
		// The same four keys recur for each source, and the nested group keeps them apart.
		out->push(key);
		out->addEnum("RGBOperand", static_cast<std::int32_t>(getRGBOperand(j)), names<E_TEXTURE_COMBINE_OPERAND>(), false);
		out->addEnum("AlphaOperand", static_cast<std::int32_t>(getAlphaOperand(j)), names<E_TEXTURE_COMBINE_OPERAND>(),
					 false);
		out->addEnum("RGBSource", static_cast<std::int32_t>(getRGBSource(j)), names<E_TEXTURE_COMBINE_SOURCE>(), false);
		out->addEnum("AlphaSource", static_cast<std::int32_t>(getAlphaSource(j)), names<E_TEXTURE_COMBINE_SOURCE>(),
					 false);
		out->pop();
	}
	out->pop();
}

void SFixedGLShaderTexEnv::deserializeAttributes(io::IAttributes* in, std::uint32_t unit)
{
	auto enumValue = [](std::int32_t value) { return static_cast<std::uint32_t>(value); };
	char key[32];
	numbered(key, sizeof(key), "TexEnv", unit);
	in->push(key);
	// Mode is a full signed integer, not a masked field, so a missing name stays -1 here, which
	// updateTextureFlags treats as a non-combine mode.
	Mode = in->getEnum("EnvMode", names<E_TEXTURE_ENV_MODE>());
	updateTextureFlags();
	RGBScale = in->getFloat("RGBScale");
	AlphaScale = in->getFloat("AlphaScale");
	setRGBMode(enumValue(in->getEnum("RGBMode", names<E_TEXTURE_COMBINE_MODE>())));
	updateTextureFlags();
	setAlphaMode(enumValue(in->getEnum("AlphaMode", names<E_TEXTURE_COMBINE_MODE>())));
	updateTextureFlags();
	for (std::uint32_t j = 0; j < 3; ++j)
	{
		numbered(key, sizeof(key), "CombinerState", j);
		in->push(key);
		// Operands play no part in the texture flags, so no refresh follows them.
		setRGBOperand(j, enumValue(in->getEnum("RGBOperand", names<E_TEXTURE_COMBINE_OPERAND>())));
		setAlphaOperand(j, enumValue(in->getEnum("AlphaOperand", names<E_TEXTURE_COMBINE_OPERAND>())));
		setRGBSource(j, enumValue(in->getEnum("RGBSource", names<E_TEXTURE_COMBINE_SOURCE>())));
		updateTextureFlags();
		setAlphaSource(j, enumValue(in->getEnum("AlphaSource", names<E_TEXTURE_COMBINE_SOURCE>())));
		// Every refresh recomputes both flags from the whole record, so the one after the last
		// alpha source settles the final value.
		updateTextureFlags();
		in->pop();
	}
	in->pop();
}

bool SFixedGLShaderTexEnv::operator==(const SFixedGLShaderTexEnv& o) const
{
	// The four 4-byte members fill the 16 bytes without padding, so no stray bytes are compared.
	// The scales compare by bit pattern: 0.0 and -0.0 differ. The derived flags count too.
	return std::memcmp(this, &o, sizeof(*this)) == 0;
}

// --- fragment state ----------------------------------------------------------------------------

void SFixedGLShaderFragmentState::setActiveUnitCount(std::uint8_t count)
{
	// The old count has to be read before setBits overwrites it, since the loop starts from it.
	const std::uint32_t before = getActiveUnitCount();
	// Masked here so that the loop sees the count as stored: 9 becomes 1.
	const std::uint32_t after = count & 0x7u;
	setBits(4, 3, after);
	// Going from 1 to 3 refreshes units 1 and 2; lowering the count refreshes none. The bound of 4
	// protects the TexEnv array, as the field can hold up to 7.
	for (std::uint32_t unit = before; unit < after && unit < 4; ++unit)
		TexEnv[unit].updateTextureFlags();
}

void SFixedGLShaderFragmentState::serializeAttributes(io::IAttributes* out) const
{
	for (std::uint32_t unit = 0; unit < 4; ++unit)
		TexEnv[unit].serializeAttributes(out, unit);
	out->addBool("AlphaTestEnable", getAlphaTestEnable(), false);
	out->addEnum("AlphaFunc", static_cast<std::int32_t>(getAlphaFunc()), names<E_COMPARE_FUNC>(), false);
	out->addInt("ActiveUnitCount", static_cast<std::int32_t>(getActiveUnitCount()), false);
	char key[32];
	for (std::uint32_t plane = 0; plane < 6; ++plane)
	{
		numbered(key, sizeof(key), "ClipPlaneEnable", plane);
		out->addBool(key, getClipPlaneEnable(plane), false);
	}
}

// Coordinate replacement (bits 13 to 20) and the reserved bits are not read, so they keep their
// earlier values; a state written with replacement on and read into a fresh record does not
// compare equal to the original.
void SFixedGLShaderFragmentState::deserializeAttributes(io::IAttributes* in)
{
	for (std::uint32_t unit = 0; unit < 4; ++unit)
		TexEnv[unit].deserializeAttributes(in, unit);
	setAlphaTestEnable(in->getBool("AlphaTestEnable"));
	// A missing name gives -1, which the 3-bit field keeps as 7, ECF_ALWAYS.
	setAlphaFunc(static_cast<std::uint32_t>(in->getEnum("AlphaFunc", names<E_COMPARE_FUNC>())));
	setActiveUnitCount(static_cast<std::uint8_t>(in->getInt("ActiveUnitCount")));
	char key[32];
	for (std::uint32_t plane = 0; plane < 6; ++plane)
	{
		numbered(key, sizeof(key), "ClipPlaneEnable", plane);
		setClipPlaneEnable(plane, in->getBool(key));
	}
}

bool SFixedGLShaderFragmentState::operator==(const SFixedGLShaderFragmentState& o) const
{
	return std::memcmp(this, &o, sizeof(*this)) == 0;
}

// The fold covers every byte, derived flags and reserved bits included, so states equal under
// operator== get equal folds.
std::uint32_t hashFragmentState(const SFixedGLShaderFragmentState& state)
{
	unsigned char bytes[sizeof(SFixedGLShaderFragmentState)];
	std::memcpy(bytes, &state, sizeof(bytes));
	// Unsigned arithmetic wraps modulo 2^32, so overflow is well defined. Bytes 2 and 5 fold to 2,
	// then 2 x 13 + 5 = 31.
	std::uint32_t hash = 0;
	for (unsigned char byte : bytes)
		hash = hash * 13u + byte;
	return hash;
}

// Expects first to be the fold of second; the same state paired with two different folds would
// count as two entries.
bool SFixedGLShaderStateComparator::operator()(const SFixedGLShaderFragmentEntry& a,
												 const SFixedGLShaderFragmentEntry& b) const
{
	// Differing folds decide without touching the 68 bytes.
	if (a.first != b.first)
		return a.first < b.first;
	// Different states can share a fold, and comparing their bytes keeps them as separate entries.
	// Only identical bytes make two entries equivalent; the resulting order has no numeric
	// meaning.
	return std::memcmp(&a.second, &b.second, sizeof(SFixedGLShaderFragmentState)) < 0;
}

} // namespace video
} // namespace lumora
