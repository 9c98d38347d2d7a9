/*
 * Answers type questions about level objects from fixed number ranges and id lists. The tests on
 * an object first reject null, then fetch either its category, through the stored metatype byte,
 * or its metatype, which may be looked up by name, and pass that number to the matching test on
 * plain numbers.
 */
#include "Game/World/ObjectTypes.h"

#include "Game/World/LevelObject.h"

const char* getObjectTypeName(int type)
{
	// The bound also keeps out the table's last entry, index 30, which is a null pointer; gaps
	// such as 15 or 27 come back as "".
	return type >= 0 && type < EOT_COUNT ? ObjectTypeNames[type] : "";
}

bool isVehicleCategory(int category)
{
	return category >= EOT_VEHICLE && category <= EOT_HELICOPTER;
}

bool isCharacterCategory(int category)
{
	return category == EOT_PERSON || category == EOT_NPC || category == EOT_PLAYER || category == EOT_PERSON_OTHER;
}

bool isProjectileCategory(int category)
{
	return category >= EOT_ROCKET && category <= EOT_MOLOTOV;
}

bool isMetatypeSetA(int id)
{
	return id == 62 || id == 129;
}

bool isMetatypeSetB(int id)
{
	return id == 58 || id == 59 || id == 96 || id == 184 || id == 193 || id == 253;
}

bool isMetatypeSetC(int id)
{
	return id == 66 || id == 75 || id == 137;
}

bool isMetatypeSetD(int id)
{
	return id == 4 || id == 118;
}

bool isPoliceMetatype(int id)
{
	switch (id)
	{
	case 59:
	case 60:
	case 61:
	case 90:
	case 91:
	case 92:
	case 168:
	case 169:
	case 170:
	case 171:
	case 190:
	case 191:
	case 196:
		return true;
	default:
		return false;
	}
}

namespace
{
//! The category table's entry of the object's stored metatype byte (no name look-up).
int categoryOf(const LevelObject* object)
{
	return LevelObject::categoryOf(object->getMetatypeByte());
}

//! The metatype, looked up by name while it is not known (the look-up stores what it finds).
int metatypeOf(const LevelObject* object)
{
	return object->getMetatype();
}
} // namespace

bool isVehicle(const LevelObject* object)
{
	return object != nullptr && isVehicleCategory(categoryOf(object));
}

bool isCharacterCategory(const LevelObject* object)
{
	return object != nullptr && isCharacterCategory(categoryOf(object));
}

bool isProjectile(const LevelObject* object)
{
	return object != nullptr && isProjectileCategory(categoryOf(object));
}

bool isOrdinaryVehicle(const LevelObject* object)
{
	// The category comes from the stored byte alone, so non-vehicles leave before a name look-up
	// can happen.
	if (!isVehicle(object))
		return false;
	const int id = metatypeOf(object);
	// Id 59 is both in set B and a police id, so such a vehicle is police yet not ordinary.
	return !isMetatypeSetA(id) && !isMetatypeSetB(id) && !isMetatypeSetC(id);
}

bool isObjectInSetA(const LevelObject* object)
{
	return object != nullptr && isMetatypeSetA(metatypeOf(object));
}

bool isObjectInSetB(const LevelObject* object)
{
	return object != nullptr && isMetatypeSetB(metatypeOf(object));
}

bool isObjectInSetC(const LevelObject* object)
{
	return object != nullptr && isMetatypeSetC(metatypeOf(object));
}

bool isObjectInSetD(const LevelObject* object)
{
	return object != nullptr && isMetatypeSetD(metatypeOf(object));
}

bool isPolice(const LevelObject* object)
{
	return object != nullptr && isPoliceMetatype(metatypeOf(object));
}

bool isPoliceFast(const LevelObject* object)
{
	// Reads the byte as it stands, so the answer can differ from isPolice while the metatype is
	// still to be resolved.
	return object != nullptr && isPoliceMetatype(object->getMetatypeByte());
}
