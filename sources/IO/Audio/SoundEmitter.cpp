/*
 * Drives one engine emitter through its play states, turning milliseconds into engine seconds on
 * the way. Bind comes first and makes the emitter that the later calls act on. Stop only begins a
 * stop, which Update completes over several calls, while GetState ends the sound once the engine
 * reports it done. Both ways meet in finish, which sets the state and runs the callback. Without
 * an engine the calls change only the fields kept here.
 */
#include "IO/Audio/SoundEmitter.h"

#include "aurix/engine/EmitterObj.h"
#include "aurix/ios/AurixIphone.h"

namespace
{
constexpr int kStopUpdates = 3;
constexpr float kMaxDistance = 4500.0f;
constexpr float kReferenceDistance = 100.0f;

aurix::AurixIphone* engine()
{
	return aurix::AurixIphone::getInstance();
}
} // namespace

SoundEmitter::~SoundEmitter()
{
	dataHandle = aurix::DataHandle();
	emitterHandle = aurix::EmitterHandle();
}

void SoundEmitter::Bind(const aurix::DataHandle& data, const char* soundName)
{
	// Emitters are reused, so what an earlier sound left is cleared here; volume and interruptible
	// stay, and are set by Play and by the owner.
	state = ESES_FINISHED;
	loop = false;
	reserved[0] = reserved[1] = reserved[2] = 0.0f;
	onDone = nullptr;
	stopCountdown = 0;
	name = soundName;
	dataHandle = data;
	aurix::AurixIphone* e = engine();
	if (!e)
	{
		emitterHandle = aurix::EmitterHandle();
		return;
	}
	emitterHandle = e->CreateEmitter(data, 0, 0);
	e->SetEmitterParameterInt(emitterHandle, aurix::EEP_RELATIVE, 1);
	e->SetEmitterParameterFloat(emitterHandle, aurix::EEP_MAX_DISTANCE, kMaxDistance);
	e->SetEmitterParameterFloat(emitterHandle, aurix::EEP_REFERENCE_DISTANCE, kReferenceDistance);
	e->SetEmitterParameterFloat(emitterHandle, aurix::EEP_ROLLOFF, 1.0f);
	e->SetEmitterPosition(emitterHandle, 0.0f, 0.0f, 0.0f);
}

void SoundEmitter::Play(bool loopIt, float volumeFactor, float fadeInMs)
{
	if (state == ESES_STOPPING)
	{
		state = ESES_STOPPING_TO_REPLAY;
		return;
	}
	loop = loopIt;
	volume = volumeFactor;
	if (aurix::AurixIphone* e = engine())
	{
		e->SetVolume(emitterHandle, volume, 0.0f);
		e->Play(emitterHandle, loop, fadeInMs / 1000.0f);
	}
	state = ESES_PLAYING;
}

void SoundEmitter::Stop(float fadeOutMs)
{
	stopCountdown = kStopUpdates;
	if (aurix::AurixIphone* e = engine())
		e->Stop(emitterHandle, fadeOutMs / 1000.0f);
	state = ESES_STOPPING;
}

void SoundEmitter::Pause()
{
	if (aurix::AurixIphone* e = engine())
		e->Pause(emitterHandle, 0.0f);
	state = ESES_PAUSED;
}

void SoundEmitter::Resume()
{
	if (aurix::AurixIphone* e = engine())
		e->Resume(emitterHandle, 0.0f);
	state = ESES_PLAYING;
}

void SoundEmitter::SetPosition(const float* position)
{
	aurix::AurixIphone* e = engine();
	if (!e || !position)
		return;
	// Bind made the emitter listener-relative; unless this is switched off, the coordinates would
	// be read as an offset from the listener.
	e->SetEmitterParameterInt(emitterHandle, aurix::EEP_RELATIVE, 0);
	e->SetEmitterPosition(emitterHandle, position[0], position[1], position[2]);
}

void SoundEmitter::Update(float)
{
	if (state != ESES_STOPPING && state != ESES_STOPPING_TO_REPLAY)
		return;
	aurix::AurixIphone* e = engine();
	const bool complete = !e || e->IsDone(emitterHandle) || e->GetEmitterState(emitterHandle) == aurix::EES_STOPPED;
	if (!complete)
		return;
	// Counts only updates that find the engine stopped: Stop sets 3, two such calls leave 2 and 1,
	// and the third reaches 0 and goes on to finish.
	if (--stopCountdown > 0)
		return;
	// Read before finish, which overwrites the state with ESES_FINISHED.
	const bool replay = state == ESES_STOPPING_TO_REPLAY;
	finish();
	if (replay)
		Play(loop, volume, 0.0f);
}

void SoundEmitter::SetVolume(float volumeFactor)
{
	volume = volumeFactor;
	if (aurix::AurixIphone* e = engine())
		e->SetVolume(emitterHandle, volume, 0.0f);
}

void SoundEmitter::SetPitch(float pitch)
{
	if (aurix::AurixIphone* e = engine())
		e->SetPitch(emitterHandle, pitch, 0.0f);
}

void SoundEmitter::SetVelocity(const float* velocity)
{
	aurix::AurixIphone* e = engine();
	if (e && velocity)
		e->SetEmitterVelocity(emitterHandle, velocity[0], velocity[1], velocity[2]);
}

int SoundEmitter::GetState()
{
	aurix::AurixIphone* e = engine();
	if (!e || e->IsDone(emitterHandle))
		finish();
	return state;
}

void SoundEmitter::Reset()
{
	if (aurix::AurixIphone* e = engine())
		e->Stop(emitterHandle, 0.0f);
	// The callback and the state stay as they are until the next Bind.
	dataHandle = aurix::DataHandle();
	emitterHandle = aurix::EmitterHandle();
}

void SoundEmitter::finish()
{
	state = ESES_FINISHED;
	if (onDone)
		onDone();
}
