#ifndef AURIX_ENGINE_EMITTEROBJ_H
#define AURIX_ENGINE_EMITTEROBJ_H

#include <cstdint>

#include "aurix/core/AurixAllocator.h"
#include "aurix/core/PcmFormat.h"
#include "aurix/driver/SpatialGains.h"
#include "aurix/engine/AurixFade.h"
#include "aurix/engine/EngineCodes.h"
#include "aurix/engine/Handlable.h"

namespace aurix
{

class DataObj;
class DecoderCursorInterface;
class DriverSourceInterface;

//! Requested states of an emitter (the voice's own states are E_SOURCE_STATE).
enum E_EMITTER_REQUEST
{
	EER_ERROR = -1,
	EER_NONE = 0,
	EER_PLAY = 1,
	EER_PAUSE = 2,
	EER_STOP = 3
};

//! One playing instance of a sound: owns a driver voice and a decoder cursor on its data object,
//! turns requests (made on any thread) into fades, and on the update thread turns fades and
//! requests into voice operations and keeps the voice fed with 0.2-second decoded blocks.
//! Every operation takes the emitter's mutex; none takes the bank mutex.
class EmitterObj : public Handlable
{
public:
	//! Owns the voice's use and the cursor (both released by the engine core).
	EmitterObj(DataObj* data, std::int32_t priority, DriverSourceInterface* voice, DecoderCursorInterface* cursor);
	//! Frees the decode buffers unless the cursor hands out pointers.
	~EmitterObj() override;

	EmitterObj(const EmitterObj&) = delete;
	EmitterObj& operator=(const EmitterObj&) = delete;

	//! `bufferCount` buffers of `bufferSize` bytes (null entries when the cursor hands out
	//! pointers); stops at the first allocation failure; with none the emitter is failed.
	void AllocateBuffers(std::int32_t bufferCount, std::int32_t bufferSize);

	//! Makes an idle emitter ready to be reused for its data: the cursor rewound, the voice reset;
	//! false when it cannot be (failed, referenced, or its voice will not go idle).
	bool Park();
	//! Starts a parked emitter over, as the constructor leaves a new one (buffers kept).
	void Reuse(std::int32_t priority);
	//! True when a parked emitter can play another sound read by `cursor`: the same channels,
	//! rate and sample size (the voice and the buffers were made for them) and the same kind of
	//! buffers (blocks of ours, or pointers into the stream).
	bool CanLendTo(const DecoderCursorInterface* cursor) const;
	//! Gives a parked emitter to another sound that `CanLendTo` allows: it reads `cursor` from
	//! now on and starts over as a new one would. Answers the cursor it read, for the caller to
	//! destroy through the decoder and stream that made it.
	DecoderCursorInterface* Lend(DataObj* data, DecoderCursorInterface* cursor, std::int32_t priority);

	//! One round of the update thread.
	void Update(float dt);

	//! Requests; the bank work of play and stop is the core's, before these are called.
	void RequestPlay(bool loop, float fadeIn);
	void RequestStop(float fade);
	void RequestPause(float fade);
	void RequestResume(float fade);
	void SetVolume(float volume, float fade);
	void SetPitch(float pitch, float fade);
	void SetParameterInt(int index, std::int32_t value);
	void SetParameterFloat(int index, float value);
	void SetPosition(const AurixVec3& position);
	void SetVelocity(const AurixVec3& velocity);
	void SetDirection(const AurixVec3& direction);
	void SetGroupGain(float gain);

	E_EMITTER_STATE GetState();
	//! Stopped with no play pending, or its stop completed.
	bool IsDone();
	//! The loop flag of the last play request.
	bool IsLooping();
	//! Playing or asked to play (the banks keep only those).
	bool IsPlayingOrRequested();
	//! Idle and unreferenced, failed, or its voice in error: the update destroys it.
	bool IsCollectable();

	std::int32_t GetPriority() const { return Priority; }
	std::int32_t GetGroup() const { return Group; }
	std::int32_t GetBank() const { return Bank; }
	DataObj* GetData() const { return Data; }
	DriverSourceInterface* GetVoice() const { return Voice; }
	DecoderCursorInterface* GetCursor() const { return Cursor; }
	bool IsFailed() const { return Failed; }
	//! The voice buffer count it was made with (-1: the driver's own count).
	std::int32_t GetVoiceBuffersAsked() const { return VoiceBuffersAsked; }
	void SetVoiceBuffersAsked(std::int32_t count) { VoiceBuffersAsked = count; }
	//! The state fade, for inspection.
	AurixFade GetStateFade();

private:
	friend class BankTable;

	void resetPlayState(std::int32_t priority);
	void applyChangedParameters();
	void feedVoice();
	void applyRequest();

	std::int32_t Group = 0;
	std::int32_t Priority = 0;
	std::int32_t Bank = 0;
	bool InBank = false;          // under the bank mutex only
	float AppliedGain = 1.0f;
	float Gain = 1.0f;
	float Volume = 1.0f;
	float GroupGain = 1.0f;
	AurixFade VolumeFade;
	AurixFade StateFade;
	float AppliedPitch = 1.0f;
	float Pitch = 1.0f;
	AurixFade PitchFade;
	bool AppliedLoop = false;
	bool RequestedLoop = false;
	std::int32_t SourceState = 0;
	std::int32_t RequestedState = EER_NONE;
	bool Restart = false;
	AurixVec3 Position, Direction, Velocity;
	union Parameter { std::int32_t i; float f; };
	Parameter Parameters[EEP_COUNT];
	bool ParameterChanged[EEP_COUNT];
	bool PositionChanged = true, VelocityChanged = true, DirectionChanged = true;
	AurixVector<void*> Buffers;
	std::int32_t NextBuffer = 0;
	std::int32_t BufferCount = 0;
	std::int32_t BufferSize = 0;
	DriverSourceInterface* Voice;
	DecoderCursorInterface* Cursor;
	DataObj* Data;
	PcmFormat Format;
	bool Failed = false;
	std::int32_t VoiceBuffersAsked = -1;
	bool PointerBuffers = false;  // the buffers are pointers into the stream, not blocks of ours
};

} // namespace aurix

#endif
