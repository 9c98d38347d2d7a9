#include "lumora/video/VertexRewriting.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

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

// One copy per value: a block copy of a local array keeps the compiler from vectorizing the loops.
void writeFloats3(std::uint8_t* at, float x, float y, float z)
{
	std::memcpy(at, &x, 4);
	std::memcpy(at + 4, &y, 4);
	std::memcpy(at + 8, &z, 4);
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

//! The twelve elements of an affine matrix held in locals, so that a copy loop never reloads them
//! (writes through the destination's byte pointer could alias the component).
struct SAffine
{
	explicit SAffine(const CMatrix4<float>& m)
		: m0(m[0]), m1(m[1]), m2(m[2]), m4(m[4]), m5(m[5]), m6(m[6]), m8(m[8]), m9(m[9]), m10(m[10]), m12(m[12]),
		  m13(m[13]), m14(m[14])
	{
	}
	float m0, m1, m2, m4, m5, m6, m8, m9, m10, m12, m13, m14;
};

#if defined(__has_builtin)
#if __has_builtin(__builtin_shufflevector) && __has_builtin(__builtin_convertvector)
#define LUMORA_VERTEX_COPY_VECTORS 1
#endif
#endif

#ifdef LUMORA_VERTEX_COPY_VECTORS
typedef float SFloat4 __attribute__((vector_size(16)));
typedef short SShort4 __attribute__((vector_size(8)));
typedef short SShort8 __attribute__((vector_size(16)));
typedef int SInt4 __attribute__((vector_size(16)));

//! Four values of type S (float or short) from unaligned bytes, as floats.
template <class S>
SFloat4 loadFour(const std::uint8_t* at)
{
	static_assert(std::is_same_v<S, float> || std::is_same_v<S, short>);
	if constexpr (std::is_same_v<S, float>)
	{
		SFloat4 v;
		std::memcpy(&v, at, sizeof v);
		return v;
	}
	else
	{
		SShort4 v;
		std::memcpy(&v, at, sizeof v);
		if constexpr (std::endian::native != std::endian::little)
			return __builtin_convertvector(v, SFloat4);
		else
		{
			// Each value doubled into a 32-bit lane and shifted back down: sign-extended in two
			// vector steps, where a plain conversion goes value by value on some targets.
			const SShort8 doubled = __builtin_shufflevector(v, v, 0, 0, 1, 1, 2, 2, 3, 3);
			SInt4 wide;
			std::memcpy(&wide, &doubled, sizeof wide);
			return __builtin_convertvector(wide >> 16, SFloat4);
		}
	}
}

//! groups x 4 packed triples of type S (float or short) to packed floats, M v (+ translation):
//! the twelve values of four vertices are three vectors, each output vector the sum of three
//! shuffled inputs times the matching matrix elements, in the scalar loop's order of operations.
template <class S, bool Translate>
std::uint8_t* transformPackedGroups(std::uint8_t* out, const std::uint8_t* in, std::size_t groups, const SAffine& a)
{
	const SFloat4 c0x = {a.m0, a.m1, a.m2, a.m0}, c0y = {a.m4, a.m5, a.m6, a.m4}, c0z = {a.m8, a.m9, a.m10, a.m8};
	const SFloat4 c1x = {a.m1, a.m2, a.m0, a.m1}, c1y = {a.m5, a.m6, a.m4, a.m5}, c1z = {a.m9, a.m10, a.m8, a.m9};
	const SFloat4 c2x = {a.m2, a.m0, a.m1, a.m2}, c2y = {a.m6, a.m4, a.m5, a.m6}, c2z = {a.m10, a.m8, a.m9, a.m10};
	const SFloat4 t0 = {a.m12, a.m13, a.m14, a.m12}, t1 = {a.m13, a.m14, a.m12, a.m13}, t2 = {a.m14, a.m12, a.m13, a.m14};
	for (std::size_t g = 0; g < groups; ++g, in += 12 * sizeof(S), out += 48)
	{
		// v0 = x0 y0 z0 x1, v1 = y1 z1 x2 y2, v2 = z2 x3 y3 z3.
		const SFloat4 v0 = loadFour<S>(in), v1 = loadFour<S>(in + 4 * sizeof(S)), v2 = loadFour<S>(in + 8 * sizeof(S));
		SFloat4 r0 = __builtin_shufflevector(v0, v0, 0, 0, 0, 3) * c0x + __builtin_shufflevector(v0, v1, 1, 1, 1, 4) * c0y +
					 __builtin_shufflevector(v0, v1, 2, 2, 2, 5) * c0z;
		SFloat4 r1 = __builtin_shufflevector(v0, v1, 3, 3, 6, 6) * c1x + __builtin_shufflevector(v1, v1, 0, 0, 3, 3) * c1y +
					 __builtin_shufflevector(v1, v2, 1, 1, 4, 4) * c1z;
		SFloat4 r2 = __builtin_shufflevector(v1, v2, 2, 5, 5, 5) * c2x + __builtin_shufflevector(v1, v2, 3, 6, 6, 6) * c2y +
					 __builtin_shufflevector(v2, v2, 0, 3, 3, 3) * c2z;
		if constexpr (Translate)
			r0 += t0, r1 += t1, r2 += t2;
		std::memcpy(out, &r0, 16);
		std::memcpy(out + 16, &r1, 16);
		std::memcpy(out + 32, &r2, 16);
	}
	return out;
}

//! count triples of type S (float or short) at any strides but the last vertex, M v (+ the
//! translation): each vertex is one vector load (reading past its third value into bytes that
//! still lie before the next vertex's end), broadcasts times the matrix columns, and a 12-byte
//! store. Answers the vertices done.
template <class S, bool Translate>
std::size_t transformStridedAllButLast(std::uint8_t* out, std::size_t outStep, const std::uint8_t* in,
									   std::size_t inStep, std::size_t count, const SAffine& a)
{
	if (count < 2 || inStep < sizeof(S))
		return 0;
	const SFloat4 cx = {a.m0, a.m1, a.m2, 0}, cy = {a.m4, a.m5, a.m6, 0}, cz = {a.m8, a.m9, a.m10, 0};
	const SFloat4 t = {a.m12, a.m13, a.m14, 0};
	for (std::size_t i = 0; i + 1 < count; ++i, in += inStep, out += outStep)
	{
		const SFloat4 v = loadFour<S>(in);
		SFloat4 r = __builtin_shufflevector(v, v, 0, 0, 0, 0) * cx + __builtin_shufflevector(v, v, 1, 1, 1, 1) * cy +
					__builtin_shufflevector(v, v, 2, 2, 2, 2) * cz;
		if constexpr (Translate)
			r += t;
		std::memcpy(out, &r, 12);
	}
	return count - 1;
}
#endif

//! count triples of type S (float or short), each written as M v (+ the translation when
//! Translate), one vertex a step; with both strides packed (Packed) whole groups of four
//! vertices go through vector operations first.
template <class S, bool Translate, bool Packed>
void* transformTriples(void* dst, std::uint32_t dstStride, const void* src, std::uint32_t srcStride,
					   std::uint32_t count, const SAffine a)
{
	const std::size_t outStep = Packed ? 12 : dstStride;
	const std::size_t inStep = Packed ? 3 * sizeof(S) : srcStride;
	std::uint8_t* out = static_cast<std::uint8_t*>(dst);
	const std::uint8_t* in = static_cast<const std::uint8_t*>(src);
	std::size_t i = 0;
#ifdef LUMORA_VERTEX_COPY_VECTORS
	if constexpr (std::is_same_v<S, float> || std::is_same_v<S, short>)
	{
		if constexpr (Packed)
		{
			i = count / 4 * 4;
			transformPackedGroups<S, Translate>(out, in, count / 4, a);
		}
		else
			i = transformStridedAllButLast<S, Translate>(out, outStep, in, inStep, count, a);
	}
#endif
	for (; i < count; ++i)
	{
		float x, y, z;
		readThreeAs<S>(in + i * inStep, x, y, z);
		float rx = x * a.m0 + y * a.m4 + z * a.m8, ry = x * a.m1 + y * a.m5 + z * a.m9,
			  rz = x * a.m2 + y * a.m6 + z * a.m10;
		if constexpr (Translate)
			rx += a.m12, ry += a.m13, rz += a.m14;
		writeFloats3(out + i * outStep, rx, ry, rz);
	}
	return out + count * outStep;
}

//! count values of three components of type S, each written as M v (+ the translation when
//! Translate).
template <class S, bool Translate>
void* transformThreeAs(void* dst, std::uint32_t dstStride, const void* src, std::uint32_t srcStride, std::uint32_t count,
					   const SAffine a)
{
	if (dstStride == 12 && srcStride == 3 * sizeof(S))
		return transformTriples<S, Translate, true>(dst, dstStride, src, srcStride, count, a);
	return transformTriples<S, Translate, false>(dst, dstStride, src, srcStride, count, a);
}

//! count values of three components of type S, each written as v * scale (+ offset when Shift).
template <class S, bool Shift>
void* scaleThreeAs(void* dst, std::uint32_t dstStride, const void* src, std::uint32_t srcStride, std::uint32_t count,
				   const float (&scale)[3], const float (&offset)[3])
{
	std::uint8_t* out = static_cast<std::uint8_t*>(dst);
	const std::uint8_t* in = static_cast<const std::uint8_t*>(src);
	const float sx = scale[0], sy = scale[1], sz = scale[2], ox = offset[0], oy = offset[1], oz = offset[2];
	for (std::uint32_t i = 0; i < count; ++i, out += dstStride, in += srcStride)
	{
		float x, y, z;
		readThreeAs<S>(in, x, y, z);
		if constexpr (Shift)
			writeFloats3(out, ox + x * sx, oy + y * sy, oz + z * sz);
		else
			writeFloats3(out, x * sx, y * sy, z * sz);
	}
	return out;
}

//! count directions of type S: scaled when the component is flagged identity, else M v.
template <class S>
void* copyDirectionsAs(void* dst, std::uint32_t dstStride, const void* src, std::uint32_t srcStride, std::uint32_t count,
					 const STransformNormalComponent& c, float identityScale)
{
	if (!c.IsIdentity)
		return transformThreeAs<S, false>(dst, dstStride, src, srcStride, count, SAffine(c.Matrix));
	const float scale[3] = {identityScale, identityScale, identityScale}, offset[3] = {0, 0, 0};
	return scaleThreeAs<S, false>(dst, dstStride, src, srcStride, count, scale, offset);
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
	if (!c.IsIdentity)
		return transformThreeAs<float, true>(dst, dstStride, src, srcStride, count, SAffine(c.Matrix));
	std::uint8_t* out = static_cast<std::uint8_t*>(dst);
	const std::uint8_t* in = static_cast<const std::uint8_t*>(src);
	for (std::uint32_t i = 0; i < count; ++i, out += dstStride, in += srcStride)
		std::memcpy(out, in, 12);
	return out;
}

template <>
void* copyComponent<vector3d<float>, vector3d<short>, STransformPositionComponent>(void* dst, std::uint32_t dstStride,
																				   const void* src,
																				   std::uint32_t srcStride,
																				   std::uint32_t count,
																				   const STransformPositionComponent& c)
{
	if (!c.IsIdentity)
		return transformThreeAs<short, true>(dst, dstStride, src, srcStride, count, SAffine(c.Matrix));
	if (c.Scale == nullptr || c.Offset == nullptr)
	{
		const float one[3] = {1, 1, 1}, zero[3] = {0, 0, 0};
		return scaleThreeAs<short, false>(dst, dstStride, src, srcStride, count, one, zero);
	}
	const float scale[3] = {c.Scale[0], c.Scale[1], c.Scale[2]}, offset[3] = {c.Offset[0], c.Offset[1], c.Offset[2]};
	return scaleThreeAs<short, true>(dst, dstStride, src, srcStride, count, scale, offset);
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
