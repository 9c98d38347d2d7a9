/*
 * Drives a minimap over a sheet whose window, arrow, shadow, north marker and blip frames differ
 * in size, so captured draw calls can be told apart by size alone. The fixture sets up a camera, a
 * followed object and the map; the tests then move the camera or the objects, call update() or
 * draw(), and read back zoom, points, blips or the texture matrix. Zoom comes from the follower's
 * speed, the heading from the camera, and the scale from the Map singleton's image, which has to
 * be written to disk before it is selected. The fixture destroys the singletons it uses, so no
 * image or wanted level carries over.
 */
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/Map.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/World/LevelObject.h"
#include "fixtures/BmpWriter.h"
#include "fixtures/LogCapture.h"
#include "game/sprites/SpriteSheetFixture.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/video/ITexture.h"

// The minimap over a writer-made sheet and map image: the zoom by speed, where blips, the north
// marker and the arrow land, which blips are drawn, and the map image's scale and texture matrix.
namespace spritesheettest
{
using lumora::core::vector3df;
using Point = lumora::core::position2d<std::int32_t>;

//! An object the minimap can follow or show: speed and facing set by hand.
class MapObject : public LevelObject
{
public:
	MapObject(float x, float y, int category = 8, int icon = 46)
	{
		setPosition(vector3df(x, y, 0.0f));
		setCategory(category);
		setMapIcon(icon);
	}
	float getSpeed() override { return speed; }
	vector3df getDirection() const override { return facing; }

	float speed = 0.0f;
	vector3df facing{0.0f, 1.0f, 0.0f};
};

class MiniMapTest : public SpriteSheetTest
{
protected:
	// The window: frame 5, 80 x 80 at (8, 8), so the centre is (48, 48) and the inside runs from 12
	// to 84. Centred on the point they are painted at: the arrow (frame 6, 10 x 10) and its shadow
	// (frame 7, 8 x 8). From the point: the north marker (frame 25, 4 x 4) and the blip icon
	// (animation 46 over frame 26, 6 x 6).
	static constexpr int kW = 80, kFx = 8, kM = MiniMap::kMargin, kCentre = 48;
	static constexpr int kMapSide = 64;

	MiniMapTest()
	{
		BspriteWriter writer;
		const auto frame = [&](std::int16_t w, std::int16_t h, std::int16_t x, std::int16_t y) {
			const int m = writer.addModule({0, 0, 0, w, h});
			BspriteWriter::SFrame f;
			f.Modules = {{static_cast<std::uint16_t>(m), x, y, 0}};
			return writer.addFrame(f);
		};
		// Frames are numbered by the order they are added in, so the unused ones get a 1 x 1
		// filler. The arrow and its shadow have offsets of minus half their size, which centres
		// them on their point.
		for (int f = 0; f <= 26; ++f)
		{
			if (f == 5)
				frame(80, 80, 8, 8);
			else if (f == 6)
				frame(10, 10, -5, -5);
			else if (f == 7)
				frame(8, 8, -4, -4);
			else if (f == 25)
				frame(4, 4, 0, 0);
			else if (f == 26)
				frame(6, 6, 0, 0);
			else
				frame(1, 1, 0, 0);
		}
		for (int a = 0; a <= 46; ++a)
			writer.addAnimation({{static_cast<std::uint16_t>(a == 46 ? 26 : 0), 1, 0}});
		write("hud", writer);
		sheet = std::make_unique<ASprite>("hud.bsprite");
		sheet->setHorizontalOffset(false);
		// The camera starts at the origin looking along +Y, which is north on the minimap, so
		// north is up until a test calls lookAt(). It must be in CameraManager before the minimap
		// asks for a view.
		camera = new lumora::scene::CCameraSceneNode(-1, vector3df(0, 0, 0), vector3df(0, 1, 0));
		CameraManager::getInstance()->camera = camera;
		map = std::make_unique<MiniMap>(sheet.get(), 5, 6, 7, 25);
		map->show();
		map->setReferenceObject(&player);
	}
	~MiniMapTest() override
	{
		// The minimap goes first, while the sheet, camera and singletons it works with are still
		// there. CameraManager goes before drop() gives up the fixture's own reference to the
		// camera.
		map.reset();
		CameraManager::destroyInstance();
		camera->drop();
		Map::destroyInstance();
		WantedLevelManager::destroyInstance();
	}

	//! The city's image: a palettized, run-length coded square of kMapSide pixels.
	void writeCityMap()
	{
		bmp_writer::SBmp bmp;
		bmp.Bits = 8;
		bmp.Compression = 1;
		bmp.Palette = {0x3C8C3C, 0x286428};
		bmp.Pixels.assign(kMapSide, std::vector<std::uint32_t>(kMapSide, 0));
		const auto bytes = bmp_writer::write(bmp);
		ASSERT_TRUE(dir.write("minimap_map.bmp", std::string(bytes.begin(), bytes.end())));
	}
	void lookAt(float x, float y) { camera->setTarget(vector3df(x, y, 0)); }
	//! Each draw of a module of this size, by its top left corner.
	std::vector<Point> paintsOfSize(const std::vector<capture::Capture2DDriver::SCall>& calls, int w, int h) const
	{
		std::vector<Point> out;
		for (const auto& c : calls)
			if (c.Destination.getWidth() == w && c.Destination.getHeight() == h)
				out.push_back(c.Destination.UpperLeftCorner);
		return out;
	}
	//! Window units for a world distance at the map's scale and the minimap's zoom.
	int radius(float distance) const
	{
		// At zoom 1.05 a distance of 60000 is 60000 * 0.00032 / 1.05 = 18.3, cut to 18. The cast
		// truncates because the points compared with it are whole units.
		return static_cast<int>(Map::getInstance()->getPixelsPerUnit() / map->getZoom() * distance);
	}

	std::unique_ptr<ASprite> sheet;
	lumora::scene::CCameraSceneNode* camera = nullptr;
	std::unique_ptr<MiniMap> map;
	// In the middle of the city image.
	MapObject player{-4820.0f, -12900.0f, 11};
};

TEST_F(MiniMapTest, TheZoomFollowsTheSpeedBetweenItsBounds)
{
	struct Case
	{
		float speed, zoom;
	};
	// The zoom rises from 0.6 at speed 20 to 1.5 at speed 100 and is held at those bounds outside:
	// 60 is half way, 0.6 + 0.5 * 0.9 = 1.05. A speed that is not a number gives the lower bound;
	// it comes last, so the checks after the loop start from 0.6.
	const Case cases[] = {{10, 0.6f}, {20, 0.6f}, {60, 1.05f}, {100, 1.5f}, {200, 1.5f}, {NAN, 0.6f}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.speed);
		player.speed = c.speed;
		map->update(16.0);
		EXPECT_FLOAT_EQ(map->getZoom(), c.zoom);
	}
	// Speed 60 would give 1.05, so a zoom still at 0.6 proves that update() did nothing.
	player.speed = 60;
	map->hide();
	map->update(16.0);
	EXPECT_FLOAT_EQ(map->getZoom(), 0.6f) << "hidden, nothing updates";
	map->show();
	map->setReferenceObject(nullptr);
	map->update(16.0);
	EXPECT_FLOAT_EQ(map->getZoom(), 0.6f) << "nothing to follow, nothing updates";
}

TEST_F(MiniMapTest, PointsLandAtTheirBearingOrArePinnedToTheBorder)
{
	writeCityMap();
	Map::getInstance()->setMapImage(Map::kCityMap);
	ASSERT_NE(Map::getInstance()->getTexture(), nullptr);
	EXPECT_FLOAT_EQ(Map::getInstance()->getPixelsPerUnit(), kMapSide / 200000.0f);
	player.speed = 60;
	map->update(16.0); // zoom 1.05
	const MiniMap::SView view = map->currentView();
	const float px = -4820.0f, py = -12900.0f;
	// near lands 18 units from the centre, inside the 80 / 2 - 4 = 36 that reach the border. far
	// would land about 305 units out and has to be pinned. The asserts keep near clear of both the
	// centre and the border, where a wrong result could look right.
	const float near = 60000.0f, far = 1.0e6f;
	const int r = radius(near);
	ASSERT_GT(r, 10);
	ASSERT_LT(r, kW / 2 - kM);

	struct Case
	{
		const char* what;
		float dx, dy;
		bool hide;
		Point at;
	};
	// Screen y grows downwards, so north subtracts. Pinned points lie on the window's edge moved
	// in by the margin: 8 + 4 = 12 and 8 + 80 - 4 = 84. (-1, -1) means no place, given for an
	// outside point that is to be hidden and for coordinates that are not finite.
	const Case cases[] = {
		{"due east, in range: right of the centre", near, 0, false, {kCentre + r, kCentre}},
		{"due north: above it", 0, near, false, {kCentre, kCentre - r}},
		{"due west: left of it", -near, 0, false, {kCentre - r, kCentre}},
		{"on the followed object: the centre", 0, 0, false, {kCentre, kCentre}},
		{"far south-east, exactly 3 pi / 4: the bottom-right corner", far, -far, false,
		 {kFx + kW - kM, kFx + kW - kM}},
		{"far north: the top's middle", 0, far, false, {kCentre, kFx + kM}},
		{"far south: the bottom's middle", 0, -far, false, {kCentre, kFx + kW - kM}},
		{"far north-west: the top-left corner", -far, far, false, {kFx + kM, kFx + kM}},
		{"far east, hidden when outside", far, 0, true, {-1, -1}},
		{"a position that is not a number: no place", NAN, 0, false, {-1, -1}},
		{"an infinitely far one: no place", INFINITY, 0, false, {-1, -1}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const Point at = map->place(view, px + c.dx, py + c.dy, false, c.hide);
		EXPECT_EQ(at.X, c.at.X);
		EXPECT_EQ(at.Y, c.at.Y);
	}

	{
		SCOPED_TRACE("south-east but steeper or flatter than the diagonal: an edge, not the corner");
		// Twice as far east as south: the ray leaves through the right side, below the middle but
		// above the corner. On the exact diagonal both coordinates reach their limit.
		const Point flatter = map->place(view, px + 2 * far, py - far, false, false);
		EXPECT_EQ(flatter.X, kFx + kW - kM) << "the right edge";
		EXPECT_GT(flatter.Y, kCentre);
		EXPECT_LT(flatter.Y, kFx + kW - kM);
		const Point steeper = map->place(view, px + far, py - 2 * far, false, false);
		EXPECT_EQ(steeper.Y, kFx + kW - kM) << "the bottom edge";
		EXPECT_GT(steeper.X, kCentre);
		EXPECT_LT(steeper.X, kFx + kW - kM);
	}
	{
		SCOPED_TRACE("the camera looking east: north is on the left, east up");
		// Bearings are relative to the camera's heading, so turning it a quarter right moves the
		// points a quarter left. The zoom, and with it r, is unchanged because update() has not
		// run again.
		lookAt(1, 0);
		const MiniMap::SView east = map->currentView();
		const Point north = map->place(east, px, py + near, false, false);
		EXPECT_EQ(north.X, kCentre - r);
		EXPECT_EQ(north.Y, kCentre);
		const Point ahead = map->place(east, px + near, py, false, false);
		EXPECT_EQ(ahead.X, kCentre);
		EXPECT_EQ(ahead.Y, kCentre - r);
	}
}

TEST_F(MiniMapTest, TheNorthMarkerSitsOnTheBorderTowardsNorth)
{
	struct Case
	{
		const char* what;
		float lookX, lookY;
		Point at;
	};
	const Case cases[] = {
		{"looking north: top centre", 0, 1, {kCentre, kFx + kM}},
		{"looking east: the left edge's middle", 1, 0, {kFx + kM, kCentre}},
		{"looking west: the right edge's middle", -1, 0, {kFx + kW - kM, kCentre}},
		{"looking south: bottom centre", 0, -1, {kCentre, kFx + kW - kM}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		lookAt(c.lookX, c.lookY);
		// draws() hands over the captured calls and empties them, so this one discards what came
		// before. The marker is painted from its corner, so the corner captured below is the
		// pinned point itself.
		draws();
		map->draw();
		const std::vector<Point> north = paintsOfSize(draws(), 4, 4);
		ASSERT_EQ(north.size(), 1u);
		EXPECT_EQ(north[0].X, c.at.X);
		EXPECT_EQ(north[0].Y, c.at.Y);
	}
}

TEST_F(MiniMapTest, TheDrawShowsTheWindowTheBlipsItMayAndTheArrowInTheCentre)
{
	writeCityMap();
	Map::getInstance()->setMapImage(Map::kCityMap);
	const float near = 60000.0f, far = 1.0e6f;
	MapObject east(-4820.0f + near, -12900.0f);
	MapObject farEast(-4820.0f + far, -12900.0f);
	MapObject servicePoint(-4820.0f, -12900.0f + near, 21);
	MapObject collectible(-4820.0f - near, -12900.0f, 24);
	collectible.setState(5);
	MapObject farCollectible(-4820.0f, -12900.0f - far, 24);
	farCollectible.setState(5);
	MapObject despawnedCar(-4820.0f, -12900.0f - near, 3);
	// Two plain objects, near and far, a service point, a near and a far collectible in state 5
	// and a despawned car. Blips are painted in the order they are added, which blips[0], blips[1]
	// and wanted[2] rely on.
	for (MapObject* o : {&east, &farEast, &servicePoint, &collectible, &farCollectible, &despawnedCar})
		map->addBlip(o);
	ASSERT_EQ(map->getBlipCount(), 6);
	const int r = radius(near);

	draws();
	map->draw();
	const auto calls = draws();
	const std::vector<Point> window = paintsOfSize(calls, 80, 80);
	ASSERT_EQ(window.size(), 1u);
	EXPECT_EQ(window[0].X, 8);
	EXPECT_EQ(window[0].Y, 8);
	const std::vector<Point> blips = paintsOfSize(calls, 6, 6);
	ASSERT_EQ(blips.size(), 2u) << "at wanted level 0 the collectibles are not drawn; service points and "
								   "despawned cars never";
	EXPECT_EQ(blips[0].X, kCentre + r);
	EXPECT_EQ(blips[0].Y, kCentre);
	EXPECT_EQ(blips[1].X, kFx + kW - kM) << "a far blip is pinned";
	EXPECT_EQ(blips[1].Y, kCentre);
	const std::vector<Point> arrow = paintsOfSize(calls, 10, 10);
	const std::vector<Point> shadow = paintsOfSize(calls, 8, 8);
	ASSERT_EQ(arrow.size(), 1u);
	ASSERT_EQ(shadow.size(), 1u);
	EXPECT_EQ(arrow[0].X, kCentre - 5) << "centred on (48, 48)";
	EXPECT_EQ(arrow[0].Y, kCentre - 5);
	EXPECT_EQ(shadow[0].X, kCentre + 2 - 4) << "two units right and down";
	EXPECT_EQ(shadow[0].Y, kCentre + 2 - 4);
	// The turn is undone back to the start-up offset, not to an identity that would leave later
	// sprites sampling between texels.
	EXPECT_FALSE(gSpriteTransform.getIdentityFlag()) << "the arrow's turn is undone";
	EXPECT_FLOAT_EQ(gSpriteTransform[12], -0.375f);
	EXPECT_FLOAT_EQ(gSpriteTransform[13], -0.375f);
	EXPECT_FLOAT_EQ(gSpriteTransform[0], 1.0f);
	EXPECT_FLOAT_EQ(gSpriteTransform[1], 0.0f);
	EXPECT_EQ(ASprite::s_colors, nullptr) << "drawn opaque";

	EXPECT_FLOAT_EQ(Map::getInstance()->getU(), 0.5f);
	EXPECT_FLOAT_EQ(Map::getInstance()->getV(), (12900.0f + 112900.0f) / 200000.0f);
	EXPECT_EQ(Map::getInstance()->getZoom(), map->getZoom());

	{
		SCOPED_TRACE("wanted: the near collectible is drawn, the far one hidden rather than pinned");
		WantedLevelManager::getInstance()->setLevel(1);
		map->draw();
		const std::vector<Point> wanted = paintsOfSize(draws(), 6, 6);
		ASSERT_EQ(wanted.size(), 3u);
		EXPECT_EQ(wanted[2].X, kCentre - r);
		EXPECT_EQ(wanted[2].Y, kCentre);
	}
	{
		SCOPED_TRACE("the camera looking east: a northward follower's arrow turns a quarter left");
		lookAt(1, 0);
		map->draw();
		draws();
		EXPECT_NEAR(Map::getInstance()->getTextureMatrix()[1], 1.0f, 1e-6f) << "the map turned by the heading";
		player.facing = vector3df(0, 1, 0);
		// Facing north while the camera looks east is a quarter turn left, -pi / 2: the arrow
		// shows the follower's facing relative to the view, not to the world.
		EXPECT_NEAR(map->arrowAngle(map->currentView()), -1.5707964f, 1e-6f);
		player.setMetatype(62);
		EXPECT_EQ(map->arrowAngle(map->currentView()), 0.0f) << "metatypes 62 and 129 never turn";
	}
	{
		SCOPED_TRACE("hidden or following nothing: nothing is drawn");
		map->hide();
		map->draw();
		EXPECT_TRUE(draws().empty());
		map->show();
		map->setReferenceObject(nullptr);
		map->draw();
		EXPECT_TRUE(draws().empty());
	}
}

TEST_F(MiniMapTest, WithoutTheMapImageTheWindowAndBlipsAreStillDrawn)
{
	MapObject east(-4820.0f + 60000.0f, -12900.0f);
	map->addBlip(&east);
	Map::getInstance(); // its material, whose effects the fixture's driver reads with notes of its own
	LogCapture log(lumora::ELL_WARNING);
	draws();
	// No image was selected, so draw() tries to load the city's by itself and the warning comes
	// from here.
	map->draw();
	const auto calls = draws();
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
	EXPECT_TRUE(log.contains("minimap_map.bmp")) << log.text();
	EXPECT_EQ(paintsOfSize(calls, 80, 80).size(), 1u);
	const std::vector<Point> blips = paintsOfSize(calls, 6, 6);
	ASSERT_EQ(blips.size(), 1u);
	EXPECT_GT(blips[0].X, kCentre) << "spread at the scale the image would have had";
	log.clear();
	// With the image drawn this heading gives 1 in element 1, as the test before shows, so 0 means
	// that the map's draw was skipped. The second draw logs nothing: a failed load is not reported
	// on each frame.
	lookAt(1, 0);
	map->draw();
	EXPECT_EQ(Map::getInstance()->getTextureMatrix()[1], 0.0f) << "no map drawn";
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << "said once";
}

TEST_F(MiniMapTest, BlipsAreKeptOncePerObjectWithAMapIcon)
{
	MapObject a(0, 0), b(0, 0, 21), c(0, 0, 24), d(0, 0, 24), noIcon(0, 0, 8, -1);
	MapObject car(0, 0, 3), secondCar(0, 0, 4);
	d.setState(5);
	map->addBlip(&noIcon);
	EXPECT_EQ(map->getBlipCount(), 0) << "no icon, no blip";
	map->addBlip(&a, 1);
	map->addBlip(&a, 1);
	EXPECT_EQ(map->getBlipCount(), 1) << "one blip per object";
	EXPECT_EQ(map->getBlips().front().player.getAnim(), 46) << "the icon's animation";
	for (MapObject* o : {&b, &c, &d, &car, &secondCar})
		map->addBlip(o);
	map->update(16.0);
	EXPECT_GT(map->getBlips().front().player.getTime(), 0.0f) << "a blip of kind 1 animates";
	EXPECT_EQ(map->getBlips().back().player.getTime(), 0.0f) << "one of kind 0 does not";
	// Six blips are in the list. This takes car, the first in categories 3 and 4; the next call
	// takes a, c and secondCar, which leaves b and d.
	map->removeFirstVehicleBlip();
	EXPECT_FALSE(map->hasBlip(&car));
	EXPECT_TRUE(map->hasBlip(&secondCar)) << "only the first despawned vehicle's";
	map->removeTransientBlips();
	EXPECT_EQ(map->getBlipCount(), 2);
	EXPECT_TRUE(map->hasBlip(&b)) << "service points stay";
	EXPECT_TRUE(map->hasBlip(&d)) << "collectibles in state 5 stay";
	map->removeBlip(&b);
	EXPECT_FALSE(map->hasBlip(&b));
	map->removeBlip(&noIcon);
	EXPECT_EQ(map->getBlipCount(), 1);
}

TEST_F(MiniMapTest, AnObjectThatGoesTakesItsBlipWithIt)
{
	// An object that is destroyed is dropped from the current HUD's minimap, so the test needs a
	// HUD made by create() and works on its minimap instead of the fixture's own.
	CHudManager::create()->init();
	MiniMap& hudMap = *CHudManager::currentMiniMap();
	auto car = std::make_unique<MapObject>(0.0f, 0.0f, 3);
	MapObject stays(0, 0);
	hudMap.addBlip(car.get());
	hudMap.addBlip(&stays);
	hudMap.setReferenceObject(car.get());
	car->setMapIcon(-1); // its marker cleared first: removeBlip would leave the blip
	// The clean-up must not depend on the icon, and it has to clear two raw pointers, the blip's
	// and the followed object's; either one left behind would dangle.
	car.reset();
	EXPECT_EQ(hudMap.getBlipCount(), 1);
	EXPECT_TRUE(hudMap.hasBlip(&stays));
	EXPECT_EQ(hudMap.getReferenceObject(), nullptr) << "nothing left to follow";
	hudMap.forgetObject(&stays);
	CHudManager::destroy();
}

TEST_F(MiniMapTest, TheMapTurnsAndZoomsThroughItsTextureMatrix)
{
	writeCityMap();
	Map& image = *Map::getInstance();
	image.setMapImage(Map::kCityMap);
	ASSERT_NE(image.getTexture(), nullptr);
	EXPECT_EQ(image.getTexture()->getWrap(0), lumora::video::ETW_CLAMP_TO_EDGE);
	EXPECT_EQ(image.getTexture()->getWrap(1), lumora::video::ETW_CLAMP_TO_EDGE);
	image.setAngle(1.5707964f);
	image.setZoom(1.0f);
	image.setFollowedPoint(0.5f, 0.5f);
	image.setSourceRect(0, 0, 32, 32);
	image.setDestination(12, 12);
	lumora::core::CMatrix4<float> spriteScale;
	spriteScale[0] = 2.0f;
	spriteScale[5] = 2.0f;
	// A sprite scale of 2 is put in the world transform, as the sprites would leave it. The record
	// is cleared afterwards, so the two transforms counted are draw()'s own: identity for its
	// rectangle, then the scale put back.
	device.Driver->setTransform(lumora::video::ETS_WORLD, spriteScale);
	device.Driver->Worlds.clear();
	image.draw();
	ASSERT_EQ(device.Driver->Worlds.size(), 2u);
	EXPECT_TRUE(device.Driver->Worlds[0].isIdentity()) << "the map's rectangle is in pixels";
	EXPECT_EQ(device.Driver->getTransform(lumora::video::ETS_WORLD)[0], 2.0f)
		<< "the sprites' scale is back for their batch";
	// A quarter turn about the followed point: u' = 1 - v and v' = u, which leaves (0.5, 0.5)
	// where it is. Without the translation in elements 12 and 13 the map would turn about the
	// image's corner.
	const lumora::core::CMatrix4<float>& m = image.getTextureMatrix();
	EXPECT_NEAR(m[0], 0.0f, 1e-6f);
	EXPECT_NEAR(m[1], 1.0f, 1e-6f);
	EXPECT_NEAR(m[4], -1.0f, 1e-6f);
	EXPECT_NEAR(m[5], 0.0f, 1e-6f);
	EXPECT_NEAR(m[12], 1.0f, 1e-6f);
	EXPECT_NEAR(m[13], 0.0f, 1e-6f);
	EXPECT_EQ(m[10], 1.0f);
	EXPECT_EQ(m[15], 1.0f);

	struct Place
	{
		const char* what;
		std::int32_t x, y;
		float sx, sy;
		lumora::core::rect<std::int32_t> dest;
	};
	// The source is 32 units square. At scale 2 both corner and size double: 12 becomes 24, and 24
	// + 64 = 88. With y at 0 the left edge keeps its 12 and only the size is scaled, so the right
	// edge is 12 + 64 = 76.
	const Place places[] = {
		{"the minimap's inside at 480 x 320", 12, 12, 1, 1, {12, 12, 44, 44}},
		{"doubled at 960 x 640", 12, 12, 2, 2, {24, 24, 88, 88}},
		{"at y 0 the left edge stays unscaled", 12, 0, 2, 2, {12, 0, 76, 64}},
	};
	for (const Place& p : places)
	{
		SCOPED_TRACE(p.what);
		image.setDestination(p.x, p.y);
		const lumora::core::rect<std::int32_t> dest = image.destinationFor(p.sx, p.sy);
		EXPECT_EQ(dest.UpperLeftCorner.X, p.dest.UpperLeftCorner.X);
		EXPECT_EQ(dest.UpperLeftCorner.Y, p.dest.UpperLeftCorner.Y);
		EXPECT_EQ(dest.LowerRightCorner.X, p.dest.LowerRightCorner.X);
		EXPECT_EQ(dest.LowerRightCorner.Y, p.dest.LowerRightCorner.Y);
	}

	// Zoom 2 about (0.25, 0.75) gives u' = 2u - 0.25 and v' = 2v - 0.75, so 0.25 maps to 0.25 and
	// 0.75 to 0.75.
	const lumora::core::CMatrix4<float> zoomed = Map::textureMatrixFor(0.0f, 2.0f, 0.25f, 0.75f);
	EXPECT_FLOAT_EQ(zoomed[0], 2.0f);
	EXPECT_FLOAT_EQ(zoomed[12], 0.25f * (1 - 2) + 2 * (0.25f - 0.25f)) << "the followed point stays put";
	EXPECT_FLOAT_EQ(zoomed[13], 0.75f * (1 - 2) + 2 * (0.75f - 0.75f));

	{
		SCOPED_TRACE("another index keeps the image and bounds, with one log line");
		lumora::video::ITexture* before = image.getTexture();
		LogCapture log(lumora::ELL_WARNING);
		image.setMapImage(2);
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u);
		EXPECT_EQ(image.getTexture(), before);
		EXPECT_EQ(image.getMapImage(), Map::kCityMap);
		EXPECT_FLOAT_EQ(image.getMinX(), -104820.0f);
		EXPECT_FLOAT_EQ(image.getMaxY(), 87100.0f);
		EXPECT_FLOAT_EQ(image.getPixelsPerUnit(), kMapSide / 200000.0f);
		EXPECT_FLOAT_EQ(image.getUnitsPerPixel(), 200000.0f / kMapSide);
	}
	{
		SCOPED_TRACE("the prison: its own bounds; its missing image falls back to the nominal size");
		// No prison image is written, so the texture becomes null and the city's is not kept. The
		// scale is then the fallback size over the prison's 6000 units, so points can still be
		// placed without an image.
		image.setMapImage(Map::kPrisonMap);
		EXPECT_EQ(image.getTexture(), nullptr);
		EXPECT_FLOAT_EQ(image.getMinX(), 184700.0f);
		EXPECT_FLOAT_EQ(image.getMinY(), 6000.0f);
		EXPECT_FLOAT_EQ(image.getPixelsPerUnit(), Map::kFallbackImageSize / 6000.0f);
	}
}

} // namespace spritesheettest
