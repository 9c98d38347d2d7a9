/*
 * Checks that the data folder can take a pack, then writes in two passes: pack files into a
 * temporary folder, the remaining files straight into the data folder. The rename to the final
 * folder name comes last, so a pack appears only when everything else has succeeded. The temporary
 * path and the list of data files written so far are kept as members, and each failure after the
 * temporary folder exists uses them to undo the run.
 */
#include "CPackFolderWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "CPackCollector.h"
#include "Core/DataPackNotice.h"
#include "SampleTown.h"

namespace fs = std::filesystem;

std::string CPackFolderWriter::existingPack() const
{
	// The forms the game's start-up takes for a pack; anything at "_packMac" also stops the
	// rename, so even a plain file of that name counts.
	const std::string forms[] = {Data + "/" + sample_town::kPackFolder, Data + "/_packMacScrambled",
		Data + "/../_packMacScrambled/file000000.dat"};
	// The status is taken without following links, so a dangling symbolic link at one of these
	// paths also counts as existing.
	std::error_code error;
	for (const std::string& form : forms)
		if (fs::exists(fs::symlink_status(form, error)))
			return form;
	if (DataPackNotice::HasDataPack(Data))
		return Data;
	return std::string();
}

bool CPackFolderWriter::writeFile(const std::string& path, const std::string& bytes)
{
	// texts: the sample documents go into folders of their own (samples/NAME/)
	std::error_code folderError;
	// An error here is not reported by itself: if the folder is missing, the open below fails and
	// prints the reason.
	fs::create_directories(fs::path(path).parent_path(), folderError);
	std::FILE* file = std::fopen(path.c_str(), "wb");
	if (file == nullptr)
	{
		std::fprintf(stderr, "samplepack: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
		return false;
	}
	const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
	// Saved because fclose may overwrite errno before the message is printed.
	const int savedErrno = errno;
	// Closing flushes buffered bytes, so a full disk may only show here. fclose stands first in
	// the condition so that the file is closed even after a short write.
	if (std::fclose(file) != 0 || !written)
	{
		std::fprintf(stderr, "samplepack: cannot write %s: %s\n", path.c_str(), std::strerror(written ? errno : savedErrno));
		return false;
	}
	return true;
}

void CPackFolderWriter::removeWritten()
{
	std::error_code error;
	if (!Temporary.empty())
		fs::remove_all(Temporary, error);
	for (const std::string& path : WrittenDataFiles)
		fs::remove(path, error);
	WrittenDataFiles.clear();
}

int CPackFolderWriter::write(const CPackCollector& pack)
{
	std::error_code error;
	if (!fs::is_directory(Data, error))
	{
		std::fprintf(stderr, "samplepack: %s is not a folder\n", Data.c_str());
		return 1;
	}
	const std::string existing = existingPack();
	if (!existing.empty())
	{
		std::fprintf(stderr, "samplepack: %s holds a data pack (%s); nothing written\n", Data.c_str(), existing.c_str());
		return 1;
	}
	if (access(Data.c_str(), W_OK | X_OK) != 0)
	{
		std::fprintf(stderr, "samplepack: cannot write into %s: %s\n", Data.c_str(), std::strerror(errno));
		return 1;
	}

	// A folder left by an interrupted run is this program's own; it never counts as a pack.
	const std::string temporary = Data + "/" + kTemporaryFolder;
	// Removing a folder that does not exist is not an error, so a first run passes through here
	// too.
	fs::remove_all(temporary, error);
	if (error || !fs::create_directory(temporary, error))
	{
		std::fprintf(stderr, "samplepack: cannot write into %s: %s\n", Data.c_str(), error.message().c_str());
		return 1;
	}
	// Set only once the folder exists; from here on a failure has to go through removeWritten.
	Temporary = temporary;

	// The trailing slash limits the match to files inside the folder: "_packMac/Res.array" is
	// written as "Res.array" in the temporary folder, while "ologo.m4v" waits for the second loop.
	const std::string packPrefix = std::string(sample_town::kPackFolder) + "/";
	for (const CPackCollector::SFile& f : pack.files())
	{
		if (f.Name.compare(0, packPrefix.size(), packPrefix) != 0)
			continue;
		if (!writeFile(Temporary + "/" + f.Name.substr(packPrefix.size()), f.Bytes))
		{
			removeWritten();
			return 1;
		}
	}
	for (const CPackCollector::SFile& f : pack.files())
	{
		if (f.Name.compare(0, packPrefix.size(), packPrefix) == 0)
			continue;
		const std::string path = Data + "/" + f.Name;
		if (f.KeepExisting && fs::exists(path, error))
			continue;
		// save game: the sample documents go in folders of their own ("samples/NAME/")
		fs::create_directories(fs::path(path).parent_path(), error);
		if (!writeFile(path, f.Bytes))
		{
			removeWritten();
			return 1;
		}
		// A kept file skips this line, so a later failure does not delete what was there before
		// the run.
		WrittenDataFiles.push_back(path);
	}

	// Source and target share the same parent folder, so the finished files are moved into place
	// by name and not copied.
	fs::rename(Temporary, Data + "/" + sample_town::kPackFolder, error);
	if (error)
	{
		std::fprintf(stderr, "samplepack: cannot rename %s to %s: %s\n", Temporary.c_str(), sample_town::kPackFolder,
			error.message().c_str());
		removeWritten();
		return 1;
	}
	Temporary.clear();
	WrittenDataFiles.clear();
	return 0;
}
