#include "Game/Vehicles/VehicleFactory.h"

#include <utility>

#include "Game/Vehicles/Boat.h"
#include "Game/Vehicles/Car.h"
#include "Game/Vehicles/Helicopter.h"
#include "Game/Vehicles/Moto.h"
#include "Game/World/ObjectRecordReader.h"
#include "Game/World/ObjectTypes.h"
#include "Generated/VehicleRecord.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehiclefactory
{
//! A kind initialised through its slot 101; deleted again when its values are refused.
template <class TKind>
LevelObject* extended(SVehicleRecord& record, ObjectRecordReader& reader, int metatype)
{
	auto* kind = new TKind();
	if (metatype != LevelObject::kNone8)
		kind->setMetatype(metatype);
	if (!kind->initFromExtendedRecord(record, reader))
	{
		delete kind;
		return nullptr;
	}
	return kind;
}
} // namespace vehiclefactory

LevelObject* buildVehicle(int type, SLevelObjectRecord& head, ObjectRecordReader& reader, int metatype)
{
	if (type != EOT_CAR && type != EOT_MOTO && type != EOT_BOAT && type != EOT_HELICOPTER)
		return nullptr;
	SVehicleRecord record;
	record.head = std::move(head);
	if (!readstrct_Vehicles(reader, record))
		return nullptr;
	switch (type)
	{
	case EOT_MOTO: return vehiclefactory::extended<Moto>(record, reader, metatype);
	case EOT_BOAT: return vehiclefactory::extended<Boat>(record, reader, metatype);
	case EOT_HELICOPTER: return vehiclefactory::extended<Helicopter>(record, reader, metatype);
	default: break;
	}
	auto* car = new Car();
	if (metatype != LevelObject::kNone8)
		car->setMetatype(metatype);
	car->initFromRecord(record);
	return car;
}
