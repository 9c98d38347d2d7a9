#ifndef KESTRANE_TESTS_LUMORA_GUI_GUIRIG_H
#define KESTRANE_TESTS_LUMORA_GUI_GUIRIG_H

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brix/Fs.h"
#include "fixtures/FontImageFixture.h"
#include "fixtures/GUIDrawingRecorder.h"
#include "fixtures/MemoryOSOperator.h"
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

//! A real environment over a 480 x 320 recording driver, a file system on a temporary folder and
//! an in-memory clipboard, its GUI events going to Receiver, the 2D calls to Recorder, and the
//! virtual clock at 10000 ms.
class GUIRig
{
public:
	explicit GUIRig(lumora::core::dimension2d<std::int32_t> screen = {480, 320}) : Driver(new GUIRecordingDriver(screen))
	{
		lumora::os::Timer::setTime(10000);
		Env = new lumora::gui::CGUIEnvironment(Device.getFileSystem(), Driver, Clipboard);
		Env->setUserEventReceiver(&Receiver);
	}
	~GUIRig()
	{
		for (lumora::gui::CGUIFont* font : Fonts)
			font->drop();
		Env->drop();
		Clipboard->drop();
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
	bool key(std::int32_t code, bool down, bool shift = false, bool control = false, wchar_t character = 0)
	{
		lumora::SEvent event{};
		event.EventType = lumora::EET_KEY_INPUT_EVENT;
		event.KeyInput.Char = character;
		event.KeyInput.Key = code;
		event.KeyInput.PressedDown = down;
		event.KeyInput.Shift = shift;
		event.KeyInput.Control = control;
		return Env->postEventFromUser(event);
	}
	//! A character typed: its key down and up, as a keyboard sends it (letters on their upper-case
	//! key code, digits and space on theirs, other characters on no key code the engine names).
	void type(wchar_t character)
	{
		std::int32_t code = 0;
		if (character >= L'a' && character <= L'z')
			code = character - L'a' + L'A';
		else if ((character >= L'A' && character <= L'Z') || (character >= L'0' && character <= L'9') || character == L' ')
			code = character;
		key(code, true, false, false, character);
		key(code, false, false, false, character);
	}
	//! A wheel turn at the point.
	bool wheel(float steps, std::int32_t x = 0, std::int32_t y = 0)
	{
		lumora::SEvent event{};
		event.EventType = lumora::EET_MOUSE_INPUT_EVENT;
		event.MouseInput.X = x;
		event.MouseInput.Y = y;
		event.MouseInput.Wheel = steps;
		event.MouseInput.Event = lumora::EMIE_MOUSE_WHEEL;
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
	MemoryOSOperator* Clipboard = new MemoryOSOperator();
	lumora::gui::CGUIEnvironment* Env = nullptr;
	GUIDrawingRecorder Recorder{*Driver};
	RecordingReceiver Receiver;
	std::vector<lumora::gui::CGUIFont*> Fonts;
};

#endif
