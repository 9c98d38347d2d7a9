#ifndef GAME_WORLD_METRO_METROPATHFILE_H
#define GAME_WORLD_METRO_METROPATHFILE_H

#include <cstdint>
#include <string>
#include <vector>

//! One track of the metro file: the placed path it runs on, its cruise speed and the path points
//! that are stations.
struct SMetroPathRecord
{
	std::string name;
	std::int32_t speedKmh = 0;
	std::vector<std::int32_t> stations;
};

//! Reads "./MetroPath.pyarray": an int32 count, then per track a string (the path's name), an int32
//! speed in km/h, an int32 count of int32 station indices and a last int32 that nothing uses.
class MetroPathFile
{
public:
	static constexpr const char* kFileName = "./MetroPath.pyarray";

	//! The tracks of the file, complete ones only: a count or a length past the bytes left ends the
	//! reading there with a log line naming the file, keeping the tracks before it. False when the
	//! file is missing or a track was refused.
	static bool read(const char* fileName, std::vector<SMetroPathRecord>& out);
};

#endif
