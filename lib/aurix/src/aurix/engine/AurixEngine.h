#ifndef AURIX_ENGINE_AURIXENGINE_H
#define AURIX_ENGINE_AURIXENGINE_H

#include <cstdint>

#include "aurix/core/AurixMutex.h"
#include "aurix/core/AurixObject.h"
#include "aurix/decoder/DecoderInterface.h"
#include "aurix/engine/BankTable.h"
#include "aurix/engine/EngineCodes.h"
#include "aurix/engine/Handle.h"
#include "aurix/stream/StreamInterface.h"

namespace aurix
{

class AurixEngineInternal;
class OutputUnit;
class UpdateThread;

//! The audio engine's public face and owner of the engine core. One exists at a time; the first
//! `getInstance` makes it with its core. `Initialize` makes the output driver, registers the
//! stream and decoder factories and starts the update thread, whose rounds are `Tick`.
//! Every operation forwards to the core; without one (not made yet, or destroyed) it does nothing
//! and answers 0, false or an empty handle (`IsDone` answers true). Fades are seconds.
class AurixEngine : public AurixObject
{
public:
	//! The facade, made with its core on first use; null only when memory is exhausted.
	static AurixEngine* getInstance();
	//! Destroys the facade and its core; every handle turns inert.
	static void DestroyInstance();
	//! The core, or null when none exists.
	static AurixEngineInternal* GetInternal() { return Internal; }

	//! Stops the thread, destroys the core and clears the core pointer.
	virtual ~AurixEngine();
	//! Driver, factories (streams: memory, file; decoders: raw, WAV, Vorbis, Musepack, native),
	//! then the update thread (unless manual updates were chosen) and the clock. Once per facade.
	virtual void Initialize();
	//! Stops the update thread and waits for it.
	virtual void Shutdown();

	//! The output unit the driver will use (before `Initialize`; not owned).
	void SetOutputUnit(OutputUnit* unit);
	//! With manual updates, no thread starts and the caller runs `Tick` itself (tests, tools).
	void SetManualUpdate(bool manual) { ManualUpdate = manual; }
	bool IsInitialized() const { return Initialized; }

	//! One update round: pending data, then `Update` with the time since the last round.
	static void Tick(void* facade, void* userValue);

	// Data
	//! A data object over a stream and a decoder of the registered types; empty when either cannot
	//! be made or the sound has no frames.
	DataHandle CreateData(E_STREAM_TYPE streamType, const void* streamParam, E_DECODER_TYPE decoderType,
		const void* decoderParam, int group);
	//! Data over a file by name (stream type 1).
	static DataHandle LoadFileData(const char* fileName, E_DECODER_TYPE decoderType, int group);
	//! The data exists and is ready.
	bool IsDataReady(const DataHandle& data);
	//! Emitters made later on this data join `bank` when they play.
	void SetDataBank(const DataHandle& data, int bank);
	//! Configures bank 0 or 1; false for another index.
	bool SetBank(int bank, std::int32_t minimumPriority, std::int32_t maximumVoices, E_BANK_MODE mode);

	// Emitters
	//! A stopped emitter on the data; empty on failure. `reserved` is not used.
	EmitterHandle CreateEmitter(const DataHandle& data, std::int32_t priority, int reserved);
	//! Opens `each` readers of each ready data now, kept for its next plays, which then open no
	//! file when another sound's emitter is lent to them (see AurixEngineInternal); the count
	//! of data given readers. Each kept reader holds its file open until the data goes or is
	//! loaded again.
	int KeepReaders(const DataHandle* data, int count, int each);
	void Play(const EmitterHandle& emitter, bool loop, float fadeIn);
	void Stop(const EmitterHandle& emitter, float fadeOut);
	void Pause(const EmitterHandle& emitter, float fadeOut);
	void Resume(const EmitterHandle& emitter, float fadeIn);
	void SetVolume(const EmitterHandle& emitter, float volume, float fade);
	void SetPitch(const EmitterHandle& emitter, float pitch, float fade);
	//! Only EEP_RELATIVE is an integer parameter.
	void SetEmitterParameterInt(const EmitterHandle& emitter, E_EMITTER_PARAMETER index, std::int32_t value);
	//! EEP_MAX_DISTANCE to EEP_RESERVED; others are ignored.
	void SetEmitterParameterFloat(const EmitterHandle& emitter, E_EMITTER_PARAMETER index, float value);
	void SetEmitterPosition(const EmitterHandle& emitter, float x, float y, float z);
	void SetEmitterVelocity(const EmitterHandle& emitter, float x, float y, float z);
	//! EES_ERROR for no such emitter.
	E_EMITTER_STATE GetEmitterState(const EmitterHandle& emitter);
	//! True when the emitter is gone, stopped with no play pending, or its stop completed.
	bool IsDone(const EmitterHandle& emitter);
	//! The emitter still exists.
	bool IsValid(const EmitterHandle& emitter);

	// Groups (bit 1 << group of a mask for each group 0-31)
	//! Gain clamped to 0..1, reached over fade + 0.001 seconds.
	void SetGroupGain(std::uint32_t mask, float gain, float fade);
	//! The group's target gain; 0 for a group outside 0-31.
	float GetGroupGain(int group);
	void PauseGroups(std::uint32_t mask, float fade);
	void ResumeGroups(std::uint32_t mask, float fade);

	// Listener and global parameters, sent to the driver by the next update
	void SetListenerPosition(float x, float y, float z);
	void SetListenerOrientation(float forwardX, float forwardY, float forwardZ, float upX, float upY, float upZ);
	//! EGP_DOPPLER_FACTOR or EGP_SPEED_OF_SOUND; other indexes are ignored.
	void SetGlobalParameterFloat(E_GLOBAL_PARAMETER index, float value);
	//! EGP_DISTANCE_MODEL with an E_DISTANCE_MODEL; other indexes are ignored.
	void SetGlobalParameterInt(E_GLOBAL_PARAMETER index, std::int32_t value);

	// Interactive music (emitters of decoder type 4)
	//! Asks the emitter's music to change to a state at its next decode; false when the emitter
	//! plays no interactive music or the music has no such state.
	bool SetMusicState(const EmitterHandle& emitter, std::int32_t state);
	//! The same by the state's name.
	bool SetMusicState(const EmitterHandle& emitter, const char* name);

protected:
	AurixEngine() = default;

	static AurixEngineInternal* Internal;
	static AurixEngine* Instance;

private:

	UpdateThread* Thread = nullptr;
	double LastTime = 0.0;
	AurixMutex Mutex;
	bool ManualUpdate = false;
	bool Initialized = false;
};

} // namespace aurix

#endif
