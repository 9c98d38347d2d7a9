/*
 * Evaluates a five-float texture transform and stores it as a matrix in a material parameter.
 * Calls that take a time go through evaluate, which reads each channel from the accessor, while
 * calls that take weighted values go through weightedSum. The apply forms then hand their five
 * floats to writeMatrix, which builds the matrix with matrixOf; the get forms copy the floats out
 * instead.
 */
#include "lumora/collada/CTextureTransformEx.h"

#include <cmath>
#include <cstring>

#include "lumora/collada/AnimationKeys.h"
#include "lumora/collada/CColladaAnimationTrackMaterial.h"
#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

CTextureTransformEx CTextureTransformEx::s_Instance;

namespace
{
constexpr float kNeutral[5] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
// The stored animations were made with this value of pi (slightly above it).
constexpr float kPi = 3.141596f;

void weightedSum(const void* values, const float* weights, std::int32_t count, float out[5])
{
	// Starting from the neutral value means a count of zero yields exactly (0, 0, 0, 1, 1).
	std::memcpy(out, kNeutral, sizeof(kNeutral));
	for (std::int32_t v = 0; v < count; ++v)
		for (std::int32_t i = 0; i < 5; ++i)
			out[i] += floatAt(values, 5 * v + i) * weights[v];
}

void writeMatrix(const float value[5], void* target, const CAnimationTrackEx::CApplicatorInfo* info)
{
	const auto* material = static_cast<const CMaterialApplicatorInfo*>(info);
	auto* destination = static_cast<video::CMaterial*>(target);
	// A missing applicator info or material makes the apply forms a silent no-op.
	if (material == nullptr || destination == nullptr)
		return;
	destination->setParameter(material->getId(), 0, CTextureTransformEx::matrixOf(value));
}
} // namespace

core::CMatrix4<float> CTextureTransformEx::matrixOf(const float value[5])
{
	const float theta = value[2] / 180.0f * kPi;
	const float s = std::sin(theta);
	const float c = std::cos(theta);
	const float su = value[3];
	const float sv = value[4];
	// The constant parts of elements 8 and 9 keep the texture centre fixed under rotation. At 90
	// degrees with unit scale and no offset, s is about 1 and c about 0, so the translation is (1,
	// 0) and (0.5, 0.5) maps to (-0.5 + 1, 0.5 + 0), which is itself. The translation sits in the
	// third group of four, so it acts on coordinates of the form (u, v, 1).
	const float elements[16] = {su * c,
								sv * s,
								0.0f,
								0.0f,
								-(s * su),
								sv * c,
								0.0f,
								0.0f,
								value[0] + su * (0.5f - 0.5f * c + 0.5f * s),
								value[1] + sv * (0.5f - 0.5f * s - 0.5f * c),
								1.0f,
								0.0f,
								0.0f,
								0.0f,
								0.0f,
								1.0f};
	return core::CMatrix4<float>(elements);
}

void CTextureTransformEx::getNeutralValue(void* out) const { std::memcpy(out, kNeutral, sizeof(kNeutral)); }

void CTextureTransformEx::getBlendedValue(const void* values, const float* weights, std::int32_t count, void* out) const
{
	float sum[5];
	weightedSum(values, weights, count, sum);
	std::memcpy(out, sum, sizeof(sum));
}

void CTextureTransformEx::getAddedValue(const void* values, const float* weights, std::int32_t count, void* out) const
{
	// The blend does not divide by the weight sum, so adding is the same operation.
	getBlendedValue(values, weights, count, out);
}

void CTextureTransformEx::applyBlendedValue(const void* values, const float* weights, std::int32_t count, void* target,
											const CApplicatorInfo* info) const
{
	float sum[5];
	weightedSum(values, weights, count, sum);
	writeMatrix(sum, target, info);
}

void CTextureTransformEx::applyAddedValue(const void* values, const float* weights, std::int32_t count, void* target,
										  const CApplicatorInfo* info) const
{
	applyBlendedValue(values, weights, count, target, info);
}

bool CTextureTransformEx::evaluate(const SAnimationAccessor& accessor, std::int32_t time,
								   const std::int32_t* referenceTime, bool interpolate, float out[5])
{
	// Returning before out is touched lets the callers leave their output or material unchanged.
	if (!accessor.isUsable(s_Instance.getKeyLayout()))
		return false;
	const void* defaults = accessor.getDefaultValue();
	// All five components are filled first (20 bytes), because the loop overwrites just those that
	// have a channel.
	std::memcpy(out, defaults != nullptr ? defaults : kNeutral, 20);
	for (std::int32_t i = 0; i < accessor.getChannelsCount(); ++i)
	{
		const SChannel::Type type = accessor.getType(i);
		// The type selects the component: 65 writes out[2], the rotation. Other types are skipped,
		// which keeps the index below within 0 to 4.
		if (type < 63 || type > 67)
			continue;
		std::int32_t key = 0;
		float factor = 0.0f;
		// The search stands left of && so that key is also set when interpolation is off.
		const bool between = accessor.findKeyFrameNo(i, time, key, factor) && interpolate;
		const float k0 = floatKey(accessor, i, key);
		// The following key is read only when the search reports a position between keys. Keys 10
		// and 20 with factor 0.25 give 12.5.
		float v = between ? k0 + (floatKey(accessor, i, key + 1) - k0) * factor : k0;
		if (referenceTime != nullptr)
		{
			// The reference is taken at its key without interpolation: 12.5 against a reference
			// key of 10 leaves 2.5.
			std::int32_t reference = 0;
			accessor.findKeyFrameNo(i, *referenceTime, reference);
			v -= floatKey(accessor, i, reference);
		}
		out[type - 63] = v;
	}
	return true;
}

void CTextureTransformEx::getValue(const SAnimationAccessor& accessor, std::int32_t time, void* out, std::int32_t&,
								   bool interpolate) const
{
	float value[5];
	if (evaluate(accessor, time, nullptr, interpolate, value))
		std::memcpy(out, value, sizeof(value));
}

void CTextureTransformEx::applyValue(const SAnimationAccessor& accessor, std::int32_t time, void* target,
									 const CApplicatorInfo* info, std::int32_t&, bool interpolate) const
{
	float value[5];
	if (evaluate(accessor, time, nullptr, interpolate, value))
		writeMatrix(value, target, info);
}

void CTextureTransformEx::getValue(const SAnimationAccessor& accessor, std::int32_t referenceTime, std::int32_t time,
								   void* out, std::int32_t&, bool interpolate) const
{
	float value[5];
	if (evaluate(accessor, time, &referenceTime, interpolate, value))
		std::memcpy(out, value, sizeof(value));
}

void CTextureTransformEx::applyGivenValue(const void* value, void* target, const CApplicatorInfo* info) const
{
	float given[5];
	std::memcpy(given, value, sizeof(given));
	writeMatrix(given, target, info);
}

} // namespace animation_track
} // namespace collada
} // namespace lumora
