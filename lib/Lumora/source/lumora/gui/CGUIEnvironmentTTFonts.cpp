// The environment's TrueType caches: faces by file, fonts by file and pixel size.
#include <algorithm>

#include "lumora/gui/CGUIEnvironment.h"
#include "lumora/gui/GUICacheKey.h"
#include "lumora/gui/CGUITTFace.h"
#include "lumora/gui/CGUITTFont.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "memory/TrackedAllocator.h"

namespace lumora
{
namespace gui
{
namespace
{
using detail::lowerKey;

// The 0 is a dummy that the comparison ignores; less already knows what is sought. It must hold
// for a leading run of the entries and for none after, or the binary search goes wrong.
template <class Array, class Less>
typename Array::iterator sortedSlot(Array& entries, Less&& less)
{
	return std::lower_bound(entries.begin(), entries.end(), 0,
							[&](const typename Array::value_type& entry, int) { return less(entry); });
}

template <class Array>
typename Array::iterator findFace(Array& faces, const core::stringc& key)
{
	// The search gives only the place where the key belongs, so the name must still be compared.
	// The key has to be lower-cased already.
	auto at = sortedSlot(faces, [&](const auto& entry) { return entry.Name < key; });
	return at != faces.end() && at->Name == key ? at : faces.end();
}

// Fonts are sorted by name, then by size. With sizes 12 and 20 of one name stored, asking for 16
// gives the entry of size 20: the place to insert, not a match. Callers must compare both fields.
template <class Array>
typename Array::iterator fontSlot(Array& fonts, const core::stringc& key, std::uint32_t size)
{
	return sortedSlot(fonts, [&](const auto& entry) {
		return entry.Name < key || (entry.Name == key && entry.Size < size);
	});
}

// The whole file in memory under its name, for a face that reads its bytes for its life.
io::IReadFile* readWhole(io::IFileSystem* files, const char* name)
{
	io::IReadFile* file = files != nullptr ? files->createAndOpenFile(name) : nullptr;
	if (file == nullptr)
		return nullptr;
	const int size = file->getSize();
	io::IReadFile* memory = nullptr;
	if (size > 0)
	{
		// From the tracked allocator's arrays, as the memory file frees its bytes.
		void* bytes = MemAlloc(std::uint32_t(size), "lumora/gui/CGUIEnvironmentTTFonts", __LINE__, EMK_ARRAY);
		// A short read counts as failure. Once the memory file exists it owns the bytes; until
		// then they are freed here.
		if (bytes != nullptr && file->read(bytes, unsigned(size)) == size)
			memory = io::createMemoryReadFile(bytes, size, name, true);
		if (memory == nullptr)
			MemFree(bytes, EMK_ARRAY);
	}
	file->drop();
	return memory;
}
} // namespace

// Calls load only when no face is cached under the key, so all sizes of one file share a face. The
// returned font belongs to the cache and is not grabbed for the caller.
template <class Load>
CGUITTFont* CGUIEnvironment::cachedTTFont(const core::stringc& key, std::uint32_t size, Load&& load)
{
	auto face = findFace(Faces, key);
	if (face == Faces.end())
	{
		CGUITTFace* loaded = new CGUITTFace();
		if (!load(loaded))
		{
			loaded->drop();
			os::Printer::log("Could not load TrueType font", key.c_str(), ELL_ERROR);
			return nullptr;
		}
		// Only a loaded face is inserted, so a failed load leaves no entry and the next call tries
		// again. The creation reference passes to the cache.
		face = Faces.insert(sortedSlot(Faces, [&](const SFace& entry) { return entry.Name < key; }), SFace{key, loaded});
	}
	auto slot = fontSlot(TTFonts, key, size);
	if (slot != TTFonts.end() && slot->Name == key && slot->Size == size)
		return slot->Font;
	CGUITTFont* font = new CGUITTFont(Driver);
	if (!font->attach(face->Face, size))
	{
		font->drop();
		os::Printer::log("Could not attach TrueType font", key.c_str(), ELL_ERROR);
		return nullptr;
	}
	// The slot is still valid because TTFonts has not changed since the search; inserting there
	// keeps the order.
	TTFonts.insert(slot, STTFont{key, size, font});
	return font;
}

CGUITTFont* CGUIEnvironment::getTTFont(const char* fileName, std::uint32_t size)
{
	const char* name = fileName != nullptr ? fileName : "";
	return cachedTTFont(lowerKey(name), size, [&](CGUITTFace* face) {
		// Opened under the name as given (Linux names keep their case) and read whole.
		io::IReadFile* file = readWhole(FileSystem.get(), name);
		const bool loaded = file != nullptr && face->load(file);
		if (file != nullptr)
			file->drop();
		return loaded;
	});
}

// The file's name is the key. If a face is already cached under it, this file is not read at all.
CGUITTFont* CGUIEnvironment::getTTFont(io::IReadFile* file, std::uint32_t size)
{
	if (file == nullptr)
		return nullptr;
	return cachedTTFont(lowerKey(file->getFileName()), size, [&](CGUITTFace* face) { return face->load(file); });
}

bool CGUIEnvironment::removeTTFont(const char* fileName, std::uint32_t size)
{
	const core::stringc key = lowerKey(fileName);
	if (findFace(Faces, key) == Faces.end())
		return false;
	auto slot = fontSlot(TTFonts, key, size);
	if (slot == TTFonts.end() || slot->Name != key || slot->Size != size)
		return false;
	slot->Font->drop();
	TTFonts.erase(slot);
	// The font's entry must be gone first, since the face stays while any size uses it. With sizes
	// 12 and 20, removing 12 keeps the face and removing 20 then releases it. A refusal is normal,
	// so the result is ignored.
	removeTTFontFace(fileName);
	return true;
}

bool CGUIEnvironment::removeTTFont(io::IReadFile* file, std::uint32_t size)
{
	return file != nullptr && removeTTFont(file->getFileName(), size);
}

bool CGUIEnvironment::removeTTFontFace(const char* fileName)
{
	const core::stringc key = lowerKey(fileName);
	auto face = findFace(Faces, key);
	if (face == Faces.end())
		return false;
	// No size sorts below 0, so this finds the first font of that name, if there is one.
	auto first = fontSlot(TTFonts, key, 0);
	if (first != TTFonts.end() && first->Name == key)
		return false;
	face->Face->drop();
	Faces.erase(face);
	return true;
}

bool CGUIEnvironment::removeTTFontFace(io::IReadFile* file)
{
	return file != nullptr && removeTTFontFace(file->getFileName());
}

} // namespace gui
} // namespace lumora
