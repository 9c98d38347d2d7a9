/*
 * Runs an animation clock in ticks and turns it into the animation frame to paint. advance moves
 * the clock and notes in reachedEnd when it was clamped at the end, which isFinished reads later;
 * getFrame looks the clock up in the sheet, and draw paints the result.
 */
#include "Data/ASprite/SpriteAnimPlayer.h"

#include <cmath>

#include "Data/ASprite/ASprite.h"

void SpriteAnimPlayer::setAnim(int animation)
{
	if (animation == anim && anim >= 0)
		return;
	anim = animation;
	time = 0.0f;
	reachedEnd = false;
	loop = kLoopForever;
}

void SpriteAnimPlayer::setAnimLoop(int animation, std::int32_t loopWord)
{
	// setAnim may reset the loop word to kLoopForever, so the caller's value has to be written
	// after it.
	setAnim(animation);
	loop = loopWord;
}

void SpriteAnimPlayer::advance(float elapsedMs)
{
	if (sprite == nullptr || anim < 0)
		return;
	const float d = static_cast<float>(sprite->getAnimDuration(anim));
	float t = time + elapsedMs / kTickMs * speed;
	// An animation of no duration stays at its start rather than taking fmodf's NaN.
	if (d <= 0.0f || !std::isfinite(t))
	{
		time = 0.0f;
		return;
	}
	if (loop != 0)
	{
		if (t >= 0.0f)
			t = std::fmod(t, d);
		else
		{
			// Wraps backward play: with d = 10, t = -3 gives 7 directly, while t = -13 gives -3
			// and needs d added once more.
			t = std::fmod(d + t, d);
			if (t < 0.0f)
				t += d;
		}
	}
	time = t;
	// Held on the last tick the end stays reached; moving off it forgets it.
	if (time < d - 1.0f || speed <= 0.0f)
		reachedEnd = false;
	if (time >= d)
	{
		// With d = 10 the clock is held at 9; a later step of 0.2 ticks gives 9.2, which is
		// neither below 9 nor at 10, so reachedEnd survives.
		time = d - 1.0f;
		reachedEnd = speed > 0.0f;
	}
	if (time < 0.0f)
		time = 0.0f;
}

bool SpriteAnimPlayer::isFinished(float elapsedMs) const
{
	if (sprite == nullptr || anim < 0)
		return false;
	const float d = static_cast<float>(sprite->getAnimDuration(anim));
	if (d <= 1.0f)
		return false;
	const float t = time + elapsedMs / kTickMs * speed;
	return (speed < 0.0f && t <= 0.0f) || (speed > 0.0f && (t >= d || reachedEnd));
}

int SpriteAnimPlayer::getFrame() const
{
	if (sprite == nullptr || anim < 0)
		return -1;
	return sprite->getAnimDuration(anim) > 0 ? sprite->getAFrameAt(anim, static_cast<int>(time)) : 0;
}

void SpriteAnimPlayer::draw()
{
	const int i = getFrame();
	if (i >= 0)
		sprite->paintAFrame(anim, i, static_cast<int>(x), static_cast<int>(y), 0);
}
