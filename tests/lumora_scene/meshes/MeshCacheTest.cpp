/*
 * Checks the mesh cache's naming, sorting, sharing and clean-up, then the mesh containers it
 * stores, and last how scene managers use it. Entries stay sorted by name, so an index is a
 * position in that order and can change when a mesh is added, renamed or removed. Adding and
 * searching by name lower-case the text, while renaming stores it as given. The cache holds a
 * reference to each mesh, and those held by nobody else can be cleared out. Generated meshes go
 * through the same names, so asking again returns the entry already there.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/scene/CMesh.h"
#include "lumora/scene/CMeshCache.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/scene/SAnimatedMesh.h"
#include "lumora_scene/meshes/MeshTestSupport.h"

using namespace lumora;
using scene::IAnimatedMesh;
using scene::IMesh;
using AnimatedRef = boost::intrusive_ptr<const IAnimatedMesh>;
using MeshRef = boost::intrusive_ptr<const IMesh>;

namespace
{
const core::aabbox3d<float> kZeroBox(0, 0, 0, 0, 0, 0);

// An animated mesh of one empty frame.
boost::intrusive_ptr<scene::SAnimatedMesh> animated()
{
	boost::intrusive_ptr<scene::SAnimatedMesh> mesh(new scene::SAnimatedMesh(0));
	mesh->addMesh(new scene::CMesh);
	return mesh;
}

// The cache is dropped in the destructor's body, which runs before the members are destroyed, so
// the driver is still alive while the cache goes.
struct SCacheFixture
{
	RecordingDriver driver;
	scene::CMeshCache* cache = new scene::CMeshCache(&driver);
	~SCacheFixture() { cache->drop(); }
};
} // namespace

TEST(MeshCache, NamesAreLowerCasedOnTheWayInAndFoundInEitherSpelling)
{
	SCacheFixture f;
	auto sun = animated(), alpha = animated();
	f.cache->addMesh("sun.bdae", sun);
	f.cache->addMesh("./AlphaTest.bdae", alpha);
	EXPECT_EQ(sun, f.cache->getMeshByFilename("sun.bdae"));
	EXPECT_EQ(alpha, f.cache->getMeshByFilename("./AlphaTest.bdae"));
	EXPECT_EQ(alpha, f.cache->getMeshByFilename("./alphatest.BDAE"));
	// Index 0 although it was added second: '.' sorts before 's'.
	EXPECT_EQ(alpha, f.cache->getMeshByIndex(0));
	EXPECT_STREQ("./alphatest.bdae", f.cache->getMeshFilename(0));
	// The explicit reference type picks the overload for animated meshes. An animated mesh is also
	// a plain mesh, and that overload searches by frame instead.
	EXPECT_STREQ("sun.bdae", f.cache->getMeshFilename(AnimatedRef(sun)));
	EXPECT_FALSE(f.cache->getMeshByFilename("moon.bdae"));
	EXPECT_FALSE(f.cache->getMeshByIndex(2));
	EXPECT_EQ(nullptr, f.cache->getMeshFilename(2));
	EXPECT_TRUE(f.cache->isMeshLoaded("SUN.bdae"));
}

TEST(MeshCache, ARenamedEntryKeepsItsSpellingSoTheLowerCasedSearchMissesIt)
{
	SCacheFixture f;
	auto sun = animated(), alpha = animated();
	f.cache->addMesh("sun.bdae", sun);
	f.cache->addMesh("./AlphaTest.bdae", alpha);
	// Index 0 is alpha, because "./alphatest.bdae" sorts before "sun.bdae".
	ASSERT_TRUE(f.cache->setMeshFilename(0, "ShadowVolume.bdae"));
	EXPECT_STREQ("ShadowVolume.bdae", f.cache->getMeshFilename(AnimatedRef(alpha)));
	EXPECT_EQ(0, f.cache->getMeshIndex(AnimatedRef(alpha))); // 'S' sorts before 's'
	EXPECT_STREQ("ShadowVolume.bdae", f.cache->getMeshFilename(0));
	// The request is lowered to "shadowvolume.bdae", which differs from the stored capitals even
	// though the caller used the same spelling. The entry can still be reached by index or by
	// mesh.
	EXPECT_FALSE(f.cache->getMeshByFilename("ShadowVolume.bdae"));
	EXPECT_EQ(sun, f.cache->getMeshByFilename("sun.bdae"));
	EXPECT_FALSE(f.cache->setMeshFilename(5, "x"));
	EXPECT_FALSE(f.cache->setMeshFilename(AnimatedRef(animated()), "x"));
	// By frame: the entry whose frame 0 is the mesh.
	ASSERT_TRUE(f.cache->setMeshFilename(MeshRef(sun->getMesh(0)), "zz.bdae"));
	// 'S' still sorts before 'z', so the entry renamed by its frame stays at index 1.
	EXPECT_STREQ("zz.bdae", f.cache->getMeshFilename(1));
}

TEST(MeshCache, NamesSortBySignedBytesWithPrefixesFirst)
{
	SCacheFixture f;
	for (const char* name : {"b.bdae", "abc", "ab", "\x80high.bdae", "A.bdae"})
		f.cache->addMesh(name, animated());
	// Byte 0x80 is -128 when signed and comes before the letters. "a.bdae" precedes "ab" because
	// '.' is less than 'b', and "ab" precedes "abc" because it is a prefix of it.
	const char* expected[] = {"\x80high.bdae", "a.bdae", "ab", "abc", "b.bdae"};
	ASSERT_EQ(5u, f.cache->getMeshCount());
	for (std::uint32_t i = 0; i < 5; ++i)
		EXPECT_STREQ(expected[i], f.cache->getMeshFilename(i)) << "entry " << i;
	EXPECT_TRUE(f.cache->getMeshByFilename("\x80HIGH.bdae"));
	// No check for an existing name: a second entry of the same name is kept too.
	f.cache->addMesh("ab", animated());
	EXPECT_EQ(6u, f.cache->getMeshCount());
}

TEST(MeshCache, ClearingUnusedMeshesKeepsHeldOnesAndRemovesNeighbouringUnheldOnes)
{
	SCacheFixture f;
	// These two pointers are the outside references that keep entries a and d. The meshes for b
	// and c are held by the cache alone.
	boost::intrusive_ptr<IAnimatedMesh> heldFirst = animated(), heldLast = animated();
	f.cache->addMesh("a", heldFirst);
	f.cache->addMesh("b", animated());
	f.cache->addMesh("c", animated());
	f.cache->addMesh("d", heldLast);
	// The unheld entries sit next to each other on purpose: a loop that erases b and then steps on
	// would skip c, which has moved into its place.
	f.cache->clearUnusedMeshes();
	ASSERT_EQ(2u, f.cache->getMeshCount());
	EXPECT_EQ(heldFirst, f.cache->getMeshByIndex(0));
	EXPECT_EQ(heldLast, f.cache->getMeshByIndex(1));
}

TEST(MeshCache, RemovalAndIndexByAnimatedMeshOrByItsFrame)
{
	SCacheFixture f;
	auto first = animated(), second = animated();
	f.cache->addMesh("1", first);
	f.cache->addMesh("2", second);
	// Passed as a plain mesh, the argument is compared with the entries' frame 0. A mesh that
	// belongs to no entry gives -1.
	EXPECT_EQ(1, f.cache->getMeshIndex(MeshRef(second->getMesh(0))));
	EXPECT_EQ(-1, f.cache->getMeshIndex(MeshRef(new scene::CMesh)));
	f.cache->removeMesh(MeshRef(first->getMesh(0)));
	// Removing "1" shifts the remaining entry from index 1 to 0, so an index must not be kept
	// across a removal.
	EXPECT_EQ(0, f.cache->getMeshIndex(AnimatedRef(second)));
	f.cache->removeMesh(AnimatedRef(nullptr));
	f.cache->removeMesh(AnimatedRef(second));
	EXPECT_EQ(0u, f.cache->getMeshCount());
}

TEST(MeshCache, GeneratedMeshesAreKeptUnderTheirNameAndTheFirstOneWins)
{
	SCacheFixture f;
	boost::intrusive_ptr<IAnimatedMesh> sphere = f.cache->addSphereMesh(meshtest::kFullMask, "ball", 2.0f, 8, 8);
	ASSERT_TRUE(sphere);
	EXPECT_EQ(0, sphere->getMeshType());
	EXPECT_EQ(1u, sphere->getFrameCount());
	EXPECT_EQ(sphere->getMesh(0)->getBoundingBox(), sphere->getBoundingBox());
	// The lowered name finds the first ball, so the new radius and subdivisions are ignored. The
	// box below still reaches 2, not 5.
	EXPECT_EQ(sphere, f.cache->addSphereMesh(meshtest::kFullMask, "BALL", 5.0f, 16, 16));
	EXPECT_NEAR(2.0f, sphere->getBoundingBox().MaxEdge.Y, 1e-5f);
	// Without a name there is no key to store the mesh under, so nothing is made.
	EXPECT_FALSE(f.cache->addSphereMesh(meshtest::kFullMask, nullptr, 1, 4, 4));

	boost::intrusive_ptr<IAnimatedMesh> arrow =
		f.cache->addArrowMesh(meshtest::kFullMask, "arrow", video::SColor(1), video::SColor(2), 4, 8, 3.0f, 2.0f, 0.1f, 0.3f);
	ASSERT_TRUE(arrow);
	EXPECT_EQ(3.0f, arrow->getBoundingBox().MaxEdge.Y);
	EXPECT_EQ(2u, arrow->getMeshBufferCount());
	EXPECT_TRUE(f.cache->addHillPlaneMesh(1u, "plane", {1, 1}, {2, 2}, nullptr, nullptr, 0, {1, 1}, {1, 1}));

	// Terrains are not generated: only a name already in the cache answers.
	EXPECT_FALSE(f.cache->addTerrainMesh("terrain", nullptr, nullptr, {1, 1}, 1, {17, 17}));
	EXPECT_EQ(sphere, f.cache->addTerrainMesh("ball", nullptr, nullptr, {1, 1}, 1, {17, 17}));
	// Ball, arrow and plane. The repeated, unnamed and terrain requests added no entry.
	EXPECT_EQ(3u, f.cache->getMeshCount());
}

TEST(Meshes, EmptyMeshesHaveTheAllZeroBoxAndForwardNothing)
{
	boost::intrusive_ptr<scene::CMesh> mesh(new scene::CMesh);
	// A new mesh starts with a box of plus and minus one and keeps it until asked to recalculate,
	// even with no buffers.
	EXPECT_EQ(core::aabbox3d<float>(-1, -1, -1, 1, 1, 1), mesh->getBoundingBox());
	mesh->recalculateBoundingBox();
	EXPECT_EQ(kZeroBox, mesh->getBoundingBox());
	// A null buffer is not stored, so the count stays 0. Setting a material on the missing buffer
	// 3 must likewise do nothing.
	mesh->addMeshBuffer(nullptr, nullptr, nullptr);
	EXPECT_EQ(0u, mesh->getMeshBufferCount());
	mesh->setMaterial(3, nullptr, nullptr);

	boost::intrusive_ptr<scene::SAnimatedMesh> frames(new scene::SAnimatedMesh(7));
	frames->recalculateBoundingBox();
	EXPECT_EQ(kZeroBox, frames->getBoundingBox());
	EXPECT_EQ(0u, frames->getMeshBufferCount());
	// With no frame to forward to, the look-ups return null and the count is 0.
	EXPECT_FALSE(frames->getMeshBuffer(0));
	EXPECT_FALSE(frames->getMesh(0));
	EXPECT_EQ(7, frames->getMeshType());
}

TEST(Meshes, BoxesMergeOverBuffersAndFramesAndClonesShareBuffers)
{
	RecordingDriver driver;
	boost::intrusive_ptr<IMesh> small = scene::createCubeMesh(1u, &driver, 2.0f);
	boost::intrusive_ptr<IMesh> large = scene::createCubeMesh(1u, &driver, 4.0f);
	boost::intrusive_ptr<scene::CMesh> both(new scene::CMesh);
	both->addMeshBuffer(small->getMeshBuffer(0), nullptr, nullptr);
	both->addMeshBuffer(large->getMeshBuffer(0), nullptr, nullptr);
	EXPECT_EQ(core::aabbox3d<float>(-1, -1, -1, 1, 1, 1), both->getBoundingBox()) << "the box stays until recalculated";
	// Edges 2 and 4 give half sizes 1 and 2, so the merged box spans plus and minus 2.
	both->recalculateBoundingBox();
	EXPECT_EQ(core::aabbox3d<float>(-2, -2, -2, 2, 2, 2), both->getBoundingBox());

	boost::intrusive_ptr<IMesh> copy = both->clone();
	// The clone points at the same buffers, so a change to a buffer's contents shows in both
	// meshes.
	EXPECT_EQ(both->getMeshBuffer(1), copy->getMeshBuffer(1));
	EXPECT_EQ(both->getBoundingBox(), copy->getBoundingBox());

	boost::intrusive_ptr<scene::SAnimatedMesh> frames(new scene::SAnimatedMesh(0));
	frames->addMesh(small);
	frames->addMesh(large);
	frames->recalculateBoundingBox();
	EXPECT_EQ(core::aabbox3d<float>(-2, -2, -2, 2, 2, 2), frames->getBoundingBox());
	EXPECT_EQ(small->getMeshBuffer(0), frames->getMeshBuffer(0)); // frame 0 answers
	boost::intrusive_ptr<IMesh> framesCopy = frames->clone();
	EXPECT_EQ(frames->getBoundingBox(), framesCopy->getBoundingBox());
	// clone returns a plain mesh pointer, and the cast is valid because the copy is itself an
	// animated mesh with both frames.
	EXPECT_EQ(2u, static_cast<IAnimatedMesh*>(framesCopy.get())->getFrameCount());
}

TEST(SceneManagerMeshes, TheManagerMakesOrHoldsItsCacheAndLooksMeshesUpThere)
{
	RecordingDriver driver;
	LogCapture log;
	{
		scene::CSceneManager* manager = new scene::CSceneManager(&driver, nullptr, nullptr, nullptr, nullptr);
		ASSERT_NE(nullptr, manager->getMeshCache());
		boost::intrusive_ptr<IAnimatedMesh> ball = manager->getMeshCache()->addSphereMesh(1u, "ball.bdae", 1, 4, 4);
		// getMesh goes through the cache's lowered search, so other capitals still find the entry.
		// A name not found gives null and an error in the log, which the capture above has to be
		// in place to see.
		EXPECT_EQ(ball, manager->getMesh("Ball.BDAE"));
		EXPECT_FALSE(manager->getMesh("missing.bdae"));
		EXPECT_TRUE(log.contains("Could not load mesh, because file could not be opened.")) << log.text();
		manager->drop();
	}
	scene::CMeshCache* given = new scene::CMeshCache(&driver);
	scene::CSceneManager* manager = new scene::CSceneManager(&driver, nullptr, nullptr, given, nullptr);
	EXPECT_EQ(given, manager->getMeshCache());
	// One reference belongs to the test and one to the manager.
	EXPECT_EQ(2, given->getReferenceCount());
	// The new manager shares the cache instead of making its own, so a mesh loaded through one can
	// be found through the other.
	scene::CSceneManager* second = manager->createNewSceneManager(false);
	EXPECT_EQ(given, second->getMeshCache());
	second->drop();
	manager->drop();
	// Both managers have given back their references, which leaves the test's own for the final
	// drop.
	EXPECT_EQ(1, given->getReferenceCount());
	given->drop();
}
