#include "Game/Menus/MenuFontPath.h"

#include <cstdio>
#include <cstring>

#include "Game/Menus/MenuManager.h"
#include "brix/FileStream.h"
#include "brix/Fs.h"
#include "brix/Ios.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/os/Printer.h"
#include "menufx/RenderFX.h"
#include "vecta/glyph_provider.h"
#include "vecta/player_context.h"

namespace menufontpath
{
constexpr const char* kAllFontName = "fontall";
// Only the bundled data: downloads land in the documents folders, which are never searched.
constexpr const char* kAllFontFile = "./fontall.ttf";
// The engine file system's data folder; A27 leaves the folder prefix empty.
constexpr const char* kDataFolder = "";
constexpr brix::ios::openflag kReadFlags = static_cast<brix::ios::openflag>(brix::ios::in | brix::ios::rootData);

// Whether the data folder is the working directory, so that FreeType opening the bare path reads
// the data folder's own file.
bool dataFolderIsWorkingDirectory()
{
	const brix::Fs* roots = brix::fs::GetRoots();
	if (roots == nullptr)
		return false;
	const char* dir = roots->GetDataDir();
	return dir[0] == '\0' || std::strcmp(dir, ".") == 0 || std::strcmp(dir, "./") == 0;
}

// The FreeType provider of the menus, once their movie has a root.
vecta::glyph_provider* menuGlyphProvider()
{
	const MenuFX* menu = MenuManager::getInstance().getMenuFX();
	if (menu == nullptr || menu->GetRoot() == nullptr)
		return nullptr;
	vecta::player_context* context = RenderFX::GetDefaultContext();
	return context != nullptr ? context->m_glyph_provider : nullptr;
}

// Writes text into buffer when it fits whole; else leaves it empty.
bool put(char* buffer, int size, const char* format, const char* a, const char* b)
{
	const int written = std::snprintf(buffer, static_cast<std::size_t>(size), format, a, b);
	if (written < 0 || written >= size)
	{
		buffer[0] = '\0';
		return false;
	}
	return true;
}
} // namespace menufontpath

bool getFontFilePath(const char* name, bool, bool, char* buffer, int size)
{
	if (buffer == nullptr || size <= 0)
		return false;
	buffer[0] = '\0';
	if (name == nullptr)
		return false;
	// Every name is answered with a file of ours; one too long for a path of its own is said.
	const std::size_t length = std::strlen(name);
	if (length + std::strlen(".ttf") >= static_cast<std::size_t>(size))
		lumora::os::Printer::logf(lumora::ELL_WARNING, "getFontFilePath: the font name of %zu characters does not fit a %d-byte path",
			length, size);
	vecta::glyph_provider* provider = menufontpath::menuGlyphProvider();
	if (std::strcmp(name, menufontpath::kAllFontName) == 0)
	{
		bool mapped = false;
		brix::FileStream* file = lumora::io::CBrixFileSystem::open(menufontpath::kAllFontFile, menufontpath::kReadFlags, &mapped);
		if (file == nullptr)
		{
			buffer[0] = '\0';
			lumora::os::Printer::logf(lumora::ELL_WARNING, "getFontFilePath: no %s in the data folder", menufontpath::kAllFontFile);
			return false;
		}
		file->Close();
		delete file;
		// Opened from its file rather than read whole, but only where FreeType's own open of the
		// bare path finds this same file; elsewhere it is read through the engine file system.
		if (provider != nullptr)
			provider->m_load_in_memory = mapped || !menufontpath::dataFolderIsWorkingDirectory();
		return menufontpath::put(buffer, size, "%s%s", menufontpath::kAllFontFile, "");
	}
	if (provider != nullptr)
		provider->m_load_in_memory = true;
	return menufontpath::put(buffer, size, "%s%s", menufontpath::kDataFolder, MenuManager::getInstance().getLanguageFontFile());
}
