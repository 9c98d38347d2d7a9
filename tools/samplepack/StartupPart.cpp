// The start-up and engine area: what the game reads before the first in-game frame.
#include <cstdint>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "CPackRandom.h"
#include "CSoundTable.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ContainerWriterShadow.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/MenuEffectsWriter.h"
#include "fixtures/MovieWriter.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"

namespace
{
namespace st = sample_town;
using tone_synth::STone;

constexpr const char* kPart = "start-up";

// A pentatonic scale over two octaves (Hz), for melodies that sound like music at 8 bits.
constexpr std::uint32_t kScale[] = {262, 294, 330, 392, 440, 523, 587, 659, 784, 880};
// Ten notes; soundSamples passes this to random.below, so it has to follow the array's length for
// each draw to stay a valid index.
constexpr std::uint32_t kScaleSize = sizeof(kScale) / sizeof(kScale[0]);

std::string selectorFile()
{
	RecordWriter out;
	out.writeCount(st::kProfileCount);
	for (const st::SProfile& p : st::kProfiles)
	{
		// A profile without a key still writes an entry, an array of count 0. Skipping it would
		// leave fewer arrays than the count written first and shift the later profiles out of step
		// with kProfiles.
		if (p.Key != nullptr)
			out.writeStringArray({p.Key});
		else
			out.writeCount(0);
	}
	return out.bytes();
}

// Packs one profile as a bare run of values with no names or tags, so a reader can tell them apart
// by position alone. Adding, dropping or reordering a write here changes the meaning of all the
// values after it; the constant 0 holds its place for the same reason.
std::string profileRecord(const st::SProfile& p)
{
	RecordWriter out;
	for (bool s : p.Switches)
		out.writeBool(s);
	out.writeInt32(p.FarHighRes).writeInt32(p.FarLowRes).writeInt32(0).writeInt32(p.CatchUpMs);
	out.writeInt32(p.CarSpawnLimit).writeInt32(p.CharacterSpawnLimit).writeInt32(p.Type17SpawnLimit);
	out.writeBool(p.ReducedModelVariants).writeBool(p.HighResolutionFiles);
	return out.bytes();
}

std::string profilesFile()
{
	RecordWriter out;
	out.writeCount(st::kProfileCount);
	for (const st::SProfile& p : st::kProfiles)
	{
		// The record is built on its own first because its byte length has to be written in front
		// of it.
		const std::string record = profileRecord(p);
		out.writeInt32((std::int32_t)record.size()).writeBytes(record);
	}
	return out.bytes();
}

std::string radioStationFile()
{
	RecordWriter out;
	out.writeCount(sizeof(st::kRadioStations) / sizeof(st::kRadioStations[0]));
	for (const st::SRadioStation& s : st::kRadioStations)
	{
		// The lists are pointer and length pairs; a length of 0 makes an empty range, which is
		// still written as an array so that the station keeps its three fields.
		out.writeInt32Array(std::vector<std::int32_t>(s.ListA, s.ListA + s.ListACount));
		out.writeInt32Array(std::vector<std::int32_t>(s.ListB, s.ListB + s.ListBCount));
		out.writeInt32(0); // a value the game keeps but never uses
	}
	return out.bytes();
}

std::string radioAdFile()
{
	RecordWriter out;
	out.writeInt32Array(std::vector<std::int32_t>(std::begin(st::kRadioAds), std::end(st::kRadioAds)));
	return out.bytes();
}

//! Notes of equal length over the whole sound: a triangle lead with a square bass an octave down.
void addMelody(std::vector<std::int16_t>& samples, const std::vector<std::uint32_t>& notes, std::uint32_t frames,
	tone_synth::CNoise& noise)
{
	// Whole division, so notes must not be empty, and up to notes.size() - 1 frames stay without a
	// note. With 16 notes in 1000 frames each note gets 62, which covers 992; soundSamples brings
	// the buffer to its full length afterwards.
	const std::uint32_t noteFrames = frames / (std::uint32_t)notes.size();
	for (std::size_t i = 0; i < notes.size(); ++i)
	{
		const std::uint32_t start = (std::uint32_t)i * noteFrames;
		tone_synth::addTone(samples, STone{tone_synth::EW_TRIANGLE, start, noteFrames, notes[i], 9000, 200},
			st::kSoundRate, noise);
		// Half the frequency is one octave lower. The division is whole, so 523 gives 261. The
		// bass is mixed at 2500 against 9000 so that it stays under the lead.
		tone_synth::addTone(samples, STone{tone_synth::EW_SQUARE, start, noteFrames, notes[i] / 2, 2500, 200},
			st::kSoundRate, noise);
	}
}

// Picks the waveform by sound id, with a random melody for any id that is not singled out. The
// result depends on how far the shared generator has advanced, so adding or reordering sounds
// changes the random melodies that come after.
std::vector<std::int16_t> soundSamples(const st::SSound& sound, CPackRandom& random)
{
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	// This seed is drawn for each sound, even one made of plain tones, so every call advances the
	// generator by at least one step; a random melody takes twelve more.
	tone_synth::CNoise noise(random.next());
	std::vector<std::int16_t> samples;
	if (sound.Id == st::kSplashClickId)
		tone_synth::addTone(samples, STone{tone_synth::EW_SQUARE, 0, frames, 1500, 12000, frames / 3}, st::kSoundRate,
			noise);
	else if (sound.Id == st::kRadioTuningId)
		tone_synth::addTone(samples, STone{tone_synth::EW_NOISE, 0, frames, 4000, 7000, frames / 4}, st::kSoundRate,
			noise);
	else if (sound.Id == st::kMenuMusicId)
		addMelody(samples, {392, 440, 523, 440, 392, 330, 294, 330, 392, 523, 587, 523, 440, 392, 330, 392}, frames,
			noise);
	else
	{
		// Radio items: twelve notes drawn from the scale, so each item sounds different.
		std::vector<std::uint32_t> notes(12);
		for (std::uint32_t& n : notes)
			n = kScale[random.below(kScaleSize)];
		addMelody(samples, notes, frames, noise);
	}
	// Makes the length exactly what soundFrames gave, filling with silence the frames the note
	// division left over.
	samples.resize(frames, 0);
	return samples;
}

movie_writer::STitleMovie sampleLogoMovie()
{
	movie_writer::STitleMovie movie;
	movie.text = st::kMovieTitle;
	movie.background = {st::kMovieBackground[0], st::kMovieBackground[1], st::kMovieBackground[2]};
	movie.ink = {st::kMovieInk[0], st::kMovieInk[1], st::kMovieInk[2]};
	movie.width = st::kMovieWidth;
	movie.height = st::kMovieHeight;
	movie.framesPerSecond = st::kMovieFramesPerSecond;
	// Multiplying before dividing keeps the fraction of a second: 1500 ms at 15 frames per second
	// gives 22500 / 1000 = 22 frames, where dividing first would give 15.
	movie.frames = static_cast<int>(st::kMovieDurationMs * st::kMovieFramesPerSecond / 1000);
	movie.soundRate = st::kMovieSoundRate;
	const std::uint32_t total = st::kMovieDurationMs * st::kMovieSoundRate / 1000;
	const std::uint32_t noteFrames = total / 3;
	// addTone takes a noise source whatever the waveform; the three notes here are all triangles.
	tone_synth::CNoise unused(1);
	for (std::uint32_t n = 0; n < 3; ++n)
		tone_synth::addTone(movie.sound, STone{tone_synth::EW_TRIANGLE, n * noteFrames, noteFrames, st::kMovieSoundNotes[n],
											   st::kMovieSoundAmplitude, 400},
			st::kMovieSoundRate, unused);
	// Dividing by three can leave up to two samples uncovered; the sound still has to last the
	// full duration.
	movie.sound.resize(total, 0);
	return movie;
}

} // namespace

// Adds everything even after a failure and returns false if any step failed, so one run attempts
// all the files.
bool addStartupPart(SPackParts& parts)
{
	CPackCollector& pack = parts.Pack;
	const std::string movie = movie_writer::titleMovie(sampleLogoMovie());
	// An empty string counts as a failed movie: the && then skips addDataFile, and the remaining
	// files are still added.
	bool ok = !movie.empty() && pack.addDataFile(st::kMovieFile, movie, kPart, true);
	// The call stands left of "&& ok" on purpose. Written the other way round, an earlier failure
	// would short-circuit it and the file would not be added.
	ok = pack.addPackFile(st::kSelectorFile, selectorFile(), kPart) && ok;
	ok = pack.addPackFile(st::kProfilesFile, profilesFile(), kPart) && ok;
	ok = pack.addPackFile(st::kRadioStationFile, radioStationFile(), kPart) && ok;
	ok = pack.addPackFile(st::kRadioAdFile, radioAdFile(), kPart) && ok;
	// Table order matters here, because soundSamples draws from parts.Random for each entry.
	for (const st::SSound& sound : st::kStartupSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, CSoundTable::soundFile(sound, soundSamples(sound, parts.Random)),
				 kPart) && ok;

	// The engine's built-in effects: the pack folder is the engine's working folder.
	for (const auto& [name, bytes] : default_effects::files(default_effects::effects()))
		ok = pack.addPackFile(name, bytes, kPart) && ok;
	ok = pack.addPackFile(shadow_volume_effect::kFileName, shadow_volume_effect::container(), kPart) && ok;
	ok = pack.addPackFile(menu_effects::kFileName, menu_effects::container(), kPart) && ok;
	return ok;
}
