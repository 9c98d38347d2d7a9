/*
 * Holds the stream and decoder behind a sound and swaps them when a load brings the sound into
 * memory. RequestLoad only records the wish; ProcessLoadRequest does the work later, and until it
 * ends in the ready state no emitter can attach. Emitters take the current pair through
 * AttachEmitter, which lists their ids. When a load replaces a pair, retire keeps the old one with
 * a copy of that list, and RemoveEmitter deletes it after its last reader. One mutex guards all of
 * this.
 */
#include "aurix/engine/DataObj.h"

#include <algorithm>

#include "aurix/decoder/DecoderInterface.h"
#include "aurix/decoder/raw/DecoderRaw.h"
#include "aurix/stream/StreamInterface.h"
#include "aurix/stream/StreamMemoryBuffer.h"
#include "lumora/os/Printer.h"

namespace aurix
{

DataObj::DataObj(std::int32_t group, const PcmFormat& format, StreamInterface* stream, DecoderInterface* decoder)
	: Group(group), Format(format), Stream(stream), Decoder(decoder)
{
	// Room for the plays a sound has at once, so that a play lists its emitter without the heap.
	Emitters.reserve(kEmittersReserved);
}

DataObj::~DataObj()
{
	for (RetiredSource& old : Retired)
	{
		delete old.decoder;
		delete old.stream;
	}
	delete Decoder;
	delete Stream;
}

std::int32_t DataObj::GetBank()
{
	AurixLock lock(Mutex);
	return Bank;
}

void DataObj::SetBank(std::int32_t bank)
{
	AurixLock lock(Mutex);
	Bank = bank;
}

std::int32_t DataObj::GetLoadState()
{
	AurixLock lock(Mutex);
	return LoadState;
}

void DataObj::RequestLoad(std::int32_t mode)
{
	AurixLock lock(Mutex);
	LoadMode = mode;
	LoadState = EDLS_LOAD_REQUESTED;
}

// The id is listed under the same lock that hands out the pair, so a later load finds it in the
// list and keeps the pair alive. On false both outputs are left untouched.
bool DataObj::AttachEmitter(std::uint64_t id, StreamInterface*& stream, DecoderInterface*& decoder)
{
	AurixLock lock(Mutex);
	if (!sourcesReady())
		return false;
	Emitters.push_back(id);
	stream = Stream;
	decoder = Decoder;
	return true;
}

bool DataObj::GetSources(StreamInterface*& stream, DecoderInterface*& decoder)
{
	AurixLock lock(Mutex);
	if (!sourcesReady())
		return false;
	stream = Stream;
	decoder = Decoder;
	return true;
}

// The emitter must have finished with its stream and decoder, since this call may delete them. If
// a load retired a pair for ids 7 and 9 and id 12 attached afterwards, removing 7 leaves the pair
// waiting for 9, and removing 9 deletes it; 12 reads the new pair.
void DataObj::RemoveEmitter(std::uint64_t id)
{
	AurixLock lock(Mutex);
	auto it = std::find(Emitters.begin(), Emitters.end(), id);
	if (it != Emitters.end())
		Emitters.erase(it);
	// Walking backwards keeps the indices still to be visited valid when an entry is erased.
	for (std::size_t i = Retired.size(); i-- > 0;)
	{
		AurixVector<std::uint64_t>& readers = Retired[i].emitters;
		readers.erase(std::remove(readers.begin(), readers.end(), id), readers.end());
		if (!readers.empty())
			continue;
		delete Retired[i].decoder;
		delete Retired[i].stream;
		Retired.erase(Retired.begin() + (std::ptrdiff_t)i);
	}
}

// Returns a copy, so the caller can walk the ids without holding the lock.
AurixVector<std::uint64_t> DataObj::GetEmitters()
{
	AurixLock lock(Mutex);
	return Emitters;
}

bool DataObj::IsWanted()
{
	AurixLock lock(Mutex);
	return (!Emitters.empty() || RefCount > 0) && LoadState != EDLS_FAILED && !DestroyRequested;
}

int DataObj::GetRetiredCount()
{
	AurixLock lock(Mutex);
	return (int)Retired.size();
}

// Opens a short-lived cursor to ask for the format. A format without frames counts as failure. The
// decoder cursor was made on the stream cursor, so it is destroyed first.
bool DataObj::readFormat()
{
	StreamCursorInterface* streamCursor = Stream ? Stream->CreateCursor() : nullptr;
	DecoderCursorInterface* cursor = streamCursor && Decoder ? Decoder->CreateCursor(streamCursor) : nullptr;
	Format = cursor ? cursor->GetFormat() : PcmFormat();
	if (Decoder)
		Decoder->DestroyCursor(cursor);
	if (Stream)
		Stream->DestroyCursor(streamCursor);
	return Format.totalFrames != 0;
}

bool DataObj::loadIntoMemory(StreamInterface*& memory, DecoderInterface*& raw)
{
	StreamCursorInterface* streamCursor = Stream ? Stream->CreateCursor() : nullptr;
	DecoderCursorInterface* cursor = nullptr;
	std::int64_t bytes = 0;
	if (LoadMode == EDLM_MEMORY)
		bytes = Stream ? Stream->GetSize() : 0;
	else if ((cursor = streamCursor && Decoder ? Decoder->CreateCursor(streamCursor) : nullptr))
		bytes = (std::int64_t)Format.channels * (Format.bitsPerSample / 8) * Format.totalFrames;
	// Read, Decode and the memory stream take 32-bit sizes, hence the upper bound. An empty or too
	// large sound gets no block and ends in the failure path.
	void* block = bytes > 0 && bytes < 0x7FFFFFFF ? AurixAllocBuffer((std::size_t)bytes) : nullptr;
	std::int64_t got = 0;
	if (block && LoadMode == EDLM_MEMORY && streamCursor)
		got = streamCursor->Read(block, (std::int32_t)bytes);
	else if (block && cursor)
	{
		// Without looping the decoder can run dry, and a short count then fails the load.
		cursor->SetLoop(false);
		while (got < bytes)
		{
			const std::int32_t n = cursor->Decode(static_cast<std::uint8_t*>(block) + got, (std::int32_t)(bytes - got));
			if (n <= 0)
				break;
			got += n;
		}
	}
	if (Decoder)
		Decoder->DestroyCursor(cursor);
	if (Stream)
		Stream->DestroyCursor(streamCursor);

	if (got == bytes && bytes > 0)
	{
		MemoryStreamDesc desc;
		desc.data = block;
		desc.size = (std::int32_t)bytes;
		// The stream needs its own copy because the block is freed below.
		desc.copy = true;
		memory = new StreamMemoryBuffer(&desc);
		raw = memory && LoadMode == EDLM_DECODE ? new DecoderRaw(&Format) : nullptr;
	}
	AurixFreeBuffer(block);
	if (memory && memory->GetSize() == bytes && (LoadMode != EDLM_DECODE || raw))
		return true;
	lumora::os::Printer::logf(lumora::ELL_WARNING, "aurix: a sound could not be loaded into memory (%lld of %lld bytes)",
		(long long)got, (long long)bytes);
	delete raw;
	delete memory;
	memory = nullptr;
	raw = nullptr;
	return false;
}

void DataObj::retire(StreamInterface* stream, DecoderInterface* decoder)
{
	if (Emitters.empty())
	{
		delete decoder;
		delete stream;
		return;
	}
	Retired.push_back({stream, decoder, Emitters});
}

// The mutex is held for the whole load, so other locked calls on this object wait until it is
// over.
void DataObj::ProcessLoadRequest()
{
	AurixLock lock(Mutex);
	if (LoadState != EDLS_LOAD_REQUESTED)
		return;
	if (LoadMode == EDLM_HEADER)
	{
		LoadState = readFormat() ? EDLS_READY : EDLS_FAILED;
		return;
	}
	if (LoadMode != EDLM_MEMORY && LoadMode != EDLM_DECODE)
	{
		LoadState = EDLS_READY;
		return;
	}
	StreamInterface* memory = nullptr;
	DecoderInterface* raw = nullptr;
	if (!loadIntoMemory(memory, raw))
	{
		LoadState = EDLS_FAILED;
		return;
	}
	// Playing emitters keep the stream and decoder they were made from.
	StreamInterface* oldStream = Stream;
	// A load that only moves the bytes keeps the decoder in use, so there is none to retire.
	DecoderInterface* oldDecoder = raw ? Decoder : nullptr;
	Stream = memory;
	if (raw)
		Decoder = raw;
	retire(oldStream, oldDecoder);
	// Reads the format again through the new pair, so this has to follow the swap.
	LoadState = readFormat() ? EDLS_READY : EDLS_FAILED;
}

} // namespace aurix
