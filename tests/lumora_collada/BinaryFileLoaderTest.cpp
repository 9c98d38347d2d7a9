#include <string>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CColladaBinaryFileLoader.h"
#include "lumora/collada/CSceneNode.h"
#include "lumora/io/IReadFile.h"
#include "lumora/collada/CColladaFactory.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/IMeshCache.h"
#include "lumora/scene/SAnimatedMesh.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace binaryfileloadertest
{
using lumora::scene::CSceneManager;
using lumora::scene::ISceneNode;

// Builds the smallest useful container: one scene with one node. The instance refers to the scene
// by "#" and its id, so the two names have to stay the same.
std::string lampContainer()
{
	return writeContainer([](ContainerWriter&, ColladaWriter& c) {
		ColladaWriter::SNode lamp;
		lamp.Uid = "lamp";
		c.addVisualScene("world", {lamp});
		c.addSceneInstance("#world");
	});
}

//! A device over a temporary folder and a scene manager made as the device makes its own, so it
//! starts with the binary collada loader.
struct BinaryFileLoader : ::testing::Test
{
	BinaryFileLoader() : device(new ColladaDevice(dir))
	{
		// The manager borrows the device's driver and file system, so the device has to exist
		// first.
		manager = new CSceneManager(device->getVideoDriver(), device->getFileSystem(), nullptr, nullptr, nullptr);
		device->setSceneManager(manager);
	}
	~BinaryFileLoader() override { device->drop(); }
	ISceneNode* root() { return manager->getRootSceneNode(); }

	TempDir dir;
	ColladaDevice* device;
	CSceneManager* manager;
};

TEST_F(BinaryFileLoader, AnswersForNamesHoldingTheExtensionInLowerCase)
{
	lumora::collada::CColladaBinaryFileLoader loader(nullptr, nullptr);
	// The match is a case-sensitive search for ".bdae" anywhere in the name: "a.bdae.backup"
	// passes, "bdae" fails for want of the dot, and null is refused instead of read.
	const std::pair<const char*, bool> cases[] = {
		{"./rezar.bdae", true}, {"a.bdae.backup", true}, {"./REZAR.BDAE", false}, {"x.Bdae", false},
		{"x.bda", false},       {"bdae", false},          {nullptr, false},
	};
	for (const auto& [name, loadable] : cases)
		EXPECT_EQ(loader.isALoadableFileExtension(name), loadable) << (name != nullptr ? name : "null");
	EXPECT_EQ(loader.createScene(nullptr), nullptr);
}

TEST_F(BinaryFileLoader, GetMeshHangsTheSceneUnderTheRootAndReportsNoFailure)
{
	ASSERT_TRUE(dir.write("lamp.bdae", lampContainer()));
	// With the built-in loader as the only one, whatever appears under the root came from it.
	ASSERT_EQ(manager->getMeshLoaderCount(), 1u);
	LogCapture log;
	EXPECT_FALSE(manager->getMesh("lamp.bdae")) << "a scene, not a mesh";
	ASSERT_EQ(root()->getChildCount(), 1u);
	ISceneNode* scene = root()->getChildren().front();
	EXPECT_EQ(scene->getType(), lumora::collada::ESNT_COLLADA_ROOT);
	EXPECT_NE(scene->getSceneNodeFromUID("lamp"), nullptr);
	EXPECT_EQ(scene->getReferenceCount(), 1) << "the manager's root holds it alone";
	// A null mesh normally means failure, so the log is checked to make sure that the manager did
	// not report one here.
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 0u) << log.text();
	EXPECT_TRUE(log.contains("Loaded scene"));

	EXPECT_FALSE(manager->getMesh("lamp.bdae"));
	EXPECT_EQ(root()->getChildCount(), 2u) << "nothing is cached: each call adds the scene again";
}

TEST_F(BinaryFileLoader, ACapitalisedExtensionGoesThroughTheLowerCasedName)
{
	ASSERT_TRUE(dir.write("Lamp.BDAE", lampContainer()));
	// The loader itself turns down capitals, as the first test shows, so the scene can only arrive
	// if the manager lowers the name before asking.
	EXPECT_FALSE(manager->getMesh("Lamp.BDAE"));
	EXPECT_EQ(root()->getChildCount(), 1u);
}

TEST_F(BinaryFileLoader, AContainerThatCannotBeLoadedAddsNothingAndNamesTheFile)
{
	std::string bytes = lampContainer();
	// Spoiling only the first byte keeps the file present and openable, so the container check
	// refuses it and not the file system.
	bytes[0] = 'X';
	ASSERT_TRUE(dir.write("bad.bdae", bytes));
	LogCapture log;
	EXPECT_FALSE(manager->getMesh("bad.bdae"));
	EXPECT_EQ(root()->getChildCount(), 0u);
	// The container's refusal names its reason; the manager's failure line comes once.
	EXPECT_TRUE(log.contains("Container \"bad.bdae\" refused", lumora::ELL_ERROR)) << log.text();
	// Counted line by line, because contains would also pass if the failure were reported twice.
	int failures = 0;
	for (const LogCapture::SLine& line : log.lines())
		failures += line.text.find("Could not load mesh") != std::string::npos ? 1 : 0;
	EXPECT_EQ(failures, 1) << log.text();
	EXPECT_TRUE(log.contains("unsupported: bad.bdae", lumora::ELL_ERROR));

	// Cleared so that the next check cannot be met by a line about bad.bdae.
	log.clear();
	EXPECT_FALSE(manager->getMesh("missing.bdae"));
	EXPECT_TRUE(log.contains("Could not load mesh, because file could not be opened.", lumora::ELL_ERROR));
}

// Does nothing when animated; it exists so that the test can find it on the scene's root and read
// its reference count.
class IdleAnimator : public lumora::scene::ISceneNodeAnimator
{
public:
	void animateNode(ISceneNode*, std::uint32_t) override {}
	ISceneNodeAnimator* createClone() override { return nullptr; }
};

//! The default factory giving every animated container an animator that does nothing.
class AnimatingFactory : public lumora::collada::CColladaFactory
{
public:
	// The new animator is returned with its first reference. The count of 1 checked later means
	// that the loading code gave that reference up after attaching it.
	lumora::scene::ISceneNodeAnimator* createAnimator(const lumora::collada::CColladaDatabase&,
													  lumora::res::vector<lumora::collada::SAnimationClip>*) override
	{
		++Made;
		return new IdleAnimator();
	}
	int Made = 0;
};

TEST_F(BinaryFileLoader, TheFactorysAnimatorGoesOnTheScenesRoot)
{
	ASSERT_TRUE(dir.write("clock.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		ColladaWriter::SNode hand;
		hand.Uid = "hand";
		c.addVisualScene("world", {hand});
		c.addSceneInstance("#world");
		// The event track is the only timed content here, as the container has no clips or
		// animations.
		c.setEventTrack({1, {5}, {{"tick"}}});
	})));
	AnimatingFactory factory;
	// Added after the built-in loader, so it is asked first. Had the search gone on after its
	// scene, the built-in loader would have added a second child.
	auto* loader = new lumora::collada::CColladaBinaryFileLoader(manager, nullptr, &factory);
	manager->addExternalMeshLoader(loader);
	loader->drop();
	EXPECT_FALSE(manager->getMesh("clock.bdae"));
	ASSERT_EQ(root()->getChildCount(), 1u) << "the newer loader took the file; having added its scene, it ends the search";
	ISceneNode* scene = root()->getChildren().front();
	ASSERT_EQ(scene->getAnimators().size(), 1u);
	EXPECT_EQ(scene->getAnimators()[0]->getReferenceCount(), 1) << "the scene's root holds it alone";
	EXPECT_EQ(factory.Made, 1);
}

//! A loader of ".shape" files that makes an empty mesh and remembers the name it was asked with.
class ShapeLoader : public lumora::scene::IMeshLoader
{
public:
	// Accepts names longer than the six characters of ".shape" that end in it: "box.shape" has 9,
	// so the compare starts at 3. Asked is mutable because this method is const.
	bool isALoadableFileExtension(const char* fileName) const override
	{
		Asked = fileName;
		return Asked.size() > 6 && Asked.compare(Asked.size() - 6, 6, ".shape") == 0;
	}
	boost::intrusive_ptr<lumora::scene::IAnimatedMesh> createMesh(lumora::io::IReadFile*) override
	{
		++Made;
		return new lumora::scene::SAnimatedMesh();
	}
	ISceneNode* createScene(lumora::io::IReadFile*) override { return nullptr; }
	mutable std::string Asked;
	int Made = 0;
};

TEST_F(BinaryFileLoader, LaterLoadersAreAskedFirstAndTheirMeshesAreCachedByLowerCasedName)
{
	ASSERT_TRUE(dir.write("Box.SHAPE", "any"));
	auto* shapes = new ShapeLoader();
	manager->addExternalMeshLoader(shapes);
	shapes->drop();
	ASSERT_EQ(manager->getMeshLoaderCount(), 2u);
	const boost::intrusive_ptr<lumora::scene::IAnimatedMesh> mesh = manager->getMesh("Box.SHAPE");
	ASSERT_TRUE(mesh);
	EXPECT_EQ(shapes->Asked, "box.shape");
	// The second spelling must give the same pointer, and Made staying at 1 shows that no loader
	// ran again.
	EXPECT_EQ(manager->getMesh("box.shape"), mesh) << "the cache answers either spelling";
	EXPECT_EQ(shapes->Made, 1);
	EXPECT_EQ(root()->getChildCount(), 0u);
}

} // namespace binaryfileloadertest
