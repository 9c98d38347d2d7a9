#ifndef AURIX_ENGINE_AURIXENGINEINTERNAL_H
#define AURIX_ENGINE_AURIXENGINEINTERNAL_H

#include <atomic>
#include <cstdint>

#include "aurix/core/AurixAllocator.h"
#include "aurix/core/AurixMutex.h"
#include "aurix/core/AurixObject.h"
#include "aurix/decoder/DecoderInterface.h"
#include "aurix/driver/SpatialGains.h"
#include "aurix/engine/AccessGate.h"
#include "aurix/engine/AurixFade.h"
#include "aurix/engine/BankTable.h"
#include "aurix/engine/EmitterPool.h"
#include "aurix/engine/EngineCodes.h"
#include "aurix/engine/Handle.h"
#include "aurix/stream/StreamInterface.h"

namespace aurix
{

class DataObj;
class DecoderInterface;
class DriverInterface;
class EmitterObj;
class FileSystemInterface;
class OutputUnit;
class StreamInterface;

//! Makes a stream from its parameter (a file name for the file type).
using StreamFactory = StreamInterface* (*)(const void* parameter);
//! Makes a decoder from its parameter.
using DecoderFactory = DecoderInterface* (*)(const void* parameter);

//! The audio engine's core: owns every data object and emitter behind two access gates, resolves
//! handles (a 16-slot generation check before the map), keeps the group and master gains, the
//! listener and the banks, and on each update drives every emitter and deletes what nobody uses.
//! Requests from the game only set fields; the update thread turns them into voice operations.
//! Lock order: a gate, then the bank mutex, then an object's mutex; the parameter mutex alone.
class AurixEngineInternal : public AurixObject
{
public:
	static constexpr int kGroupCount = 32;
	static constexpr int kFactoryCount = 31;
	static constexpr int kCacheSlots = 16;
	//! Idle emitters kept for reuse before the pool first grows.
	static constexpr int kSpareEmitters = 16;
	//! Readers a sound keeps at most, however close together its plays come.
	static constexpr int kMostKeptReaders = 4;

	//! `selfRef` is where the engine's pointer lives; handles read it to learn the engine is gone.
	explicit AurixEngineInternal(AurixEngineInternal* const* selfRef);
	//! Destroys every data object and emitter, then the driver.
	virtual ~AurixEngineInternal();

	AurixEngineInternal(const AurixEngineInternal&) = delete;
	AurixEngineInternal& operator=(const AurixEngineInternal&) = delete;

	//! Makes the output driver over the installed output unit when there is none; answers the
	//! process-wide file system.
	virtual FileSystemInterface* CreateDriver();
	//! Destroys the queued data objects nobody wants; runs the load requests of the others.
	virtual void ProcessPendingData();
	//! One engine update: listener to the driver, fades, every emitter, clean-up.
	virtual void Update(float dt);
	//! Releases everything of an emitter and deletes it (the caller holds the emitter gate exclusively).
	virtual void DestroyEmitter(EmitterObj* emitter);
	//! Fades every group of the mask to `gain` (clamped to 0..1) over `fade` + 0.001 seconds.
	virtual void SetGroupGain(std::uint32_t mask, float gain, float fade);
	virtual void SetMasterGain(float gain, float fade);

	//! The output unit the next `CreateDriver` uses (not owned); null means none exists.
	void SetOutputUnit(OutputUnit* unit) { Unit = unit; }
	DriverInterface* GetDriver() const { return Driver; }

	//! The new type index, or -1 when the table is full or the factory is null.
	int RegisterStreamFactory(StreamFactory factory);
	int RegisterDecoderFactory(DecoderFactory factory);

	//! Data: empty when the stream or decoder cannot be made or the sound has no frames.
	DataHandle CreateData(E_STREAM_TYPE streamType, const void* streamParam, E_DECODER_TYPE decoderType,
		const void* decoderParam, int group);
	bool IsDataReady(const DataHandle& data);
	//! Asks for a load by mode (E_DATA_LOAD_MODE), run by the next clean-up check.
	void RequestLoad(const DataHandle& data, std::int32_t mode);
	void SetDataBank(const DataHandle& data, int bank);
	bool SetBank(int bank, std::int32_t minimumPriority, std::int32_t maximumVoices, E_BANK_MODE mode);

	//! A stopped emitter on ready data; empty on failure. `voiceBufferCount` goes to the driver.
	EmitterHandle CreateEmitter(const DataHandle& data, std::int32_t priority, const int* voiceBufferCount = nullptr);
	//! Opens `each` readers (stream and decoder cursors) of each ready data now and keeps them
	//! for the data's next plays, which take them with an emitter lent from another sound and
	//! so open no file. A play that takes one has it opened again by the next clean-up check;
	//! a play that finds none makes its own, and the data keeps one more from then on (at
	//! most kMostKeptReaders). The count of data given readers.
	int KeepReaders(const DataHandle* data, int count, int each);
	void PlayEmitter(const EmitterHandle& emitter, bool loop, float fadeIn);
	void StopEmitter(const EmitterHandle& emitter, float fadeOut);
	void PauseEmitter(const EmitterHandle& emitter, float fadeOut);
	void ResumeEmitter(const EmitterHandle& emitter, float fadeIn);
	void SetEmitterVolume(const EmitterHandle& emitter, float volume, float fade);
	void SetEmitterPitch(const EmitterHandle& emitter, float pitch, float fade);
	void SetEmitterParameterInt(const EmitterHandle& emitter, E_EMITTER_PARAMETER index, std::int32_t value);
	void SetEmitterParameterFloat(const EmitterHandle& emitter, E_EMITTER_PARAMETER index, float value);
	void SetEmitterPosition(const EmitterHandle& emitter, float x, float y, float z);
	void SetEmitterVelocity(const EmitterHandle& emitter, float x, float y, float z);
	void SetEmitterDirection(const EmitterHandle& emitter, float x, float y, float z);
	//! EES_ERROR for no such emitter.
	E_EMITTER_STATE GetEmitterState(const EmitterHandle& emitter);
	//! True when the emitter is gone, stopped with no play pending, or its stop completed.
	bool IsDone(const EmitterHandle& emitter);
	bool IsValid(const EmitterHandle& emitter);

	//! The group's target gain; 0 for a group outside 0-31.
	float GetGroupGain(int group);
	//! The group's present gain including the master gain, as the last update computed it.
	float GetEffectiveGroupGain(int group);
	void PauseGroups(std::uint32_t mask, float fade);
	void ResumeGroups(std::uint32_t mask, float fade);

	//! Listener and global parameters: stored now, sent to the driver by the next update.
	void SetListenerPosition(float x, float y, float z);
	void SetListenerVelocity(float x, float y, float z);
	void SetListenerOrientation(float forwardX, float forwardY, float forwardZ, float upX, float upY, float upZ);
	//! EGP_DOPPLER_FACTOR or EGP_SPEED_OF_SOUND; other indexes are ignored.
	void SetGlobalParameterFloat(E_GLOBAL_PARAMETER index, float value);
	//! EGP_DISTANCE_MODEL; other indexes are ignored.
	void SetGlobalParameterInt(E_GLOBAL_PARAMETER index, std::int32_t value);

	//! Posts a state request to the emitter's interactive music (taken by its next decode);
	//! false when it plays no interactive music or the music has no such state.
	bool SetMusicState(const EmitterHandle& emitter, std::int32_t state);
	bool SetMusicState(const EmitterHandle& emitter, const char* name);

	//! Handle resolution; the caller holds the gate of the kind.
	DataObj* FindData(const Handle& handle);
	EmitterObj* FindEmitter(const Handle& handle);

	//! Reference counting of handle copies (each under the gate of its kind).
	void RetainHandle(const DataHandle& handle);
	void ReleaseHandle(const DataHandle& handle);
	void RetainHandle(const EmitterHandle& handle);
	void ReleaseHandle(const EmitterHandle& handle);

	//! Inspection for tools and tests.
	int GetDataCount();
	int GetEmitterCount();
	int GetPendingCount();
	//! Idle emitters kept for reuse.
	int GetSpareEmitterCount();
	//! Cursors of sounds whose kept emitters were lent to others, kept for their next play.
	int GetKeptReaderCount();
	std::uint64_t GetMapLookups() const { return MapLookups.load(); }
	BankTable& GetBanks() { return Banks; }

protected:
	//! Runs `action(emitter)` under the emitter gate (shared) when the handle resolves.
	template <typename Action>
	void withEmitter(const EmitterHandle& handle, Action action);
	//! Runs `action(emitter)` for every emitter in id order under the emitter gate (shared).
	template <typename Action>
	void forEachEmitter(Action action)
	{
		SharedGate gate(EmitterGate);
		for (auto& entry : EmitterMap)
			action(entry.second);
	}
	//! Guards the listener, the global parameters and the gains; subclasses guard their own state with it.
	AurixMutex& GetParameterMutex() { return ParameterMutex; }
	//! The master gain fades from `start` to `target` over `seconds`.
	void FadeMasterFrom(float start, float target, float seconds);

private:
	void queueData(DataObj* data);
	void destroyData(DataObj* data);
	void releaseEmitter(EmitterObj* emitter, bool queueItsData);
	//! Reuses a kept emitter of the data for a new play; null when there is none.
	EmitterObj* reuseEmitter(DataObj* data, StreamInterface* stream, DecoderInterface* decoder, std::int32_t priority,
							 std::int32_t voiceBuffers, std::uint64_t id);
	//! Opens readers of the data's present stream and decoder and keeps them until it keeps as
	//! many as it wants; the count opened. The caller holds the data gate and the emitter gate
	//! exclusively.
	int openReaders(DataObj* data);
	//! A decoder cursor over a new cursor of the stream; null, with nothing left open, when
	//! either cannot be made.
	static DecoderCursorInterface* openCursor(StreamInterface* stream, DecoderInterface* decoder);
	//! Lists a data that keeps readers for new ones when a play took one or found none
	//! (`missed`: it then wants one more); the next clean-up check opens them. The caller
	//! holds the emitter gate exclusively.
	void queueRefill(DataObj* data, const StreamInterface* stream, const DecoderInterface* decoder, bool missed);
	void refillReaders();
	//! Unkeeps and answers a kept cursor of the data on this stream and decoder; null when
	//! there is none. The caller holds the data gate.
	DecoderCursorInterface* takeReader(DataObj* data, const StreamInterface* stream,
									   const DecoderInterface* decoder);
	//! Lists a kept emitter taken for a new play under its new id, in its kept map node; the
	//! caller holds the emitter gate.
	void relist(EmitterObj* emitter, std::uint64_t id, EmitterPool::Node& node);
	//! Gives a kept emitter of another data of the same format to a new play of the data, to
	//! read `cursor` (null: a kept cursor of the data on this stream and decoder); null when
	//! there is none. The cursor the emitter read is kept for its own data. The caller holds
	//! the data gate.
	EmitterObj* lendEmitter(DataObj* data, StreamInterface* stream, DecoderInterface* decoder,
							DecoderCursorInterface* cursor, std::int32_t priority, std::int32_t voiceBuffers,
							std::uint64_t id);
	//! Destroys a decoder cursor and its stream cursor through what made them; the caller holds
	//! the data gate.
	static void destroyCursors(DecoderCursorInterface* cursor);
	//! Destroys the kept emitters of the data (of all data for null).
	void dropSpareEmitters(const DataObj* data);
	void applyListenerChanges();
	std::uint32_t takeSlot();

	AurixEngineInternal* const* SelfRef;

	AurixMap<std::uint64_t, DataObj*> DataMap;
	std::uint64_t NextDataId = 1;
	AccessGate DataGate;
	AurixVector<DataObj*> Pending;
	AurixMutex PendingMutex;

	AurixMap<std::uint64_t, EmitterObj*> EmitterMap;
	std::uint64_t NextEmitterId = 1;
	// A driver without output gives no sound a voice: said for the first sound only.
	std::atomic<bool> NoVoiceSaid{false};
	AurixVector<EmitterObj*> ToDestroy;   // used by the update thread only
	AccessGate EmitterGate;
	EmitterPool SpareEmitters{kSpareEmitters};
	// Data whose last kept reader a play took (under the emitter gate).
	AurixVector<DataObj*> ReaderRefills;
	std::atomic<bool> RefillsQueued{false};

	BankTable Banks;

	AurixMutex ParameterMutex;
	AurixFade MasterFade;
	AurixFade GroupFades[kGroupCount];
	float EffectiveGains[kGroupCount];
	AurixVec3 ListenerPosition, ListenerVelocity, ListenerForward, ListenerUp;
	float DopplerFactor = 0.0f;
	float SpeedOfSound = 0.0f;
	std::int32_t DistanceModel = 0;
	bool DopplerChanged = false, SpeedChanged = false, ModelChanged = false;
	bool PositionChanged = false, VelocityChanged = false, OrientationChanged = false;

	StreamFactory StreamFactories[kFactoryCount] = {};
	int StreamFactoryCount = 0;
	DecoderFactory DecoderFactories[kFactoryCount] = {};
	int DecoderFactoryCount = 0;

	OutputUnit* Unit = nullptr;
	DriverInterface* Driver = nullptr;

	std::atomic<std::uint32_t> Generations[kCacheSlots];
	std::atomic<std::uint32_t> NextSlot{0};
	std::atomic<std::uint64_t> MapLookups{0};
};

} // namespace aurix

#endif
