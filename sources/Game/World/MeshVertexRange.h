#ifndef GAME_WORLD_MESHVERTEXRANGE_H
#define GAME_WORLD_MESHVERTEXRANGE_H

#include <cstdint>

#include "lumora/scene/CMeshBuffer.h"

//! The vertices a buffer draws: its streams' count; a loaded mesh with separate streams leaves
//! that at 0, and then the range its primitives use ([VertexStart, VertexEnd)).
inline void drawnVertexRange(const lumora::scene::CMeshBuffer& buffer, std::uint32_t& first, std::uint32_t& count)
{
	const lumora::video::CPrimitiveStream& p = buffer.getPrimitiveStream();
	first = 0;
	count = buffer.getVertexStreams() ? buffer.getVertexStreams()->getVertexCount() : 0;
	if (count == 0 && p.VertexEnd > p.VertexStart)
	{
		first = p.VertexStart;
		count = p.VertexEnd - p.VertexStart;
	}
}

//! One past the last vertex the buffer draws.
inline std::uint32_t drawnVertexEnd(const lumora::scene::CMeshBuffer& buffer)
{
	std::uint32_t first = 0, count = 0;
	drawnVertexRange(buffer, first, count);
	return first + count;
}

#endif
