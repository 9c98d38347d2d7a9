/*
 * Tests how the resource manager finds, registers, post-processes and unloads container files, and
 * how images and effect files named inside them are opened. Files are written to a temporary
 * directory, fetched through get() or load(), and judged by the registry, the log, standard output
 * and the records themselves. Most tests use a fixture whose counting factory stands in for
 * texture loading and notes each image name it is asked for. The image tests use a bare device
 * instead, so that real textures come out. Pointers from get() carry no reference for the caller,
 * so they are good only while something else holds the file.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/ImageFixtures.h"
#include "fixtures/LogCapture.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CResFile.h"
#include "lumora/collada/CResFilePath.h"
#include "lumora/collada/CAnimationTrackEx.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora_collada/ColladaTestDevice.h"

using namespace lumora;
using namespace lumora::collada;

namespace
{
// One image record means one call to the counting factory per post-processing pass, which lets the
// tests count passes by the number of names.
std::string oneImage(const std::string& fileName)
{
	return writeContainer([&](ContainerWriter&, ColladaWriter& c) { c.addImage({"img", fileName, 0}); });
}

// The directory is declared before the device because the device is built on it. Members go after
// the destructor body, so both the directory and the hook are still there when the device is
// dropped.
struct ResFileManagerTest : ::testing::Test
{
	ResFileManagerTest() : device(new ColladaDevice(dir)) { manager().setResFactory(&hook); }
	~ResFileManagerTest() override { device->drop(); }
	CResFileManager& manager() { return device->manager(); }

	TempDir dir;
	ColladaDevice* device;
	CountingResFactory hook;
};
} // namespace

TEST_F(ResFileManagerTest, SpellingsOfOnePathGiveOneFilePostProcessedOnce)
{
	ASSERT_TRUE(dir.write("sub/a.bdae", oneImage("a.png")));
	CResFile* first = manager().get("sub/a.bdae", true);
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(manager().get("./sub//a.bdae", true), first);
	// Passing false is enough here, since the cleaned-up name matches an entry already in the
	// registry.
	EXPECT_EQ(manager().get("sub/x/../a.bdae", false), first);
	EXPECT_EQ(manager().getRegistry().size(), 1u);
	EXPECT_EQ(hook.Names.size(), 1u) << "post-processed once";
	EXPECT_EQ(first->getReferenceCount(), 1) << "get adds no reference for the caller";
}

TEST_F(ResFileManagerTest, AnUnknownNameWithoutCreateIsNullWithoutAMessage)
{
	LogCapture log;
	// The file-not-found notice goes to standard output and not through the logger, so both have
	// to be watched.
	testing::internal::CaptureStdout();
	EXPECT_EQ(manager().get("nowhere.bdae", false), nullptr);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	EXPECT_EQ(log.count(), 0u) << log.text();
}

TEST_F(ResFileManagerTest, AMissingFilePrintsItsThreeLinesAndRestoresTheAutoUnloadFlag)
{
	testing::internal::CaptureStdout();
	EXPECT_EQ(manager().get("missing.bdae", true), nullptr);
	EXPECT_EQ(testing::internal::GetCapturedStdout(),
			  "- Error - File not found   -\nmissing.bdae\n----------------------------\n");
	EXPECT_TRUE(manager().getAutoUnload());
	// Starting from false as well tells a true restore from code that simply switches the flag on
	// at the end.
	manager().setAutoUnload(false);
	manager().get("missing.bdae", false);
	EXPECT_FALSE(manager().getAutoUnload()) << "restored to what it was, not set";
}

TEST_F(ResFileManagerTest, TheAutoUnloadFlagReadsFalseWhileTheHookRunsAndTheLevelIsErrorsOnly)
{
	LogCapture log(ELL_INFORMATION);
	// The level starts at something other than errors only, so that both the change during the
	// hook and the return afterwards can be seen.
	os::Printer::setLogLevel(ELL_INFORMATION);
	ASSERT_TRUE(dir.write("a.bdae", oneImage("a.png")));
	ASSERT_NE(manager().get("a.bdae", true), nullptr);
	ASSERT_EQ(hook.Levels.size(), 1u);
	EXPECT_FALSE(hook.AutoUnload[0]);
	EXPECT_EQ(hook.Levels[0], ELL_ERROR);
	EXPECT_EQ(os::Printer::getLogLevel(), ELL_INFORMATION);
	EXPECT_TRUE(manager().getAutoUnload());
}

// The answers seen here are 3 for a name that is not registered, 2 for a file kept because someone
// else holds it, 1 for a held file that was forced out of the registry, and 0 for one nobody else
// held.
TEST_F(ResFileManagerTest, UnloadAnswersByWhoElseHoldsTheFile)
{
	ASSERT_TRUE(dir.write("a.bdae", oneImage("a.png")));
	EXPECT_EQ(manager().unload("a.bdae", false), 3);
	{
		CColladaDatabase held("a.bdae", &CColladaDatabase::DefaultFactory);
		ASSERT_NE(held.getResFile(), nullptr);
		EXPECT_EQ(manager().unload("a.bdae", false), 2);
		EXPECT_EQ(manager().getRegistry().size(), 1u);
		// Forcing removes the registry entry only, and this spelling of the name is normalised as
		// in get(). The database still has its reference and can read the root.
		EXPECT_EQ(manager().unload("./a.bdae", true), 1);
		EXPECT_EQ(manager().getRegistry().size(), 0u);
		EXPECT_TRUE(held.getRoot() != nullptr) << "the holder keeps it alive";
	}
	// The forced unload emptied the registry and the holder is gone, so this is a fresh load with
	// no outside reference.
	ASSERT_NE(manager().get("a.bdae", true), nullptr);
	EXPECT_EQ(manager().unload("a.bdae", false), 0);
	EXPECT_EQ(manager().getRegistry().size(), 0u);
}

TEST_F(ResFileManagerTest, AnAsynchronousLoadLoadsNothing)
{
	ASSERT_TRUE(dir.write("a.bdae", oneImage("a.png")));
	// An asynchronous request answers null and leaves the registry as it was. The synchronous call
	// for the same file then succeeds, so the file itself was not the cause.
	EXPECT_EQ(manager().load("a.bdae", true), nullptr);
	EXPECT_TRUE(manager().getRegistry().empty());
	EXPECT_NE(manager().load("a.bdae", false), nullptr);
}

TEST_F(ResFileManagerTest, AContainerWithABaseIsRegisteredButNotPostProcessed)
{
	ASSERT_TRUE(dir.write("based.bdae", writeContainer([](ContainerWriter& w, ColladaWriter& c) {
		// A base other than zero is what keeps the file from being post-processed: the hook sees
		// no image and Processed stays 0.
		w.setBase(0x100);
		c.addImage({"img", "a.png", 0});
	})));
	CResFile* file = manager().get("based.bdae", true);
	ASSERT_NE(file, nullptr);
	EXPECT_EQ(manager().getRegistry().size(), 1u);
	EXPECT_TRUE(hook.Names.empty());
	EXPECT_EQ(file->getRoot()->Processed, 0u);
}

TEST_F(ResFileManagerTest, AFileThatDidNotLoadIsNeverReturnedOrRegistered)
{
	LogCapture log;
	std::string bytes = oneImage("a.png");
	// Breaking the first byte spoils the magic, so the load fails before a single record is read.
	bytes[0] = 'X';
	ASSERT_TRUE(dir.write("bad.bdae", bytes));
	EXPECT_EQ(manager().get("bad.bdae", true), nullptr);
	EXPECT_TRUE(manager().getRegistry().empty());
	EXPECT_TRUE(hook.Names.empty()) << "nothing looked into";
	EXPECT_TRUE(log.contains("bad.bdae", ELL_ERROR)) << log.text();
	CColladaDatabase database("bad.bdae", &CColladaDatabase::DefaultFactory);
	EXPECT_EQ(database.getResFile(), nullptr);
	// A database without a file answers lookups with null, so callers may ask without testing for
	// the file first.
	EXPECT_EQ(database.getNode("x"), nullptr);
}

TEST_F(ResFileManagerTest, AnOtherVersionLogsSevenWarningLinesAndStillLoads)
{
	// This record of missing files is static and shared with the other tests; clearing it keeps
	// the expected line count independent of the order they run in.
	lumora::io::CMissingDataFile::reset();
	LogCapture log;
	ASSERT_TRUE(dir.write("old.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.setVersion("0,0,0,763");
		c.addImage({"img", "a.png", 0});
	})));
	CResFile* file = manager().get("old.bdae", true);
	ASSERT_NE(file, nullptr);
	const char* expected[] = {"- Error - Collada binary version check failed -----", "- Expected versions : 0,0,0,764",
							  "old.bdae", "0,0,0,763", "- The file will be loaded\t\t\t\t\t\t\t -",
							  "- see CColladaDatabase::setVersionCheckBehavior(...) -",
							  "------------------------------------------------------"};
	std::vector<std::string> warnings;
	// Only warnings are collected, so lines of another level cannot shift the positions compared
	// below.
	for (const auto& line : log.lines())
		if (line.level == ELL_WARNING)
			warnings.push_back(line.text);
	// The seven lines of the version check, then the missing-data line of the image, which is on
	// no disk.
	ASSERT_EQ(warnings.size(), 8u) << log.text();
	for (int i = 0; i < 7; ++i)
		EXPECT_EQ(warnings[i], expected[i]);
	EXPECT_EQ(warnings[7], "missing data file: a.png (texture); drawn without it");
	EXPECT_EQ(file->getRoot()->Processed, 1u);
	EXPECT_EQ(hook.Names.size(), 1u);
}

// One container holds the index cases together: in range, -1, equal to the count and beyond it.
// Resolved indexes become 32-bit addresses in place, and the test reads those raw words back at
// the positions finish() returned.
TEST_F(ResFileManagerTest, PostLoadResolvesIndexesAndLeavesThoseOutsideTheirTables)
{
	ContainerWriter container;
	ColladaWriter c(container);
	c.addImage({"i0", "a.png", 0});
	c.addImage({"i1", "b.png", 1});
	// There are two images, so 1 becomes the address of the second, -1 becomes null and 7 stays
	// the number 7.
	c.addEffect({"fx", {{"s", 11, {1, -1, 7}}}});
	// The 2 equals the image count, so it is the first index past the table and stays as stored.
	c.addMaterial({"inTable", 0, "", "", {{"t", 12, {0, -1, 2}}}});
	// There is one effect, at index 0, so effect index 1 is just past the end. Its sampler word is
	// there to show that samplers are skipped when the effect is missing.
	c.addMaterial({"pastTheEnd", 1, "", "", {{"t", 12, {0}}}});
	c.addMaterial({"noFile", -1, "", "#fx", {}});
	ColladaWriter::SMesh mesh;
	c.addGeometry("g0", mesh);
	c.addGeometry("g1", mesh);
	// Of the two geometries, target 1 is found and target 5 is not. The targets are 4 bytes apart,
	// hence the + 4 in the checks below.
	c.addMorph({"morph", "#g0", {1, 5}, {0.5f, 0.25f}});
	ColladaWriter::SNode node;
	node.Uid = "holder";
	node.GeometryUrls = {"#g0"};
	c.addVisualScene("scene", {node});
	// The emitter names a node by uid and must end up with the geometry instance of that node. The
	// second emitter names a node that does not exist.
	c.addMeshEmitter({"emit", "#holder"});
	c.addMeshEmitter({"lost", "#nobody"});
	ColladaWriter::SAnimation animation;
	animation.Id = "anim";
	animation.Target = "holder";
	animation.ChannelType = 2;
	c.addAnimation(animation);
	const ColladaWriter::SWritten written = c.finish();
	ASSERT_TRUE(dir.write("fix.bdae", container.build()));

	CResFile* file = manager().get("fix.bdae", true);
	ASSERT_NE(file, nullptr);
	SCollada* root = file->getRoot();
	auto* images = res::File::table(root->Images);
	auto* materials = res::File::table(root->Materials);
	auto* effects = res::File::table(root->Effects);
	// Record pointers are 32 bits wide, so an address is cut down before comparing. This loses
	// nothing as long as container memory lies in the low 4 GiB.
	const auto address = [](const void* p) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)); };
	EXPECT_EQ(materials[0].Effect, address(&effects[0]));
	EXPECT_EQ(materials[1].Effect, 0u) << "an index equal to the count gives no effect";
	EXPECT_EQ(materials[2].Effect, 0u) << "-1 without an effect file gives no effect";
	// The second image was added with a 1 as its last value, which marks it as animated, so b.png
	// never reaches the factory.
	EXPECT_EQ(hook.Names, std::vector<std::string>{"a.png"}) << "the animated image gets no texture";

	// The sampler words: an image address, null for -1, anything else as stored.
	const auto word = [&](std::uint32_t position) {
		return *reinterpret_cast<const std::uint32_t*>(file->getData().getHeader() + 60 + position);
	};
	EXPECT_EQ(word(written.MaterialSamplerWords[0][0]), address(&images[0]));
	EXPECT_EQ(word(written.MaterialSamplerWords[0][1]), 0u);
	EXPECT_EQ(word(written.MaterialSamplerWords[0][2]), 2u);
	// This 0 is the stored index, not a null. Had the word been resolved, it would hold the
	// address of the first image.
	EXPECT_EQ(word(written.MaterialSamplerWords[1][0]), 0u) << "left alone with a missing effect";
	EXPECT_EQ(word(written.EffectSamplerWords[0][0]), address(&images[1]));
	EXPECT_EQ(word(written.EffectSamplerWords[0][1]), 0u);
	EXPECT_EQ(word(written.EffectSamplerWords[0][2]), 7u);

	auto* geometries = res::File::table(root->Geometries);
	EXPECT_EQ(word(written.MorphTargets[0]), address(&geometries[1]));
	EXPECT_EQ(word(written.MorphTargets[0] + 4), 5u);
	CColladaDatabase database(file, &CColladaDatabase::DefaultFactory);
	SNode* holder = database.getNode("holder");
	ASSERT_NE(holder, nullptr);
	// Both words must hold the same address: the emitter shares the instance record of the node
	// and does not get a copy.
	EXPECT_EQ(word(written.EmitterRecords[0] + 4), res::File::table(holder->Instances)[0].Instance.Value);
	EXPECT_EQ(word(written.EmitterRecords[1] + 4), 0u);

	auto* animations = res::File::table(root->Animations);
	// Track and FilePath in the records are handles, not addresses; the object table of the file
	// turns them into objects, or null where there is none.
	EXPECT_NE(file->getData().getObjects().get(animations[0].Track), nullptr);
	EXPECT_EQ(file->getData().getObjects().get(root->FilePath), nullptr) << "no trailer, no path";
}

TEST_F(ResFileManagerTest, AContainerWithATrailerKeepsItsPathUntilItGoes)
{
	// The trailer is what makes the loader attach a path object. The index test above has none and
	// finds the handle empty.
	ASSERT_TRUE(dir.write("t.bdae", writeContainer([](ContainerWriter& w, ColladaWriter&) { w.setTrailer("trailer!"); })));
	CResFile* file = manager().get("t.bdae", true);
	ASSERT_NE(file, nullptr);
	auto* path = file->getData().getObjects().get(file->getRoot()->FilePath);
	ASSERT_NE(path, nullptr);
	EXPECT_NE(std::string(path->getPath().c_str()).find("t.bdae"), std::string::npos);
	const boost::intrusive_ptr<CResFilePath> kept(path);
	// One reference belongs to the file and one to this pointer, so the count drops to 1 once the
	// file is unloaded.
	EXPECT_EQ(kept->getReferenceCount(), 2);
	EXPECT_EQ(manager().unload("t.bdae", false), 0);
	EXPECT_EQ(kept->getReferenceCount(), 1) << "the file let go of its path holder";
}

TEST_F(ResFileManagerTest, AnExternalEffectFileIsOpenedByNameAndAMissingOneIsLogged)
{
	LogCapture log;
	ASSERT_TRUE(dir.write("fx.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) { c.addEffect({"shared", {}}); })));
	ASSERT_TRUE(dir.write("m.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addMaterial({"there", -1, "fx.bdae", "#shared", {}});
		c.addMaterial({"gone", -1, "nofx.bdae", "#shared", {}});
		c.addMaterial({"outside", -1, "../fx.bdae", "#shared", {}});
	})));
	// The missing nofx.bdae also prints its notice to standard output, which is caught here to
	// keep the test output tidy.
	testing::internal::CaptureStdout();
	CResFile* file = manager().get("m.bdae", true);
	testing::internal::GetCapturedStdout();
	ASSERT_NE(file, nullptr);
	auto* materials = res::File::table(file->getRoot()->Materials);
	// Passing false cannot load anything, so a result shows that post-processing m.bdae opened and
	// registered this file.
	CResFile* effects = manager().get("fx.bdae", false);
	ASSERT_NE(effects, nullptr) << "it stays registered";
	// The table pointer is also the address of its first entry, the effect "shared".
	EXPECT_EQ(materials[0].Effect,
			  static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(res::File::table(effects->getRoot()->Effects))));
	EXPECT_EQ(materials[1].Effect, 0u);
	EXPECT_TRUE(log.contains("File : [nofx.bdae] not found", ELL_ERROR)) << log.text();
	EXPECT_EQ(materials[2].Effect, 0u);
	EXPECT_TRUE(log.contains("\"../fx.bdae\" refused", ELL_ERROR)) << log.text();
}

TEST_F(ResFileManagerTest, AContainerNamingItselfAsItsExternalFileIsRefused)
{
	LogCapture log;
	ASSERT_TRUE(dir.write("self.bdae", writeContainer([](ContainerWriter& w, ColladaWriter&) { w.setExternalName("self.bdae"); })));
	ASSERT_TRUE(dir.write("ping.bdae", writeContainer([](ContainerWriter& w, ColladaWriter&) { w.setExternalName("pong.bdae"); })));
	ASSERT_TRUE(dir.write("pong.bdae", writeContainer([](ContainerWriter& w, ColladaWriter&) { w.setExternalName("ping.bdae"); })));
	// Only the reference to itself is turned down; the container still loads.
	EXPECT_NE(manager().get("self.bdae", true), nullptr);
	EXPECT_TRUE(log.contains("\"self.bdae\" refused as an external file", ELL_ERROR)) << log.text();
	// Cleared so that the next message can only come from the ping and pong pair.
	log.clear();
	// Ping asks for pong, which asks for ping while ping is still loading. The circle is cut at
	// that second ping, so both files end up loaded.
	EXPECT_NE(manager().get("ping.bdae", true), nullptr);
	EXPECT_TRUE(log.contains("\"ping.bdae\" refused as an external file", ELL_ERROR)) << log.text();
	EXPECT_NE(manager().get("pong.bdae", false), nullptr) << "the inner one loaded";
}

TEST(ResFactory, ImagesAreFoundBesideTheContainerThenByBareNameAndNamesLeavingTheDataAreRefused)
{
	TempDir dir;
	const image_fixtures::Bytes png = image_fixtures::png(1, 1, 8, 2, {{1, 2, 3}});
	const std::string pngBytes(png.begin(), png.end());
	ASSERT_TRUE(dir.write("sub/near.png", pngBytes));
	ASSERT_TRUE(dir.write("far.png", pngBytes));
	ASSERT_TRUE(dir.write("sub/c.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addImage({"near", "near.png", 0});
		c.addImage({"far", "far.png", 0});
		// Seen from sub/, this names far.png, which does exist. The missing texture therefore
		// comes from the refusal and not from a failed search.
		c.addImage({"up", "../far.png", 0});
		c.addImage({"root", "/etc/passwd", 0});
	})));
	LogCapture log;
	ColladaDevice* device = new ColladaDevice(dir);
	{
		CResFile* file = device->manager().get("sub/c.bdae", true);
		ASSERT_NE(file, nullptr);
		auto* images = res::File::table(file->getRoot()->Images);
		const res::CObjectTable& objects = file->getData().getObjects();
		EXPECT_NE(objects.get(images[0].Texture), nullptr) << log.text();
		EXPECT_NE(objects.get(images[1].Texture), nullptr) << log.text();
		EXPECT_EQ(objects.get(images[2].Texture), nullptr);
		EXPECT_EQ(objects.get(images[3].Texture), nullptr);
		EXPECT_TRUE(log.contains("\"../far.png\" refused", ELL_ERROR)) << log.text();
		EXPECT_TRUE(log.contains("\"/etc/passwd\" refused", ELL_ERROR)) << log.text();
	}
	device->drop();
}

namespace
{
//! A container file in memory that also holds one embedded file, as a host's packed file may.
class EmbeddingReadFile : public io::CMemoryReadFile
{
public:
	// The base class gets a pointer into the caller's string, which has to outlive this object.
	// The embedded file is moved in and owned here.
	EmbeddingReadFile(std::string& bytes, const char* name, std::string embeddedName, std::string embedded)
		: CMemoryReadFile(bytes.data(), static_cast<int>(bytes.size()), name, false),
		  EmbeddedName(std::move(embeddedName)), Embedded(std::move(embedded))
	{
	}
	// The name must match exactly. On a mismatch size is left untouched, so callers must look at
	// the result first; the returned bytes live as long as this object.
	const void* getEmbeddedFile(const char* name, int* size) const override
	{
		if (name == nullptr || EmbeddedName != name)
			return nullptr;
		*size = static_cast<int>(Embedded.size());
		return Embedded.data();
	}

private:
	std::string EmbeddedName, Embedded;
};
} // namespace

TEST(ResFactory, AnImageFoundNowhereElseIsReadFromTheFileEmbeddedInTheContainersReadFile)
{
	TempDir dir;
	// The picture on disk is 2 by 2 and the embedded one 1 by 1, so the width tells which source
	// was used.
	const image_fixtures::Bytes png = image_fixtures::png(2, 2, 8, 2, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}});
	const std::string onDisk = std::string(png.begin(), png.end());
	ASSERT_TRUE(dir.write("sub/disk.png", onDisk));
	std::string container = writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addImage({"inside", "inside.png", 0});
		c.addImage({"missing", "missing.png", 0});
		c.addImage({"disk", "disk.png", 0});
	});
	const image_fixtures::Bytes small = image_fixtures::png(1, 1, 8, 2, {{9, 9, 9}});
	LogCapture log;
	ColladaDevice* device = new ColladaDevice(dir);
	{
		// No such container exists on disk. The name still matters, because images are searched
		// for, and named, beside it.
		auto* file = new EmbeddingReadFile(container, "sub/e.bdae", "inside.png", std::string(small.begin(), small.end()));
		CResFile* loaded = device->manager().get(file, true, false);
		// The test gives up its reference as soon as get() returns. Images are fetched during that
		// call, so the checks below need nothing more from the read file.
		file->drop();
		ASSERT_NE(loaded, nullptr);
		auto* images = res::File::table(loaded->getRoot()->Images);
		const res::CObjectTable& objects = loaded->getData().getObjects();
		const auto* inside = static_cast<video::ITexture*>(objects.get(images[0].Texture));
		ASSERT_NE(inside, nullptr);
		EXPECT_EQ(inside->getWidth(), 1u) << "the embedded picture, not another";
		EXPECT_NE(std::string(inside->getName().c_str()).find("sub/inside.png"), std::string::npos)
			<< "named beside the container: " << inside->getName().c_str();
		EXPECT_EQ(objects.get(images[1].Texture), nullptr) << "not embedded, not on disk";
		EXPECT_NE(objects.get(images[2].Texture), nullptr) << "a file on disk still comes first" << log.text();
	}
	device->drop();
}

TEST(ResFileNames, OnlyNamesInsideTheDataRootsAreContained)
{
	struct Case
	{
		const char* name;
		bool contained;
	};
	// A name fails when a whole path part is "..", with either slash, or when it starts at a root
	// or drive. Two dots inside a part, as in a..b.png, are fine. The rule looks at the spelling
	// alone, so dir/../a is refused although it would end up inside.
	const Case cases[] = {{"a.png", true},       {"dir/a.png", true},  {"a..b.png", true},  {"..", false},
						  {"../a.png", false},   {"dir/../a", false},  {"dir\\..\\a", false}, {"/abs.png", false},
						  {"\\abs.png", false},  {"C:/a.png", false},  {"", false}};
	for (const Case& c : cases)
		EXPECT_EQ(isContainedFileName(c.name), c.contained) << c.name;
	EXPECT_FALSE(isContainedFileName(nullptr));
}

TEST_F(ResFileManagerTest, AContainerTakesItsExternalSlotWhenHandedOutAndClearsItWhenItGoes)
{
	ASSERT_TRUE(dir.write("based.bdae", writeContainer([](ContainerWriter& w, ColladaWriter&) { w.setBase(0x100); })));
	ASSERT_TRUE(dir.write("other.bdae", writeContainer([](ContainerWriter& w, ColladaWriter&) { w.setBase(0x200); })));
	CResFile* based = manager().get("based.bdae", true);
	CResFile* other = manager().get("other.bdae", true);
	ASSERT_TRUE(based != nullptr && other != nullptr);
	// Both bases are positive and so compete for slot 0; the container handed out last has it.
	EXPECT_EQ(res::File::ExternalFilePtr[0], other->getData().getHeader());
	EXPECT_EQ(manager().get("based.bdae", false), based);
	EXPECT_EQ(res::File::ExternalFilePtr[0], based->getData().getHeader()) << "handed out again, it takes the slot";
	EXPECT_EQ(manager().unload("based.bdae", false), 0);
	// Based had the slot at this moment, so unloading empties it. The other container is still
	// loaded but does not move back in by itself.
	EXPECT_EQ(res::File::ExternalFilePtr[0], nullptr) << "no slot points into a container that is gone";
}
