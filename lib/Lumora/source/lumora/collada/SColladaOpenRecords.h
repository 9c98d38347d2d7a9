#ifndef LUMORA_COLLADA_SCOLLADAOPENRECORDS_H
#define LUMORA_COLLADA_SCOLLADAOPENRECORDS_H

// The layouts that the container format leaves to its writers, fixed here once for the loader,
// the container writer of the tests and the dumper: a string's length word, the 48-byte mesh
// part, the vertex-source record and the interleaved vertex record. Only the run-time fields'
// places (part 40 and 44, vertex source 16, interleaved record 40) are given by the format.

#include <cstddef>
#include <cstdint>

#include "resTypes.h"

namespace lumora
{
namespace video
{
class IBuffer;
}
namespace scene
{
class CMeshBuffer;
}

namespace collada
{

//! A string's 32-bit length word counts its characters, not the terminating zero.
constexpr bool kStringLengthCountsZero = false;

//! A part's primitive kinds, in the order the mesh buffer maps them to primitive types.
enum E_MESH_PART_PRIMITIVE : std::int32_t
{
	EMPP_TRIANGLES = 0,
	EMPP_TRIANGLE_STRIP = 1,
	EMPP_LINES = 2,
	EMPP_LINE_STRIP = 3,
	EMPP_LINE_LOOP = 4,
	EMPP_POINTS = 5,
	EMPP_COUNT = 6
};

//! The places of a part's stream indices.
enum E_MESH_PART_STREAM : std::uint8_t
{
	EMPS_POSITION = 0,
	EMPS_TEXCOORD0 = 1, // to EMPS_TEXCOORD0 + 3
	EMPS_NORMAL = 5,
	EMPS_COLOR0 = 6,
	EMPS_COLOR1 = 7,
	EMPS_TANGENT = 8,
	EMPS_BINORMAL = 9,
	EMPS_SKIN_WEIGHTS = 10,
	EMPS_SKIN_INDICES = 11,
	EMPS_COUNT = 12
};

//! A stream index that names no stream.
constexpr std::int8_t kNoStream = -1;

//! One primitive group of a mesh (48 bytes). Indices are 16-bit unless the last vertex index is
//! 65536 or more, then 32-bit.
struct SMeshPart
{
	std::int32_t PrimitiveKind;          // 0 E_MESH_PART_PRIMITIVE
	std::uint32_t IndexCount;            // 4
	std::uint32_t FirstVertex;           // 8 first vertex index used
	std::uint32_t LastVertex;            // 12 last vertex index used
	res::Ptr32<const void> Indices;      // 16 index count indices
	std::int8_t Streams[EMPS_COUNT];     // 20 per E_MESH_PART_STREAM: a vertex-source or interleaved stream index, or -1
	std::uint32_t Reserved[2];           // 32 written as 0
	res::Ref32<video::IBuffer> IndexBuffer;     // 40 run-time
	res::Ref32<scene::CMeshBuffer> MeshBuffer;  // 44 run-time: the part's shared mesh buffer
};

//! One vertex attribute's values when a mesh keeps its streams apart (20 bytes).
struct SVertexSource
{
	std::uint32_t ValueType;         // 0 E_VERTEX_ATTRIBUTE_VALUE_TYPE
	std::uint32_t ComponentCount;    // 4 components per vertex
	std::int32_t ValueCount;         // 8 values (vertices x components); positions give the vertex count
	res::Ptr32<const void> Data;     // 12
	res::Ref32<video::IBuffer> Buffer; // 16 run-time
};

//! Six floats of a stream's value range; the vertex streams read them as their dequantisation
//! pair (scale x, y, z, then offset x, y, z).
struct SValueRange
{
	float Values[6];
};

//! One stream of interleaved vertex data (16 bytes).
struct SInterleavedStream
{
	std::uint32_t Offset;            // 0 bytes into each vertex
	std::uint32_t ValueType;         // 4 E_VERTEX_ATTRIBUTE_VALUE_TYPE
	std::uint32_t ComponentCount;    // 8
	res::Ptr32<const SValueRange> Range; // 12 null when the stream has no value range
};

//! The one vertex record of a mesh whose streams share one interleaved buffer (44 bytes).
struct SInterleavedVertices
{
	std::uint32_t VertexCount;       // 0
	std::uint32_t Stride;            // 4 bytes per vertex
	res::Ptr32<const void> Data;     // 8 vertex count x stride bytes
	res::vector<const SInterleavedStream> Streams; // 12
	std::uint32_t Reserved[5];       // 20 written as 0
	res::Ref32<video::IBuffer> Buffer; // 40 run-time
};

static_assert(sizeof(SMeshPart) == 48 && offsetof(SMeshPart, Indices) == 16 && offsetof(SMeshPart, Streams) == 20 &&
				  offsetof(SMeshPart, IndexBuffer) == 40 && offsetof(SMeshPart, MeshBuffer) == 44,
			  "mesh part layout");
static_assert(sizeof(SVertexSource) == 20 && offsetof(SVertexSource, Data) == 12 && offsetof(SVertexSource, Buffer) == 16,
			  "vertex source layout");
static_assert(sizeof(SInterleavedStream) == 16 && offsetof(SInterleavedStream, Range) == 12, "interleaved stream layout");
static_assert(sizeof(SValueRange) == 24, "value range layout");
static_assert(sizeof(SInterleavedVertices) == 44 && offsetof(SInterleavedVertices, Streams) == 12 &&
				  offsetof(SInterleavedVertices, Buffer) == 40,
			  "interleaved vertex record layout");

} // namespace collada
} // namespace lumora

#endif
