#include <string>

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Core/AudioFileCallbacks.h"
#include "aurix/io/FileHooks.h"
#include "fixtures/DataTree.h"
#include "lumora/io/CBrixFileSystem.h"

namespace
{

TEST(AudioFileCallbacks, AudioReadsComeThroughTheEngineFileSystem)
{
	DataTree tree;
	brix::Fs roots;
	roots.SetDataDir(tree.data.c_str());
	ASSERT_TRUE(tree.writeData("sfx.ogg", "0123456789"));
	boost::intrusive_ptr<lumora::io::CBrixFileSystem> files(new lumora::io::CBrixFileSystem(&roots));
	aurix::FileHooks hooks = aurix::StdioFileHooks();
	AudioFileCallbacks::Install(hooks, files.get());
	EXPECT_EQ(hooks.write, aurix::StdioFileHooks().write) << "the write hook is left as it was";

	EXPECT_EQ(hooks.open("missing.ogg", 0), nullptr);
	void* file = hooks.open("sfx.ogg", 0);
	ASSERT_NE(file, nullptr);
	char buffer[16] = {};
	EXPECT_EQ(hooks.read(buffer, 2, 2, file), 2) << "whole elements";
	EXPECT_EQ(std::string(buffer, 4), "0123");
	EXPECT_EQ(hooks.read(buffer, 4, 2, file), 1) << "6 bytes left: one whole element of 4";
	struct Case
	{
		int offset;
		int origin;
		int result;
		int position;
	};
	const Case cases[] = {{3, 0, 0, 3}, {2, 1, 0, 5}, {99, 2, 0, 10}, {-50, 1, -1, 10}};
	for (const Case& c : cases)
	{
		EXPECT_EQ(hooks.seek(file, c.offset, c.origin), c.result) << c.offset << " " << c.origin;
		EXPECT_EQ(hooks.tell(file), c.position) << c.offset << " " << c.origin;
	}
	EXPECT_EQ(hooks.close(file), 0) << "0 on success, as fclose answers";
	AudioFileCallbacks::Install(hooks, nullptr);
	EXPECT_EQ(hooks.open("sfx.ogg", 0), nullptr);
}

} // namespace
