/*
 * Tests null shaders, the manager that registers them by name, and the batch bakers that shaders
 * share by key. Bakers are kept in the global BakerMap, which outlives a single test, so the
 * fixture empties it after each of its tests. The lifetime test does without the fixture, because
 * it checks that dropping a driver removes that driver's bakers by itself.
 */
#include <gtest/gtest.h>

#include "lumora_video/driver/HeadlessDevice.h"
#include "lumora/core/SSharedString.h"
#include "lumora/video/CGenericBaker.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/CNullShaderManager.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
// A null shader with a parameter table of its own, as a shader subclass builds one.
class TableShader : public CNullShader
{
public:
	// Only stage 0 gets parameters, two lights with a texture between them, so a search has
	// something to skip and the secondary stage finds nothing.
	TableShader(IVideoDriver* driver) : CNullShader(9, "table", driver)
	{
		Defs[0].Name = core::SSharedString("lightA");
		Defs[0].Type = ESPT_LIGHT;
		Defs[1].Name = core::SSharedString("texture");
		Defs[1].Type = ESPT_TEXTURE;
		Defs[2].Name = core::SSharedString("lightB");
		Defs[2].Type = ESPT_LIGHT;
		Stages[0].Parameters = Defs;
		Stages[0].Count = 3;
	}
	// The stage refers to this array, which therefore has to live as long as the shader; as a
	// member it does.
	SShaderParameterDef Defs[3];
};

struct ShaderFixture : ::testing::Test
{
	// TearDown runs before the fixture's members are destroyed, so the bakers are released while
	// the driver still exists.
	void TearDown() override { releaseAllBatchBakers(); }
	HeadlessDevice device;
	// Declared after the device it points to, and so destroyed before it.
	CNullDriver driver{&device};
	CNullShaderManager& manager() { return *static_cast<CNullShaderManager*>(driver.getShaderManager()); }
};
} // namespace

TEST_F(ShaderFixture, TheManagerRegistersNullShadersByNameWithTheirIdAsHash)
{
	boost::intrusive_ptr<IShader> a = manager().createShader("a");
	boost::intrusive_ptr<IShader> b = manager().createShader("b");
	ASSERT_TRUE(a && b);
	EXPECT_EQ(a->getId(), 0);
	EXPECT_EQ(b->getId(), 1);
	EXPECT_EQ(b->getHashValue(), 1u);
	EXPECT_EQ(a->getVertexAttributeMask(), 1u) << "position only";
	// Asking again for a registered name returns the same object and uses up no id.
	EXPECT_EQ(manager().createShader("a"), a);

	// Its id is 0, the same as that of "a", so an id identifies a shader only among the registered
	// ones.
	boost::intrusive_ptr<IShader> empty = manager().createEmptyShader("c");
	EXPECT_EQ(empty->getId(), 0);
	EXPECT_EQ(empty->getVertexAttributeMask(), 0u);
	EXPECT_EQ(manager().getShaders().getCount(), 2) << "empty shaders are not registered";

	// With this handle gone the manager holds the last reference to "a", which is what makes it
	// unused. Removing it does not renumber "b".
	a.reset();
	EXPECT_EQ(manager().removeUnusedShaders(), 1) << "only b is still held elsewhere";
	EXPECT_EQ(manager().getShaders().getId("b"), 1);
}

TEST_F(ShaderFixture, ParametersAreFoundByTypeAndByInternedName)
{
	boost::intrusive_ptr<TableShader> shader = new TableShader(&driver);
	const unsigned short first = shader->getParameterID(ESPT_LIGHT, ESS_PRIMARY);
	EXPECT_EQ(first, 0);
	// The last argument is the index to start from, so passing the previous hit plus one walks
	// through all parameters of a type: 0, then 2, then 0xFFFF for none.
	EXPECT_EQ(shader->getParameterID(ESPT_LIGHT, ESS_PRIMARY, static_cast<unsigned short>(first + 1)), 2);
	EXPECT_EQ(shader->getParameterID(ESPT_LIGHT, ESS_PRIMARY, 3), 0xFFFF);
	EXPECT_EQ(shader->getParameterID("texture", ESS_PRIMARY), 1);
	EXPECT_EQ(shader->getParameterID("texture", ESS_SECONDARY), 0xFFFF);
	EXPECT_EQ(shader->getParameterID("neverInternedAnywhere", ESS_PRIMARY), 0xFFFF);
	EXPECT_TRUE(core::SSharedString::find("neverInternedAnywhere").empty()) << "the look-up interned nothing";
}

TEST_F(ShaderFixture, ShadersAskingWithOneKeyShareOneBaker)
{
	boost::intrusive_ptr<IShader> a = manager().createShader("a");
	boost::intrusive_ptr<IShader> b = manager().createShader("b");
	a->initBatchBaker(77);
	b->initBatchBaker(77);
	ASSERT_TRUE(a->getBatchBaker());
	EXPECT_EQ(a->getBatchBaker(), b->getBatchBaker());
	IBatchBaker* shared = a->getBatchBaker().get();
	EXPECT_EQ(shared->getReferenceCount(), 3) << "the registry and both shaders";
	EXPECT_EQ(static_cast<CGenericBaker*>(shared)->getShader(), a.get()) << "made for the first shader";

	// A new key makes the shader let go of its old baker: the count falls from 3 to 2, the
	// registry and "a", and the map now holds an entry for each key.
	b->initBatchBaker(78);
	EXPECT_NE(b->getBatchBaker().get(), shared);
	EXPECT_EQ(shared->getReferenceCount(), 2);
	EXPECT_EQ(BakerMap.size(), 2u);
}

TEST_F(ShaderFixture, RemovedShadersFreeTheirIdForTheNext)
{
	boost::intrusive_ptr<IShader> a = manager().createShader("a");
	const unsigned short id = a->getId();
	// Letting go of the handle does not free the id yet; the manager's removal pass in the next
	// line does.
	a.reset();
	EXPECT_EQ(manager().removeUnusedShaders(), 1);
	EXPECT_EQ(manager().getShaders().getId("a"), 0xFFFF);
	EXPECT_EQ(manager().createShader("z")->getId(), id) << "the freed id is reused";
}

namespace
{
// A null shader that says when it goes.
class WatchedShader : public CNullShader
{
public:
	// The flag lives outside the shader so that it can still be read after the destructor has run;
	// it must outlive the shader.
	WatchedShader(IVideoDriver* driver, bool& gone) : CNullShader(5, "watched", driver), Gone(gone) { Gone = false; }
	~WatchedShader() override { Gone = true; }
	bool& Gone;
};

// One renderer of a single pass of the shader, registered in the driver's manager.
boost::intrusive_ptr<CMaterial> materialOf(IVideoDriver& driver, const boost::intrusive_ptr<const IShader>& shader)
{
	// The calls must nest in this order: renderer, technique, pass, then the ends in reverse. The
	// end call's result is what looks up the finished renderer.
	CMaterialRendererManager& renderers = *driver.getMaterialRendererManager();
	renderers.beginMaterialRenderer("watched", true);
	renderers.beginTechnique("t", true);
	renderers.addRenderPass(shader, detail::renderpass::SRenderState());
	renderers.endTechnique(true, 0);
	return CMaterial::allocate(renderers.getMaterialRenderer(renderers.endMaterialRenderer()));
}

// A missing baker stays null through the cast, so callers can test the result.
const CGenericBaker* bakerOf(const IShader& shader) { return static_cast<const CGenericBaker*>(shader.getBatchBaker().get()); }
} // namespace

TEST(BakerLifetime, ADriversBakersGoWithItAndNoOtherDriverMeetsThem)
{
	HeadlessDevice device;
	bool firstGone = false, secondGone = false, laterGone = false;
	IVideoDriver* first = new CNullDriver(&device);
	IVideoDriver* second = new CNullDriver(&device);
	{
		// Two live drivers' shaders of one key: each driver has a baker of its own.
		const boost::intrusive_ptr<const IShader> a = new WatchedShader(first, firstGone);
		// Both shaders are built with id 5 and so ask with the same key, which would make them
		// share a baker if the key alone decided.
		const boost::intrusive_ptr<const IShader> b = new WatchedShader(second, secondGone);
		ASSERT_TRUE(materialOf(*first, a) && materialOf(*second, b));
		first->prepareBatchBakers();
		second->prepareBatchBakers();
		ASSERT_TRUE(bakerOf(*a) && bakerOf(*b));
		EXPECT_NE(bakerOf(*a), bakerOf(*b));
		EXPECT_EQ(bakerOf(*b)->getShader(), b.get());
		ASSERT_NE(bakerOf(*a)->getBatchRendererId(), 0xFFFF) << "the batch renderer holds the shader";
		ASSERT_NE(bakerOf(*b)->getBatchRendererId(), 0xFFFF);
	}
	first->drop();
	EXPECT_TRUE(firstGone) << "the driver's going breaks the shader, baker and batch renderer cycle";
	// The block above has released the test's own handles, so a flag that is still false shows
	// that objects on the second driver's side keep its shader alive.
	EXPECT_FALSE(secondGone);
	EXPECT_EQ(BakerMap.size(), 1u) << "only the live driver's baker stays";

	// A driver made after one went (perhaps at its address) starts without bakers.
	second->drop();
	EXPECT_TRUE(secondGone);
	EXPECT_TRUE(BakerMap.empty());
	IVideoDriver* later = new CNullDriver(&device);
	{
		const boost::intrusive_ptr<const IShader> c = new WatchedShader(later, laterGone);
		// This asks for a baker directly, without registering a material, so no batch renderer
		// exists and its id stays 0xFFFF. A baker left over under this key would report another
		// shader than c.
		c->initBatchBaker(c->getHashValue());
		ASSERT_TRUE(bakerOf(*c));
		EXPECT_EQ(bakerOf(*c)->getShader(), c.get());
		EXPECT_EQ(bakerOf(*c)->getBatchRendererId(), 0xFFFF);
	}
	later->drop();
	EXPECT_TRUE(laterGone);
	EXPECT_TRUE(BakerMap.empty());
}
