#ifndef GAME_MENUS_CHAPTERSCRIPTTABLE_H
#define GAME_MENUS_CHAPTERSCRIPTTABLE_H

#include <cstdint>
#include <vector>

//! The jump-to groups of the game-settings cheat page, read from "./ChapterScripts.pyarray":
//! groups 0 to 4 are chapters 1 to 5, group 5 the races, group 6 the side missions.
//! File: for each group an int32 little-endian count k, then k int32 story-script indexes.
class ChapterScriptTable
{
public:
	static constexpr const char* kFileName = "./ChapterScripts.pyarray";

	//! Replaces the table with groupCount groups from the file. A count beyond the bytes left is cut
	//! to the indexes that are there (one log line) and the groups after it stay empty; a missing
	//! file leaves every group empty, logs one line and answers false.
	bool load(int groupCount, const char* fileName = kFileName);
	void clear() { groups.clear(); }

	int getGroupCount() const { return static_cast<int>(groups.size()); }
	//! The number of scripts of a group; 0 outside the table.
	int getCount(int group) const;
	//! The story-script index of an entry; -1, with a log line, outside its group.
	int getScript(int group, int entry) const;

private:
	std::vector<std::vector<std::int32_t>> groups;
};

#endif
