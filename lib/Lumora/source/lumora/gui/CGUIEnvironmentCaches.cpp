// The environment's caches: bitmap fonts with the built-in font, and sprite banks.
#include <algorithm>
#include <cwchar>

#include "lumora/gui/BuiltInFont.h"
#include "lumora/gui/CGUIEnvironment.h"
#include "lumora/gui/GUICacheKey.h"
#include "lumora/gui/CGUIFont.h"
#include "lumora/gui/CGUISpriteBank.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/io/IZidXMLReader.h"
#include "lumora/os/Printer.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace gui
{
namespace
{
const char* const BuiltInFontName = "#DefaultFont";

using detail::lowerKey;

template <class Array>
typename Array::const_iterator lowerBound(const Array& entries, const core::stringc& name)
{
	return std::lower_bound(entries.begin(), entries.end(), name,
							[](const typename Array::value_type& entry, const core::stringc& n) { return entry.Name < n; });
}

// Index of the entry of that name, or -1.
template <class Array>
std::int32_t findEntry(const Array& entries, const core::stringc& name)
{
	const typename Array::const_iterator found = lowerBound(entries, name);
	return found != entries.end() && found->Name == name ? static_cast<std::int32_t>(found - entries.begin()) : -1;
}

template <class Array>
void insertSorted(Array& entries, typename Array::value_type entry)
{
	const typename Array::const_iterator at = lowerBound(entries, entry.Name);
	entries.insert(at, std::move(entry));
}

enum EFontKind
{
	EFK_UNKNOWN,
	EFK_BITMAP,
	EFK_VECTOR
};

// Reads up to the first "font" element.
EFontKind readFontKind(io::IZidXMLReader<wchar_t, IReferenceCounted>* reader)
{
	while (reader->read())
	{
		if (reader->getNodeType() != io::EXNT_ELEMENT || std::wcscmp(reader->getNodeName(), L"font") != 0)
			continue;
		const wchar_t* type = reader->getAttributeValue(L"type");
		if (type != nullptr && std::wcscmp(type, L"vector") == 0)
			return EFK_VECTOR;
		if (type != nullptr && std::wcscmp(type, L"bitmap") == 0)
			return EFK_BITMAP;
		return EFK_UNKNOWN;
	}
	return EFK_UNKNOWN;
}
} // namespace

IGUIFont* CGUIEnvironment::getFont(const char* fileName)
{
	const char* name = fileName != nullptr ? fileName : "";
	const core::stringc key = lowerKey(name);
	const std::int32_t cached = findEntry(Fonts, key);
	if (cached >= 0)
		return Fonts[std::size_t(cached)].Font;

	// Linux names are case-sensitive: the file is found and opened under the name as given, and
	// the lower-cased name serves only as the key.
	if (!FileSystem || !FileSystem->existFile(name))
	{
		os::Printer::log("Could not load font because the file does not exist", key.c_str(), ELL_ERROR);
		return nullptr;
	}

	IGUIFont* font = nullptr;
	if (io::IZidXMLReader<wchar_t, IReferenceCounted>* reader = FileSystem->createXMLReader(name))
	{
		const EFontKind kind = readFontKind(reader);
		if (kind == EFK_BITMAP)
		{
			CGUIFont* bitmap = new CGUIFont(this, name);
			const core::stringc workingDirectory = FileSystem->getWorkingDirectory();
			FileSystem->changeWorkingDirectoryTo(FileSystem->getFileDir(name).c_str());
			const bool loaded = bitmap->load(reader);
			FileSystem->changeWorkingDirectoryTo(workingDirectory.c_str());
			if (loaded)
				font = bitmap;
			else
				bitmap->drop();
		}
		else if (kind == EFK_VECTOR)
			os::Printer::log("Unable to load font, XML vector fonts are not supported yet", name, ELL_ERROR);
		reader->drop();
	}

	if (font == nullptr)
	{
		CGUIFont* image = new CGUIFont(this, key.c_str());
		if (!image->load(name))
		{
			image->drop();
			return nullptr;
		}
		font = image;
	}
	insertSorted(Fonts, SFont{key, font});
	return font;
}

// Looked up by name: keys that sort before it ("!title.png", "#0.png") would otherwise stand in.
IGUIFont* CGUIEnvironment::getBuiltInFont() const
{
	const std::int32_t found = findEntry(Fonts, core::stringc(BuiltInFontName));
	return found >= 0 ? Fonts[std::size_t(found)].Font : nullptr;
}

void CGUIEnvironment::loadBuiltInFont()
{
	const bool forceCommit = Driver != nullptr && Driver->getOption(video::EVDO_FORCE_COMMIT_TEXTURE);
	if (forceCommit)
		Driver->setOption(video::EVDO_FORCE_COMMIT_TEXTURE, false);

	// The file only reads the image; the cast is for the read-file interface.
	io::IReadFile* file = io::createMemoryReadFile(const_cast<std::uint8_t*>(BuiltInFontData),
												   static_cast<int>(BuiltInFontDataSize), BuiltInFontName, false);
	CGUIFont* font = new CGUIFont(this, BuiltInFontName);
	if (file != nullptr && font->load(file))
		insertSorted(Fonts, SFont{BuiltInFontName, font});
	else
	{
		os::Printer::log("Error: Could not load built-in Font. Did you compile without the BMP loader?", ELL_ERROR);
		font->drop();
	}
	if (file != nullptr)
		file->drop();

	if (forceCommit)
		Driver->setOption(video::EVDO_FORCE_COMMIT_TEXTURE, true);
}

IGUISpriteBank* CGUIEnvironment::getSpriteBank(const char* name)
{
	const std::int32_t found = findEntry(Banks, lowerKey(name));
	if (found >= 0)
		return Banks[std::size_t(found)].Bank;
	// Banks are never loaded from files; the message only says when the name is not even a file.
	if (!FileSystem || !FileSystem->existFile(name != nullptr ? name : ""))
		os::Printer::log("Could not load sprite bank because the file does not exist", name != nullptr ? name : "",
						 ELL_ERROR);
	return nullptr;
}

IGUISpriteBank* CGUIEnvironment::addEmptySpriteBank(const char* name)
{
	const core::stringc key = name != nullptr ? name : "";
	if (findEntry(Banks, key) >= 0)
		return nullptr;
	IGUISpriteBank* bank = new CGUISpriteBank(this);
	insertSorted(Banks, SSpriteBank{key, bank});
	return bank;
}

} // namespace gui
} // namespace lumora
