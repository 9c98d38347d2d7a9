// Arbitrary GUI files through the whole reading path: the XML reader, the attribute reader, the
// element factory and readGUIElement; then the tree built is laid out, drawn, given a few events
// and written again. Nothing may crash or read outside the input, however the file is cut or nested.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "../fixtures/GUITestEnvironment.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/IReadFile.h"

using namespace lumora;

namespace
{
void post(gui::IGUIEnvironment& env, std::int32_t type, std::int32_t a, std::int32_t x, std::int32_t y)
{
	SEvent event{};
	event.EventType = type;
	if (type == EET_MOUSE_INPUT_EVENT)
	{
		event.MouseInput.Event = a;
		event.MouseInput.X = x;
		event.MouseInput.Y = y;
	}
	else
	{
		event.KeyInput.Key = a;
		event.KeyInput.PressedDown = x != 0;
		event.KeyInput.Shift = y != 0;
	}
	env.postEventFromUser(event);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static GUITextureDriver* driver = new GUITextureDriver();
	static GUITestEnvironment* env = new GUITestEnvironment(driver);

	// A copy of exactly size bytes, so reading one past the end is caught.
	std::vector<std::uint8_t> bytes(data, data + size);
	static std::uint8_t none = 0;
	io::IReadFile* file =
		io::createMemoryReadFile(size ? static_cast<void*>(bytes.data()) : &none, int(size), "fuzz.xml", false);
	env->loadGUI(file);
	file->drop();

	env->drawAll();
	post(*env, EET_MOUSE_INPUT_EVENT, EMIE_LMOUSE_PRESSED_DOWN, 40, 40);
	post(*env, EET_MOUSE_INPUT_EVENT, EMIE_LMOUSE_LEFT_UP, 40, 40);
	post(*env, EET_KEY_INPUT_EVENT, 9, 1, 0);
	post(*env, EET_KEY_INPUT_EVENT, 13, 1, 0);
	post(*env, EET_KEY_INPUT_EVENT, 13, 0, 0);
	env->drawAll();

	io::CMemoryWriteFile out(1024);
	env->saveGUI(&out);
	env->clear();
	return 0;
}
