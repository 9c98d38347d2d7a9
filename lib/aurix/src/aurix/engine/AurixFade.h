#ifndef AURIX_ENGINE_AURIXFADE_H
#define AURIX_ENGINE_AURIXFADE_H

namespace aurix
{

//! A linear fade in seconds: the master gain, the group gains and an emitter's volume, state and
//! pitch all move this way.
struct AurixFade
{
	float start = 0.0f;
	float target = 1.0f;
	float elapsed = 0.0f;
	float duration = 0.0f;
	bool done = true;

	//! The target once the time is up, else the point between start and target.
	float Value() const
	{
		if (elapsed >= duration)
			return target;
		if (duration <= 0.0f)
			return start;
		return start + (target - start) * elapsed / duration;
	}

	//! Adds dt while time is left; an update after the end marks the fade done.
	void Advance(float dt)
	{
		if (elapsed < duration)
			elapsed += dt;
		else
			done = true;
	}

	//! A new fade from the present value.
	void StartFrom(float newTarget, float seconds)
	{
		start = Value();
		target = newTarget;
		elapsed = 0.0f;
		duration = seconds;
		done = false;
	}

	//! Ends at once on `value`.
	void Finish(float value)
	{
		start = value;
		target = value;
		elapsed = 0.0f;
		duration = 0.0f;
		done = true;
	}

	float Remaining() const { return duration - elapsed; }
};

} // namespace aurix

#endif
