// A data folder for fuzz targets whose decoder opens its file by name: made once in a temporary folder
// and made the framework's data root, removed at exit.
#ifndef KESTRANE_FUZZ_DATA_FOLDER_H
#define KESTRANE_FUZZ_DATA_FOLDER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include <brix/Fs.h>

struct FuzzDataFolder
{
	//! fileName is the one file of the folder that write() replaces, e.g. "Res.array".
	explicit FuzzDataFolder(const char* fileName)
	{
		// Memory-backed when there is such a folder: rewriting a file on disk every run is slow.
		const char* base = std::getenv("TMPDIR");
		if (!base || !*base)
			base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
		std::string pattern = std::string(base) + "/kestrane-fuzz-XXXXXX";
		std::vector<char> name(pattern.begin(), pattern.end());
		name.push_back('\0');
		if (!mkdtemp(name.data()))
			std::abort();
		dir = name.data();
		file = dir + "/" + fileName;
		roots.SetDataDir((dir + "/").c_str());
	}
	~FuzzDataFolder()
	{
		std::remove(file.c_str());
		for (const std::string& other : others)
			std::remove(other.c_str());
		rmdir(dir.c_str());
	}

	//! Replaces the bytes of another file of the folder (removed at exit too); false when it could
	//! not be written whole.
	bool writeOther(const char* fileName, const std::uint8_t* data, std::size_t size)
	{
		const std::string path = dir + "/" + fileName;
		bool known = false;
		for (const std::string& other : others)
			known = known || other == path;
		if (!known)
			others.push_back(path);
		return writeTo(path, data, size);
	}

	//! Replaces the file's bytes; false when it could not be written whole.
	bool write(const std::uint8_t* data, std::size_t size) const { return writeTo(file, data, size); }

	static bool writeTo(const std::string& path, const std::uint8_t* data, std::size_t size)
	{
		std::FILE* out = std::fopen(path.c_str(), "wb");
		if (!out)
			return false;
		const bool whole = std::fwrite(data, 1, size, out) == size;
		return std::fclose(out) == 0 && whole;
	}

	std::string dir;
	std::string file;
	std::vector<std::string> others;
	brix::Fs roots;
};

#endif
