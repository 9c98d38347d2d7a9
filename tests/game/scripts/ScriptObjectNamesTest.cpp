#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Scripts/ScriptObjectNames.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"

namespace scriptobjectnamestest
{

constexpr int kNpcCategory = 8;
constexpr int kCarCategory = 3;

//! A subject with every role filled, a walker and a driver to follow, two players and level
//! objects named like role words.
class ScriptNames : public ::testing::Test
{
protected:
	void SetUp() override
	{
		for (Character* c : {&subject, &walker, &driver})
			c->setCategory(kNpcCategory);
		car.setCategory(kCarCategory);
		driver.vehicle = &car;
		driver.flags |= Character::kDriverFlag;
		walker.target = &victim;
		subject.goalObject = &source;
		subject.destinationObject = &destination;
		subject.vehicleTarget = &car;
		subject.target = &victim;
		mainPlayer.setName("Velko");
		currentPlayer.setName("Rosa");
		Player::mainPlayer = &mainPlayer;
		Player::currentPlayer = &currentPlayer;
		currentPlayer.setTransferTarget(&station);

		objects = GameObjectManager::createInstance();
		for (auto& [object, name] : std::vector<std::pair<LevelObject*, const char*>>{
				 {&namedTarget, "Target"}, {&namedMe, "Me"}, {&lowerPlayer, "player"}, {&kiosk, "Kiosk"}})
		{
			object->setName(name);
			objects->addObject(object, GameObjectManager::kActive);
		}
		withSubject.setSubject(&subject);
	}
	void TearDown() override
	{
		emptyLevel();
		GameObjectManager::destroyInstance();
		Player::mainPlayer = nullptr;
		Player::currentPlayer = nullptr;
	}

	//! The level objects live on the stack: out of the lists before the manager goes.
	void emptyLevel()
	{
		for (LevelObject* object : {&namedTarget, &namedMe, &lowerPlayer, &kiosk})
			objects->takeOutOfLists(object);
	}

	Character subject, walker, driver;
	LevelObject car, victim, source, destination, station;
	LevelObject namedTarget, namedMe, lowerPlayer, kiosk;
	Player mainPlayer, currentPlayer;
	GameObjectManager* objects = nullptr;
	Script withSubject;
	Script withoutSubject;
};

TEST_F(ScriptNames, RoleWordsReadTheSubjectAndThePlayersOtherNamesTheLevel)
{
	struct Case
	{
		const char* name;
		Script* script;
		LevelObject* expected;
	};
	const Case cases[] = {
		{"Subject", &withoutSubject, nullptr},
		{"Source", &withoutSubject, nullptr},
		{"Destination", &withoutSubject, nullptr},
		{"Target", &withoutSubject, nullptr}, // never the level object of that name
		{"Vehicle", &withoutSubject, nullptr},
		{"GuardZone", &withoutSubject, nullptr},
		{"FollowTargetVehicle", &withoutSubject, nullptr},
		{"Subject", &withSubject, &subject},
		{"Source", &withSubject, &source},
		{"Destination", &withSubject, &destination},
		{"Vehicle", &withSubject, &car},
		{"Target", &withSubject, &victim}, // the target role is empty: the attack target
		{"GuardZone", &withSubject, &subject.homeMarker},
		{"Cover", &withSubject, nullptr},
		{"Null", &withSubject, nullptr},
		{"Me", &withSubject, nullptr},
		{"Player", &withoutSubject, &currentPlayer},
		{"Teleport", &withoutSubject, &station},
		{"Velko", &withoutSubject, &mainPlayer}, // the main player while another is current
		{"Rosa", &withoutSubject, &currentPlayer},
		{"player", &withSubject, &lowerPlayer}, // case matters: no role word
		{"Kiosk", &withSubject, &kiosk},
		{"Nobody", &withSubject, nullptr},
		{"", &withSubject, nullptr},
	};
	for (const Case& c : cases)
		EXPECT_EQ(resolveScriptObject(c.script, c.name), c.expected) << '"' << c.name << '"';
	EXPECT_EQ(resolveScriptObject(&withSubject, nullptr), nullptr);
	EXPECT_EQ(resolveScriptObject(nullptr, "Subject"), nullptr);
}

TEST_F(ScriptNames, TheTargetRoleWinsOverTheAttackTargetAndOnlyCharactersHaveOne)
{
	LevelObject assigned;
	subject.assignedTarget = &assigned;
	EXPECT_EQ(resolveScriptObject(&withSubject, "Target"), &assigned);
	subject.assignedTarget = nullptr;
	subject.setCategory(kCarCategory);
	EXPECT_EQ(resolveScriptObject(&withSubject, "Target"), nullptr) << "a subject that is no character";
}

TEST_F(ScriptNames, TheFollowedCharactersVehicleIsAnsweredOnlyWhileItDrives)
{
	// The follow target names who is followed; the attack target is someone else all along.
	subject.target = &driver;
	subject.anchorObject = &walker;
	EXPECT_EQ(resolveScriptObject(&withSubject, "FollowTargetVehicle"), nullptr);
	EXPECT_EQ(resolveScriptObject(&withSubject, "FollowTargetTarget"), &victim);
	subject.target = &walker;
	subject.anchorObject = &driver;
	EXPECT_EQ(resolveScriptObject(&withSubject, "FollowTargetVehicle"), &car);
	EXPECT_EQ(resolveScriptObject(&withSubject, "FollowTargetTarget"), nullptr) << "the driver attacks nobody";
	driver.flags &= ~Character::kDriverFlag;
	EXPECT_EQ(resolveScriptObject(&withSubject, "FollowTargetVehicle"), nullptr) << "a vehicle kept after leaving";
	subject.anchorObject = &car;
	EXPECT_EQ(resolveScriptObject(&withSubject, "FollowTargetTarget"), nullptr) << "a followed object that is no character";
	subject.anchorObject = nullptr;
	EXPECT_EQ(resolveScriptObject(&withSubject, "FollowTargetTarget"), nullptr) << "following nobody";
}

TEST_F(ScriptNames, AVehicleSubjectHasNoGuardZone)
{
	Script vehicleScript;
	vehicleScript.setSubject(&car);
	EXPECT_EQ(resolveScriptObject(&vehicleScript, "GuardZone"), nullptr);
	EXPECT_EQ(resolveScriptObject(&vehicleScript, "FollowTargetVehicle"), nullptr);
}

TEST_F(ScriptNames, TheManagersLookupKnowsLevelObjectsAndPlayersButNoRoleWords)
{
	struct Case
	{
		const char* name;
		LevelObject* expected;
	};
	const Case cases[] = {
		{"Target", &namedTarget}, {"Me", nullptr}, {"Player", &currentPlayer}, {"Velko", &mainPlayer},
		{"player", &lowerPlayer}, {"Subject", nullptr}, {nullptr, nullptr},
	};
	for (const Case& c : cases)
		EXPECT_EQ(ScriptManager::findObjectByName(c.name), c.expected) << (c.name != nullptr ? c.name : "null");

	Player::currentPlayer = nullptr;
	EXPECT_EQ(ScriptManager::findObjectByName("Player"), nullptr);
	EXPECT_EQ(resolveScriptObject(&withSubject, "Teleport"), nullptr);
	emptyLevel();
	EXPECT_EQ(ScriptManager::findObjectByName("Target"), nullptr);
	EXPECT_EQ(ScriptManager::findObjectByName("Velko"), &mainPlayer) << "the players without level objects";
}

} // namespace scriptobjectnamestest
