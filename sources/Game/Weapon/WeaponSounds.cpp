/*
 * Chooses the sound for each weapon type and sends it to the installed output, or to the sound
 * manager when none is installed. Firing, dry firing and handling sounds are one-shot calls that
 * go through playAt. Type 10 is different: its loop state lives in the weapon and advances with
 * each firing call until it is stopped.
 */
#include <cstdlib>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponSoundOutput.h"
#include "IO/Audio/SoundManager.h"

namespace weaponsounds
{
constexpr int kDryFire = 260;
constexpr int kFlameOpening = 229;
constexpr int kFlameLoop = 227;
constexpr float kLoopFadeMs = 1000.0f;
//! A throw shorter than this is a drop: no sound.
constexpr std::uint32_t kAudibleThrow = 121;

//! The game's output: the sound manager, when there is one.
class CManagerOutput : public IWeaponSoundOutput
{
public:
	void play(int id, const float* position, bool priority) override
	{
		if (SoundManager* sounds = SoundManager::peekInstance())
			sounds->play(id, position, priority, 0);
	}
	int playLoop(int id, const float* position) override
	{
		SoundManager* sounds = SoundManager::peekInstance();
		// Without a manager the answer is -1, the interface's value for no slot.
		return sounds != nullptr ? sounds->playSound(id, position, true, 1.0f, 0, true, 1.0f, nullptr) : -1;
	}
	void stop(int id, int slot, float fadeMs) override
	{
		if (SoundManager* sounds = SoundManager::peekInstance())
			sounds->stopSound(id, slot, fadeMs);
	}
	void move(int id, int slot, const float* position) override
	{
		if (SoundManager* sounds = SoundManager::peekInstance())
			sounds->setSoundPosition(id, slot, position);
	}
};

CManagerOutput managerOutput;
IWeaponSoundOutput* installed = nullptr;

IWeaponSoundOutput& output()
{
	// Looked up on every call, so a newly installed output takes effect at once.
	return installed != nullptr ? *installed : managerOutput;
}

//! The handling sound of each type (index 0 unused); 0 for none.
constexpr int kHandling[16] = {0, 0, 0, 217, 0, 216, 252, 257, 256, 206, 228, 250, 250, 250, 254, 0};
} // namespace weaponsounds

void Weapon::setSoundOutput(IWeaponSoundOutput* value)
{
	// The pointer is only stored, so the output must outlive its use; null brings back the sound
	// manager.
	weaponsounds::installed = value;
}

IWeaponSoundOutput* Weapon::getSoundOutput()
{
	return &weaponsounds::output();
}

lumora::core::vector3df Weapon::soundPosition(const Character* holder) const
{
	// A seated holder must have a vehicle, since it is dereferenced unchecked.
	if (holder != nullptr && holder->isSeatedInVehicle())
		return holder->getVehicle()->getPosition();
	return getPosition();
}

void Weapon::playAt(int id, const Character* holder, bool priority)
{
	const lumora::core::vector3df at = soundPosition(holder);
	const float position[3] = {at.X, at.Y, at.Z};
	weaponsounds::output().play(id, position, priority);
}

void Weapon::playFireSound(Character* holder)
{
	if (type < 3 || type > 15)
		return;
	const bool priority =
		(type == 4 || type == 7 || type == 8 || type == 9) && isCurrentPlayer(holder);
	int id = 0;
	switch (type)
	{
	case 3:
	case 5:
		id = 215;
		break;
	case 4:
		// Picks one of four sounds, 242 to 245.
		id = 242 + std::rand() % 4;
		break;
	case 6:
		id = 253;
		break;
	case 7:
	case 8:
	case 9: {
		// The flag flips with each shot so two sounds alternate: type 9 plays 208 while it is
		// clear, then 207.
		const bool first = (weaponFlags & kFlagSoundAlternate) != 0;
		weaponFlags ^= kFlagSoundAlternate;
		id = type == 9 ? (first ? 207 : 208) : (first ? 258 : 259);
		break;
	}
	case 10: {
		const lumora::core::vector3df at = soundPosition(holder);
		const float position[3] = {at.X, at.Y, at.Z};
		// The first call plays the opening, the second starts the loop and stores its slot, and
		// later calls move that slot along with the weapon.
		if (loopSoundHandle == kNoLoop)
		{
			weaponsounds::output().play(weaponsounds::kFlameOpening, position, false);
			loopSoundHandle = kLoopRequested;
		}
		else if (loopSoundHandle == kLoopRequested)
			loopSoundHandle = weaponsounds::output().playLoop(weaponsounds::kFlameLoop, position);
		else
			weaponsounds::output().move(weaponsounds::kFlameLoop, loopSoundHandle, position);
		return;
	}
	case 11:
		id = 251;
		break;
	case 12:
	case 13:
		// A distance of 120 is silent and 121 is heard; a negative one turns into a huge unsigned
		// value and is heard too.
		if (static_cast<std::uint32_t>(throwDistance) < weaponsounds::kAudibleThrow)
			return;
		id = type == 12 ? 232 : 248;
		break;
	case 14:
		id = 255;
		break;
	case 15:
		id = 218;
		break;
	default:
		return;
	}
	playAt(id, holder, priority);
}

void Weapon::stopLoopSound()
{
	if (type != 10)
		return;
	// Only a handle of 0 or more names a playing slot. The reset below happens either way, so the
	// next burst begins with the opening again.
	if (loopSoundHandle >= 0)
		weaponsounds::output().stop(weaponsounds::kFlameLoop, loopSoundHandle, weaponsounds::kLoopFadeMs);
	loopSoundHandle = kNoLoop;
}

void Weapon::playDryFireSound(Character* holder)
{
	// A running flame loop is faded out before the dry-fire sound.
	if (type == 10 && loopSoundHandle >= 0)
		stopLoopSound();
	playAt(weaponsounds::kDryFire, holder, false);
}

void Weapon::playHandlingSound(Character* holder)
{
	if (type == 10 && loopSoundHandle >= 0)
		stopLoopSound();
	// The range test must come first, as it guards the table lookup; types 1, 2, 4 and 15 have no
	// handling sound.
	if (type < 1 || type > 15 || weaponsounds::kHandling[type] == 0)
		return;
	playAt(weaponsounds::kHandling[type], holder, false);
}
