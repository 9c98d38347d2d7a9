/*
 * Collects sounds in a map keyed by id, then turns the map into pack files plus one table that
 * covers every id. Registration checks the id and the name and latches a failure flag, which the
 * final addTo reports. That call has to come after the last registration, since both the files and
 * the table are built from the map as it stands then.
 */
#include "CSoundTable.h"

#include <cstdio>
#include <vector>

#include "CPackCollector.h"
#include "SampleTown.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"

bool CSoundTable::registerSound(std::int32_t id, const std::string& name, std::string bytes, const std::string& part)
{
	// The last branch scans all names, because two ids sharing one file name would make the pack
	// refuse the second file in addTo.
	const char* problem = nullptr;
	if (id < 0 || id >= sample_town::kSoundCount)
		problem = "is outside the table";
	else if (Entries.count(id) != 0)
		problem = "is taken";
	else if (name == sample_town::kSilenceName || name.find('/') != std::string::npos)
		problem = "has a reserved name or a folder";
	else
		for (const auto& [other, entry] : Entries)
			if (entry.Name == name)
				problem = "reuses another sound's name";
	if (problem != nullptr)
	{
		std::fprintf(stderr, "samplepack: sound %d (%s, %s) %s\n", id, name.c_str(), part.c_str(), problem);
		Refused = true;
		return false;
	}
	Entries[id] = {name, std::move(bytes), part};
	return true;
}

std::string CSoundTable::nameOf(std::int32_t id) const
{
	const auto it = Entries.find(id);
	return it != Entries.end() ? it->second.Name : std::string(sample_town::kSilenceName);
}

std::string CSoundTable::tableBytes() const
{
	RecordWriter table(RecordWriter::EBO_BIG_ENDIAN);
	table.writeCount(sample_town::kSoundCount);
	// Every id from 0 to the count gets a row, registered or not, so a row's position is its sound
	// id.
	for (std::int32_t id = 0; id < sample_town::kSoundCount; ++id)
		table.writeString(nameOf(id)).writeString("");
	return table.bytes();
}

bool CSoundTable::addTo(CPackCollector& pack) const
{
	// Starts false after a refused registration, yet the files are still added. Each add is called
	// before "&& ok", so one failure does not skip the rest and every clash gets its message.
	bool ok = !Refused;
	for (const auto& [id, entry] : Entries)
		ok = pack.addPackFile(entry.Name, entry.Bytes, entry.Part) && ok;
	// The filler is mono 16-bit zeros, with its length in frames derived from milliseconds.
	const std::vector<std::int16_t> silence(sample_town::soundFrames(sample_town::kSilenceMs), 0);
	ok = pack.addPackFile(sample_town::kSilenceName, wav_writer::pcm16(sample_town::kSoundRate, 1, silence), "frame") &&
		 ok;
	ok = pack.addPackFile(sample_town::kResourceTableFile, tableBytes(), "frame") && ok;
	return ok;
}

std::string CSoundTable::soundFile(const sample_town::SSound& sound, const std::vector<std::int16_t>& samples)
{
	switch (sound.Form)
	{
	case sample_town::ESF_PCM8:
		return wav_writer::pcm8(sample_town::kSoundRate, 1, tone_synth::toUnsigned8(samples));
	case sample_town::ESF_PCM16:
		return wav_writer::pcm16(sample_town::kSoundRate, 1, samples);
	case sample_town::ESF_IMA_ADPCM:
		return wav_writer::imaAdpcm(sample_town::kSoundRate, samples);
	}
	// Reached only for a form value outside the three cases; the result is then empty.
	return std::string();
}
