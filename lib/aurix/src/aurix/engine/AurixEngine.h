#ifndef AURIX_ENGINE_AURIXENGINE_H
#define AURIX_ENGINE_AURIXENGINE_H

#include <cstdint>

#include "aurix/core/AurixMutex.h"
#include "aurix/core/AurixObject.h"
#include "aurix/engine/Handle.h"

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
	DataHandle CreateData(int streamType, const void* streamParam, int decoderType, const void* decoderParam, int group);
	//! Data over a file by name (stream type 1).
	static DataHandle LoadFileData(const char* fileName, int decoderType, int group);
	//! The data exists and is ready.
	bool IsDataReady(const DataHandle& data);
	//! Emitters made later on this data join `bank` when they play.
	void SetDataBank(const DataHandle& data, int bank);
	//! Configures bank 0 or 1; false for another index.
	bool SetBank(int bank, std::int32_t minimumPriority, std::int32_t maximumVoices, std::int32_t mode);

	// Emitters
	//! A stopped emitter on the data; empty on failure. `reserved` is not used.
	EmitterHandle CreateEmitter(const DataHandle& data, std::int32_t priority, int reserved);
	void Play(const EmitterHandle& emitter, bool loop, float fadeIn);
	void Stop(const EmitterHandle& emitter, float fadeOut);
	void Pause(const EmitterHandle& emitter, float fadeOut);
	void Resume(const EmitterHandle& emitter, float fadeIn);
	void SetVolume(const EmitterHandle& emitter, float volume, float fade);
	void SetPitch(const EmitterHandle& emitter, float pitch, float fade);
	//! Only index 0 (listener-relative) is an integer parameter.
	void SetEmitterParameterInt(const EmitterHandle& emitter, int index, std::int32_t value);
	//! Indexes 1-7; others are ignored.
	void SetEmitterParameterFloat(const EmitterHandle& emitter, int index, float value);
	void SetEmitterPosition(const EmitterHandle& emitter, float x, float y, float z);
	void SetEmitterVelocity(const EmitterHandle& emitter, float x, float y, float z);
	//! 1 playing, 17 fading in, 33 fading out, 2 paused, 4 stopped, 0 error or no such emitter.
	int GetEmitterState(const EmitterHandle& emitter);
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
	//! 0 Doppler factor, 1 speed of sound; other indexes are ignored.
	void SetGlobalParameterFloat(int index, float value);
	//! 2 distance model; other indexes are ignored.
	void SetGlobalParameterInt(int index, std::int32_t value);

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
