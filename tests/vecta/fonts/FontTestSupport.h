#ifndef KESTRANE_TESTS_VECTA_FONTS_FONTTESTSUPPORT_H
#define KESTRANE_TESTS_VECTA_FONTS_FONTTESTSUPPORT_H

// The fonts tests' surroundings: a render handler whose bitmaps lock to their own bytes and that
// notes locks, unlocks and flushes; a temporary data folder holding copies of DejaVu Sans under
// the names a test needs, behind the player's font-path hook; and FreeType opened on the same
// file for expected values.

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "brix/Fs.h"
#include "fixtures/DataTree.h"
#include "vecta/bitmap_info.h"
#include "vecta/font_file_path.h"
#include "vecta/image.h"
#include "vecta/render_handler.h"
#include "vecta/smart_ptr.h"

namespace vecta_test
{

//! Where the system's DejaVu package puts the font the tests copy (the fixture's source only).
inline const char* dejaVuSource()
{
	return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

//! Where copyOfSansHook finds "Sans"; set before registering it.
inline std::string& sansCopyPath()
{
	static std::string s_path;
	return s_path;
}

//! A font-path hook that names sansCopyPath() for "Sans" and nothing else.
inline bool copyOfSansHook(const char* name, bool, bool, char* buffer, int size)
{
	if (std::string(name) != "Sans")
		return false;
	std::snprintf(buffer, static_cast<std::size_t>(size), "%s", sansCopyPath().c_str());
	return true;
}

class LockableRenderHandler;

//! A bitmap whose texels are its own bytes while locked.
class LockableBitmap : public vecta::bitmap_info
{
public:
	LockableBitmap(std::vector<std::string>* events, int width, int height, int bytesPerTexel)
		: Width(width), Height(height), BytesPerTexel(bytesPerTexel),
		  Bytes(static_cast<std::size_t>(width) * height * bytesPerTexel, 0xCD), Events(events)
	{
	}
	std::uint8_t* lock() override
	{
		Events->push_back("lock");
		return Bytes.data();
	}
	void unlock() override { Events->push_back("unlock"); }
	int get_width() const override { return Width; }
	int get_height() const override { return Height; }
	std::uint8_t texel(int x, int y, int channel = 0) const
	{
		return Bytes[(static_cast<std::size_t>(y) * Width + x) * BytesPerTexel + channel];
	}

	int Width;
	int Height;
	int BytesPerTexel;
	std::vector<std::uint8_t> Bytes;

private:
	std::vector<std::string>* Events;
};

//! The player's handler while it lives; bitmaps of alpha and RGBA images lock to their bytes.
class LockableRenderHandler : public vecta::render_handler
{
public:
	LockableRenderHandler() : Previous(vecta::s_render_handler) { vecta::s_render_handler = this; }
	~LockableRenderHandler() override { vecta::s_render_handler = Previous; }

	vecta::bitmap_info* create_bitmap_info_alpha(int width, int height, unsigned char* data) override
	{
		LockableBitmap* b = make(width, height, 1);
		if (data)
			b->Bytes.assign(data, data + static_cast<std::size_t>(width) * height);
		return b;
	}
	vecta::bitmap_info* create_bitmap_info_rgba(vecta::image_rgba* image) override
	{
		LockableBitmap* b = make(image->m_width, image->m_height, 4);
		for (int y = 0; y < image->m_height; ++y)
			std::copy(vecta::scanline(image, y), vecta::scanline(image, y) + 4 * image->m_width,
				b->Bytes.begin() + static_cast<long>(4 * y * image->m_width));
		return b;
	}
	vecta::bitmap_info* create_bitmap_info_rgb(vecta::image_rgb*) override { return nullptr; }
	vecta::bitmap_info* create_bitmap_info_texture(lumora::video::ITexture*) override { return nullptr; }
	vecta::bitmap_info* create_bitmap_info_native(int, int, const vecta::membuf*) override { return nullptr; }
	void flush() override
	{
		Events.push_back("flush");
		if (OnFlush)
			OnFlush();
	}

	std::vector<std::string> Events;
	std::function<void()> OnFlush;
	std::vector<vecta::smart_ptr<LockableBitmap>> Made;

private:
	LockableBitmap* make(int width, int height, int bytesPerTexel)
	{
		LockableBitmap* b = new (swf::MEMHINT_NONE) LockableBitmap(&Events, width, height, bytesPerTexel);
		Made.push_back(vecta::smart_ptr<LockableBitmap>(b));
		return b;
	}
	vecta::render_handler* Previous;
};

//! Font files in a temporary data folder, named to the player through the font-path hook by
//! style key ("Name", "NameB", "NameBI"); the hook counts what it was asked.
class FontFiles
{
public:
	FontFiles()
	{
		Roots.SetDataDir(Tree.data.c_str());
		instance() = this;
		vecta::register_font_file_path_callback(hook);
	}
	~FontFiles()
	{
		vecta::register_font_file_path_callback(nullptr);
		instance() = nullptr;
	}

	//! Whether the system's DejaVu Sans is there to copy.
	static bool haveDejaVu()
	{
		std::FILE* f = std::fopen(dejaVuSource(), "rb");
		if (f)
			std::fclose(f);
		return f != nullptr;
	}
	//! Success when DejaVu Sans is there to copy; otherwise a failure naming the missing file.
	//! scripts/deps.sh installs it, so its absence is a broken set-up: `ASSERT_TRUE(dejaVuInstalled())`.
	static ::testing::AssertionResult dejaVuInstalled()
	{
		if (haveDejaVu())
			return ::testing::AssertionSuccess();
		return ::testing::AssertionFailure() << "DejaVu Sans is missing: no " << dejaVuSource()
											 << " (the fonts-dejavu-core package)";
	}
	//! DejaVu Sans's bytes.
	static std::string dejaVuBytes()
	{
		std::string bytes;
		std::FILE* f = std::fopen(dejaVuSource(), "rb");
		if (!f)
			return bytes;
		char chunk[65536];
		for (std::size_t n; (n = std::fread(chunk, 1, sizeof(chunk), f)) > 0;)
			bytes.append(chunk, n);
		std::fclose(f);
		return bytes;
	}
	//! Writes a file into the data folder; its absolute path.
	std::string write(const std::string& name, const std::string& bytes)
	{
		Tree.writeData(name, bytes);
		return Tree.data + name;
	}
	//! A copy of DejaVu Sans in the data folder; its absolute path.
	std::string copyDejaVu(const std::string& name) { return write(name, dejaVuBytes()); }
	//! Names the path for the style key.
	void map(const std::string& styleKey, const std::string& path) { Paths[styleKey] = path; }
	int asked(const std::string& styleKey) const
	{
		auto it = Asks.find(styleKey);
		return it == Asks.end() ? 0 : it->second;
	}

	DataTree Tree;

private:
	static FontFiles*& instance()
	{
		static FontFiles* s_instance = nullptr;
		return s_instance;
	}
	static bool hook(const char* name, bool bold, bool italic, char* buffer, int size)
	{
		FontFiles* self = instance();
		const std::string key = std::string(name) + (bold ? "B" : "") + (italic ? "I" : "");
		++self->Asks[key];
		auto it = self->Paths.find(key);
		if (it == self->Paths.end())
			return false;
		std::snprintf(buffer, static_cast<std::size_t>(size), "%s", it->second.c_str());
		return true;
	}

	brix::Fs Roots;
	std::map<std::string, std::string> Paths;
	std::map<std::string, int> Asks;
};

//! FreeType on DejaVu Sans, for the values the provider should reach.
class ReferenceFace
{
public:
	ReferenceFace()
	{
		FT_Init_FreeType(&Library);
		Bytes = FontFiles::dejaVuBytes();
		if (FT_New_Memory_Face(Library, reinterpret_cast<const FT_Byte*>(Bytes.data()), static_cast<FT_Long>(Bytes.size()), 0, &Face))
			Face = nullptr;
	}
	~ReferenceFace()
	{
		if (Face)
			FT_Done_Face(Face);
		FT_Done_FreeType(Library);
	}
	ReferenceFace(const ReferenceFace&) = delete;
	ReferenceFace& operator=(const ReferenceFace&) = delete;

	//! The glyph slot after loading the code at the pixel size with the flags.
	FT_GlyphSlot load(unsigned code, int pixelSize, FT_Int32 flags)
	{
		FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(pixelSize));
		return FT_Load_Char(Face, code, flags) == 0 ? Face->glyph : nullptr;
	}

	FT_Library Library = nullptr;
	FT_Face Face = nullptr;

private:
	std::string Bytes;
};

} // namespace vecta_test

#endif
