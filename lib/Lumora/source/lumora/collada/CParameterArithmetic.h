#ifndef LUMORA_COLLADA_CPARAMETERARITHMETIC_H
#define LUMORA_COLLADA_CPARAMETERARITHMETIC_H

#include <cstring>

#include "lumora/collada/AnimationKeys.h"
#include "lumora/collada/CAnimationTrackEx.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! A float truncated toward zero and kept in its low 8 bits (256 is 0, -1 is 255): the form of
//! interpolations and deltas of byte keys.
inline unsigned char wrapToByte(float value) { return static_cast<unsigned char>(static_cast<long long>(value) & 0xFF); }
//! A float truncated toward zero and held to 0..255: the form of byte blends, which would
//! otherwise turn bright sums dark (200 + 200 becoming 144).
inline unsigned char clampToByte(float value)
{
	if (!(value > 0.0f))
		return 0;
	return value >= 255.0f ? 255 : static_cast<unsigned char>(value);
}

//! The arithmetic of the light-colour and material-parameter tracks over a value of M::Count
//! components of M::Element (float or unsigned char): whole-value keys of Count components, or
//! one-component keys (M::Component 0 .. Count - 1) completed from the default value. The mixin
//! writes the value into its target (M::write) and reads it back where it can (M::read).
//! One-component applies without a default value start from zeros. The delta applies are not
//! meaningful on a light or material and change nothing.
template <class M>
class CParameterArithmetic : public CAnimationTrackEx
{
	using T = typename M::Element;
	static constexpr int N = M::Count;
	static constexpr int C = M::Component;
	static constexpr int W = C < 0 ? N : 1; // scalars per key
	static constexpr bool kBytes = sizeof(T) == 1;

public:
	std::int32_t getValueSize() const override { return N * sizeof(T); }
	void getNeutralValue(void* out) const override { std::memset(out, 0, N * sizeof(T)); }
	void getBlendedValue(const void* values, const float* weights, std::int32_t count, void* out) const override
	{
		T v[N];
		blend(values, weights, count, v);
		std::memcpy(out, v, sizeof(v));
	}
	void getAddedValue(const void* values, const float* weights, std::int32_t count, void* out) const override
	{
		getBlendedValue(values, weights, count, out);
	}
	void applyBlendedValue(const void* values, const float* weights, std::int32_t count, void* target,
						   const CApplicatorInfo* info) const override
	{
		T v[N];
		blend(values, weights, count, v);
		M::write(target, info, v);
	}
	void applyAddedValue(const void* values, const float* weights, std::int32_t count, void* target,
						 const CApplicatorInfo* info) const override
	{
		applyBlendedValue(values, weights, count, target, info);
	}
	void getKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t, float alpha,
							void* out) const override
	{
		T v[N];
		std::memcpy(v, out, sizeof(v));
		between(accessor, key0, alpha, v, false);
		std::memcpy(out, v, sizeof(v));
	}
	void getKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key0,
								 std::int32_t key1, float alpha, void* out) const override
	{
		T v[N];
		std::memcpy(v, out, sizeof(v));
		if constexpr (C < 0)
		{
			for (int i = 0; i < N; ++i)
			{
				const float k0 = scalar(accessor, key0, i), k1 = scalar(accessor, key1, i);
				const float r = scalar(accessor, referenceKey, i);
				if constexpr (kBytes)
					v[i] = wrapToByte(static_cast<float>(static_cast<long long>(k0 + (k1 - k0) * alpha) - static_cast<long long>(r)));
				else
					v[i] = k0 + (k1 - k0) * alpha - r;
			}
		}
		else
		{
			const float r = scalar(accessor, referenceKey, 0);
			float d0 = scalar(accessor, key0, 0) - r, d1 = scalar(accessor, key1, 0) - r;
			if constexpr (kBytes)
			{
				d0 = static_cast<float>(wrapToByte(d0));
				d1 = static_cast<float>(wrapToByte(d1));
			}
			complete(accessor, v, convert(d0 + (d1 - d0) * alpha));
		}
		std::memcpy(out, v, sizeof(v));
	}
	void getKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* out) const override
	{
		T v[N];
		std::memcpy(v, out, sizeof(v));
		at(accessor, key, v);
		std::memcpy(out, v, sizeof(v));
	}
	void getKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key,
						  void* out) const override
	{
		T v[N];
		std::memcpy(v, out, sizeof(v));
		if constexpr (C < 0)
		{
			for (int i = 0; i < N; ++i)
				v[i] = convert(scalar(accessor, key, i) - scalar(accessor, referenceKey, i));
		}
		else
			complete(accessor, v, convert(scalar(accessor, key, 0) - scalar(accessor, referenceKey, 0)));
		std::memcpy(out, v, sizeof(v));
	}
	void applyKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t, float alpha,
							  void* target, const CApplicatorInfo* info) const override
	{
		T v[N] = {};
		if constexpr (M::kLight)
		{
			// The light takes the truncated interpolation before any 8-bit reduction.
			float channel[N];
			for (int i = 0; i < N; ++i)
				channel[i] = static_cast<float>(static_cast<long long>(scalar(accessor, key0, i) * (1.0f - alpha) +
																	  scalar(accessor, key0 + 1, i) * alpha));
			M::writeChannels(target, channel);
			return;
		}
		between(accessor, key0, alpha, v, true);
		M::write(target, info, v);
	}
	void applyKeyBlendedDeltaValue(const SAnimationAccessor&, std::int32_t, std::int32_t, std::int32_t, float,
								   void*) const override
	{
	}
	void applyKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* target,
					   const CApplicatorInfo* info) const override
	{
		T v[N] = {};
		at(accessor, key, v);
		M::write(target, info, v);
	}
	void applyKeyDeltaValue(const SAnimationAccessor&, std::int32_t, std::int32_t, void*) const override {}
	void applyGivenValue(const void* value, void* target, const CApplicatorInfo* info) const override
	{
		T v[N];
		std::memcpy(v, value, sizeof(v));
		M::write(target, info, v);
	}
	void getTargetValue(const void* target, void* out) const override
	{
		if constexpr (M::kLight)
		{
			T v[N];
			std::memcpy(v, out, sizeof(v));
			M::read(target, v);
			std::memcpy(out, v, sizeof(v));
		}
	}
	SKeyLayout getKeyLayout() const override
	{
		return SKeyLayout{sizeof(T), static_cast<std::uint32_t>(W), 0, C < 0 ? 0u : static_cast<std::uint32_t>(N * sizeof(T)), false};
	}

private:
	static float scalar(const SAnimationAccessor& accessor, std::int32_t key, int i)
	{
		return static_cast<float>(keyElement<T>(accessor.getOutput(0), key * W + i));
	}
	static T convert(float value)
	{
		if constexpr (kBytes)
			return wrapToByte(value);
		else
			return value;
	}
	//! Component C from the scalar; with a default value every other component from it.
	static void complete(const SAnimationAccessor& accessor, T* v, T s)
	{
		const void* defaults = accessor.getDefaultValue();
		if (defaults != nullptr)
			std::memcpy(v, defaults, N * sizeof(T));
		v[C] = s;
	}
	static void between(const SAnimationAccessor& accessor, std::int32_t key0, float a, T* v, bool)
	{
		if constexpr (C < 0)
		{
			for (int i = 0; i < N; ++i)
				v[i] = convert(scalar(accessor, key0, i) * (1.0f - a) + scalar(accessor, key0 + 1, i) * a);
		}
		else
		{
			const float s0 = scalar(accessor, key0, 0);
			complete(accessor, v, convert(s0 + (scalar(accessor, key0 + 1, 0) - s0) * a));
		}
	}
	static void at(const SAnimationAccessor& accessor, std::int32_t key, T* v)
	{
		if constexpr (C < 0)
			std::memcpy(v, accessor.getOutput(0).Data + static_cast<std::size_t>(key) * N * sizeof(T), N * sizeof(T));
		else
			complete(accessor, v, keyElement<T>(accessor.getOutput(0), key));
	}
	static void blend(const void* values, const float* weights, std::int32_t count, T* v)
	{
		if (count <= 0)
		{
			std::memset(v, 0, N * sizeof(T));
			return;
		}
		if (count == 1)
		{
			std::memcpy(v, values, N * sizeof(T));
			return;
		}
		for (int i = 0; i < N; ++i)
		{
			float sum = 0.0f;
			for (std::int32_t k = 0; k < count; ++k)
			{
				T element;
				std::memcpy(&element, static_cast<const std::uint8_t*>(values) + (k * N + i) * sizeof(T), sizeof(T));
				sum += static_cast<float>(element) * weights[k];
			}
			if constexpr (kBytes)
				v[i] = clampToByte(sum);
			else
				v[i] = sum;
		}
	}
};

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif
