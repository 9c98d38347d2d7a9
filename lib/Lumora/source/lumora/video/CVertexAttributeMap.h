#ifndef LUMORA_VIDEO_CVERTEXATTRIBUTEMAP_H
#define LUMORA_VIDEO_CVERTEXATTRIBUTEMAP_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CVertexStreams.h"

namespace lumora
{
namespace video
{

//! For each vertex attribute slot a shader reads, the position in a stream set's list of the
//! stream that feeds it (0xFF: none), so that one stream can also feed the slot of another
//! attribute. A plain counted object held by boost::intrusive_ptr (count from 0).
class CVertexAttributeMap
{
public:
	static constexpr std::uint8_t kNoStream = 0xFF;

	//! Each stream of the set feeds its own attribute's slot; null streams map nothing.
	explicit CVertexAttributeMap(const boost::intrusive_ptr<const CVertexStreams>& streams);
	//! Maps nothing, then applies the pairs when the streams are not null (see set).
	CVertexAttributeMap(const boost::intrusive_ptr<const CVertexStreams>& streams, std::uint32_t count,
	                    const std::uint8_t* pairs, bool sorted);

	//! Applies count byte pairs (target slot, source attribute): the slot is fed by the stream of
	//! the source attribute when the set has one, and keeps its value otherwise. With sorted the
	//! pairs come in ascending source order and each search starts at the stream found last.
	//! Pairs naming a slot beyond the table are skipped with a log line; null streams do nothing.
	void set(const boost::intrusive_ptr<const CVertexStreams>& streams, std::uint32_t count, const std::uint8_t* pairs,
	         bool sorted);

	//! The stream position feeding a slot, or kNoStream (also for slots beyond the table).
	std::uint8_t getStream(std::uint32_t slot) const { return slot < EVA_COUNT ? StreamTable[slot] : kNoStream; }
	//! The whole table, one byte per E_VERTEX_ATTRIBUTE.
	const std::uint8_t* getTable() const { return StreamTable; }
	//! Replaces the whole table (a stored map read back).
	void setTable(const std::uint8_t (&table)[EVA_COUNT])
	{
		for (std::uint32_t i = 0; i < EVA_COUNT; ++i)
			StreamTable[i] = table[i];
	}
	std::int32_t getReferenceCount() const { return RefCount; }

private:
	friend void intrusive_ptr_add_ref(const CVertexAttributeMap* map);
	friend void intrusive_ptr_release(const CVertexAttributeMap* map);

	void clear();

	mutable std::int32_t RefCount = 0;
	std::uint8_t StreamTable[EVA_COUNT];
};

void intrusive_ptr_add_ref(const CVertexAttributeMap* map);
void intrusive_ptr_release(const CVertexAttributeMap* map);

} // namespace video
} // namespace lumora

#endif
