#ifndef KESTRANE_TESTS_LUMORA_GUI_GUIRIG_H
#define KESTRANE_TESTS_LUMORA_GUI_GUIRIG_H

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brix/Fs.h"
#include "fixtures/FontImageFixture.h"
#include "fixtures/GUIDrawingRecorder.h"
#include "fixtures/StubDevice.h"
#include "fixtures/TempDir.h"
#include "lumora/IEventReceiver.h"
#include "lumora/gui/CGUIEnvironment.h"
#include "lumora/gui/CGUIFont.h"
#include "lumora/gui/IGUISkin.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Timer.h"

//! A device without a platform whose file system reads a temporary data folder.
class GUIFileDevice : public StubDevice
{
public:
	explicit GUIFileDevice(const TempDir& dir)
	{
		Roots.SetDataDir(dir.path().c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
	}
	brix::Fs Roots;
};

//! Keeps every event it is handed; answers Consume.
struct RecordingReceiver : lumora::IEventReceiver
{
	bool onEvent(const lumora::SEvent& event) override
	{
		Events.push_back(event);
		return Consume;
	}
	//! How many GUI events of the kind came.
	int count(lumora::gui::EGUI_EVENT_TYPE kind) const
	{
		int n = 0;
		for (const lumora::SEvent& e : Events)
			n += e.EventType == lumora::EET_GUI_EVENT && e.GUIEvent.GUIEventType == kind;
		return n;
	}
	std::vector<lumora::SEvent> Events;
	bool Consume = false;
};

//! A real environment over a 480 x 320 recording driver and a file system on a temporary folder,
//! its GUI events going to Receiver, the 2D calls to Recorder, and the virtual clock at 10000 ms.
class GUIRig
{
public:
	explicit GUIRig(lumora::core::dimension2d<std::int32_t> screen = {480, 320}) : Driver(new GUIRecordingDriver(screen))
	{
		lumora::os::Timer::setTime(10000);
		Env = new lumora::gui::CGUIEnvironment(Device.getFileSystem(), Driver, nullptr);
		Env->setUserEventReceiver(&Receiver);
	}
	~GUIRig()
	{
		for (lumora::gui::CGUIFont* font : Fonts)
			font->drop();
		Env->drop();
		Driver->drop();
		lumora::os::Timer::reset();
	}

	//! A font of 95 glyphs (codes 32 to 126), each width wide and height high, loaded from a PNG;
	//! the rig drops it.
	lumora::gui::CGUIFont* fixtureFont(std::int32_t width = 10, std::int32_t height = 12)
	{
		const std::string name = "fixture" + std::to_string(width) + "x" + std::to_string(height) + "_" +
								 std::to_string(Fonts.size()) + ".png";
		image_fixtures::Bytes png = font_fixtures::toPng(font_fixtures::framedGlyphs(95, width, height, 16), true);
		lumora::io::IReadFile* file =
			lumora::io::createMemoryReadFile(png.data(), static_cast<int>(png.size()), name.c_str(), false);
		lumora::gui::CGUIFont* font = new lumora::gui::CGUIFont(Env, name.c_str());
		EXPECT_TRUE(font->load(file)) << name;
		file->drop();
		Fonts.push_back(font);
		return font;
	}
	//! The skin's default font, which every other font slot falls back to.
	void useFont(lumora::gui::IGUIFont* font) { Env->getSkin()->setFont(font); }

	bool mouse(lumora::EMOUSE_INPUT_EVENT kind, std::int32_t x, std::int32_t y)
	{
		lumora::SEvent event{};
		event.EventType = lumora::EET_MOUSE_INPUT_EVENT;
		event.MouseInput.X = x;
		event.MouseInput.Y = y;
		event.MouseInput.Event = kind;
		return Env->postEventFromUser(event);
	}
	bool key(std::int32_t code, bool down, bool shift = false, bool control = false)
	{
		lumora::SEvent event{};
		event.EventType = lumora::EET_KEY_INPUT_EVENT;
		event.KeyInput.Key = code;
		event.KeyInput.PressedDown = down;
		event.KeyInput.Shift = shift;
		event.KeyInput.Control = control;
		return Env->postEventFromUser(event);
	}
	//! A press and a release at the point.
	void click(std::int32_t x, std::int32_t y)
	{
		mouse(lumora::EMIE_LMOUSE_PRESSED_DOWN, x, y);
		mouse(lumora::EMIE_LMOUSE_LEFT_UP, x, y);
	}
	//! The skin's colour as the recorder writes it.
	std::string colour(lumora::gui::EGUI_DEFAULT_COLOR which) const
	{
		return GUIDrawingRecorder::argb(Env->getSkin()->getColor(which));
	}

	TempDir Dir;
	GUIFileDevice Device{Dir};
	GUIRecordingDriver* Driver;
	lumora::gui::CGUIEnvironment* Env = nullptr;
	GUIDrawingRecorder Recorder{*Driver};
	RecordingReceiver Receiver;
	std::vector<lumora::gui::CGUIFont*> Fonts;
};

#endif
