#ifndef LUMORA_COLLADA_EFFECTPARAMETERVALUES_H
#define LUMORA_COLLADA_EFFECTPARAMETERVALUES_H

#include <cstdint>
#include <cstring>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/collada/EffectValueCodes.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/SShaderParameterDef.h"

namespace lumora
{
namespace collada
{
struct SEffectParameter;
struct SMaterialParameter;

//! The values of an effect or material parameter record, read from the container.
struct SValueRecord
{
	const char* Name = nullptr;
	std::uint32_t Code = EEVC_COUNT;
	std::uint32_t Count = 0;     // elements the record holds
	const void* Values = nullptr; // Count elements of the code, null when they leave the container

	static SValueRecord of(const SEffectParameter& parameter);
	static SValueRecord of(const SMaterialParameter& parameter);
};

//! Whether the record may set the parameter: enough elements and an accepted code. Logs why not,
//! naming the owner and the parameter.
bool canSetValues(const video::SShaderParameterDef& def, const char* ownerName, const SValueRecord& record);

//! The record's elements in a form the parameter block converts from: as stored, or the leading
//! components read with the record's stride, or colours widened to four floats in Scratch.
struct SConvertibleValues
{
	video::E_SHADER_PARAMETER_VALUE_TYPE Type = video::ESPVT_UNKNOWN;
	const void* Values = nullptr;
	std::uint32_t Stride = 0;
	std::vector<float> Scratch;
};
void prepareConversion(const video::SShaderParameterDef& def, const SValueRecord& record, SConvertibleValues& out);

//! The texture of the i-th image a sampler record points at, or null.
video::ITexture* getSamplerTexture(const SValueRecord& record, std::uint32_t i);

//! The i-th string of a light or url record, or null.
const char* getLightURL(const SValueRecord& record, std::uint32_t i);

//! Sets parameter id of the owner (a renderer's defaults or a material) from the record, by the
//! parameter's value type: identity matrices and float2x2/float3x3 are left alone, samplers take
//! their images' textures, lights are left for the root to resolve, the rest convert.
template <class Owner, class Root>
void setValues(Owner& owner, const char* ownerName, std::uint16_t id, const SValueRecord& record, Root* root)
{
	if (id >= owner.getParameterDefinitionCount())
		return;
	const video::SShaderParameterDef& def = owner.getParameterDefinitions()[id];
	if (!canSetValues(def, ownerName, record))
		return;
	const auto* bytes = static_cast<const std::uint8_t*>(record.Values);
	switch (def.ValueType)
	{
	case video::ESPVT_FLOAT4X4:
		for (std::uint32_t i = 0; i < def.ArraySize; ++i)
		{
			core::CMatrix4<float> m;
			std::memcpy(m.pointer(), bytes + 64u * i, 64);
			if (!isIdentityMatrix(m.pointer()))
				owner.setParameter(id, i, m);
		}
		break;
	case video::ESPVT_SAMPLER2D:
	case video::ESPVT_SAMPLER3D:
	case video::ESPVT_SAMPLERCUBE:
	case video::ESPVT_SAMPLERRECT:
		for (std::uint32_t i = 0; i < def.ArraySize; ++i)
			if (video::ITexture* texture = getSamplerTexture(record, i))
				owner.setParameter(id, i, boost::intrusive_ptr<video::ITexture>(texture));
		break;
	case video::ESPVT_LIGHT: // resolved by the root once the scene exists
		for (std::uint32_t i = 0; root != nullptr && i < def.ArraySize; ++i)
		{
			const char* url = getLightURL(record, i);
			if (url == nullptr || url[0] == 0 || std::strcmp(url, "#") == 0)
				break;
			root->addURLToResolve(&owner, id, i, url);
		}
		break;
	case video::ESPVT_FLOAT2X2:
	case video::ESPVT_FLOAT3X3:
		break;
	default:
	{
		SConvertibleValues values;
		prepareConversion(def, record, values);
		owner.setParameterCvt(id, values.Type, values.Values, values.Stride);
		break;
	}
	}
}

} // namespace collada
} // namespace lumora

#endif
