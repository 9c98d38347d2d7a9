#ifndef GAME_STATES_LEVELLOADER_H
#define GAME_STATES_LEVELLOADER_H

#include <cstdint>

class LevelLayerInfo;

//! Hands the city parts' layer records to the game-object manager and remembers which layers
//! were loaded. One for the process, made on first use.
class LevelLoader
{
public:
	static LevelLoader* getInstance();

	//! ORs the record's mask into the loaded mask, marks the level loaded and has the game-object
	//! manager load the part's object file: with firstKind only the spawn points and spawn groups,
	//! otherwise every other object. A record without an object file loads no objects.
	void loadLayer(const LevelLayerInfo& record, bool firstKind);

	//! Parses a city-parts list (a little-endian count, then that many length-prefixed names) into
	//! a new array of owned names, answering how many it holds. Empty names and names after a
	//! damaged one are skipped with a line naming the file; a count of 0 or one past the data
	//! answers 0 and no array.
	static int parseCityParts(const void* data, int size, const char* file, char**& names);
	//! Frees the names and the array parseCityParts made.
	static void freeCityParts(char** names, int count);

	std::int32_t loaded = 0;
	std::uint32_t loadedLayerMask = 0;
};

#endif
