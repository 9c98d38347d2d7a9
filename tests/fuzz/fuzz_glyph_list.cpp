// Any bytes as the glyph list "./menu.french.title.glyph", read from a data folder in a fresh
// temporary folder through the menus' glyph list reader and set as the plain text of a field of a
// writer-made menu movie, whose glyphs are then preloaded: the kept text is a prefix of the input
// up to its first zero byte, never over the reading buffer, and cut only before a whole character.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzDataFolder.h"

#include "Game/Menus/GlyphList.h"
#include "fixtures/MenuMovieWriter.h"
#include "menufx/RenderFX.h"
#include "vecta/flash_read_file.h"
#include "vecta/null_render_handler.h"
#include "vecta/qs_file.h"

namespace
{
constexpr const char* kList = "menu.french.title.glyph";
constexpr const char* kMovie = "glyphs.fua";

RenderFX* movie(FuzzDataFolder& folder)
{
	static RenderFX* s_fx = nullptr;
	if (s_fx != nullptr)
		return s_fx;
	const std::vector<std::uint8_t> bytes =
		menu_movie::MenuMovieBuilder().build({menu_movie::fontField("txtTitle", "title", 320, 0, 0, 4000, 600)});
	if (!folder.writeOther(kMovie, bytes.data(), bytes.size()))
		__builtin_trap();
	RenderFX::InitializationParameters parameters{};
	parameters.glyphCacheWidth = parameters.glyphCacheHeight = 512;
	parameters.loadFontsInMemory = true;
	parameters.glyphScale = 1.0f;
	RenderFX::Initialize(parameters);
	vecta::qs_file::register_opener(&vecta::open_flash_file_handle);
	s_fx = new RenderFX();
	if (!s_fx->Load(kMovie))
		__builtin_trap();
	return s_fx;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder(kList);
	static vecta::null_render_handler render;
	if (size > (1u << 14) || !folder.write(data, size))
		return 0;
	RenderFX* fx = movie(folder);

	std::string text;
	if (!GlyphList::read((std::string("./") + kList).c_str(), text))
		__builtin_trap();
	const char* bytes = reinterpret_cast<const char*>(data);
	const std::size_t whole = strnlen(bytes, size);
	if (text.size() > GlyphList::kMaxBytes || text.size() > whole || std::memcmp(text.data(), bytes, text.size()) != 0)
		__builtin_trap();
	if (text.size() < whole)
	{
		// Cut only over the buffer, before the first byte of a character (a malformed run of more
		// than three continuation bytes is cut three bytes back).
		const bool continuation = (static_cast<unsigned char>(bytes[text.size()]) & 0xC0) == 0x80;
		if (whole <= GlyphList::kMaxBytes || text.size() + 3 < GlyphList::kMaxBytes ||
			(continuation && text.size() + 3 != GlyphList::kMaxBytes))
			__builtin_trap();
	}
	vecta::character* field = fx->Find("txtTitle");
	if (field == nullptr)
		__builtin_trap();
	fx->SetText(field, text.c_str(), false);
	fx->PreloadGlyphs(static_cast<vecta::character*>(nullptr));
	if (fx->GetText(field) == nullptr)
		__builtin_trap();
	return 0;
}
