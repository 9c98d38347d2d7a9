/*
 * Reads and writes shader parameters inside an untyped byte block, where a definition gives each
 * parameter's offset, value type and element count. Plain values lie in the block itself, textures
 * and lights are counted raw pointers, and matrices are pointers to records from a shared pool. A
 * block copied byte by byte therefore needs grab before it is used on its own, and drop before it
 * is discarded. The single-value setters answer refused, unchanged or changed, and the converting
 * paths first consult a table of permitted type pairs.
 */
#include "lumora/video/IMaterialParameters.h"

#include <cstring>

#include "lumora/core/Matrix4Pool.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CLight.h"
#include "lumora/video/ITexture.h"

namespace lumora
{
namespace video
{
namespace detail
{

namespace
{
using Inspection = SShaderParameterTypeInspection;
constexpr float kColorfTolerance = 0.000001f;

bool isSampler(std::uint8_t type) { return type >= ESPVT_SAMPLER2D && type <= ESPVT_SAMPLERRECT; }
bool isReference(std::uint8_t type) { return isSampler(type) || type == ESPVT_LIGHT || type == ESPVT_FLOAT4X4; }

// Index is the parameter's byte offset: with Index 32, element 2 of a float4 array lies at 32 + 2
// * 16 = 64. Neither the element index nor the type is checked here.
std::uint8_t* element(const SShaderParameterDef& def, std::uint8_t* values, std::uint32_t index)
{
	return values + def.Index + index * Inspection::ValueTypeSize[def.ValueType];
}
const std::uint8_t* element(const SShaderParameterDef& def, const std::uint8_t* values, std::uint32_t index)
{
	return values + def.Index + index * Inspection::ValueTypeSize[def.ValueType];
}

// Copies the pointer's bytes, since a parameter's offset need not be aligned for a pointer. No
// reference is added.
template <class P>
P* loadPointer(const std::uint8_t* at)
{
	P* pointer;
	std::memcpy(&pointer, at, sizeof(pointer));
	return pointer;
}
template <class P>
void storePointer(std::uint8_t* at, P* pointer)
{
	std::memcpy(at, &pointer, sizeof(pointer));
}

// The sampler value type a texture fits: its texture type on top of sampler2D.
std::uint8_t samplerOf(const ITexture* texture) { return static_cast<std::uint8_t>((texture->getType() & 3) + ESPVT_SAMPLER2D); }

// Tests the source's bit in the target's mask, so a color source needs bit 16. The range checks
// keep ESPVT_UNKNOWN (255) away from the table and the shift.
bool accepts(std::uint8_t target, std::uint8_t source)
{
	return target < ESPVT_COUNT && source < ESPVT_COUNT && (Inspection::Convertions[target] & (1u << source)) != 0;
}

// Replaces a counted reference element (texture or light).
template <class P>
void replaceReference(std::uint8_t* at, P* object)
{
	P* old = loadPointer<P>(at);
	if (old == object)
		return;
	// The new object is counted first because the old one may hold the last other reference to it.
	// The slot changes before the release, so it never names a destroyed object.
	if (object)
		intrusive_ptr_add_ref(object);
	storePointer(at, object);
	if (old)
		intrusive_ptr_release(old);
}

// Stores a matrix into an element: identity frees the record, anything else is copied into
// the element's own pooled record.
bool storeMatrix(std::uint8_t* at, const core::CMatrix4<float>& matrix)
{
	core::CMatrix4<float>* record = loadPointer<core::CMatrix4<float>>(at);
	if (matrix.getIdentityFlag())
	{
		memory::Matrix4Pool::getShared().giveBack(record);
		storePointer<core::CMatrix4<float>>(at, nullptr);
		return true;
	}
	// A record is taken for the first non-identity matrix and then overwritten in place. If the
	// pool has none, the slot stays null and the element still reads as identity.
	if (!record)
	{
		record = memory::Matrix4Pool::getShared().take();
		if (!record)
			return false;
		storePointer(at, record);
	}
	*record = matrix;
	return true;
}

// Component equality of plain values; colorf within the tolerance.
bool plainEqual(std::uint8_t type, const void* a, const void* b)
{
	const std::uint8_t size = Inspection::ValueTypeSize[type];
	const std::uint8_t base = Inspection::ValueTypeBaseType[type];
	if (type == ESPVT_COLORF)
	{
		float fa[4], fb[4]; // block elements may sit unaligned
		std::memcpy(fa, a, sizeof(fa));
		std::memcpy(fb, b, sizeof(fb));
		for (int k = 0; k < 4; ++k)
			if (fb[k] > fa[k] + kColorfTolerance || fb[k] < fa[k] - kColorfTolerance)
				return false;
		return true;
	}
	// Compared as numbers, not bytes: 0.0 equals -0.0, and a NaN differs even from itself, so it
	// is stored again each time.
	if (base == ESPVT_FLOAT)
	{
		for (unsigned k = 0; k < size / 4u; ++k)
		{
			float x, y;
			std::memcpy(&x, static_cast<const std::uint8_t*>(a) + 4 * k, 4);
			std::memcpy(&y, static_cast<const std::uint8_t*>(b) + 4 * k, 4);
			if (x != y)
				return false;
		}
		return true;
	}
	return std::memcmp(a, b, size) == 0;
}

// Packs a float colour channel; out-of-range components are clamped instead of wrapping.
std::uint32_t packChannel(float value)
{
	// The negated test also sends NaN to 0. Values between the limits are truncated below: 0.5
	// gives 127.5, stored as 127.
	if (!(value > 0.0f))
		return 0;
	if (value >= 1.0f)
		return 255;
	return static_cast<std::uint32_t>(value * 255.0f);
}

// Converts one plain source value into the bytes of the target type. False when unsupported.
bool convert(std::uint8_t target, std::uint8_t source, const void* in, std::uint8_t* out)
{
	// The conversions below read the input through its own type, so it must be aligned for that
	// type; the output is written by memcpy and may sit unaligned in a block.
	if (target == source)
	{
		std::memcpy(out, in, Inspection::ValueTypeSize[target]);
		return true;
	}
	if (target == ESPVT_INT && source == ESPVT_FLOAT)
	{
		// The fraction is dropped toward zero: 2.9 becomes 2 and -2.9 becomes -2.
		const std::int32_t v = static_cast<std::int32_t>(*static_cast<const float*>(in));
		std::memcpy(out, &v, 4);
		return true;
	}
	if (target == ESPVT_FLOAT && source == ESPVT_INT)
	{
		const float v = static_cast<float>(*static_cast<const std::int32_t*>(in));
		std::memcpy(out, &v, 4);
		return true;
	}
	// Both types are four floats, so they share the color conversion and copy into each other
	// unchanged.
	const bool toFloats = target == ESPVT_FLOAT4 || target == ESPVT_COLORF;
	if (toFloats && source == ESPVT_COLOR)
	{
		const SColor c = *static_cast<const SColor*>(in);
		const float scale = 1.0f / 255.0f;
		const float v[4] = {c.getRed() * scale, c.getGreen() * scale, c.getBlue() * scale, c.getAlpha() * scale};
		std::memcpy(out, v, 16);
		return true;
	}
	if (toFloats && (source == ESPVT_FLOAT4 || source == ESPVT_COLORF))
	{
		std::memcpy(out, in, 16);
		return true;
	}
	if (target == ESPVT_COLOR && (source == ESPVT_FLOAT4 || source == ESPVT_COLORF))
	{
		const float* f = static_cast<const float*>(in);
		const SColor c(packChannel(f[0]), packChannel(f[1]), packChannel(f[2]), packChannel(f[3]));
		std::memcpy(out, &c, 4);
		return true;
	}
	return false;
}

// Size of a value as the caller holds it, which can differ from its size in a block: a matrix is a
// whole CMatrix4 here but a pointer there.
std::uint32_t sourceSize(std::uint8_t type)
{
	switch (type)
	{
	case ESPVT_FLOAT4X4:
		return sizeof(core::CMatrix4<float>);
	case ESPVT_SAMPLER2D:
	case ESPVT_SAMPLER3D:
	case ESPVT_SAMPLERCUBE:
	case ESPVT_SAMPLERRECT:
		return sizeof(boost::intrusive_ptr<ITexture>);
	case ESPVT_LIGHT:
		return sizeof(boost::intrusive_ptr<CLight>);
	default:
		return Inspection::ValueTypeSize[type];
	}
}
} // namespace

namespace materialparameters
{

// Copies one element out without conversion. For textures and lights the output must be an
// existing intrusive_ptr, because it is assigned to, which releases what it held and takes a new
// reference.
bool get(const SShaderParameterDef& def, const std::uint8_t* values, std::uint32_t index,
		 E_SHADER_PARAMETER_VALUE_TYPE type, void* out)
{
	if (index >= def.ArraySize || def.ValueType >= ESPVT_COUNT)
		return false;
	const std::uint8_t* at = element(def, values, index);
	// ESPVT_SAMPLER2D asks for a texture of whichever sampler kind the parameter has.
	if (type == ESPVT_SAMPLER2D)
	{
		if (!isSampler(def.ValueType))
			return false;
		*static_cast<boost::intrusive_ptr<ITexture>*>(out) = loadPointer<ITexture>(at);
		return true;
	}
	if (def.ValueType != type)
		return false;
	if (type == ESPVT_LIGHT)
		*static_cast<boost::intrusive_ptr<CLight>*>(out) = loadPointer<CLight>(at);
	else if (type == ESPVT_FLOAT4X4)
	{
		const core::CMatrix4<float>* record = loadPointer<core::CMatrix4<float>>(at);
		*static_cast<core::CMatrix4<float>*>(out) = record ? *record : core::IdentityMatrix;
	}
	else
		std::memcpy(out, at, Inspection::ValueTypeSize[type]);
	return true;
}

E_PARAMETER_STORE set(const SShaderParameterDef& def, std::uint8_t* values, std::uint32_t index,
					  E_SHADER_PARAMETER_VALUE_TYPE type, const void* value)
{
	if (index >= def.ArraySize || def.ValueType >= ESPVT_COUNT)
		return EPS_REFUSED;
	std::uint8_t* at = element(def, values, index);
	if (type == ESPVT_SAMPLER2D)
	{
		ITexture* texture = static_cast<const boost::intrusive_ptr<ITexture>*>(value)->get();
		// The texture must fit the sampler kind: a cube map, type 2, gives 12 + 2 =
		// ESPVT_SAMPLERCUBE. Null fits each kind and clears the slot.
		if (!isSampler(def.ValueType) || (texture && samplerOf(texture) != def.ValueType))
			return EPS_REFUSED;
		if (loadPointer<ITexture>(at) == texture)
			return EPS_UNCHANGED;
		replaceReference(at, texture);
		return EPS_CHANGED;
	}
	if (def.ValueType != type)
		return EPS_REFUSED;
	if (type == ESPVT_LIGHT)
	{
		CLight* light = static_cast<const boost::intrusive_ptr<CLight>*>(value)->get();
		if (loadPointer<CLight>(at) == light)
			return EPS_UNCHANGED;
		replaceReference(at, light);
		return EPS_CHANGED;
	}
	// The stored matrix is not compared, so success reports a change even for an equal one;
	// refusal here means the pool had no record.
	if (type == ESPVT_FLOAT4X4)
		return storeMatrix(at, *static_cast<const core::CMatrix4<float>*>(value)) ? EPS_CHANGED : EPS_REFUSED;
	if (plainEqual(type, at, value))
		return EPS_UNCHANGED;
	std::memcpy(at, value, Inspection::ValueTypeSize[type]);
	return EPS_CHANGED;
}

// Converts into a scratch buffer first so that equality is judged in the parameter's own type:
// float 2.7 for an int parameter holding 2 becomes 2 and answers EPS_UNCHANGED. Reference types
// are refused, as a plain byte copy would bypass their ownership.
E_PARAMETER_STORE setConverted(const SShaderParameterDef& def, std::uint8_t* values, std::uint32_t index,
							   E_SHADER_PARAMETER_VALUE_TYPE type, const void* value)
{
	if (index >= def.ArraySize || !accepts(def.ValueType, type) || isReference(def.ValueType))
		return EPS_REFUSED;
	std::uint8_t converted[16];
	if (!convert(def.ValueType, type, value, converted))
		return EPS_REFUSED;
	std::uint8_t* at = element(def, values, index);
	if (plainEqual(def.ValueType, at, converted))
		return EPS_UNCHANGED;
	std::memcpy(at, converted, Inspection::ValueTypeSize[def.ValueType]);
	return EPS_CHANGED;
}

// Fills the whole parameter, so the source must hold ArraySize values, stride bytes apart. True
// means the types were compatible, not that something changed; a texture of the wrong kind is
// logged and skipped without making the answer false.
bool setArray(const SShaderParameterDef& def, std::uint8_t* values, E_SHADER_PARAMETER_VALUE_TYPE type,
			  const void* source, std::uint32_t stride)
{
	if (def.ValueType >= ESPVT_COUNT || type >= ESPVT_COUNT || type == ESPVT_UBYTE || type == ESPVT_FLOAT2X2 ||
		type == ESPVT_FLOAT3X3 || source == nullptr)
		return false;
	// Stride 0 always means contiguous values of the source type, so that every form writes.
	const std::uint32_t step = stride != 0 ? stride : sourceSize(type);
	const std::uint8_t* in = static_cast<const std::uint8_t*>(source);
	if (isSampler(type))
	{
		if (!isSampler(def.ValueType))
			return false;
		setArrayParameter(def, element(def, values, 0), static_cast<const boost::intrusive_ptr<ITexture>*>(source), step);
		return true;
	}
	if (!accepts(def.ValueType, type))
		return false;
	for (std::uint32_t k = 0; k < def.ArraySize; ++k)
	{
		std::uint8_t* at = element(def, values, k);
		const std::uint8_t* from = in + static_cast<std::size_t>(k) * step;
		if (type == ESPVT_LIGHT)
			replaceReference(at, reinterpret_cast<const boost::intrusive_ptr<CLight>*>(from)->get());
		else if (type == ESPVT_FLOAT4X4)
			storeMatrix(at, *reinterpret_cast<const core::CMatrix4<float>*>(from));
		else
			convert(def.ValueType, type, from, at);
	}
	return true;
}

// Gives up what the elements refer to and nulls each slot, so a second drop releases nothing
// twice. Plain types return at the first element, since all elements share one type.
void drop(const SShaderParameterDef& def, std::uint8_t* values)
{
	for (std::uint32_t k = 0; k < def.ArraySize; ++k)
	{
		std::uint8_t* at = element(def, values, k);
		if (def.ValueType == ESPVT_LIGHT)
			replaceReference<CLight>(at, nullptr);
		else if (isSampler(def.ValueType))
			replaceReference<ITexture>(at, nullptr);
		else if (def.ValueType == ESPVT_FLOAT4X4)
		{
			memory::Matrix4Pool::getShared().giveBack(loadPointer<core::CMatrix4<float>>(at));
			storePointer<core::CMatrix4<float>>(at, nullptr);
		}
		else
			return;
	}
}

// Makes a byte-copied block own what it points to; run it once per copy. Textures and lights gain
// a reference, but matrices need a record of their own, because storeMatrix overwrites records in
// place and a shared one would change in both blocks.
void grab(const SShaderParameterDef& def, std::uint8_t* values)
{
	for (std::uint32_t k = 0; k < def.ArraySize; ++k)
	{
		std::uint8_t* at = element(def, values, k);
		if (def.ValueType == ESPVT_LIGHT)
		{
			if (CLight* light = loadPointer<CLight>(at))
				intrusive_ptr_add_ref(light);
		}
		else if (isSampler(def.ValueType))
		{
			if (ITexture* texture = loadPointer<ITexture>(at))
				intrusive_ptr_add_ref(texture);
		}
		else if (def.ValueType == ESPVT_FLOAT4X4)
		{
			const core::CMatrix4<float>* shared = loadPointer<core::CMatrix4<float>>(at);
			if (!shared)
				continue;
			core::CMatrix4<float>* own = memory::Matrix4Pool::getShared().take();
			if (own)
				*own = *shared;
			storePointer(at, own); // without a record the copy falls back to identity
		}
		else
			return;
	}
}

// Resets element 0 only, whatever the array size: ones for float4 and colorf, white with full
// alpha for color, null for references, zero for the other plain types. float2x2 and float3x3 keep
// their bytes.
void initToIdentity(const SShaderParameterDef& def, std::uint8_t* values)
{
	if (def.ArraySize == 0 || def.ValueType >= ESPVT_COUNT)
		return;
	std::uint8_t* at = element(def, values, 0);
	switch (def.ValueType)
	{
	case ESPVT_FLOAT2X2:
	case ESPVT_FLOAT3X3:
		return;
	case ESPVT_FLOAT4:
	case ESPVT_COLORF:
	{
		const float ones[4] = {1, 1, 1, 1};
		std::memcpy(at, ones, 16);
		return;
	}
	case ESPVT_COLOR:
	{
		const std::uint32_t white = 0xFFFFFFFFu;
		std::memcpy(at, &white, 4);
		return;
	}
	case ESPVT_FLOAT4X4:
		memory::Matrix4Pool::getShared().giveBack(loadPointer<core::CMatrix4<float>>(at));
		storePointer<core::CMatrix4<float>>(at, nullptr);
		return;
	case ESPVT_LIGHT:
		replaceReference<CLight>(at, nullptr);
		return;
	default:
		if (isSampler(def.ValueType))
			replaceReference<ITexture>(at, nullptr);
		else
			std::memset(at, 0, Inspection::ValueTypeSize[def.ValueType]);
		return;
	}
}

// Null means identity. The record stays the block's own and may return to the pool on a later
// store or drop, so don't keep the pointer. The caller must ensure a float4x4 parameter and a
// valid index.
const core::CMatrix4<float>* getMatrixRecord(const SShaderParameterDef& def, const std::uint8_t* values,
											 std::uint32_t index)
{
	return loadPointer<core::CMatrix4<float>>(element(def, values, index));
}

// Answers the stored texture or light without adding a reference; a caller that keeps it has to
// take one.
void* getReference(const SShaderParameterDef& def, const std::uint8_t* values, std::uint32_t index)
{
	return loadPointer<void>(element(def, values, index));
}

} // namespace materialparameters

// Here elements is the parameter's first element, not the start of the block. The stride counts
// bytes, so the pointers may sit inside larger records: with stride 24, texture 2 is read at byte
// 48.
void setArrayParameter(const SShaderParameterDef& def, std::uint8_t* elements,
					   const boost::intrusive_ptr<ITexture>* textures, std::uint32_t stride)
{
	const std::uint32_t step = stride != 0 ? stride : sizeof(boost::intrusive_ptr<ITexture>);
	const std::uint8_t size = Inspection::ValueTypeSize[ESPVT_SAMPLER2D];
	for (std::uint32_t k = 0; k < def.ArraySize; ++k)
	{
		ITexture* texture =
			reinterpret_cast<const boost::intrusive_ptr<ITexture>*>(reinterpret_cast<const std::uint8_t*>(textures) +
																	 static_cast<std::size_t>(k) * step)
				->get();
		std::uint8_t* at = elements + k * size;
		// A mismatch leaves this slot's previous texture in place and goes on with the next; a
		// null texture passes and clears the slot.
		if (texture && samplerOf(texture) != def.ValueType)
		{
			const char* const* names = getStringsInternal(static_cast<E_SHADER_PARAMETER_VALUE_TYPE*>(nullptr));
			os::Printer::logf(ELL_ERROR, "Material Parameter Error: trying to set parameter %s of type %s from type %s",
							  def.Name.c_str(), def.ValueType < ESPVT_COUNT ? names[def.ValueType] : "unknown",
							  names[samplerOf(texture)]);
			continue;
		}
		replaceReference(at, texture);
	}
}

} // namespace detail
} // namespace video
} // namespace lumora
