/*
 * Turns a character's sound index into a sound id and plays it, from lists read out of one data
 * file when the manager is first asked for. Cue tables hold times: playCue tests whether a clip
 * passed one during the frame and hands the table's index to playForCharacter. That goes through
 * lookupSound, which reads the character's own row or the shared lists, and pickVariant, which
 * avoids the choice last remembered on the character. Melee strikes add the combo step to fixed
 * ids instead. Both ways end in playSound, where an installed player replaces the sound manager.
 */
#include "IO/Audio/CharacterSFXManager.h"

#include <cstdlib>
#include <cstring>

#include "Game/Characters/Character.h"
#include "lumora/core/lumoraMath.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/Weapon/Weapon.h"
#include "IO/Audio/SoundManager.h"
#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileBufferStream.h"
#include "IO/DataStream/FileStream.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

CharacterSFXManager* CharacterSFXManager::sInstance = nullptr;
// While this is null, playSound falls back to the sound manager. destroyInstance leaves it in
// place.
CharacterSFXManager::SoundPlayer CharacterSFXManager::sPlayer = nullptr;

// From the caller's index to the list's place in a row as the file stores it: index 0 reads list
// 18, index 5 reads list 0. lookupSound uses the entries unchecked, so they must stay below
// kRowLists.
const std::int8_t CharacterSFXManager::kRowListOfIndex[kRowLists] = {
	18, 20, 16, 17, 19, 0, 2, 3, 1, 8, 9, 6, 15, 11, 13, 14, 10, 7, 5, 4, 12};
const std::int8_t CharacterSFXManager::kSharedListOfIndex[kSharedLists] = {
	9, 4, 14, 12, 3, 8, 7, 6, 5, 10, 11, 1, 2, 0, 15, 16, 13};

namespace
{
// The file counts frames at 30 a second; the product is single precision, so 30 frames give 999.
constexpr float kMsPerFrame = 33.333332f;
// The rows list the name after their fourteenth list.
constexpr int kListsBeforeName = 14;
// The melee strikes: combo steps 0 to 2 over these first ids.
constexpr int kSwingBladeId = 212, kSwingOtherId = 224, kHitBladeId = 209, kHitOtherId = 221;
constexpr int kBladeType = 2;
constexpr int kComboSteps = 3;

//! Reads the file field by field and notices the first count or length the bytes left cannot hold.
class RecordReader
{
public:
	explicit RecordReader(EndianStream& stream) : in(stream) {}

	bool failed() const { return bad; }
	std::int32_t int32()
	{
		if (bad || in.BytesLeft() < 4)
		{
			bad = true;
			return 0;
		}
		return in.ReadInt32();
	}
	//! A count of entries of at least bytesPerEntry bytes each; -1 (and failed) when it cannot be.
	int count(std::int64_t bytesPerEntry)
	{
		const std::int32_t n = int32();
		// The product is 64-bit, so a huge count cannot wrap past the test. With 100 bytes left
		// and 8 per entry, 12 passes (96) and 13 fails (104), which keeps the callers' resizes
		// within what the file can hold.
		if (bad || n < 0 || std::int64_t(n) * bytesPerEntry > in.BytesLeft())
		{
			bad = true;
			return -1;
		}
		return n;
	}
	bool ids(std::vector<std::int32_t>& out)
	{
		const int n = count(4);
		if (n < 0)
			return false;
		out.resize(n);
		for (std::int32_t& id : out)
			id = in.ReadInt32();
		return true;
	}
	bool text(std::string& out)
	{
		const int n = count(1);
		if (n < 0)
			return false;
		out.resize(n);
		// A short read sets the failure flag through the comma expression, so the caller can test
		// failed() later.
		return n == 0 || in.Read(out.data(), n) == n || (bad = true, false);
	}

private:
	EndianStream& in;
	bool bad = false;
};

void playThroughSoundManager(int id, const float* position)
{
	SoundManager* sounds = SoundManager::getInstance();
	const int index = id - sounds->getBase();
	// With an empty sound table the id passes unchecked; otherwise it must lie in base .. base +
	// count - 1.
	if (sounds->getCount() > 0 && (index < 0 || index >= sounds->getCount()))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Character sounds: sound id %d is outside the sound table", id);
		return;
	}
	sounds->play(id, position, false, 0);
}
} // namespace

CharacterSFXManager* CharacterSFXManager::getInstance()
{
	if (!sInstance)
	{
		// The pointer stays set when the file is missing or damaged, so loading is not tried again
		// until destroyInstance has run.
		sInstance = new CharacterSFXManager();
		sInstance->load();
	}
	return sInstance;
}

void CharacterSFXManager::destroyInstance()
{
	delete sInstance;
	sInstance = nullptr;
}

void CharacterSFXManager::setSoundPlayer(SoundPlayer player)
{
	sPlayer = player;
}

void CharacterSFXManager::load()
{
	FileBufferStream file(kFileName, FileStream::kModeRead);
	EndianStream in(file, 0);
	if (in.BytesLeft() <= 0)
	{
		if (!lumora::io::CMissingDataFile::report(kFileName, "character sounds", "no character sounds"))
			lumora::os::Printer::logf(lumora::ELL_WARNING, "Character sounds: %s is empty; no character sounds", kFileName);
		return;
	}
	RecordReader read(in);
	// A cue table holds at least its count and its index; a row its 21 counts and the name's length.
	const int tableCount = read.count(8);
	for (int i = 0; i < tableCount; ++i)
	{
		SSoundCueTable table;
		if (!read.ids(table.times))
			break;
		table.index = read.int32();
		if (read.failed())
			break;
		for (std::int32_t& t : table.times)
			t = lumora::core::truncateToInt32(static_cast<float>(t) * kMsPerFrame);
		cueTables.push_back(std::move(table));
	}
	// After a damaged cue table the stream position means nothing, so no rows are read from it.
	const int rowCount = read.failed() ? -1 : read.count((kRowLists + 1) * 4);
	for (int i = 0; i < rowCount; ++i)
	{
		SCharacterSoundFX row;
		for (int list = 0; list < kRowLists && !read.failed(); ++list)
		{
			if (list == kListsBeforeName)
				read.text(row.name);
			read.ids(row.lists[list].ids);
		}
		// A row cut short is dropped; the complete ones before it stay usable.
		if (read.failed())
			break;
		rows.push_back(std::move(row));
	}
	// The value is dropped, but it has to be consumed for the shared lists to start at the right
	// byte.
	read.int32();
	for (int list = 0; list < kSharedLists && !read.failed(); ++list)
		read.ids(shared[list].ids);
	if (read.failed())
	{
		// Lists already read whole are cleared too; lookupSound then answers -1 for the shared
		// indexes.
		for (SSoundList& list : shared)
			list.ids.clear();
		lumora::os::Printer::logf(lumora::ELL_WARNING,
			"Character sounds: %s is damaged; kept %d cue tables and %d rows, no shared sounds", kFileName,
			getCueTableCount(), getCharacterCount());
	}
}

const CharacterSFXManager::SSoundCueTable* CharacterSFXManager::getCueTable(int index) const
{
	return index >= 0 && index < getCueTableCount() ? &cueTables[index] : nullptr;
}

const CharacterSFXManager::SCharacterSoundFX* CharacterSFXManager::getRow(int index) const
{
	return index >= 0 && index < getCharacterCount() ? &rows[index] : nullptr;
}

int CharacterSFXManager::findCharacter(const char* name) const
{
	if (!name)
		return -1;
	for (int i = 0; i < getCharacterCount(); ++i)
		if (rows[i].name == name)
			return i;
	return -1;
}

// Picks an entry other than the remembered one and stores it. A negative memory, or one too large
// for this list, counts as none and leaves the whole range open. In the middle of a list, one
// random number picks the side and a second the entry on it: with count 4 and 2 remembered, the
// result is 0 or 1 from the lower side, or 3 from the upper. Both sides hold at least one entry
// there, so neither modulus is zero.
int CharacterSFXManager::pickVariant(std::int32_t& remembered, int count)
{
	if (count <= 0)
		return -1;
	if (count == 1)
		return remembered = 0;
	const int r = remembered < count ? remembered : -1;
	int result;
	if (r < 0)
		result = std::rand() % count;
	else if (r == count - 1)
		result = std::rand() % (count - 1);
	else if (r == 0)
		result = 1 + std::rand() % (count - 1);
	else
	{
		const int a = std::rand();
		const int b = std::rand();
		result = (a & 1) ? b % r : r + 1 + b % (count - 1 - r);
	}
	return remembered = result;
}

int CharacterSFXManager::lookupSound(int row, int index, std::int32_t& remembered) const
{
	// Shared indexes are settled before the row is looked at, so a character without a valid row
	// still gets them.
	if (index >= kFirstShared && index <= kLastIndex)
	{
		const SSoundList& list = shared[kSharedListOfIndex[index - kFirstShared]];
		if (!list.ids.empty())
			return list.ids[pickVariant(remembered, static_cast<int>(list.ids.size()))];
		return -1;
	}
	const SCharacterSoundFX* voices = getRow(row);
	if (!voices || index < 0 || index >= kFirstShared)
		return -1;
	const SSoundList& list = voices->lists[kRowListOfIndex[index]];
	if (list.ids.empty())
		return -1;
	return list.ids[pickVariant(remembered, static_cast<int>(list.ids.size()))];
}

void CharacterSFXManager::playSound(int id, const float* position)
{
	(sPlayer ? sPlayer : playThroughSoundManager)(id, position);
}

int CharacterSFXManager::playForCharacter(Character* c, int index)
{
	// The range test must come before sfxVariantState is indexed below.
	if (!c || index < 0 || index > kLastIndex)
		return 0;
	const int id = lookupSound(c->sfxRow, index, c->sfxVariantState[index]);
	if (id < 0)
		return 0;
	const lumora::core::vector3df at = c->getPosition();
	const float position[3] = {at.X, at.Y, at.Z};
	// The player's own sounds go out without a position, other characters' with theirs.
	playSound(id, c->isPlayer() ? nullptr : position);
	return 1;
}

void CharacterSFXManager::playCue(Character* c, int cueTable, int from, int to, bool wrapped)
{
	const SSoundCueTable* table = getCueTable(cueTable);
	if (!table)
	{
		// Once: the clip that names the table asks every frame.
		if (badCueLogged)
			return;
		badCueLogged = true;
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Character sounds: no cue table %d (%d in %s)", cueTable,
			getCueTableCount(), kFileName);
		return;
	}
	if (table->index == kSwitchedCueIndex && !gPerformanceProfile.switches[3])
		return;
	const int n = static_cast<int>(table->times.size());
	if (!wrapped)
	{
		for (int i = 0; i < n; ++i)
		{
			const int t = table->times[i];
			// A cue at exactly from belonged to the previous frame, except at 0, which no earlier
			// frame could have reached. With cues at 0 and 333, a frame from 0 to 40 plays the
			// first and one from 320 to 353 the second. One call plays at most one cue.
			if ((t > from || (t == 0 && from == 0)) && t <= to)
			{
				playForCharacter(c, table->index);
				return;
			}
		}
		return;
	}
	// The clip restarted within the frame, so the window is its tail plus its beginning. Going
	// from 900 round to 50, cues at 20 and 950 both match, and the backward search plays the later
	// entry, 950.
	for (int i = n - 1; i >= 0; --i)
	{
		const int t = table->times[i];
		if (t >= from || t < to)
		{
			playForCharacter(c, table->index);
			return;
		}
	}
}

void CharacterSFXManager::playMeleeSwing(Character* c, int step)
{
	if (!c || c->isAnimal())
		return;
	if (step < 0 || step >= kComboSteps)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Character sounds: no swing of combo step %d", step);
		return;
	}
	const bool blade = c->weapon && c->weapon->getType() == kBladeType;
	const lumora::core::vector3df at = c->getPosition();
	const float position[3] = {at.X, at.Y, at.Z};
	// Step 1 gives 213 with a blade and 225 otherwise, bare hands included. The position is passed
	// for the player too, unlike in playForCharacter.
	playSound(step + (blade ? kSwingBladeId : kSwingOtherId), position);
}

void CharacterSFXManager::playMeleeHit(Character* c, int step)
{
	if (!c)
		return;
	// Animals are handled before the step test, so their hit sounds whatever the step.
	if (c->isAnimal())
	{
		playForCharacter(c, kAnimalHitIndex);
		return;
	}
	if (step < 0 || step >= kComboSteps)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Character sounds: no hit of combo step %d", step);
		return;
	}
	const bool blade = c->weapon && c->weapon->getType() == kBladeType;
	const lumora::core::vector3df at = c->getPosition();
	const float position[3] = {at.X, at.Y, at.Z};
	playSound(step + (blade ? kHitBladeId : kHitOtherId), position);
}
