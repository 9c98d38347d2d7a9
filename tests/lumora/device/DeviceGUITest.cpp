// The device and its real GUI environment: creation, the event chain through run, the user
// receiver, and the references that keep the environment alive.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "fixtures/StubDevice.h"
#include "lumora/CZidFactory.h"
#include "lumora/IEventReceiver.h"
#include "lumora/gui/CGUIEnvironment.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/scene/ISceneManager.h"
#include "lumora/video/CNullDriver.h"

using namespace lumora;
using Rect = core::rect<std::int32_t>;

namespace
{
// A scene manager that keeps the events it is handed and, like the real one, holds the GUI.
class RecordingScene : public scene::ISceneManager
{
public:
	RecordingScene(std::vector<std::string>& journal, gui::IGUIEnvironment* gui) : Journal(journal), GUI(gui)
	{
		// The scene takes its own reference, paired with the drop in the destructor, so the
		// environment stays alive whether the device or the scene goes first. A null GUI is
		// accepted and skips both calls.
		if (GUI != nullptr)
			GUI->grab();
	}
	~RecordingScene() override
	{
		if (GUI != nullptr)
			GUI->drop();
	}
	void update(float, bool) override {}
	void drawAll() override {}
	bool postEventFromUser(const SEvent& event) override
	{
		// An entry holds the event type's name and the mouse event's number, so a left press reads
		// "scene mouse 0" and its release "scene mouse 3".
		Journal.push_back("scene " + std::string(EventTypeNames[event.EventType]) + " " +
						  std::to_string(event.MouseInput.Event));
		return true;
	}
	// Refers to the factory's vector, so the factory must outlive the scenes it made; the tests
	// declare it first and release the last scene before returning.
	std::vector<std::string>& Journal;
	gui::IGUIEnvironment* GUI;
};

// The engine's factory, but with the recording scene; installed for the test's length.
class RecordingFactory : public CZidFactory
{
public:
	scene::ISceneManager* createSceneManager(video::IVideoDriver*, io::IFileSystem*, gui::ICursorControl*,
											 gui::IGUIEnvironment* guiEnvironment) override
	{
		return new RecordingScene(Journal, guiEnvironment);
	}
	std::vector<std::string> Journal;
};

// A stub device over the null driver that makes its GUI and scene through the installed factory.
class GUIDevice : public StubDevice
{
public:
	GUIDevice()
	{
		VideoDriver = new video::CNullDriver(this);
		// Needs the driver set above, since the environment is given it, and asks the installed
		// factory at once, so a test's RecordingFactory has to exist before the device does.
		createGUIAndScene();
	}
	void press(std::int32_t x, std::int32_t y, EMOUSE_INPUT_EVENT kind = EMIE_LMOUSE_PRESSED_DOWN)
	{
		SEvent event{};
		event.EventType = EET_MOUSE_INPUT_EVENT;
		event.MouseInput.X = x;
		event.MouseInput.Y = y;
		event.MouseInput.Event = kind;
		// Only queues the event; the receivers see it when run() is called.
		postEvent(event);
	}
};

struct UserReceiver : IEventReceiver
{
	bool onEvent(const SEvent& event) override
	{
		if (event.EventType == EET_MOUSE_INPUT_EVENT)
			++Mouse;
		else if (event.EventType == EET_GUI_EVENT && event.GUIEvent.GUIEventType == gui::EGUI_EVENT_BUTTON_CLICKED)
			++Clicks;
		// Declining lets the event go on to the GUI and the scene.
		return false;
	}
	int Mouse = 0;
	int Clicks = 0;
};
} // namespace

TEST(DeviceGUI, TheDeviceMakesARealEnvironmentWithoutAnOperatingSystemOperator)
{
	LogCapture log;
	GUIDevice* device = new GUIDevice();
	auto* gui = dynamic_cast<gui::CGUIEnvironment*>(device->getGUIEnvironment());
	ASSERT_NE(gui, nullptr);
	EXPECT_EQ(gui->getVideoDriver(), device->getVideoDriver());
	EXPECT_EQ(gui->getOSOperator(), nullptr);
	EXPECT_NE(gui->getBuiltInFont(), nullptr) << "the null driver makes the built-in font's texture";
	EXPECT_EQ(log.count(ELL_ERROR), 0u) << log.text();
	device->drop();
}

TEST(DeviceGUI, RunGivesTheSceneOnlyWhatTheGuiLeavesAndTheUserReceiverEachClickOnce)
{
	RecordingFactory factory;
	GUIDevice* device = new GUIDevice();
	gui::IGUIEnvironment* gui = device->getGUIEnvironment();
	ASSERT_NE(gui, nullptr);
	// (10, 10) lies outside this rectangle and (150, 120) inside it, which decides who takes the
	// presses below.
	gui->addButton(Rect(100, 100, 200, 150));
	UserReceiver user;
	device->setEventReceiver(&user);

	device->press(10, 10);
	device->press(10, 10, EMIE_LMOUSE_LEFT_UP);
	device->run();
	EXPECT_EQ(factory.Journal, (std::vector<std::string>{"scene mouse 0", "scene mouse 3"}))
		<< "a press on empty screen is not the GUI's";

	device->press(150, 120);
	device->press(150, 120, EMIE_LMOUSE_LEFT_UP);
	device->run();
	EXPECT_EQ(factory.Journal.size(), 2u) << "the button consumed its press and release";
	EXPECT_EQ(user.Clicks, 1);
	// Two presses and two releases over both runs make four; the click the button raises is
	// counted apart.
	EXPECT_EQ(user.Mouse, 4) << "the user receiver sees input once, before the GUI, never from the root";

	UserReceiver other;
	device->setEventReceiver(&other);
	device->press(150, 120);
	device->press(150, 120, EMIE_LMOUSE_LEFT_UP);
	device->run();
	EXPECT_EQ(other.Clicks, 1) << "a new receiver reaches the environment";
	// Still 1: the replaced receiver gets nothing from the second click.
	EXPECT_EQ(user.Clicks, 1);
	device->drop();
}

TEST(DeviceGUI, TheDevicesAndTheScenesReferencesKeepTheEnvironmentAlive)
{
	RecordingFactory factory;
	GUIDevice* device = new GUIDevice();
	gui::IGUIEnvironment* gui = device->getGUIEnvironment();
	scene::ISceneManager* scene = device->getSceneManager();
	EXPECT_EQ(gui->getReferenceCount(), 2) << "the device's and the scene manager's";
	gui->addButton(Rect(0, 0, 10, 10));
	// Without this extra reference the device's drop would destroy the scene, and with it the last
	// hold on the environment read below.
	scene->grab();
	device->drop();
	EXPECT_EQ(gui->getReferenceCount(), 1) << "the scene manager's keeps it";
	EXPECT_EQ(gui->getRootGUIElement()->getChildren().size(), 1u);
	// Releases the last scene reference; the scene's destructor then drops the environment, so gui
	// must not be used after this.
	scene->drop();
}
