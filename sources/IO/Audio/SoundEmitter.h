#ifndef IO_AUDIO_SOUNDEMITTER_H
#define IO_AUDIO_SOUNDEMITTER_H

#include "aurix/engine/Handle.h"

//! One managed playing instance of a sound: an engine data handle and an emitter made on it, with
//! the loop flag, volume and play state the sound manager needs. Times are milliseconds here and
//! seconds in the engine. An emitter on an empty data handle does not exist in the engine: every
//! operation on it is ignored and its state is finished.
class SoundEmitter
{
public:
	//! Play states.
	enum E_SOUND_EMITTER_STATE
	{
		ESES_PLAYING = 0,
		ESES_PAUSED = 1,
		ESES_STOPPING = 2,
		ESES_STOPPING_TO_REPLAY = 3,  //!< a play came during a stop: it plays when the stop completes
		ESES_FINISHED = 4
	};

	//! Completion callback: a plain function without arguments.
	using DoneCallback = void (*)();

	//! Unbound: both handles empty, no name.
	SoundEmitter() = default;
	//! Drops both handles.
	virtual ~SoundEmitter();

	SoundEmitter(const SoundEmitter&) = delete;
	SoundEmitter& operator=(const SoundEmitter&) = delete;

	//! Binds the data and a new emitter on it (listener-relative at the origin, heard up to 4500
	//! units, full within 100); finished, not looping, no callback. The name is not owned.
	void Bind(const aurix::DataHandle& data, const char* soundName);

	//! Plays with the volume and a fade-in; during a stop only marks it to play again afterwards
	//! (with the loop flag and volume stored before).
	virtual void Play(bool loopIt, float volumeFactor, float fadeInMs);
	//! Stops with a fade; the stop completes after the engine reports it three updates in a row.
	virtual void Stop(float fadeOutMs);
	virtual void Pause();
	virtual void Resume();
	//! Moves the emitter to world coordinates (three floats).
	virtual void SetPosition(const float* position);
	//! Completes a stop (states 2 and 3); from 3 it plays again. `dt` is not used.
	virtual void Update(float dt);
	virtual void SetVolume(float volumeFactor);
	virtual void SetPitch(float pitch);
	//! Three floats, for the Doppler shift.
	virtual void SetVelocity(const float* velocity);

	//! The state; finished (calling `onDone` each time) whenever the engine reports the emitter done.
	int GetState();
	//! Stops at once and drops both handles (before the emitter goes back to a pool).
	void Reset();

	bool IsBound() const { return !emitterHandle.IsEmpty(); }

	aurix::DataHandle dataHandle;
	aurix::EmitterHandle emitterHandle;
	bool loop = false;
	bool interruptible = false;
	float volume = 1.0f;
	int state = ESES_FINISHED;
	int stopCountdown = 0;
	float reserved[3] = {0.0f, 0.0f, 0.0f};
	const char* name = nullptr;
	DoneCallback onDone = nullptr;

private:
	void finish();
};

#endif
