// The build's sample pack read back by other readers than the game's: Python's struct and wave
// modules, and the audio engine's WAV decoder for every sound. The numbers they must find are the
// town's, from SampleTown.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "Game/Performance/PerformanceProfiles.h"
#include "Utils/Res/FileManager.h"
#include "aurix/decoder/wav/DecoderMSWav.h"
#include "aurix/stream/StreamMemoryBuffer.h"
#include "fixtures/RequiredTools.h"
#include "game/SamplePackFixture.h"
#include "game/pack/SamplePackRun.h"
#include "samplepack/MenuMovieLayout.h"
#include "samplepack/SampleTown.h"

namespace fs = std::filesystem;
namespace st = sample_town;
using namespace pack_test;

namespace
{
std::string packPath(const std::string& name)
{
	return std::string(samplePackDataDir()) + "/" + st::kPackFolder + "/" + name;
}

// Gives "1790,1791" for two values and an empty string for a count of zero.
std::string joined(const std::int32_t* values, int count)
{
	std::string out;
	for (int i = 0; i < count; ++i)
		out += (i ? "," : "") + std::to_string(values[i]);
	return out;
}

//! Every sound the town names, in id order.
std::vector<st::SSound> namedSounds()
{
	// The tables are joined in any order, since the sort at the end decides the result. A new
	// table of sounds has to be added here too, or its entries are counted as silent and its files
	// as unexpected.
	std::vector<st::SSound> sounds(std::begin(st::kStartupSounds), std::end(st::kStartupSounds));
	sounds.insert(sounds.end(), std::begin(st::kCharacterSounds), std::end(st::kCharacterSounds));
	sounds.insert(sounds.end(), std::begin(st::kZoneSounds), std::end(st::kZoneSounds));
	sounds.insert(sounds.end(), std::begin(st::kTramSounds), std::end(st::kTramSounds));
	sounds.insert(sounds.end(), std::begin(st::kPickupSounds), std::end(st::kPickupSounds)); // pickups
	sounds.insert(sounds.end(), std::begin(st::kWeaponSounds), std::end(st::kWeaponSounds)); // weapons
	sounds.insert(sounds.end(), std::begin(st::kCarSounds), std::end(st::kCarSounds)); // cars
	for (const st::SEngineTone& tone : st::kEngineTones) // engine layers
		sounds.push_back(tone.Sound);
	sounds.insert(sounds.end(), std::begin(st::kEngineSounds), std::end(st::kEngineSounds)); // engine sound
	sounds.insert(sounds.end(), std::begin(st::kDoorSounds), std::end(st::kDoorSounds)); // doors
	sounds.insert(sounds.end(), std::begin(st::kMeleeSounds), std::end(st::kMeleeSounds)); // combat
	sounds.insert(sounds.end(), std::begin(st::kVehicleDamageSounds), std::end(st::kVehicleDamageSounds)); // vehicle damage
	sounds.push_back(st::kBoatWaterSound); // the boat
	sounds.insert(sounds.end(), std::begin(st::kHeliSounds), std::end(st::kHeliSounds)); // helicopter
	sounds.insert(sounds.end(), std::begin(st::kMissionSounds), std::end(st::kMissionSounds)); // missions
	sounds.insert(sounds.end(), std::begin(st::kRaceSounds), std::end(st::kRaceSounds)); // race
	sounds.insert(sounds.end(), std::begin(st::kContactVoices), std::end(st::kContactVoices)); // staging
	sounds.insert(sounds.end(), std::begin(st::kSideMissionSounds), std::end(st::kSideMissionSounds));
	sounds.insert(sounds.end(), std::begin(menu_layout::kMenuSounds), std::end(menu_layout::kMenuSounds)); // menus
	sounds.insert(sounds.end(), std::begin(menu_layout::kFrontEndSounds), std::end(menu_layout::kFrontEndSounds)); // front end
	sounds.insert(sounds.end(), std::begin(st::kScreenSounds), std::end(st::kScreenSounds)); // screens over play
	// std::sort leaves the order of equal ids open, so the expected text is only well defined
	// while no two sounds share an id.
	std::sort(sounds.begin(), sounds.end(), [](const st::SSound& a, const st::SSound& b) { return a.Id < b.Id; });
	return sounds;
}

//! What the Python reader must print for the pack the town describes.
std::string expectedReading(const std::map<std::string, std::string>& packFiles)
{
	// The result is compared with the script's output as one string, so every space, line end and
	// the order of the sections count.
	std::ostringstream out;
	out << "movie " << st::kMovieDurationMs * 1000 / st::kMovieTimeScale << "\n";
	// A profile without a key prints an empty one; streaming a null pointer would be undefined
	// behaviour.
	for (int i = 0; i < st::kProfileCount; ++i)
		out << "selector " << i << " " << (st::kProfiles[i].Key ? st::kProfiles[i].Key : "") << "\n";
	out << "selector end True\n";
	for (int i = 0; i < st::kProfileCount; ++i)
	{
		const st::SProfile& p = st::kProfiles[i];
		// The record's size appears twice: as the size stated and as the number of bytes read,
		// which have to agree.
		out << "profile " << i << " size " << st::kProfileRecordBytes << " read " << st::kProfileRecordBytes
			<< " switches ";
		for (bool s : p.Switches)
			out << (s ? 1 : 0);
		out << " far " << p.FarHighRes << " " << p.FarLowRes << " unused 0 catchup " << p.CatchUpMs << " spawn "
			<< p.CarSpawnLimit << " " << p.CharacterSpawnLimit << " " << p.Type17SpawnLimit << " variants "
			<< (p.ReducedModelVariants ? 1 : 0) << (p.HighResolutionFiles ? 1 : 0) << "\n";
	}
	out << "profiles end True\n";
	int station = 0;
	for (const st::SRadioStation& s : st::kRadioStations)
		out << "station " << station++ << " A " << joined(s.ListA, s.ListACount) << " B "
			<< joined(s.ListB, s.ListBCount) << " unused 0\n";
	out << "stations end True\n";
	out << "ads " << joined(st::kRadioAds, sizeof(st::kRadioAds) / sizeof(st::kRadioAds[0])) << "\nads end True\n";
	for (const st::SSound& s : namedSounds())
		out << "sound " << s.Id << " " << s.Name << "\n";
	// Every table entry without a named sound counts as silent, which holds while each named sound
	// has an entry of its own.
	const int named = static_cast<int>(namedSounds().size());
	out << "sounds " << st::kSoundCount << " silent " << st::kSoundCount - named << " paths 0 end True\n";

	// Every sound file, in name order as the reader walks them.
	std::map<std::string, st::SSound> sounds;
	// The map sorts by file name and keeps one entry for each name, so sounds that share a file
	// give a single line.
	for (const st::SSound& s : namedSounds())
		sounds[s.Name] = s;
	// The silence file belongs to no named sound, so it is added by hand, with -1 in place of an
	// id.
	sounds[st::kSilenceName] = {-1, st::kSilenceName, st::kSilenceMs, st::ESF_PCM16};
	// Only the names in packFiles are used. The length test comes first because size() - 4 would
	// wrap round on a shorter name and make compare throw.
	for (const auto& [name, bytes] : packFiles)
		if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0 && !sounds.count(name))
			out << "unexpected sound " << name << "\n";
	for (const auto& [name, s] : sounds)
	{
		// Tag 17 is the WAV format code for IMA ADPCM. No frame count is expected for these files
		// here; the decoding test checks it instead.
		if (s.Form == st::ESF_IMA_ADPCM)
			out << "wave " << name << " tag 17 channels 1 rate " << st::kSoundRate << "\n";
		else
			out << "wave " << name << " pcm " << (s.Form == st::ESF_PCM8 ? 8 : 16) << " channels 1 rate "
				<< st::kSoundRate << " frames " << st::soundFrames(s.Ms) << "\n";
	}
	return out.str();
}

//! Frames the audio engine's WAV decoder delivers for a file, with its format.
struct SDecoded
{
	aurix::PcmFormat Format;
	std::int64_t Frames = 0;
	int Peak = 0; // largest sample distance from silence, in 16-bit units
	std::vector<int> Samples; // in 16-bit units
};

// The stream is given a pointer into bytes, which stays valid for the whole call. The samples are
// copied into the result, so a caller may pass a temporary string.
SDecoded decode(const std::string& bytes)
{
	aurix::MemoryStreamDesc desc;
	desc.data = bytes.data();
	desc.size = (std::int32_t)bytes.size();
	aurix::StreamMemoryBuffer stream(&desc);
	aurix::StreamCursorInterface* streamCursor = stream.CreateCursor();
	aurix::DecoderMSWav decoder;
	aurix::DecoderCursorInterface* cursor = decoder.CreateCursor(streamCursor);
	SDecoded out;
	out.Format = cursor->GetFormat();
	// Any depth other than 8 bits is read as 16.
	const int sampleBytes = out.Format.bitsPerSample == 8 ? 1 : 2;
	std::vector<unsigned char> buffer(4096);
	// The bound on calls ends the loop even if the cursor goes on reporting data.
	for (int calls = 0; calls < 100000 && cursor->HasData(); ++calls)
	{
		const int n = cursor->Decode(buffer.data(), (std::int32_t)buffer.size());
		if (n <= 0)
			break;
		// Stops before an incomplete sample at the end of the buffer, so buffer[i + 1] is always a
		// decoded byte.
		for (int i = 0; i + sampleBytes <= n; i += sampleBytes)
		{
			// 8-bit WAV samples are unsigned around 128: 128 becomes 0 and 255 becomes 127 * 256 =
			// 32512. 16-bit samples are put together low byte first, and the cast restores the
			// sign.
			const int v = sampleBytes == 1 ? (buffer[i] - 128) * 256 : (std::int16_t)(buffer[i] | (buffer[i + 1] << 8));
			out.Peak = std::max(out.Peak, std::abs(v));
			// Samples are stored as they come, channel after channel, so an index into them equals
			// a frame number only for mono sounds.
			out.Samples.push_back(v);
		}
		// A full buffer of 4096 bytes of 16-bit mono is 2048 frames. The max keeps a channel count
		// of zero from dividing by zero.
		out.Frames += n / (sampleBytes * std::max(1, out.Format.channels));
	}
	// The decoder's cursor goes first, as it was made on top of the stream's cursor.
	decoder.DestroyCursor(cursor);
	stream.DestroyCursor(streamCursor);
	return out;
}

//! Goertzel power of one frequency over samples [from, from + count).
double tonePower(const std::vector<int>& samples, std::size_t from, std::size_t count, double hertz)
{
	// The recurrence below resonates at this frequency, so one pass over the samples measures one
	// pitch without a full Fourier transform.
	const double k = 2.0 * std::cos(2.0 * 3.14159265358979323846 * hertz / st::kSoundRate);
	double s1 = 0, s2 = 0;
	// A range that runs past the end of the samples is cut short rather than read.
	for (std::size_t i = from; i < from + count && i < samples.size(); ++i)
	{
		const double s0 = samples[i] + k * s1 - s2;
		s2 = s1;
		s1 = s0;
	}
	// This is a squared magnitude, so phase does not matter. It grows with the length of the
	// range, so only results over the same range can be compared.
	return s1 * s1 + s2 * s2 - k * s1 * s2;
}
} // namespace

TEST(SamplePackContents, PythonsReadersFindTheTownsNumbers)
{
	ASSERT_TRUE(haveTools({"python3"}));
	const std::string script = std::string(KESTRANE_SOURCE_DIR) + "/tests/game/pack/pack_reader.py";
	const SRun run = runCommand("python3 " + quoted(script) + " " + quoted(samplePackDataDir()));
	ASSERT_EQ(run.Exit, 0) << run.Err;
	std::map<std::string, std::string> packFiles;
	// The names alone are needed, so the contents stay empty; the map also makes the directory's
	// own order irrelevant.
	for (const auto& entry : fs::directory_iterator(packPath("")))
		packFiles[entry.path().filename().string()] = "";
	EXPECT_EQ(run.Out, expectedReading(packFiles));
}

TEST(SamplePackContents, EveryTableNameIsAPackFileAndEverySoundDecodes)
{
	FileManager table(packPath(st::kResourceTableFile).c_str());
	// Ids are used as indices into the table, so its length has to match before any lookup.
	ASSERT_EQ(table.getCount(), st::kSoundCount);
	// A set, because the silent entries may repeat a name and each file needs decoding only once.
	std::set<std::string> names;
	for (int i = 0; i < table.getCount(); ++i)
	{
		ASSERT_NE(table.getName(i), nullptr) << "entry " << i;
		names.insert(table.getName(i));
	}
	for (const st::SSound& s : namedSounds())
		EXPECT_STREQ(table.getName(s.Id), s.Name);
	for (const std::string& name : names)
	{
		SCOPED_TRACE(name);
		ASSERT_TRUE(fs::is_regular_file(packPath(name)));
		const std::string bytes = readFileBytes(packPath(name));
		const SDecoded d = decode(bytes);
		EXPECT_EQ(d.Format.channels, 1);
		EXPECT_EQ(d.Format.sampleRate, (std::int32_t)st::kSoundRate);
		// A file that no named sound claims is expected to have the length of the silence file.
		std::uint32_t ms = st::kSilenceMs;
		for (const st::SSound& s : namedSounds())
			if (name == s.Name)
				ms = s.Ms;
		EXPECT_EQ(d.Frames, (std::int64_t)st::soundFrames(ms));
		// The silence file must be exactly zero, while any other has to reach about 6 % of full
		// scale (2000 of 32768).
		if (name == st::kSilenceName)
			EXPECT_EQ(d.Peak, 0);
		else
			EXPECT_GT(d.Peak, 2000) << "a sound that is all but silent";
	}
}

TEST(SamplePackContents, TheGamesProfileReadersFindEachGpusProfile)
{
	for (int i = 0; i < st::kProfileCount; ++i)
	{
		SCOPED_TRACE(i);
		// The index and the loaded profile are globals, so each round starts from a reset instead
		// of from the previous round's values.
		ResetPerformanceProfiles();
		if (st::kProfiles[i].Key != nullptr)
			SelectPerformanceProfile(st::kProfiles[i].Key, packPath(st::kSelectorFile).c_str());
		else
			gPerformanceProfileIndex = i; // reached only by the developer's -high
		EXPECT_EQ(gPerformanceProfileIndex, i);
		// Loading is given only the file, so the index has to be set before this call.
		ASSERT_TRUE(LoadPerformanceProfile(packPath(st::kProfilesFile).c_str()));
		EXPECT_EQ(gPerformanceProfile.perfFarHighRes, st::kProfiles[i].FarHighRes);
		EXPECT_EQ(gPerformanceProfile.perfFarLowRes, st::kProfiles[i].FarLowRes);
		EXPECT_EQ(gPerformanceProfile.physicsCatchUpMs, st::kProfiles[i].CatchUpMs);
		EXPECT_EQ(gPerformanceProfile.characterSpawnLimit, st::kProfiles[i].CharacterSpawnLimit);
		for (int k = 0; k < st::kProfileSwitchCount; ++k)
			EXPECT_EQ(gPerformanceProfile.switches[k], st::kProfiles[i].Switches[k]) << "switch " << k;
	}
	// Mesa and every other GPU take the second profile.
	SelectPerformanceProfile(ProfileKeyForRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"),
		packPath(st::kSelectorFile).c_str());
	// Indices count from 0, so the second profile is 1.
	EXPECT_EQ(gPerformanceProfileIndex, 1);
	// Leaves the globals reset for whichever test runs next in this process.
	ResetPerformanceProfiles();
}

TEST(SamplePackContents, EverythingWrittenStaysWithinTheSizeLimit)
{
	// Walks the whole data directory with its subfolders, not just the pack folder.
	std::uint64_t total = 0;
	for (const auto& entry : fs::recursive_directory_iterator(samplePackDataDir()))
		if (entry.is_regular_file())
			total += entry.file_size();
	// An empty directory would pass the limit below without proving anything.
	EXPECT_GT(total, 0u);
	EXPECT_LE(total, st::kSizeLimitBytes) << "the sample pack holds " << total << " bytes";
}

// The pause map's loop and the failure screen's jingles carry the pitches the in-play run listens
// for, each stretch of a sound its own pitch far above the others'.
TEST(SamplePackContents, TheScreenSoundsHoldTheirPitchesWhereTheyBelong)
{
	// One stretch of a sound and the pitch it must hold. Where a sound changes pitch in steps, the
	// stretches keep clear of the changes: the failure jingle's first ends at 270 ms and its next
	// begins at 330 ms.
	struct SStretch
	{
		std::int32_t Id;
		std::uint32_t FromMs, ToMs;
		double Hertz;
	};
	// The death sweep's first and last 100 ms stay within 70 Hz of its ends.
	const SStretch stretches[] = {
		{st::kPauseLoopSoundId, 0, 2000, 220},		{st::kDeathJingleSoundId, 0, 100, 850},
		{st::kDeathJingleSoundId, 900, 1000, 250},	{st::kFailureJingleSoundId, 30, 270, 660},
		{st::kFailureJingleSoundId, 330, 570, 550}, {st::kFailureJingleSoundId, 630, 870, 440},
		{st::kRepairDoneSoundId, 20, 180, 440},		{st::kRepairDoneSoundId, 220, 380, 880},
	};
	const double others[] = {220, 250, 440, 550, 660, 850, 880};
	for (const SStretch& c : stretches)
	{
		SCOPED_TRACE(testing::Message() << "sound " << c.Id << " from " << c.FromMs << " ms");
		FileManager table(packPath(st::kResourceTableFile).c_str());
		ASSERT_NE(table.getName(c.Id), nullptr);
		const SDecoded d = decode(readFileBytes(packPath(table.getName(c.Id))));
		// Frame numbers serve as sample indices here, which is right because the pack's sounds are
		// mono.
		const std::size_t from = st::soundFrames(c.FromMs), count = st::soundFrames(c.ToMs) - from;
		const double power = tonePower(d.Samples, from, count, c.Hertz);
		for (double other : others)
		{
			// Leaves out the pitch itself and close neighbours that so short a stretch may not
			// separate: 220 is not compared with 250, nor 850 with 880, but 550 is compared with
			// 660.
			if (std::abs(other - c.Hertz) > 60)
			{
				// Both powers cover the same samples, so their ratio is meaningful; ten times the
				// power is 10 dB.
				EXPECT_GT(power, 10 * tonePower(d.Samples, from, count, other)) << other << " Hz";
			}
		}
	}
	// The loop: a quarter of full scale, and its last sample leads into its first as any two
	// neighbours do, so the loop has no click.
	const SDecoded loop = decode(readFileBytes(packPath("int_0012.wav")));
	// A quarter of 32768 is 8192.
	EXPECT_NEAR(loop.Peak, 8192, 256);
	ASSERT_GT(loop.Samples.size(), 2u);
	// The largest jump between neighbours inside the loop is the measure for the jump from its
	// last sample back to its first.
	int widestStep = 0;
	for (std::size_t i = 1; i < loop.Samples.size(); ++i)
		widestStep = std::max(widestStep, std::abs(loop.Samples[i] - loop.Samples[i - 1]));
	EXPECT_LE(std::abs(loop.Samples.front() - loop.Samples.back()), widestStep);
}
