#include "lumora/video/VertexRewriting.h"

#include <cmath>
#include <cstring>

#include "lumora/os/Printer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace core
{
namespace
{
using video::SVertexStream;

template <class T>
T readComponentAt(const std::uint8_t* at, std::uint32_t k)
{
	T v;
	std::memcpy(&v, at + k * sizeof(T), sizeof(T));
	return v;
}

void writeFloats3(std::uint8_t* at, float x, float y, float z)
{
	const float v[3] = {x, y, z};
	std::memcpy(at, v, sizeof v);
}

void writeFloats2(std::uint8_t* at, float u, float v)
{
	const float w[2] = {u, v};
	std::memcpy(at, w, sizeof w);
}

//! Reads three components of type S as floats.
template <class S>
void readThreeAs(const std::uint8_t* at, float& x, float& y, float& z)
{
	x = static_cast<float>(readComponentAt<S>(at, 0));
	y = static_cast<float>(readComponentAt<S>(at, 1));
	z = static_cast<float>(readComponentAt<S>(at, 2));
}

//! count directions of type S: scaled when the component is flagged identity, else M v.
template <class S>
void* copyDirectionsAs(void* dst, std::uint32_t dstStride, const void* src, std::uint32_t srcStride, std::uint32_t count,
					 const STransformNormalComponent& c, float identityScale)
{
	std::uint8_t* out = static_cast<std::uint8_t*>(dst);
	const std::uint8_t* in = static_cast<const std::uint8_t*>(src);
	const CMatrix4<float>& m = c.Matrix;
	for (std::uint32_t i = 0; i < count; ++i, out += dstStride, in += srcStride)
	{
		float x, y, z;
		readThreeAs<S>(in, x, y, z);
		if (c.IsIdentity)
			writeFloats3(out, x * identityScale, y * identityScale, z * identityScale);
		else
			writeFloats3(out, x * m[0] + y * m[4] + z * m[8], x * m[1] + y * m[5] + z * m[9], x * m[2] + y * m[6] + z * m[10]);
	}
	return out;
}

//! The 3 x 3 part scaled, flag cleared.
STransformNormalComponent scaled3x3Of(const STransformNormalComponent& c, float s)
{
	STransformNormalComponent r = c;
	for (unsigned int col = 0; col < 3; ++col)
		for (unsigned int row = 0; row < 3; ++row)
			r.Matrix[4 * col + row] = c.Matrix[4 * col + row] * s;
	r.IsIdentity = false;
	r.Matrix.setIdentityFlag(false);
	return r;
}

void* copyFloatTexCoords(void* dst, std::uint32_t dstStride, const void* src, std::uint32_t srcStride,
						 std::uint32_t count, const STransformTexCoordComponent& c)
{
	std::uint8_t* out = static_cast<std::uint8_t*>(dst);
	const std::uint8_t* in = static_cast<const std::uint8_t*>(src);
	const CMatrix4<float>& m = c.Matrix;
	for (std::uint32_t i = 0; i < count; ++i, out += dstStride, in += srcStride)
	{
		const float u = readComponentAt<float>(in, 0), v = readComponentAt<float>(in, 1);
		if (c.IsIdentity)
			writeFloats2(out, u, v);
		else
			writeFloats2(out, u * m[0] + v * m[4] + m[12], u * m[1] + v * m[5] + m[13]);
	}
	return out;
}
} // namespace

template <>
void* copyComponent<vector3d<float>, STransformPositionComponent>(void* dst, std::uint32_t dstStride, const void* src,
																  std::uint32_t srcStride, std::uint32_t count,
																  const STransformPositionComponent& c)
{
	std::uint8_t* out = static_cast<std::uint8_t*>(dst);
	const std::uint8_t* in = static_cast<const std::uint8_t*>(src);
	const CMatrix4<float>& m = c.Matrix;
	for (std::uint32_t i = 0; i < count; ++i, out += dstStride, in += srcStride)
	{
		if (c.IsIdentity)
		{
			std::memcpy(out, in, 12);
			continue;
		}
		float x, y, z;
		readThreeAs<float>(in, x, y, z);
		writeFloats3(out, x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
			   x * m[2] + y * m[6] + z * m[10] + m[14]);
	}
	return out;
}

template <>
void* copyComponent<vector3d<float>, vector3d<short>, STransformPositionComponent>(void* dst, std::uint32_t dstStride,
																				   const void* src,
																				   std::uint32_t srcStride,
																				   std::uint32_t count,
																				   const STransformPositionComponent& c)
{
	std::uint8_t* out = static_cast<std::uint8_t*>(dst);
	const std::uint8_t* in = static_cast<const std::uint8_t*>(src);
	const CMatrix4<float>& m = c.Matrix;
	const bool dequantize = c.Scale != nullptr && c.Offset != nullptr;
	for (std::uint32_t i = 0; i < count; ++i, out += dstStride, in += srcStride)
	{
		float x, y, z;
		readThreeAs<short>(in, x, y, z);
		if (c.IsIdentity)
		{
			if (dequantize)
				writeFloats3(out, c.Offset[0] + x * c.Scale[0], c.Offset[1] + y * c.Scale[1], c.Offset[2] + z * c.Scale[2]);
			else
				writeFloats3(out, x, y, z);
			continue;
		}
		writeFloats3(out, x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
			   x * m[2] + y * m[6] + z * m[10] + m[14]);
	}
	return out;
}

template <>
void* copyComponent<vector3d<float>, STransformNormalComponent>(void* dst, std::uint32_t dstStride, const void* src,
																std::uint32_t srcStride, std::uint32_t count,
																const STransformNormalComponent& c)
{
	return copyDirectionsAs<float>(dst, dstStride, src, srcStride, count, c, 1.0f);
}

template <>
void* copyComponent<vector3d<float>, vector3d<short>, STransformNormalComponent>(void* dst, std::uint32_t dstStride,
																				 const void* src, std::uint32_t srcStride,
																				 std::uint32_t count,
																				 const STransformNormalComponent& c)
{
	return copyDirectionsAs<short>(dst, dstStride, src, srcStride, count, c, 0x8001p-30f);
}

template <>
void* copyComponent<vector3d<float>, vector3d<char>, STransformNormalComponent>(void* dst, std::uint32_t dstStride,
																				const void* src, std::uint32_t srcStride,
																				std::uint32_t count,
																				const STransformNormalComponent& c)
{
	return copyDirectionsAs<signed char>(dst, dstStride, src, srcStride, count, c, 0.007874016f);
}

template <>
void* copyComponent<vector2d<float>, vector2d<short>, STransformTexCoordComponent>(void* dst, std::uint32_t dstStride,
																				   const void* src,
																				   std::uint32_t srcStride,
																				   std::uint32_t count,
																				   const STransformTexCoordComponent& c)
{
	std::uint8_t* out = static_cast<std::uint8_t*>(dst);
	const std::uint8_t* in = static_cast<const std::uint8_t*>(src);
	const CMatrix4<float>& m = c.Matrix;
	const bool dequantize = c.Scale != nullptr && c.Offset != nullptr;
	for (std::uint32_t i = 0; i < count; ++i, out += dstStride, in += srcStride)
	{
		const float u = readComponentAt<short>(in, 0), v = readComponentAt<short>(in, 1);
		if (c.IsIdentity)
		{
			if (dequantize)
				writeFloats2(out, c.Offset[0] + u * c.Scale[0], c.Offset[1] + v * c.Scale[1]);
			else
				writeFloats2(out, u, v);
			continue;
		}
		writeFloats2(out, u * m[0] + v * m[4] + m[12], u * m[1] + v * m[5] + m[13]);
	}
	return out;
}

template <>
void* copyComponentBSF<vector3d<float>, STransformNormalComponent>(void* dst, std::uint32_t dstStride, const void* src,
																   std::uint32_t srcStride, std::uint32_t valueType,
																   std::uint32_t count,
																   const STransformNormalComponent& c)
{
	switch (valueType)
	{
	case video::EVAVT_FLOAT:
		return copyComponent<vector3d<float>, STransformNormalComponent>(dst, dstStride, src, srcStride, count, c);
	case video::EVAVT_SHORT:
		return copyComponent<vector3d<float>, vector3d<short>, STransformNormalComponent>(
			dst, dstStride, src, srcStride, count, scaled3x3Of(c, 0x8001p-30f));
	case video::EVAVT_BYTE:
		return copyComponent<vector3d<float>, vector3d<char>, STransformNormalComponent>(
			dst, dstStride, src, srcStride, count, scaled3x3Of(c, 0.007874016f));
	default: return dst;
	}
}

template <>
void* copyComponentSF<vector2d<float>, STransformTexCoordComponent>(void* dst, std::uint32_t dstStride, const void* src,
																	std::uint32_t srcStride, std::uint32_t valueType,
																	std::uint32_t count,
																	const STransformTexCoordComponent& c)
{
	switch (valueType)
	{
	case video::EVAVT_FLOAT: return copyFloatTexCoords(dst, dstStride, src, srcStride, count, c);
	case video::EVAVT_SHORT:
	{
		if (c.IsIdentity || c.Scale == nullptr || c.Offset == nullptr)
			return copyComponent<vector2d<float>, vector2d<short>, STransformTexCoordComponent>(dst, dstStride, src,
																								 srcStride, count, c);
		STransformTexCoordComponent folded = c;
		CMatrix4<float>& m = folded.Matrix;
		const float m0 = m[0], m1 = m[1], m4 = m[4], m5 = m[5];
		m[12] += c.Offset[0] * m0 + c.Offset[1] * m4;
		m[13] += c.Offset[0] * m1 + c.Offset[1] * m5;
		m[0] = m0 * c.Scale[0], m[1] = m1 * c.Scale[0];
		m[4] = m4 * c.Scale[1], m[5] = m5 * c.Scale[1];
		return copyComponent<vector2d<float>, vector2d<short>, STransformTexCoordComponent>(dst, dstStride, src,
																							 srcStride, count, folded);
	}
	default: return dst;
	}
}

STransformPositionComponent foldDequantization(const STransformPositionComponent& c)
{
	if (c.IsIdentity || c.Scale == nullptr || c.Offset == nullptr)
		return c;
	STransformPositionComponent r = c;
	CMatrix4<float>& m = r.Matrix;
	const float* o = c.Offset;
	const float* s = c.Scale;
	const CMatrix4<float>& w = c.Matrix;
	m[12] = w[12] + o[0] * w[0] + o[1] * w[4] + o[2] * w[8];
	m[13] = w[13] + o[0] * w[1] + o[1] * w[5] + o[2] * w[9];
	m[14] = w[14] + o[0] * w[2] + o[1] * w[6] + o[2] * w[10];
	for (unsigned int row = 0; row < 3; ++row)
	{
		m[row] = w[row] * s[0];
		m[4 + row] = w[4 + row] * s[1];
		m[8 + row] = w[8 + row] * s[2];
	}
	m.setIdentityFlag(false);
	return r;
}

} // namespace core
} // namespace lumora
