#ifndef LUMORA_PS_PSTEMPLATEVERTICES_H
#define LUMORA_PS_PSTEMPLATEVERTICES_H

#include <cstdint>

namespace lumora
{
namespace video
{
class CVertexStreams;
}

namespace ps
{

//! A particle template's vertices rewritten in the layout of the output streams, so baking can
//! start every particle with one block copy whatever layout the template mesh has. Attributes of
//! the same type are copied as they are; floats are converted (and dequantised) from any other
//! component type; what cannot be read stays zero, and floats that are not finite become 0.
class PSTemplateVertices
{
public:
	PSTemplateVertices() = default;
	~PSTemplateVertices();
	PSTemplateVertices(const PSTemplateVertices&) = delete;
	PSTemplateVertices& operator=(const PSTemplateVertices&) = delete;

	//! vertexCount vertices of stride bytes each, laid out as the output streams from their lowest
	//! offset; false when no room could be had.
	bool build(const video::CVertexStreams& source, const video::CVertexStreams& output, std::uint32_t vertexCount,
	           std::uint32_t stride);
	//! Room for bytes without building: a system sized at its reset bakes its first frame without
	//! asking the heap. False when no room could be had.
	bool reserve(std::uint32_t bytes);
	const std::uint8_t* data() const { return Bytes; }

private:
	std::uint8_t* Bytes = nullptr;
	std::uint32_t Capacity = 0;
};

} // namespace ps
} // namespace lumora

#endif
