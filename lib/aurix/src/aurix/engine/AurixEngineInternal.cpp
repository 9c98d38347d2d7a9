/*
 * Sounds are made as data objects that hold a stream and a decoder, and played through emitters
 * that pair a driver voice with a cursor on that data. Callers hold handles, which are resolved
 * under the gate of their kind before anything is touched. Update pushes listener changes and
 * gains out, drives the listed emitters and parks or deletes the finished ones; parked emitters go
 * to a pool from which CreateEmitter serves later plays. Objects that may be unused or want
 * loading are queued, and ProcessPendingData settles them, so both functions must be called
 * regularly. The driver has to exist before an emitter can be made.
 */
#include "aurix/engine/AurixEngineInternal.h"

#include <algorithm>

#include "aurix/decoder/DecoderInterface.h"
#include "aurix/decoder/native/DecoderNativeCursor.h"
#include "aurix/driver/DriverIPhoneRemoteIO.h"
#include "aurix/driver/DriverSourceInterface.h"
#include "aurix/engine/DataObj.h"
#include "aurix/engine/EmitterObj.h"
#include "aurix/io/FileSystemStdio.h"
#include "aurix/stream/StreamInterface.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

namespace aurix
{

AurixEngineInternal::AurixEngineInternal(AurixEngineInternal* const* selfRef) : SelfRef(selfRef)
{
	MasterFade.done = false;
	for (int i = 0; i < kGroupCount; ++i)
	{
		GroupFades[i].done = false;
		EffectiveGains[i] = 1.0f;
	}
	// The generation array has no initializer in its declaration, unlike the other atomics, so it
	// gets its zeros here.
	for (auto& generation : Generations)
		generation = 0;
}

AurixEngineInternal::~AurixEngineInternal()
{
	AurixVector<DataObj*> all;
	{
		// The objects are gathered under the gate but destroyed after it is left, because
		// destroyData enters both gates itself.
		ExclusiveGate gate(DataGate);
		for (auto& entry : DataMap)
			all.push_back(entry.second);
		DataMap.clear();
	}
	{
		AurixLock lock(PendingMutex);
		// Queued objects are still listed in the map, so they are already in `all`; the queue is
		// emptied without deleting, or they would be deleted twice.
		Pending.clear();
	}
	for (DataObj* data : all)
		destroyData(data);
	dropSpareEmitters(nullptr);
	// The driver goes last, since releasing an emitter hands its voice back to the driver.
	delete Driver;
	Driver = nullptr;
}

FileSystemInterface* AurixEngineInternal::CreateDriver()
{
	// A second call keeps the driver it finds, so an output unit set after the first call has no
	// effect on it.
	if (!Driver)
		Driver = new DriverIPhoneRemoteIO(Unit);
	return GetFileSystem();
}

int AurixEngineInternal::RegisterStreamFactory(StreamFactory factory)
{
	// The index returned is the type number CreateData looks up, so the order of registration must
	// match the type enums. The table holds 31 factories, indexes 0 to 30; a 32nd registration
	// gets -1.
	if (!factory || StreamFactoryCount >= kFactoryCount)
		return -1;
	StreamFactories[StreamFactoryCount] = factory;
	return StreamFactoryCount++;
}

int AurixEngineInternal::RegisterDecoderFactory(DecoderFactory factory)
{
	if (!factory || DecoderFactoryCount >= kFactoryCount)
		return -1;
	DecoderFactories[DecoderFactoryCount] = factory;
	return DecoderFactoryCount++;
}

std::uint32_t AurixEngineInternal::takeSlot()
{
	// Slots are handed out in turn to data and emitters alike: the 17th object gets slot 0 again.
	// Objects that share a slot also share its generation, so the end of one makes the others'
	// handles look in the map once more, which costs time but not correctness.
	return NextSlot.fetch_add(1) % kCacheSlots;
}

DataObj* AurixEngineInternal::FindData(const Handle& handle)
{
	if (handle.IsEmpty())
		return nullptr;
	// The cached pointer counts while the slot's generation is the one the handle saw. A handle
	// that cached slot 5 at generation 3 goes to the map once any object in slot 5 has gone and
	// raised it to 4. The caller must keep the gate for as long as it uses the pointer.
	if (handle.CachedObject && handle.CacheSlot < kCacheSlots && handle.CacheGeneration == Generations[handle.CacheSlot].load())
		return static_cast<DataObj*>(handle.CachedObject);
	++MapLookups;
	// Ids go up by one and are not given out twice, so a handle to a destroyed object finds
	// nothing rather than a newer object.
	auto it = DataMap.find(handle.Id);
	if (it == DataMap.end())
		return nullptr;
	handle.CachedObject = it->second;
	handle.CacheSlot = it->second->GetCacheSlot();
	handle.CacheGeneration = Generations[handle.CacheSlot].load();
	return it->second;
}

EmitterObj* AurixEngineInternal::FindEmitter(const Handle& handle)
{
	if (handle.IsEmpty())
		return nullptr;
	if (handle.CachedObject && handle.CacheSlot < kCacheSlots && handle.CacheGeneration == Generations[handle.CacheSlot].load())
		return static_cast<EmitterObj*>(handle.CachedObject);
	++MapLookups;
	// A parked emitter is out of this map and comes back under a new id, so handles from its
	// earlier play do not resolve to the new one.
	auto it = EmitterMap.find(handle.Id);
	if (it == EmitterMap.end())
		return nullptr;
	handle.CachedObject = it->second;
	handle.CacheSlot = it->second->GetCacheSlot();
	handle.CacheGeneration = Generations[handle.CacheSlot].load();
	return it->second;
}

void AurixEngineInternal::RetainHandle(const DataHandle& handle)
{
	SharedGate gate(DataGate);
	if (DataObj* data = FindData(handle))
		data->AddRef();
}

void AurixEngineInternal::ReleaseHandle(const DataHandle& handle)
{
	SharedGate gate(DataGate);
	DataObj* data = FindData(handle);
	// The last release does not delete: the gate is held shared here, and other threads may be
	// using the object. The clean-up check asks again whether it is wanted, so a retain that comes
	// in between saves it.
	if (data && data->Release() == 0)
		queueData(data);
}

void AurixEngineInternal::RetainHandle(const EmitterHandle& handle)
{
	SharedGate gate(EmitterGate);
	if (EmitterObj* emitter = FindEmitter(handle))
		emitter->AddRef();
}

void AurixEngineInternal::ReleaseHandle(const EmitterHandle& handle)
{
	SharedGate gate(EmitterGate);
	// Nothing is queued at zero, unlike for data, because Update examines each listed emitter
	// anyway.
	if (EmitterObj* emitter = FindEmitter(handle))
		emitter->Release();
}

void AurixEngineInternal::queueData(DataObj* data)
{
	AurixLock lock(PendingMutex);
	// The flag, guarded by the same mutex, keeps an object in the queue once at most. A second
	// entry would be left pointing at freed memory when the first one led to destruction.
	if (data->Queued)
		return;
	data->Queued = true;
	Pending.push_back(data);
}

// Opens a trial cursor to learn the format, closes it, and lists the data only when the format has
// frames. The group is fixed to 0..31 here, which the mask shifts and gain arrays elsewhere depend
// on.
DataHandle AurixEngineInternal::CreateData(E_STREAM_TYPE streamType, const void* streamParam, E_DECODER_TYPE decoderType,
	const void* decoderParam, int group)
{
	if (streamType < 0 || streamType >= StreamFactoryCount || decoderType < 0 || decoderType >= DecoderFactoryCount)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "aurix: no stream type %d or decoder type %d", streamType, decoderType);
		return DataHandle();
	}
	if (group < 0 || group >= kGroupCount)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "aurix: group %d is not 0-31; the sound joins group 0", group);
		group = 0;
	}
	// Each step runs when the one before it gave an object, so a failure anywhere leaves the later
	// pointers null and the format at its default.
	StreamInterface* stream = StreamFactories[streamType](streamParam);
	DecoderInterface* decoder = stream ? DecoderFactories[decoderType](decoderParam) : nullptr;
	StreamCursorInterface* streamCursor = decoder ? stream->CreateCursor() : nullptr;
	DecoderCursorInterface* cursor = streamCursor ? decoder->CreateCursor(streamCursor) : nullptr;
	PcmFormat format = cursor ? cursor->GetFormat() : PcmFormat();
	if (decoder)
		decoder->DestroyCursor(cursor);
	if (stream)
		stream->DestroyCursor(streamCursor);

	// From here the stream and decoder belong with the data object; when none is made they are
	// deleted below.
	DataObj* data = format.totalFrames != 0 ? new DataObj(group, format, stream, decoder) : nullptr;
	if (!data)
	{
		// The parameter is read as a file name for stream type 1 alone; for other types it may
		// point to anything, so the message says "memory".
		const char* path = streamType == 1 && streamParam ? static_cast<const char*>(streamParam) : nullptr;
		// A file that is not there is named by whoever asked for the sound.
		if (path == nullptr || lumora::io::CMissingDataFile::isOnDisk(path))
			lumora::os::Printer::logf(lumora::ELL_WARNING, "aurix: no playable sound in \"%s\"", path ? path : "memory");
		delete decoder;
		delete stream;
		return DataHandle();
	}
	// The slot must be set before the handle is built, because the handle records that slot's
	// current generation.
	data->CacheSlot = takeSlot();
	DataHandle handle(data, SelfRef, Generations[data->CacheSlot].load());
	{
		ExclusiveGate gate(DataGate);
		// Ids start at 1, and the id is set on both object and handle before the map makes the
		// data reachable by others.
		data->Id = NextDataId++;
		handle.Id = data->Id;
		DataMap[data->Id] = data;
	}
	// Returned outside the gate: a copy of the handle enters the gate shared.
	return handle;
}

bool AurixEngineInternal::IsDataReady(const DataHandle& handle)
{
	SharedGate gate(DataGate);
	DataObj* data = FindData(handle);
	return data && data->GetLoadState() == EDLS_READY;
}

void AurixEngineInternal::SetDataBank(const DataHandle& handle, int bank)
{
	SharedGate gate(DataGate);
	if (DataObj* data = FindData(handle))
		data->SetBank(bank);
}

void AurixEngineInternal::RequestLoad(const DataHandle& handle, std::int32_t mode)
{
	SharedGate gate(DataGate);
	if (DataObj* data = FindData(handle))
	{
		// The mode is recorded now and the work left to ProcessPendingData, so the data is not
		// ready merely because this returned.
		data->RequestLoad(mode);
		queueData(data);
	}
}

bool AurixEngineInternal::SetBank(int bank, std::int32_t minimumPriority, std::int32_t maximumVoices, E_BANK_MODE mode)
{
	return Banks.Configure(bank, minimumPriority, maximumVoices, mode);
}

// Tries the cheapest way first: a parked emitter of this sound, then another sound's parked
// emitter with a kept reader, then one with a newly opened cursor, and last a new voice and
// cursor. Each way ends with the emitter in the map under the id taken here.
EmitterHandle AurixEngineInternal::CreateEmitter(const DataHandle& handle, std::int32_t priority, const int* voiceBufferCount)
{
	// The data gate is held throughout so the data cannot go while the emitter joins it.
	SharedGate dataGate(DataGate);
	DataObj* data = FindData(handle);
	if (!data || !Driver)
		return EmitterHandle();
	std::uint64_t id;
	{
		// Held just long enough to take the id, as the helpers below enter this gate exclusively
		// themselves.
		ExclusiveGate gate(EmitterGate);
		id = NextEmitterId++;
	}
	// Listed at once with the stream and decoder it reads, so a load keeps them for it.
	StreamInterface* stream = nullptr;
	DecoderInterface* decoder = nullptr;
	if (!data->AttachEmitter(id, stream, decoder))
		return EmitterHandle();
	// -1 records that the caller asked for no particular buffer count, so that pooled emitters can
	// be matched on the request.
	const std::int32_t voiceBuffers = voiceBufferCount ? *voiceBufferCount : -1;
	if (EmitterObj* reused = reuseEmitter(data, stream, decoder, priority, voiceBuffers, id))
		return EmitterHandle(reused, SelfRef, Generations[reused->CacheSlot].load());
	// Else another sound's kept emitter of the same format: with a cursor of this sound kept
	// from an earlier play when there is one, else with a new one.
	if (EmitterObj* lent = lendEmitter(data, stream, decoder, nullptr, priority, voiceBuffers, id))
		return EmitterHandle(lent, SelfRef, Generations[lent->CacheSlot].load());

	// A new emitter: it reads the sound's kept cursor when there is one (no other was free to
	// lend), else a new one.
	DecoderCursorInterface* cursor = takeReader(data, stream, decoder);
	const bool kept = cursor != nullptr;
	if (!kept)
	{
		// Opened with the emitter gate free, so Update and other plays do not wait while the
		// stream is opened.
		cursor = openCursor(stream, decoder);
		// Plays of a sound that keeps readers came closer together than its readers were
		// opened: it keeps one more from now on.
		ExclusiveGate gate(EmitterGate);
		queueRefill(data, stream, decoder, true);
	}
	// Fetched now because the decoder cursor cannot be asked for it any more once the failure path
	// has destroyed it.
	StreamCursorInterface* streamCursor = cursor ? cursor->GetStreamCursor() : nullptr;
	// The earlier attempt to lend may have failed for want of a reader; with a fresh cursor in
	// hand, a parked emitter of the same format can still save making a voice.
	if (cursor && !kept)
		if (EmitterObj* lent = lendEmitter(data, stream, decoder, cursor, priority, voiceBuffers, id))
			return EmitterHandle(lent, SelfRef, Generations[lent->CacheSlot].load());
	PcmFormat format = cursor ? cursor->GetFormat() : PcmFormat();
	DriverSourceInterface* voice = cursor ? Driver->CreateDriverSource(format, voiceBufferCount) : nullptr;
	// The products are taken in 64 bits so that an odd format cannot overflow before the range
	// check. Stereo 16-bit gives 2 * 16 / 8 = 4 bytes a frame, and at 44100 Hz 176400 bytes a
	// second.
	const std::int64_t bytesPerFrame = (std::int64_t)format.channels * format.bitsPerSample / 8;
	const std::int64_t bytesPerSecond = (std::int64_t)format.sampleRate * bytesPerFrame;
	EmitterObj* emitter = nullptr;
	// More than 4 bytes a second makes a fifth of a second at least one byte, and the upper bound
	// keeps the buffer size within 32 bits.
	if (voice && bytesPerFrame > 0 && bytesPerSecond > 4 && bytesPerSecond < 0x7FFFFFFF)
		emitter = new EmitterObj(data, priority, voice, cursor);
	if (!emitter)
	{
		// The flag is exchanged just when a cursor exists and the voice does not, so that failure
		// is logged once while the other failures are logged each time.
		const bool repeated = cursor && !voice && NoVoiceSaid.exchange(true);
		if (!repeated)
			lumora::os::Printer::log("aurix: an emitter cannot be made for this sound", lumora::ELL_WARNING);
		Driver->DestroyDriverSource(voice);
		decoder->DestroyCursor(cursor);
		stream->DestroyCursor(streamCursor);
		// Undoes AttachEmitter; otherwise the data would go on listing an emitter that does not
		// exist.
		data->RemoveEmitter(id);
		return EmitterHandle();
	}

	// A buffer holds a fifth of a second, cut down to whole frames. 44100 Hz stereo 16-bit gives
	// 35280 bytes; 22254 Hz mono 16-bit gives 44508 / 5 = 8901, cut to 8900 so that no 2-byte
	// frame is split.
	std::int32_t bufferSize = (std::int32_t)(bytesPerSecond / 5 - (bytesPerSecond / 5) % bytesPerFrame);
	std::int32_t slots = voice->GetBufferCount();
	// One buffer more than the voice has, so 3 voice buffers give 4; a voice that reports none
	// still gets one.
	emitter->AllocateBuffers(slots > 0 ? slots + 1 : 1, bufferSize);
	emitter->SetVoiceBuffersAsked(voiceBuffers);
	emitter->CacheSlot = takeSlot();
	emitter->Id = id;
	EmitterHandle result(emitter, SelfRef, Generations[emitter->CacheSlot].load());
	{
		// Listed last, when buffers, slot and id are set, because Update starts driving an emitter
		// as soon as it is in the map.
		ExclusiveGate gate(EmitterGate);
		EmitterMap[id] = emitter;
	}
	return result;
}

EmitterObj* AurixEngineInternal::reuseEmitter(DataObj* data, StreamInterface* stream, DecoderInterface* decoder,
											  std::int32_t priority, std::int32_t voiceBuffers, std::uint64_t id)
{
	ExclusiveGate gate(EmitterGate);
	EmitterObj* emitter = nullptr;
	EmitterPool::Node node;
	if (!SpareEmitters.Take(data, stream, decoder, voiceBuffers, emitter, node))
		return nullptr;
	emitter->Reuse(priority);
	relist(emitter, id, node);
	return emitter;
}

// The refill is queued after the reader has left the pool, so the count made there is already one
// lower: a sound that wants 2 and had 2 now has 1 and is listed.
DecoderCursorInterface* AurixEngineInternal::takeReader(DataObj* data, const StreamInterface* stream,
														const DecoderInterface* decoder)
{
	ExclusiveGate gate(EmitterGate);
	DecoderCursorInterface* reader = SpareEmitters.FindReader(data, stream, decoder);
	if (reader)
	{
		SpareEmitters.TakeReader(reader);
		queueRefill(data, stream, decoder, false);
	}
	return reader;
}

void AurixEngineInternal::relist(EmitterObj* emitter, std::uint64_t id, EmitterPool::Node& node)
{
	// The slot and id must be renewed before the caller builds its handle from them. Putting the
	// old map node back under the new key lists the emitter without allocating a node.
	emitter->CacheSlot = takeSlot();
	emitter->Id = id;
	node.key() = id;
	node.mapped() = emitter;
	EmitterMap.insert(std::move(node));
}

EmitterObj* AurixEngineInternal::lendEmitter(DataObj* data, StreamInterface* stream, DecoderInterface* decoder,
											 DecoderCursorInterface* cursor, std::int32_t priority, std::int32_t voiceBuffers,
											 std::uint64_t id)
{
	ExclusiveGate gate(EmitterGate);
	DecoderCursorInterface* reader = cursor ? cursor : SpareEmitters.FindReader(data, stream, decoder);
	EmitterObj* emitter = nullptr;
	EmitterPool::Node node;
	// FindReader merely looks, so when no emitter fits, the reader is still kept and the caller
	// can take it for a new emitter.
	if (!reader || !SpareEmitters.TakeToLend(reader, voiceBuffers, emitter, node))
		return nullptr;
	if (!cursor)
	{
		SpareEmitters.TakeReader(reader);
		queueRefill(data, stream, decoder, false);
	}
	// Read before Lend binds the emitter to the new data, as the cursor it gives up belongs to
	// this owner.
	DataObj* owner = emitter->GetData();
	DecoderCursorInterface* previous = emitter->Lend(data, reader, priority);
	// Parked, it was rewound; it reads its sound's present pieces unless a load replaced them.
	if (EmitterPool::readsFrom(previous, owner->GetStream(), owner->GetDecoder()))
		SpareEmitters.PutReader(owner, previous);
	else
		destroyCursors(previous);
	relist(emitter, id, node);
	return emitter;
}

// Raises the number of readers each sound wants and opens the shortfall at once. A sound that
// already has enough, or whose readers cannot be opened, is not in the returned count.
int AurixEngineInternal::KeepReaders(const DataHandle* handles, int count, int each)
{
	if (!handles || count < 1 || each < 1)
		return 0;
	each = std::min(each, (int)kMostKeptReaders);
	// The order of a play: the data gate, then the emitter gate, held while the cursors open so
	// that a load clearing the data's kept readers comes after they are listed.
	SharedGate dataGate(DataGate);
	ExclusiveGate gate(EmitterGate);
	// Room is made up front for both lists, so that later plays seldom have to grow them.
	SpareEmitters.ReserveReaders((std::size_t)count * (std::size_t)each);
	if (ReaderRefills.capacity() < ReaderRefills.size() + (std::size_t)count)
		ReaderRefills.reserve(ReaderRefills.size() + (std::size_t)count);
	int kept = 0;
	for (int i = 0; i < count; ++i)
		if (DataObj* data = FindData(handles[i]))
		{
			// A smaller request does not lower an earlier one, nor the number a sound has grown to
			// through missed plays.
			data->ReadersWanted = std::max(data->ReadersWanted, each);
			kept += openReaders(data) > 0 ? 1 : 0;
		}
	return kept;
}

int AurixEngineInternal::openReaders(DataObj* data)
{
	StreamInterface* stream = nullptr;
	DecoderInterface* decoder = nullptr;
	if (!data->GetSources(stream, decoder))
		return 0;
	int opened = 0;
	// Opens the difference alone: wanting 3 with 1 kept opens 2. The first failure ends the loop,
	// leaving the sound short instead of trying the same stream again and again.
	for (std::size_t have = SpareEmitters.CountReaders(data, stream, decoder); have < (std::size_t)data->ReadersWanted; ++have)
	{
		DecoderCursorInterface* cursor = openCursor(stream, decoder);
		if (!cursor)
			break;
		SpareEmitters.PutReader(data, cursor);
		++opened;
	}
	return opened;
}

DecoderCursorInterface* AurixEngineInternal::openCursor(StreamInterface* stream, DecoderInterface* decoder)
{
	StreamCursorInterface* streamCursor = stream->CreateCursor();
	DecoderCursorInterface* cursor = streamCursor ? decoder->CreateCursor(streamCursor) : nullptr;
	// Without a decoder cursor nobody would own the stream cursor, so it is closed here.
	if (!cursor)
		stream->DestroyCursor(streamCursor);
	return cursor;
}

void AurixEngineInternal::queueRefill(DataObj* data, const StreamInterface* stream, const DecoderInterface* decoder,
									  bool missed)
{
	// Sounds that keep no readers are left alone, so a miss does not start them keeping any.
	if (data->ReadersWanted < 1)
		return;
	// A miss raises the number by one up to the limit: 2 becomes 3, while 4 stays 4.
	if (missed && data->ReadersWanted < kMostKeptReaders)
		++data->ReadersWanted;
	// Leaves when enough readers are kept or the sound is already waiting, so the list holds each
	// sound once.
	if (SpareEmitters.CountReaders(data, stream, decoder) >= (std::size_t)data->ReadersWanted ||
		std::find(ReaderRefills.begin(), ReaderRefills.end(), data) != ReaderRefills.end())
		return;
	// Doubles the room from 16 to 32 and so on, here rather than inside push_back, so that the
	// growth is logged.
	if (ReaderRefills.size() == ReaderRefills.capacity())
	{
		const std::size_t grown = ReaderRefills.capacity() > 0 ? ReaderRefills.capacity() * 2 : 16;
		lumora::os::Printer::logf(lumora::ELL_INFORMATION, "aurix: the sounds waiting for a reader grow to %zu", grown);
		ReaderRefills.reserve(grown);
	}
	ReaderRefills.push_back(data);
	RefillsQueued = true;
}

void AurixEngineInternal::refillReaders()
{
	// The flag spares the two gates when nothing waits. It is cleared before the list is read, so
	// a play that queues a sound afterwards sets it again and is served by the next call.
	if (!RefillsQueued.exchange(false))
		return;
	SharedGate dataGate(DataGate);
	ExclusiveGate gate(EmitterGate);
	for (DataObj* data : ReaderRefills)
		openReaders(data);
	ReaderRefills.clear();
}

void AurixEngineInternal::destroyCursors(DecoderCursorInterface* cursor)
{
	// Read first, because the decoder cursor is destroyed before its stream cursor. A null cursor
	// passes through both fallbacks, where deleting null does nothing.
	StreamCursorInterface* streamCursor = cursor ? cursor->GetStreamCursor() : nullptr;
	// Each cursor goes through the decoder and stream it was made from, which a load may have
	// replaced since; the decoder cursor first, as it may still touch its stream cursor.
	if (DecoderInterface* decoder = cursor ? cursor->GetDecoder() : nullptr)
		decoder->DestroyCursor(cursor);
	else
		delete cursor;
	if (StreamInterface* stream = streamCursor ? streamCursor->GetStream() : nullptr)
		stream->DestroyCursor(streamCursor);
	else
		delete streamCursor;
}

void AurixEngineInternal::dropSpareEmitters(const DataObj* data)
{
	ExclusiveGate gate(EmitterGate);
	// Takes the sound off the waiting list as well; refillReaders would otherwise use a pointer to
	// data about to be deleted.
	if (data)
		ReaderRefills.erase(std::remove(ReaderRefills.begin(), ReaderRefills.end(), data), ReaderRefills.end());
	else
		ReaderRefills.clear();
	// The data is not queued again, since the callers are already destroying it or preparing its
	// load.
	while (EmitterObj* emitter = SpareEmitters.Release(data))
		releaseEmitter(emitter, false);
	while (DecoderCursorInterface* reader = SpareEmitters.ReleaseReader(data))
	{
		SharedGate dataGate(DataGate);
		destroyCursors(reader);
	}
}

template <typename Action>
void AurixEngineInternal::withEmitter(const EmitterHandle& handle, Action action)
{
	// The shared gate stays held while the action runs, so the emitter cannot be destroyed under
	// it. An action must not do anything that enters this gate exclusively, or it would wait for
	// itself.
	SharedGate gate(EmitterGate);
	if (EmitterObj* emitter = FindEmitter(handle))
		action(emitter);
}

void AurixEngineInternal::PlayEmitter(const EmitterHandle& handle, bool loop, float fadeIn)
{
	withEmitter(handle, [&](EmitterObj* emitter) {
		// Bank work first, with no emitter mutex held: the bank mutex comes before any emitter's.
		Banks.Remove(emitter);
		if (!Banks.Admit(emitter->GetBank(), emitter))
		{
			// The emitter has already been taken out of the bank, so if it was sounding from an
			// earlier play it must not go on uncounted.
			emitter->RequestStop(0.0f);
			return;
		}
		emitter->RequestPlay(loop, fadeIn);
	});
}

void AurixEngineInternal::StopEmitter(const EmitterHandle& handle, float fadeOut)
{
	withEmitter(handle, [&](EmitterObj* emitter) {
		// The bank lets go when the stop is asked for, so a voice still fading out does not hold
		// its place against a new one.
		Banks.Remove(emitter);
		emitter->RequestStop(fadeOut);
	});
}

void AurixEngineInternal::PauseEmitter(const EmitterHandle& handle, float fadeOut)
{
	withEmitter(handle, [&](EmitterObj* emitter) { emitter->RequestPause(fadeOut); });
}

void AurixEngineInternal::ResumeEmitter(const EmitterHandle& handle, float fadeIn)
{
	withEmitter(handle, [&](EmitterObj* emitter) { emitter->RequestResume(fadeIn); });
}

void AurixEngineInternal::SetEmitterVolume(const EmitterHandle& handle, float volume, float fade)
{
	withEmitter(handle, [&](EmitterObj* emitter) { emitter->SetVolume(volume, fade); });
}

void AurixEngineInternal::SetEmitterPitch(const EmitterHandle& handle, float pitch, float fade)
{
	withEmitter(handle, [&](EmitterObj* emitter) { emitter->SetPitch(pitch, fade); });
}

void AurixEngineInternal::SetEmitterParameterInt(const EmitterHandle& handle, E_EMITTER_PARAMETER index, std::int32_t value)
{
	withEmitter(handle, [&](EmitterObj* emitter) { emitter->SetParameterInt(index, value); });
}

void AurixEngineInternal::SetEmitterParameterFloat(const EmitterHandle& handle, E_EMITTER_PARAMETER index, float value)
{
	withEmitter(handle, [&](EmitterObj* emitter) { emitter->SetParameterFloat(index, value); });
}

void AurixEngineInternal::SetEmitterPosition(const EmitterHandle& handle, float x, float y, float z)
{
	withEmitter(handle, [&](EmitterObj* emitter) { emitter->SetPosition({x, y, z}); });
}

void AurixEngineInternal::SetEmitterVelocity(const EmitterHandle& handle, float x, float y, float z)
{
	withEmitter(handle, [&](EmitterObj* emitter) { emitter->SetVelocity({x, y, z}); });
}

void AurixEngineInternal::SetEmitterDirection(const EmitterHandle& handle, float x, float y, float z)
{
	withEmitter(handle, [&](EmitterObj* emitter) { emitter->SetDirection({x, y, z}); });
}

E_EMITTER_STATE AurixEngineInternal::GetEmitterState(const EmitterHandle& handle)
{
	E_EMITTER_STATE state = EES_ERROR;
	withEmitter(handle, [&](EmitterObj* emitter) { state = emitter->GetState(); });
	return state;
}

bool AurixEngineInternal::IsDone(const EmitterHandle& handle)
{
	// Stays true when the handle no longer resolves, so code waiting for a sound to end does not
	// wait forever once the emitter has been collected.
	bool done = true;
	withEmitter(handle, [&](EmitterObj* emitter) { done = emitter->IsDone(); });
	return done;
}

bool AurixEngineInternal::IsValid(const EmitterHandle& handle)
{
	bool valid = false;
	withEmitter(handle, [&](EmitterObj*) { valid = true; });
	return valid;
}

void AurixEngineInternal::SetGroupGain(std::uint32_t mask, float gain, float fade)
{
	AurixLock lock(ParameterMutex);
	float target = std::clamp(gain, 0.0f, 1.0f);
	// Bit i stands for group i: a mask of 5 changes groups 0 and 2. The small addition to the fade
	// keeps its length above zero when the caller passes 0.
	for (int i = 0; i < kGroupCount; ++i)
		if (mask & (1u << i))
			GroupFades[i].StartFrom(target, fade + 0.001f);
}

void AurixEngineInternal::SetMasterGain(float gain, float fade)
{
	AurixLock lock(ParameterMutex);
	MasterFade.StartFrom(std::clamp(gain, 0.0f, 1.0f), fade + 0.001f);
}

void AurixEngineInternal::FadeMasterFrom(float start, float target, float seconds)
{
	AurixLock lock(ParameterMutex);
	// The gain is put at `start` first, because StartFrom takes just a target and a length. Unlike
	// in SetMasterGain, the length is used as given.
	MasterFade.Finish(std::clamp(start, 0.0f, 1.0f));
	MasterFade.StartFrom(std::clamp(target, 0.0f, 1.0f), seconds);
}

float AurixEngineInternal::GetGroupGain(int group)
{
	if (group < 0 || group >= kGroupCount)
		return 0.0f;
	AurixLock lock(ParameterMutex);
	return GroupFades[group].target;
}

float AurixEngineInternal::GetEffectiveGroupGain(int group)
{
	if (group < 0 || group >= kGroupCount)
		return 0.0f;
	AurixLock lock(ParameterMutex);
	return EffectiveGains[group];
}

void AurixEngineInternal::PauseGroups(std::uint32_t mask, float fade)
{
	SharedGate gate(EmitterGate);
	// Reaches the emitters listed now and stores nothing, so one created later in the same group
	// is not paused.
	for (auto& entry : EmitterMap)
		if (mask & (1u << entry.second->GetGroup()))
			entry.second->RequestPause(fade);
}

void AurixEngineInternal::ResumeGroups(std::uint32_t mask, float fade)
{
	SharedGate gate(EmitterGate);
	for (auto& entry : EmitterMap)
		if (mask & (1u << entry.second->GetGroup()))
			entry.second->RequestResume(fade);
}

void AurixEngineInternal::SetListenerPosition(float x, float y, float z)
{
	AurixLock lock(ParameterMutex);
	ListenerPosition = {x, y, z};
	// The flag makes the next update send the value; if the position is set twice before then, the
	// later one is sent.
	PositionChanged = true;
}

void AurixEngineInternal::SetListenerVelocity(float x, float y, float z)
{
	AurixLock lock(ParameterMutex);
	ListenerVelocity = {x, y, z};
	VelocityChanged = true;
}

void AurixEngineInternal::SetListenerOrientation(float fx, float fy, float fz, float ux, float uy, float uz)
{
	AurixLock lock(ParameterMutex);
	ListenerForward = {fx, fy, fz};
	ListenerUp = {ux, uy, uz};
	OrientationChanged = true;
}

void AurixEngineInternal::SetGlobalParameterFloat(E_GLOBAL_PARAMETER index, float value)
{
	AurixLock lock(ParameterMutex);
	if (index == EGP_DOPPLER_FACTOR)
	{
		DopplerFactor = value;
		DopplerChanged = true;
	}
	else if (index == EGP_SPEED_OF_SOUND)
	{
		SpeedOfSound = value;
		SpeedChanged = true;
	}
}

void AurixEngineInternal::SetGlobalParameterInt(E_GLOBAL_PARAMETER index, std::int32_t value)
{
	if (index != EGP_DISTANCE_MODEL)
		return;
	AurixLock lock(ParameterMutex);
	DistanceModel = value;
	ModelChanged = true;
}

namespace
{
//! The emitter's interactive-music cursor, or null when it plays something else.
DecoderNativeCursor* musicOf(EmitterObj* emitter)
{
	DecoderCursorInterface* cursor = emitter->GetCursor();
	// The downcast below is valid for cursors of the native decoder alone, so the decoder's type
	// is checked first.
	if (!cursor || !cursor->GetDecoder() || cursor->GetDecoder()->GetDecoderType() != EDT_NATIVE)
		return nullptr;
	return static_cast<DecoderNativeCursor*>(cursor);
}
} // namespace

bool AurixEngineInternal::SetMusicState(const EmitterHandle& handle, std::int32_t state)
{
	bool posted = false;
	withEmitter(handle, [&](EmitterObj* emitter) {
		if (DecoderNativeCursor* music = musicOf(emitter))
			posted = music->PostStateRequest(state);
	});
	return posted;
}

bool AurixEngineInternal::SetMusicState(const EmitterHandle& handle, const char* name)
{
	bool posted = false;
	withEmitter(handle, [&](EmitterObj* emitter) {
		if (DecoderNativeCursor* music = musicOf(emitter))
			posted = music->PostStateRequest(name);
	});
	return posted;
}

void AurixEngineInternal::applyListenerChanges()
{
	// Leaves before the flags are cleared, so values set while there is no driver are sent once
	// one exists. The caller holds the parameter mutex.
	if (!Driver)
		return;
	if (DopplerChanged)
		Driver->SetListenerParameter(ELP_DOPPLER_FACTOR, &DopplerFactor);
	if (SpeedChanged)
		Driver->SetListenerParameter(ELP_SPEED_OF_SOUND, &SpeedOfSound);
	if (ModelChanged)
		Driver->SetListenerParameter(ELP_DISTANCE_MODEL, &DistanceModel);
	if (PositionChanged)
		Driver->SetListenerParameter(ELP_POSITION, &ListenerPosition);
	if (VelocityChanged)
		Driver->SetListenerParameter(ELP_VELOCITY, &ListenerVelocity);
	if (OrientationChanged)
	{
		// The driver takes one array of six floats, forward first and then up.
		float orientation[6] = {ListenerForward.x, ListenerForward.y, ListenerForward.z, ListenerUp.x, ListenerUp.y, ListenerUp.z};
		Driver->SetListenerParameter(ELP_ORIENTATION, orientation);
	}
	DopplerChanged = SpeedChanged = ModelChanged = PositionChanged = VelocityChanged = OrientationChanged = false;
}

void AurixEngineInternal::Update(float dt)
{
	// A local copy of the gains lets the emitter loop run without the parameter mutex.
	float gains[kGroupCount];
	{
		AurixLock lock(ParameterMutex);
		applyListenerChanges();
		if (Driver)
			Driver->Update(dt);
		MasterFade.Advance(dt);
		for (int i = 0; i < kGroupCount; ++i)
		{
			GroupFades[i].Advance(dt);
			// Group and master multiply: a group at 0.5 under a master at 0.5 gives 0.25.
			EffectiveGains[i] = GroupFades[i].Value() * MasterFade.Value();
			gains[i] = EffectiveGains[i];
		}
	}

	ToDestroy.clear();
	{
		SharedGate gate(EmitterGate);
		for (auto& entry : EmitterMap)
		{
			EmitterObj* emitter = entry.second;
			emitter->SetGroupGain(gains[emitter->GetGroup()]);
			emitter->Update(dt);
			// Finished emitters are collected and destroyed after the loop, since that changes the
			// map being walked and needs the gate exclusively.
			if (emitter->IsCollectable())
				ToDestroy.push_back(emitter);
		}
		Banks.Prune();
	}
	if (ToDestroy.empty())
		return;
	ExclusiveGate gate(EmitterGate);
	for (auto it = ToDestroy.rbegin(); it != ToDestroy.rend(); ++it)
		DestroyEmitter(*it);
	ToDestroy.clear();
}

void AurixEngineInternal::DestroyEmitter(EmitterObj* emitter)
{
	if (!emitter)
		return;
	// Extracting unlists the emitter but keeps its map node, which goes into the pool with it and
	// is used again by relist.
	EmitterPool::Node node = EmitterMap.extract(emitter->GetId());
	// Kept for its data when it reads the data's present stream and decoder: an older pair goes
	// with its last reader.
	DataObj* data = emitter->GetData();
	bool current = false;
	{
		SharedGate gate(DataGate);
		current = EmitterPool::readsFrom(emitter->GetCursor(), data->GetStream(), data->GetDecoder());
	}
	// Parking needs an emitter that was listed, a cursor on the data's present sources and its own
	// consent; failing any of these it is deleted.
	if (!node || !current || !emitter->Park())
	{
		releaseEmitter(emitter, true);
		return;
	}
	// The object lives on in the pool, so handles with its cached pointer have to be made to miss
	// or they would control its next play.
	++Generations[emitter->GetCacheSlot() % kCacheSlots];
	Banks.Remove(emitter);
	{
		SharedGate gate(DataGate);
		// A parked emitter is no longer among the data's emitters, and the data is queued so the
		// clean-up check can see whether it is still wanted.
		data->RemoveEmitter(emitter->GetId());
		queueData(data);
	}
	SpareEmitters.Put(emitter, std::move(node));
}

// The caller must already have taken the emitter out of the map or the pool, as this does not, and
// must hold the emitter gate exclusively.
void AurixEngineInternal::releaseEmitter(EmitterObj* emitter, bool queueItsData)
{
	if (!emitter)
		return;
	++Generations[emitter->GetCacheSlot() % kCacheSlots];
	Banks.Remove(emitter);
	if (Driver)
		Driver->DestroyDriverSource(emitter->GetVoice());
	DataObj* data = emitter->GetData();
	{
		SharedGate gate(DataGate);
		// The cursors go before the data forgets the emitter, because its entry there is what
		// keeps the stream and decoder they were made from.
		destroyCursors(emitter->GetCursor());
		data->RemoveEmitter(emitter->GetId());
		if (queueItsData)
			queueData(data);
	}
	delete emitter;
}

void AurixEngineInternal::ProcessPendingData()
{
	// Off the game's thread: a sound whose last kept reader a play took gets a new one.
	refillReaders();
	std::size_t count;
	{
		AurixLock lock(PendingMutex);
		// Limits this call to what was queued at its start; an object queued meanwhile waits for
		// the next call, so the loop cannot run on without end.
		count = Pending.size();
	}
	for (std::size_t i = 0; i < count; ++i)
	{
		DataObj* data = nullptr;
		bool keep = false;
		{
			ExclusiveGate gate(DataGate);
			AurixLock lock(PendingMutex);
			if (Pending.empty())
				return;
			data = Pending.front();
			Pending.erase(Pending.begin());
			// Asked under the exclusive gate, when no handle can be retained or released, so the
			// answer still holds when the object is unlisted.
			keep = data->IsWanted();
			if (keep)
				data->Queued = false;
			else
			{
				DataMap.erase(data->GetId());
				// Inside the gate, so no look-up can take the cached pointer after this.
				++Generations[data->GetCacheSlot() % kCacheSlots];
			}
		}
		// Done after the gate is left, since dropping emitters and destroying data enter the gates
		// themselves.
		if (keep)
		{
			// A load may replace the stream and decoder the kept emitters read.
			if (data->GetLoadState() == EDLS_LOAD_REQUESTED)
				dropSpareEmitters(data);
			data->ProcessLoadRequest();
		}
		else
			destroyData(data);
	}
}

void AurixEngineInternal::destroyData(DataObj* data)
{
	// The data is already out of its map, so no new emitter can join while these go. An id not
	// found in the emitter map is skipped.
	for (std::uint64_t id : data->GetEmitters())
	{
		ExclusiveGate gate(EmitterGate);
		auto it = EmitterMap.find(id);
		if (it == EmitterMap.end())
			continue;
		EmitterObj* emitter = it->second;
		EmitterMap.erase(it);
		releaseEmitter(emitter, false);
	}
	// Parked emitters and kept readers are not in the list above but still point to this data, so
	// they must go before it is deleted.
	dropSpareEmitters(data);
	delete data;
}

int AurixEngineInternal::GetDataCount()
{
	SharedGate gate(DataGate);
	return (int)DataMap.size();
}

int AurixEngineInternal::GetEmitterCount()
{
	SharedGate gate(EmitterGate);
	return (int)EmitterMap.size();
}

int AurixEngineInternal::GetSpareEmitterCount()
{
	// Parked emitters are counted here and not by GetEmitterCount, because they have left the
	// emitter map.
	SharedGate gate(EmitterGate);
	return (int)SpareEmitters.GetCount();
}

int AurixEngineInternal::GetKeptReaderCount()
{
	SharedGate gate(EmitterGate);
	return (int)SpareEmitters.GetReaderCount();
}

int AurixEngineInternal::GetPendingCount()
{
	AurixLock lock(PendingMutex);
	return (int)Pending.size();
}

} // namespace aurix
