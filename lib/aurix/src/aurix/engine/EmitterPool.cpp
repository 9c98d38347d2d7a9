/*
 * Keeps two flat lists, idle emitters with their map nodes and spare cursors with their data, and
 * searches them by linear scan. Entries are added at the end, and taking or releasing one removes
 * it from its list. FindReader only looks, so its result stays listed until TakeReader is called
 * with it. Nothing here locks, or destroys an emitter or cursor; what leaves a list is the
 * caller's to use or destroy.
 */
#include "aurix/engine/EmitterPool.h"

#include <utility>

#include "aurix/decoder/DecoderInterface.h"
#include "aurix/engine/EmitterObj.h"
#include "aurix/stream/StreamInterface.h"
#include "lumora/os/Printer.h"

namespace aurix
{

EmitterPool::EmitterPool(std::size_t capacity)
{
	// At least one slot is asked for, because Put and PutReader grow by doubling and twice zero
	// would stay zero.
	Spares.reserve(capacity > 0 ? capacity : 1);
	// Each lend keeps one: room for a few per emitter.
	Readers.reserve(capacity > 0 ? 4 * capacity : 1);
}

bool EmitterPool::readsFrom(const DecoderCursorInterface* cursor, const StreamInterface* stream,
							const DecoderInterface* decoder)
{
	// A null cursor, or one without a stream cursor, matches nothing, even when the stream asked
	// for is null too.
	const StreamCursorInterface* streamCursor = cursor ? cursor->GetStreamCursor() : nullptr;
	return streamCursor && cursor->GetDecoder() == decoder && streamCursor->GetStream() == stream;
}

void EmitterPool::Put(EmitterObj* emitter, Node node)
{
	if (!emitter)
		return;
	// Growth is done by hand before the push so that it can be logged; a full pool of capacity 8
	// is reserved to 16.
	if (Spares.size() == Spares.capacity())
	{
		const std::size_t grown = Spares.capacity() * 2;
		lumora::os::Printer::logf(lumora::ELL_INFORMATION, "aurix: the emitter pool grows to %zu emitters", grown);
		Spares.reserve(grown);
	}
	Spares.push_back({emitter, std::move(node)});
}

bool EmitterPool::Take(const DataObj* data, const StreamInterface* stream, const DecoderInterface* decoder,
					   std::int32_t voiceBuffers, EmitterObj*& emitter, Node& node)
{
	// The latest kept first: its buffers are the likeliest still in the cache.
	for (std::size_t i = Spares.size(); i-- > 0;)
	{
		const EmitterObj* spare = Spares[i].Emitter;
		if (spare->GetData() != data || spare->GetVoiceBuffersAsked() != voiceBuffers ||
			!readsFrom(spare->GetCursor(), stream, decoder))
			continue;
		takeAt(i, emitter, node);
		return true;
	}
	return false;
}

bool EmitterPool::TakeToLend(const DecoderCursorInterface* cursor, std::int32_t voiceBuffers, EmitterObj*& emitter,
							 Node& node)
{
	for (std::size_t i = 0; i < Spares.size(); ++i)
	{
		EmitterObj* spare = Spares[i].Emitter;
		if (spare->GetVoiceBuffersAsked() != voiceBuffers || !spare->CanLendTo(cursor))
			continue;
		takeAt(i, emitter, node);
		return true;
	}
	return false;
}

EmitterObj* EmitterPool::Release(const DataObj* data)
{
	for (std::size_t i = Spares.size(); i-- > 0;)
		if (!data || Spares[i].Emitter->GetData() == data)
		{
			EmitterObj* emitter = Spares[i].Emitter;
			// The node is still inside the entry, so dropping the entry frees the node while the
			// emitter goes to the caller.
			drop(i);
			return emitter;
		}
	return nullptr;
}

void EmitterPool::PutReader(DataObj* data, DecoderCursorInterface* cursor)
{
	if (!cursor)
		return;
	if (Readers.size() == Readers.capacity())
	{
		const std::size_t grown = Readers.capacity() * 2;
		lumora::os::Printer::logf(lumora::ELL_INFORMATION, "aurix: the kept sound readers grow to %zu", grown);
		Readers.reserve(grown);
	}
	Readers.push_back({data, cursor});
}

DecoderCursorInterface* EmitterPool::FindReader(const DataObj* data, const StreamInterface* stream,
												const DecoderInterface* decoder) const
{
	for (const SReader& reader : Readers)
		if (reader.Data == data && readsFrom(reader.Cursor, stream, decoder))
			return reader.Cursor;
	return nullptr;
}

std::size_t EmitterPool::CountReaders(const DataObj* data, const StreamInterface* stream,
									  const DecoderInterface* decoder) const
{
	std::size_t count = 0;
	for (const SReader& reader : Readers)
		count += reader.Data == data && readsFrom(reader.Cursor, stream, decoder) ? 1 : 0;
	return count;
}

void EmitterPool::ReserveReaders(std::size_t count)
{
	if (Readers.size() + count > Readers.capacity())
		Readers.reserve(Readers.size() + count);
}

void EmitterPool::TakeReader(const DecoderCursorInterface* cursor)
{
	for (std::size_t i = 0; i < Readers.size(); ++i)
		if (Readers[i].Cursor == cursor)
		{
			// The last entry fills the hole; when the match is itself the last, it is copied onto
			// itself and the pop removes it.
			Readers[i] = Readers.back();
			Readers.pop_back();
			return;
		}
}

DecoderCursorInterface* EmitterPool::ReleaseReader(const DataObj* data)
{
	for (std::size_t i = Readers.size(); i-- > 0;)
		if (!data || Readers[i].Data == data)
		{
			DecoderCursorInterface* cursor = Readers[i].Cursor;
			Readers[i] = Readers.back();
			Readers.pop_back();
			return cursor;
		}
	return nullptr;
}

void EmitterPool::takeAt(std::size_t index, EmitterObj*& emitter, Node& node)
{
	emitter = Spares[index].Emitter;
	// The node has to be moved out before the drop, which would otherwise destroy it with the
	// entry.
	node = std::move(Spares[index].MapNode);
	drop(index);
}

void EmitterPool::drop(std::size_t index)
{
	// Order is not kept: dropping index 1 of A, B, C, D leaves A, D, C. The test avoids moving the
	// last entry onto itself.
	if (index + 1 != Spares.size())
		Spares[index] = std::move(Spares.back());
	Spares.pop_back();
}

} // namespace aurix
