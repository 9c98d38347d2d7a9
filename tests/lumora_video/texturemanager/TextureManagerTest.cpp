/*
 * Each test builds its own texture environment, puts generated PVR, TGA, DDS or zip bytes or a raw
 * pixel array through the texture manager, and checks the texture, its client bytes and the log.
 * Tests that only need the results use the null driver; those about uploads, formats and pitch use
 * the recording driver, whose bind and unbind lists show what the manager asked for. Manager flags
 * and driver features are set before the texture is made, because the loading and adding calls act
 * on them. Names, ids and file counts belong to one environment, so a test can reuse a name
 * freely.
 */
#include <gtest/gtest.h>

#include "fixtures/ImageFixtures.h"
#include "fixtures/ZipFixture.h"
#include "lumora/io/CZipWriter.h"
#include "lumora_video/texturemanager/TextureEnv.h"

using namespace lumora;
using namespace lumora::video;
using namespace image_fixtures;

namespace
{
// A 2 x 2 picture in 8 data bytes, so two bytes per pixel. The bytes 1 to 8 are all different, so
// a swapped or shifted copy shows up when a test compares the client bytes.
Bytes smallPvr() { return pvr(2, 2, 0, 0x13, {1, 2, 3, 4, 5, 6, 7, 8}); }

// A stored zip of one member: local header, data, central directory, end record.
Bytes storedZip(const std::string& name, const Bytes& data)
{
	// The signature of a zip local file header; its fields follow in fixed order and
	// little-endian.
	Bytes out = {'P', 'K', 3, 4};
	put16(out, 10);
	put16(out, 0);
	// Method 0 means stored, so the member's bytes stand in the archive as they are.
	put16(out, 0);
	put32(out, 0);
	put32(out, 0); // crc not checked for stored members
	// Compressed and uncompressed size, equal because nothing is packed.
	put32(out, static_cast<std::uint32_t>(data.size()));
	put32(out, static_cast<std::uint32_t>(data.size()));
	put16(out, static_cast<std::uint32_t>(name.size()));
	// No extra field, so the data start right behind the name.
	put16(out, 0);
	out.insert(out.end(), name.begin(), name.end());
	out.insert(out.end(), data.begin(), data.end());
	return out;
}
} // namespace

TEST(TextureManager, ZipWrappedFileLoadsItsMemberAndLogsTheOuterName)
{
	TextureEnv env;
	LogCapture log;
	auto texture = env.load("wrapped.pvr", storedZip("wrapped.pvr", smallPvr()));
	ASSERT_TRUE(texture) << log.text();
	EXPECT_EQ(clientBytes(*texture, 8), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
	EXPECT_TRUE(log.contains("Loaded texture"));
	bool named = false;
	// Both texts must stand on the same line. A "Loaded texture" line and a different line with
	// the file name would not do.
	for (const auto& line : log.lines())
		named |= line.text.find("Loaded texture") != std::string::npos && line.text.find("wrapped.pvr") != std::string::npos;
	EXPECT_TRUE(named) << log.text();
}

TEST(TextureManager, RegisteredNameTouchesNoFile)
{
	TextureEnv env;
	auto first = env.load("a.pvr", smallPvr());
	ASSERT_TRUE(first);
	// The first load has opened the file already, so the count is noted here and must not move
	// during the second request, which is answered from the registered names.
	const int opens = env.Device.Files->Opens;
	EXPECT_EQ(env.Manager.getTexture("a.pvr"), first);
	EXPECT_EQ(env.Device.Files->Opens, opens);
	LogCapture log;
	EXPECT_FALSE(env.Manager.getTexture("missing.pvr"));
	EXPECT_TRUE(log.contains("Could not find texture file"));
}

TEST(TextureManager, OpenedNameKeysFindTheSameTexture)
{
	TextureEnv env;
	// The flag is added to the current ones, since setFlags replaces the whole set.
	env.Manager.setFlags(env.Manager.getFlags() | CTextureManager::EF_KEY_OPENED_NAME);
	// The file is asked for as "t.pvr" but reports the longer path once open. With the flag set,
	// that path becomes the texture's name, and asking for it later gives the same object.
	env.Device.Files->add("t.pvr", smallPvr(), "data/textures/t.pvr");
	auto texture = env.Manager.getTexture("t.pvr");
	ASSERT_TRUE(texture);
	EXPECT_EQ(texture->getName(), "data/textures/t.pvr");
	EXPECT_EQ(env.Manager.getTexture("data/textures/t.pvr"), texture);
}

// A taken name gets a suffix instead of an error. The suffix counts A to Z, then goes on with more
// letters; passing true as the last argument asks for the registered texture instead of a new one.
TEST(TextureManager, TakenNamesGetLetterSuffixesOneLetterLongerAfterZ)
{
	TextureEnv env;
	STextureDesc desc;
	auto a = env.Manager.addTexture("tex", desc);
	auto b = env.Manager.addTexture("tex", desc);
	auto c = env.Manager.addTexture("tex", desc);
	ASSERT_TRUE(a && b && c);
	EXPECT_EQ(b->getName(), "texA");
	EXPECT_EQ(c->getName(), "texB");
	EXPECT_EQ(env.Manager.addTexture("tex", desc, true), a);
	// texC .. texZ, texAA .. texAZ, then texBAA and texBAB.
	std::vector<std::string> names;
	// texA and texB are gone, so 24 names run from texC to texZ (index 23), 26 from texAA to texAZ
	// (index 49), and the last two are texBAA and texBAB. After AZ comes BAA, not BA. The returned
	// pointers are dropped at once; the manager's own registration keeps the names taken.
	for (int i = 0; i < 24 + 26 + 2; ++i)
		names.push_back(env.Manager.addTexture("tex", desc)->getName().c_str());
	EXPECT_EQ(names[23], "texZ");
	EXPECT_EQ(names[24], "texAA");
	EXPECT_EQ(names[49], "texAZ");
	EXPECT_EQ(names[50], "texBAA");
	EXPECT_EQ(names[51], "texBAB");
}

// A suffix needs room behind the name. With 1015 characters there is none, so the second call logs
// one error and returns the texture already registered instead of making a new one.
TEST(TextureManager, NameWithoutRoomForASuffixKeepsTheRegisteredTexture)
{
	TextureEnv env;
	STextureDesc desc;
	const std::string longest(1015, 'n');
	auto first = env.Manager.addTexture(longest.c_str(), desc);
	ASSERT_TRUE(first);
	LogCapture log;
	EXPECT_EQ(env.Manager.addTexture(longest.c_str(), desc), first);
	// The logger's line is cut before the end of so long a name.
	ASSERT_EQ(log.count(ELL_ERROR), 1u);
	// rfind with position 0 can match only at the start, so this tests how the line begins.
	EXPECT_EQ(log.lines().back().text.rfind("adding texture nnn", 0), 0u);
	// The failed attempt must not leave a second entry behind.
	EXPECT_EQ(env.Manager.getTextureCount(), 1u);
}

TEST(TextureManager, CubePlaceholderIsNamedColouredAndReused)
{
	TextureEnv env;
	ITexture* holder = env.Manager.getPlaceHolder(CTextureManager::EPH_NOT_FOUND, ETT_CUBE_MAP);
	ASSERT_NE(holder, nullptr);
	EXPECT_EQ(holder->getName(), "lumora::texture-not-found-cube-map");
	EXPECT_EQ(holder->getMinFilter(), ETFT_NEAREST);
	EXPECT_EQ(holder->getMagFilter(), ETFT_NEAREST);
	// Each face is mapped on its own and unmapped before the next one, so no map is still open
	// when another part of the texture is asked for. The first pixel stands for the whole face.
	for (int face = 0; face < 6; ++face)
	{
		const std::uint8_t* pixel =
			static_cast<const std::uint8_t*>(holder->map(EBMA_CPU_WRITE, static_cast<E_TEXTURE_CUBE_MAP_FACE>(face), 0));
		ASSERT_NE(pixel, nullptr);
		EXPECT_EQ(Bytes(pixel, pixel + 4), (Bytes{255, 0, 128, 255}));
		holder->unmap();
	}
	// The second request must give the same object, not an equal new one.
	EXPECT_EQ(env.Manager.getPlaceHolder(CTextureManager::EPH_NOT_FOUND, ETT_CUBE_MAP), holder);
}

TEST(TextureManager, ColourKeyFromPositionClearsMatchingPixels)
{
	TextureEnv env;
	// The key is the pixel at (0, 0), 0x1234. 0x9234 is the same colour with the top alpha bit set
	// and still counts as a match, so alpha is left out of the comparison. Matches become 0; the
	// pixel that does not match, 0x0001, gets its alpha bit set and becomes 0x8001.
	std::uint16_t pixels[4] = {0x1234, 0x1234, 0x9234, 0x0001};
	auto image = env.Manager.createImageFromData(A1R5G5B5, core::dimension2d<int>(2, 2), pixels, false, false);
	auto texture = env.Manager.addTexture("keyed", image);
	ASSERT_TRUE(texture);
	env.Manager.makeColorKeyTexture(texture, core::position2d<int>(0, 0));
	const std::uint16_t* out = static_cast<const std::uint16_t*>(texture->getData());
	EXPECT_EQ(out[0], 0);
	EXPECT_EQ(out[1], 0);
	EXPECT_EQ(out[2], 0);
	EXPECT_EQ(out[3], 0x8001);
	LogCapture log;
	// The texture is 2 wide, so x = 5 names no pixel to take a key from; the call reports that in
	// the log.
	env.Manager.makeColorKeyTexture(texture, core::position2d<int>(5, 0));
	EXPECT_TRUE(log.contains("outside the texture"));
}

TEST(TextureManager, RemovedIdIsReusedFirst)
{
	TextureEnv env;
	STextureDesc desc;
	std::vector<boost::intrusive_ptr<ITexture>> held;
	for (int i = 0; i < 6; ++i)
		held.push_back(env.Manager.addTexture(("t" + std::to_string(i)).c_str(), desc));
	// The bare pointer stays valid after the reset because the manager still holds the texture.
	// The reset comes first so that the test is no longer a holder itself when the removal is
	// asked for.
	ITexture* third = held[3].get();
	held[3].reset();
	EXPECT_TRUE(env.Manager.removeTexture(third));
	auto again = env.Manager.addTexture("new", desc);
	// Ids 0 to 5 were given out and 3 was freed, so the next texture gets 3 and not 6.
	EXPECT_EQ(again->getId(), 3);
}

// When image and texture share a format the data could simply be pointed to. The texture must have
// its own copy, because the image may go first.
TEST(TextureManager, ImageOfTheTexturesFormatIsNeverLeftBorrowed)
{
	TextureEnv env;
	std::uint8_t pixels[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
	boost::intrusive_ptr<ITexture> texture;
	{
		// The image lives only inside this block, so the comparison after it reads the texture
		// once its source is gone.
		auto image = env.Manager.createImageFromData(R8G8B8A8, core::dimension2d<int>(2, 2), pixels, false, false);
		texture = env.Manager.addTexture("own", image);
		ASSERT_TRUE(texture);
		EXPECT_NE(texture->getData(), image->getData());
	}
	EXPECT_EQ(clientBytes(*texture, 16), Bytes(pixels, pixels + 16));
}

TEST(TextureManager, ImageOfAFormatTheDriverCannotTakeIsConvertedWithAMessage)
{
	RecordingTextureEnv env;
	// The recording driver makes an R8G8B8A8 texture when R8G8B8 is asked for, so the manager
	// finds a format other than the image's and has to convert.
	env.Video.Substitutes[R8G8B8] = R8G8B8A8;
	std::uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
	auto image = env.Manager.createImageFromData(R8G8B8, core::dimension2d<int>(2, 1), rgb, false, false);
	LogCapture log;
	auto texture = env.Manager.createTextureFromImage("c", image);
	ASSERT_TRUE(texture);
	EXPECT_EQ(texture->getPixelFormat(), R8G8B8A8);
	// Two 3-byte pixels become two 4-byte ones, each with an alpha of 255 added: 6 bytes in, 8
	// out.
	EXPECT_EQ(clientBytes(*texture, 8), (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));
	EXPECT_TRUE(log.contains("adding texture c: slow path pixel format conversion from R8G8B8 to R8G8B8A8", ELL_WARNING))
		<< log.text();
}

// A driver whose textures keep the full row pitch at every level: the manager copies each level
// of the image's chain at that pitch and says it repacked.
TEST(TextureManager, LevelsOfAUniformPitchTextureAreCopiedAtTheFullPitch)
{
	RecordingTextureEnv env;
	env.Video.UniformPitch = true;
	env.Video.setFeatures(env.Video.getFeatureFlags() | EVDF_MIP_MAP_GENERATION);
	// 4 x 4 R8G8B8A8 with its chain packed behind: 64 + 16 + 4 bytes.
	Bytes chain(84);
	// Each byte holds its own index, and 84 values fit in a byte without repeating, so a compared
	// byte tells which source position it came from.
	for (std::size_t i = 0; i < chain.size(); ++i)
		chain[i] = static_cast<std::uint8_t>(i);
	auto image = boost::intrusive_ptr<CImage>(
		new CImage(R8G8B8A8, core::dimension2d<int>(4, 4), chain.data(), 84, 2, false, false));
	LogCapture log;
	auto texture = env.Manager.createTextureFromImage("u", image);
	ASSERT_TRUE(texture);
	ASSERT_EQ(texture->getLevelCount(), 3);
	EXPECT_TRUE(log.contains("adding texture u: repacking", ELL_WARNING)) << log.text();
	// There are levels 0 to 2, so the offset of level 3 is the end of the data: 4 rows, 2 rows and
	// 1 row of 16 bytes, 112 in all against 84 packed.
	const Bytes client = clientBytes(*texture, texture->getLevelOffset(3));
	ASSERT_EQ(client.size(), 64u + 2 * 16 + 16);
	EXPECT_EQ(Bytes(client.begin(), client.begin() + 64), Bytes(chain.begin(), chain.begin() + 64));
	// Level 1 (2 x 2) rows 16 bytes apart, level 2 (1 x 1) after them.
	EXPECT_EQ(Bytes(client.begin() + 64, client.begin() + 72), Bytes(chain.begin() + 64, chain.begin() + 72));
	// The second row of level 1 is at 72 in the packed chain but at 80 here, since its 8 bytes of
	// pixels are followed by 8 of padding.
	EXPECT_EQ(Bytes(client.begin() + 80, client.begin() + 88), Bytes(chain.begin() + 72, chain.begin() + 80));
	EXPECT_EQ(Bytes(client.begin() + 96, client.begin() + 100), Bytes(chain.begin() + 80, chain.begin() + 84));
}

// The upload flag decides whether a bind happens, the keep flag whether that bind may release the
// client copy.
TEST(TextureManager, ImagesAreBoundAndCopiedAsTheFlagsSay)
{
	const struct
	{
		std::uint32_t flags;
		std::size_t binds;
		bool release;
	} cases[] = {
		{CTextureManager::EF_UPLOAD_AT_ONCE, 1, true},
		{CTextureManager::EF_UPLOAD_AT_ONCE | CTextureManager::EF_KEEP_CLIENT_DATA, 1, false},
		{CTextureManager::EF_KEEP_CLIENT_DATA, 0, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.flags);
		RecordingTextureEnv env;
		env.Manager.setFlags(c.flags);
		std::uint8_t pixels[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
		auto image = env.Manager.createImageFromData(R8G8B8A8, core::dimension2d<int>(2, 2), pixels, false, false);
		LogCapture log;
		auto texture = env.Manager.addTexture("t", image);
		ASSERT_TRUE(texture);
		// An assertion that ends the test on failure, so that Binds[0] below is read only when it
		// exists.
		ASSERT_EQ(env.Video.Binds.size(), c.binds);
		if (c.binds > 0)
		{
			EXPECT_EQ(env.Video.Binds[0].ReleaseClientData, c.release);
		}
		EXPECT_EQ(log.count(ELL_WARNING), 0u) << log.text(); // a copy of the same layout says nothing
		// A texture that keeps its client data needs memory of its own. Without the flag the test
		// leaves open whether it shares the image's.
		if (c.flags & CTextureManager::EF_KEEP_CLIENT_DATA)
		{
			EXPECT_NE(texture->getData(), image->getData());
		}
		// This holds even where the bind asked for a release, because the recording driver's
		// bindImpl notes the request and frees nothing.
		EXPECT_EQ(clientBytes(*texture, 16), Bytes(pixels, pixels + 16));
	}
}

// The expected value is the list of release arguments in bind order. With a forced commit the
// first bind comes before the data and so must not release; the second hands the data over and
// may. When the client data are kept, the early bind is the only one.
TEST(TextureManager, LoadedTexturesAreBoundAsTheFlagsSay)
{
	using B = RecordingTextureDriver::SBind;
	const std::uint32_t upload = CTextureManager::EF_UPLOAD_AT_ONCE, keep = CTextureManager::EF_KEEP_CLIENT_DATA;
	const struct
	{
		const char* name;
		std::uint32_t flags;
		bool forceCommit;
		std::vector<bool> releases;
	} cases[] = {
		{"default", upload, false, {true}},
		{"keep client data", upload | keep, false, {false}},
		{"no upload", 0, false, {}},
		// A driver that uploads only what it draws holds the texture before the data arrive.
		{"force commit", upload, true, {false, true}},
		{"force commit, keep client data", upload | keep, true, {false}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		RecordingTextureEnv env;
		env.Manager.setFlags(c.flags);
		// The feature is added before the load, which is when the early bind takes place.
		if (c.forceCommit)
			env.Video.setFeatures(env.Video.getFeatureFlags() | EVDF_NEEDS_FORCE_COMMIT);
		LogCapture log;
		auto texture = env.load("t.pvr", smallPvr());
		ASSERT_TRUE(texture) << log.text();
		std::vector<bool> releases;
		for (const B& bind : env.Video.Binds)
			releases.push_back(bind.ReleaseClientData);
		EXPECT_EQ(releases, c.releases);
		EXPECT_EQ(clientBytes(*texture, 8), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
	}
}

// The usage must reach a texture however it is made: from a file, from an image or from a size
// alone. With both flags set the higher usage, 3, wins.
TEST(TextureManager, UsageFlagsSetTheUsageOfNewTextures)
{
	const struct
	{
		std::uint32_t flags;
		std::uint32_t usage;
	} cases[] = {{0, 0}, {CTextureManager::EF_USAGE_1, 1}, {CTextureManager::EF_USAGE_3, 3},
				 {CTextureManager::EF_USAGE_1 | CTextureManager::EF_USAGE_3, 3}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.flags);
		// A fresh manager for each case; in a shared one "file.pvr" would be found by name and
		// keep the usage of the case before.
		TextureEnv env;
		env.Manager.setFlags(CTextureManager::EF_UPLOAD_AT_ONCE | c.flags);
		std::uint8_t pixel[4] = {};
		auto image = env.Manager.createImageFromData(R8G8B8A8, core::dimension2d<int>(1, 1), pixel, false, false);
		const boost::intrusive_ptr<ITexture> textures[] = {
			env.load("file.pvr", smallPvr()),
			env.Manager.addTexture("image", image),
			env.Manager.addTexture(core::dimension2d<int>(2, 2), "sized", R8G8B8A8),
		};
		for (const auto& texture : textures)
		{
			ASSERT_TRUE(texture);
			EXPECT_EQ(texture->getUsage(), c.usage) << texture->getName().c_str();
		}
	}
}

TEST(TextureManager, FileNoLoaderRecognisesIsTakenByItsExtension)
{
	TextureEnv env;
	// Without its footer a TGA file is not recognised by content.
	const Bytes file = tga(2, 1, 1, 24, 0x20, {1, 2, 3}, false);
	auto texture = env.load("plain.tga", file);
	ASSERT_TRUE(texture);
	// TGA stores blue first, so the bytes 1, 2, 3 come out as 3, 2, 1 in red, green, blue order.
	EXPECT_EQ(clientBytes(*texture, 3), (Bytes{3, 2, 1}));
	LogCapture log;
	// The same bytes under an extension that names no loader fail, which shows that the name alone
	// decided above.
	EXPECT_FALSE(env.load("plain.bin", file));
	EXPECT_TRUE(log.contains("Could not load texture", ELL_ERROR));
	// Each content question starts where the caller left the file.
	io::IReadFile* read = env.Device.Files->createAndOpenFile("plain.tga");
	// A position other than the start, so that a look at the content which forgets to seek back is
	// noticed.
	read->seek(5);
	EXPECT_NE(env.Manager.getImageLoader(read), nullptr);
	EXPECT_EQ(read->getPos(), 5);
	// The file is held by a bare pointer, so its reference is given back by hand.
	read->drop();
}

TEST(TextureManager, ContextLossDropsOnlyTheDriverCopies)
{
	RecordingTextureEnv env;
	// Loaded as b, then a, while the unbinds are expected as a, then b: the manager goes through
	// its textures by name. "c" was never bound and must not appear.
	auto b = env.load("b.pvr", smallPvr());
	auto a = env.load("a.pvr", smallPvr());
	STextureDesc desc;
	auto unbound = env.Manager.addTexture("c", desc);
	ASSERT_TRUE(a && b && unbound);
	env.Manager.clearDriverSpecificResources();
	EXPECT_EQ(env.Video.Unbinds, (std::vector<std::string>{"a.pvr", "b.pvr"}));
	EXPECT_EQ(clientBytes(*a, 8), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
	const std::size_t binds = env.Video.Binds.size();
	// The unbind marked the data dirty again, so a new bind has to reach the driver and upload the
	// kept client copy.
	a->bind(false);
	EXPECT_EQ(env.Video.Binds.size(), binds + 1);
}

TEST(TextureManager, RefusedHeadersAndDataAreNamedInTheLog)
{
	// DXT5 packs 4 x 4 pixels in 16 bytes, so 8 x 8 pixels need 64 bytes and the 40 given end too
	// early. The PVR beside it has the full 32 bytes for 4 x 4 at two bytes each; it is refused
	// for its header word, which differs from smallPvr's by 0x200.
	SDds shortData;
	shortData.FourCC = "DXT5";
	shortData.Width = shortData.Height = 8;
	expectEachRefused({
		{"twiddled.pvr", pvr(4, 4, 0, 0x213, Bytes(32)), "loading twiddled.pvr: corrupt header"},
		{"short.dds", dds(shortData, Bytes(40)), "loading short.dds: failed to load data"},
	});
}
