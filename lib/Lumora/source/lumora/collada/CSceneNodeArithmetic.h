/*
 * Evaluates the transform tracks of scene nodes: keys are decoded, interpolated or differenced,
 * and the result goes into a caller's buffer or onto a node. The time forms hand evaluate two
 * callbacks that lead back to the key operations, and those share the private helpers between,
 * deltaBetween, at and deltaAt. Each helper is specialised at compile time by the mixin's kind and
 * answers whether it produced a value; on false nothing is stored or set. The class keeps no data
 * of its own, so whatever differs from track to track arrives through the accessor.
 */
#ifndef LUMORA_COLLADA_CSCENENODEARITHMETIC_H
#define LUMORA_COLLADA_CSCENENODEARITHMETIC_H

#include <cstring>
#include <type_traits>

#include "lumora/collada/CAnimationTrackEx.h"
#include "lumora/collada/TrackValueArithmetic.h"
#include "lumora/core/quaternion.h"
#include "lumora/core/vector3d.h"
#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

//! What a node track's keys hold.
enum ENodeValueKind
{
	ENVK_QUATERNION, //!< rotation keys x, y, z, w
	ENVK_ANGLE,      //!< an angle about the default value's axis
	ENVK_VECTOR,     //!< a whole position or scale
	ENVK_COMPONENT   //!< one component of a position or scale
};

// load, store and valueAt copy raw bytes and step through arrays by sizeof(Value), so padding or
// an extra member in either type would break every buffer exchanged with callers.
static_assert(sizeof(core::quaternion) == 16 && sizeof(core::vector3d<float>) == 12, "node values are packed floats");

//! The arithmetic of the scene-node transform tracks over the mixin's keys: decoding, interpolation,
//! deltas and blends of rotations (16 bytes) or vectors (12 bytes, also for one component), and the
//! write through the mixin's node setter. The target is an ISceneNode; the info is ignored. An angle
//! track without default value has no axis: it leaves the node and the caller's buffers alone.
//! The delta applies set the delta as the node's value (the interface would write into the node).
template <class M>
class CSceneNodeArithmetic : public CAnimationTrackEx
{
	using K = typename M::Key;
	// Angle keys count as rotations although they hold one scalar: their results are full
	// quaternions, so an angle track exchanges 16-byte values, not 4-byte ones.
	static constexpr bool kRotation = M::Kind == ENVK_QUATERNION || M::Kind == ENVK_ANGLE;
	using Value = std::conditional_t<kRotation, core::quaternion, core::vector3d<float>>;

public:
	using CAnimationTrackEx::applyValue;
	using CAnimationTrackEx::getValue;

	// The time forms the animators run every frame, with this class's key operations bound
	// directly rather than through the table: the same operations, inlined.
	void getValue(const SAnimationAccessor& accessor, std::int32_t time, void* out, bool interpolate) const override
	{
		// Without a hint the pointer is null; the overload below passes the address of the
		// caller's hint instead, so evaluate can read and update it.
		evaluateInto(accessor, time, nullptr, interpolate, out);
	}
	void getValue(const SAnimationAccessor& accessor, std::int32_t time, void* out, std::int32_t& keyHint,
				  bool interpolate) const override
	{
		evaluateInto(accessor, time, &keyHint, interpolate, out);
	}
	void applyValue(const SAnimationAccessor& accessor, std::int32_t time, void* target, const CApplicatorInfo* info,
					bool interpolate) const override
	{
		evaluateOnto(accessor, time, nullptr, interpolate, target, info);
	}
	void applyValue(const SAnimationAccessor& accessor, std::int32_t time, void* target, const CApplicatorInfo* info,
					std::int32_t& keyHint, bool interpolate) const override
	{
		evaluateOnto(accessor, time, &keyHint, interpolate, target, info);
	}

	// The size of a result, not of a key: a track of one component still hands out 12 bytes, and
	// arrays given to the blends must be packed with this stride.
	std::int32_t getValueSize() const override { return sizeof(Value); }
	// Depends only on rotation or vector, so position and scale tracks give the same
	// default-constructed vector.
	void getNeutralValue(void* out) const override { store(out, Value()); }
	void getBlendedValue(const void* values, const float* weights, std::int32_t count, void* out) const override
	{
		store(out, blend(values, weights, count, false));
	}
	void getAddedValue(const void* values, const float* weights, std::int32_t count, void* out) const override
	{
		store(out, blend(values, weights, count, true));
	}
	void applyBlendedValue(const void* values, const float* weights, std::int32_t count, void* target,
						   const CApplicatorInfo*) const override
	{
		M::set(node(target), blend(values, weights, count, false));
	}
	void applyAddedValue(const void* values, const float* weights, std::int32_t count, void* target,
						 const CApplicatorInfo*) const override
	{
		M::set(node(target), blend(values, weights, count, true));
	}
	void getKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1, float alpha,
							void* out) const override
	{
		// The caller's value is read first because a one-component track merges its scalar into
		// it, so out must hold a readable value on entry. When between answers false, out keeps
		// its bytes.
		Value v = load(out);
		if (between(accessor, key0, key1, alpha, v))
			store(out, v);
	}
	void getKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key0,
								 std::int32_t key1, float alpha, void* out) const override
	{
		Value v = load(out);
		if (deltaBetween(accessor, referenceKey, key0, key1, alpha, v))
			store(out, v);
	}
	void getKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* out) const override
	{
		Value v = load(out);
		if (at(accessor, key, v))
			store(out, v);
	}
	void getKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key,
						  void* out) const override
	{
		Value v = load(out);
		if (deltaAt(accessor, referenceKey, key, v))
			store(out, v);
	}
	void applyKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1, float alpha,
							  void* target, const CApplicatorInfo*) const override
	{
		// Starts from a default-constructed value, unlike the get form, which starts from the
		// caller's buffer: the node's current value is not read, so it can't supply the other
		// components.
		Value v;
		if (between(accessor, key0, key1, alpha, v))
			M::set(node(target), v);
	}
	void applyKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key0,
								   std::int32_t key1, float alpha, void* target) const override
	{
		Value v;
		if (deltaBetween(accessor, referenceKey, key0, key1, alpha, v))
			M::set(node(target), v);
	}
	void applyKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* target,
					   const CApplicatorInfo*) const override
	{
		Value v;
		if (at(accessor, key, v))
			M::set(node(target), v);
	}
	void applyKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key,
							void* target) const override
	{
		Value v;
		if (deltaAt(accessor, referenceKey, key, v))
			M::set(node(target), v);
	}
	void applyGivenValue(const void* value, void* target, const CApplicatorInfo*) const override
	{
		M::set(node(target), load(value));
	}
	//! The node's stored local value (not its absolute transform).
	void getTargetValue(const void* target, void* out) const override
	{
		store(out, M::read(static_cast<const scene::ISceneNode*>(target)));
	}
	SKeyLayout getKeyLayout() const override
	{
		// These kinds need the default value to complete a key: the axis for an angle, the other
		// components for a component. Short quaternion keys give {2, 4, 4, 12 or 0 as 0, false},
		// and float component keys give {4, 1, 0, 12, false}.
		const bool completed = M::Kind == ENVK_ANGLE || M::Kind == ENVK_COMPONENT;
		return SKeyLayout{sizeof(K), M::Elements, sizeof(K) == 4 ? 0u : static_cast<std::uint32_t>(M::Elements),
						  completed ? 12u : 0u, false};
	}

private:
	void evaluateInto(const SAnimationAccessor& accessor, std::int32_t time, std::int32_t* keyHint, bool interpolate,
					  void* out) const
	{
		// The qualified calls bypass virtual dispatch, which allows inlining; a derived class that
		// overrides getKeyBlendedValue or getKeyValue would not change the time forms. Key + 1 is
		// not checked here, so evaluate must pass the first callback only keys that have a
		// successor.
		evaluate(
			accessor, time, keyHint, interpolate,
			[&](std::int32_t key, float factor) { CSceneNodeArithmetic::getKeyBlendedValue(accessor, key, key + 1, factor, out); },
			[&](std::int32_t key) { CSceneNodeArithmetic::getKeyValue(accessor, key, out); });
	}
	void evaluateOnto(const SAnimationAccessor& accessor, std::int32_t time, std::int32_t* keyHint, bool interpolate,
					  void* target, const CApplicatorInfo* info) const
	{
		// The same scheme as evaluateInto, but each callback ends in the mixin's setter, and not
		// at all when an angle track has no axis.
		evaluate(
			accessor, time, keyHint, interpolate,
			[&](std::int32_t key, float factor) {
				CSceneNodeArithmetic::applyKeyBlendedValue(accessor, key, key + 1, factor, target, info);
			},
			[&](std::int32_t key) { CSceneNodeArithmetic::applyKeyValue(accessor, key, target, info); });
	}

	// A cast from void* adjusts no address, so target must have been converted from an ISceneNode
	// pointer. A pointer to a class with several bases has to be cast to ISceneNode first.
	static scene::ISceneNode* node(void* target) { return static_cast<scene::ISceneNode*>(target); }
	static Value load(const void* from)
	{
		Value v;
		// Copying bytes lets the source have any alignment; the cast to void* avoids compiler
		// warnings about writing raw bytes into a class object.
		std::memcpy(static_cast<void*>(&v), from, sizeof(Value));
		return v;
	}
	static void store(void* to, const Value& v) { std::memcpy(to, static_cast<const void*>(&v), sizeof(Value)); }
	static Value valueAt(const void* values, std::int32_t i)
	{
		return load(static_cast<const std::uint8_t*>(values) + sizeof(Value) * static_cast<std::size_t>(i));
	}

	//! The decoded scalar of a one-element key.
	[[gnu::always_inline]] static float scalar(const SAnimationAccessor& accessor, std::int32_t key)
	{
		// The decoder takes the key, the number of elements in each key and the element wanted, so
		// the 1 here must agree with M::Elements, as the 4 and 3 below must.
		return SKeyDecoder<K>(accessor)(key, 1, 0);
	}
	[[gnu::always_inline]] static core::quaternion quaternionKey(const SAnimationAccessor& accessor, std::int32_t key)
	{
		const SKeyDecoder<K> d(accessor);
		return core::quaternion(d(key, 4, 0), d(key, 4, 1), d(key, 4, 2), d(key, 4, 3));
	}
	[[gnu::always_inline]] static core::vector3d<float> vectorKey(const SAnimationAccessor& accessor, std::int32_t key)
	{
		const SKeyDecoder<K> d(accessor);
		return core::vector3d<float>(d(key, 3, 0), d(key, 3, 1), d(key, 3, 2));
	}
	//! The rotation of key k: its quaternion, or its angle about the default axis (false: no axis).
	static bool rotationKey(const SAnimationAccessor& accessor, std::int32_t key, core::quaternion& out)
	{
		if constexpr (M::Kind == ENVK_ANGLE)
			return quaternionFromAngleKey(accessor, scalar(accessor, key), out);
		out = quaternionKey(accessor, key);
		return true;
	}
	//! Puts the scalar into the class's component of v, completed from the default value.
	static void complete(const SAnimationAccessor& accessor, float s, core::vector3d<float>& v)
	{
		// The merge works on three plain floats, so v is unpacked and rebuilt around it. Only the
		// component branches call this, which keeps the mixins' Component of -1 from ever being
		// used as an index.
		float buffer[3] = {v.X, v.Y, v.Z};
		mergeComponentWithDefault(accessor, M::Component, s, buffer);
		v = core::vector3d<float>(buffer[0], buffer[1], buffer[2]);
	}

	static Value blend(const void* values, const float* weights, std::int32_t count, bool added)
	{
		if constexpr (kRotation)
		{
			// Rotations are read in place rather than copied, so unlike the vector array this one
			// must be aligned for quaternions. Only rotations distinguish added from blended;
			// vectors use the same weighted sum for both.
			const auto* rotations = static_cast<const core::quaternion*>(values);
			return added ? addQuaternions(rotations, weights, count) : blendQuaternions(rotations, weights, count);
		}
		else
		{
			if (count <= 0)
				return Value(0, 0, 0);
			// A single vector is returned as it is and its weight is ignored: X = 4 with weight
			// 0.5 gives 4, not 2.
			if (count == 1)
				return valueAt(values, 0);
			// The weights are not normalised. X values 4 and 8 with weights 0.25 and 0.75 give 1 +
			// 6 = 7, while weights 1 and 1 give 12, so a caller wanting an average must pass
			// weights that sum to 1.
			Value sum(0, 0, 0);
			for (std::int32_t i = 0; i < count; ++i)
			{
				const Value v = valueAt(values, i);
				sum = Value(sum.X + v.X * weights[i], sum.Y + v.Y * weights[i], sum.Z + v.Z * weights[i]);
			}
			return sum;
		}
	}

	//! The value between two keys into v (which holds the caller's value for one component).
	static bool between(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1, float a, Value& v)
	{
		if constexpr (M::Kind == ENVK_QUATERNION)
		{
			v = interpolateKeyRotations(quaternionKey(accessor, key0), quaternionKey(accessor, key1), a);
			return true;
		}
		else if constexpr (M::Kind == ENVK_ANGLE)
		{
			// The angle itself is interpolated and one quaternion is built from the result: 0.5
			// and 1.5 at a = 0.25 give 0.75 radians. Keys more than half a turn apart therefore
			// sweep the whole angle between them.
			const float s0 = scalar(accessor, key0);
			return quaternionFromAngleKey(accessor, s0 + (scalar(accessor, key1) - s0) * a, v);
		}
		else if constexpr (M::Kind == ENVK_VECTOR)
		{
			const core::vector3d<float> v0 = vectorKey(accessor, key0), v1 = vectorKey(accessor, key1);
			// Weights both keys, so finite values give exactly v1 at a = 1. Example: X from 2 to 6
			// at a = 0.25 gives 1.5 + 1.5 = 3.
			v = core::vector3d<float>(0 + v0.X * (1 - a) + v1.X * a, 0 + v0.Y * (1 - a) + v1.Y * a,
									  0 + v0.Z * (1 - a) + v1.Z * a);
			return true;
		}
		else
		{
			const float s0 = scalar(accessor, key0);
			complete(accessor, s0 + (scalar(accessor, key1) - s0) * a, v);
			return true;
		}
	}

	static bool deltaBetween(const SAnimationAccessor& accessor, std::int32_t r, std::int32_t key0, std::int32_t key1,
							 float a, Value& v)
	{
		if constexpr (kRotation)
		{
			// Unlike between, angle keys are turned into quaternions before interpolation here.
			// All three rotations must exist; a missing axis returns false before v is written.
			core::quaternion q0, q1, qr;
			if (!rotationKey(accessor, key0, q0) || !rotationKey(accessor, key1, q1) || !rotationKey(accessor, r, qr))
				return false;
			// The interpolated rotation goes first and the reference second; the order matters
			// because rotations do not commute.
			v = getRotationDelta(slerpQuaternion(q0, q1, a), qr);
			return true;
		}
		else if constexpr (M::Kind == ENVK_VECTOR)
		{
			const core::vector3d<float> v0 = vectorKey(accessor, key0), v1 = vectorKey(accessor, key1);
			const core::vector3d<float> vr = vectorKey(accessor, r);
			v = core::vector3d<float>(v0.X + (v1.X - v0.X) * a - vr.X, v0.Y + (v1.Y - v0.Y) * a - vr.Y,
									  v0.Z + (v1.Z - v0.Z) * a - vr.Z);
			return true;
		}
		else
		{
			const float sr = scalar(accessor, r);
			// Both keys are made relative to the reference before interpolating: keys 3 and 5 with
			// reference 2 at a = 0.5 give 1 + (3 - 1) * 0.5 = 2. Only this scalar is a difference;
			// the merge then runs as for a plain value.
			const float d0 = scalar(accessor, key0) - sr, d1 = scalar(accessor, key1) - sr;
			complete(accessor, d0 + (d1 - d0) * a, v);
			return true;
		}
	}

	static bool at(const SAnimationAccessor& accessor, std::int32_t key, Value& v)
	{
		if constexpr (kRotation)
			return rotationKey(accessor, key, v);
		else if constexpr (M::Kind == ENVK_VECTOR)
		{
			v = vectorKey(accessor, key);
			return true;
		}
		else
		{
			// v may carry the caller's vector in, so it is passed on to the merge rather than
			// cleared.
			complete(accessor, scalar(accessor, key), v);
			return true;
		}
	}

	static bool deltaAt(const SAnimationAccessor& accessor, std::int32_t r, std::int32_t key, Value& v)
	{
		if constexpr (kRotation)
		{
			core::quaternion q, qr;
			if (!rotationKey(accessor, key, q) || !rotationKey(accessor, r, qr))
				return false;
			// With key and reference the same, both operands are equal; the argument order matches
			// deltaBetween, so stepped and interpolated deltas share one convention.
			v = getRotationDelta(q, qr);
			return true;
		}
		else if constexpr (M::Kind == ENVK_VECTOR)
		{
			const core::vector3d<float> vk = vectorKey(accessor, key), vr = vectorKey(accessor, r);
			v = core::vector3d<float>(vk.X - vr.X, vk.Y - vr.Y, vk.Z - vr.Z);
			return true;
		}
		else
		{
			complete(accessor, scalar(accessor, key) - scalar(accessor, r), v);
			return true;
		}
	}
};

} // namespace animation_track
} // namespace collada
} // namespace lumora

#endif
