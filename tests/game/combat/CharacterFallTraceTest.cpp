/*
 * Sets a character's fields by hand between four traced updates and checks the rows the trace
 * writes about it. Each row holds the number given to the update, the object's name, the quantity
 * and its value. The file is read back only after the trace is closed.
 */
#include <string>

#include <gtest/gtest.h>

#include "Game/Dev/WorldTrace.h"
#include "Game/Characters/Character.h"
#include "Game/World/GameObjectManager.h"
#include "fixtures/TempDir.h"

namespace characterfalltracetest
{
TEST(CharacterFallTrace, CharactersAddTheirFallDeathBurningReactionAndCombo)
{
	GameObjectManager* objects = GameObjectManager::createInstance();
	auto* thug = new Character();
	thug->setName("Thug_02");
	objects->addObject(thug, GameObjectManager::kActive);

	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("fight.csv"), error)) << error;
	trace.update(1);
	// Falling, burning, in the second strike of a combo, reeling from reaction 2 in slot 103.
	thug->verticalState = 2;
	thug->fallDistance = 123.456f;
	thug->flags |= Character::kFlagFallenForward;
	thug->burning = 1;
	thug->comboStep = 1;
	// Slot 103 and the playing animation share description 7, which with reaction 2 gives the row
	// value 106. At update 3 the animation has description 3, so the same reaction gives -1.
	thug->animation.table.entries[103] = 7;
	thug->animation.base.descriptionIndex = 7;
	thug->appliedReaction = 2;
	trace.update(2);
	// Landed: the fall it ended shows while the landing holds; lying dead; the reaction is over.
	thug->verticalState = 4;
	thug->fallDistance = 0.0f;
	thug->landedFall = 412.0f;
	thug->flags = Character::kFlagCollapsed;
	thug->animation.base.descriptionIndex = 3;
	trace.update(3);
	// landedFall still holds 412 here, yet the row returns to 0.00, because it counts only in
	// vertical state 4.
	thug->verticalState = 0;
	trace.update(4);
	trace.close();
	const std::string rows = dir.read("fight.csv");
	for (const char* row :
		 {"1,Thug_02,vstate,0\n", "1,Thug_02,fall,0.00\n", "1,Thug_02,dead,0\n", "1,Thug_02,burning,0\n",
		  "1,Thug_02,reaction,-1\n", "1,Thug_02,combo,-1\n", "2,Thug_02,vstate,2\n", "2,Thug_02,fall,123.46\n",
		  "2,Thug_02,dead,1\n", "2,Thug_02,burning,1\n", "2,Thug_02,reaction,106\n", "2,Thug_02,combo,1\n",
		  "3,Thug_02,vstate,4\n", "3,Thug_02,fall,412.00\n", "3,Thug_02,dead,2\n", "3,Thug_02,reaction,-1\n",
		  "4,Thug_02,fall,0.00\n"})
		EXPECT_NE(rows.find(row), std::string::npos) << row << " missing from\n" << rows;
	GameObjectManager::destroyInstance();
}
} // namespace characterfalltracetest
