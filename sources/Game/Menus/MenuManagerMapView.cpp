/*
 * Shows the world map behind the map menu, with the blips and the player's marker on it. A single
 * MapView holds the visible part and the zoom: initMapView centres it on the player, updateMapView
 * feeds it the touches, and placeMapView copies it into the shared Map and MiniMapArrow objects.
 * drawMapOverlay then relies on that placement, so it has to run after placeMapView. World
 * positions go through two steps, first to map image pixels with worldToImage, then to the screen
 * with markerAt.
 */
#include <cmath>

#include "Core/Application.h"
#include "Data/ASprite/ASprite.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/Elements/Map.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MapBlipRule.h"
#include "Game/Menus/MapView.h"
#include "Game/Menus/MenuManager.h"

namespace
{
//! Where the player (or the vehicle he sits in) stands and looks; false without a player.
bool playerPlace(lumora::core::vector3df& position, lumora::core::vector3df& direction)
{
	const Player* player = Player::mainPlayer;
	if (player == nullptr)
		return false;
	const LevelObject* body = player->sitsInVehicle() ? player->getCurrentVehicle() : player;
	position = body->getPosition();
	direction = body->getDirection();
	return true;
}

//! The marker's turn for a direction: north up, clockwise to the east.
float markerAngle(const lumora::core::vector3df& direction)
{
	const float length = std::sqrt(direction.X * direction.X + direction.Y * direction.Y + direction.Z * direction.Z);
	// A zero direction counts as north, which avoids a division by zero.
	float cosine = length > 0.0f ? direction.Y / length : 1.0f;
	// Rounding can push the quotient slightly past 1 or -1, where acos has no result.
	cosine = cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine);
	const float angle = std::acos(cosine);
	// acos alone cannot tell east from west, so the sign of X decides: (1, 0, 0) gives a quarter
	// turn clockwise, (-1, 0, 0) the same turn the other way.
	return direction.X <= 0.0f ? -angle : angle;
}
} // namespace

MapView& MenuManager::getMapView()
{
	static MapView s_view;
	return s_view;
}

void MenuManager::initMapView()
{
	// These values stand in while there is no application.
	int w = 480;
	int h = 320;
	float sx = 1.0f;
	float sy = 1.0f;
	if (const Application* app = Application::GetInstance())
	{
		app->GetScreenSize(w, h);
		app->GetScreenScale(sx, sy);
	}
	Map* map = Map::getInstance();
	MapView& view = getMapView();
	view.setScreen(w, h, sx, sy, map->getImageWidth(), map->getImageHeight());

	lumora::core::vector3df position;
	lumora::core::vector3df direction;
	int mx = 0;
	int my = 0;
	const bool placed = playerPlace(position, direction);
	if (placed)
	{
		view.centreOn(0, 0); // zoom 1 before mapping
		view.worldToImage(position.X, position.Y, map->getMinX(), map->getMinY(), map->getMaxX(), map->getMaxY(), mx, my);
	}
	// Without a player mx and my are still 0, so the view is centred on the image's origin.
	view.centreOn(mx, my);
	placeMapView();
}

void MenuManager::updateMapView(int frameMs)
{
	MapView& view = getMapView();
	int xs[8] = {};
	int ys[8] = {};
	int count = 0;
	if (MultiTouchHandler* touches = MultiTouchHandler::GetInstance())
	{
		int slots[8] = {};
		const int active = touches->GetActiveTouches(slots, 8);
		for (int n = 0; n < active; ++n)
		{
			const TouchPoint* point = touches->GetTouchPosition(slots[n]);
			// Fingers outside the map's area are left out, and the rest are packed to the front of
			// xs and ys, so count may be smaller than active.
			if (point == nullptr || !view.containsScreenPoint(point->x, point->y))
				continue;
			xs[count] = point->x;
			ys[count] = point->y;
			++count;
		}
	}
	// Called with a count of 0 as well, so the view also hears of frames without a finger on it.
	view.touches(xs, ys, count);
	placeMapView();
	// The overlay draws the minimap's own blip sprites, so their animation has to be advanced here
	// for the map menu.
	if (MiniMap* mini = CHudManager::currentMiniMap())
		mini->advanceBlipAnimations(frameMs);
}

void MenuManager::placeMapView()
{
	const MapView& view = getMapView();
	Map* map = Map::getInstance();
	map->setDestination(0, 0);
	map->setFollowedPoint(0.0f, 0.0f);
	map->setAngle(0.0f);
	map->setZoom(view.getZoom());
	map->setSourceRect(view.getLeft(), view.getTop(), view.getRight(), view.getBottom());

	MiniMapArrow& marker = MiniMapArrow::instance();
	lumora::core::vector3df position;
	lumora::core::vector3df direction;
	// Without a player the marker keeps its last place, angle and visibility.
	if (!playerPlace(position, direction))
		return;
	int mx = 0;
	int my = 0;
	view.worldToImage(position.X, position.Y, map->getMinX(), map->getMinY(), map->getMaxX(), map->getMaxY(), mx, my);
	int x = 0;
	int y = 0;
	// Outside the visible part the marker is only hidden: its centre keeps the old values, while
	// the angle is still updated below.
	marker.visible = view.markerAt(mx, my, x, y);
	if (marker.visible)
	{
		marker.centreX = x;
		marker.centreY = y;
	}
	marker.angle = markerAngle(direction);
}

void MenuManager::drawMapOverlay()
{
	const MapView& view = getMapView();
	const Map* map = Map::getInstance();
	if (MiniMap* mini = CHudManager::currentMiniMap())
	{
		const WantedLevelManager* wanted = WantedLevelManager::peekInstance();
		// Without a manager the blips are judged as for wanted level 0.
		const int level = wanted != nullptr ? wanted->getLevel() : 0;
		for (const MiniMapBlip& blip : mini->getBlips())
		{
			if (blip.object == nullptr)
				continue;
			const MapBlipRule::E_BLIP_SHOW show = MapBlipRule::decide(*blip.object, level);
			if (show == MapBlipRule::E_BLIP_HIDDEN)
				continue;
			const lumora::core::vector3df p = blip.object->getPosition();
			int mx = 0;
			int my = 0;
			view.worldToImage(p.X, p.Y, map->getMinX(), map->getMinY(), map->getMaxX(), map->getMaxY(), mx, my);
			int x = 0;
			int y = 0;
			if (!view.markerAt(mx, my, x, y))
				continue;
			// The sprite player is the blip's own; placing it is what the minimap does too.
			auto& player = const_cast<SpriteAnimPlayer&>(blip.player);
			player.setPosition(static_cast<float>(x), static_cast<float>(y), 0.0f);
			// A blip that is neither hidden nor drawn still gets its new position, but no sprite
			// this frame.
			if (show == MapBlipRule::E_BLIP_DRAWN)
				player.draw();
		}
	}
	MiniMapArrow::instance().draw();
	// The play frame flushed its sprites before the menus draw: the blips and the marker go out now,
	// under the movie, or the next frame's clear drops them.
	ASprite::flushBatch();
}
