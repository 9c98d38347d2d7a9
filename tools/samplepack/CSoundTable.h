#ifndef KESTRANE_TOOLS_SAMPLEPACK_CSOUNDTABLE_H
#define KESTRANE_TOOLS_SAMPLEPACK_CSOUNDTABLE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CPackCollector;
namespace sample_town
{
struct SSound;
}

//! The registry behind "Res.array": each part registers its sounds by id with their file; the
//! table then writes every sound file and the table itself, whose unregistered entries name the
//! shared filler "silence.wav" (100 ms, effects group, never preloaded).
class CSoundTable
{
public:
	//! Registers sound id with its file name and bytes; false (with a line on stderr) for an id
	//! outside the table, an id taken, or a name another id uses.
	bool registerSound(std::int32_t id, const std::string& name, std::string bytes, const std::string& part);

	//! The name entry id will carry: its registered name, or the filler's.
	std::string nameOf(std::int32_t id) const;

	//! The big-endian table: the entry count, then per entry the name and an empty second text.
	std::string tableBytes() const;

	//! Adds the sound files (in id order), the filler and "Res.array" to the pack; false when an add
	//! was refused or a registration failed.
	bool addTo(CPackCollector& pack) const;

	//! A sound's samples as a WAV file in the form its table row names (the mixer plays only the
	//! 16-bit and ADPCM forms).
	static std::string soundFile(const sample_town::SSound& sound, const std::vector<std::int16_t>& samples);

private:
	struct SEntry
	{
		std::string Name;
		std::string Bytes;
		std::string Part;
	};
	std::map<std::int32_t, SEntry> Entries; // ordered by id: the files are added in id order
	bool Refused = false;
};

#endif
