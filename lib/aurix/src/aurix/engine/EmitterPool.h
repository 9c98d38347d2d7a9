#ifndef AURIX_ENGINE_EMITTERPOOL_H
#define AURIX_ENGINE_EMITTERPOOL_H

#include <cstddef>
#include <cstdint>

#include "aurix/core/AurixAllocator.h"

namespace aurix
{

class DataObj;
class DecoderCursorInterface;
class DecoderInterface;
class EmitterObj;
class StreamInterface;

//! Idle emitters kept for their data with everything a play asks for: the voice, the file and
//! decoder cursors, the decode buffers and the emitter map's node. A sound played again takes
//! one of them instead of the heap. The caller holds the engine's emitter gate exclusively.
class EmitterPool
{
public:
	using Node = AurixMap<std::uint64_t, EmitterObj*>::node_type;

	explicit EmitterPool(std::size_t capacity);

	//! Keeps a parked emitter and its node; a full pool grows, with one log line.
	void Put(EmitterObj* emitter, Node node);
	//! A kept emitter of the data whose cursor reads this stream through this decoder with a
	//! voice of `voiceBuffers` (-1: the driver's count), and its node; false when there is none.
	bool Take(const DataObj* data, const StreamInterface* stream, const DecoderInterface* decoder,
			  std::int32_t voiceBuffers, EmitterObj*& emitter, Node& node);
	//! A kept emitter of any data that can play what `cursor` reads with a voice of
	//! `voiceBuffers`, the longest kept first, and its node; false when there is none.
	bool TakeToLend(const DecoderCursorInterface* cursor, std::int32_t voiceBuffers, EmitterObj*& emitter, Node& node);
	//! Gives up a kept emitter of the data (of any data for null), to be destroyed; null when
	//! none is left. Its node goes.
	EmitterObj* Release(const DataObj* data);

	std::size_t GetCount() const { return Spares.size(); }
	std::size_t GetCapacity() const { return Spares.capacity(); }

private:
	struct SSpare
	{
		EmitterObj* Emitter;
		Node MapNode;
	};
	void drop(std::size_t index);

	AurixVector<SSpare> Spares;
};

} // namespace aurix

#endif
