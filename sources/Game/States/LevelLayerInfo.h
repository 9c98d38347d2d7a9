#ifndef GAME_STATES_LEVELLAYERINFO_H
#define GAME_STATES_LEVELLAYERINFO_H

#include <cstdint>

class EndianStream;

//! One city part's layer record, read from its big-endian layer file: the layer mask, the part's
//! object file and three names the loader does not use, and a value it does not use either. The
//! strings are owned blocks of the stream's string read.
class LevelLayerInfo
{
public:
	LevelLayerInfo() = default;
	~LevelLayerInfo() { clear(); }
	LevelLayerInfo(const LevelLayerInfo&) = delete;
	LevelLayerInfo& operator=(const LevelLayerInfo&) = delete;

	//! Reads the whole file into this record (cleared first). A missing file, one cut short or one
	//! with a bad string length leaves the record clear and answers false with a line naming it.
	bool read(const char* file);
	//! Reads the record from bytes in memory; file only names them in log lines.
	bool readBytes(const void* data, int size, const char* file);
	//! Frees the four strings and nulls them; the numbers go back to 0.
	void clear();

	std::uint32_t mask = 0;
	char* objectFile = nullptr;
	char* name2 = nullptr;
	char* name3 = nullptr;
	std::int32_t value = 0;
	char* name4 = nullptr;

private:
	bool readFrom(EndianStream& in, const char* file);
};

#endif
