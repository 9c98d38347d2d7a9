#ifndef LUMORA_COLLADA_SCOLLADARESOURCES_H
#define LUMORA_COLLADA_SCOLLADARESOURCES_H

// Container records of cameras, lights, images, effects and materials, with the byte offsets of
// the file format. Fields the program never reads are kept as padding.

#include <cstddef>
#include <cstdint>

#include "resTypes.h"

namespace lumora
{
namespace video
{
class ITexture;
}

namespace collada
{

//! A camera (28 bytes).
struct SCamera
{
	res::String Id;                  // 0
	std::int32_t Projection;         // 4: 0 perspective, other orthographic
	float FieldOfViewOrMagnification; // 8: horizontal degrees, or x magnification
	float AspectRatio;               // 12 width over height
	float Near;                      // 16
	float Far;                       // 20
	res::String Target;              // 24 one leading character and the target node's unique id
};

//! A light (24 bytes).
struct SLight
{
	res::String Id;                  // 0
	std::uint32_t Unread;            // 4
	std::int32_t Type;               // 8: 0 ambient, 1 point, 2 spot, 3 directional
	std::uint8_t Color[4];           // 12 red, green, blue, alpha
	float Intensity;                 // 16
	res::Ptr32<const float> TypeData; // 20 attenuation (3); spot: outer cone (3), falloff (4)
};

//! An image (20 bytes).
struct SImage
{
	res::String Id;                  // 0
	std::uint32_t Unread;            // 4
	res::String FileName;            // 8
	std::int32_t Kind;               // 12: 0 an image file, 1 an animated image
	res::Ref32<video::ITexture> Texture; // 16 run-time
};

//! The render states of a pass: 19 words whose meaning is the effect conversion's (76 bytes).
struct SRenderStatesGLES
{
	std::uint32_t S[19];
};

//! A fixed-function shader binding (12 bytes).
struct SFixedBinding
{
	std::uint16_t ParameterType;     // 0 E_SHADER_PARAMETER_TYPE
	std::uint8_t Global;             // 2: 1 a global parameter
	std::uint8_t Stage;              // 3
	std::uint32_t Ordinal;           // 4 low 16 bits used
	std::uint32_t Target;            // 8 effect parameter index, or the global parameter's name
};

//! A programmable shader binding (12 bytes).
struct SProgrammableBinding
{
	res::String Symbol;              // 0
	std::uint8_t Global;             // 4
	std::uint8_t Stage;              // 5
	std::uint8_t Unread[2];          // 6
	std::uint32_t Target;            // 8 as SFixedBinding::Target
};

//! A fixed-function pass (160 bytes).
struct SPass
{
	std::uint32_t Unread;            // 0
	std::uint8_t VertexState[4];     // 4 SFixedGLShaderVertexState
	std::uint8_t FragmentState[68];  // 8 SFixedGLShaderFragmentState
	SRenderStatesGLES RenderStates;  // 76
	std::int32_t BindingCount;       // 152
	res::Ptr32<const SFixedBinding> Bindings; // 156
};

//! A programmable pass (116 bytes).
struct SProgrammablePass
{
	std::uint32_t Unread;            // 0
	res::String VertexProgram;       // 4
	std::uint32_t Unread2;           // 8
	res::String VertexOptions;       // 12
	res::String FragmentProgram;     // 16
	std::uint32_t Unread3;           // 20
	res::String FragmentOptions;     // 24
	SRenderStatesGLES RenderStates;  // 28
	std::uint32_t Unread4;           // 104
	std::int32_t BindingCount;       // 108
	res::Ptr32<const SProgrammableBinding> Bindings; // 112
};

//! A technique of an effect section (12 bytes); the passes are SPass or SProgrammablePass records.
struct STechniqueEntry
{
	res::String Name;                // 0
	std::int32_t PassCount;          // 4
	res::Ptr32<const void> Passes;   // 8
};

//! An effect parameter (24 bytes).
struct SEffectParameter
{
	res::String Name;                // 0
	std::int32_t ValueType;          // 4: 11-14 samplers
	std::int32_t ParameterType;      // 8
	std::int32_t DimensionCount;     // 12
	res::Ptr32<const std::int32_t> ValueCount; // 16
	res::Ptr32<void> Values;         // 20
};

//! An effect (116 bytes): a fixed-function and a programmable section, and two further
//! parameter lists whose samplers are resolved at load.
struct SEffect
{
	//! Bits of Flags.
	static constexpr std::uint8_t kOwnRendererInCityBatch = 0x08; // keeps its renderer while the city's batch loads

	res::String Id;                                      // 0
	std::uint8_t Flags;                                  // 4
	std::uint8_t Unread[3];                              // 5
	res::vector<const STechniqueEntry> FixedTechniques;  // 8
	res::vector<SEffectParameter> FixedParameters;       // 16
	std::uint8_t Unread2[8];                             // 24
	res::vector<const STechniqueEntry> ProgrammableTechniques; // 32
	res::vector<SEffectParameter> ProgrammableParameters; // 40
	std::uint8_t Unread3[20];                            // 48
	res::vector<SEffectParameter> ThirdParameters;       // 68
	std::uint8_t Unread4[20];                            // 76
	res::vector<SEffectParameter> FourthParameters;      // 96
	std::uint8_t Unread5[12];                            // 104
};

//! A material parameter (24 bytes).
struct SMaterialParameter
{
	res::String Name;                // 0
	std::uint32_t Key;               // 4 compared by the default-value lookup of material channels
	std::int32_t ValueType;          // 8
	std::uint32_t Unread2;           // 12
	res::Ptr32<const std::int32_t> ValueCount; // 16
	res::Ptr32<void> Values;         // 20
};

//! A material (36 bytes).
struct SMaterial
{
	res::String Id;                  // 0 also the material's name
	std::uint32_t Unread;            // 4
	res::String EffectFile;          // 8 null: the effect is in this container
	res::String EffectUrl;           // 12
	res::vector<SMaterialParameter> Parameters; // 16
	std::uint32_t Effect;            // 24 an effect index (-1: by file and URL); after the fix-up the SEffect
	std::uint8_t Unread2[8];         // 28
};

static_assert(sizeof(SCamera) == 28 && offsetof(SCamera, Target) == 24, "camera layout");
static_assert(sizeof(SLight) == 24 && offsetof(SLight, Type) == 8 && offsetof(SLight, Color) == 12 &&
				  offsetof(SLight, TypeData) == 20,
			  "light layout");
static_assert(sizeof(SImage) == 20 && offsetof(SImage, FileName) == 8 && offsetof(SImage, Texture) == 16, "image layout");
static_assert(sizeof(SRenderStatesGLES) == 76, "render states layout");
static_assert(sizeof(SFixedBinding) == 12 && offsetof(SFixedBinding, Ordinal) == 4 && offsetof(SFixedBinding, Target) == 8,
			  "fixed binding layout");
static_assert(sizeof(SProgrammableBinding) == 12 && offsetof(SProgrammableBinding, Target) == 8,
			  "programmable binding layout");
static_assert(sizeof(SPass) == 160 && offsetof(SPass, FragmentState) == 8 && offsetof(SPass, RenderStates) == 76 &&
				  offsetof(SPass, BindingCount) == 152 && offsetof(SPass, Bindings) == 156,
			  "fixed-function pass layout");
static_assert(sizeof(SProgrammablePass) == 116 && offsetof(SProgrammablePass, FragmentProgram) == 16 &&
				  offsetof(SProgrammablePass, RenderStates) == 28 && offsetof(SProgrammablePass, BindingCount) == 108 &&
				  offsetof(SProgrammablePass, Bindings) == 112,
			  "programmable pass layout");
static_assert(sizeof(STechniqueEntry) == 12, "technique entry layout");
static_assert(sizeof(SEffectParameter) == 24 && offsetof(SEffectParameter, ValueCount) == 16 &&
				  offsetof(SEffectParameter, Values) == 20,
			  "effect parameter layout");
static_assert(sizeof(SEffect) == 116 && offsetof(SEffect, FixedTechniques) == 8 && offsetof(SEffect, FixedParameters) == 16 &&
				  offsetof(SEffect, ProgrammableTechniques) == 32 && offsetof(SEffect, ProgrammableParameters) == 40 &&
				  offsetof(SEffect, ThirdParameters) == 68 && offsetof(SEffect, FourthParameters) == 96,
			  "effect layout");
static_assert(sizeof(SMaterialParameter) == 24 && offsetof(SMaterialParameter, ValueType) == 8 &&
				  offsetof(SMaterialParameter, Values) == 20,
			  "material parameter layout");
static_assert(sizeof(SMaterial) == 36 && offsetof(SMaterial, EffectFile) == 8 && offsetof(SMaterial, Parameters) == 16 &&
				  offsetof(SMaterial, Effect) == 24,
			  "material layout");

} // namespace collada
} // namespace lumora

#endif
