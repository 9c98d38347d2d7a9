// The character sound effects: the voices of the player, the pedestrians and the cop, the sounds
// every character shares, and the footstep cues of the walk and run clips.
#include <cstdint>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "CPackRandom.h"
#include "CSoundTable.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/CharacterSoundFXWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"

namespace charactersoundspart
{
namespace st = sample_town;
using tone_synth::STone;

constexpr const char* kPart = "character sounds";
constexpr std::int32_t kFootsteps[] = {400, 401, 402};
// The other sixteen shared indexes (21-36) take one sound each from here on.
constexpr std::int32_t kFirstSharedId = 403;
// Then each voice row gets a block of its own.
constexpr std::int32_t kFirstVoiceId = 419;
constexpr int kRowCount = sizeof(st::kCharacterSoundRows) / sizeof(st::kCharacterSoundRows[0]);
// The player, the man and the cop share lower voices; the woman's is higher.
constexpr std::uint32_t kRowPitch[kRowCount] = {180, 150, 300, 130};

//! The ids of row r's block: ids 419-449 split into four.
void rowBlock(int row, std::int32_t& first, int& count)
{
	const int total = st::kCharacterLastSoundId - kFirstVoiceId + 1;
	first = kFirstVoiceId + row * total / kRowCount;
	count = kFirstVoiceId + (row + 1) * total / kRowCount - first;
}

//! A footstep is a short noise tap; a shared sound a falling pair of tones; a voice a buzzy
//! syllable at its row's pitch.
std::string soundFile(const st::SSound& sound, CPackRandom& random)
{
	tone_synth::CNoise noise(random.next());
	std::vector<std::int16_t> samples;
	const std::int32_t id = sound.Id;
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	if (id < kFirstSharedId)
		tone_synth::addTone(samples, STone{tone_synth::EW_NOISE, 0, frames, 2500 + 400 * std::uint32_t(id - 400), 6000,
										 frames / 3},
			st::kSoundRate, noise);
	else if (id < kFirstVoiceId)
	{
		const std::uint32_t pitch = 500 + 40 * std::uint32_t(id - kFirstSharedId);
		tone_synth::addTone(samples, STone{tone_synth::EW_TRIANGLE, 0, frames / 2, pitch, 8000, 100}, st::kSoundRate,
			noise);
		tone_synth::addTone(samples, STone{tone_synth::EW_TRIANGLE, frames / 2, frames / 2, pitch * 3 / 4, 8000, 100},
			st::kSoundRate, noise);
	}
	else
	{
		int row = 0;
		for (int r = 0; r < kRowCount; ++r)
		{
			std::int32_t first;
			int count;
			rowBlock(r, first, count);
			if (id >= first)
				row = r;
		}
		tone_synth::addTone(samples,
			STone{tone_synth::EW_SQUARE, 0, frames, kRowPitch[row] + 15 * std::uint32_t(id % 5), 7000, frames / 4},
			st::kSoundRate, noise);
	}
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}

std::string soundEffectFile()
{
	CharacterSoundFXWriter writer;
	// In the order of the cue-table indexes the walk and run descriptions name.
	static_assert(st::kCueTableWalk == 0 && st::kCueTableRun == 1);
	writer.cueTable({0, 15}, st::kFootstepIndex);
	writer.cueTable({0, 10}, st::kFootstepIndex);
	for (int row = 0; row < kRowCount; ++row)
	{
		std::int32_t first;
		int count;
		rowBlock(row, first, count);
		CharacterSoundFXWriter::Lists voices;
		for (int index = 0; index <= 20; ++index)
			voices[index] = {first + index % count, first + (index + 3) % count};
		writer.row(st::kCharacterSoundRows[row], voices);
	}
	CharacterSoundFXWriter::Lists shared;
	shared[st::kFootstepIndex] = std::vector<std::int32_t>(std::begin(kFootsteps), std::end(kFootsteps));
	for (int index = 21; index <= 36; ++index)
		shared[index] = {kFirstSharedId + index - 21};
	writer.shared(shared);
	return writer.bytes();
}
} // namespace charactersoundspart

bool addCharacterSoundsPart(SPackParts& parts)
{
	using namespace charactersoundspart;
	bool ok = parts.Pack.addPackFile(st::kCharacterSoundFXFile, soundEffectFile(), kPart);
	for (const st::SSound& sound : st::kCharacterSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, soundFile(sound, parts.Random), kPart) && ok;
	return ok;
}
