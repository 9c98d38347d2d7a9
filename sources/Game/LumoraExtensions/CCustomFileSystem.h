#ifndef GAME_LUMORAEXTENSIONS_CCUSTOMFILESYSTEM_H
#define GAME_LUMORAEXTENSIONS_CCUSTOMFILESYSTEM_H

#include <cstddef>

#include "lumora/io/CBrixFileSystem.h"

//! The file system of the game's device: every file asked for is opened as its resolution variant
//! ("_hi" or "_lo" before the extension, by performance-profile switch 11) when that variant
//! exists under the data root, else as asked. Main thread only.
class CCustomFileSystem : public lumora::io::CBrixFileSystem
{
public:
	//! Room for a variant name, its terminating zero included.
	static constexpr std::size_t kVariantNameSize = 256;

	explicit CCustomFileSystem(brix::Fs* fs);
	~CCustomFileSystem() override;

	//! The variant when it exists (null when it exists but does not open: no fall-back to the
	//! plain name), else the base's search of archives and folders. One reference.
	lumora::io::IReadFile* createAndOpenFile(const char* fileName) override;
	//! The path unchanged.
	lumora::core::stringc getAbsolutePath(const lumora::core::stringc& filename) const override;

	//! "_hi" while switch 11 of the active profile is set, "_lo" otherwise; read at every call.
	static const char* getVariantSuffix();
	//! Writes name with the variant suffix before the extension's dot into out (size bytes). Only
	//! a dot after the last '/' starts an extension. False, out emptied, when the name has no
	//! extension, and also, with a log line, when the variant does not fit in size.
	static bool makeVariantName(const char* name, char* out, std::size_t size);
};

#endif
