/*
 * Tests materials as whole objects: hashing, ordering, equality, technique selection, copying and
 * being set on a driver. Most tests build a small renderer with the shared fixture and allocate
 * materials from it. The hash and the driver's commits both depend on dirty masks that setters
 * raise and that updating or committing lowers. Reference counts are used to show that clones,
 * heap copies and resets take and release their textures.
 */
#include <gtest/gtest.h>

#include "lumora/core/ProcessBuffer.h"
#include "lumora/video/ITexture.h"
#include "lumora_video/materials/MaterialFixtures.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
STextureDesc flatDesc()
{
	STextureDesc d;
	d.Type = ETT_2D;
	d.Format = R8G8B8A8;
	d.Width = 4;
	d.Height = 4;
	return d;
}

// Two textures whose addresses give a known order.
struct OrderedTextures
{
	explicit OrderedTextures(IVideoDriver* driver)
		: a(new CNullDriver::CTexture("a", driver, flatDesc())), b(new CNullDriver::CTexture("b", driver, flatDesc()))
	{
		// std::less gives a consistent order for pointers to unrelated objects, which the plain
		// operator does not promise.
		if (std::less<ITexture*>()(b.get(), a.get()))
			std::swap(a, b);
	}
	boost::intrusive_ptr<ITexture> a; // the lower address
	boost::intrusive_ptr<ITexture> b;
};
} // namespace

TEST_F(MaterialFixture, ANewMaterialIsDirtyAndCarriesTheShaderByte)
{
	auto renderer = build("hashed", shader(0x1234, {{"f", ESPT_CONSTANT, ESPVT_FLOAT}}));
	auto material = CMaterial::allocate(renderer, "m");
	ASSERT_TRUE(material);
	EXPECT_EQ(material->getState().technique, 0);
	EXPECT_EQ(material->getState().parametersDirtyMask, 0xFF);
	EXPECT_EQ(material->getState().hashDirtyMask, 0xFF);
	// No hash has been computed yet, so just the byte made from the shader id 0x1234 is set and
	// the lower 24 bits are zero.
	EXPECT_EQ(material->getHashCode(0), 0x26000000u) << "0x34 ^ 0x12 in the top byte";
	EXPECT_EQ(renderer->getReferenceCount(), 3) << "the registry, the material and this test";

	material->setParameter(0, 0, 3.0f);
	material->updateHashCode(0);
	const std::uint32_t hash = material->getHashCode(0);
	EXPECT_EQ(hash >> 24, 0x26u);
	EXPECT_EQ((hash >> 8) & 0xF, static_cast<std::uint32_t>(EBF_ONE)) << "blend source of a changed pass";
	// Updating technique 0 clears its own bit, and the other seven stay marked.
	EXPECT_EQ(material->getState().hashDirtyMask, 0xFE);
	auto same = material->clone("other");
	same->updateHashCode(0);
	EXPECT_EQ(same->getHashCode(0), hash);
	// Shows that parameter values take part in the hash: same renderer and same state, but 4 where
	// the original has 3.
	same->setParameter(0, 0, 4.0f);
	same->updateHashCode(0);
	EXPECT_NE(same->getHashCode(0), hash);
}

TEST_F(MaterialFixture, TechniquesOfTwoPassesAreNotHashed)
{
	auto s = shader(1, {});
	manager().beginMaterialRenderer("two passes", true);
	manager().beginTechnique("t", true);
	manager().addRenderPass(s, {});
	manager().addRenderPass(s, {});
	manager().endTechnique(true, 0);
	auto material = CMaterial::allocate(manager().getMaterialRenderer(manager().endMaterialRenderer()));
	// Even an explicit update leaves the marker in place, because a technique with two passes gets
	// no hash.
	material->updateHashCode(0);
	EXPECT_EQ(material->getHashCode(0), CMaterial::NotHashed);
}

TEST_F(MaterialFixture, TexturesBoundLaterDecideTheOrderBeforeEarlierValues)
{
	auto renderer = build("ordered", shader(1, {{"value", ESPT_CONSTANT, ESPVT_FLOAT}, {"tex", ESPT_TEXTURE, ESPVT_SAMPLER2D, 1, 0}}));
	OrderedTextures textures(&driver);
	auto first = CMaterial::allocate(renderer);
	auto second = CMaterial::allocate(renderer);
	// Values and textures are set to disagree: the first material has the larger value but the
	// lower texture address. "value" is also declared before "tex", so going by declaration order
	// would look at the value first.
	first->setParameter(0, 0, 2.0f);
	first->setParameter(1, 0, textures.a);
	second->setParameter(0, 0, 1.0f);
	second->setParameter(1, 0, textures.b);
	EXPECT_TRUE(first->compare(0, 1, *second, 0)) << "the lower texture address sorts first";
	EXPECT_FALSE(second->compare(0, 1, *first, 0));
	EXPECT_FALSE(first->areParametersEqual(0, 1, *second, 0));

	// With equal textures the values 2 and 1 have to decide. The check asks that exactly one
	// direction is true, not which of them.
	second->setParameter(1, 0, textures.a);
	EXPECT_NE(second->compare(0, 1, *first, 0), first->compare(0, 1, *second, 0)) << "then the values decide";
	// A material must not sort before itself, as sorting algorithms require of a comparison.
	EXPECT_FALSE(first->compare(0, 1, *first, 0)) << "strict";
}

TEST_F(MaterialFixture, EqualParametersTreatNullMatricesAsIdentity)
{
	auto renderer = build("matrices", shader(1, {{"m", ESPT_CONSTANT, ESPVT_FLOAT4X4}, {"f", ESPT_CONSTANT, ESPVT_FLOAT}}));
	auto a = CMaterial::allocate(renderer);
	// Neither material has its matrix set, so both hold null for it.
	auto b = a->clone();
	EXPECT_TRUE(a->areParametersEqual(0, 1, *b, 0));
	core::CMatrix4<float> identityWithoutFlag;
	// The matrix is still an identity by its elements but no longer marked as one, so the
	// comparison can't rely on the flag or on both sides being null.
	identityWithoutFlag[0] = 1.0f; // clears the flag, keeps the elements
	b->setParameter(0, 0, identityWithoutFlag);
	EXPECT_TRUE(a->areParametersEqual(0, 1, *b, 0)) << "null stands for the identity elements";
	b->setParameter(1, 0, 1.0f);
	EXPECT_FALSE(a->areParametersEqual(0, 1, *b, 0));
}

TEST_F(MaterialFixture, TheDriverTechniqueMapRedirectsTheTechnique)
{
	auto s = shader(1, {});
	manager().beginMaterialRenderer("mapped", true);
	for (const char* name : {"zero", "one"})
	{
		manager().beginTechnique(name, true);
		manager().addRenderPass(s, {});
		manager().endTechnique(false, 0);
	}
	const std::uint16_t id = manager().endMaterialRenderer();
	auto material = CMaterial::allocate(manager().getMaterialRenderer(id));
	material->setTechnique(1);
	material->setTechniqueMapIndex(2);
	EXPECT_EQ(material->getTechnique(), 1) << "no map installed";

	// Map index 2 selects offset 4, and technique 1 then reads table[4 + 1], which is 0. Map index
	// 0 would read table[1] = 1 and could not be told from no redirection.
	const std::int32_t offsets[3] = {0, 2, 4};
	const std::uint8_t table[6] = {0, 1, 1, 0, 1, 0};
	driver.setTechniqueMap(offsets);
	// Both parts are needed, the driver's offsets and the renderer's table. While one is missing,
	// the material's own technique is returned.
	EXPECT_EQ(material->getTechnique(), 1) << "the renderer has no table";
	manager().setTechniqueMapTable(id, table);
	EXPECT_EQ(material->getTechnique(), table[offsets[2] + 1]);
	EXPECT_EQ(material->getTechnique(), 0);
	// The offsets are a local array and the driver outlives this test body, so the map is removed
	// first.
	driver.setTechniqueMap(nullptr);
}

TEST_F(MaterialFixture, ClonesResetsAndHeapCopiesKeepReferencesRight)
{
	auto renderer = build("copies", shader(1, {{"tex", ESPT_TEXTURE, ESPVT_SAMPLER2D, 1, 0}}));
	boost::intrusive_ptr<ITexture> texture = new CNullDriver::CTexture("t", &driver, flatDesc());
	auto original = CMaterial::allocate(renderer, "original");
	original->setParameter(0, 0, texture);
	// The unnamed clone is a temporary that dies with this statement, so it adds nothing to the
	// counts below.
	EXPECT_STREQ(original->clone()->getName().c_str(), "original");
	auto named = original->clone("copy");
	EXPECT_EQ(named->getName(), core::SSharedString("copy"));
	// Held by the local pointer, the original and the named clone.
	EXPECT_EQ(texture->getReferenceCount(), 3);

	CMaterial* heap = original->cloneHeap(nullptr);
	ASSERT_TRUE(heap);
	EXPECT_TRUE(core::isInProcessBufferHeap(heap));
	// A heap copy starts without any counted owner, so it has to be ended with destroyHeap and not
	// by a counting pointer. It does hold its own texture reference until then.
	EXPECT_EQ(heap->getReferenceCount(), 0);
	EXPECT_EQ(texture->getReferenceCount(), 4);
	CMaterial::destroyHeap(heap);
	EXPECT_EQ(texture->getReferenceCount(), 3);

	// Moves the state away from 0 so that the reset has something to put back.
	named->setTechnique(3);
	named->reset();
	EXPECT_EQ(texture->getReferenceCount(), 2) << "reset released the texture";
	EXPECT_EQ(named->getState().technique, 0);
	boost::intrusive_ptr<ITexture> got;
	named->getParameter(0, 0, got);
	EXPECT_FALSE(got);
}

TEST_F(MaterialFixture, SettingAMaterialCommitsOnlyWhatChanged)
{
	// Counts the two commit calls in place of the base driver's work, so the test sees when
	// setMaterial decides to commit.
	struct CountingDriver : ProbeDriver
	{
		using ProbeDriver::ProbeDriver;
		void commitCurrentMaterial() override { ++Commits; }
		void commitMaterialRenderer(CMaterialRenderer*) override { ++RendererCommits; }
		int Commits = 0;
		int RendererCommits = 0;
	} counting(&device, 1);
	CMaterialRendererManager& m = *counting.getMaterialRendererManager();
	m.beginMaterialRenderer("committed", true);
	m.beginTechnique("t", true);
	// The shader is made for the counting driver, since the fixture's shader() would tie it to the
	// fixture's own driver.
	m.addRenderPass(new TestShader(&counting, 1, "s", {{"f", ESPT_CONSTANT, ESPVT_FLOAT}}), {});
	m.endTechnique(true, 0);
	auto material = CMaterial::allocate(m.getMaterialRenderer(m.endMaterialRenderer()));

	// A new material is fully dirty, so the first call commits and clears the bit of technique 0.
	counting.setMaterial(material, 0, nullptr);
	EXPECT_EQ(counting.Commits, 1);
	EXPECT_EQ(material->getState().parametersDirtyMask, 0xFE);
	counting.setMaterial(material, 0, nullptr);
	EXPECT_EQ(counting.Commits, 1);
	EXPECT_EQ(counting.RendererCommits, 1) << "the pass state was never applied by this driver";
	// The stored 0 becomes 1, which raises the mask again and makes the next call commit a second
	// time.
	material->setParameter(0, 0, 1.0f);
	counting.setMaterial(material, 0, nullptr);
	EXPECT_EQ(counting.Commits, 2);
	// This is the last counted reference, so the material is destroyed although it was set on the
	// driver. The driver's plain pointers to it must then be null and not dangling.
	material.reset();
	EXPECT_EQ(counting.getCurrentMaterial(), nullptr) << "a destroyed material is forgotten";
	EXPECT_EQ(counting.getCommittedMaterial(), nullptr);
}
