// The repair's fade on Mesa's OpenGL ES 1.1, in a 480 x 320 pbuffer cleared white: the state's
// overlay drawn through the real 2D driver darkens the screen by its alpha in each phase.
#include "game/menus/MenuWidgetTestSupport.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Core/Application.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "Game/Menus/PanelMenuState.h"
#include "Game/States/GSCarRepair.h"
#include "IO/Audio/SoundManager.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "game/SamplePackFixture.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/COpenGLESDriver.h"

namespace repairfadepixels
{
using namespace menu_widgets_test;
namespace lv = lumora::video;
constexpr int kWidth = 480;
constexpr int kHeight = 320;

// A device that sets up just enough to draw: file system, GL driver and 2D driver. The data folder
// is set before the drivers are made, since the 2D driver's materials read their effects through
// it. The 2D driver is created only when the GL driver has initialised, so Initialised must be
// checked before drawing.
class FadeGLDevice : public StubDevice
{
public:
	explicit FadeGLDevice(const lumora::SCreationParameters& parameters) : StubDevice(parameters)
	{
		// The pack's data folder holds the built-in effects the 2D driver's materials read.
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

class FadeApplication : public Application
{
};

class RepairFadePixels : public MenuWidgetsFixture
{
protected:
	void SetUp() override
	{
		// A skip leaves App and Device null, and gtest still calls TearDown afterwards, which is
		// why that checks Device before dropping it.
		if (!Context.valid() || lv::CFixedGLProcSet::getSystem() == nullptr)
			GTEST_SKIP() << "no EGL pbuffer context can be made";
		lumora::SCreationParameters parameters;
		parameters.DriverType = 2;
		parameters.WindowWidth = kWidth;
		parameters.WindowHeight = kHeight;
		Application::ForgetInstance();
		App = std::make_unique<FadeApplication>();
		// The fixture keeps the reference it gets from new and drops it at the end of TearDown, so
		// the driver stays usable for the whole test.
		Device = new FadeGLDevice(parameters);
		App->SetDevice(Device);
		ASSERT_TRUE(Device->Initialised);

		LevelObject::resetModelTables();
		LevelObject::setCategoryOf(200, 3);
		// The car is at half health, 500 of 1000, and the hero sits in it with both the vehicle
		// pointer and the flag set. The service price is 500 as well.
		Ride.setMetatype(200);
		Ride.setMaxHealth(1000);
		Ride.setHealth(500);
		Hero.currentVehicle = &Ride;
		Hero.flags |= Player::kInVehicleFlag;
		Hero.setUnlimitedMoney(true);
		Player::currentPlayer = &Hero;
		MenuManager::getInstance().setServicePrice(500);
	}
	void TearDown() override
	{
		// The states go first, while the application, the device and the menus they may use are
		// still there.
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
		MenuManager::getInstance().closeAllMenus(true);
		PanelMenuState::serviceNote = false;
		SoundManager::destroyInstance();
		LevelObject::resetModelTables();
		App.reset();
		Application::ForgetInstance();
		if (Device != nullptr)
			Device->drop();
	}
	//! One frame of the state, then the overlay over white; the red channel at the centre.
	int frameAndRead(double dtMs)
	{
		StateMachine& machine = StateMachine::GetInstance();
		// The menus are updated before the state and the overlay is drawn last, so the pixel shows
		// the alpha that belongs to this frame's step.
		MenuManager::getInstance().update(machine);
		machine.Update(dtMs);
		lv::IVideoDriver* driver = Device->getVideoDriver();
		driver->beginScene();
		// Black drawn over white leaves 255 minus the alpha, so an alpha of 128 reads as 127.
		driver->setClearColor(lv::SColor(255, 255, 255, 255));
		driver->clearBuffers(lv::ECB_COLOR | lv::ECB_DEPTH);
		driver->beginScene2D();
		machine.RenderOverlay();
		driver->endScene2D();
		driver->endScene();
		const std::array<std::uint8_t, 4> centre = Context.pixel(kWidth / 2, kHeight / 2);
		const std::array<std::uint8_t, 4> corner = Context.pixel(2, 2);
		EXPECT_EQ(centre[0], corner[0]) << "the rectangle covers the screen";
		EXPECT_EQ(centre[0], centre[1]);
		EXPECT_EQ(centre[1], centre[2]);
		return centre[0];
	}

	// Built with the fixture, so a GL context exists before SetUp creates the driver that needs
	// one.
	GLTestContext Context{kWidth, kHeight};
	std::unique_ptr<FadeApplication> App;
	FadeGLDevice* Device = nullptr;
	Player Hero;
	Car Ride;
};

TEST_F(RepairFadePixels, EachPhaseDarkensTheScreenByItsAlpha)
{
	StateMachine& machine = StateMachine::GetInstance();
	machine.PushState(new GSCarRepair());
	auto* repair = dynamic_cast<GSCarRepair*>(machine.GetTopState());
	ASSERT_NE(repair, nullptr);
	EXPECT_EQ(frameAndRead(16), 255) << "nothing drawn while the dialog asks";
	RenderFX::Event yes = event("widgetConfirm.btnYes", RenderFX::EVENT_RELEASE);
	// The release goes straight to the open menu's state. The repair state sees the answer in the
	// next frame, which enters phase 1 without taking its 16 ms off the 500.
	Fx.GetCurrentState()->OnEvent(yes);
	EXPECT_EQ(frameAndRead(16), 255) << "phase 1 with all 500 ms left";
	ASSERT_EQ(repair->getPhase(), 1);

	// 250 x 255 / 500 is 127 in whole numbers. Going out, the alpha is 255 - 127 = 128 and the
	// pixel 127; coming back with the same time left the alpha is 127 and the pixel 128. The
	// tolerance of 1 allows for the blend's rounding.
	EXPECT_NEAR(frameAndRead(250), 127, 1) << "250 of 500 left: alpha 128";
	EXPECT_EQ(repair->getTimeLeft(), 250);
	// 251 is one more than the 250 ms left, so this step is sure to cross the end of the fade.
	EXPECT_EQ(frameAndRead(251), 0) << "phase 2 is black";
	ASSERT_EQ(repair->getPhase(), 2);
	// What a long step has left over is not taken from the next phase; phase 3 still starts with
	// its full 500 ms.
	EXPECT_EQ(frameAndRead(2001), 0) << "phase 3 starts black, with all 500 ms left";
	ASSERT_EQ(repair->getPhase(), 3);
	EXPECT_NEAR(frameAndRead(250), 128, 1) << "250 left: alpha 127";
	// The grey is not compared here, because the state has popped itself by the time the overlay
	// is drawn. The repair pointer is not read after this either.
	frameAndRead(251);
	EXPECT_EQ(machine.GetStateCount(), 0);
}

} // namespace repairfadepixels
