#ifndef KESTRANE_TESTS_GAME_SCRIPTS_COMMANDS_DRIVERCOMMANDWORLD_H
#define KESTRANE_TESTS_GAME_SCRIPTS_COMMANDS_DRIVERCOMMANDWORLD_H

#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Generated/RecordReader.h"
#include "memory/TrackedAllocator.h"
#include "game/vehicles/VehicleDriveFixture.h"

//! The metatypes the world's people and cars are of (a character's category comes from its metatype).
inline constexpr int kWorldPersonMetatype = 201;
inline constexpr int kWorldCarMetatype = 200;

inline void setWorldKind(LevelObject& object, int metatype)
{
	object.setMetatype(metatype);
	object.setCategory(LevelObject::categoryOf(metatype));
}

//! A driver that records the AI events it is sent and counts its arrivals (the halt code).
class CommandTestDriver : public Character
{
public:
	CommandTestDriver()
	{
		setMetatype(kWorldPersonMetatype);
		setCategory(8);
	}
	void setProperty(int id, int value) override
	{
		events.emplace_back(id, value);
		Character::setProperty(id, value);
	}
	void onEvent(int code) override
	{
		++arrivals;
		Character::onEvent(code);
	}
	std::vector<std::pair<int, int>> events;
	int arrivals = 0;
};

//! A physics world with test vehicles, a driver, and a script whose subject the commands read:
//! the commands name "Subject" (the driver, or what a test makes the subject), "Vehicle" (the
//! subject's Vehicle role) and "Player".
class DriverCommandWorld : public VehicleDriveTest
{
protected:
	void SetUp() override
	{
		VehicleDriveTest::SetUp();
		LevelObject::resetModelTables();
		LevelObject::setCategoryOf(kWorldPersonMetatype, 8);
		LevelObject::setCategoryOf(kWorldCarMetatype, 3);
		Player::currentPlayer = nullptr;
		Character::setScriptedCharacter(nullptr);
		script.setSubject(&driver);
	}
	void TearDown() override
	{
		Character::setScriptedCharacter(nullptr);
		Player::currentPlayer = nullptr;
		driver.setVehicle(nullptr);
		VehicleDriveTest::TearDown();
		LevelObject::resetModelTables();
	}

	//! A vehicle at (1000, 1000) facing -y with the driver at its wheel.
	DriveTestVehicle& seatDriver(Character& who, std::uint32_t seatFlag = Character::kDriverFlag)
	{
		DriveTestVehicle& car = addVehicle(1000.0f, 1000.0f, false);
		setWorldKind(car, kWorldCarMetatype);
		who.setVehicle(&car);
		who.flags |= seatFlag;
		if (seatFlag == Character::kDriverFlag)
			car.setDriver(&who);
		return car;
	}
	DriveTestVehicle& seatDriver() { return seatDriver(driver); }
	static void setSpeedKmh(Vehicle& v, float kmh) { v.speed = kmh / 3.6f; }

	static void setText(SRecordString& field, const char* text)
	{
		releaseRecordString(field);
		field.length = static_cast<std::int32_t>(std::strlen(text));
		field.text = static_cast<char*>(MemAlloc(static_cast<std::uint32_t>(field.length) + 1, "test", __LINE__, EMK_ARRAY));
		std::memcpy(field.text, text, static_cast<std::size_t>(field.length) + 1);
	}
	//! A command of the opcode's class for the script (which frees it); the test fills its fields.
	template <class Command>
	Command* make()
	{
		auto* command = static_cast<Command*>(getScriptCommandFactory(Command::kOpcode)(&script));
		EXPECT_TRUE(script.addCommand(command));
		return command;
	}

	Script script{128, Script::kStoryBank};
	CommandTestDriver driver;
};

#endif
