#ifndef GAME_ZONES_ENVZONERECORD_H
#define GAME_ZONES_ENVZONERECORD_H

#include <cstdint>
#include <string>

class ObjectRecordReader;

//! What a type-29 record holds after the level-object head, in stream order. Colours are four
//! int32 channels each: alpha, red, green, blue.
struct SEnvZoneRecord
{
	std::int32_t bottom[4] = {0, 0, 0, 0};
	std::string lightName;
	std::int32_t middle[4] = {0, 0, 0, 0};
	std::int32_t maxCorner[3] = {0, 0, 0};
	std::int32_t minCorner[3] = {0, 0, 0};
	std::string daySound;
	std::string nightSound;
	std::int32_t top[4] = {0, 0, 0, 0};

	//! False (the reader failed, with its log line) when the record ends early or a string runs
	//! past it.
	bool read(ObjectRecordReader& reader);
};

#endif
