#ifndef GAME_WORLD_OBJECTTYPES_H
#define GAME_WORLD_OBJECTTYPES_H

class LevelObject;

//! The type codes of object records: they choose the class the factory builds and are also the
//! object categories of the category table. Codes 1, 2 and 25 have no class; they only answer the
//! type tests.
enum E_OBJECT_TYPE
{
	EOT_PROP = 0,
	EOT_PERSON = 1,
	EOT_VEHICLE = 2,
	EOT_CAR = 3,
	EOT_MOTO = 4,
	EOT_BOAT = 5,
	EOT_HELICOPTER = 6,
	EOT_WEAPON = 7,
	EOT_NPC = 8,
	EOT_PROXIMITY = 9,
	EOT_CAMERA = 10,
	EOT_PLAYER = 11,
	EOT_SPAWN_POINT = 12,
	EOT_SPAWN_GROUP = 13,
	EOT_PLACED = 14,
	EOT_ROCKET = 18,
	EOT_GRENADE = 19,
	EOT_MOLOTOV = 20,
	EOT_SERVICE_POINT = 21,
	EOT_PAIRED_TRIGGER = 22,
	EOT_PATH = 23,
	EOT_COLLECTIBLE = 24,
	EOT_PERSON_OTHER = 25,
	EOT_COVER = 26,
	EOT_METRO = 28,
	EOT_ENV_ZONE = 29,
	EOT_COUNT = 30
};

//! Names of the codes 0-29, indexed by E_OBJECT_TYPE ("" for a code with no meaning).
inline constexpr const char* const ObjectTypeNames[] = {
	"prop", "person", "vehicle", "car", "moto", "boat", "helicopter", "weapon", "npc", "proximity",
	"camera", "player", "spawn point", "spawn group", "placed", "", "", "", "rocket", "grenade",
	"molotov", "service point", "paired trigger", "path", "collectible", "person other", "cover", "",
	"metro", "environment zone", nullptr};

//! The name of a type code; "" for codes outside 0-29 or without meaning.
const char* getObjectTypeName(int type);

// Tests on a category number (any int; false outside the sets).
bool isVehicleCategory(int category);   //!< 2-6
bool isCharacterCategory(int category); //!< 1, 8, 11, 25
bool isProjectileCategory(int category); //!< 18-20

// Tests on a metatype index.
bool isMetatypeSetA(int id);    //!< 62, 129: vehicles from which only one weapon can be used
bool isMetatypeSetB(int id);    //!< 58, 59, 96, 184, 193, 253
bool isMetatypeSetC(int id);    //!< 66, 75, 137
bool isMetatypeSetD(int id);    //!< 4, 118: the player's two models
bool isPoliceMetatype(int id);  //!< 59-61, 90-92, 168-171, 190, 191, 196

// Tests on an object: false for null. The category tests read the category table by the stored
// metatype byte; the set tests the metatype (resolved by name when not known yet), except
// isPoliceFast, which never looks a name up.
bool isVehicle(const LevelObject* object);
bool isCharacterCategory(const LevelObject* object);
bool isProjectile(const LevelObject* object);
bool isOrdinaryVehicle(const LevelObject* object);
bool isObjectInSetA(const LevelObject* object);
bool isObjectInSetB(const LevelObject* object);
bool isObjectInSetC(const LevelObject* object);
bool isObjectInSetD(const LevelObject* object);
bool isPolice(const LevelObject* object);
bool isPoliceFast(const LevelObject* object);

#endif
