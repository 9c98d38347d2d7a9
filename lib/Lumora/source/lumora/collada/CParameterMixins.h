#ifndef LUMORA_COLLADA_CPARAMETERMIXINS_H
#define LUMORA_COLLADA_CPARAMETERMIXINS_H

// The targets of the light-colour and material-parameter tracks: the diffuse colour of a light,
// and element 0 of the material parameter a CMaterialApplicatorInfo names.

#include <type_traits>

#include "lumora/collada/CColladaAnimationTrackMaterial.h"
#include "lumora/collada/CParameterArithmetic.h"
#include "lumora/core/vector2d.h"
#include "lumora/core/vector3d.h"
#include "lumora/core/vector4d.h"
#include "lumora/video/CLight.h"
#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! The diffuse colour of a light from red, green and blue bytes (alpha becomes 1).
template <class T>
struct CLightColorMixin
{
	using Element = T;
	static constexpr int Count = 3;
	static constexpr int Component = -1;
	static constexpr bool kLight = true;
	using Arithmetic = CParameterArithmetic<CLightColorMixin>;

	//! Channels already in 0..255 (or beyond, for the truncated interpolation), divided by 255.
	static void writeChannels(void* target, const float* channels)
	{
		static_cast<video::CLight*>(target)->diffuseColor.set(channels[0] / 255.0f, channels[1] / 255.0f,
															   channels[2] / 255.0f, 1.0f);
	}
	static void write(void* target, const CAnimationTrackEx::CApplicatorInfo*, const T* value)
	{
		const float channels[3] = {static_cast<float>(value[0]), static_cast<float>(value[1]), static_cast<float>(value[2])};
		writeChannels(target, channels);
	}
	static void read(const void* target, T* value)
	{
		const video::SColorf& c = static_cast<const video::CLight*>(target)->diffuseColor;
		value[0] = wrapToByte(c.r * 255.0f);
		value[1] = wrapToByte(c.g * 255.0f);
		value[2] = wrapToByte(c.b * 255.0f);
	}
};

//! The stored form of a value and the type the material is handed.
template <class Stored, class Param>
struct SAnimationTypes
{
	using StoredType = Stored;
	using ParamType = Param;
};

//! Writes a value buffer into element 0 of a material parameter: floats as float or vector2d,
//! vector3d, vector4d; bytes as an SColor (three bytes with alpha 255). The material converts to
//! the parameter's own type; a missing parameter (0xFFFF) or one that cannot take it is left alone.
template <class Types>
struct SMaterialSetParam
{
	using Stored = typename Types::StoredType;
	using Param = typename Types::ParamType;
	using Element = std::remove_extent_t<Stored>;
	static constexpr int Count = std::is_array_v<Stored> ? static_cast<int>(std::extent_v<Stored>) : 1;

	static void write(void* target, const CAnimationTrackEx::CApplicatorInfo* info, const Element* v)
	{
		auto* material = static_cast<video::CMaterial*>(target);
		const auto* parameter = static_cast<const CMaterialApplicatorInfo*>(info);
		if (material == nullptr || parameter == nullptr)
			return;
		const std::uint16_t id = parameter->getId();
		if constexpr (std::is_same_v<Param, video::SColor>)
			material->setParameterCvt(id, 0, video::SColor(v[0], v[1], v[2], Count == 4 ? v[3] : 255));
		else if constexpr (Count == 1)
			material->setParameterCvt(id, 0, v[0]);
		else if constexpr (Count == 2)
			material->setParameterCvt(id, 0, core::vector2d<float>(v[0], v[1]));
		else if constexpr (Count == 3)
			material->setParameterCvt(id, 0, core::vector3d<float>(v[0], v[1], v[2]));
		else
			material->setParameterCvt(id, 0, core::vector4d<float>(v[0], v[1], v[2], v[3]));
	}
};

//! A material parameter of N components of T, whole (Comp -1) or one component, keys of KeyT.
template <class T, int N, class Setter, int Comp, class KeyT>
struct CMixin
{
	using Element = T;
	static constexpr int Count = N;
	static constexpr int Component = Comp;
	static constexpr bool kLight = false;
	using Arithmetic = CParameterArithmetic<CMixin>;

	static void writeChannels(void*, const float*) {}
	static void write(void* target, const CAnimationTrackEx::CApplicatorInfo* info, const T* value)
	{
		Setter::write(target, info, value);
	}
	static void read(const void*, T*) {}
};

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif
