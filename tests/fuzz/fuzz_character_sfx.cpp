// Any bytes as "./CharacterSoundFX.gmap", read by the game's character sound-effect manager from a
// data folder in a fresh temporary folder; then every index is played for each row and a character
// without one, from remembered positions in and past the lists, and every cue table is stepped
// through plain and wrapped intervals. Plays go to a counting receiver: a call answers exactly the
// plays it made, and a cue step makes at most one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzDataFolder.h"

#include "Game/Characters/Character.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "IO/Audio/CharacterSFXManager.h"

namespace
{
int gPlays = 0;
void countPlay(int, const float*)
{
	++gPlays;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("CharacterSoundFX.gmap");
	if (size > (1u << 20) || !folder.write(data, size))
		return 0;
	CharacterSFXManager::setSoundPlayer(countPlay);
	gPerformanceProfile.switches[3] = (size & 1) != 0;
	std::srand(static_cast<unsigned>(size));
	CharacterSFXManager::destroyInstance();
	CharacterSFXManager* sfx = CharacterSFXManager::getInstance();
	// A cue table holds at least 8 bytes, a row 88; nothing is made up past the bytes.
	if (std::int64_t(sfx->getCueTableCount()) * 8 + std::int64_t(sfx->getCharacterCount()) * 88 > std::int64_t(size))
		__builtin_trap();

	Character c;
	const int rows = sfx->getCharacterCount();
	for (int row = -1; row <= rows && row < 16; ++row)
	{
		c.sfxRow = row;
		for (int index = -1; index <= Character::kSfxVariantCount; ++index)
		{
			if (index >= 0 && index < Character::kSfxVariantCount)
				c.sfxVariantState[index] = (index * 7 + row) % 5 - 1;
			const int before = gPlays;
			const int played = sfx->playForCharacter(&c, index);
			if (played != gPlays - before || ((index < 0 || index > 37) && played != 0))
				__builtin_trap();
		}
	}
	c.sfxRow = 0;
	const int tables = sfx->getCueTableCount();
	for (int table = -1; table <= tables && table < 32; ++table)
		for (int from = 0; from < 3000; from += 450)
		{
			const int before = gPlays;
			sfx->playCue(&c, table, from, from + 450, false);
			sfx->playCue(&c, table, from + 450, from / 3, true);
			if (gPlays - before > 2)
				__builtin_trap();
		}
	CharacterSFXManager::destroyInstance();
	return 0;
}
