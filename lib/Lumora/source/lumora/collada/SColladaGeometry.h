#ifndef LUMORA_COLLADA_SCOLLADAGEOMETRY_H
#define LUMORA_COLLADA_SCOLLADAGEOMETRY_H

// Container records of geometries, meshes, controllers (skins and morphs), emitters, forces and
// coronas, with the byte offsets of the file format. The mesh's part and vertex records are the
// writers' choice, in SColladaOpenRecords.h.

#include <cstddef>
#include <cstdint>

#include "lumora/collada/SColladaOpenRecords.h"
#include "resTypes.h"

namespace lumora
{
namespace collada
{

//! A mesh (44 bytes): either one interleaved vertex record or a list of vertex sources, its parts
//! and its box.
struct SMesh
{
	std::uint32_t SharedVertices;    // 0 nonzero: Vertices is one SInterleavedVertices
	std::int32_t VertexSourceCount;  // 4 when SharedVertices is 0
	res::Ptr32<void> Vertices;       // 8 SInterleavedVertices, or VertexSourceCount SVertexSource records
	res::vector<SMeshPart> Parts;    // 12
	float Box[6];                    // 20 minimum x, y, z, maximum x, y, z
};

//! A geometry (16 bytes); kind 0 is a mesh, other kinds build nothing.
struct SGeometry
{
	res::String Id;                  // 0
	std::uint32_t Unread;            // 4
	std::int32_t Kind;               // 8
	res::Ptr32<SMesh> Mesh;          // 12
};

//! A controller (12 bytes): kind 0 a skin, 1 a morph.
struct SController
{
	std::int32_t Kind;               // 0
	res::String Id;                  // 4
	res::Ptr32<void> Data;           // 8 SSkin or SMorph
};

//! A skin (148 bytes; the field at 144 is its last).
struct SSkin
{
	std::uint32_t Unread;                        // 0
	res::Ptr32<const float> InverseBindMatrices; // 4 16 floats per joint, column-major
	std::uint8_t Unread2[8];                     // 8
	float BindShapeMatrix[16];                   // 16
	std::uint8_t Unread3[32];                    // 80
	res::String Source;                          // 112 geometry or morph URL
	std::int32_t JointCount;                     // 116
	res::Ptr32<const res::String> Joints;        // 120 scope ids
	std::uint32_t Unread4;                       // 124
	res::Ptr32<const std::uint8_t> Influences;   // 128 per vertex: 4 joint bytes, then N weights
	std::uint32_t HasJointBoxes;                 // 132
	res::Ptr32<const float> JointBoxes;          // 136 24 bytes per joint
	res::Ref32<video::IBuffer> Buffer;           // 140 run-time: the buffer over the influences
	std::uint8_t MaxInfluences;                  // 144 N, 1 to 4
	std::uint8_t Padding[3];
};

//! A morph (32 bytes).
struct SMorph
{
	res::String BaseSource;          // 0 geometry or controller URL
	std::int32_t Method;             // 4: 0 normalized, 1 relative
	std::uint8_t Unread[8];          // 8
	std::int32_t TargetCount;        // 16
	res::Ptr32<std::uint32_t> Targets; // 20 geometry indices; after the fix-up SGeometry addresses
	std::uint32_t Unread2;           // 24
	res::Ptr32<const float> Weights; // 28
};

//! An emitter (144 bytes): kind 0 a shape emitter, 2 a mesh emitter; the rest drives its particles.
//! Times are seconds, variations of sizes and speeds fractions of the value.
struct SEmitter
{
	res::String Id;                         // 0
	std::uint32_t Unread;                   // 4
	std::int32_t EmitterType;               // 8: 0 box, 1 sphere, 2 cylinder
	res::Ptr32<const float> Sizes;          // 12 box: 3, sphere: 1, cylinder: 2 floats
	std::uint32_t Unread2[2];               // 16
	std::int32_t MaxParticles;              // 24
	std::uint32_t Unread3;                  // 28
	float BirthRate;                        // 32 particles per second
	std::uint32_t Unread4;                  // 36
	float Life;                             // 40
	float LifeVariation;                    // 44
	float TargetSize;                       // 48
	float SizeVariation;                    // 52
	float SizeGrowthTime;                   // 56
	float SizeFadeTime;                     // 60
	float Speed;                            // 64
	float SpeedVariation;                   // 68
	std::int32_t DirectionKind;             // 72: 0 random, 1 given, 2 variation only
	res::Ptr32<const float> Direction;      // 76 x, y, z, variation
	std::int32_t Kind;                      // 80
	res::Ptr32<void> Data;                  // 84 SEmitterShape or SMeshEmitter
	std::uint32_t Unread5;                  // 88
	float AnimOffset;                       // 92
	float AnimOffsetVariation;              // 96
	std::int32_t AnimKeyMappingType;        // 100
	float AnimLength;                       // 104
	float AnimLengthVariation;              // 108
	float AnimScaleMultiplier;              // 112
	float AnimScaleMultiplierVariation;     // 116
	float SpinTime;                         // 120
	float SpinVariation;                    // 124
	float SpinPhase;                        // 128
	float SpinPhaseVariation;               // 132
	std::int32_t SpinAxisType;              // 136: 1 reads the axis
	res::Ptr32<const float> SpinAxis;       // 140 x, y, z, variation
};

//! The shape of a shape emitter (36 bytes).
struct SEmitterShape
{
	std::int32_t Shape;              // 0: 1 cube, 2 crossed quads, 3 and 4 billboards, 7 sphere
	std::uint32_t Flags;             // 4
	std::int32_t Orientation;        // 8: 1, 2 or 3
	float First[3];                  // 12
	float Second[3];                 // 24
};

//! A mesh emitter (8 bytes).
struct SMeshEmitter
{
	res::String NodeUrl;             // 0
	res::Ptr32<void> Target;         // 4 run-time: the node's first instance record
};

//! A force (16 bytes): kind 0 gravity, 1 wind, 2 deflector.
struct SForce
{
	res::String Id;                  // 0
	std::uint32_t Unread;            // 4
	std::int32_t Kind;               // 8
	res::Ptr32<float> Values;        // 12 the kind's values, as many as the kind reads
};

//! Coronas (36 bytes).
struct SCoronas
{
	res::String Id;                  // 0
	res::String Name;                // 4
	float Width;                     // 8
	float Height;                    // 12
	float RollFactor;                // 16
	float RollBaseAngle;             // 20
	std::uint32_t Values[2];         // 24
	std::uint8_t Flag;               // 32
	std::uint8_t Padding[3];
};

static_assert(sizeof(SMesh) == 44 && offsetof(SMesh, VertexSourceCount) == 4 && offsetof(SMesh, Vertices) == 8 &&
				  offsetof(SMesh, Parts) == 12 && offsetof(SMesh, Box) == 20,
			  "mesh layout");
static_assert(sizeof(SGeometry) == 16 && offsetof(SGeometry, Kind) == 8 && offsetof(SGeometry, Mesh) == 12, "geometry layout");
static_assert(sizeof(SController) == 12 && offsetof(SController, Data) == 8, "controller layout");
static_assert(offsetof(SSkin, InverseBindMatrices) == 4 && offsetof(SSkin, BindShapeMatrix) == 16 &&
				  offsetof(SSkin, Source) == 112 && offsetof(SSkin, JointCount) == 116 && offsetof(SSkin, Joints) == 120 &&
				  offsetof(SSkin, Influences) == 128 && offsetof(SSkin, HasJointBoxes) == 132 &&
				  offsetof(SSkin, JointBoxes) == 136 && offsetof(SSkin, Buffer) == 140 &&
				  offsetof(SSkin, MaxInfluences) == 144 && sizeof(SSkin) == 148,
			  "skin layout");
static_assert(sizeof(SMorph) == 32 && offsetof(SMorph, TargetCount) == 16 && offsetof(SMorph, Targets) == 20 &&
				  offsetof(SMorph, Weights) == 28,
			  "morph layout");
static_assert(sizeof(SEmitter) == 144 && offsetof(SEmitter, EmitterType) == 8 && offsetof(SEmitter, Sizes) == 12 &&
				  offsetof(SEmitter, MaxParticles) == 24 && offsetof(SEmitter, BirthRate) == 32 &&
				  offsetof(SEmitter, Life) == 40 && offsetof(SEmitter, SpeedVariation) == 68 &&
				  offsetof(SEmitter, DirectionKind) == 72 && offsetof(SEmitter, Direction) == 76 &&
				  offsetof(SEmitter, Kind) == 80 && offsetof(SEmitter, Data) == 84 && offsetof(SEmitter, AnimOffset) == 92 &&
				  offsetof(SEmitter, AnimKeyMappingType) == 100 && offsetof(SEmitter, SpinTime) == 120 &&
				  offsetof(SEmitter, SpinAxisType) == 136 && offsetof(SEmitter, SpinAxis) == 140,
			  "emitter layout");
static_assert(sizeof(SEmitterShape) == 36 && offsetof(SEmitterShape, First) == 12 && offsetof(SEmitterShape, Second) == 24,
			  "emitter shape layout");
static_assert(sizeof(SMeshEmitter) == 8, "mesh emitter layout");
static_assert(sizeof(SForce) == 16 && offsetof(SForce, Kind) == 8, "force layout");
static_assert(sizeof(SCoronas) == 36 && offsetof(SCoronas, Width) == 8 && offsetof(SCoronas, Values) == 24 &&
				  offsetof(SCoronas, Flag) == 32,
			  "coronas layout");

} // namespace collada
} // namespace lumora

#endif
