#ifndef DATA_ASPRITE_SPRITEANIMPLAYER_H
#define DATA_ASPRITE_SPRITEANIMPLAYER_H

#include <cstdint>

class ASprite;

//! Plays one animation of a sprite sheet at a position: its clock in ticks (one tick is 50 ms at
//! speed 1), advanced at a signed speed, looping or clamped at the ends, and the animation frame
//! it points at drawn. The sheet is not owned. Main thread only.
class SpriteAnimPlayer
{
public:
	//! What setAnim gives the loop word: it loops.
	static constexpr std::int32_t kLoopForever = 0x00FFFFFF;
	static constexpr float kTickMs = 50.0f;

	SpriteAnimPlayer() = default;
	virtual ~SpriteAnimPlayer() { sprite = nullptr; }

	void setSprite(ASprite* sheet) { sprite = sheet; }
	ASprite* getSprite() const { return sprite; }
	void setPosition(float px, float py, float pz)
	{
		x = px;
		y = py;
		z = pz;
	}
	void rewind()
	{
		time = 0.0f;
		reachedEnd = false;
	}
	//! A new animation starts at time 0 and loops; the one already playing goes on unchanged.
	void setAnim(int animation);
	//! As setAnim, then the loop word is set in every case.
	void setAnimLoop(int animation, std::int32_t loopWord);
	void setSpeed(float value) { speed = value; }
	float getSpeed() const { return speed; }
	void setTime(float ticks)
	{
		time = ticks;
		reachedEnd = false;
	}
	float getTime() const { return time; }
	int getAnim() const { return anim; }
	std::int32_t getLoop() const { return loop; }

	//! Moves the clock by the elapsed milliseconds at the speed; loops or clamps to [0, d - 1].
	void advance(float elapsedMs);
	virtual void update(int elapsedMs) { advance(static_cast<float>(elapsedMs)); }
	//! Whether advancing by the elapsed time would reach the end, or an advance played a
	//! non-looping animation forwards to its end already (held on its last tick, steps shorter
	//! than a tick would otherwise never get there); an animation of one tick or less and speed 0
	//! never finish.
	bool isFinished(float elapsedMs) const;
	//! The animation frame at the clock (the first of an animation without duration); -1 without
	//! a sheet or an animation.
	int getFrame() const;
	//! Draws the animation frame at the clock.
	void draw();

	float x = 0.0f;
	float y = 0.0f;
	float z = 0.0f;

private:
	int anim = -1;
	float time = 0.0f;
	std::int32_t loop = 0;
	float speed = 1.0f;
	bool reachedEnd = false; // a forward advance clamped at the end
	ASprite* sprite = nullptr;
};

#endif
