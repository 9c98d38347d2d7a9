#ifndef GAME_ANIMATION_ANIMATIONREQUEST_H
#define GAME_ANIMATION_ANIMATIONREQUEST_H

#include <cstdint>

class Character;
struct AnimationRequest;

//! Called with the owner and a copy of the finished request; true when it started something new.
using AnimationEndCallback = bool (*)(Character* owner, AnimationRequest request);

//! What one animation layer is asked to play: a clip of the character's animation database with
//! how it plays. The fields keep this order; a new request clears reserved and done.
struct AnimationRequest
{
	static constexpr std::int32_t kNoClip = -1;
	//! In the upper record: the upper layer is released.
	static constexpr std::int32_t kReleased = -2;
	static constexpr std::int32_t kDefaultBlendMs = 125;

	bool loop = false;
	bool reserved = false;
	bool done = false;
	//! 7 and 9 move the character by its root bone each frame, 8 places it at the clip's end.
	std::int32_t rootMotionMode = 0;
	std::int32_t clip = kNoClip;
	std::int32_t blend = kDefaultBlendMs;
	float speed = 1.0f;
	std::int32_t animationId = -1;
	std::int32_t descriptionIndex = -1;
	//! None: the character's default end handler.
	AnimationEndCallback endCallback = nullptr;
};

#endif
