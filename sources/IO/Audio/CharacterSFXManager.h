#ifndef IO_AUDIO_CHARACTERSFXMANAGER_H
#define IO_AUDIO_CHARACTERSFXMANAGER_H

#include <cstdint>
#include <string>
#include <vector>

class Character;

//! The character sound effects of "./CharacterSoundFX.gmap": per kind of character a row of voice
//! lists (indexes 0 to 20), one shared set of lists for every character (indexes 21 to 37), and the
//! cue tables that animations point to. A pick never repeats the sound picked last for the same
//! character and index. Read once on first use; playing allocates nothing. Damaged data plays
//! nothing and is named once in the log.
class CharacterSFXManager
{
public:
	static constexpr const char* kFileName = "./CharacterSoundFX.gmap";
	static constexpr int kRowLists = 21;
	static constexpr int kSharedLists = 17;
	static constexpr int kFirstShared = 21;
	static constexpr int kLastIndex = 37;
	//! The index played when an animal is struck.
	static constexpr int kAnimalHitIndex = 34;
	//! Cue tables of this index play only while the profile's character-sound switch is on.
	static constexpr int kSwitchedCueIndex = 37;

	//! Candidate sound ids; one is picked per play.
	struct SSoundList
	{
		std::vector<std::int32_t> ids;
	};
	//! The clip times (ms) at which a clip plays one sound-effect index.
	struct SSoundCueTable
	{
		std::vector<std::int32_t> times;
		std::int32_t index = -1;
	};
	//! One voice set: the lists in file order and the row's name.
	struct SCharacterSoundFX
	{
		SSoundList lists[kRowLists];
		std::string name;
	};

	//! Where a chosen sound goes: the id and the position (null: listener-relative).
	using SoundPlayer = void (*)(int id, const float* position);

	//! The manager, made and loaded on first use.
	static CharacterSFXManager* getInstance();
	static CharacterSFXManager* peekInstance() { return sInstance; }
	//! Releases everything; the next use loads the file again.
	static void destroyInstance();
	//! Replaces the sound manager as the receiver of the plays; null restores it.
	static void setSoundPlayer(SoundPlayer player);

	//! The first row named exactly so, or -1.
	int findCharacter(const char* name) const;
	//! Plays one sound of the list that index selects for c: 1 when one started, else 0.
	int playForCharacter(Character* c, int index);
	//! The sound id to play for the row and index, or -1; updates remembered.
	int lookupSound(int row, int index, std::int32_t& remembered) const;
	//! A position in a list of count sounds other than the remembered one; updates remembered.
	//! A remembered position at or past the count counts as nothing picked.
	static int pickVariant(std::int32_t& remembered, int count);
	//! Plays the cue table's index for c when one of its times lies in the interval the clip's
	//! clock passed (from, to]; a wrapped step passed [from, end) and [0, to). At most one per call.
	void playCue(Character* c, int cueTable, int from, int to, bool wrapped);
	//! The swing and hit sounds of a melee strike at combo step 0 to 2.
	void playMeleeSwing(Character* c, int step);
	void playMeleeHit(Character* c, int step);

	int getCharacterCount() const { return static_cast<int>(rows.size()); }
	int getCueTableCount() const { return static_cast<int>(cueTables.size()); }
	//! Null for an index outside the table.
	const SSoundCueTable* getCueTable(int index) const;
	const SCharacterSoundFX* getRow(int index) const;
	const SSoundList& getSharedList(int filePosition) const { return shared[filePosition]; }

	//! The list position in a row that serves each index 0 to 20, and in the shared record that
	//! serves each index 21 to 37.
	static const std::int8_t kRowListOfIndex[kRowLists];
	static const std::int8_t kSharedListOfIndex[kSharedLists];

private:
	CharacterSFXManager() = default;
	void load();
	void playSound(int id, const float* position);

	std::vector<SSoundCueTable> cueTables;
	std::vector<SCharacterSoundFX> rows;
	SSoundList shared[kSharedLists];
	bool badCueLogged = false;

	static CharacterSFXManager* sInstance;
	static SoundPlayer sPlayer;
};

#endif
