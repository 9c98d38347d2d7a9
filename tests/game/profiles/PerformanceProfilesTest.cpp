/*
 * Checks how a renderer's name leads to one performance profile. The renderer text gives a key,
 * the key picks an index from a selector file, and the index picks a record from a profiles file,
 * which also sets the broad phase limits. The steps pass their results through globals, so tests
 * set the index themselves before a load or rely on the reset to leave it at 0. Small builders
 * write the binary files into a temporary data tree, damaged ones included.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Game/Performance/PerformanceProfiles.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"
#include "lumora/io/CMissingDataFile.h"

namespace
{

// Builds a selector file: an int32 profile count, then for each profile an int32 key count and its
// keys as texts. A profile's position in the list is the index that selection yields.
std::string selector(const std::vector<std::vector<std::string>>& profiles)
{
	std::string out = DataTree::int32LE(static_cast<std::int32_t>(profiles.size()));
	for (const auto& keys : profiles)
	{
		out += DataTree::int32LE(static_cast<std::int32_t>(keys.size()));
		for (const std::string& k : keys)
			out += DataTree::textLE(k);
	}
	return out;
}

// One packed 40-byte record: ten switches, seven int32, two switches.
std::string record(std::int32_t farHigh, std::int32_t farLow, std::int32_t catchUp, bool lastSwitch)
{
	std::string out;
	// The switches alternate 0, 1, so switch 0 reads false and switch 9 true; a reader that is off
	// by one byte gets them wrong.
	for (int i = 0; i < 10; ++i)
		out += char(i % 2);
	// The fixed values differ from one another, so swapped fields show: 3 is the car limit, 8 the
	// character limit and 17 the type 17 limit.
	for (std::int32_t v : {farHigh, farLow, 7, catchUp, 3, 8, 17})
		out += DataTree::int32LE(v);
	out += char(1);
	out += char(lastSwitch ? 1 : 0);
	return out;
}

// Builds a profiles file: an int32 record count, then each record behind its own int32 byte size.
// Records may have any length, which lets a test put an odd one in front.
std::string profiles(const std::vector<std::string>& records)
{
	std::string out = DataTree::int32LE(static_cast<std::int32_t>(records.size()));
	for (const std::string& r : records)
		out += DataTree::int32LE(static_cast<std::int32_t>(r.size())) + r;
	return out;
}

// Points the data directory at the test's own tree and resets the profile globals on both sides of
// a test. Without the reset, broad phase limits raised by one test would still be raised in the
// next.
class PerformanceProfilesTest : public ::testing::Test
{
protected:
	PerformanceProfilesTest() { roots.SetDataDir(tree.data.c_str()); }
	void SetUp() override { ResetPerformanceProfiles(); }
	void TearDown() override { ResetPerformanceProfiles(); }

	DataTree tree;
	brix::Fs roots;
};

TEST_F(PerformanceProfilesTest, TheRendererTextChoosesTheSelectorKey)
{
	struct Case
	{
		const char* renderer;
		const char* key;
	};
	// Text after the MBX name does no harm, but a name cut short does not count. Whatever is not
	// MBX, a null pointer included, falls back to the SGX key.
	const Case cases[] = {{"PowerVR MBX", "PowerVR MBX"},
						  {"PowerVR MBX -Mesa", "PowerVR MBX"},
						  {"PowerVR MB", "PowerVR SGX"},
						  {"PowerVR SGX 535", "PowerVR SGX"},
						  {"llvmpipe (LLVM 15.0.6, 256 bits)", "PowerVR SGX"},
						  {"", "PowerVR SGX"},
						  {nullptr, "PowerVR SGX"}};
	for (const Case& c : cases)
		EXPECT_STREQ(ProfileKeyForRenderer(c.renderer), c.key) << (c.renderer ? c.renderer : "(null)");
}

TEST_F(PerformanceProfilesTest, SelectionTakesTheFirstProfileListingTheKeyInAnyCase)
{
	// The SGX key stands in profile 1 in lower case and in profile 2 exactly; the answer 1 shows
	// that the earlier profile wins over the better spelling.
	tree.writeData("sel.array", selector({{"Adreno"}, {"powervr sgx", "PowerVR MBX"}, {"PowerVR SGX"}}));
	struct Case
	{
		const char* key;
		int index;
	};
	const Case cases[] = {{"PowerVR SGX", 1}, {"PowerVR MBX", 1}, {"ADRENO", 0}, {"Mali", 0}};
	for (const Case& c : cases)
	{
		// Starts from an index no case expects, so that a 0 for the unlisted Mali must have been
		// written by the call.
		gPerformanceProfileIndex = 9;
		SelectPerformanceProfile(c.key, "./sel.array");
		EXPECT_EQ(gPerformanceProfileIndex, c.index) << c.key;
	}
}

TEST_F(PerformanceProfilesTest, DamagedOrMissingSelectorsGiveProfileZero)
{
	std::string damaged = selector({{"a"}, {"PowerVR SGX"}});
	// Dropping the last 3 bytes cuts into the only key of profile 1, while profile 0 stays whole.
	damaged = damaged.substr(0, damaged.size() - 3);
	tree.writeData("cut.array", damaged);
	// The file holds nothing but a count of 2147483647, which must be refused before anything is
	// sized by it.
	tree.writeData("huge.array", DataTree::int32LE(0x7FFFFFFF));
	tree.writeData("empty.array", "");
	lumora::io::CMissingDataFile::reset();
	const struct
	{
		const char* file;
		const char* line; // what the log says
	} cases[] = {
		{"./cut.array", "cut.array: ends inside profile 1; profile 0"},
		{"./huge.array", "refused a profile count"},
		{"./empty.array", "empty.array: empty; profile 0"},
		// Once failed silently.
		{"./none.array", "missing data file: none.array (profile selector); profile 0"},
	};
	for (const auto& c : cases)
	{
		// A new capture for each case, so the expected line must come from this call.
		LogCapture log;
		gPerformanceProfileIndex = 5;
		SelectPerformanceProfile("PowerVR SGX", c.file);
		EXPECT_EQ(gPerformanceProfileIndex, 0) << c.file;
		EXPECT_TRUE(log.contains(c.line)) << c.file << "\n" << log.text();
	}
	lumora::io::CMissingDataFile::reset();
}

TEST_F(PerformanceProfilesTest, LoadingSkipsEarlierProfilesByTheirSizes)
{
	// The first record is longer than a profile: only its size says where the next one starts.
	tree.writeData("p.gmap", profiles({std::string(57, '\xEE'), record(1, 2, 3, false), record(9000, 4000, 33, true)}));
	// Index 2 starts at byte 113: 4 for the count, 4 + 57 and 4 + 40 for the skipped records, and
	// 4 for its own size. Steps of 40 bytes would land at 96.
	gPerformanceProfileIndex = 2;
	ASSERT_TRUE(LoadPerformanceProfile("./p.gmap"));
	EXPECT_EQ(gPerformanceProfile.perfFarHighRes, 9000);
	EXPECT_EQ(gPerformanceProfile.perfFarLowRes, 4000);
	EXPECT_EQ(gPerformanceProfile.physicsCatchUpMs, 33);
	EXPECT_EQ(gPerformanceProfile.carSpawnLimit, 3);
	EXPECT_EQ(gPerformanceProfile.characterSpawnLimit, 8);
	EXPECT_EQ(gPerformanceProfile.type17SpawnLimit, 17);
	EXPECT_FALSE(gPerformanceProfile.switches[0]);
	EXPECT_TRUE(gPerformanceProfile.switches[9]);
	EXPECT_TRUE(gPerformanceProfile.reducedModelVariants);
	EXPECT_TRUE(gPerformanceProfile.highResolutionFiles);
}

TEST_F(PerformanceProfilesTest, TheFarDistanceSetsTheBroadPhaseLimits)
{
	// 7500 is the last distance with the low limits and 7501 the first with the high ones. Pairs
	// are 8 times the proxies, and the mask is pairs - 1, which works as a bit mask because the
	// pair count is a power of two.
	struct Case
	{
		std::int32_t far;
		std::int32_t proxies, pairs, mask;
	};
	// In order: once raised to 4096 proxies the limits stay raised.
	const Case cases[] = {{7500, 2048, 16384, 16383}, {7501, 4096, 32768, 32767}, {100, 4096, 32768, 32767}};
	for (const Case& c : cases)
	{
		tree.writeData("p.gmap", profiles({record(c.far, 0, 0, false)}));
		ASSERT_TRUE(LoadPerformanceProfile("./p.gmap"));
		EXPECT_EQ(gBroadPhaseMaxProxies, c.proxies) << c.far;
		EXPECT_EQ(gBroadPhaseMaxPairs, c.pairs) << c.far;
		EXPECT_EQ(gBroadPhasePairCapacity, c.pairs) << c.far;
		EXPECT_EQ(gBroadPhasePairMask, c.mask) << c.far;
	}
}

TEST_F(PerformanceProfilesTest, AnIndexPastTheProfilesOrABadSizeKeepsTheRecord)
{
	tree.writeData("p.gmap", profiles({record(5000, 1, 1, false)}));
	ASSERT_TRUE(LoadPerformanceProfile("./p.gmap"));
	// The size of record 0 is negative, so index 1 cannot be reached by skipping it. The record's
	// distance is 1, not 5000, so a wrongly accepted load would show.
	std::string badSize = DataTree::int32LE(2) + DataTree::int32LE(-4) + record(1, 1, 1, false);
	tree.writeData("bad.gmap", badSize);
	struct Case
	{
		const char* file;
		std::int32_t index;
	};
	const Case cases[] = {{"./p.gmap", 1}, {"./p.gmap", -1}, {"./bad.gmap", 1}};
	for (const Case& c : cases)
	{
		LogCapture log;
		gPerformanceProfileIndex = c.index;
		EXPECT_FALSE(LoadPerformanceProfile(c.file)) << c.file << " " << c.index;
		EXPECT_EQ(gPerformanceProfile.perfFarHighRes, 5000);
		// The + 2 steps over the leading "./", since the log may name the file without it.
		EXPECT_TRUE(log.contains(c.file + 2)) << log.text();
	}
}

TEST_F(PerformanceProfilesTest, AMissingOrShortProfilesFileReadsAsZeros)
{
	// The size promises 40 bytes but only two follow: switch 1 is read as set and the fields after
	// the cut stay zero.
	tree.writeData("short.gmap", DataTree::int32LE(1) + DataTree::int32LE(40) + std::string("\x01\x01", 2));
	ASSERT_TRUE(LoadPerformanceProfile("./short.gmap"));
	EXPECT_TRUE(gPerformanceProfile.switches[1]);
	EXPECT_EQ(gPerformanceProfile.perfFarHighRes, 0);
	lumora::io::CMissingDataFile::reset();
	LogCapture log;
	ASSERT_TRUE(LoadPerformanceProfile("./none.gmap"));
	EXPECT_TRUE(log.contains("missing data file: none.gmap (performance profiles); using an empty performance profile"))
		<< log.text();
	lumora::io::CMissingDataFile::reset();
	// The short file had set this switch, so false shows that the missing file replaced the old
	// record.
	EXPECT_FALSE(gPerformanceProfile.switches[1]);
	EXPECT_EQ(gBroadPhaseMaxPairs, 2048 * 8);

	// Files that end inside the profile count: the count reads as 0, and still the record is zeros.
	for (const std::string& bytes : {std::string(1, '\0'), std::string(3, '\0')})
	{
		// Loads a full record first, so the zeros below must come from the cut file and not from
		// an earlier state.
		tree.writeData("p.gmap", profiles({record(9000, 1, 1, true)}));
		ASSERT_TRUE(LoadPerformanceProfile("./p.gmap"));
		tree.writeData("cut.gmap", bytes);
		EXPECT_TRUE(LoadPerformanceProfile("./cut.gmap")) << bytes.size();
		EXPECT_EQ(gPerformanceProfile.perfFarHighRes, 0) << bytes.size();
		EXPECT_FALSE(gPerformanceProfile.highResolutionFiles) << bytes.size();
		EXPECT_TRUE(log.contains("cut.gmap")) << log.text();
	}
}

} // namespace
