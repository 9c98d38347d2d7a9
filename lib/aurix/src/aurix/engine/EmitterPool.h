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

	//! True when the cursor reads this stream through this decoder.
	static bool readsFrom(const DecoderCursorInterface* cursor, const StreamInterface* stream,
						  const DecoderInterface* decoder);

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

	//! Keeps the cursor a lent emitter read, rewound, for its data's next play; a full list
	//! grows, with one log line.
	void PutReader(DataObj* data, DecoderCursorInterface* cursor);
	//! A kept cursor of the data reading this stream through this decoder, left kept; null
	//! when there is none.
	DecoderCursorInterface* FindReader(const DataObj* data, const StreamInterface* stream,
									   const DecoderInterface* decoder) const;
	//! Room for `count` more kept cursors, taken now without a log line (a load sizing it).
	void ReserveReaders(std::size_t count);
	//! The kept cursors of the data reading this stream through this decoder.
	std::size_t CountReaders(const DataObj* data, const StreamInterface* stream, const DecoderInterface* decoder) const;
	//! Unkeeps a cursor `FindReader` gave.
	void TakeReader(const DecoderCursorInterface* cursor);
	//! Gives up a kept cursor of the data (of any data for null), to be destroyed; null when
	//! none is left.
	DecoderCursorInterface* ReleaseReader(const DataObj* data);

	std::size_t GetCount() const { return Spares.size(); }
	std::size_t GetCapacity() const { return Spares.capacity(); }
	std::size_t GetReaderCount() const { return Readers.size(); }

private:
	struct SSpare
	{
		EmitterObj* Emitter;
		Node MapNode;
	};
	struct SReader
	{
		const DataObj* Data;
		DecoderCursorInterface* Cursor;
	};
	void takeAt(std::size_t index, EmitterObj*& emitter, Node& node);
	void drop(std::size_t index);

	AurixVector<SSpare> Spares;
	AurixVector<SReader> Readers;
};

} // namespace aurix

#endif
