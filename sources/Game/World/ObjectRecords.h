#ifndef GAME_WORLD_OBJECTRECORDS_H
#define GAME_WORLD_OBJECTRECORDS_H

#include <cstdint>
#include <string>
#include <vector>

class ObjectRecordReader;

//! The head of every object record, and the whole record of a plain prop, in stream order.
struct SLevelObjectRecord
{
	std::int32_t type = 0;
	std::string name;
	std::int32_t flags = 0;     //!< low 16 bits used
	std::int32_t listKind = 3;  //!< 0, 1, 2; 3 or negative: none
	std::int32_t unused0 = 0;
	std::int32_t mapIcon = 60;  //!< frame 44-58; 60 or negative: none
	std::string model;          //!< ".bdae" file; empty: no model
	std::string node;           //!< one node of the model file; empty: the whole file
	std::int32_t preloadCount = 0;
	float x = 0.0f, y = 0.0f, z = 0.0f;
	float rx = 0.0f, ry = 0.0f, rz = 0.0f; //!< degrees
	std::int32_t unused1 = 0;

	//! Reads the head; false (the reader failed, with its log line) when it is short or a position
	//! or angle is not finite.
	bool read(ObjectRecordReader& reader);
};

//! Types 9 (proximity objects), 21 (service points), 22 (paired triggers): int32 x 5, bool.
struct STriggerRecord
{
	std::int32_t values[5] = {0, 0, 0, 0, 0};
	bool option = false;

	bool read(ObjectRecordReader& reader);
};

//! Type 14 (placed objects): int32 x 2.
struct SPlacedRecord
{
	std::int32_t values[2] = {0, 0};

	bool read(ObjectRecordReader& reader);
};

//! Type 23 (paths): int32 count, count x int32.
struct SPathRecord
{
	std::vector<std::int32_t> values;

	bool read(ObjectRecordReader& reader);
};

#endif
