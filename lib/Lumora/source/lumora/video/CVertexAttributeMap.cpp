/*
 * Builds the table that says which stream of a CVertexStreams set feeds each attribute slot. Both
 * constructors empty the table first; one then maps each stream to its own slot, while the other
 * hands byte pairs to set, which redirects single slots through CVertexStreams::getStream. The
 * table stores positions and no reference to the set, so it fits only sets with the same stream
 * order.
 */
#include "lumora/video/CVertexAttributeMap.h"

#include <cstring>

#include "lumora/os/Printer.h"

namespace lumora
{
namespace video
{

void CVertexAttributeMap::clear() { std::memset(StreamTable, kNoStream, sizeof(StreamTable)); }

CVertexAttributeMap::CVertexAttributeMap(const boost::intrusive_ptr<const CVertexStreams>& streams)
{
	clear();
	if (!streams)
		return;
	std::uint8_t position = 0;
	for (const SVertexStream& stream : *streams)
	{
		if (stream.Attribute < EVA_COUNT)
			StreamTable[stream.Attribute] = position;
		// Skipped streams are counted too, since the table holds places in the whole list.
		++position;
	}
}

CVertexAttributeMap::CVertexAttributeMap(const boost::intrusive_ptr<const CVertexStreams>& streams,
                                         std::uint32_t count, const std::uint8_t* pairs, bool sorted)
{
	clear();
	if (streams)
		set(streams, count, pairs, sorted);
}

void CVertexAttributeMap::set(const boost::intrusive_ptr<const CVertexStreams>& streams, std::uint32_t count,
                              const std::uint8_t* pairs, bool sorted)
{
	if (count == 0)
		return;
	if (!streams)
	{
		os::Printer::log("Vertex attribute map set without vertex streams", ELL_WARNING);
		return;
	}
	const SVertexStream* start = streams->begin();
	for (std::uint32_t i = 0; i < count; ++i)
	{
		const std::uint8_t target = pairs[2 * i];
		const auto source = static_cast<E_VERTEX_ATTRIBUTE>(pairs[2 * i + 1]);
		if (target >= EVA_COUNT)
		{
			os::Printer::logf(ELL_ERROR, "Vertex attribute map: slot %u does not exist, pair skipped",
			                  static_cast<unsigned>(target));
			continue;
		}
		const SVertexStream* found = streams->getStream(source, sorted ? start : streams->begin(), streams->end());
		if (found == streams->end())
			continue;
		StreamTable[target] = static_cast<std::uint8_t>(found - streams->begin());
		// The search resumes on the found stream, not past it, so the next pair may name the same
		// source again; a lower source would no longer be found.
		if (sorted)
			start = found;
	}
}

void intrusive_ptr_add_ref(const CVertexAttributeMap* map) { ++map->RefCount; }

void intrusive_ptr_release(const CVertexAttributeMap* map)
{
	if (--map->RefCount == 0)
		delete map;
}

} // namespace video
} // namespace lumora
