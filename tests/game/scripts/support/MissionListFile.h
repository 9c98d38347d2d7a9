/*
 * Builds a mission list in memory for tests: a count, then eleven values per mission in the order
 * the missions are given.
 */
#ifndef KESTRANE_TESTS_GAME_SCRIPTS_SUPPORT_MISSIONLISTFILE_H
#define KESTRANE_TESTS_GAME_SCRIPTS_SUPPORT_MISSIONLISTFILE_H

#include <string>
#include <vector>

#include "fixtures/RecordWriter.h"

namespace missionlist
{
struct SMission
{
	int reward;
	int chapter;
	int missionNumber;
	int part;
};

//! "./Missions.gmap" bytes; mission i's texts are 20481 + 6 i (completion) to 20486 + 6 i.
inline std::string bytes(const std::vector<SMission>& missions)
{
	RecordWriter out;
	out.writeInt32(static_cast<int>(missions.size()));
	int text = 20481;
	for (const SMission& m : missions)
	{
		out.writeInt32(m.reward).writeInt32(m.chapter).writeInt32(text).writeString("Contact");
		// The part goes out before the mission number, the reverse of their order in SMission.
		out.writeInt32(text + 1).writeInt32(text + 2).writeInt32(m.part).writeInt32(m.missionNumber);
		out.writeInt32(text + 3).writeInt32(text + 4).writeInt32(text + 5);
		// Mission 0 uses 20481 to 20486, so mission 1 starts at 20487.
		text += 6;
	}
	return out.bytes();
}
} // namespace missionlist

#endif
