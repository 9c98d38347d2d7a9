/*
 * Checks how a container is picked out of a zip according to the driver type, and that unzipped
 * bytes pass through. Each container carries a distinct version string, so loading the chosen
 * member and reading that string back shows which one was picked. The table of cases runs once
 * with stored and once with deflated members.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/ContainerWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RequiredTools.h"
#include "fixtures/TempDir.h"
#include "fixtures/ZipFixture.h"
#include "lumora/collada/CResFileReader.h"
#include "lumora/collada/ContainerReadFile.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora_collada/ContainerTestSupport.h"

using namespace containertest;
using lumora::res::File;

namespace
{
// A container told apart by its root's version string.
std::string containerNamed(const std::string& version)
{
	ContainerWriter writer;
	ColladaWriter collada(writer);
	collada.setVersion(version);
	collada.finish();
	return writer.build();
}

// The version string of the container the read file holds, or "" when it does not load.
std::string versionOf(lumora::io::IReadFile* file)
{
	lumora::collada::CResFileReader reader(file);
	File container("member");
	if (container.Init(&reader) != 0)
		return "";
	const lumora::collada::SCollada* root = lumora::collada::getRoot(container);
	const char* version = root != nullptr ? File::string(root->Version) : nullptr;
	// The string is copied into the return value before the local container and reader are
	// destroyed.
	return version != nullptr ? version : "";
}

// Opens the bytes as a read file and unwraps them for the driver type: the version of the chosen
// container, "none" for no member.
std::string chosenFor(std::string bytes, std::int32_t driverType)
{
	lumora::io::IReadFile* file = lumora::io::createMemoryReadFile(&bytes[0], static_cast<int>(bytes.size()), "wrapped.bdae", false);
	boost::intrusive_ptr<lumora::io::IReadFile> member = lumora::collada::getContainerReadFile(file, driverType);
	// Gives up the creating reference before the member is read, so the member itself has to keep
	// alive what it reads from. The bytes outlive both, being a by-value parameter.
	file->drop();
	// "none" means a null result, whereas a member that fails to load gives "", so the two
	// failures stay distinct.
	return member ? versionOf(member.get()) : "none";
}
} // namespace

TEST(ContainerZip, TheDriverTypeChoosesTheMemberAndAZipWithNeitherGivesNull)
{
	ASSERT_TRUE(haveTools({"python3"}));
	const std::string quantized = containerNamed("quantized");
	const std::string plain = containerNamed("not quantized");
	struct SCase
	{
		const char* name;
		std::vector<std::pair<std::string, std::string>> members;
		std::int32_t driverType;
		const char* expected;
	};
	// Driver types 2 and 7 prefer the quantized member, 0 and 8 the plain one. The first two rows
	// swap the member order, so picking by position would fail. The fallback goes one way: type 2
	// accepts a lone plain member, but type 0 refuses a lone quantized one.
	const SCase cases[] = {
		{"both members, the fixed-function driver", {{"little_endian_quantized.bdae", quantized}, {"little_endian_not_quantized.bdae", plain}}, 2, "quantized"},
		{"both members, the fixed driver over OpenGL ES 1.1", {{"little_endian_not_quantized.bdae", plain}, {"little_endian_quantized.bdae", quantized}}, 7, "quantized"},
		{"both members, the null driver", {{"little_endian_quantized.bdae", quantized}, {"little_endian_not_quantized.bdae", plain}}, 0, "not quantized"},
		{"both members, OpenGL ES 2.0", {{"little_endian_quantized.bdae", quantized}, {"little_endian_not_quantized.bdae", plain}}, 8, "not quantized"},
		{"only the plain member, the fixed-function driver", {{"little_endian_not_quantized.bdae", plain}}, 2, "not quantized"},
		{"names in other case under a folder", {{"data/LITTLE_ENDIAN_NOT_QUANTIZED.BDAE", plain}}, 0, "not quantized"},
		{"only the quantized member, the null driver", {{"little_endian_quantized.bdae", quantized}}, 0, "none"},
		{"neither member", {{"other.bdae", plain}}, 2, "none"},
	};
	TempDir dir;
	for (ZipFixture::EMethod method : {ZipFixture::STORED, ZipFixture::DEFLATED})
	{
		for (const SCase& c : cases)
		{
			SCOPED_TRACE(std::string(c.name) + (method == ZipFixture::STORED ? " (stored)" : " (deflated)"));
			std::vector<ZipFixture::SMember> members;
			for (const auto& [name, data] : c.members)
				members.push_back({name, data, method});
			ASSERT_TRUE(ZipFixture::writeWithPython(dir.file("wrapped.zip"), members));
			// Created afresh for each case, so a message logged by an earlier case cannot satisfy
			// the check below.
			LogCapture log;
			EXPECT_EQ(c.expected, chosenFor(dir.read("wrapped.zip"), c.driverType));
			if (std::string(c.expected) == "none")
			{
				EXPECT_TRUE(log.contains("the zip holds neither")) << log.text();
			}
		}
	}
}

TEST(ContainerZip, AFileThatIsNoZipIsReadAsItStands)
{
	// Type 2 would prefer a quantized member, but with no zip around the container there is
	// nothing to choose.
	EXPECT_EQ("plain", chosenFor(containerNamed("plain"), 2));
	EXPECT_EQ(nullptr, lumora::collada::getContainerReadFile(nullptr, 0));
}
