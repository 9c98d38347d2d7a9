#include "Game/World/LevelObject.h"

#include "standin/CallRecorder.h"

// What vehicles, characters and collectibles will do in these calls; until they come the calls are
// only recorded.
namespace
{
void record(const char* call, const LevelObject& object)
{
	if (CallRecorder::Listening())
		CallRecorder::Record(call, object.getName() != nullptr ? object.getName() : "");
}
} // namespace

void LevelObject::postLoad()
{
	record("LevelObject::postLoad", *this);
}

void LevelObject::pickUp()
{
	record("LevelObject::pickUp", *this);
}

void LevelObject::updateFacingFromBody()
{
	record("LevelObject::updateFacingFromBody", *this);
}
