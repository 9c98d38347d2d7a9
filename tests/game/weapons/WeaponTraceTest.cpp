/*
 * Drives a world trace through open, updates and close while raising weapon events, then reads the
 * CSV back and compares its event rows. Recording begins with the first update and ends with
 * close, and events raised between two updates are written under the later tick.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Dev/WorldTrace.h"
#include "Game/Weapon/WeaponEvents.h"
#include "fixtures/TempDir.h"

namespace
{
//! The rows whose subject is shot or explosion, as "tick,subject,field,value".
std::vector<std::string> eventRows(const std::string& path)
{
	std::ifstream in(path);
	std::vector<std::string> rows;
	// The commas on both sides match a whole CSV field, so a longer field that merely contains the
	// word is not picked up.
	for (std::string line; std::getline(in, line);)
		if (line.find(",shot,") != std::string::npos || line.find(",explosion,") != std::string::npos)
			rows.push_back(line);
	return rows;
}
} // namespace

TEST(WeaponTrace, WritesEveryPelletAndExplosionOnceAndKeepsNothingOnceClosed)
{
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("fire.csv"), error)) << error;
	WeaponEvents::shot(3, {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, nullptr);
	EXPECT_TRUE(WeaponEvents::takeShots().empty()) << "nothing is kept before the trace's first update";
	trace.update(1);
	EXPECT_TRUE(WeaponEvents::isRecording());
	// Two equal pellets in one frame are two rows: shots are events, not values.
	for (int pellet = 0; pellet < 2; ++pellet)
		WeaponEvents::shot(6, {1.0f, 2.0f, 3.0f}, {-0.001f, 7500.0f, 3.0f}, nullptr);
	WeaponEvents::explosion(0, {61800.0f, 13500.25f, 0.0f});
	trace.update(2);
	trace.update(3);
	trace.close();
	EXPECT_FALSE(WeaponEvents::isRecording());
	WeaponEvents::explosion(1, {0.0f, 0.0f, 0.0f});
	EXPECT_TRUE(WeaponEvents::takeExplosions().empty()) << "a closed trace keeps nothing";
	// The target's -0.001 prints as 0.00 without a minus sign, the dash stands for the null last
	// argument, and update(3) adds no rows because tick 2 already took the events.
	const std::vector<std::string> expected = {"2,shot,6,1.00 2.00 3.00 0.00 7500.00 3.00 -",
											   "2,shot,6,1.00 2.00 3.00 0.00 7500.00 3.00 -",
											   "2,explosion,at,0 61800.00 13500.25 0.00"};
	EXPECT_EQ(eventRows(dir.file("fire.csv")), expected);
}
