#include <gtest/gtest.h>

#include <string>

#include "TandryManager/client/KYApiFiles.h"
#include "fixtures/TempDir.h"

namespace
{

TEST(ClientFiles, KeepsEightFilesOpenAndRefusesANinth)
{
	TempDir folder;
	int handles[8];
	for (int i = 0; i < 8; ++i)
	{
		handles[i] = KY_API_FILE_OPEN(folder.file("f" + std::to_string(i)).c_str(), "wb");
		EXPECT_EQ(i + 1, handles[i]);
	}
	EXPECT_EQ(0, KY_API_FILE_OPEN(folder.file("ninth").c_str(), "wb"));
	KY_API_FILE_CLOSE(handles[3]);
	EXPECT_EQ(4, KY_API_FILE_OPEN(folder.file("again").c_str(), "wb")) << "the freed slot is taken first";
	for (int i = 1; i <= 8; ++i)
		KY_API_FILE_CLOSE(i);
	EXPECT_EQ(0, KY_API_FILE_OPEN(folder.file("missing/file").c_str(), "rb"));
}

TEST(ClientFiles, ReadsWritesAndMeasuresThroughHandles)
{
	TempDir folder;
	const std::string path = folder.file("data");
	int handle = KY_API_FILE_OPEN(path.c_str(), "wb");
	ASSERT_NE(0, handle);
	EXPECT_EQ(2, KY_API_FILE_WRITE("abcdef", 3, 2, handle));
	KY_API_FILE_CLOSE(handle);

	handle = KY_API_FILE_OPEN(path.c_str(), "rb");
	char buffer[8] = {};
	EXPECT_EQ(1, KY_API_FILE_READ(buffer, 2, 1, handle));
	EXPECT_EQ(6, KY_API_FILE_GET_LENGTH(handle));
	EXPECT_EQ(6, KY_API_FILE_READ(buffer, 1, 8, handle)) << "the length leaves the position at the start";
	EXPECT_EQ("abcdef", std::string(buffer, 6));
	KY_API_FILE_CLOSE(handle);
}

TEST(ClientFiles, HandlesThatAreNotOpenDoNothing)
{
	char buffer[4];
	for (int handle : {0, -1, 9, 5})
	{
		EXPECT_EQ(0, KY_API_FILE_READ(buffer, 1, 4, handle));
		EXPECT_EQ(0, KY_API_FILE_WRITE(buffer, 1, 4, handle));
		EXPECT_EQ(-1, KY_API_FILE_GET_LENGTH(handle));
		KY_API_FILE_CLOSE(handle);
	}
}

} // namespace
