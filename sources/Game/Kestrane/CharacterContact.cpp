/*
 * Handles a character's contact with obstacles and points, and times the flash phase and the bump
 * voice against the system clock.
 */
#include "Game/Kestrane/Character.h"

#include "Game/Kestrane/CharacterRecords.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/os/Timer.h"

namespace charactercontact
{
constexpr std::int32_t kFlashWindowMs = 300;
constexpr std::int32_t kFlashOffMs = 150;
constexpr std::int32_t kBumpVoiceGapMs = 2000;
constexpr int kBumpVoice = 11;

std::int32_t clockNow()
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime());
}
} // namespace charactercontact

// Off for the first 150 ms, then on up to 300 ms. With a start of 1000 it is on from 1150 to 1300;
// a call at 1301 starts a new phase and answers false. A clock behind the start also restarts it.
bool Character::isFlashPhaseOn()
{
	using namespace charactercontact;
	const std::int32_t at = clockNow();
	if (at - flashPhaseStart > kFlashWindowMs || at < flashPhaseStart)
	{
		flashPhaseStart = at;
		return false;
	}
	return at - flashPhaseStart >= kFlashOffMs;
}

// normal is a copy because startClimb takes a changeable reference; the caller's vector stays as
// it was.
void Character::turnTowardsObject(const PhysicsBodyData* obstacle, lumora::core::vector3df normal)
{
	SObstacle heights;
	if (obstacle != nullptr)
	{
		heights.bottom = obstacle->bottom;
		heights.top = obstacle->top;
	}
	startClimb(&heights, normal);
}

void Character::turnAwayFrom(const lumora::core::vector3df& point)
{
	// The difference points from the given point to the character, so facing along it means facing
	// away.
	turnTowards(getPosition() - point, false);
	turnedAway = 1;
}

void Character::playVoice11WithCooldown()
{
	using namespace charactercontact;
	const std::int32_t at = clockNow();
	// After a voice at 5000, a call at 6999 is dropped and one at 7000 plays.
	if (at - bumpVoiceTime < kBumpVoiceGapMs)
		return;
	bumpVoiceTime = at;
	playSoundEffect(kBumpVoice);
}

void Character::resetObstacleSteering()
{
	avoidVector = lumora::core::vector3df(0.0f, 0.0f, 0.0f);
}
