#include "Game/World/LevelObject.h"

#include "Game/World/GameObjectManager.h"
#include "standin/CallRecorder.h"

namespace levelobjectstandin
{
void record(const char* call, const LevelObject& object)
{
	if (CallRecorder::Listening())
		CallRecorder::Record(call, object.getName() != nullptr ? object.getName() : "");
}
} // namespace levelobjectstandin

LevelObject::~LevelObject()
{
	if (listIndex >= 0 && GameObjectManager::getInstance() != nullptr)
		GameObjectManager::getInstance()->takeOutOfLists(this);
}

void LevelObject::setEnabled(bool enabled)
{
	flags = static_cast<std::uint16_t>(enabled ? (flags | 0x1) : (flags & ~0x1));
}

void LevelObject::update(int dtMs)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("LevelObject::update", std::string(getName() != nullptr ? getName() : "") + " " +
														std::to_string(dtMs));
}

void LevelObject::postLoad()
{
	levelobjectstandin::record("LevelObject::postLoad", *this);
}

void LevelObject::debugDraw()
{
	levelobjectstandin::record("LevelObject::debugDraw", *this);
}

void LevelObject::pickUp()
{
	levelobjectstandin::record("LevelObject::pickUp", *this);
}

bool LevelObject::isCharacterCategory(int category)
{
	return category == 1 || category == 8 || category == 11 || category == 25;
}

void LevelObject::resetModelTables()
{
	CallRecorder::Record("LevelObject::resetModelTables");
}

bool LevelObject::loadHighlights(const char* file)
{
	CallRecorder::Record("LevelObject::loadHighlights", file != nullptr ? file : "");
	return true;
}

void LevelObject::freeHighlights()
{
	CallRecorder::Record("LevelObject::freeHighlights");
}

void LevelObject::physicsPreStep(float)
{
	levelobjectstandin::record("LevelObject::physicsPreStep", *this);
}

void LevelObject::physicsPostStep(float)
{
	levelobjectstandin::record("LevelObject::physicsPostStep", *this);
}

void LevelObject::physicsReadBack()
{
	levelobjectstandin::record("LevelObject::physicsReadBack", *this);
}

void LevelObject::updateFacingFromBody()
{
	levelobjectstandin::record("LevelObject::updateFacingFromBody", *this);
}
