#ifndef GAME_AI_MAYHEMTABLE_H
#define GAME_AI_MAYHEMTABLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

//! The crime table of "./Mayhem.gmap": per crime kind (its position in the file) the points a crime
//! adds when committed at wanted level 0, 1, ... Little-endian: int32 kind count, then per kind an
//! int32 value count and that many int32 values.
class MayhemTable
{
public:
	//! The kinds the game raises and the levels a crime can be committed at.
	static constexpr int kExpectedKinds = 10;
	static constexpr int kExpectedLevels = 5;

	//! Replaces the table with the records of the bytes; a record that runs past the end, or a
	//! negative count, ends the table there with a log line naming the file. False when no record
	//! could be read.
	bool parse(const std::uint8_t* data, std::size_t size, const char* fileName);
	void clear() { kinds.clear(); }

	int getKindCount() const { return static_cast<int>(kinds.size()); }
	//! How many levels the kind has values for; 0 outside the table.
	int getLevelCount(int kind) const;
	//! The points of a crime; a kind or level outside the table gives 0 and a log line.
	std::int32_t getPoints(int kind, int level) const;
	//! Whether every kind the game raises has a value for every level.
	bool isComplete() const;

private:
	std::vector<std::vector<std::int32_t>> kinds;
};

#endif
