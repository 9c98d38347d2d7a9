#ifndef LUMORA_VIDEO_SFIXEDGLSHADERSTATES_H
#define LUMORA_VIDEO_SFIXEDGLSHADERSTATES_H

#include <cstdint>
#include <utility>

namespace lumora
{
namespace io
{
class IAttributes;
}

namespace video
{

// The vocabulary of the fixed-function pipeline. Each enumeration has a name table (closed by
// null) used by the attribute-bag form of the records.

enum E_SHADE_MODEL : std::uint8_t
{
	ESM_FLAT = 0,
	ESM_SMOOTH = 1
};

enum E_FOG_MODE : std::uint8_t
{
	EFM_NONE = 0, // fog off
	EFM_LINEAR = 1,
	EFM_EXP = 2,
	EFM_EXP2 = 3
};

enum E_RENDER_HINT : std::uint8_t
{
	ERH_FASTEST = 0,
	ERH_NICEST = 1,
	ERH_DONT_CARE = 2,
	ERH_COUNT = 3
};

enum E_TEXTURE_ENV_MODE : std::int32_t
{
	ETEM_MODULATE = 0,
	ETEM_REPLACE = 1,
	ETEM_DECAL = 2,
	ETEM_BLEND = 3,
	ETEM_ADD = 4,
	ETEM_COMBINE = 5,
	ETEM_COUNT = 6
};

enum E_TEXTURE_COMBINE_MODE : std::uint8_t
{
	ETCM_MODULATE = 0,
	ETCM_REPLACE = 1,
	ETCM_ADD = 2,
	ETCM_ADD_SIGNED = 3,
	ETCM_INTERPOLATE = 4,
	ETCM_SUBTRACT = 5,
	ETCM_DOT3_RGB = 6,
	ETCM_COUNT = 7 // the 3-bit field can hold 7, which has no name and no GL value
};

enum E_TEXTURE_COMBINE_SOURCE : std::uint8_t
{
	ETCS_TEXTURE = 0,
	ETCS_CONSTANT = 1,
	ETCS_PREVIOUS = 2,
	ETCS_PRIMARY_COLOR = 3
};

enum E_TEXTURE_COMBINE_OPERAND : std::uint8_t
{
	ETCO_SRC_COLOR = 0,
	ETCO_ONE_MINUS_SRC_COLOR = 1,
	ETCO_SRC_ALPHA = 2,
	ETCO_ONE_MINUS_SRC_ALPHA = 3
};

enum E_TEX_GEN_TYPE : std::uint8_t
{
	ETGT_NONE = 0,
	ETGT_SIMPLE_SPHERE_MAP = 1, // a texture matrix over the normal array
	ETGT_SPHERE_MAP = 2         // computed per vertex in software; 3 to 7 have no name
};

enum E_COLOR_GEN : std::uint8_t
{
	ECG_NONE = 0,
	ECG_SKINNED_OBJECT_SPACE_DIRECTIONAL_LIGHT = 1,
	ECG_SKINNED_OBJECT_SPACE_POINT_LIGHT = 2,
	ECG_OBJECT_SPACE_DIRECTIONAL_LIGHT = 3,
	ECG_OBJECT_SPACE_POINT_LIGHT = 4,
	ECG_TANGENT_SPACE_DIRECTIONAL_LIGHT = 5,
	ECG_TANGENT_SPACE_POINT_LIGHT = 6,
	ECG_CONSTANT_COLOR = 7 // no name
};

const char* const* getStringsInternal(E_SHADE_MODEL*);
const char* const* getStringsInternal(E_FOG_MODE*);
const char* const* getStringsInternal(E_RENDER_HINT*);
const char* const* getStringsInternal(E_TEXTURE_ENV_MODE*);
const char* const* getStringsInternal(E_TEXTURE_COMBINE_MODE*);
const char* const* getStringsInternal(E_TEXTURE_COMBINE_SOURCE*);
const char* const* getStringsInternal(E_TEXTURE_COMBINE_OPERAND*);
const char* const* getStringsInternal(E_TEX_GEN_TYPE*);
//! The last name, "TangentSpace Point Light ", ends in a blank.
const char* const* getStringsInternal(E_COLOR_GEN*);

//! The per-vertex half of a fixed-function pass: one 32-bit word. From bit 0: colour material,
//! normalize, shade model, two-sided lighting, light count (8 bits, 0 = no lighting), fog mode
//! (2), fog hint (2), the tex-gen type of units 0 to 3 (3 bits each from bit 16), colour
//! generation (3 bits at 28); bit 31 reserved. Stored as is in resource files.
struct SFixedGLShaderVertexState
{
	std::uint32_t Word = 0;

	bool getColorMaterialEnable() const { return (Word & 0x1) != 0; }
	bool getNormalizeEnable() const { return (Word & 0x2) != 0; }
	E_SHADE_MODEL getShadeModel() const { return static_cast<E_SHADE_MODEL>((Word >> 2) & 0x1); }
	bool getLightModelTwoSideEnable() const { return (Word & 0x8) != 0; }
	std::uint32_t getLightCount() const { return (Word >> 4) & 0xFF; }
	E_FOG_MODE getFogMode() const { return static_cast<E_FOG_MODE>((Word >> 12) & 0x3); }
	std::uint32_t getFogHint() const { return (Word >> 14) & 0x3; }
	//! Tex-gen type of unit k (0 to 3).
	std::uint32_t getTexGen(std::uint32_t unit) const { return (Word >> (16 + 3 * unit)) & 0x7; }
	std::uint32_t getColorGen() const { return (Word >> 28) & 0x7; }

	void setColorMaterialEnable(bool on) { setBits(0, 1, on ? 1 : 0); }
	void setNormalizeEnable(bool on) { setBits(1, 1, on ? 1 : 0); }
	void setShadeModel(std::uint32_t model) { setBits(2, 1, model); }
	void setLightModelTwoSideEnable(bool on) { setBits(3, 1, on ? 1 : 0); }
	void setLightCount(std::uint32_t count) { setBits(4, 8, count); }
	void setFogMode(std::uint32_t mode) { setBits(12, 2, mode); }
	void setFogHint(std::uint32_t hint) { setBits(14, 2, hint); }
	void setTexGen(std::uint32_t unit, std::uint32_t type) { setBits(16 + 3 * unit, 3, type); }
	void setColorGen(std::uint32_t mode) { setBits(28, 3, mode); }

	//! Adds the keys "ColorMaterialEnable" ... "ColorGen" (tex-gen types in the group "TexGen").
	void serializeAttributes(io::IAttributes* out) const;
	//! Reads them back; a missing boolean reads 0, a missing enumeration all ones of its field.
	void deserializeAttributes(io::IAttributes* in);

	bool operator==(const SFixedGLShaderVertexState& o) const { return Word == o.Word; }

private:
	void setBits(std::uint32_t shift, std::uint32_t width, std::uint32_t value)
	{
		const std::uint32_t mask = ((1u << width) - 1u) << shift;
		Word = (Word & ~mask) | ((value << shift) & mask);
	}
};
static_assert(sizeof(SFixedGLShaderVertexState) == 4, "the stored vertex state is one word");

//! One texture unit's environment: mode, combiner word (combine modes, operands and sources for
//! RGB and alpha; bit 30 the unit reads its texture, bit 31 it reads the environment colour, both
//! derived), RGB and alpha scales. 16 bytes, stored as is.
struct SFixedGLShaderTexEnv
{
	std::int32_t Mode = ETEM_MODULATE; // E_TEXTURE_ENV_MODE, any value as stored
	std::uint32_t Combiner = 0x5862A000u;
	float RGBScale = 1.0f;
	float AlphaScale = 1.0f;

	static constexpr std::uint32_t kReadsTexture = 1u << 30;
	static constexpr std::uint32_t kReadsConstant = 1u << 31;

	std::uint32_t getRGBMode() const { return Combiner & 0x7; }
	std::uint32_t getAlphaMode() const { return (Combiner >> 3) & 0x7; }
	std::uint32_t getRGBOperand(std::uint32_t j) const { return (Combiner >> (6 + 2 * j)) & 0x3; }
	std::uint32_t getAlphaOperand(std::uint32_t j) const { return (Combiner >> (12 + 2 * j)) & 0x3; }
	std::uint32_t getRGBSource(std::uint32_t j) const { return (Combiner >> (18 + 2 * j)) & 0x3; }
	std::uint32_t getAlphaSource(std::uint32_t j) const { return (Combiner >> (24 + 2 * j)) & 0x3; }
	bool readsTexture() const { return (Combiner & kReadsTexture) != 0; }
	bool readsConstant() const { return (Combiner & kReadsConstant) != 0; }

	// The setters change their field only; updateTextureFlags refreshes bits 30 and 31.
	void setRGBMode(std::uint32_t mode) { setBits(0, 3, mode); }
	void setAlphaMode(std::uint32_t mode) { setBits(3, 3, mode); }
	void setRGBOperand(std::uint32_t j, std::uint32_t operand) { setBits(6 + 2 * j, 2, operand); }
	void setAlphaOperand(std::uint32_t j, std::uint32_t operand) { setBits(12 + 2 * j, 2, operand); }
	void setRGBSource(std::uint32_t j, std::uint32_t source) { setBits(18 + 2 * j, 2, source); }
	void setAlphaSource(std::uint32_t j, std::uint32_t source) { setBits(24 + 2 * j, 2, source); }

	//! Recomputes bits 30 and 31 from the mode, the combine modes and the sources.
	void updateTextureFlags();

	//! Adds the group "TexEnv<unit>": "EnvMode", "RGBScale", "AlphaScale", "RGBMode", "AlphaMode"
	//! and per source j the group "CombinerState<j>".
	void serializeAttributes(io::IAttributes* out, std::uint32_t unit) const;
	//! Reads the group back, refreshing the texture flags after the mode, each combine mode and
	//! each source.
	void deserializeAttributes(io::IAttributes* in, std::uint32_t unit);

	bool operator==(const SFixedGLShaderTexEnv& o) const;

private:
	void setBits(std::uint32_t shift, std::uint32_t width, std::uint32_t value)
	{
		const std::uint32_t mask = ((1u << width) - 1u) << shift;
		Combiner = (Combiner & ~mask) | ((value << shift) & mask);
	}
};
static_assert(sizeof(SFixedGLShaderTexEnv) == 16, "a stored texture environment is 16 bytes");

//! The per-fragment half of a fixed-function pass: the environments of units 0 to 3, then one
//! word: alpha test (bit 0), its function (1-3), the active unit count (4-6, 0 to 7 though only
//! four units exist), user clip plane p enabled (bit 7 + p, p < 6), point-sprite coordinate
//! replacement of unit u (bit 13 + u, not serialised); bits 21-31 reserved. 68 bytes, stored as is.
struct SFixedGLShaderFragmentState
{
	SFixedGLShaderTexEnv TexEnv[4];
	std::uint32_t Word = 0;

	bool getAlphaTestEnable() const { return (Word & 0x1) != 0; }
	std::uint32_t getAlphaFunc() const { return (Word >> 1) & 0x7; }
	std::uint32_t getActiveUnitCount() const { return (Word >> 4) & 0x7; }
	bool getClipPlaneEnable(std::uint32_t plane) const { return (Word >> (7 + plane)) & 0x1; }
	bool getCoordReplace(std::uint32_t unit) const { return (Word >> (13 + unit)) & 0x1; }

	void setAlphaTestEnable(bool on) { setBits(0, 1, on ? 1 : 0); }
	void setAlphaFunc(std::uint32_t func) { setBits(1, 3, func); }
	//! Keeps the low 3 bits; refreshes the texture flags of the units the count newly activates.
	void setActiveUnitCount(std::uint8_t count);
	void setClipPlaneEnable(std::uint32_t plane, bool on) { setBits(7 + plane, 1, on ? 1 : 0); }
	void setCoordReplace(std::uint32_t unit, bool on) { setBits(13 + unit, 1, on ? 1 : 0); }

	//! The four environments, then "AlphaTestEnable", "AlphaFunc", "ActiveUnitCount" and
	//! "ClipPlaneEnable0" to "ClipPlaneEnable5".
	void serializeAttributes(io::IAttributes* out) const;
	void deserializeAttributes(io::IAttributes* in);

	bool operator==(const SFixedGLShaderFragmentState& o) const;

private:
	void setBits(std::uint32_t shift, std::uint32_t width, std::uint32_t value)
	{
		const std::uint32_t mask = ((1u << width) - 1u) << shift;
		Word = (Word & ~mask) | ((value << shift) & mask);
	}
};
static_assert(sizeof(SFixedGLShaderFragmentState) == 68, "a stored fragment state is 68 bytes");

//! A fragment state with its fold, as the manager interns it.
using SFixedGLShaderFragmentEntry = std::pair<std::uint32_t, SFixedGLShaderFragmentState>;

//! Order of the interning sets: vertex states by their word as an unsigned number; fragment
//! entries by their fold, ties by their 68 bytes.
struct SFixedGLShaderStateComparator
{
	bool operator()(const SFixedGLShaderVertexState& a, const SFixedGLShaderVertexState& b) const
	{
		return a.Word < b.Word;
	}
	bool operator()(const SFixedGLShaderFragmentEntry& a, const SFixedGLShaderFragmentEntry& b) const;
};

//! The fold of the 68 fragment bytes that keys the fragment set: from 0, hash x 13 + byte.
std::uint32_t hashFragmentState(const SFixedGLShaderFragmentState& state);

} // namespace video
} // namespace lumora

#endif
