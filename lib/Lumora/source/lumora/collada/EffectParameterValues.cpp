/*
 * Reads parameter values out of container records and puts them in a form shader parameters can
 * take. A record is first built by of, which checks that the values lie in a container, and must
 * then pass canSetValues, because prepareConversion reads as many elements as the parameter has
 * without checking again. Samplers and lights skip the conversion and are looked up one element at
 * a time.
 */
#include "lumora/collada/EffectParameterValues.h"

#include "lumora/collada/SColladaResources.h"
#include "lumora/core/SSharedString.h"
#include "lumora/os/Printer.h"
#include "lumora/video/EShaderParameterValueType.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{

namespace
{
// Serves both record types, which use the same member names. When the values cannot be used, Count
// stays 0 and Values null, but the name and code are kept for log lines.
template <class TParameter>
SValueRecord recordOf(const TParameter& parameter, std::int32_t code)
{
	SValueRecord record;
	record.Name = res::File::string(parameter.Name);
	// Negative and too large codes become EEVC_COUNT, which no parameter type accepts.
	record.Code = code >= 0 && code < EEVC_COUNT ? static_cast<std::uint32_t>(code) : std::uint32_t{EEVC_COUNT};
	const std::int32_t* count = res::File::record(parameter.ValueCount);
	if (count == nullptr || *count <= 0)
		return record;
	// An unknown code is measured as one word per element, so the range check below still has a
	// size to work with.
	const std::uint32_t size = record.Code == EEVC_COUNT ? 4 : getEffectValueCodeElementSize(record.Code);
	// Samplers, lights, urls and techniques hold one pointer word per element.
	const std::uint32_t stride = (size == 0 || (record.Code >= EEVC_SAMPLER2D && record.Code <= EEVC_SAMPLERRECT)) ? 4 : size;
	// Every element is whole 32-bit words, read as such: the values must be aligned for them, and
	// a count so large that its size wraps reads as values leaving the container.
	const std::uint64_t words = static_cast<std::uint64_t>(*count) * (stride / 4);
	// 0x3FFFFFFF words are 0xFFFFFFFC bytes, the most whole words whose byte size fits in 32 bits.
	// Three float3 elements make 3 * (12 / 4) = 9 words.
	const auto* first = words <= 0x3FFFFFFFu ? res::File::record(res::Ptr32<const std::uint32_t>{parameter.Values.Value},
																  static_cast<std::uint32_t>(words))
											 : nullptr;
	if (first == nullptr)
	{
		os::Printer::log("parameter values leave the container", record.Name != nullptr ? record.Name : "", ELL_ERROR);
		return record;
	}
	record.Count = static_cast<std::uint32_t>(*count);
	record.Values = first;
	return record;
}

const char* valueTypeName(std::uint8_t type)
{
	return type < video::ESPVT_COUNT ? video::getStringsInternal(static_cast<video::E_SHADER_PARAMETER_VALUE_TYPE*>(nullptr))[type]
									 : "unknown";
}
} // namespace

SValueRecord SValueRecord::of(const SEffectParameter& parameter) { return recordOf(parameter, parameter.ValueType); }

SValueRecord SValueRecord::of(const SMaterialParameter& parameter) { return recordOf(parameter, parameter.ValueType); }

bool canSetValues(const video::SShaderParameterDef& def, const char* ownerName, const SValueRecord& record)
{
	const char* owner = ownerName != nullptr ? ownerName : "";
	const char* name = def.Name.c_str() != nullptr ? def.Name.c_str() : "";
	// Surplus elements are accepted; the parameter takes the first ArraySize of them.
	if (record.Values == nullptr || record.Count < def.ArraySize)
	{
		os::Printer::logf(ELL_ERROR, "Not enough elements in parameter array \"%s/%s\"", owner, name);
		return false;
	}
	if (!acceptsEffectValueCode(def.ValueType, record.Code))
	{
		os::Printer::logf(ELL_ERROR, "parameter type mismatch when setting \"%s/%s\": want %s, got %s", owner, name,
						  valueTypeName(def.ValueType), getEffectValueCodeName(record.Code));
		return false;
	}
	return true;
}

void prepareConversion(const video::SShaderParameterDef& def, const SValueRecord& record, SConvertibleValues& out)
{
	using Inspection = video::detail::SShaderParameterTypeInspection;
	const video::E_SHADER_PARAMETER_VALUE_TYPE type = getEffectValueCodeType(record.Code);
	out.Type = type;
	out.Values = record.Values;
	// Stays the stored element size even when a narrower type is read. A float4 record read as
	// float2 keeps stride 16, so the second element starts at byte 16 and the last two components
	// of each are skipped.
	out.Stride = getEffectValueCodeElementSize(record.Code);
	// Values go through as stored when the table lists their type as convertible for this
	// parameter, or when either type is out of range.
	if (type >= video::ESPVT_COUNT || def.ValueType >= video::ESPVT_COUNT ||
		(Inspection::Convertions[def.ValueType] & (1u << type)) != 0)
		return;
	if (def.ValueType == video::ESPVT_COLOR || def.ValueType == video::ESPVT_COLORF)
	{
		// Three or four ints (0-255) or floats: four floats, alpha 1 when absent.
		const bool ints = Inspection::ValueTypeBaseType[type] == video::ESPVT_INT;
		const std::uint32_t components = Inspection::ValueTypeArraySize[type];
		const auto* bytes = static_cast<const std::uint8_t*>(record.Values);
		// Filling with 1 first supplies the alpha a three-component colour lacks: the ints 255, 0,
		// 51 become 1, 0, 0.2, 1.
		out.Scratch.assign(4u * def.ArraySize, 1.0f);
		for (std::uint32_t i = 0; i < def.ArraySize; ++i)
			for (std::uint32_t c = 0; c < components && c < 4; ++c)
			{
				const std::uint8_t* at = bytes + i * out.Stride + 4u * c;
				if (ints)
				{
					// Copied bytewise because the source is a byte pointer; the same holds for the
					// floats below, which are not scaled.
					std::int32_t v;
					std::memcpy(&v, at, 4);
					out.Scratch[4 * i + c] = static_cast<float>(v) / 255.0f;
				}
				else
					std::memcpy(&out.Scratch[4 * i + c], at, 4);
			}
		out.Type = video::ESPVT_FLOAT4;
		// Points into Scratch, so out must stay alive and its Scratch unchanged until the values
		// have been used.
		out.Values = out.Scratch.data();
		out.Stride = 16;
		return;
	}
	// A wider vector of the same kind: its leading components, element by element.
	out.Type = static_cast<video::E_SHADER_PARAMETER_VALUE_TYPE>(def.ValueType);
}

const char* getLightURL(const SValueRecord& record, std::uint32_t i)
{
	// Covers records whose values were refused as well as an index past the end.
	if (record.Values == nullptr || i >= record.Count)
		return nullptr;
	return res::File::string(static_cast<const res::String*>(record.Values)[i]);
}

video::ITexture* getSamplerTexture(const SValueRecord& record, std::uint32_t i)
{
	if (record.Values == nullptr || i >= record.Count)
		return nullptr;
	// Two steps lead to the image: the element points at a word, and that word points at the image
	// record. Each step is looked up separately, and a failure at either gives null.
	const auto* words = static_cast<const res::Ptr32<const res::Ptr32<SImage>>*>(record.Values);
	const res::Ptr32<SImage>* word = res::File::record(words[i]);
	SImage* image = word != nullptr ? res::File::record(*word) : nullptr;
	// The record holds a texture handle, which is resolved in the object table of the container
	// the image lies in.
	res::File* owner = image != nullptr ? res::File::findOwner(image) : nullptr;
	return owner != nullptr ? owner->getObjects().get(image->Texture) : nullptr;
}

} // namespace collada
} // namespace lumora
