/*
 * Draws a map window that turns with the camera and follows one object. update derives the zoom
 * from that object's speed and advances the blips; draw then takes one view from currentView and
 * uses it for the map image, the north marker, the blips and the arrow, so that they agree within
 * a frame. Both do nothing without a reference object or while hidden. Blips and the reference are
 * plain pointers that are dereferenced later, so forgetObject has to run before an object is
 * destroyed.
 */
#include "Game/HUD/Elements/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "Core/SpriteTransform.h"
#include "Data/ASprite/ASprite.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/HUD/Elements/Map.h"
#include "Game/World/LevelObject.h"

namespace minimap
{
constexpr int kMiniMapId = 9;
constexpr float kPi = 3.14159265358979f;
constexpr float kQuarterPi = kPi / 4.0f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kThreeQuarterPi = 3.0f * kPi / 4.0f;
constexpr float kFiveQuarterPi = 5.0f * kPi / 4.0f;
// Object categories and state the blips treat apart.
constexpr int kServicePointCategory = 21;
constexpr int kFixedCategory = 22;
constexpr int kCollectibleCategory = 24;
constexpr int kCollectibleState = 5;
// Followed objects whose arrow never turns.
constexpr int kFixedArrowMetatypeA = 62;
constexpr int kFixedArrowMetatypeB = 129;
constexpr int kShadowOffset = 2;

// Rounding can push the dot product of two unit vectors just past 1, for example to 1.0000001,
// where acos would return NaN.
float clampUnit(float value)
{
	return std::min(1.0f, std::max(-1.0f, value));
}

//! Blips of these stay over HUD registrations.
bool isLasting(const LevelObject& object)
{
	const int category = object.getCategory();
	return category == kServicePointCategory || category == kFixedCategory ||
		   (category == kCollectibleCategory && object.getState() == kCollectibleState);
}
} // namespace minimap

MiniMapArrow& MiniMapArrow::instance()
{
	static MiniMapArrow arrow;
	return arrow;
}

void MiniMapArrow::draw() const
{
	if (!visible || sheet == nullptr)
		return;
	gSpriteTransform = spriteTurnAbout(angle, static_cast<float>(centreX), static_cast<float>(centreY));
	sheet->paintFrame(shadowFrame, centreX + minimap::kShadowOffset, centreY + minimap::kShadowOffset, 0);
	sheet->paintFrame(arrowFrame, centreX, centreY, 0);
	WriteSpriteTransform();
}

MiniMap::MiniMap(ASprite* sheetIn, int frameIn, int arrowFrame, int shadowFrame, int northFrameIn)
	: TouchButton(sheetIn, frameIn, minimap::kMiniMapId, true), northFrame(northFrameIn)
{
	// The full window is recorded before rect shrinks to the touch area: placement and drawing use
	// the window, touches use rect. A 100 by 100 frame with a margin of 4 keeps windowW at 100 and
	// gets a 92 by 92 touch area.
	windowX = static_cast<std::int32_t>(rect.left);
	windowY = static_cast<std::int32_t>(rect.top);
	windowW = static_cast<std::int32_t>(rect.right - rect.left);
	windowH = static_cast<std::int32_t>(rect.bottom - rect.top);
	// Touches count inside the border only; a frame the sheet lacks leaves an empty rectangle.
	const float m = static_cast<float>(margin);
	if (windowW > 2 * margin && windowH > 2 * margin)
		rect = {rect.left + m, rect.top + m, rect.right - m, rect.bottom - m};
	MiniMapArrow& arrow = MiniMapArrow::instance();
	arrow.sheet = sheetIn;
	arrow.arrowFrame = arrowFrame;
	arrow.shadowFrame = shadowFrame;
	// The map itself is made by its first draw, on the driver it draws with.
}

MiniMap::~MiniMap()
{
	MiniMapArrow& arrow = MiniMapArrow::instance();
	// The arrow record outlives this object, so its sheet is dropped here, unless it has since
	// been given a different one.
	if (arrow.sheet == sheet)
		arrow.sheet = nullptr;
}

void MiniMap::addBlip(LevelObject* object, int kind)
{
	if (object == nullptr || object->getMapIcon() < 0 || hasBlip(object))
		return;
	MiniMapBlip& blip = blips.emplace_back();
	blip.object = object;
	blip.kind = static_cast<std::uint8_t>(kind);
	blip.player.setSprite(sheet);
	blip.player.setAnim(object->getMapIcon());
}

// An object whose icon has turned negative is skipped here and keeps its blip; forgetObject
// removes it regardless.
void MiniMap::removeBlip(LevelObject* object)
{
	if (object == nullptr || object->getMapIcon() < 0)
		return;
	blips.remove_if([object](const MiniMapBlip& blip) { return blip.object == object; });
}

// Compares pointers only and does not read the object, so it can be called while the object is
// being torn down.
void MiniMap::forgetObject(const LevelObject* object)
{
	blips.remove_if([object](const MiniMapBlip& blip) { return blip.object == object; });
	if (reference == object)
		reference = nullptr;
}

void MiniMap::removeFirstVehicleBlip()
{
	const auto found = std::find_if(blips.begin(), blips.end(), [](const MiniMapBlip& blip) {
		return blip.object->isVehicle() && blip.object->getSceneNode() == nullptr;
	});
	if (found != blips.end())
		blips.erase(found);
}

void MiniMap::removeTransientBlips()
{
	blips.remove_if([](const MiniMapBlip& blip) { return !minimap::isLasting(*blip.object); });
}

bool MiniMap::hasBlip(const LevelObject* object) const
{
	return std::any_of(blips.begin(), blips.end(), [object](const MiniMapBlip& blip) { return blip.object == object; });
}

void MiniMap::update(double frameMs)
{
	if (reference == nullptr || !isVisible())
		return;
	const float s = reference->getSpeed();
	// Written as a negation so that a NaN speed also takes the minimum zoom. Between the limits
	// the zoom is linear: speed 60 gives 0.6 + 0.9 * 40 / 80 = 1.05.
	if (!(s > minimumSpeed))
		zoom = minimumZoom;
	else if (s >= maximumSpeed)
		zoom = maximumZoom;
	else
		zoom = minimumZoom + (maximumZoom - minimumZoom) * (s - minimumSpeed) / (maximumSpeed - minimumSpeed);
	advanceBlipAnimations(frameMs);
}

void MiniMap::advanceBlipAnimations(double frameMs)
{
	for (MiniMapBlip& blip : blips)
		if (blip.kind != 0)
			blip.player.advance(static_cast<float>(frameMs));
}

MiniMap::SView MiniMap::currentView() const
{
	SView view;
	if (CameraManager* cameras = CameraManager::peekInstance())
	{
		const lumora::core::vector3df d = cameras->getTarget() - cameras->getPosition();
		view.dx = d.X;
		view.dy = d.Y;
		const float length = std::sqrt(d.X * d.X + d.Y * d.Y);
		if (length > 0.0f)
		{
			view.dx /= length;
			view.dy /= length;
		}
	}
	if (reference != nullptr)
	{
		const lumora::core::vector3df p = reference->getPosition();
		view.px = p.X;
		view.py = p.Y;
	}
	view.zoom = zoom;
	const Map* map = Map::peekInstance();
	if (map == nullptr)
		return view;
	view.pixelsPerUnit = map->getPixelsPerUnit();
	const float spanX = map->getMaxX() - map->getMinX(), spanY = map->getMaxY() - map->getMinY();
	view.u = spanX != 0.0f ? (view.px - map->getMinX()) / spanX : 0.0f;
	// The map's Y limits are in negated world Y: with limits -100 and 100, a world Y of 50 gives v
	// = (-50 + 100) / 200 = 0.25.
	view.v = spanY != 0.0f ? (-view.py - map->getMinY()) / spanY : 0.0f;
	const std::int32_t cx = static_cast<std::int32_t>(static_cast<float>(map->getImageWidth()) * view.u);
	const std::int32_t cy = static_cast<std::int32_t>(static_cast<float>(map->getImageHeight()) * view.v);
	// The window less its margin on each side, centred on the followed point: cx 500, width 108
	// and margin 4 give 450 to 550. Zoom is not applied here; draw passes it to the map
	// separately.
	view.srcLeft = cx - windowW / 2 + margin;
	view.srcTop = cy - windowH / 2 + margin;
	view.srcRight = cx - windowW / 2 - margin + windowW;
	view.srcBottom = cy - windowH / 2 - margin + windowH;
	return view;
}

// Bearings are measured from the view direction, positive to the right, so 0 is the top of the
// window and plus or minus pi the bottom.
lumora::core::position2d<std::int32_t> MiniMap::place(const SView& view, float qx, float qy, bool directionMode,
													  bool hideOutside) const
{
	using namespace minimap;
	const std::int32_t w = windowW, h = windowH, m = margin;
	float a = 0.0f;
	if (directionMode)
	{
		const float length = std::sqrt(qx * qx + qy * qy);
		a = std::acos(clampUnit(length > 0.0f ? (view.dx * qx + view.dy * qy) / length : 1.0f));
		// For north, (0, 1), the cross product that decides the sign below reduces to view.dx.
		// Looking east, (1, 0), north gets -pi/2, the middle of the left border.
		if (view.dx > 0.0f)
			a = -a;
	}
	else
	{
		const float ex = qx - view.px, ey = qy - view.py;
		const float distance = std::sqrt(ex * ex + ey * ey);
		if (!std::isfinite(distance))
			return {-1, -1};
		if (distance == 0.0f)
			return {windowX + w / 2, windowY + h / 2};
		a = std::acos(clampUnit((view.dx * ex + view.dy * ey) / distance));
		if (view.dx * ey - view.dy * ex > 0.0f)
			a = -a;
		// Distance in window pixels: 60 units at 0.5 pixels per unit and zoom 1.5 give 0.5 / 1.5 *
		// 60 = 20. A larger zoom value therefore shows more ground.
		const float r = view.zoom != 0.0f ? view.pixelsPerUnit / view.zoom * distance : 0.0f;
		const float halfW = static_cast<float>(view.srcRight - view.srcLeft) / 2.0f;
		const float halfH = static_cast<float>(view.srcBottom - view.srcTop) / 2.0f;
		// A coarse test against the half diagonal; the exact border test follows, as points in
		// this circle can still lie beyond an edge.
		if (r < static_cast<float>(static_cast<std::int32_t>(std::sqrt(halfW * halfW + halfH * halfH))))
		{
			// Adding pi flips both signs, so this is r * sin(a) to the right and r * cos(a) up
			// from the centre, with screen y growing downwards.
			const std::int32_t x = static_cast<std::int32_t>(-r * std::sin(a + kPi)) + w / 2;
			const std::int32_t y = static_cast<std::int32_t>(r * std::cos(a + kPi)) + h / 2;
			if (m < x && x < w - m && m < y && y < h - m)
				return {x + windowX, y + windowY};
		}
		if (hideOutside)
			return {-1, -1};
	}
	// A point or view that is not a number has no place (its float-to-int would be undefined).
	if (!std::isfinite(a))
		return {-1, -1};
	// Pinned to the border in the point's bearing; the corners and edge middles are exact angles.
	const float fw = static_cast<float>(w), fh = static_cast<float>(h), fm = static_cast<float>(m);
	std::int32_t x = 0, y = 0;
	if (a == 0.0f)
		x = w / 2, y = m;
	else if (a == kQuarterPi)
		x = w - m, y = m;
	else if (a == kHalfPi)
		x = w - m, y = h / 2;
	else if (a == kThreeQuarterPi)
		x = w - m, y = h - m;
	else if (a == kPi || a == -kPi)
		x = w / 2, y = h - m;
	else if (a == -kThreeQuarterPi)
		x = m, y = h - m;
	else if (a == -kHalfPi)
		x = m, y = h / 2;
	else if (a == -kQuarterPi)
		x = m, y = m;
	else if (a > -kQuarterPi && a < kQuarterPi)
	{
		// The 90 degrees of the top edge are spread evenly over its length: width 108, margin 4
		// and a = pi/8 give 4 + 100 * 3/4, about 79.
		x = m + static_cast<std::int32_t>((fw - 2.0f * fm) * (a + kQuarterPi) / kHalfPi);
		y = m;
	}
	else if (a > kQuarterPi && a < kThreeQuarterPi)
	{
		x = w - m;
		y = m + static_cast<std::int32_t>((fh - 2.0f * fm) * (a - kQuarterPi) / kHalfPi);
	}
	else if (std::fabs(a) > kThreeQuarterPi)
	{
		// The bottom edge spans the jump from pi to -pi. t is the angle from the lower left
		// corner: 0 at -3pi/4, pi/4 at either sign of pi, pi/2 at 3pi/4.
		const float t = a < 0.0f ? -kThreeQuarterPi - a : kFiveQuarterPi - a;
		x = m + static_cast<std::int32_t>((fw - 2.0f * fm) * t / kHalfPi);
		y = h - m;
	}
	else
	{
		x = m;
		y = m + static_cast<std::int32_t>((fh - 2.0f * fm) * (-kQuarterPi - a) / kHalfPi);
	}
	return {x + windowX, y + windowY};
}

// Uses the same sign rule as place, so a facing to the right of the view is positive: view north
// and facing east give +pi/2.
float MiniMap::arrowAngle(const SView& view) const
{
	if (reference == nullptr)
		return 0.0f;
	const int metatype = reference->getMetatype();
	if (metatype == minimap::kFixedArrowMetatypeA || metatype == minimap::kFixedArrowMetatypeB)
		return 0.0f;
	const lumora::core::vector3df f = reference->getDirection();
	const float fLength = std::sqrt(f.X * f.X + f.Y * f.Y);
	const float dLength = std::sqrt(view.dx * view.dx + view.dy * view.dy);
	// A facing or view with no ground component has no turn to show.
	if (fLength == 0.0f || dLength == 0.0f)
		return 0.0f;
	const float fx = f.X / fLength, fy = f.Y / fLength;
	float angle = std::acos(minimap::clampUnit((view.dx * fx + view.dy * fy) / dLength));
	if (view.dx * fy - view.dy * fx > 0.0f)
		angle = -angle;
	return angle;
}

bool MiniMap::blipPlace(const SView& view, const MiniMapBlip& blip, lumora::core::position2d<std::int32_t>& out) const
{
	using namespace minimap;
	const LevelObject& object = *blip.object;
	const int category = object.getCategory();
	if (category == kServicePointCategory || category == kFixedCategory)
		return false;
	bool hide = false;
	if (category == kCollectibleCategory && object.getState() == kCollectibleState)
	{
		// Collectibles carry no counter yet, so their counter test always holds.
		const WantedLevelManager* wanted = WantedLevelManager::peekInstance();
		// These blips show only while there is a wanted level, and they vanish outside the window
		// instead of being pinned to the border.
		if (wanted == nullptr || wanted->getLevel() < 1)
			return false;
		hide = true;
	}
	if (object.isVehicle() && object.getSceneNode() == nullptr)
		return false;
	const lumora::core::vector3df p = object.getPosition();
	out = place(view, p.X, p.Y, false, hide);
	return out.X >= 1 && out.Y >= 1;
}

void MiniMap::draw()
{
	if (reference == nullptr || !isVisible())
		return;
	// getInstance has to come before currentView, which only peeks at the map and without one
	// returns a view with no scale or source rectangle.
	Map* map = Map::getInstance();
	// The city's image on the first draw when no one chose one.
	if (map->getMapImage() < 0)
		map->setMapImage(Map::kCityMap);
	const SView view = currentView();
	const float heading = std::acos(minimap::clampUnit(view.dy));
	// acos gives 0 to pi only; the sign of dx tells east from west, so looking east, (1, 0), gives
	// +pi/2 and looking west -pi/2.
	map->setAngle(view.dx <= 0.0f ? -heading : heading);
	map->setZoom(zoom);
	map->setFollowedPoint(view.u, view.v);
	map->setSourceRect(view.srcLeft, view.srcTop, view.srcRight, view.srcBottom);
	map->setDestination(windowX + margin, windowY + margin);
	map->draw();

	ASprite::s_colors = nullptr;
	if (sheet == nullptr)
		return;
	sheet->paintFrame(frame, 0, 0, 0);
	const lumora::core::position2d<std::int32_t> north = place(view, 0.0f, 1.0f, true, false);
	sheet->paintFrame(northFrame, north.X, north.Y, 0);
	for (MiniMapBlip& blip : blips)
	{
		lumora::core::position2d<std::int32_t> at;
		if (!blipPlace(view, blip, at))
			continue;
		blip.player.setPosition(static_cast<float>(at.X), static_cast<float>(at.Y), 0.0f);
		blip.player.draw();
	}
	MiniMapArrow& arrow = MiniMapArrow::instance();
	arrow.angle = arrowAngle(view);
	arrow.centreX = windowX + windowW / 2;
	arrow.centreY = windowY + windowH / 2;
	arrow.draw();
}
