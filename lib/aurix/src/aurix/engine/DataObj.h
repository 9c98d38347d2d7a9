#ifndef AURIX_ENGINE_DATAOBJ_H
#define AURIX_ENGINE_DATAOBJ_H

#include <cstddef>
#include <cstdint>

#include "aurix/core/AurixAllocator.h"
#include "aurix/core/PcmFormat.h"
#include "aurix/engine/Handlable.h"

namespace aurix
{

class DecoderInterface;
class StreamInterface;

//! Load states of a data object.
enum E_DATA_LOAD_STATE
{
	EDLS_READY = 0,
	EDLS_LOAD_REQUESTED = 3,
	EDLS_FAILED = -1
};

//! Load modes of a data object.
enum E_DATA_LOAD_MODE
{
	EDLM_HEADER = 0,  //!< read the format only
	EDLM_MEMORY = 1,  //!< read the whole stream into memory
	EDLM_DECODE = 2   //!< decode the whole sound to PCM in memory
};

//! One decodable sound: a stream and a decoder, the format they give, the group and bank its
//! emitters join, and the ids of its emitters. It stays while handles or emitters refer to it.
//! A load into memory replaces the stream (and, decoding, the decoder); emitters made before it
//! read on through the pieces they were made from, which go when the last of those emitters goes.
class DataObj : public Handlable
{
public:
	//! Takes ownership of the stream and the decoder.
	DataObj(std::int32_t group, const PcmFormat& format, StreamInterface* stream, DecoderInterface* decoder);
	//! Destroys the decoder and the stream, and any replaced by a load.
	~DataObj() override;

	//! Emitter ids listed before the list first grows.
	static constexpr std::size_t kEmittersReserved = 8;

	DataObj(const DataObj&) = delete;
	DataObj& operator=(const DataObj&) = delete;

	//! Runs a requested load (state 3) by its mode: 0 reads the format again, 1 reads the whole
	//! stream into a memory stream, 2 decodes the whole sound into a memory stream read by a raw
	//! decoder. Ready, or failed (with a log line) when the bytes cannot all be read.
	void ProcessLoadRequest();

	std::int32_t GetGroup() const { return Group; }
	std::int32_t GetBank();
	void SetBank(std::int32_t bank);
	const PcmFormat& GetFormat() const { return Format; }
	StreamInterface* GetStream() const { return Stream; }
	DecoderInterface* GetDecoder() const { return Decoder; }
	std::int32_t GetLoadState();
	//! Asks for a load by `mode` at the next clean-up check.
	void RequestLoad(std::int32_t mode);

	//! Lists an emitter and answers the stream and decoder it reads, taken together so that no
	//! load replaces them in between; false when the data is not ready or has neither.
	bool AttachEmitter(std::uint64_t id, StreamInterface*& stream, DecoderInterface*& decoder);
	//! The stream and decoder a play reads now; false when the data is not ready or has neither.
	bool GetSources(StreamInterface*& stream, DecoderInterface*& decoder);
	//! Unlists an emitter; pieces a load replaced go with the last emitter that read them.
	void RemoveEmitter(std::uint64_t id);
	AurixVector<std::uint64_t> GetEmitters();
	//! Still wanted: emitters or handles refer to it, its load did not fail, no one asked it gone.
	bool IsWanted();
	//! Streams replaced by a load and still read by emitters made before it, for inspection.
	int GetRetiredCount();

private:
	friend class AurixEngineInternal;

	//! A stream (and a decoder) replaced by a load, kept for the emitters listed when it was.
	struct RetiredSource
	{
		StreamInterface* stream;
		DecoderInterface* decoder; // null when the load kept the decoder
		AurixVector<std::uint64_t> emitters;
	};

	bool sourcesReady() const { return LoadState == EDLS_READY && Stream && Decoder; }
	bool readFormat();
	bool loadIntoMemory(StreamInterface*& memory, DecoderInterface*& raw);
	void retire(StreamInterface* stream, DecoderInterface* decoder);

	std::int32_t Group;
	std::int32_t Bank = 0;
	PcmFormat Format;
	StreamInterface* Stream;
	DecoderInterface* Decoder;
	AurixVector<std::uint64_t> Emitters;
	AurixVector<RetiredSource> Retired;
	bool Queued = false;            // in the pending list (under the pending-list mutex)
	std::int32_t ReadersWanted = 0; // readers kept open for its next plays (under the emitter gate)
	bool DestroyRequested = false;  // destroyed as soon as it is dequeued
	std::int32_t LoadState = EDLS_READY;
	std::int32_t LoadMode = EDLM_HEADER;
};

} // namespace aurix

#endif
