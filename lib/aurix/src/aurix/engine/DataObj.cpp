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
}

DataObj::~DataObj()
{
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

void DataObj::AddEmitter(std::uint64_t id)
{
	AurixLock lock(Mutex);
	Emitters.push_back(id);
}

void DataObj::RemoveEmitter(std::uint64_t id)
{
	AurixLock lock(Mutex);
	auto it = std::find(Emitters.begin(), Emitters.end(), id);
	if (it != Emitters.end())
		Emitters.erase(it);
}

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

	// Playing instances read the present stream; it cannot be swapped under them.
	if (!Emitters.empty())
	{
		LoadState = EDLS_READY;
		return;
	}

	// Both memory modes end with the bytes in a memory stream of their own.
	StreamCursorInterface* streamCursor = Stream ? Stream->CreateCursor() : nullptr;
	DecoderCursorInterface* cursor = nullptr;
	std::int64_t bytes;
	if (LoadMode == EDLM_MEMORY)
		bytes = Stream ? Stream->GetSize() : 0;
	else
	{
		cursor = streamCursor && Decoder ? Decoder->CreateCursor(streamCursor) : nullptr;
		bytes = cursor ? (std::int64_t)Format.channels * Format.bitsPerSample / 8 * Format.totalFrames : 0;
	}
	void* block = bytes > 0 && bytes < 0x7FFFFFFF ? AurixAllocBuffer((std::size_t)bytes) : nullptr;
	std::int32_t got = 0;
	if (block && LoadMode == EDLM_MEMORY && streamCursor)
		got = streamCursor->Read(block, (std::int32_t)bytes);
	else if (block && cursor)
	{
		cursor->SetLoop(false);
		while (got < bytes)
		{
			std::int32_t n = cursor->Decode(static_cast<std::uint8_t*>(block) + got, (std::int32_t)bytes - got);
			if (n <= 0)
				break;
			got += n;
		}
	}
	if (Decoder)
		Decoder->DestroyCursor(cursor);
	if (Stream)
		Stream->DestroyCursor(streamCursor);

	MemoryStreamDesc desc;
	desc.data = block;
	desc.size = got;
	desc.copy = true;
	StreamInterface* memory = got > 0 ? new StreamMemoryBuffer(&desc) : nullptr;
	AurixFreeBuffer(block);
	DecoderInterface* raw = memory && LoadMode == EDLM_DECODE ? new DecoderRaw(&Format) : nullptr;
	if (!memory || memory->GetSize() != got || (LoadMode == EDLM_DECODE && !raw))
	{
		lumora::os::Printer::log("aurix: a sound could not be loaded into memory", lumora::ELL_WARNING);
		delete memory;
		delete raw;
		LoadState = EDLS_FAILED;
		return;
	}
	delete Stream;
	Stream = memory;
	if (raw)
	{
		delete Decoder;
		Decoder = raw;
	}
	LoadState = readFormat() ? EDLS_READY : EDLS_FAILED;
}

} // namespace aurix
