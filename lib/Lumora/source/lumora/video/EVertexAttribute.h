#ifndef LUMORA_VIDEO_EVERTEXATTRIBUTE_H
#define LUMORA_VIDEO_EVERTEXATTRIBUTE_H

#include <cstdint>

namespace lumora
{
namespace video
{

//! Per-vertex inputs. A 32-bit attribute mask has bit (1 << attribute) set for each attribute.
enum E_VERTEX_ATTRIBUTE : std::uint8_t
{
	EVA_POSITION = 0,
	EVA_TEXCOORD0 = 1, // TexCoord n is EVA_TEXCOORD0 + n, n up to 15
	EVA_TEXCOORD1 = 2,
	EVA_TEXCOORD15 = 16,
	EVA_NORMAL = 17,
	EVA_COLOR0 = 18,
	EVA_COLOR1 = 19,
	EVA_TANGENT = 20,
	EVA_BINORMAL = 21,
	EVA_SKIN_WEIGHTS = 22,
	EVA_SKIN_INDICES = 23,
	EVA_COUNT = 24,
	EVA_NONE = 255 // unknown or none
};

//! Mask of every attribute that exists.
constexpr std::uint32_t EVA_ALL_MASK = (1u << EVA_COUNT) - 1;
//! Mask of the sixteen texture-coordinate attributes (bits 1 to 16).
constexpr std::uint32_t EVA_TEXCOORD_MASK = 0xFFFFu << EVA_TEXCOORD0;

//! Component type of a vertex stream.
enum E_VERTEX_ATTRIBUTE_VALUE_TYPE : std::uint32_t
{
	EVAVT_BYTE = 0,
	EVAVT_UBYTE = 1,
	EVAVT_SHORT = 2,
	EVAVT_USHORT = 3,
	EVAVT_INT = 4,
	EVAVT_UINT = 5,
	EVAVT_FLOAT = 6,
	EVAVT_COUNT = 7,
	EVAVT_NONE = 255 // an empty stream
};

namespace detail
{
//! Static facts about vertex value types and the default layout of each attribute.
struct SVertexAttributeTypeInspection
{
	struct SDefault
	{
		std::uint16_t ValueType;
		std::uint8_t ComponentCount;
	};

	//! Bytes of one component, indexed by E_VERTEX_ATTRIBUTE_VALUE_TYPE below EVAVT_COUNT.
	static const std::uint8_t ValueTypeSize[EVAVT_COUNT];
	//! One record per E_VERTEX_ATTRIBUTE below EVA_COUNT.
	static const SDefault Defaults[EVA_COUNT];
};
} // namespace detail

//! Bytes of one component of the value type; 0 for EVAVT_NONE and unknown values.
inline std::uint32_t getVertexValueTypeSize(std::uint32_t valueType)
{
	return valueType < EVAVT_COUNT ? detail::SVertexAttributeTypeInspection::ValueTypeSize[valueType] : 0;
}

//! Display names in value order, closed by null: "Position", "TexCoord0" ... "SkinIndices".
const char* const* getStringsInternal(E_VERTEX_ATTRIBUTE*);
//! Display names of the value types 0 to 6, closed by null.
const char* const* getStringsInternal(E_VERTEX_ATTRIBUTE_VALUE_TYPE*);

} // namespace video
} // namespace lumora

#endif
