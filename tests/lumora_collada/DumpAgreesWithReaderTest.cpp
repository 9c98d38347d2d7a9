/*
 * Runs the dumper and a Python reader as separate processes on one generated container and
 * requires the same text from both. The fixture is built in memory, written to a temporary
 * directory and passed to the commands by path. A second test cuts the file short and expects the
 * dumper to fail, so it judges by exit status alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fixtures/ContainerWriter.h"
#include "fixtures/RequiredTools.h"
#include "fixtures/TempDir.h"
#include "lumora/video/EVertexAttribute.h"

namespace
{
// Runs a command and answers its standard output; the exit status goes to status.
std::string run(const std::string& command, int& status)
{
	std::string output;
	std::FILE* pipe = popen(command.c_str(), "r");
	if (pipe == nullptr)
	{
		status = -1;
		return output;
	}
	char chunk[4096];
	std::size_t got;
	// Reading to the end before pclose matters: a command still writing to a closed pipe would
	// fail and spoil the status.
	while ((got = std::fread(chunk, 1, sizeof(chunk), pipe)) > 0)
		output.append(chunk, got);
	// This is the raw wait status, not an exit code; the tests rely on 0 meaning a normal exit
	// with code 0.
	status = pclose(pipe);
	return output;
}

// A container with a bit of everything the dump shows: two meshes (separate and interleaved data,
// 16- and 32-bit parts), a node tree with instances, a scene instance, blocks and a trailer.
std::string fixture()
{
	ContainerWriter writer;
	ColladaWriter collada(writer);
	ColladaWriter::SMesh separate;
	separate.Sources.push_back({lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats(std::vector<float>(9, 1.0f)), 9});
	ColladaWriter::SPart first;
	first.Indices = {0, 1, 2};
	first.LastVertex = 2;
	ColladaWriter::SPart wide;
	wide.Kind = 5;
	// Index 70000 does not fit in 16 bits, which makes this the 32-bit part.
	wide.Indices = {0, 70000};
	wide.FirstVertex = 4;
	wide.LastVertex = 70000;
	separate.Parts = {first, wide};
	collada.addGeometry("separate", separate);
	ColladaWriter::SMesh interleaved;
	interleaved.Interleaved = true;
	interleaved.VertexCount = 2;
	interleaved.Stride = 12;
	// Two vertices of three floats each: 2 * 12 = 24 bytes.
	interleaved.VertexBytes = std::string(24, '\0');
	interleaved.Streams = {{0, lumora::video::EVAVT_FLOAT, 3, false, {}}};
	ColladaWriter::SPart line;
	line.Kind = 2;
	line.Indices = {0, 1};
	line.LastVertex = 1;
	interleaved.Parts = {line};
	collada.addGeometry("interleaved", interleaved);
	ColladaWriter::SNode leaf{"leaf", "Leaf", "", {}, {0, 0, 0, 1}, {1, 1, 1}, 1, {}, {"#separate", "#interleaved"}};
	ColladaWriter::SNode middle{"middle", "", "", {}, {0, 0, 0, 1}, {1, 1, 1}, 1, {leaf, leaf}, {}};
	collada.addVisualScene("scene", {middle, leaf});
	collada.addSceneInstance("#scene");
	collada.finish();
	writer.addBlock(std::string(40, 'k'));
	writer.addBlock(std::string(12, 'j'));
	writer.setTrailer(std::string(16, 't'));
	return writer.build();
}
} // namespace

TEST(ContainerDump, TheDumperAndThePythonReaderAgreeOnHeaderCountsAndRecordOffsets)
{
	ASSERT_TRUE(haveTools({"python3"}));
	TempDir dir;
	ASSERT_TRUE(dir.write("fixture.bdae", fixture()));
	int status = 0;
	const std::string dumped = run(std::string("'") + BDAEDUMP_PATH + "' '" + dir.file("fixture.bdae") + "'", status);
	ASSERT_EQ(0, status) << dumped;
	const std::string read = run(std::string("python3 '") + KESTRANE_SOURCE_DIR + "/tests/lumora_collada/bdae_reader.py' '" +
									 dir.file("fixture.bdae") + "'",
								 status);
	ASSERT_EQ(0, status) << read;
	// Equal outputs could still both lack a kind of line, so samples of the expected text are
	// searched for as well.
	EXPECT_EQ(read, dumped);
	// The fixture reaches every kind of line.
	for (const char* expected : {"blocks 2", "trailer 16", "table geometries 2", "part 1", "kind 5 indices 2 vertices 4..70000",
								 "children 2", "instance", "scene-instance 0 kind 6"})
		EXPECT_NE(std::string::npos, dumped.find(expected)) << expected << "\n" << dumped;
}

TEST(ContainerDump, TheDumperRefusesWhatTheLoaderRefuses)
{
	TempDir dir;
	std::string bytes = fixture();
	// One missing byte is enough to make the size stated in the header differ from the file's.
	bytes.resize(bytes.size() - 1);
	ASSERT_TRUE(dir.write("short.bdae", bytes));
	int status = 0;
	run(std::string("'") + BDAEDUMP_PATH + "' '" + dir.file("short.bdae") + "' 2>/dev/null", status);
	EXPECT_NE(0, status);
}
