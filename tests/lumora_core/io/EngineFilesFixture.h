#ifndef KESTRANE_TESTS_LUMORA_CORE_IO_ENGINEFILESFIXTURE_H
#define KESTRANE_TESTS_LUMORA_CORE_IO_ENGINEFILESFIXTURE_H

#include <string>

#include <gtest/gtest.h>

#include "brix/Fs.h"
#include "fixtures/TempDir.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/io/IReadFile.h"

//! A temporary data folder as the framework's data root, a file system over it, and the
//! process-wide map and working directory put back empty afterwards.
class EngineFilesTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Roots.SetDataDir(Dir.path().c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		FileSystem->grab();
	}
	void TearDown() override
	{
		FileSystem->drop();
		lumora::io::CBrixFileSystem::resetFileNameMap();
		lumora::io::CBrixFileSystem(nullptr).changeWorkingDirectoryTo("");
	}

	//! The whole file through the engine, or "<null>" when it does not open.
	std::string readThrough(const char* name)
	{
		lumora::io::IReadFile* file = FileSystem->createAndOpenFile(name);
		if (!file)
			return "<null>";
		std::string bytes(std::size_t(file->getSize()), '\0');
		const int count = file->read(bytes.data(), unsigned(bytes.size()));
		file->drop();
		bytes.resize(count > 0 ? std::size_t(count) : 0);
		return bytes;
	}

	TempDir Dir;
	brix::Fs Roots;
	lumora::io::CBrixFileSystem* FileSystem = nullptr;
};

#endif
