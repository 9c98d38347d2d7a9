#ifndef LUMORA_VIDEO_IMATERIALPARAMETERS_H
#define LUMORA_VIDEO_IMATERIALPARAMETERS_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/SColor.h"
#include "lumora/core/vector2d.h"
#include "lumora/core/vector3d.h"
#include "lumora/core/vector4d.h"
#include "lumora/video/EShaderParameterValueType.h"
#include "lumora/video/SShaderParameterDef.h"

namespace lumora
{
namespace video
{
class ITexture;
class CLight;

namespace detail
{

//! The value type a typed call stands for; only the types listed here are admitted.
template <class T>
struct SIsValidSetMaterialParamaterOverload : std::false_type
{
};
#define LUMORA_MATERIAL_PARAMETER_TYPE(T, V)                                                                           \
	template <>                                                                                                        \
	struct SIsValidSetMaterialParamaterOverload<T> : std::true_type                                                    \
	{                                                                                                                  \
		static constexpr E_SHADER_PARAMETER_VALUE_TYPE ValueType = V;                                                  \
	};
LUMORA_MATERIAL_PARAMETER_TYPE(int, ESPVT_INT)
LUMORA_MATERIAL_PARAMETER_TYPE(core::vector2d<int>, ESPVT_INT2)
LUMORA_MATERIAL_PARAMETER_TYPE(core::vector3d<int>, ESPVT_INT3)
LUMORA_MATERIAL_PARAMETER_TYPE(core::vector4d<int>, ESPVT_INT4)
LUMORA_MATERIAL_PARAMETER_TYPE(float, ESPVT_FLOAT)
LUMORA_MATERIAL_PARAMETER_TYPE(core::vector2d<float>, ESPVT_FLOAT2)
LUMORA_MATERIAL_PARAMETER_TYPE(core::vector3d<float>, ESPVT_FLOAT3)
LUMORA_MATERIAL_PARAMETER_TYPE(core::vector4d<float>, ESPVT_FLOAT4)
LUMORA_MATERIAL_PARAMETER_TYPE(SColor, ESPVT_COLOR)
LUMORA_MATERIAL_PARAMETER_TYPE(SColorf, ESPVT_COLORF)
LUMORA_MATERIAL_PARAMETER_TYPE(boost::intrusive_ptr<ITexture>, ESPVT_SAMPLER2D) // any sampler, by the texture
LUMORA_MATERIAL_PARAMETER_TYPE(boost::intrusive_ptr<CLight>, ESPVT_LIGHT)
LUMORA_MATERIAL_PARAMETER_TYPE(core::CMatrix4<float>, ESPVT_FLOAT4X4)
#undef LUMORA_MATERIAL_PARAMETER_TYPE

//! Outcome of a store into a value block.
enum E_PARAMETER_STORE : std::uint8_t
{
	EPS_REFUSED,   // type, index or source not accepted; nothing changed
	EPS_UNCHANGED, // accepted, the stored value was equal
	EPS_CHANGED
};

// The untyped core of the family: one definition, the owner's value block. Plain values are
// passed as a pointer to one value of the source type; textures and lights as a pointer to an
// intrusive pointer; matrices as a pointer to a CMatrix4<float>. Elements in the block are read
// and written bytewise, as the packed layout leaves reference elements unaligned.
namespace materialparameters
{
//! Copies an element out (textures and lights as counted references).
bool get(const SShaderParameterDef& def, const std::uint8_t* values, std::uint32_t index,
		 E_SHADER_PARAMETER_VALUE_TYPE type, void* out);
//! The exact setter of one element.
E_PARAMETER_STORE set(const SShaderParameterDef& def, std::uint8_t* values, std::uint32_t index,
					  E_SHADER_PARAMETER_VALUE_TYPE type, const void* value);
//! The converting setter of one element (plain value types only).
E_PARAMETER_STORE setConverted(const SShaderParameterDef& def, std::uint8_t* values, std::uint32_t index,
							   E_SHADER_PARAMETER_VALUE_TYPE type, const void* value);
//! The array forms: every element from values + k x stride; stride 0 means contiguous values
//! of the source type. False when the source type is not accepted.
bool setArray(const SShaderParameterDef& def, std::uint8_t* values, E_SHADER_PARAMETER_VALUE_TYPE type,
			  const void* source, std::uint32_t stride);
void drop(const SShaderParameterDef& def, std::uint8_t* values);
void grab(const SShaderParameterDef& def, std::uint8_t* values);
void initToIdentity(const SShaderParameterDef& def, std::uint8_t* values);
//! The pooled record of a float4x4 element (null for identity).
const core::CMatrix4<float>* getMatrixRecord(const SShaderParameterDef& def, const std::uint8_t* values,
											 std::uint32_t index);
//! A texture or light element, uncounted.
void* getReference(const SShaderParameterDef& def, const std::uint8_t* values, std::uint32_t index);
} // namespace materialparameters

//! Stores the textures of a whole sampler parameter (textures + k x stride bytes, stride 0 for
//! contiguous); a texture of another sampler type leaves its element and logs an error.
void setArrayParameter(const SShaderParameterDef& def, std::uint8_t* elements,
					   const boost::intrusive_ptr<ITexture>* textures, std::uint32_t stride);

//! Typed access to parameter values, checked against the owner's definitions. The owner
//! provides getParameterDefinitions(), getParameterDefinitionCount(), getParameterValues() and
//! onParametersChanged() (a material marks its dirty masks, a renderer does nothing). Every
//! operation answers false and changes nothing for an id past the definitions.
template <class Owner, class Header>
class IMaterialParameters
{
public:
	//! The element, when its value type is exactly T's (textures: any sampler).
	template <class T>
	bool getParameter(std::uint16_t id, std::uint32_t index, T& out) const
	{
		static_assert(SIsValidSetMaterialParamaterOverload<T>::value, "not a material parameter type");
		const SShaderParameterDef* def = definition(id);
		return def && materialparameters::get(*def, values(), index, SIsValidSetMaterialParamaterOverload<T>::ValueType,
											  &out);
	}

	//! Exact setter; marks dirty only when the stored value changes.
	template <class T>
	bool setParameter(std::uint16_t id, std::uint32_t index, const T& value)
	{
		static_assert(SIsValidSetMaterialParamaterOverload<T>::value, "not a material parameter type");
		return store(id, [&](const SShaderParameterDef& def) {
			return materialparameters::set(def, values(), index, SIsValidSetMaterialParamaterOverload<T>::ValueType,
										   &value);
		});
	}

	//! Every element of a float4x4 parameter from matrices + k x stride (0: contiguous records).
	bool setParameter(std::uint16_t id, const core::CMatrix4<float>* matrices, std::uint32_t stride)
	{
		return setParameterCvt(id, ESPVT_FLOAT4X4, matrices, stride);
	}

	//! Converting setter of one element; the source type must be in the value type's conversions.
	template <class T>
	bool setParameterCvt(std::uint16_t id, std::uint32_t index, const T& value)
	{
		static_assert(SIsValidSetMaterialParamaterOverload<T>::value, "not a material parameter type");
		return store(id, [&](const SShaderParameterDef& def) {
			return materialparameters::setConverted(def, values(), index,
													SIsValidSetMaterialParamaterOverload<T>::ValueType, &value);
		});
	}

	//! Converting setter of the whole array; marks dirty at once.
	template <class T>
	bool setParameterCvt(std::uint16_t id, const T* source, std::uint32_t stride)
	{
		static_assert(SIsValidSetMaterialParamaterOverload<T>::value, "not a material parameter type");
		return setParameterCvt(id, SIsValidSetMaterialParamaterOverload<T>::ValueType, source, stride);
	}

	//! The array form for a source value type given at run time (types 1-8, 11, 12-15, 16-18).
	bool setParameterCvt(std::uint16_t id, E_SHADER_PARAMETER_VALUE_TYPE sourceType, const void* source,
						 std::uint32_t stride)
	{
		const SShaderParameterDef* def = definition(id);
		if (!def || !materialparameters::setArray(*def, values(), sourceType, source, stride))
			return false;
		owner().onParametersChanged();
		return true;
	}

	//! Releases what the elements hold (textures, lights, pooled matrices) and nulls them.
	void dropParameter(std::uint16_t id)
	{
		if (const SShaderParameterDef* def = definition(id))
			materialparameters::drop(*def, values());
	}

	//! After a bytewise copy of a value block: the copy takes its own matrices and references.
	void grabParameters()
	{
		for (std::uint16_t id = 0; id < owner().getParameterDefinitionCount(); ++id)
			materialparameters::grab(owner().getParameterDefinitions()[id], values());
	}

protected:
	//! Sets the first element of every parameter to its neutral value (renderer defaults).
	void initParametersToIdentityInternal()
	{
		for (std::uint16_t id = 0; id < owner().getParameterDefinitionCount(); ++id)
			materialparameters::initToIdentity(owner().getParameterDefinitions()[id], values());
	}

	const SShaderParameterDef* definition(std::uint16_t id) const
	{
		return id < owner().getParameterDefinitionCount() ? &owner().getParameterDefinitions()[id] : nullptr;
	}

private:
	template <class F>
	bool store(std::uint16_t id, F&& apply)
	{
		const SShaderParameterDef* def = definition(id);
		if (!def)
			return false;
		const E_PARAMETER_STORE result = apply(*def);
		if (result == EPS_CHANGED)
			owner().onParametersChanged();
		return result != EPS_REFUSED;
	}

	Owner& owner() { return *static_cast<Owner*>(this); }
	const Owner& owner() const { return *static_cast<const Owner*>(this); }
	std::uint8_t* values() const { return owner().getParameterValues(); }
};

} // namespace detail
} // namespace video
} // namespace lumora

#endif
