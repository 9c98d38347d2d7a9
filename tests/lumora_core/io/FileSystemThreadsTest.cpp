// Test label: threads
// The sound engine's thread opens its files through the engine's file system while the game's
// thread mounts and unmounts archives (a model's folder, say).
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "EngineFilesFixture.h"

namespace
{

class FileSystemThreadsTest : public EngineFilesTest
{
};

TEST_F(FileSystemThreadsTest, FilesOpenOnAnotherThreadWhileArchivesComeAndGo)
{
	ASSERT_TRUE(Dir.write("kept/sound.txt", "kept"));
	ASSERT_TRUE(Dir.write("passing/other.txt", "passing"));
	ASSERT_TRUE(FileSystem->addFolderFileArchive("kept"));

	std::atomic<bool> done{false};
	int wrong = 0;
	std::thread opener([&] {
		while (!done.load())
			wrong += readThrough("sound.txt") != "kept";
	});
	for (int i = 0; i < 2000; ++i)
	{
		ASSERT_TRUE(FileSystem->addFolderFileArchive("passing"));
		EXPECT_TRUE(FileSystem->existFile("other.txt"));
		ASSERT_TRUE(FileSystem->removeFileArchive("passing"));
	}
	done = true;
	opener.join();
	EXPECT_EQ(wrong, 0);
}

} // namespace
