#include "Game/Menus/GlyphList.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "Data/Text/Utf8Text.h"
#include "brix/FileStream.h"
#include "brix/Ios.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/os/Printer.h"

namespace glyphlist
{
constexpr const char* kPathFormat = "./%s.%s.%s.glyph";
// Read from the data folder.
constexpr brix::ios::openflag kReadFlags = static_cast<brix::ios::openflag>(brix::ios::in | brix::ios::rootData);
} // namespace glyphlist

bool GlyphList::makePath(const char* group, const char* language, const char* style, char (&out)[kPathSize])
{
	out[0] = '\0';
	if (group == nullptr || language == nullptr || style == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "GlyphList: a glyph list needs a group, a language and a style");
		return false;
	}
	const int written = std::snprintf(out, sizeof(out), glyphlist::kPathFormat, group, language, style);
	if (written < 0 || static_cast<std::size_t>(written) >= sizeof(out))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "GlyphList: the list of %s.%s does not fit a %zu-byte path", group,
			style, sizeof(out));
		out[0] = '\0';
		return false;
	}
	return true;
}

std::string GlyphList::fromBytes(const char* bytes, std::size_t size, const char* name)
{
	if (bytes == nullptr)
		return std::string();
	std::size_t length = 0;
	while (length < size && bytes[length] != '\0')
		++length;
	if (length > kMaxBytes)
	{
		// Back to the start of the character that crosses the limit; a character has at most three
		// continuation bytes, so malformed bytes cost no more than that.
		std::size_t cut = kMaxBytes;
		for (int back = 0; back < 3 && utf8text::isContinuation(static_cast<unsigned char>(bytes[cut])); ++back)
			--cut;
		lumora::os::Printer::logf(lumora::ELL_WARNING, "GlyphList: %s is longer than %zu bytes; cut to %zu",
			name != nullptr ? name : "a glyph list", kMaxBytes, cut);
		length = cut;
	}
	return std::string(bytes, length);
}

bool GlyphList::read(const char* path, std::string& text)
{
	text.clear();
	brix::FileStream* stream = path != nullptr ? lumora::io::CBrixFileSystem::open(path, glyphlist::kReadFlags, nullptr) : nullptr;
	if (stream == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "GlyphList: no glyph list %s; its style renders on demand",
			path != nullptr ? path : "(none)");
		return false;
	}
	// One byte past the buffer tells whether the list is longer; a few more find the character's end.
	std::vector<char> bytes(kMaxBytes + 4);
	std::size_t got = 0;
	while (got < bytes.size())
	{
		const long n = stream->Read(bytes.data() + got, static_cast<unsigned long>(bytes.size() - got));
		if (n <= 0)
			break;
		got += static_cast<std::size_t>(n);
	}
	stream->Close();
	delete stream;
	text = fromBytes(bytes.data(), got, path);
	return true;
}
