// The pause map over the sample pack on Mesa's OpenGL ES 1.1, in a 480 x 320 pbuffer: with the
// player in the middle of the city image, "Map" pushed and the menus' update and render run, the
// city's colours show where neither the panel nor a tab lies, and the player's white marker sits
// at the screen's centre, whether the HUD sheet's sprites are drawn at once or batched.
#include <cstdint>
#include <memory>

#include "Data/ASprite/ASprite.h"
#include "Data/ASprite/ASpriteBatch.h"
#include "Game/HUD/Elements/Map.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MapView.h"
#include "Game/World/LevelObject.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "game/menus/PackMenuPixelsFixture.h"
#include "samplepack/HudSheetLayout.h"
#include "samplepack/MenuMovieLayout.h"

namespace mappausepixels
{
namespace lv = lumora::video;
namespace hs = hud_sheet;
namespace ml = menu_layout;
using namespace pack_menu_pixels;
constexpr int kSettleFrames = 10;
constexpr int kTolerance = 3;

//! The city image's colour at a pixel, as the pack paints it: streets over the grid over the ground.
const std::uint8_t* cityColour(int column, int row)
{
	if (hs::onTownRoad(column, row))
		return hs::kMapStreet;
	if (row % hs::kMapGridStep == 0 || column % hs::kMapGridStep == 0)
		return hs::kMapGrid;
	return hs::kMapGround;
}

//! Whether the image's pixels around (column, row) share one colour, so filtering cannot blend there.
bool uniformAround(int column, int row)
{
	const std::uint8_t* centre = cityColour(column, row);
	for (int dy = -2; dy <= 2; ++dy)
		for (int dx = -2; dx <= 2; ++dx)
			if (cityColour(column + dx, row + dy) != centre)
				return false;
	return true;
}

struct MapPausePixels : CPackMenuPixels
{
	void SetUp() override
	{
		CPackMenuPixels::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		ASprite::setDevice(device);
		Map* map = Map::getInstance();
		map->setMapImage(Map::kCityMap);
		ASSERT_NE(map->getTexture(), nullptr) << "the pack's city image";
		sheet = std::make_unique<ASprite>(hs::kSheetFile);
		ASSERT_TRUE(sheet->hasData()) << "the pack's HUD sheet";
		// As the HUD sets its sheet up.
		sheet->setHorizontalOffset(false);
		MiniMapArrow& marker = MiniMapArrow::instance();
		marker.sheet = sheet.get();
		marker.arrowFrame = hs::kArrow.Frame;
		marker.shadowFrame = hs::kArrowShadow.Frame;
		marker.visible = true;
	}
	void TearDown() override
	{
		MenuManager::getInstance().closeAllMenus(true);
		MiniMapArrow::instance().sheet = nullptr;
		sheet.reset();
		Map::destroyInstance();
		Player::mainPlayer = Player::currentPlayer = nullptr;
		ASprite::setDevice(nullptr);
		CPackMenuPixels::TearDown();
	}
	//! One frame of the menu manager over black. As in play, the sprite batch is emptied and its
	//! flush is over before the menus draw, so what they paint must reach the screen by itself.
	void frame()
	{
		lv::IVideoDriver* driver = device->getVideoDriver();
		machine.Update(kFrameMs);
		MenuManager::getInstance().update(machine);
		driver->beginScene();
		driver->setClearColor(lv::SColor(0, 0, 0, 255));
		driver->clearBuffers(lv::ECB_COLOR | lv::ECB_DEPTH);
		ASprite::clearBatch();
		driver->beginScene2D();
		ASprite::flushBatch();
		driver->endScene2D();
		if (minimapDrew)
		{
			// The HUD's minimap shares the map image and the arrow and leaves its own window on them.
			Map* map = Map::getInstance();
			map->setDestination(12, 12);
			map->setSourceRect(0, 0, 72, 72);
			map->setAngle(1.0f);
			MiniMapArrow::instance().centreX = 48;
			MiniMapArrow::instance().centreY = 48;
		}
		MenuManager::getInstance().render();
		driver->endScene();
	}
	::testing::AssertionResult near(int x, int y, const std::uint8_t* colour)
	{
		return CPackMenuPixels::near(x, y, colour, kTolerance);
	}

	void checkScreen()
	{
		const int side = hs::kCityMap.Side;
		const MiniMapArrow& marker = MiniMapArrow::instance();
		ASSERT_TRUE(marker.visible);
		EXPECT_EQ(marker.centreX, kWidth / 2);
		EXPECT_EQ(marker.centreY, kHeight / 2);
		constexpr std::uint8_t kWhite[3] = {255, 255, 255};
		EXPECT_TRUE(near(kWidth / 2, kHeight / 2, kWhite)) << "the player's marker";

		// Screen point (sx, sy) shows image pixel (x0 + sx, y0 + sy), the view's corner at the centre
		// less half the screen. Points clear of the panel's buttons (left), its title (top), the
		// objective tab (top middle), the legend (right) and the marker.
		const int x0 = side / 2 - kWidth / 2;
		const int y0 = side / 2 - kHeight / 2;
		EXPECT_EQ(MenuManager::getInstance().getMapView().getLeft(), x0) << "the view is centred on the middle";
		EXPECT_EQ(MenuManager::getInstance().getMapView().getTop(), y0);
		const int points[][2] = {{130, 120}, {200, 130}, {300, 120}, {350, 200}, {150, 250}, {300, 260}, {200, 200},
			{330, 150}, {140, 180}, {280, 220}, {160, 100}, {340, 240}};
		int checked = 0;
		for (const auto& p : points)
		{
			if (!uniformAround(x0 + p[0], y0 + p[1]))
				continue;
			++checked;
			EXPECT_TRUE(near(p[0], p[1], cityColour(x0 + p[0], y0 + p[1])));
		}
		EXPECT_GE(checked, 6) << "enough points away from the city's lines";
	}

	bool minimapDrew = false;
	std::unique_ptr<ASprite> sheet;
	Player hero;
};

TEST_F(MapPausePixels, ThePlayerMidMapSeesTheCityAroundHisMarkerAtTheCentre)
{
	// The world point of the image's centre pixel, so the view needs no clamp.
	const int side = hs::kCityMap.Side;
	const double span = hs::kCityMap.MaxX - hs::kCityMap.MinX;
	const lumora::core::vector3df middle(static_cast<float>(hs::kCityMap.MinX + (side / 2 + 0.5) * span / side),
		static_cast<float>(-(hs::kCityMap.MinY + (side / 2 + 0.5) * span / side)), 0.0f);
	Player::mainPlayer = Player::currentPlayer = &hero;
	LevelObject car;
	car.setPosition(middle);

	struct SCase
	{
		const char* what;
		bool batched; // the HUD sheet's sprite batch, which the play frame flushed before the menus draw
		bool inCar;	  // the view follows the car, wherever the player's own body was left
		bool minimapDrew;
	};
	const SCase cases[] = {{"on foot, sprites drawn at once", false, false, false},
		{"on foot, batched sprites", true, false, false}, {"in a car mid-map", false, true, false},
		{"after the minimap drew", false, false, true}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		gUseDraw2dOptim = c.batched;
		minimapDrew = c.minimapDrew;
		ASpriteBatch* batch = c.batched ? ASprite::createBatch(sheet->getTexture()) : nullptr;
		hero.setPosition(c.inCar ? middle + lumora::core::vector3df(20000.0f, 0.0f, 0.0f) : middle);
		if (c.inCar)
		{
			hero.setVehicle(&car);
			hero.flags |= Player::kInVehicleFlag;
		}
		MenuManager::getInstance().pushMenu("Map", false);
		for (int i = 0; i < kSettleFrames; ++i)
			frame();
		checkScreen();
		MenuManager::getInstance().closeAllMenus(true);
		hero.flags &= ~Player::kInVehicleFlag;
		hero.setVehicle(nullptr);
		ASpriteBatch::destroy(batch);
		gUseDraw2dOptim = false;
	}
}
} // namespace mappausepixels
