// Parameter comparison and copy across materials, as batching merges draws by them.
#include <gtest/gtest.h>

#include <functional>

#include "lumora/video/CLight.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/MaterialParameterMatching.h"
#include "lumora_video/materials/MaterialFixtures.h"

namespace parameter_matching_test
{
using namespace lumora;
using namespace lumora::video;
using core::compareParameter;
using core::copyParameter;

// Holds two materials of one renderer, so a name yields the same ID for both and same() compares
// like with like.
struct ParameterMatchingTest : MaterialFixture
{
	void SetUp() override
	{
		// Each value type under test has a parameter here; "two" and "three" are float arrays of 2
		// and 3 elements, there to differ in their count.
		renderer = build("matching", shader(1,
											{{"cf", ESPT_COLOR, ESPVT_COLORF},
											 {"m", ESPT_CONSTANT, ESPVT_FLOAT4X4},
											 {"f", ESPT_CONSTANT, ESPVT_FLOAT},
											 {"i4", ESPT_CONSTANT, ESPVT_INT4},
											 {"two", ESPT_CONSTANT, ESPVT_FLOAT, 2},
											 {"three", ESPT_CONSTANT, ESPVT_FLOAT, 3}},
											{{"tex", ESPT_TEXTURE, ESPVT_SAMPLER2D, 1, 0},
											 {"c", ESPT_COLOR, ESPVT_COLOR},
											 {"light", ESPT_CONSTANT, ESPVT_LIGHT}}));
		ASSERT_TRUE(renderer);
		a = CMaterial::allocate(renderer);
		b = CMaterial::allocate(renderer);
		ASSERT_TRUE(a && b);
	}
	std::uint16_t id(const char* name) const { return renderer->getParameterID(name); }
	bool same(const char* name) const { return compareParameter(a, id(name), b, id(name)); }
	// The flag is set after the element and independently of it, so a matrix can claim to be the
	// identity while its first element is 2.
	static core::CMatrix4<float> matrix(float first, bool identity)
	{
		core::CMatrix4<float> m;
		m[0] = first;
		m.setIdentityFlag(identity);
		return m;
	}

	boost::intrusive_ptr<CMaterialRenderer> renderer;
	boost::intrusive_ptr<CMaterial> a, b;
};

TEST_F(ParameterMatchingTest, ValuesCompareByTheirValueType)
{
	struct Case
	{
		const char* what;
		std::function<void(CMaterial&, CMaterial&)> set;
		const char* parameter;
		bool equal;
	};
	const Case cases[] = {
		{"colorf 5e-7 apart", [&](CMaterial& x, CMaterial& y) {
			 x.setParameter(id("cf"), 0, SColorf(0.5f, 0.25f, 0.0f, 1.0f));
			 // The spacing of floats just above 0.5 is about 6e-8, so 5e-7 survives the addition
			 // and the two colours really differ by about 8 steps; they must still compare equal,
			 // while 2e-6 in the next case must not.
			 y.setParameter(id("cf"), 0, SColorf(0.5f + 5e-7f, 0.25f, 0.0f, 1.0f));
		 }, "cf", true},
		{"colorf 2e-6 apart", [&](CMaterial& x, CMaterial& y) {
			 x.setParameter(id("cf"), 0, SColorf(0.5f, 0.25f, 0.0f, 1.0f));
			 y.setParameter(id("cf"), 0, SColorf(0.5f, 0.25f + 2e-6f, 0.0f, 1.0f));
		 }, "cf", false},
		{"both identity-flagged", [&](CMaterial& x, CMaterial& y) {
			 // With both flags set the elements do not count: 2 and 3 in the first place still
			 // compare equal.
			 x.setParameter(id("m"), 0, matrix(2.0f, true));
			 y.setParameter(id("m"), 0, matrix(3.0f, true));
		 }, "m", true},
		{"one flagged, floats differ", [&](CMaterial& x, CMaterial& y) {
			 x.setParameter(id("m"), 0, matrix(1.0f, true));
			 // With a flag on one side only, the differing elements 1 and 2 make the pair unequal.
			 y.setParameter(id("m"), 0, matrix(2.0f, false));
		 }, "m", false},
		{"neither flagged, floats equal", [&](CMaterial& x, CMaterial& y) {
			 x.setParameter(id("m"), 0, matrix(2.0f, false));
			 y.setParameter(id("m"), 0, matrix(2.0f, false));
		 }, "m", true},
		{"float 1 and 2", [&](CMaterial& x, CMaterial& y) {
			 x.setParameter(id("f"), 0, 1.0f);
			 y.setParameter(id("f"), 0, 2.0f);
		 }, "f", false},
		{"int4 differing in the fourth", [&](CMaterial& x, CMaterial& y) {
			 x.setParameter(id("i4"), 0, core::vector4d<int>(1, 2, 3, 4));
			 y.setParameter(id("i4"), 0, core::vector4d<int>(1, 2, 3, 5));
		 }, "i4", false},
		{"int4 equal", [&](CMaterial& x, CMaterial& y) {
			 x.setParameter(id("i4"), 0, core::vector4d<int>(1, 2, 3, 4));
			 y.setParameter(id("i4"), 0, core::vector4d<int>(1, 2, 3, 4));
		 }, "i4", true},
		{"packed colours", [&](CMaterial& x, CMaterial& y) {
			 x.setParameter(id("c"), 0, SColor(1, 2, 3, 4));
			 y.setParameter(id("c"), 0, SColor(1, 2, 3, 5));
		 }, "c", false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// gtest has already run SetUp once; running it again gives each case fresh materials, so
		// no value from the case before leaks in. The setters look up their IDs when called and so
		// use the new renderer.
		SetUp();
		c.set(*a, *b);
		EXPECT_EQ(same(c.parameter), c.equal);
	}
}

TEST_F(ParameterMatchingTest, DifferentCountsAreUnequalAndCopyOnlyTheCommonElements)
{
	// The first two elements agree on both sides, so only the count can make the parameters
	// unequal.
	a->setParameter(id("two"), 0, 1.0f);
	a->setParameter(id("two"), 1, 2.0f);
	b->setParameter(id("three"), 0, 1.0f);
	b->setParameter(id("three"), 1, 2.0f);
	b->setParameter(id("three"), 2, 9.0f);
	EXPECT_FALSE(compareParameter(a, id("two"), b, id("three")));
	EXPECT_FALSE(compareParameter(a, id("f"), b, id("c"))) << "different value types";

	a->setParameter(id("two"), 0, 5.0f);
	a->setParameter(id("two"), 1, 6.0f);
	// The result is true although only min(2, 3) = 2 elements are copied, and again below where
	// the types disagree and nothing is, so it does not tell how much was written.
	EXPECT_TRUE(copyParameter(b, id("three"), a, id("two")));
	float v[3] = {};
	for (std::uint32_t i = 0; i < 3; ++i)
		b->getParameter(id("three"), i, v[i]);
	EXPECT_EQ(v[0], 5.0f);
	EXPECT_EQ(v[1], 6.0f);
	EXPECT_EQ(v[2], 9.0f) << "past the source's elements";
	// A copy whose types disagree leaves the destination as it was.
	a->setParameter(id("f"), 0, 7.0f);
	b->setParameter(id("c"), 0, SColor(9, 9, 9, 9));
	EXPECT_TRUE(copyParameter(b, id("c"), a, id("f")));
	SColor kept;
	b->getParameter(id("c"), 0, kept);
	EXPECT_EQ(kept, SColor(9, 9, 9, 9));
}

TEST_F(ParameterMatchingTest, SamplersAndLightsCompareByObject)
{
	// Both textures are built from equal descriptions, so a comparison by description alone would
	// not tell them apart.
	boost::intrusive_ptr<ITexture> t1 = new CNullDriver::CTexture("one", &driver, STextureDesc());
	boost::intrusive_ptr<ITexture> t2 = new CNullDriver::CTexture("two", &driver, STextureDesc());
	EXPECT_TRUE(same("tex")) << "both none";
	a->setParameter(id("tex"), 0, t1);
	EXPECT_FALSE(same("tex"));
	b->setParameter(id("tex"), 0, t1);
	EXPECT_TRUE(same("tex"));
	b->setParameter(id("tex"), 0, t2);
	EXPECT_FALSE(same("tex"));

	boost::intrusive_ptr<CLight> l1 = CLight::allocate(), l2 = CLight::allocate();
	a->setParameter(id("light"), 0, l1);
	b->setParameter(id("light"), 0, l2);
	EXPECT_FALSE(same("light")) << "equal lights, other objects";
	b->setParameter(id("light"), 0, l1);
	EXPECT_TRUE(same("light"));
}

TEST_F(ParameterMatchingTest, CopyingAMaterialsParametersMakesEveryParameterOfItsTechniqueEqual)
{
	boost::intrusive_ptr<ITexture> texture = new CNullDriver::CTexture("t", &driver, STextureDesc());
	boost::intrusive_ptr<CLight> light = CLight::allocate();
	a->setParameter(id("cf"), 0, SColorf(0.1f, 0.2f, 0.3f, 0.4f));
	a->setParameter(id("m"), 0, matrix(4.0f, false));
	a->setParameter(id("f"), 0, 3.0f);
	a->setParameter(id("i4"), 0, core::vector4d<int>(4, 3, 2, 1));
	// Only the last element is set; comparing "three" below also covers the two elements left as
	// allocated.
	a->setParameter(id("three"), 2, 8.0f);
	a->setParameter(id("tex"), 0, texture);
	a->setParameter(id("c"), 0, SColor(10, 20, 30, 40));
	a->setParameter(id("light"), 0, light);
	// Shows that the materials differ before the copy; without it the loop could pass even if
	// nothing were copied.
	ASSERT_FALSE(compareParameter(b, id("light"), a, id("light")));

	core::copyMaterialParameters(b, a);
	std::uint16_t count = 0;
	const std::uint16_t* ids = core::getPassParameterIds(*b, b->getTechnique(), count);
	// An empty list would let the loop pass without comparing anything.
	ASSERT_GT(count, 0u);
	for (std::uint16_t k = 0; k < count; ++k)
	{
		// IDs from the parameter count upwards have no definition in the renderer to look up, so
		// they are skipped.
		if (ids[k] >= renderer->getParameterCount())
			continue;
		EXPECT_TRUE(compareParameter(b, ids[k], a, ids[k])) << renderer->getParameterDef(ids[k]).Name.c_str();
	}
}

} // namespace parameter_matching_test
