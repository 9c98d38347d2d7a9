// Texts of three kinds, picked by the first byte:
// 0: the rest as the body of DefineText (11), DefineText2 (33) or DefineEditText (37) (the second
//    byte picks), followed by a CSMTextSettings of the same id, in a movie that also holds a font
//    of id 1; the definition is then made into an instance and drawn.
// 1: the rest as a field's HTML text (laid out and drawn), and through removeHTML.
// 2: the rest as text, then after the first zero byte as key codes sent to the focused field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "VectaMovieFuzz.h"
#include "fixtures/SwfWriter.h"
#include "vecta/edit_text_character.h"
#include "vecta/edit_text_character_def.h"
#include "vecta/event_id.h"
#include "vecta/html_reader.h"

namespace
{

void readTextTag(const std::uint8_t* data, std::size_t size)
{
	static const int kCodes[] = {11, 33, 37};
	if (size < 3)
		return;
	SwfWriter w;
	w.defineFont2(1, 0, "Sans");
	w.tag(kCodes[data[0] % 3], std::vector<std::uint8_t>(data + 1, data + size));
	w.tag(74, {data[1], data[2], data[size - 1], 0, 0, 0, 0, 0, 0, 0, 0, 0});
	w.showFrame();
	w.end();
	const std::vector<std::uint8_t> bytes = w.bytes();
	vecta_test::RecordingRenderHandler render;
	vecta::player* owner = vecta_fuzz::fuzzPlayer();
	vecta::smart_ptr<vecta::movie_def_impl> def(new (swf::MEMHINT_NONE) vecta::movie_def_impl(
		owner, vecta::movie_definition::DO_LOAD_BITMAPS, vecta::movie_definition::DO_LOAD_FONT_SHAPES));
	def->read(vecta::get_memory_file(bytes.data(), static_cast<int>(bytes.size())));
	vecta::character_def* text = def->get_character_def(data[1] | data[2] << 8);
	if (!text || text->is(vecta::AS_FONT))
		return;
	vecta::smart_ptr<vecta::character> instance(text->create_character_instance(nullptr, 1));
	if (!instance)
		return;
	instance->display();
	text->display(instance.get_ptr());
}

vecta::smart_ptr<vecta::edit_text_character> fuzzField(int width)
{
	vecta::player* owner = vecta_fuzz::fuzzPlayer();
	vecta::smart_ptr<vecta::edit_text_character_def> def(
		new (swf::MEMHINT_NONE) vecta::edit_text_character_def(owner, width, 40));
	def->m_multiline = (width & 1) != 0;
	def->m_alignment = width % 4;
	def->m_max_length = width % 3 == 0 ? width : 0;
	return vecta::smart_ptr<vecta::edit_text_character>(
		new (swf::MEMHINT_NONE) vecta::edit_text_character(owner, nullptr, def.get_ptr(), 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 2 || size > (1u << 16))
		return 0;
	vecta::ensure_loaders_registered();
	const int mode = data[0] % 3;
	data += 1;
	size -= 1;
	if (mode == 0)
	{
		readTextTag(data, size);
		return 0;
	}
	vecta_test::RecordingRenderHandler render;
	auto field = fuzzField(data[0]);
	const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
	if (mode == 1)
	{
		field->set_text_value(bytes.c_str(), true);
		field->display();
		vecta::qs_string text(bytes.c_str());
		vecta::removeHTML(text);
		return 0;
	}
	const std::size_t split = bytes.find('\0');
	field->set_text_value(bytes.substr(0, split).c_str(), false);
	field->on_event(vecta::event_id(vecta::event_id::SETFOCUS));
	for (std::size_t i = split == std::string::npos ? bytes.size() : split + 1; i < bytes.size(); ++i)
		field->on_event(vecta::event_id(vecta::event_id::KEY_PRESS, static_cast<std::uint8_t>(bytes[i])));
	field->display();
	field->on_event(vecta::event_id(vecta::event_id::KILLFOCUS));
	return 0;
}
