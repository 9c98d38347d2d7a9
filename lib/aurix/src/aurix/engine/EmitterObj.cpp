/*
 * Turns play, stop, pause and parameter requests into calls on a driver voice, and feeds that
 * voice with decoded data. The request methods only record the wanted state and start fades under
 * the mutex; Update, called repeatedly with the elapsed time, advances the fades, sets gain and
 * pitch, queues a buffer and then applies the request. SourceState holds what the voice last
 * reported, RequestedState what the caller wants. A finished emitter can be parked and then reused
 * for the same sound, or lent to another of the same format. AllocateBuffers has to run before the
 * first Update.
 */
#include "aurix/engine/EmitterObj.h"

#include <cfloat>

#include "aurix/decoder/DecoderInterface.h"
#include "aurix/driver/DriverSourceInterface.h"
#include "aurix/engine/DataObj.h"

namespace aurix
{

EmitterObj::EmitterObj(DataObj* data, std::int32_t priority, DriverSourceInterface* voice, DecoderCursorInterface* cursor)
	: Voice(voice), Cursor(cursor), Data(data), Format(cursor->GetFormat())
{
	resetPlayState(priority);
}

// Brings the play state back to that of a new emitter; the caller holds the mutex, except during
// construction. Buffers and the Failed flag stay as they are. The group gain returns to 1 and has
// to be set again by SetGroupGain.
void EmitterObj::resetPlayState(std::int32_t priority)
{
	Group = Data->GetGroup();
	Priority = priority;
	Bank = Data->GetBank();
	InBank = false;
	AppliedGain = Gain = Volume = GroupGain = 1.0f;
	VolumeFade = StateFade = PitchFade = AurixFade();
	AppliedPitch = Pitch = 1.0f;
	AppliedLoop = RequestedLoop = false;
	SourceState = 0;
	RequestedState = EER_NONE;
	Restart = false;
	Position = Direction = Velocity = AurixVec3();
	const float defaults[EEP_COUNT] = {0.0f, FLT_MAX, 1.0f, 1.0f, 360.0f, 360.0f, 0.0f, 0.0f};
	for (int i = 0; i < EEP_COUNT; ++i)
	{
		Parameters[i].f = defaults[i];
		// Marked as changed so that the next Update of a mono sound sends each value, replacing
		// what the voice kept from an earlier play.
		ParameterChanged[i] = true;
	}
	Parameters[EEP_RELATIVE].i = 0;
	PositionChanged = VelocityChanged = DirectionChanged = true;
	NextBuffer = 0;
}

bool EmitterObj::Park()
{
	AurixLock lock(Mutex);
	if (Failed || SourceState == ESS_INVALID || RefCount != 0)
		return false;
	// Back to the start with an idle voice, as a new emitter finds them.
	Cursor->SetLoop(false);
	Cursor->Rewind();
	Voice->Recycle();
	return Voice->GetState() == ESS_INITIAL;
}

void EmitterObj::Reuse(std::int32_t priority)
{
	AurixLock lock(Mutex);
	resetPlayState(priority);
}

// The voice and buffers stay when an emitter is lent, so the new cursor must match the format and
// the kind of buffers, owned or pointed to.
bool EmitterObj::CanLendTo(const DecoderCursorInterface* cursor) const
{
	const PcmFormat format = cursor->GetFormat();
	return format.channels == Format.channels && format.sampleRate == Format.sampleRate &&
		   format.bitsPerSample == Format.bitsPerSample && (cursor->SupportsPointer() != 0) == PointerBuffers;
}

// Returns the old cursor, which is not destroyed here and passes to the caller.
DecoderCursorInterface* EmitterObj::Lend(DataObj* data, DecoderCursorInterface* cursor, std::int32_t priority)
{
	AurixLock lock(Mutex);
	DecoderCursorInterface* previous = Cursor;
	Cursor = cursor;
	// Has to come before resetPlayState, which takes the group and bank from Data.
	Data = data;
	Format = cursor->GetFormat();
	resetPlayState(priority);
	return previous;
}

EmitterObj::~EmitterObj()
{
	// The cursor may be gone already; the buffers know by themselves whether they are ours.
	if (!PointerBuffers)
		for (void* buffer : Buffers)
			AurixFreeBuffer(buffer);
}

// Pointer buffers are null slots, filled in by the cursor during decoding. If four buffers are
// asked for and the third allocation fails, the emitter works with two; only zero marks it as
// failed, and Update then returns before feedVoice could divide by a count of zero.
void EmitterObj::AllocateBuffers(std::int32_t bufferCount, std::int32_t bufferSize)
{
	AurixLock lock(Mutex);
	BufferSize = bufferSize;
	const bool pointers = Cursor->SupportsPointer() != 0;
	PointerBuffers = pointers;
	for (std::int32_t i = 0; i < bufferCount; ++i)
	{
		void* buffer = pointers ? nullptr : AurixAllocBuffer((std::size_t)bufferSize);
		if (!pointers && !buffer)
			break;
		Buffers.push_back(buffer);
	}
	BufferCount = (std::int32_t)Buffers.size();
	Failed = BufferCount == 0;
}

void EmitterObj::applyChangedParameters()
{
	for (int i = 0; i < EEP_RESERVED; ++i)
		if (ParameterChanged[i])
		{
			Voice->SetSourceParameter(i, &Parameters[i]);
			ParameterChanged[i] = false;
		}
	// Parameter 7 is kept for the game only.
	ParameterChanged[EEP_RESERVED] = false;
	if (PositionChanged)
		Voice->SetSourceParameter(8, &Position);
	if (VelocityChanged)
		Voice->SetSourceParameter(9, &Velocity);
	if (DirectionChanged)
		Voice->SetSourceParameter(10, &Direction);
	PositionChanged = VelocityChanged = DirectionChanged = false;
}

// Queues one buffer at most per Update.
void EmitterObj::feedVoice()
{
	if (SourceState == ESS_INVALID || !Voice->NeedsData() || !Cursor->HasData())
		return;
	void* buffer = BufferCount > 0 ? Buffers[NextBuffer] : nullptr;
	if (!buffer && !Cursor->SupportsPointer())
	{
		RequestedState = EER_ERROR;
		return;
	}
	// A cursor that supports pointers may redirect the local pointer to its own data; the slot in
	// Buffers is unchanged.
	std::int32_t bytes = Cursor->DecodeInPlace(&buffer, BufferSize);
	if (bytes > 0 && buffer)
		Voice->SubmitBuffer(buffer, bytes);
	// With three buffers the slots go 0, 1, 2, 0.
	NextBuffer = (NextBuffer + 1) % BufferCount;
}

// Moves the voice towards the requested state. Both states are compared as plain numbers, so the
// matching values of the two enums must stay equal.
void EmitterObj::applyRequest()
{
	if (SourceState == RequestedState)
		return;
	switch (RequestedState)
	{
	case EER_PLAY:
		Voice->Play();
		SourceState = Voice->GetState();
		break;
	case EER_PAUSE:
		// Advance marks a fade done one update after its time is up. A fade of 0.5 s with steps of
		// 0.25 s reaches gain 0 in the second Update, and the voice pauses in the third, when it
		// is already silent.
		if (!StateFade.done)
			break;
		Voice->SetGain(0.0f);
		Voice->Pause();
		SourceState = Voice->GetState();
		break;
	case EER_STOP:
		// A voice that never started has nothing to stop, so the request is simply dropped.
		if (SourceState == ESS_INITIAL)
		{
			RequestedState = EER_NONE;
			break;
		}
		if (!StateFade.done)
			break;
		Voice->Stop();
		SourceState = Voice->GetState();
		// Recorded as stopped so that it agrees with the request, which is what IsCollectable
		// looks for.
		if (SourceState == ESS_INITIAL)
			SourceState = ESS_STOPPED;
		Restart = true;
		break;
	case EER_NONE:
		RequestedState = SourceState;
		break;
	default:
		SourceState = RequestedState = EER_ERROR;
		break;
	}
}

void EmitterObj::Update(float dt)
{
	AurixLock lock(Mutex);
	if (Failed)
		return;
	if (Restart)
	{
		Restart = false;
		Cursor->Rewind();
		if (Voice->GetState() != ESS_INITIAL)
		{
			Voice->Reset();
			SourceState = Voice->GetState();
			// The request still stands: the next Update feeds the voice from the rewound cursor
			// and plays it again.
			return;
		}
	}
	if (RequestedLoop != AppliedLoop)
	{
		Cursor->SetLoop(RequestedLoop);
		AppliedLoop = RequestedLoop;
	}
	// Two-channel sounds are never positioned.
	if (Format.channels == 1)
		applyChangedParameters();

	VolumeFade.Advance(dt);
	StateFade.Advance(dt);
	// A group gain of 0.5, a fade-in halfway at 0.5 and a volume of 0.8 give 0.2.
	Gain = GroupGain * StateFade.Value() * VolumeFade.Value();
	// Checked against the voice's own gain because applyRequest sets that to 0 on a pause, without
	// touching Gain.
	if (Gain != Voice->GetGain())
		Voice->SetGain(Gain);
	AppliedGain = Gain;
	PitchFade.Advance(dt);
	Pitch = PitchFade.Value();
	if (Pitch != Voice->GetPitch())
		Voice->SetPitch(Pitch);
	AppliedPitch = Pitch;

	SourceState = Voice->GetState();
	// If the voice stopped while the cursor still has data, a play request is left standing, so
	// the steps below can feed the voice and start it again.
	if (SourceState == ESS_STOPPED && RequestedState != EER_STOP && !Cursor->HasData())
	{
		// The sound ran out: the next play starts from its beginning.
		RequestedState = EER_STOP;
		Restart = true;
	}
	// Feeding comes first so that Play can find a buffer already queued.
	feedVoice();
	applyRequest();
}

void EmitterObj::RequestPlay(bool loop, float fadeIn)
{
	AurixLock lock(Mutex);
	// A second play starts the sound over. One whose voice has paused goes on from where it was.
	if (SourceState == ESS_PLAYING || RequestedState == EER_PLAY)
		Restart = true;
	// Playing during a pause fade that has fallen to 0.4 rises from 0.4, which avoids a jump;
	// otherwise the fade begins at silence.
	float start = RequestedState == EER_PAUSE ? StateFade.Value() : 0.0f;
	StateFade.start = start;
	StateFade.target = 1.0f;
	StateFade.elapsed = 0.0f;
	StateFade.duration = fadeIn;
	StateFade.done = false;
	RequestedState = EER_PLAY;
	RequestedLoop = loop;
}

bool EmitterObj::IsLooping()
{
	AurixLock lock(Mutex);
	return RequestedLoop;
}

void EmitterObj::RequestStop(float fade)
{
	AurixLock lock(Mutex);
	if (SourceState != ESS_PLAYING)
	{
		RequestedState = EER_STOP;
		// Nothing is sounding, so the fade is closed at once and the next Update need not wait for
		// it.
		StateFade.Finish(1.0f);
		return;
	}
	if (RequestedState == EER_STOP)
	{
		// A later, shorter stop wins; a longer one does not stretch the fade already running.
		if (fade < StateFade.Remaining())
			StateFade.StartFrom(0.0f, fade);
		return;
	}
	RequestedState = EER_STOP;
	StateFade.StartFrom(0.0f, fade);
}

void EmitterObj::RequestPause(float fade)
{
	AurixLock lock(Mutex);
	// A pause never overrides a stop; it can only shorten the fade already running.
	if (RequestedState == EER_PAUSE || RequestedState == EER_STOP)
	{
		if (fade < StateFade.Remaining())
			StateFade.StartFrom(0.0f, fade);
		return;
	}
	if (RequestedState != EER_PLAY)
		return;
	RequestedState = EER_PAUSE;
	if (SourceState == ESS_PLAYING)
		StateFade.StartFrom(0.0f, fade);
	else
		StateFade.Finish(1.0f);
}

void EmitterObj::RequestResume(float fade)
{
	AurixLock lock(Mutex);
	// Resuming does not rewind, and a requested stop cannot be taken back this way.
	if (RequestedState == EER_PAUSE || (SourceState == ESS_PAUSED && RequestedState != EER_STOP))
	{
		RequestedState = EER_PLAY;
		StateFade.StartFrom(1.0f, fade);
	}
}

void EmitterObj::SetVolume(float volume, float fade)
{
	AurixLock lock(Mutex);
	Volume = volume;
	// Runs apart from StateFade, so a volume change and a fade-in or stop can overlap; Update
	// multiplies them.
	VolumeFade.StartFrom(volume, fade);
}

void EmitterObj::SetPitch(float pitch, float fade)
{
	AurixLock lock(Mutex);
	PitchFade.StartFrom(pitch, fade);
}

void EmitterObj::SetParameterInt(int index, std::int32_t value)
{
	if (index != EEP_RELATIVE)
		return;
	AurixLock lock(Mutex);
	Parameters[index].i = value;
	ParameterChanged[index] = true;
}

void EmitterObj::SetParameterFloat(int index, float value)
{
	// EEP_RELATIVE is left out because it is held as an integer. EEP_RESERVED is stored, but
	// Update does not send it to the voice.
	if (index < EEP_MAX_DISTANCE || index > EEP_RESERVED)
		return;
	AurixLock lock(Mutex);
	Parameters[index].f = value;
	ParameterChanged[index] = true;
}

void EmitterObj::SetPosition(const AurixVec3& position)
{
	AurixLock lock(Mutex);
	Position = position;
	PositionChanged = true;
}

void EmitterObj::SetVelocity(const AurixVec3& velocity)
{
	AurixLock lock(Mutex);
	Velocity = velocity;
	VelocityChanged = true;
}

void EmitterObj::SetDirection(const AurixVec3& direction)
{
	AurixLock lock(Mutex);
	Direction = direction;
	DirectionChanged = true;
}

void EmitterObj::SetGroupGain(float gain)
{
	AurixLock lock(Mutex);
	GroupGain = gain;
}

AurixFade EmitterObj::GetStateFade()
{
	AurixLock lock(Mutex);
	return StateFade;
}

// Combines request, voice and fade. Even a play without a fade reads as fading in until an Update
// marks the fade done.
E_EMITTER_STATE EmitterObj::GetState()
{
	AurixLock lock(Mutex);
	if (Failed || RequestedState == EER_ERROR || SourceState == ESS_INVALID)
		return EES_ERROR;
	switch (RequestedState)
	{
	case EER_PLAY:
		return StateFade.done ? EES_PLAYING : EES_FADING_IN;
	case EER_PAUSE:
		return SourceState == ESS_PAUSED || StateFade.done ? EES_PAUSED : EES_FADING_OUT;
	case EER_STOP:
		return SourceState == ESS_PLAYING && !StateFade.done ? EES_FADING_OUT : EES_STOPPED;
	default:
		if (SourceState == ESS_PLAYING)
			return EES_PLAYING;
		return SourceState == ESS_PAUSED ? EES_PAUSED : EES_STOPPED;
	}
}

bool EmitterObj::IsDone()
{
	AurixLock lock(Mutex);
	if (Failed || SourceState == ESS_INVALID || RequestedState == EER_ERROR)
		return true;
	bool stopped = SourceState == ESS_INITIAL || SourceState == ESS_STOPPED;
	return stopped && (RequestedState == EER_NONE || RequestedState == EER_STOP);
}

bool EmitterObj::IsPlayingOrRequested()
{
	AurixLock lock(Mutex);
	return SourceState == ESS_PLAYING || RequestedState == EER_PLAY;
}

// Stricter than IsDone: voice and request must agree that the play is over, and no handle may
// refer to the emitter. Failure or an invalid voice skips both conditions.
bool EmitterObj::IsCollectable()
{
	AurixLock lock(Mutex);
	if (Failed || SourceState == ESS_INVALID)
		return true;
	bool idle = (SourceState == ESS_INITIAL && RequestedState == EER_NONE)
		|| (SourceState == ESS_STOPPED && RequestedState == EER_STOP);
	return idle && RefCount == 0;
}

} // namespace aurix
