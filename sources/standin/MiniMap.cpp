/*
 * Builds the minimap as a touch button with a fixed id and records the blip calls without keeping
 * their objects.
 */
#include "Game/HUD/Elements/MiniMap.h"

#include "standin/CallRecorder.h"

namespace minimap
{
constexpr int kMiniMapId = 9;
} // namespace minimap


MiniMap::MiniMap(ASprite* sheetIn, int frameIn, int, int, int) : TouchButton(sheetIn, frameIn, minimap::kMiniMapId, true) {}

void MiniMap::addBlip(LevelObject*)
{
	CallRecorder::Record("MiniMap::addBlip");
}

void MiniMap::removeBlip(LevelObject*)
{
	CallRecorder::Record("MiniMap::removeBlip");
}

void MiniMap::setReferenceObject(LevelObject* object)
{
	// Unlike the blips, this object is remembered; null leaves no reference.
	reference = object;
	CallRecorder::Record("MiniMap::setReferenceObject");
}
