#ifndef LUMORA_VIDEO_CPRIMITIVESTREAM_H
#define LUMORA_VIDEO_CPRIMITIVESTREAM_H

#include <cstdint>
#include <type_traits>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/EPrimitiveType.h"
#include "lumora/video/IBuffer.h"

namespace lumora
{
namespace video
{

//! What a draw draws: an optional index buffer, the number of indices (or of vertices when
//! unindexed), the vertex range [VertexStart, VertexEnd) the primitives use, and the index and
//! primitive types.
class CPrimitiveStream
{
public:
	//! A scoped mapping of a buffer: holds a reference and the mapped pointer, and ends the
	//! mapping (when it got a pointer) and drops the reference when it goes.
	template <typename T>
	class SMapBuffer
	{
	public:
		//! Write mapping.
		SMapBuffer(const boost::intrusive_ptr<IBuffer>& buffer, E_BUFFER_MAP_ACCESS access)
			requires(!std::is_const_v<T>)
			: Buffer(buffer), Pointer(buffer ? static_cast<T*>(buffer->map(access)) : nullptr)
		{
		}
		//! Read mapping.
		SMapBuffer(const boost::intrusive_ptr<IBuffer>& buffer, E_BUFFER_READ_MAP_ACCESS access)
			requires std::is_const_v<T>
			: Buffer(buffer), Pointer(buffer ? static_cast<T*>(buffer->map(access)) : nullptr)
		{
		}
		~SMapBuffer()
		{
			if (Pointer)
				Buffer->unmap();
		}
		SMapBuffer(const SMapBuffer&) = delete;
		SMapBuffer& operator=(const SMapBuffer&) = delete;

		//! Ends the held mapping (one nesting level) and holds and maps another buffer; null drops
		//! the held one. Nothing happens for the buffer already held.
		void reset(const boost::intrusive_ptr<IBuffer>& buffer, E_BUFFER_MAP_ACCESS access)
			requires(!std::is_const_v<T>)
		{
			if (release(buffer))
				Pointer = buffer ? static_cast<T*>(buffer->map(access)) : nullptr;
		}
		void reset(const boost::intrusive_ptr<IBuffer>& buffer, E_BUFFER_READ_MAP_ACCESS access)
			requires std::is_const_v<T>
		{
			if (release(buffer))
				Pointer = buffer ? static_cast<T*>(buffer->map(access)) : nullptr;
		}

		T* get() const { return Pointer; }
		explicit operator bool() const { return Pointer != nullptr; }

	private:
		// Ends the mapping and swaps in the new buffer; false when it is the one held.
		bool release(const boost::intrusive_ptr<IBuffer>& buffer)
		{
			if (buffer == Buffer)
				return false;
			if (Pointer)
				Buffer->unmap();
			Pointer = nullptr;
			Buffer = buffer;
			return true;
		}

		boost::intrusive_ptr<IBuffer> Buffer;
		T* Pointer;
	};

	CPrimitiveStream() = default;
	CPrimitiveStream(const boost::intrusive_ptr<IBuffer>& indexBuffer, std::uint32_t indexOffset, std::uint32_t count,
	                 std::uint32_t vertexStart, std::uint32_t vertexEnd, E_INDEX_TYPE indexType,
	                 E_PRIMITIVE_TYPE primitiveType)
		: IndexBuffer(indexBuffer), IndexOffset(indexOffset), IndexCount(count), VertexStart(vertexStart),
		  VertexEnd(vertexEnd), IndexType(indexType), PrimitiveType(primitiveType)
	{
	}

	//! Number of primitives the count makes for the primitive type; 0 for an unknown type.
	std::uint32_t getPrimitiveCount() const;

	boost::intrusive_ptr<IBuffer> IndexBuffer; // null for unindexed drawing
	std::uint32_t IndexOffset = 0;             // bytes to the first index
	std::uint32_t IndexCount = 0;              // indices, or vertices when unindexed
	std::uint32_t VertexStart = 0;
	std::uint32_t VertexEnd = 0;
	E_INDEX_TYPE IndexType = EIT_NONE;
	E_PRIMITIVE_TYPE PrimitiveType = EPT_TRIANGLES;
};

} // namespace video
} // namespace lumora

#endif
