#ifndef LUMORA_VIDEO_VERTEXREWRITING_H
#define LUMORA_VIDEO_VERTEXREWRITING_H

#include <cstdint>
#include <type_traits>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/vector2d.h"
#include "lumora/core/vector3d.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"

// Rewriting of draw calls for merging into one buffer pair: vertices copied into a shared layout,
// brought into world space and float form, primitives turned into rebased 16-bit triangle lists.
// Stateless; attribute maps are 24-byte tables from attribute id to stream position (255: none).
namespace lumora
{
namespace video
{
class CMaterial;
class IVideoDriver;
} // namespace video

namespace core
{

//! A position transform; Scale and Offset (three floats each, set together) dequantize.
struct STransformPositionComponent
{
	CMatrix4<float> Matrix;
	bool IsIdentity = true;
	const float* Scale = nullptr;
	const float* Offset = nullptr;
};

//! A direction transform (no translation).
struct STransformNormalComponent
{
	CMatrix4<float> Matrix;
	bool IsIdentity = true;
};

//! A 2-component texture-coordinate transform: u' = u m0 + v m4 + m12, v' = u m1 + v m5 + m13.
struct STransformTexCoordComponent
{
	CMatrix4<float> Matrix;
	bool IsIdentity = true;
	const float* Scale = nullptr;
	const float* Offset = nullptr;
};

// The copyComponent family: count values from src (every srcStride bytes) to dst (every
// dstStride bytes) as floats; each answers the destination address after the last value.
template <class D, class C>
void* copyComponent(void* dst, std::uint32_t dstStride, const void* src, std::uint32_t srcStride, std::uint32_t count,
					const C& component);
//! (The component type is named, never deduced, so that the two forms never compete.)
template <class D, class S, class C>
void* copyComponent(void* dst, std::uint32_t dstStride, const void* src, std::uint32_t srcStride, std::uint32_t count,
					const std::type_identity_t<C>& component);
//! Directions of any stored type: floats, 16-bit (v / 32767) or bytes (v / 127); other types
//! write nothing.
template <class D, class C>
void* copyComponentBSF(void* dst, std::uint32_t dstStride, const void* src, std::uint32_t srcStride,
					   std::uint32_t valueType, std::uint32_t count, const C& component);
//! Texture coordinates stored as floats or dequantized 16-bit values; other types write nothing.
template <class D, class C>
void* copyComponentSF(void* dst, std::uint32_t dstStride, const void* src, std::uint32_t srcStride,
					  std::uint32_t valueType, std::uint32_t count, const C& component);

template <>
void* copyComponent<vector3d<float>, STransformPositionComponent>(void*, std::uint32_t, const void*, std::uint32_t,
																  std::uint32_t, const STransformPositionComponent&);
template <>
void* copyComponent<vector3d<float>, vector3d<short>, STransformPositionComponent>(
	void*, std::uint32_t, const void*, std::uint32_t, std::uint32_t, const STransformPositionComponent&);
template <>
void* copyComponent<vector3d<float>, STransformNormalComponent>(void*, std::uint32_t, const void*, std::uint32_t,
																std::uint32_t, const STransformNormalComponent&);
template <>
void* copyComponent<vector3d<float>, vector3d<short>, STransformNormalComponent>(void*, std::uint32_t, const void*,
																				 std::uint32_t, std::uint32_t,
																				 const STransformNormalComponent&);
template <>
void* copyComponent<vector3d<float>, vector3d<char>, STransformNormalComponent>(void*, std::uint32_t, const void*,
																				std::uint32_t, std::uint32_t,
																				const STransformNormalComponent&);
template <>
void* copyComponent<vector2d<float>, vector2d<short>, STransformTexCoordComponent>(
	void*, std::uint32_t, const void*, std::uint32_t, std::uint32_t, const STransformTexCoordComponent&);
template <>
void* copyComponentBSF<vector3d<float>, STransformNormalComponent>(void*, std::uint32_t, const void*, std::uint32_t,
																   std::uint32_t, std::uint32_t,
																   const STransformNormalComponent&);
template <>
void* copyComponentSF<vector2d<float>, STransformTexCoordComponent>(void*, std::uint32_t, const void*, std::uint32_t,
																	std::uint32_t, std::uint32_t,
																	const STransformTexCoordComponent&);

//! The position transform with a 16-bit source's dequantization folded in, so that one product
//! dequantizes and transforms.
STransformPositionComponent foldDequantization(const STransformPositionComponent& component);

//! Copies source vertices [vertexStart, vertexEnd) of every attribute the first pass's shader
//! of the material's technique reads (and the mask and the destination hold) to destination
//! vertices from dstVertexBase on, under the driver's world transform. Attributes the source
//! lacks get defaults: texture coordinates (0, 0), directions (0, 1, 0), Color0 the material's
//! diffuse colour or white. With TransformTexCoords the material's texture matrices apply.
//! Callers check the ranges first (see canRewrite).
template <bool A, bool TransformTexCoords, bool C>
void overrideVertexStreams(const unsigned char* srcMap, const boost::intrusive_ptr<const video::CVertexStreams>& src,
						   std::uint16_t vertexStart, std::uint16_t vertexEnd, const unsigned char* dstMap,
						   const boost::intrusive_ptr<video::CVertexStreams>& dst, const video::CMaterial* material,
						   unsigned char technique, const video::IVideoDriver* driver, std::uint16_t dstVertexBase,
						   std::uint32_t attributeMask);
extern template void overrideVertexStreams<true, false, true>(const unsigned char*,
															  const boost::intrusive_ptr<const video::CVertexStreams>&,
															  std::uint16_t, std::uint16_t, const unsigned char*,
															  const boost::intrusive_ptr<video::CVertexStreams>&,
															  const video::CMaterial*, unsigned char,
															  const video::IVideoDriver*, std::uint16_t, std::uint32_t);
extern template void overrideVertexStreams<true, true, true>(const unsigned char*,
															 const boost::intrusive_ptr<const video::CVertexStreams>&,
															 std::uint16_t, std::uint16_t, const unsigned char*,
															 const boost::intrusive_ptr<video::CVertexStreams>&,
															 const video::CMaterial*, unsigned char,
															 const video::IVideoDriver*, std::uint16_t, std::uint32_t);

//! Writes triangle-list indices for source primitives [first, end) (an unindexed source uses its
//! vertex range instead) into dst's index buffer from triangle dstTriangle on, each index plus
//! indexOffset in 16-bit arithmetic. Lists, strips and fans; other types write nothing. Answers
//! the triangles written.
std::uint32_t overridePrimitiveStream(const video::CPrimitiveStream& src, unsigned int first, unsigned int end,
									  video::CPrimitiveStream& dst, unsigned int dstTriangle, int indexOffset);

//! Triangles overridePrimitiveStream writes for the source and primitive range.
std::uint32_t getRewrittenTriangleCount(const video::CPrimitiveStream& src, unsigned int first, unsigned int end);

//! Whether a rewrite of the draw stays inside every buffer it reads and writes and every source
//! index addresses a vertex of [vertexStart, vertexEnd); logs the first reason it does not.
bool canRewrite(const unsigned char* srcMap, const video::CVertexStreams& src, const video::CPrimitiveStream& srcPrimitive,
				const unsigned char* dstMap, const video::CVertexStreams& dst, const video::CPrimitiveStream& dstPrimitive,
				const video::CMaterial* material, unsigned char technique, std::uint32_t vertexStart,
				std::uint32_t vertexEnd, std::uint32_t firstPrimitive, std::uint32_t endPrimitive,
				std::uint32_t dstVertexBase, std::uint32_t dstTriangle, std::uint32_t attributeMask);

} // namespace core
} // namespace lumora

#endif
