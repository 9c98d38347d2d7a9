/*
 * Remembers the selected map image, the city map at first, and draws nothing.
 */
#include "Game/Menus/Map.h"

#include <string>

#include "standin/CallRecorder.h"

int Map::mapImage = Map::kCityMap;

void Map::setMapImage(int image)
{
	mapImage = image;
	if (CallRecorder::Listening())
		CallRecorder::Record("Map::setMapImage", std::to_string(image));
}

void Map::draw()
{
}
