/*
 * Builds devices over a brix application and checks what creation, resizing and event delivery do.
 * The creation tests fill in the application's settings, call createDeviceEx and compare the
 * resulting driver, parameters, logger and scene manager. For run(), SizedDevice supplies the
 * window size and takes ownership of a recording driver, or of a GUI and scene that write into a
 * shared Order, and the test compares what was recorded. The application, log and receivers sit on
 * the stack and must outlive the device, so it is dropped before they go out of scope.
 */
#include <string>
#include <vector>

#include <brix/App.h>
#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/CBrixDevice.h"
#include "lumora/IEventReceiver.h"
#include "lumora/gui/CGUIEnvironment.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/video/EDriverTypes.h"
#include "lumora/video/IVideoDriver.h"

namespace
{
using lumora::video::E_DRIVER_TYPE;
using namespace lumora::video;

struct DriverTypeCase
{
	int settingsDriverType;
	std::int32_t engineType;
	E_DRIVER_TYPE madeDriver;        // what the device ends up with (ES 2.0 is not available)
	bool es2Message;                 // "Could not create OpenGL|ES 2.0 driver." logged first
};

// A value of 1 gives EDT_OGLES1 and 2 gives EDT_OGLES2; 3, 4, 8 and 16 give EDT_OGLES2_ALT, while
// 0 and 64 give the null driver. The ES 2.0 rows end on EDT_OGLES1 after the logged failure. 32 is
// absent because no device comes back for it.
const DriverTypeCase kDriverTypes[] = {
	{1, EDT_OGLES1, EDT_OGLES1, false},
	{2, EDT_OGLES2, EDT_OGLES1, true},
	{3, EDT_OGLES2_ALT, EDT_OGLES1, true},
	{4, EDT_OGLES2_ALT, EDT_OGLES1, true},
	{8, EDT_OGLES2_ALT, EDT_OGLES1, true},
	{16, EDT_OGLES2_ALT, EDT_OGLES1, true},
	{0, EDT_NULL, EDT_NULL, false},
	{64, EDT_NULL, EDT_NULL, false},
};

TEST(CBrixDevice, DriverTypeBitsChooseTheDriverAndEs2FallsBackToEs1)
{
	for (const DriverTypeCase& c : kDriverTypes)
	{
		SCOPED_TRACE(c.settingsDriverType);
		EXPECT_EQ(lumora::CBrixDevice::chooseDriverType(c.settingsDriverType), c.engineType);

		// A new capture for each row, opened before creation, keeps an earlier row's message from
		// satisfying this one.
		LogCapture log;
		brix::App app;
		app.GetCreationSettings().driverType = c.settingsDriverType;
		app.GetCreationSettings().windowWidth = 320;
		app.GetCreationSettings().windowHeight = 240;
		lumora::IDevice* device = lumora::createDeviceEx(&app);
		ASSERT_NE(device, nullptr);
		ASSERT_NE(device->getVideoDriver(), nullptr);
		EXPECT_EQ(device->getVideoDriver()->getDriverType(), c.madeDriver);
		EXPECT_EQ(log.contains("Could not create OpenGL|ES 2.0 driver."), c.es2Message);
		EXPECT_NE(device->get2DDriver(), nullptr);
		EXPECT_EQ(device->getVideoDriver()->getCurrentRenderTargetSize(), (lumora::core::dimension2d<std::int32_t>(320, 240)));
		device->drop();
	}
}

TEST(CBrixDevice, DirectXTypeMakesNoDevice)
{
	// The choice itself succeeds; the refusal comes later, in creation, so there is no device to
	// drop.
	EXPECT_EQ(lumora::CBrixDevice::chooseDriverType(32), EDT_DIRECT3D9);
	LogCapture log;
	brix::App app;
	app.GetCreationSettings().driverType = 32;
	EXPECT_EQ(lumora::createDeviceEx(&app), nullptr);
	EXPECT_TRUE(log.contains("DIRECT3D9 Driver was not compiled into this dll. Try another one.", lumora::ELL_ERROR));
}

TEST(CBrixDevice, CopiesTheCreationSettingsAndAnswersFixedQueries)
{
	brix::App app;
	brix::CreationSettings& s = app.GetCreationSettings();
	s.driverType = 0;
	s.windowWidth = 100;
	s.windowHeight = 50;
	s.isFullScreen = true;
	s.useStencilbuffer = true;
	s.antiAliasSetting = 2;
	s.bufferingMode = 7;
	lumora::IDevice* device = lumora::createDeviceEx(&app);
	ASSERT_NE(device, nullptr);
	const lumora::SCreationParameters& p = device->getCreationParameters();
	EXPECT_EQ(p.WindowWidth, 100);
	EXPECT_EQ(p.WindowHeight, 50);
	EXPECT_TRUE(p.Fullscreen);
	EXPECT_TRUE(p.Stencilbuffer);
	EXPECT_TRUE(p.AntiAliasOn);
	EXPECT_EQ(p.AntiAliasLevel, 2);
	// The setting 7 arrives as 1, so this field is not a plain copy, unlike the anti-alias level,
	// where 2 stays 2 and also turns AntiAliasOn on.
	EXPECT_EQ(p.Buffering, 1);
	EXPECT_EQ(p.Size, 0x40000);
	EXPECT_STREQ(p.VersionText, "0.1.0.2");
	EXPECT_TRUE(device->isFullscreen());
	EXPECT_NE(device->getFileSystem(), nullptr);
	EXPECT_NE(device->getTimer(), nullptr);
	EXPECT_NE(device->getCursorControl(), nullptr);
	EXPECT_EQ(device->getColorFormat(), 5);
	EXPECT_EQ(device->getVideoModeList()->getVideoModeCount(), 0);
	EXPECT_TRUE(device->isWindowActive());
	EXPECT_FALSE(device->isWindowMinimized());
	device->drop();
}

TEST(CBrixDevice, TakesOverTheInstalledLoggerAndHandsItTheReceiver)
{
	// Has to be installed before creation, because the device picks up the logger it finds then.
	LogCapture log;
	brix::App app;
	app.GetCreationSettings().driverType = 0;
	lumora::IDevice* device = lumora::createDeviceEx(&app);
	ASSERT_NE(device, nullptr);
	EXPECT_TRUE(log.contains("Lumora Engine version 0.1.0.2"));
	// One reference is the capture's own and the other the device's; after the drop below the
	// first remains, and the capture is still the installed logger.
	EXPECT_EQ(log.getReferenceCount(), 2);
	struct Receiver : lumora::IEventReceiver
	{
		bool onEvent(const lumora::SEvent&) override { return false; }
	} receiver;
	device->setEventReceiver(&receiver);
	EXPECT_EQ(log.getReceiver(), &receiver);
	device->drop();
	EXPECT_EQ(log.getReferenceCount(), 1);
	EXPECT_EQ(lumora::os::Printer::Logger, &log);
}

TEST(CBrixDevice, MakesASceneManagerOverItsDriverFileSystemAndCursor)
{
	brix::App app;
	app.GetCreationSettings().driverType = 0;
	lumora::IDevice* device = lumora::createDeviceEx(&app);
	ASSERT_NE(device, nullptr);
	auto* scene = static_cast<lumora::scene::CSceneManager*>(device->getSceneManager());
	ASSERT_NE(scene, nullptr);
	EXPECT_EQ(scene->getVideoDriver(), device->getVideoDriver());
	EXPECT_EQ(scene->getFileSystem(), device->getFileSystem());
	EXPECT_EQ(scene->getCursorControl(), device->getCursorControl());
	EXPECT_EQ(scene->getGUIEnvironment(), device->getGUIEnvironment());
	EXPECT_EQ(scene->getRootSceneNode()->getSceneManager(), scene);
	scene->update(lumora::scene::ISceneManager::kTimeFromEngineTimer, false);
	scene->drawAll();
	EXPECT_TRUE(scene->getParameters()->existsAttribute("calls"));
	device->drop();
}

// A mouse whose cursor the test places, standing in for a platform that feeds it.
class PlacedMouse : public brix::Mouse
{
public:
	void place(int x, int y)
	{
		// Cursor 0 is the one the control reads. Positions are narrowed to 16 bits, so the test
		// values must fit in that range.
		mCursors[0].x = static_cast<std::int16_t>(x);
		mCursors[0].y = static_cast<std::int16_t>(y);
	}
};

TEST(CBrixDevice, CursorControlReportsTheFrameworkMousePointer)
{
	const struct
	{
		int x, y;
		// The expected value is the position over the full size: 160 / 320 = 0.5 and 60 / 240 =
		// 0.25. Position 320 gives exactly 1, so the divisor is the width and not the width minus
		// one.
		float relX, relY;
	} cases[] = {{0, 0, 0.0f, 0.0f}, {160, 60, 0.5f, 0.25f}, {320, 240, 1.0f, 1.0f}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.x);
		PlacedMouse mouse;
		mouse.place(c.x, c.y);
		lumora::CBrixDevice::CCursorControl cursor(&mouse, nullptr, 320, 240);
		cursor.setPosition(7, 9); // ignored: the pointer belongs to the platform
		EXPECT_EQ(cursor.getPosition().X, c.x);
		EXPECT_EQ(cursor.getPosition().Y, c.y);
		EXPECT_FLOAT_EQ(cursor.getRelativePosition().X, c.relX);
		EXPECT_FLOAT_EQ(cursor.getRelativePosition().Y, c.relY);
		EXPECT_TRUE(cursor.isVisible());
		EXPECT_EQ(cursor.getReferenceCount(), 1);
	}
}

// A device over an application whose window size the test sets.
class SizedDevice : public lumora::CBrixDevice
{
public:
	explicit SizedDevice(brix::App* app) : CBrixDevice(app) {}
	// run() takes the window size from here. Calls made while the base constructor runs do not
	// reach this override, since the SizedDevice part does not exist yet.
	void readWindowSize(std::int32_t& w, std::int32_t& h) const override
	{
		w = Width;
		h = Height;
	}
	void useDriver(RecordingDriver* driver)
	{
		// Takes over the caller's reference: the new driver is not grabbed, and the device's own
		// drop releases it. There is no null check, so the device must already have a driver,
		// which driverType 0 provides.
		VideoDriver->drop();
		VideoDriver = driver;
	}
	void useGuiAndScene(lumora::gui::IGUIEnvironment* gui, lumora::scene::ISceneManager* scene)
	{
		if (GUIEnvironment != nullptr)
			GUIEnvironment->drop();
		if (SceneManager != nullptr)
			SceneManager->drop();
		GUIEnvironment = gui;
		SceneManager = scene;
	}
	std::int32_t Width = 0;
	std::int32_t Height = 0;
};

struct ResizeCase
{
	const char* name;
	int width, height;
	int runs;
	int resizeLines;
	int ignoreLines;
	int driverResizes;
};

// The remembered size starts at 0 x 0, so the first row changes nothing. A refused size is not
// remembered, so three runs log three refusals; 800 x 600 is remembered after the first run, so
// the other two find no change.
const ResizeCase kResizes[] = {
	{"0 x 0 equals the remembered size at start", 0, 0, 3, 0, 0, 0},
	{"1 x 480 is ignored on every run", 1, 480, 3, 0, 3, 0},
	{"800 x 600 is passed on once", 800, 600, 3, 1, 0, 1},
};

TEST(CBrixDevice, RunPassesAChangedWindowSizeToTheDriverOnce)
{
	for (const ResizeCase& c : kResizes)
	{
		SCOPED_TRACE(c.name);
		brix::App app;
		app.GetCreationSettings().driverType = 0;
		auto* device = new SizedDevice(&app);
		auto* driver = new RecordingDriver();
		device->useDriver(driver);
		device->Width = c.width;
		device->Height = c.height;
		LogCapture log;
		for (int i = 0; i < c.runs; ++i)
			EXPECT_TRUE(device->run());
		int resizing = 0, ignoring = 0;
		for (const auto& line : log.lines())
		{
			resizing += line.text.find("Resizing window (") != std::string::npos;
			ignoring += line.text.find("Ignoring resize operation to (") != std::string::npos;
		}
		EXPECT_EQ(resizing, c.resizeLines);
		EXPECT_EQ(ignoring, c.ignoreLines);
		EXPECT_EQ(static_cast<int>(driver->Resizes.size()), c.driverResizes);
		device->drop();
	}
}

// Receivers for the event order: each records its name and answers as told.
struct Order
{
	std::vector<std::string> seen;
};

class TestReceiver : public lumora::IEventReceiver
{
public:
	TestReceiver(Order& order, bool consume) : order(order), consume(consume) {}
	bool onEvent(const lumora::SEvent&) override
	{
		order.seen.push_back("user");
		return consume;
	}
	Order& order;
	bool consume;
};

// The real environment, recording what the device hands it and answering as told.
class TestGui : public lumora::gui::CGUIEnvironment
{
public:
	TestGui(Order& order, bool consume) : CGUIEnvironment(nullptr, nullptr, nullptr), order(order), consume(consume) {}
	// Answers without calling the base, so the result depends on the row alone and not on GUI
	// elements.
	bool postEventFromUser(const lumora::SEvent&) override
	{
		order.seen.push_back("gui");
		return consume;
	}
	// Stores the pointer without passing it to the base, so the test can see what the device
	// handed over.
	void setUserEventReceiver(lumora::IEventReceiver* r) override { receiver = r; }
	Order& order;
	bool consume;
	lumora::IEventReceiver* receiver = nullptr;
};

class TestScene : public lumora::scene::ISceneManager
{
public:
	explicit TestScene(Order& order) : order(order) {}
	void update(float, bool) override {}
	void drawAll() override {}
	bool postEventFromUser(const lumora::SEvent&) override
	{
		order.seen.push_back("scene");
		return true;
	}
	Order& order;
};

struct ReceiverCase
{
	const char* name;
	bool hasUser;
	bool userConsumes;
	bool guiConsumes;
	std::vector<std::string> expected;
};

TEST(IDevice, QueuedEventsGoToTheUserReceiverThenTheGuiThenTheScene)
{
	const ReceiverCase cases[] = {
		{"user consumes", true, true, false, {"user"}},
		{"user declines, gui consumes", true, false, true, {"user", "gui"}},
		{"user and gui decline", true, false, false, {"user", "gui", "scene"}},
		{"no user receiver: gui first", false, false, true, {"gui"}},
	};
	for (const ReceiverCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Fresh for each row and declared before the device, because the receiver, GUI and scene
		// hold references to it.
		Order order;
		brix::App app;
		app.GetCreationSettings().driverType = 0;
		auto* device = new SizedDevice(&app);
		auto* gui = new TestGui(order, c.guiConsumes);
		auto* scene = new TestScene(order);
		// Must come before setEventReceiver: the device passes the receiver on to the environment
		// it holds at that moment.
		device->useGuiAndScene(gui, scene);
		TestReceiver receiver(order, c.userConsumes);
		if (c.hasUser)
			device->setEventReceiver(&receiver);
		EXPECT_EQ(gui->receiver, c.hasUser ? &receiver : nullptr);

		lumora::SEvent event{};
		event.EventType = lumora::EET_KEY_INPUT_EVENT;
		device->postEvent(event);
		device->run();
		EXPECT_EQ(order.seen, c.expected);
		// Consumed or not, the event has left the queue after one run.
		EXPECT_EQ(device->getQueuedEventCount(), 0u);
		device->drop();
	}
}

} // namespace
