// The rate-limited voice lines of fighting characters and the blink phase their effects share.

#include "Game/Characters/Character.h"
#include "lumora/os/Timer.h"

namespace charvoices
{
constexpr std::int32_t kVoiceGapMs = 2000;
constexpr std::int32_t kAmbientGapMs = 10000;
constexpr int kAmbientLine = 6;
constexpr int kContactLine = 11;
constexpr int kVehicleLine = 2;
constexpr std::int32_t kFlashPeriodMs = 300;
constexpr std::int32_t kFlashOnFromMs = 150;

std::int32_t now()
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime());
}
} // namespace charvoices

int Character::playVoiceWithCooldown(int index)
{
	const std::int32_t at = charvoices::now();
	if (at < lastVoiceTime + charvoices::kVoiceGapMs)
		return 0;
	const int played = playSoundEffect(index);
	// Stamped whatever playSoundEffect returned, so a line that did not play still starts the gap.
	lastVoiceTime = at;
	return played;
}

int Character::playVoice11WithCooldown()
{
	return playVoiceWithCooldown(charvoices::kContactLine);
}

int Character::playVoice2WithCooldown()
{
	return playVoiceWithCooldown(charvoices::kVehicleLine);
}

void Character::playAmbientVoice()
{
	using namespace charvoices;
	const std::int32_t at = now();
	// Both gaps must have passed: ten seconds since the last ambient line and two since any
	// stamped voice.
	if (at < lastTauntTime + kAmbientGapMs || at < lastVoiceTime + kVoiceGapMs)
		return;
	const int played = playSoundEffect(kAmbientLine);
	lastVoiceTime = at;
	// When the call returns 0 the long gap is not restarted, so another try is possible after two
	// seconds.
	if (played != 0)
		lastTauntTime = at;
}

bool Character::isFlashPhaseOn()
{
	using namespace charvoices;
	const std::int32_t at = now();
	const std::int32_t elapsed = at - flashPhaseStart;
	// With a start at 1000 the phase is off until 1149, on from 1150 to 1300, and the first call
	// after that restarts it. A start later than the clock also restarts it.
	if (elapsed > kFlashPeriodMs || elapsed < 0)
	{
		flashPhaseStart = at;
		return false;
	}
	return elapsed >= kFlashOnFromMs;
}
