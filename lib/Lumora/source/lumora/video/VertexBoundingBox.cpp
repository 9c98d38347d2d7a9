/*
 * Finds the smallest axis-aligned box around strided vertex data by one pass over the vertices,
 * comparing in the stored component type. Callers that know the type at compile time use the
 * template directly. Those with only a runtime value type go through the switch at the end, which
 * picks the matching instantiation and converts the finished box to float. Nothing is kept between
 * calls.
 */
#include "lumora/video/VertexBoundingBox.h"

#include <cstring>

namespace lumora
{
namespace core
{

template <class T>
void computeBoundingBox(const T* data, std::uint32_t componentCount, std::uint32_t stride, std::uint32_t vertexCount,
                        aabbox3d<T>& box)
{
	// Components from k upwards are never written below, so these zeros become their edges:
	// two-component data gives a box flat at z = 0.
	T minimum[3] = {0, 0, 0};
	T maximum[3] = {0, 0, 0};
	if (vertexCount == 0)
	{
		box = aabbox3d<T>(minimum[0], minimum[1], minimum[2], maximum[0], maximum[1], maximum[2]);
		return;
	}
	const std::uint32_t k = componentCount < 3 ? componentCount : 3;
	const auto* bytes = reinterpret_cast<const unsigned char*>(data);
	// Both edges start from the first vertex, not from zero, so x values 5 and 7 give 5 to 7 and
	// the origin is not pulled in.
	std::memcpy(minimum, bytes, k * sizeof(T));
	std::memcpy(maximum, bytes, k * sizeof(T));
	for (std::uint32_t v = 1; v < vertexCount; ++v)
	{
		// Advancing before the read keeps the last access at (vertexCount - 1) * stride + k *
		// sizeof(T) bytes: 10 vertices of three floats at stride 32 need 9 * 32 + 12 = 300.
		bytes += stride;
		T value[3];
		std::memcpy(value, bytes, k * sizeof(T));
		for (std::uint32_t c = 0; c < k; ++c)
		{
			// A float NaN fails both comparisons: in a later vertex it is skipped, in the first it
			// stays in both edges.
			if (value[c] < minimum[c])
				minimum[c] = value[c];
			if (value[c] > maximum[c])
				maximum[c] = value[c];
		}
	}
	box = aabbox3d<T>(minimum[0], minimum[1], minimum[2], maximum[0], maximum[1], maximum[2]);
}

// The template body is visible only here, so a further component type needs its own instantiation.
template void computeBoundingBox<signed char>(const signed char*, std::uint32_t, std::uint32_t, std::uint32_t,
                                              aabbox3d<signed char>&);
template void computeBoundingBox<unsigned char>(const unsigned char*, std::uint32_t, std::uint32_t, std::uint32_t,
                                                aabbox3d<unsigned char>&);
template void computeBoundingBox<short>(const short*, std::uint32_t, std::uint32_t, std::uint32_t, aabbox3d<short>&);
template void computeBoundingBox<unsigned short>(const unsigned short*, std::uint32_t, std::uint32_t, std::uint32_t,
                                                 aabbox3d<unsigned short>&);
template void computeBoundingBox<int>(const int*, std::uint32_t, std::uint32_t, std::uint32_t, aabbox3d<int>&);
template void computeBoundingBox<unsigned int>(const unsigned int*, std::uint32_t, std::uint32_t, std::uint32_t,
                                               aabbox3d<unsigned int>&);
template void computeBoundingBox<float>(const float*, std::uint32_t, std::uint32_t, std::uint32_t, aabbox3d<float>&);

namespace
{
template <class T>
void computeConverted(const void* data, std::uint32_t componentCount, std::uint32_t stride, std::uint32_t vertexCount,
                      aabbox3d<float>& box)
{
	// These starting edges are placeholders, overwritten on every path, even without vertices.
	aabbox3d<T> typed(static_cast<T>(-1), static_cast<T>(-1), static_cast<T>(-1), 1, 1, 1);
	computeBoundingBox(static_cast<const T*>(data), componentCount, stride, vertexCount, typed);
	// Integers are not normalised: a byte of 127 becomes 127.0.
	box = aabbox3d<float>(static_cast<float>(typed.MinEdge.X), static_cast<float>(typed.MinEdge.Y),
	                      static_cast<float>(typed.MinEdge.Z), static_cast<float>(typed.MaxEdge.X),
	                      static_cast<float>(typed.MaxEdge.Y), static_cast<float>(typed.MaxEdge.Z));
}
} // namespace

bool computeBoundingBox(const void* data, video::E_VERTEX_ATTRIBUTE_VALUE_TYPE valueType,
                        std::uint32_t componentCount, std::uint32_t stride, std::uint32_t vertexCount,
                        aabbox3d<float>& box)
{
	switch (valueType)
	{
	case video::EVAVT_BYTE: computeConverted<signed char>(data, componentCount, stride, vertexCount, box); return true;
	case video::EVAVT_UBYTE: computeConverted<unsigned char>(data, componentCount, stride, vertexCount, box); return true;
	case video::EVAVT_SHORT: computeConverted<short>(data, componentCount, stride, vertexCount, box); return true;
	case video::EVAVT_USHORT: computeConverted<unsigned short>(data, componentCount, stride, vertexCount, box); return true;
	case video::EVAVT_INT: computeConverted<int>(data, componentCount, stride, vertexCount, box); return true;
	case video::EVAVT_UINT: computeConverted<unsigned int>(data, componentCount, stride, vertexCount, box); return true;
	case video::EVAVT_FLOAT:
		// Already float, so the result goes straight into the caller's box.
		computeBoundingBox(static_cast<const float*>(data), componentCount, stride, vertexCount, box);
		return true;
	default:
		return false;
	}
}

} // namespace core
} // namespace lumora
