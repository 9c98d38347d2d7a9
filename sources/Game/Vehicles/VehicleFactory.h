#ifndef GAME_VEHICLES_VEHICLEFACTORY_H
#define GAME_VEHICLES_VEHICLEFACTORY_H

#include "Game/World/ObjectRecords.h"

class LevelObject;
class ObjectRecordReader;

//! The object factory's part for types 3 to 6: reads the vehicle record after the head (the kinds
//! read their own values after it), makes the kind and initialises it from the record (the car
//! through slot 57, the others through their slot 101). The metatype is stored before the
//! initialisation unless it is 255 (none). Null when the type is not a vehicle's or the record is
//! refused (the reader logged why); the caller then calls slot 16.
LevelObject* buildVehicle(int type, SLevelObjectRecord& head, ObjectRecordReader& reader, int metatype);

#endif
