// Arbitrary GUI files through the whole reading path: the XML reader, the attribute reader, the
// element factory and readGUIElement, for every kind of widget the factory makes; then the tree
// built is laid out, drawn, given clicks, drags, the wheel and keys (with a clipboard to copy to and
// paste from) and written again. Nothing may crash or read outside the input, however the file is
// cut or nested.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "../fixtures/GUITestEnvironment.h"
#include "../fixtures/MemoryOSOperator.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/IReadFile.h"

using namespace lumora;

namespace
{
void mouse(gui::IGUIEnvironment& env, std::int32_t kind, std::int32_t x, std::int32_t y, float wheel = 0)
{
	SEvent event{};
	event.EventType = EET_MOUSE_INPUT_EVENT;
	event.MouseInput.Event = kind;
	event.MouseInput.X = x;
	event.MouseInput.Y = y;
	event.MouseInput.Wheel = wheel;
	env.postEventFromUser(event);
}

void key(gui::IGUIEnvironment& env, std::int32_t code, bool down, bool shift = false, bool control = false,
		 wchar_t character = 0)
{
	SEvent event{};
	event.EventType = EET_KEY_INPUT_EVENT;
	event.KeyInput.Key = code;
	event.KeyInput.PressedDown = down;
	event.KeyInput.Shift = shift;
	event.KeyInput.Control = control;
	event.KeyInput.Char = character;
	env.postEventFromUser(event);
}

void stroke(gui::IGUIEnvironment& env, std::int32_t code, bool shift = false, bool control = false,
			wchar_t character = 0)
{
	key(env, code, true, shift, control, character);
	key(env, code, false, shift, control, character);
}

// Clicks, a drag and keys at a point, so that whatever widget lies there sees them.
void play(gui::IGUIEnvironment& env, std::int32_t x, std::int32_t y)
{
	mouse(env, EMIE_LMOUSE_PRESSED_DOWN, x, y);
	mouse(env, EMIE_MOUSE_MOVED, x + 7, y + 9);
	env.drawAll();
	mouse(env, EMIE_LMOUSE_LEFT_UP, x + 7, y + 9);
	mouse(env, EMIE_MOUSE_WHEEL, x, y, -1.5f);
	stroke(env, 'b', false, false, L'b');
	stroke(env, 40, true);                 // shift and down
	stroke(env, 36, true);                 // shift and home
	stroke(env, 'C', false, true);         // copy
	stroke(env, 'V', false, true);         // paste
	stroke(env, 'X', false, true);         // cut
	stroke(env, 13);                       // return
	stroke(env, 46);                       // delete
	stroke(env, 8);                        // backspace
	stroke(env, 27);                       // escape
	stroke(env, 9);                        // tab
	mouse(env, EMIE_LMOUSE_PRESSED_DOWN, x, y);
	mouse(env, EMIE_LMOUSE_LEFT_UP, x, y);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static GUITextureDriver* driver = new GUITextureDriver();
	static MemoryOSOperator* clipboard = new MemoryOSOperator();
	static gui::CGUIEnvironment* env = new gui::CGUIEnvironment(nullptr, driver, clipboard);

	// A copy of exactly size bytes, so reading one past the end is caught.
	std::vector<std::uint8_t> bytes(data, data + size);
	static std::uint8_t none = 0;
	io::IReadFile* file =
		io::createMemoryReadFile(size ? static_cast<void*>(bytes.data()) : &none, int(size), "fuzz.xml", false);
	env->loadGUI(file);
	file->drop();

	env->drawAll();
	for (const auto& [x, y] : {std::pair{40, 40}, std::pair{110, 35}, std::pair{250, 20}, std::pair{60, 160}})
		play(*env, x, y);
	env->drawAll();

	io::CMemoryWriteFile out(1024);
	env->saveGUI(&out);
	env->clear();
	clipboard->Full = false;
	return 0;
}
