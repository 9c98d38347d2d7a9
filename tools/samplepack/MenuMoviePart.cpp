// The menus' area: the menu movie "newmenu.fua" with every clip, field, label and function the
// menu manager, its states and widgets look up (empty shells for the widgets that come later), the
// device fonts' file, the one-pixel picture and the chapter pictures with their table, and the
// menus' interface, preview and tutorial sounds.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "CSoundTable.h"
#include "HostFile.h"
#include "MenuMovieContract.h"
#include "MenuMovieLayout.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/BmpWriter.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace menumoviepart
{
namespace ml = menu_layout;

constexpr const char* kPart = "menus";

std::string bytesOf(const std::vector<std::uint8_t>& v)
{
	return std::string(v.begin(), v.end());
}

std::string flatPicture(int side, const std::uint8_t (&c)[3])
{
	bmp_writer::SBmp bmp;
	bmp.Bits = 24;
	const std::uint32_t value = (std::uint32_t(c[0]) << 16) | (std::uint32_t(c[1]) << 8) | c[2];
	bmp.Pixels.assign(static_cast<std::size_t>(side), std::vector<std::uint32_t>(static_cast<std::size_t>(side), value));
	return bytesOf(bmp_writer::write(bmp));
}

std::string chapterTable()
{
	RecordWriter w;
	w.writeInt32(ml::kChapterCount);
	for (const char* name : ml::kChapterPictures)
		w.writeString(name);
	return w.bytes();
}

std::string menuSound(const sample_town::SSound& sound, std::uint32_t hertz)
{
	namespace st = sample_town;
	namespace ts = tone_synth;
	ts::CNoise noise(static_cast<std::uint32_t>(sound.Id) * 7919u);
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	std::vector<std::int16_t> samples;
	ts::addTone(samples, {ts::EW_TRIANGLE, 0, frames, hertz, 9000, frames / 3}, st::kSoundRate, noise);
	samples.resize(frames, 0);
	return wav_writer::pcm16(st::kSoundRate, 1, samples);
}


} // namespace menumoviepart

bool addMenuMoviePart(SPackParts& parts)
{
	using namespace menumoviepart;
	bool ok = parts.Pack.addPackFile(ml::kMovieFile + 2, bytesOf(ml::contractMovieBytes()), kPart);
	const std::string font = hostFileBytes(ml::kLatinFontSource);
	if (font.empty())
	{
		std::fprintf(stderr, "samplepack: %s is missing or empty: install the Debian package %s (scripts/deps.sh) for %s\n",
			ml::kLatinFontSource, ml::kLatinFontPackage, ml::kLatinFont);
		ok = false;
	}
	else
		ok = parts.Pack.addPackFile(ml::kLatinFont, font, kPart) && ok;
	const std::uint8_t white[3] = {255, 255, 255};
	ok = parts.Pack.addPackFile(ml::kOnePixelPicture + 2, flatPicture(1, white), kPart) && ok;
	ok = parts.Pack.addPackFile(ml::kChapterTable + 2, chapterTable(), kPart) && ok;
	for (int i = 0; i < ml::kChapterCount; ++i)
		ok = parts.Pack.addPackFile(ml::kChapterPictures[i] + 2, flatPicture(ml::kChapterPictureSide, ml::kChapterColours[i]),
				 kPart) &&
			 ok;
	ok = parts.Pack.addPackFile(ml::kChapter2SecondPicture + 2,
			 flatPicture(ml::kChapterPictureSide, ml::kChapter2SecondColour), kPart) &&
		 ok;
	for (std::size_t i = 0; i < std::size(ml::kMenuSounds); ++i)
		ok = parts.Sounds.registerSound(ml::kMenuSounds[i].Id, ml::kMenuSounds[i].Name,
				 menuSound(ml::kMenuSounds[i], ml::kMenuSoundHertz[i]), kPart) &&
			 ok;
	for (std::size_t i = 0; i < std::size(ml::kFrontEndSounds); ++i)
		ok = parts.Sounds.registerSound(ml::kFrontEndSounds[i].Id, ml::kFrontEndSounds[i].Name,
				 menuSound(ml::kFrontEndSounds[i], ml::kFrontEndSoundHertz[i]), kPart) &&
			 ok;
	return ok;
}
