// The pause map over the sample pack on Mesa's OpenGL ES 1.1, in a 480 x 320 pbuffer: with the
// player in the middle of the city image, "Map" pushed and the menus' update and render run, the
// city's colours show where neither the panel nor a tab lies, and the player's white marker sits
// at the screen's centre, whether the HUD sheet's sprites are drawn at once or batched.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Core/Application.h"
#include "Data/ASprite/ASprite.h"
#include "Data/ASprite/ASpriteBatch.h"
#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/HUD/Elements/Map.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Kestrane/Player.h"
#include "Game/World/LevelObject.h"
#include "Game/Menus/MapView.h"
#include "Game/Menus/MenuManager.h"
#include "StateMachine/StateMachine.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "brix/Fs.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "game/SamplePackFixture.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/COpenGLESDriver.h"
#include "samplepack/HudSheetLayout.h"
#include "samplepack/MenuMovieLayout.h"
#include "vecta/render_handler.h"
#include "vecta/vecta_render_handler_lumora.h"

namespace mappausepixels
{
namespace lv = lumora::video;
namespace hs = hud_sheet;
namespace ml = menu_layout;
constexpr int kWidth = ml::kStageWidth;
constexpr int kHeight = ml::kStageHeight;
constexpr double kFrameMs = 1000.0 / 30.0;
constexpr int kSettleFrames = 10;
constexpr int kTolerance = 3;

class PackGLDevice : public StubDevice
{
public:
	explicit PackGLDevice(const lumora::SCreationParameters& parameters) : StubDevice(parameters)
	{
		std::string dataDir = samplePackDataDir();
		dataDir.append("/_packMac");
		Roots.SetDataDir(dataDir.c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		auto* driver = new lv::COpenGLESDriver(this, *lv::CFixedGLProcSet::getSystem());
		Initialised = driver->initialise(lumora::core::dimension2d<int>(kWidth, kHeight), false);
		VideoDriver = driver;
		if (Initialised)
			Driver2D = new lv::C2DDriver(driver);
	}
	brix::Fs Roots;
	bool Initialised = false;
};

class PixelsApplication : public Application
{
};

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

struct MapPausePixels : ::testing::Test
{
	void SetUp() override
	{
		if (!context.valid() || lv::CFixedGLProcSet::getSystem() == nullptr)
			GTEST_SKIP() << "no EGL pbuffer context can be made";
		lumora::SCreationParameters parameters;
		parameters.DriverType = 2;
		parameters.WindowWidth = kWidth;
		parameters.WindowHeight = kHeight;
		Application::ForgetInstance();
		app = std::make_unique<PixelsApplication>();
		device = new PackGLDevice(parameters);
		app->SetDevice(device);
		ASSERT_TRUE(device->Initialised);
		ASprite::setDevice(device);
		strings.loadLanguage(ELANG_ENGLISH);
		strings.setLanguage(ELANG_ENGLISH);
		MenuManager& menus = MenuManager::getInstance();
		menus.setStringManager(&strings);
		previous = vecta::s_render_handler;
		menus.init();
		if (vecta::s_render_handler != previous)
			started.reset(vecta::s_render_handler);
		ASSERT_NE(menus.getMenuFX(), nullptr);
		handler = std::make_unique<vecta::render_handler_lumora>(device->getVideoDriver());
		ASSERT_TRUE(handler->has_materials()) << "no gamemenu_effects.bdae in the pack";
		vecta::s_render_handler = handler.get();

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
		MenuManager& menus = MenuManager::getInstance();
		menus.closeAllMenus(true);
		menus.shutdown();
		menus.setStringManager(nullptr);
		MiniMapArrow::instance().sheet = nullptr;
		sheet.reset();
		Map::destroyInstance();
		Player::mainPlayer = Player::currentPlayer = nullptr;
		vecta::s_render_handler = previous;
		handler.reset();
		started.reset();
		ASprite::setDevice(nullptr);
		app.reset();
		Application::ForgetInstance();
		if (device != nullptr)
			device->drop();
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
		const std::array<std::uint8_t, 4> got = context.pixel(x, y);
		for (int i = 0; i < 3; ++i)
			if (std::abs(int(got[i]) - int(colour[i])) > kTolerance)
				return ::testing::AssertionFailure() << "(" << x << ", " << y << ") shows (" << int(got[0]) << ", "
													 << int(got[1]) << ", " << int(got[2]) << "), not (" << int(colour[0])
													 << ", " << int(colour[1]) << ", " << int(colour[2]) << ")";
		return ::testing::AssertionSuccess();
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
			{330, 150}, {120, 180}, {280, 220}, {160, 100}, {340, 240}};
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
	GLTestContext context{kWidth, kHeight};
	std::unique_ptr<PixelsApplication> app;
	PackGLDevice* device = nullptr;
	StringManager strings;
	StateMachine machine;
	vecta::render_handler* previous = nullptr;
	std::unique_ptr<vecta::render_handler_lumora> handler;
	std::unique_ptr<vecta::render_handler> started;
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
