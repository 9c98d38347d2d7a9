// The world-object and character commands (opcodes 96-98, 104-108, 110-113, 115-119, 122, 124-127,
// 153, 154) on a small world of named people, cars and markers.

#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "Game/AI/BehaviorManager.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Scripts/ScriptCommandsWorldObjects.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/Collectible.h"
#include "Game/World/Path.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "fixtures/CollectibleRecordWriter.h"
#include "fixtures/ContainerWriterProps.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/PropsWriter.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/scripts/commands/CommandWorld.h"
#include "game/world/DriverMetatypeFixture.h"
#include "game/world/NavMeshFixtures.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "samplepack/SampleTown.h"

namespace worldobjectcommandtest
{
using commandworld::addCommand;
using commandworld::setText;
using lumora::core::vector3df;
namespace low = level_object_writer;
namespace cw = collectible_record_writer;

// Indexed by pickup kind, the value a SpawnPickupCommand takes in m_field1: kind 0 makes metatype
// 32, kind 16 makes 243. The order is therefore part of the expectation, and the list must stay as
// long as the loop over kinds 0 to 16.
constexpr int kPickupMetatypes[] = {32, 7, 127, 28, 23, 175, 13, 11, 1, 95, 125, 160, 195, 246, 177, 198, 243};

// Each test names some objects in the world, adds commands to the one script, fills their fields
// and runs them, then reads the result from the objects or managers. Commands of one test share
// the script's subject, so an earlier command can set up a later one.
class WorldObjectCommands : public ::testing::Test
{
protected:
	// The scripted character, the global mode and the story lists are reached through static calls
	// and are no part of the world. They are reset here, before the fixture's members are
	// destroyed, so that no pointer to a character of this world is left for the next test.
	void TearDown() override
	{
		Character::setScriptedCharacter(nullptr);
		Character::setCharacterGlobalMode(0);
		StoryManager::getInstance()->clearWatched();
		StoryManager::getInstance()->clearProtected();
	}

	// The pointer is handed back so that a test can fill the fields, run the command and abort it
	// later on.
	template <class Command>
	Command* make()
	{
		Command* command = addCommand<Command>(script);
		EXPECT_NE(command, nullptr) << "the script has room";
		return command;
	}
	//! Enters the command and checks that it moves on at its first poll.
	static void run(ScriptCommand* command)
	{
		command->enter();
		EXPECT_TRUE(command->poll(16));
	}
	// Counts lines, not occurrences: a line that holds the fragment twice adds one.
	static std::size_t countLines(const LogCapture& log, const std::string& fragment)
	{
		std::size_t n = 0;
		for (const LogCapture::SLine& line : log.lines())
			n += line.text.find(fragment) != std::string::npos ? 1 : 0;
		return n;
	}

	//! A path the world lists: it outlives the world, which takes it out of the lists at its end.
	Path route;
	// Members are destroyed in reverse order, so standing after route is what lets the world still
	// find a live path when it empties its lists.
	commandworld::World world;
	// Declared last and so destroyed first, before the objects its subject may point to.
	Script script{200, Script::kAiBank};
};

TEST_F(WorldObjectCommands, PickupKindsMakeTheirMetatypesAtTheNamedObjectAndAbortRemovesThemAll)
{
	// Every pickup metatype as a plain collectible, so the made object tells which one it was.
	LevelObject::resetModelTables();
	TempDir dir;
	std::map<int, std::string> records;
	for (int metatype : kPickupMetatypes)
	{
		low::SHead head;
		head.Type = 24;
		head.Name = "Pickup" + std::to_string(metatype);
		head.ListKind = 1;
		// The map key becomes the metatype's number in the table, which is what getMetatype
		// reports for the made object.
		records[metatype] = cw::collectible(head, cw::SPickup{});
	}
	ASSERT_TRUE(dir.write("metatypes.gmap", low::metatypeTable(records)));
	GameObjectManager* objects = GameObjectManager::getInstance();
	ASSERT_TRUE(objects->loadMetatypes(dir.file("metatypes.gmap").c_str()));
	world.marker("Spot", vector3df(120, 340, 5));

	for (int kind = 0; kind < 17; ++kind)
	{
		SCOPED_TRACE(kind);
		// Counted afresh for each kind, so every command has to add exactly one object.
		const int before = objects->countObjects(GameObjectManager::kAlwaysUpdated);
		auto* command = make<SpawnPickupCommand>();
		command->m_field1 = kind;
		setText(command->m_field2, "Spot");
		run(command);
		ASSERT_EQ(objects->countObjects(GameObjectManager::kAlwaysUpdated), before + 1);
		// A new object goes to the end of the list, so the last entry is the one this command
		// made.
		LevelObject* made = objects->getList(GameObjectManager::kAlwaysUpdated).GetLast();
		ASSERT_NE(made, nullptr);
		EXPECT_EQ(made->getMetatype(), kPickupMetatypes[kind]);
		EXPECT_EQ(made->getPosition(), vector3df(120, 340, 5));
	}

	LogCapture log;
	// The first kind past the end, one below zero, and 17 once more: the repeat shows that the log
	// line is written per command and not once per bad kind.
	for (int kind : {17, -1, 17})
	{
		auto* command = make<SpawnPickupCommand>();
		command->m_field1 = kind;
		setText(command->m_field2, "Spot");
		run(command);
	}
	EXPECT_EQ(objects->countObjects(GameObjectManager::kAlwaysUpdated), 17) << "kinds outside 0..16 make nothing";
	EXPECT_EQ(countLines(log, "pickup kind"), 3u) << "one line for each such command";

	// This command has made nothing and has not even been entered, yet its abort empties the list
	// of all 17 pickups. Abort is not limited to the command's own object.
	auto* abortOne = make<SpawnPickupCommand>();
	abortOne->abort();
	EXPECT_EQ(objects->countObjects(GameObjectManager::kAlwaysUpdated), 0);
	Collectible::destroyAll();
	LevelObject::resetModelTables();
}

TEST_F(WorldObjectCommands, FactionSwitchHoldsUntilAbortAndIgnoresFactionsOutsideTheTable)
{
	FactionsManager* factions = FactionsManager::getInstance();
	// Starts from a known state with all factions active, so a change to any of them shows in the
	// checks below.
	for (int f = 0; f < FactionsManager::kFactionCount; ++f)
		factions->setFactionActive(f, true);

	auto* off = make<SetFactionEnabledCommand>();
	// m_field1 is the new state, 0 for off, and m_field2 the faction. Faction 2 is checked as
	// well, to see that the neighbour is left as it was.
	off->m_field1 = 0;
	off->m_field2 = 3;
	run(off);
	EXPECT_FALSE(factions->isFactionActive(3));
	EXPECT_TRUE(factions->isFactionActive(2));
	off->abort();
	EXPECT_TRUE(factions->isFactionActive(3)) << "abort enables the faction again";

	LogCapture log;
	// The two values next to the valid range 0 to 10. Abort is called too, because it writes to
	// the faction as well and has to make the same range check.
	for (int faction : {11, -1})
	{
		auto* outside = make<SetFactionEnabledCommand>();
		outside->m_field2 = faction;
		run(outside);
		outside->abort();
	}
	for (int f = 0; f < FactionsManager::kFactionCount; ++f)
		EXPECT_TRUE(factions->isFactionActive(f)) << f;
	EXPECT_TRUE(log.contains("faction 11 is not 0 to 10"));
	FactionsManager::destroyInstance();
}

// Abort normally disables the placed object. With the player in the vehicle it leaves it enabled
// and sets kFlagSpawnMark instead; the next placement of the same vehicle clears that mark and
// moves it back to the marker.
TEST_F(WorldObjectCommands, APlacedVehicleThePlayerDrivesOffInIsKeptAndTakenBackByTheNextPlacement)
{
	LevelObject& marker = world.marker("Garage", vector3df(500, 600, 0));
	Car& van = world.car("Van", vector3df(0, 0, 0));
	Player& player = world.player("Player", vector3df(40, 0, 0));

	auto* place = make<PlaceObjectAtMarkerCommand>();
	setText(place->m_field1, "Garage");
	setText(place->m_field2, "Van");
	run(place);
	// Placing an object also makes it the script's subject.
	EXPECT_EQ(script.getSubject(), &van);
	EXPECT_TRUE(van.isEnabled());
	EXPECT_EQ(van.getPosition(), marker.getPosition());

	commandworld::World::seat(player, van);
	place->abort();
	EXPECT_TRUE(van.isEnabled()) << "the player keeps driving it";
	EXPECT_NE(van.getFlags() & LevelObject::kFlagSpawnMark, 0);

	// Moved off the marker first, so that the position check after the second placement cannot
	// pass on the old position.
	commandworld::World::moveTo(van, vector3df(2000, 2000, 0));
	auto* again = make<PlaceObjectAtMarkerCommand>();
	setText(again->m_field1, "Garage");
	setText(again->m_field2, "Van");
	run(again);
	EXPECT_TRUE(van.isEnabled());
	EXPECT_EQ(van.getFlags() & LevelObject::kFlagSpawnMark, 0) << "the placement takes it back";
	EXPECT_EQ(van.getPosition(), marker.getPosition());

	// Undoes the seating by hand, on the player's side, so that the same kind of abort now takes
	// the other branch.
	player.flags = 0;
	player.setVehicle(nullptr);
	again->abort();
	EXPECT_FALSE(van.isEnabled()) << "without the player in it, abort withdraws it";
}

TEST_F(WorldObjectCommands, PlacingACharacterStoresItsPlacementFlagAndWithdrawingClearsIt)
{
	world.marker("Door", vector3df(10, 20, 0));
	Character& guard = world.person("Guard", vector3df(900, 900, 0));
	auto* place = make<PlaceObjectAtMarkerCommand>();
	setText(place->m_field1, "Door");
	setText(place->m_field2, "Guard");
	// m_field3 is stored in the character's placementFlag. Abort sets the flag back to 0 and
	// disables the character.
	place->m_field3 = 1;
	run(place);
	EXPECT_EQ(guard.placementFlag, 1);
	EXPECT_EQ(guard.getPosition(), vector3df(10, 20, 0));
	place->abort();
	EXPECT_EQ(guard.placementFlag, 0);
	EXPECT_FALSE(guard.isEnabled());
}

TEST_F(WorldObjectCommands, TeleportClearsOnlyTheDestinationOfAMoverInTheCarOrTurnsOneCloseBy)
{
	Car& cab = world.car("Cab", vector3df(300, 0, 0));
	// The distance in the plane from the walker at the origin is sqrt(15² + 5²), about 15.8, which
	// is under 20. With the height of 80 counted it would be about 81.5, so this marker tells the
	// two measures apart.
	LevelObject& spot = world.marker("Near", vector3df(15, 5, 80));
	LevelObject& far = world.marker("Far", vector3df(4000, 3000, 0));
	Character& driver = world.person("Driver", vector3df(300, 0, 0));
	Character& walker = world.person("Walker", vector3df(0, 0, 0));
	commandworld::World::seat(driver, cab);

	// One teleport and what it should leave behind: where the mover stands, whether a turn is
	// pending and whether it still sits in its vehicle.
	struct SCase
	{
		const char* label;
		Character* mover;
		const char* destination;
		vector3df expectedAt;
		bool turns;
		bool seated;
	};
	// The order matters for the walker: the near case expects it still at the origin, and the far
	// case then moves it to (4000, 3000).
	const SCase cases[] = {
		{"already in the destination car", &driver, "Cab", vector3df(300, 0, 0), false, true},
		{"within 20 units in the plane, the height ignored", &walker, "Near", vector3df(0, 0, 0), true, false},
		{"far away", &walker, "Far", far.getPosition(), false, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.label);
		// Both are set before each case: a destination that has to be gone afterwards, and no
		// pending turn, so that one left by an earlier case is not counted.
		c.mover->setDestinationObject(&spot);
		c.mover->facePending = 0;
		auto* teleport = make<TeleportCharacterCommand>();
		setText(teleport->m_field1, c.destination);
		setText(teleport->m_field2, c.mover->getName());
		run(teleport);
		EXPECT_EQ(script.getSubject(), c.mover);
		EXPECT_EQ(c.mover->getDestinationObject(), nullptr);
		EXPECT_EQ(c.mover->getPosition(), c.expectedAt);
		EXPECT_EQ(c.mover->facePending != 0, c.turns);
		EXPECT_EQ(c.mover->isSeatedInVehicle(), c.seated);
	}
}

TEST_F(WorldObjectCommands, BehaviourAbortGivesTheEarlierBehaviourBackAndABadIndexIsIgnored)
{
	TempDir dir;
	const std::string bytes = samplePackBytes(sample_town::kBehaviorsFile);
	ASSERT_FALSE(bytes.empty());
	ASSERT_TRUE(dir.write("behaviours.bin", bytes));
	// Drops any bank already loaded, so that the indices below refer to the behaviours written
	// here.
	BehaviorManager::destroy();
	BehaviorManager* bank = BehaviorManager::load(dir.file("behaviours.bin").c_str());
	ASSERT_NE(bank, nullptr);
	// Indices 0 and 1 are both used, as the earlier and the new behaviour.
	ASSERT_GE(bank->getCount(), 2);

	Character& npc = world.person("Npc");
	Character& driver = world.person("CarDriver");
	Car& car = world.car("Car");
	commandworld::World::seat(driver, car);
	npc.setRootBehaviour(bank->getBehavior(0));
	driver.setRootBehaviour(bank->getBehavior(0));

	// The second name is the vehicle's, but the behaviour has to reach the character driving it,
	// both when it is set and when abort gives it back.
	for (const char* name : {"Npc", "Car"})
	{
		SCOPED_TRACE(name);
		Character& who = std::string(name) == "Npc" ? npc : driver;
		auto* set = make<SetBehaviorCommand>();
		set->m_field1 = 1;
		setText(set->m_field2, name);
		run(set);
		EXPECT_EQ(who.getRootBehaviour(), bank->getBehavior(1));
		set->abort();
		EXPECT_EQ(who.getRootBehaviour(), bank->getBehavior(0));
	}

	LogCapture log;
	auto* bad = make<SetBehaviorCommand>();
	// The count is the first index past the end: with n behaviours the valid ones are 0 to n - 1.
	bad->m_field1 = bank->getCount();
	setText(bad->m_field2, "Npc");
	run(bad);
	EXPECT_EQ(npc.getRootBehaviour(), bank->getBehavior(0));
	EXPECT_TRUE(log.contains("not in the bank"));
	BehaviorManager::destroy();
}

// A command naming a vehicle gives the path to its driver. Abort looks only at a character named
// directly, so the driver keeps the path while the walker loses it.
TEST_F(WorldObjectCommands, PathsGoToTheCharacterOrTheDriverAndAbortClearsOnlyTheNamedCharacter)
{
	world.name(route, "Route");
	route.addPoint(vector3df(0, 0, 0));
	route.addPoint(vector3df(100, 0, 0));
	Character& walker = world.person("Walker");
	Character& driver = world.person("Driver");
	Car& car = world.car("Car");
	commandworld::World::seat(driver, car);

	auto* walk = make<AssignPathCommand>();
	setText(walk->m_field2, "Route");
	setText(walk->m_field3, "Walker");
	run(walk);
	EXPECT_EQ(walker.path, &route);

	auto* drive = make<AssignPathCommand>();
	// m_field1 ends up in the character's pathLoops.
	drive->m_field1 = 1;
	setText(drive->m_field2, "Route");
	setText(drive->m_field3, "Car");
	run(drive);
	EXPECT_EQ(driver.path, &route);
	EXPECT_EQ(driver.pathLoops, 1);

	drive->abort();
	EXPECT_EQ(driver.path, &route) << "a vehicle's driver is not the command's own character";
	walk->abort();
	EXPECT_EQ(walker.path, nullptr);

	// Naming the vehicle reaches the driver here, which abort did not do above: a driver's path is
	// taken away by running another command.
	auto* clear = make<AssignPathCommand>();
	setText(clear->m_field3, "Car");
	run(clear);
	EXPECT_EQ(driver.path, nullptr) << "an empty path name clears the path";
}

TEST_F(WorldObjectCommands, RolesBindTheNamedObjectToTheSubject)
{
	Character& subject = world.person("Boss");
	Character& other = world.person("Other");
	Car& car = world.car("Car");
	LevelObject& cover = world.marker("Cover", vector3df(7000, 7000, 0));
	commandworld::World::seat(other, car);
	subject.homeMarker.setPosition(vector3df(50, 60, 0));

	// Runs one SetRoleCommand: the first argument names the object, the second the role it gets.
	auto role = [&](const char* name, const char* which) {
		auto* command = make<SetRoleCommand>();
		setText(command->m_field1, name);
		setText(command->m_field2, which);
		run(command);
	};
	// Has to come first, since the roles below are written to the script's subject.
	role("Boss", "Subject");
	EXPECT_EQ(script.getSubject(), &subject);
	role("Other", "Source");
	EXPECT_EQ(subject.getGoalObject(), &other);
	role("Other", "Target");
	EXPECT_EQ(subject.getAssignedTarget(), &other);
	role("Other", "AttackTarget");
	EXPECT_EQ(subject.target, &other);
	// Other sits in the car, so the vehicle target becomes the car and not the character that was
	// named.
	role("Other", "Vehicle");
	EXPECT_EQ(subject.getVehicleTarget(), &car) << "a character stands for its vehicle";
	role("Other", "GuardZone");
	EXPECT_EQ(subject.getDestinationObject(), &other);

	// GuardZone has just filled the destination object; it is emptied so that the check below sees
	// what the Destination role itself does.
	subject.setDestinationObject(nullptr);
	// The subject is sent to the point of its own homeMarker, (50, 60, 0), although the command
	// names Cover at (7000, 7000, 0). The arrival radius is kept squared: 31 units are stored as
	// 961.
	role("Cover", "Destination");
	EXPECT_EQ(subject.getDestinationObject(), nullptr) << "not the object named Cover";
	EXPECT_EQ(subject.hasDestination, 1);
	EXPECT_EQ(subject.destination, vector3df(50, 60, 0));
	EXPECT_EQ(subject.arrivalRadiusSq, 31 * 31);
	(void)cover;

	script.setSubject(nullptr);
	role("Other", "Target");
	EXPECT_EQ(subject.getAssignedTarget(), &other) << "no subject: nothing happens";
}

TEST_F(WorldObjectCommands, ScriptedCharacterPropsAndVehiclesWithoutACharacterPart)
{
	Character& hero = world.person("Hero");
	Car& car = world.car("Car");

	auto* set = make<SetScriptedCharacterCommand>();
	set->m_field1 = 1;
	setText(set->m_field2, "Hero");
	run(set);
	EXPECT_EQ(Character::getScriptedCharacter(), &hero);
	auto* clear = make<SetScriptedCharacterCommand>();
	setText(clear->m_field2, "Hero");
	run(clear);
	EXPECT_EQ(Character::getScriptedCharacter(), nullptr) << "field 1 clear clears it whatever field 2 names";
	// The clear command has just emptied the slot, so the first command is entered again to give
	// its abort something to take away.
	set->enter();
	set->abort();
	EXPECT_EQ(Character::getScriptedCharacter(), nullptr);

	// An empty prop table: any index is past it and leaves the hand as it is.
	ScriptManager::getInstance()->getPropTable().clear();
	// Stands for a prop already in the hand. Its address is all that is compared.
	SAttachmentRecord held;
	hero.attachment = &held;
	LogCapture log;
	auto* attach = make<AttachNodeCommand>();
	attach->m_field1 = 0;
	setText(attach->m_field2, "Hero");
	run(attach);
	EXPECT_EQ(hero.attachment, &held);
	EXPECT_TRUE(log.contains("prop 0 is not in the table"));
	// The record is a local and the character belongs to the fixture, which outlives it, so the
	// pointer is taken out before the test body ends.
	hero.attachment = nullptr;

	// A vehicle is no pedestrian: no destination of any kind.
	auto* nav = make<SetRandomNavDestinationCommand>();
	setText(nav->m_field1, "Car");
	run(nav);
	auto* grid = make<SetDestinationFromGridCommand>();
	setText(grid->m_field1, "Car");
	run(grid);
	EXPECT_EQ(car.getDestinationObject(), nullptr);

	auto* mode = make<SetCharacterGlobalModeCommand>();
	mode->m_field1 = 3;
	run(mode);
	EXPECT_EQ(Character::getCharacterGlobalMode(), 3);
}

TEST_F(WorldObjectCommands, MarkedAndProtectedObjectsJoinTheStoryListsUntilAbort)
{
	Character& witness = world.person("Witness");
	StoryManager* story = StoryManager::getInstance();

	auto* mark = make<SetObjectMarkerCommand>();
	// m_field2 is the radius stored with the watched object, and m_field3 names the object.
	mark->m_field2 = 800;
	setText(mark->m_field3, "Witness");
	run(mark);
	ASSERT_EQ(story->getWatched().size(), 1u);
	EXPECT_EQ(story->getWatched().front().object, &witness);
	EXPECT_EQ(story->getWatched().front().radius, 800);
	mark->abort();
	EXPECT_TRUE(story->getWatched().empty());

	auto* guard = make<ProtectObjectCommand>();
	guard->m_field1 = 12000;
	setText(guard->m_field2, "Witness");
	run(guard);
	EXPECT_TRUE(story->isProtected(&witness));
	guard->abort();
	EXPECT_FALSE(story->isProtected(&witness));
}

TEST_F(WorldObjectCommands, BadNamesAndPointsDoNothingWithOneLogLinePerCommand)
{
	Character& walker = world.person("Walker");
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// One coordinate that is not a number is enough for the point to be refused.
	world.marker("Lost", vector3df(nan, 0, 0));
	LogCapture log;
	auto* place = make<PlaceObjectAtMarkerCommand>();
	setText(place->m_field1, "Lost");
	setText(place->m_field2, "Walker");
	// The same command runs twice but logs once. The teleport below is another command and adds
	// its own line, which makes two.
	run(place);
	run(place);
	auto* teleport2 = make<TeleportCharacterCommand>();
	setText(teleport2->m_field1, "Lost");
	setText(teleport2->m_field2, "Walker");
	run(teleport2);
	EXPECT_EQ(countLines(log, "no finite point"), 2u) << log.text();
	// Two runs of this command give one line and the damage command gives another, so "Nobody" is
	// reported twice in all.
	auto* gone = make<DespawnObjectCommand>();
	setText(gone->m_field1, "Nobody");
	run(gone);
	run(gone);
	auto* teleport = make<TeleportCharacterCommand>();
	setText(teleport->m_field1, "Nowhere");
	setText(teleport->m_field2, "Walker");
	run(teleport);
	auto* damage = make<DamageObjectCommand>();
	damage->m_field1 = 50;
	setText(damage->m_field3, "Nobody");
	run(damage);
	EXPECT_EQ(countLines(log, "\"Nobody\" is no"), 2u) << log.text();
	EXPECT_EQ(countLines(log, "\"Nowhere\" is no"), 1u);
	// Neither the refused placement nor the refused teleports may have touched the walker: it is
	// still enabled and stands at the origin where it was made.
	EXPECT_TRUE(walker.isEnabled());
	EXPECT_EQ(walker.getPosition(), vector3df(0, 0, 0));
}
TEST_F(WorldObjectCommands, APedestrianIsSentToTheNearestOfTheKindsRandomPoints)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("town.nav", nav_fixtures::bytesOf(nav_fixtures::roadJunctionWater())));
	// The mesh is loaded through a static call and shared, so the test unloads it at its end.
	ASSERT_TRUE(PhysicAttributes::loadNavMesh(dir.file("town.nav").c_str()));
	Character& walker = world.person("Walker", vector3df(1500, 400, 0));
	// Starts at the same point as the walker, so that the category is what decides between them.
	Character& player = world.person("Hero", vector3df(1500, 400, 0), commandworld::kPlayerCategory);

	for (const char* name : {"Walker", "Hero"})
	{
		auto* command = make<SetRandomNavDestinationCommand>();
		setText(command->m_field1, name);
		run(command);
	}
	// The junction's triangle (800, 0), (1600, 0), (1600, 800) lies nearest, nearer than any road one.
	ASSERT_EQ(walker.hasDestination, 1);
	// The point is the triangle's centroid: (800 + 1600 + 1600) / 3 is about 1333.3 and (0 + 0 +
	// 800) / 3 about 266.7.
	EXPECT_NEAR(walker.destination.X, 4000.0f / 3.0f, 0.01f);
	EXPECT_NEAR(walker.destination.Y, 800.0f / 3.0f, 0.01f);
	// An arrival radius of 100 units, kept squared.
	EXPECT_EQ(walker.arrivalRadiusSq, 100 * 100);
	EXPECT_EQ(player.hasDestination, 0) << "only category 8 is handled";
	PhysicAttributes::unloadNavMesh();
}

TEST_F(WorldObjectCommands, PropZeroGoesToTheContactsHandAndMinusOneTakesItBack)
{
	// The name joins the two sides: the body's container has a node with it, and the prop's record
	// gives it as the node to hang the prop on.
	constexpr const char* kHand = "Bip01_R_Hand-node";
	TempDir dir;
	ColladaDevice device(dir);
	FileSystemBase fs;
	const float phone[3] = {4, 8, 1}, body[3] = {40, 20, 180};
	const std::uint8_t black[3] = {20, 20, 20}, blue[3] = {20, 150, 230};
	ASSERT_TRUE(dir.write("prop_phone.bdae", prop_containers::boxContainer("phone-node", phone, black)));
	ASSERT_TRUE(dir.write("body.bdae", prop_containers::boxContainer("body-node", body, blue, {kHand})));
	ASSERT_TRUE(dir.write("Props.pyarray", props_writer::propsFile({{kHand, "./prop_phone.bdae", "phone-node"}})));
	PropTable& props = ScriptManager::getInstance()->getPropTable();
	ASSERT_TRUE(props.load(device.getVideoDriver()));
	ASSERT_EQ(props.getCount(), 1);

	Character& contact = world.person("Contact_01");
	lumora::collada::CRootSceneNode* model =
		lumora::collada::CColladaDatabase::constructScene(device.getVideoDriver(), "./body.bdae", nullptr);
	ASSERT_NE(model, nullptr);
	contact.setSceneNode(model);
	// Gives up the test's own reference. The pointer stays usable below because the contact now
	// holds the model, and it does so until setSceneNode(nullptr).
	model->drop();

	// Returns the command so that the last use can abort it.
	auto hold = [&](int index) {
		auto* command = make<AttachNodeCommand>();
		command->m_field1 = index;
		setText(command->m_field2, "Contact_01");
		run(command);
		return command;
	};
	hold(0);
	// The contact points at the record inside the prop table, not at a copy, so it has to let go
	// before the table is cleared.
	ASSERT_EQ(contact.attachment, &props.getProp(0)->attachment);
	lumora::scene::ISceneNode* hand = model->getSceneNodeFromUID(kHand);
	ASSERT_NE(hand, nullptr);
	EXPECT_EQ(hand->getChildCount(), 1u) << "the phone hangs under the hand";

	LogCapture log;
	hold(1);
	EXPECT_EQ(contact.attachment, &props.getProp(0)->attachment) << "an index past the table is ignored";
	EXPECT_TRUE(log.contains("prop 1 is not in the table"));

	// Index -1 means no prop: the pointer is emptied and the prop's node is taken from under the
	// hand as well.
	hold(-1);
	EXPECT_EQ(contact.attachment, nullptr);
	EXPECT_EQ(hand->getChildCount(), 0u);

	hold(0)->abort();
	EXPECT_EQ(contact.attachment, nullptr) << "abort takes it back";
	// The device is local to this test while the contact lives on in the fixture's world, so the
	// model is released here, before the device goes.
	contact.setSceneNode(nullptr);
	props.clear();
}
//! Opcode 119 on vehicles with the object factory's driver metatypes: a vehicle nobody drives gets
//! a driver of its own list.
class PathDriverCommand : public gameobjects::DriverMetatypeFixture
{
protected:
	// The base fixture comes first, as its manager is used here. The path is listed under its name
	// so that the command can find it from m_field2.
	void SetUp() override
	{
		DriverMetatypeFixture::SetUp();
		route.setName("Route");
		route.addPoint(vector3df(0, 0, 0));
		route.addPoint(vector3df(100, 0, 0));
		manager->addObject(&route, GameObjectManager::kActive);
	}
	void TearDown() override
	{
		// Listed but not the manager's to delete.
		manager->takeOutOfLists(&route);
		// Comes last, because the manager is still needed to take the path out of its lists.
		DriverMetatypeFixture::TearDown();
	}
	Path route;
	Script script{200, Script::kAiBank};
};

// Entering the command on an empty vehicle spawns a driver from the vehicle's own list, seats and
// reserves it, gives it the path with its loop value, and sets the vehicle moving.
TEST_F(PathDriverCommand, AVehicleWithoutADriverGetsOneOfItsListOnThePathAndIsPutOnTheRoad)
{
	Car& ride = car(0, "Ride", {kDriverB});
	ASSERT_EQ(ride.getDriver(), nullptr);
	auto* command = addCommand<AssignPathCommand>(script);
	ASSERT_NE(command, nullptr);
	command->m_field1 = 1;
	setText(command->m_field2, "Route");
	setText(command->m_field3, "Ride");
	command->enter();
	EXPECT_TRUE(command->poll(16));
	// The cast gives null both for an empty seat and for a driver that is no Character, so the
	// check below covers the two.
	auto* driver = dynamic_cast<Character*>(ride.getDriver());
	ASSERT_NE(driver, nullptr) << "a driver is spawned";
	EXPECT_EQ(driver->getMetatype(), kDriverB) << "of the vehicle's own list";
	EXPECT_TRUE(driver->isDriving());
	EXPECT_EQ(driver->path, &route);
	EXPECT_EQ(driver->pathLoops, 1);
	EXPECT_EQ(ride.getReservedBy(), driver) << "the driver keeps to its vehicle";
	// Put on the road: started at the road's speed along its facing (-y without a model).
	EXPECT_FLOAT_EQ(ride.speed, 8.0f);
	EXPECT_FLOAT_EQ(ride.velocity.Y, -8.0f);

	// A vehicle whose list names no driver: nothing to give the path, one line, the command goes on.
	Car& bare = car(1, "Bare", {});
	// An empty list leaves nobody to spawn. The command still finishes at its first poll, so the
	// script is not held up.
	auto* none = addCommand<AssignPathCommand>(script);
	ASSERT_NE(none, nullptr);
	setText(none->m_field2, "Route");
	setText(none->m_field3, "Bare");
	// Created after the first vehicle's run, so that the counts cover the driverless one alone.
	LogCapture log(lumora::ELL_WARNING);
	none->enter();
	EXPECT_TRUE(none->poll(16));
	EXPECT_EQ(bare.getDriver(), nullptr);
	// The object manager names the driverless metatype once; the command adds its own one line.
	std::size_t commandLines = 0;
	// The opcode and the vehicle's name together pick out the command's own line; the object
	// manager's warning is counted in the total of two below.
	for (const LogCapture::SLine& line : log.lines())
		commandLines += line.text.find("119: \"Bare\"") != std::string::npos ? 1 : 0;
	EXPECT_EQ(commandLines, 1u) << log.text();
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 2u) << log.text();
}
} // namespace worldobjectcommandtest
