/*
 * Turns the listener's state and one voice's 3D parameters into Q14 factors, where 16384 is 1.0:
 * distance and cone attenuation, left and right gains, and a Doppler pitch. The functions keep no
 * state between calls. For a relative voice the position is already measured from the listener, so
 * the listener's own position is left out.
 */
#include "aurix/driver/SpatialGains.h"

#include <algorithm>
#include <cmath>

namespace aurix
{

const char* const DistanceModelNames[EDM_COUNT] = {
	"none", "inverse", "inverse clamped", "linear", "linear clamped", "exponent", "exponent clamped"};

namespace
{

const float kQ14 = 16384.0f;
const float kPi = 3.14159265358979f;

float dot(const AurixVec3& a, const AurixVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float length(const AurixVec3& a) { return std::sqrt(dot(a, a)); }
AurixVec3 sub(const AurixVec3& a, const AurixVec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
AurixVec3 neg(const AurixVec3& a) { return {-a.x, -a.y, -a.z}; }
AurixVec3 cross(const AurixVec3& a, const AurixVec3& b)
{
	return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A gain that came out of the float formulas, as Q14 in [0, 1.0]; a value that is not a number is silence.
std::int32_t toQ14Unit(float gain)
{
	// The negated comparison also catches a value that is not a number, which must not reach the
	// integer conversion.
	if (!(gain >= 0.0f))
		return 0;
	if (gain >= 1.0f)
		return 16384;
	return (std::int32_t)(gain * kQ14);
}

// With reference distance 1 and rolloff 1, the inverse model at distance 4 gives 1 / (1 + 3) =
// 0.25; the linear one with maximum 11 gives 1 - 5 / 10 = 0.5 at distance 6. Unclamped models can
// exceed 1.0 closer than the reference distance, which `toQ14Unit` then caps.
float distanceGain(int model, float d, float ref, float max, float rolloff)
{
	bool clamped = model == EDM_INVERSE_CLAMPED || model == EDM_LINEAR_CLAMPED || model == EDM_EXPONENT_CLAMPED;
	if (clamped)
	{
		d = std::max(d, ref);
		d = std::min(d, max);
	}
	switch (model)
	{
	case EDM_INVERSE:
	case EDM_INVERSE_CLAMPED:
	{
		float denominator = ref + rolloff * (d - ref);
		return denominator > 0.0f ? ref / denominator : 1.0f;
	}
	case EDM_LINEAR:
	case EDM_LINEAR_CLAMPED:
	{
		float span = max - ref;
		if (!(span > 0.0f))
			return 1.0f;
		return std::max(0.0f, 1.0f - rolloff * (d - ref) / span);
	}
	case EDM_EXPONENT:
	case EDM_EXPONENT_CLAMPED:
		if (rolloff > 0.0f && ref > 0.0f)
			return std::pow(d / ref, -rolloff);
		return 1.0f;
	default:
		return 1.0f;
	}
}

} // namespace

std::int32_t DistanceGainQ14(const ListenerState& listener, const SourceSpatial& source)
{
	float d = source.relative ? length(source.position) : length(sub(source.position, listener.position));
	float gain = distanceGain(listener.distanceModel, d, source.referenceDistance, source.maxDistance, source.rolloff);
	return toQ14Unit(gain);
}

std::int32_t ConeGainQ14(const ListenerState& listener, const SourceSpatial& source)
{
	if (source.coneInner >= 360.0f)
		return 16384;
	float dirLength2 = dot(source.direction, source.direction);
	AurixVec3 v = source.relative ? neg(source.position) : sub(listener.position, source.position);
	float vLength2 = dot(v, v);
	// A listener at the voice's own position has no direction to it: no cone applies.
	if (dirLength2 == 0.0f || vLength2 == 0.0f)
		return 16384;
	float c = dot(v, source.direction);
	// Working from squares loses the sign, so the angle comes out between 0 and 90 degrees; the
	// sign of `c` then mirrors it, turning 60 into 120 for a listener behind the voice.
	float cosine = std::sqrt((c * c) / (vLength2 * dirLength2));
	float angle = std::acos(std::min(1.0f, cosine)) * 180.0f / kPi;
	if (c < 0.0f)
		angle = 180.0f - angle;

	float halfInner = source.coneInner * 0.5f;
	float halfOuter = source.coneOuter * 0.5f;
	float gain;
	if (angle <= halfInner)
		gain = 1.0f;
	else if (angle >= halfOuter)
		gain = source.coneOuterGain;
	else
	{
		float span = halfOuter - halfInner;
		// Blends linearly between the cones. With cones of 60 and 120 degrees and an outer gain of
		// 0.2, an angle of 45 gives (15 + 0.2 * 15) / 30 = 0.6.
		gain = span > 0.0f ? (halfOuter - angle + source.coneOuterGain * (angle - halfInner)) / span : 1.0f;
	}
	return toQ14Unit(gain);
}

void PanGainsQ14(const ListenerState& listener, const SourceSpatial& source, std::int32_t& left, std::int32_t& right)
{
	float pan = 0.0f;
	if (source.relative)
	{
		float len = length(source.position);
		pan = len > 0.0f ? source.position.x / len : 0.0f;
	}
	else
	{
		AurixVec3 v = sub(source.position, listener.position);
		// Forward cross up points to the listener's right: the default axes give (1, 0, 0).
		// Neither vector needs unit length, as the division below removes both lengths.
		AurixVec3 r = cross(listener.at, listener.up);
		float vLength = length(v);
		float rLength = length(r);
		if (vLength > 0.0f && rLength > 0.0f)
			pan = dot(v, r) / (vLength * rLength);
	}
	// A value rounded below -1 becomes -1, while one that is not a number fails both inner tests
	// and lands in the centre.
	if (!(pan >= -1.0f))
		pan = pan > 0.0f ? 1.0f : (pan < 0.0f ? -1.0f : 0.0f);
	pan = std::min(1.0f, pan);
	// The squares of both gains add up to 1, which keeps the power constant. A pan of 1 gives left
	// 0 and right 16384.
	float b = std::sqrt((pan + 1.0f) * 0.5f);
	left = (std::int32_t)(std::sqrt(std::max(0.0f, 1.0f - b * b)) * kQ14);
	right = (std::int32_t)(b * kQ14);
}

float DopplerReferenceSpeed(const ListenerState& listener)
{
	return listener.dopplerFactor > 0.0f ? listener.speedOfSound / listener.dopplerFactor : listener.speedOfSound;
}

std::int32_t DopplerPitchQ14(const ListenerState& listener, float referenceSpeed, const SourceSpatial& source)
{
	if (!(listener.dopplerFactor > 0.0f))
		return 16384;
	AurixVec3 v;
	float vl;
	if (source.relative)
	{
		v = neg(source.position);
		vl = 0.0f;
	}
	else
	{
		v = sub(listener.position, source.position);
		vl = dot(listener.velocity, v);
	}
	float vs = dot(source.velocity, v);
	float f = referenceSpeed * length(v);
	// The speeds here are all scaled by the distance. A voice closing in at the reference speed or
	// faster, or sitting at the listener's position, has no usable quotient and keeps its pitch.
	if (!(f - vs > 0.0f))
		return 16384;
	// Equals (f - vl) / (f - vs) while `vl` is at most `f`. A voice approaching a still listener
	// at a tenth of the reference speed gives 1 / 0.9, or 18204 in Q14.
	float shift = 1.0f + (vs - std::min(f, vl)) / (f - vs);
	if (!(shift >= 0.001f))
		shift = 0.001f;
	shift = std::min(shift, 2.9f);
	return (std::int32_t)(shift * kQ14);
}

} // namespace aurix
