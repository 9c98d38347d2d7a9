/*
 * Tests reading and writing material parameters through the exact setters, the converting setters
 * and the array forms. The fixture builds one renderer whose shader declares parameters of
 * differing value types and sizes, then allocates a material from it. Tests look parameters up by
 * name to get an id, write a value and read it back. They also watch what a write does besides
 * storing: the dirty masks, the records taken from the matrix pool, and the reference counts of
 * textures and lights.
 */
#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/core/Matrix4Pool.h"
#include "lumora/video/CLight.h"
#include "lumora/video/ITexture.h"
#include "lumora_video/materials/MaterialFixtures.h"

namespace material_parameters_test
{

using namespace lumora;
using namespace lumora::video;

namespace
{
STextureDesc desc(E_TEXTURE_TYPE type)
{
	STextureDesc d;
	d.Type = type;
	d.Format = R8G8B8A8;
	d.Width = 4;
	d.Height = 4;
	return d;
}

// A material with one parameter of each kind the conversions care about.
struct ParameterFixture : MaterialFixture
{
	void SetUp() override
	{
		// The number after the value type is the array size, 1 when left out: "m" and "tex" have
		// two elements and "arr" has three. "c" stores a colour as floats and "packed" stores it
		// as bytes, so colour conversion can be tested in both directions.
		renderer = build("values", shader(1, {{"i", ESPT_CONSTANT, ESPVT_INT},
											  {"f", ESPT_CONSTANT, ESPVT_FLOAT},
											  {"c", ESPT_COLOR, ESPVT_COLORF},
											  {"packed", ESPT_COLOR, ESPVT_COLOR},
											  {"v4", ESPT_CONSTANT, ESPVT_FLOAT4},
											  {"m", ESPT_CONSTANT, ESPVT_FLOAT4X4, 2},
											  {"tex", ESPT_TEXTURE, ESPVT_SAMPLER2D, 2, 0},
											  {"arr", ESPT_CONSTANT, ESPVT_FLOAT, 3},
											  {"light", ESPT_CONSTANT, ESPVT_LIGHT}}));
		ASSERT_TRUE(renderer);
		material = CMaterial::allocate(renderer);
		ASSERT_TRUE(material);
	}
	std::uint16_t id(const char* name) const { return renderer->getParameterID(name); }
	// Clears the bit of technique 0 in both masks, which leaves 0xFE. A later change then has a
	// bit to set again.
	void clean() const
	{
		material->clearParametersDirty(0);
		material->updateHashCode(0);
	}
	// True when all eight bits are set in both masks. After clean() bit 0 is missing, so this
	// turns true again once a setter reports a change.
	bool dirty() const { return material->getState().parametersDirtyMask == 0xFF && material->getState().hashDirtyMask == 0xFF; }

	boost::intrusive_ptr<CMaterialRenderer> renderer;
	boost::intrusive_ptr<CMaterial> material;
};
} // namespace

TEST_F(ParameterFixture, ExactSettersWantTheExactValueType)
{
	// The exact setter refuses a float for an int and does not convert it; the Cvt form is the one
	// that converts.
	EXPECT_FALSE(material->setParameter(id("i"), 0, 2.9f));
	EXPECT_TRUE(material->setParameterCvt(id("i"), 0, 2.9f));
	int i = 0;
	ASSERT_TRUE(material->getParameter(id("i"), 0, i));
	EXPECT_EQ(i, 2) << "truncated toward zero";
	// The negative value tells truncation from rounding down: -2.9 becomes -2, where rounding down
	// would give -3.
	EXPECT_TRUE(material->setParameterCvt(id("i"), 0, -2.9f));
	material->getParameter(id("i"), 0, i);
	EXPECT_EQ(i, -2);
	EXPECT_FALSE(material->setParameter(id("f"), 1, 1.0f)) << "index past the array";
	// The renderer has nine parameters, so 99 must be refused before any definition is looked up.
	EXPECT_FALSE(material->setParameter(99, 0, 1.0f)) << "id past the definitions";
	float f = 0;
	EXPECT_FALSE(material->getParameter(id("i"), 0, f));
}

TEST_F(ParameterFixture, ColorBytesConvertToFloatsAndBack)
{
	// Bytes are divided by 255: 204 gives 0.8, 76 about 0.298, 127 about 0.498 and 255 exactly 1.
	ASSERT_TRUE(material->setParameterCvt(id("c"), 0, SColor(204, 76, 127, 255)));
	SColorf c;
	ASSERT_TRUE(material->getParameter(id("c"), 0, c));
	EXPECT_NEAR(c.r, 0.8f, 1e-6);
	EXPECT_NEAR(c.g, 0.298f, 1e-3);
	EXPECT_NEAR(c.b, 0.498f, 1e-3);
	EXPECT_FLOAT_EQ(c.a, 1.0f);

	// Going back, the product is cut off and not rounded: 0.5 * 255 = 127.5 is stored as 127.
	ASSERT_TRUE(material->setParameterCvt(id("packed"), 0, SColorf(1.0f, 0.5f, 0.0f, 1.0f)));
	SColor packed;
	material->getParameter(id("packed"), 0, packed);
	EXPECT_EQ(packed, SColor(255, 127, 0, 255));
	// Out-of-range channels are clamped rather than wrapping into another colour.
	ASSERT_TRUE(material->setParameterCvt(id("packed"), 0, SColorf(1.5f, -0.5f, 0.25f, 2.0f)));
	material->getParameter(id("packed"), 0, packed);
	EXPECT_EQ(packed, SColor(255, 0, 63, 255));
	EXPECT_FALSE(material->setParameterCvt(id("i"), 0, SColor(1, 2, 3, 4))) << "int accepts no colour";
}

TEST_F(ParameterFixture, SettersMarkDirtyOnlyWhenTheValueChanges)
{
	material->setParameter(id("c"), 0, SColorf(0.5f, 0.5f, 0.5f, 0.5f));
	clean();
	// The channels differ by about 0.0000005, which counts as equal. The call still succeeds,
	// since true means accepted and not changed.
	EXPECT_TRUE(material->setParameter(id("c"), 0, SColorf(0.5000005f, 0.4999995f, 0.5f, 0.5f)));
	EXPECT_EQ(material->getState().parametersDirtyMask, 0xFE) << "below the tolerance counts as equal";
	EXPECT_TRUE(material->setParameter(id("c"), 0, SColorf(0.51f, 0.5f, 0.5f, 0.5f)));
	EXPECT_TRUE(dirty());
	clean();
	// The float parameter of the new material is already 0, so storing 0 changes nothing.
	material->setParameter(id("f"), 0, 0.0f);
	EXPECT_FALSE(dirty()) << "an equal float";
	// The matrix was never set and so already reads as identity, but matrix writes are not
	// compared with the old value.
	material->setParameter(id("m"), 0, core::IdentityMatrix);
	EXPECT_TRUE(dirty()) << "matrix stores always count";
}

TEST_F(ParameterFixture, AnIdentityMatrixFreesItsPoolRecord)
{
	memory::Matrix4Pool& pool = memory::Matrix4Pool::getShared();
	core::CMatrix4<float> m;
	// One changed element makes the matrix differ from identity, so the material needs a pool
	// record to hold it.
	m[12] = 5.0f;
	ASSERT_TRUE(material->setParameter(id("m"), 1, m));
	// Read after the record was taken: a clone lowers the count by one, and storing identity later
	// raises it by one.
	const unsigned int freeWithRecord = pool.getFreeCount();
	core::CMatrix4<float> out;
	ASSERT_TRUE(material->getParameter(id("m"), 1, out));
	EXPECT_EQ(out, m);
	EXPECT_FALSE(out.getIdentityFlag());

	boost::intrusive_ptr<CMaterial> copy = material->clone();
	EXPECT_EQ(pool.getFreeCount(), freeWithRecord - 1) << "a copy owns its own record";
	// Returns the clone's record, so the next count reflects the original material alone.
	copy.reset();

	// Identity needs no record, so the old one goes back to the pool and reads produce the
	// identity with its flag set.
	ASSERT_TRUE(material->setParameter(id("m"), 1, core::IdentityMatrix));
	EXPECT_EQ(pool.getFreeCount(), freeWithRecord + 1);
	material->getParameter(id("m"), 1, out);
	EXPECT_TRUE(out.getIdentityFlag());
	EXPECT_EQ(out, core::IdentityMatrix);
}

TEST_F(ParameterFixture, SamplersTakeTexturesOfTheirTypeOrNull)
{
	boost::intrusive_ptr<ITexture> flat = new CNullDriver::CTexture("flat", &driver, desc(ETT_2D));
	boost::intrusive_ptr<ITexture> cube = new CNullDriver::CTexture("cube", &driver, desc(ETT_CUBE_MAP));
	EXPECT_TRUE(material->setParameter(id("tex"), 0, flat));
	// One reference is held by the local pointer and one by the parameter.
	EXPECT_EQ(flat->getReferenceCount(), 2);
	EXPECT_FALSE(material->setParameter(id("tex"), 1, cube));
	EXPECT_EQ(cube->getReferenceCount(), 1);
	EXPECT_FALSE(material->setParameter(id("f"), 0, flat)) << "not a sampler";

	boost::intrusive_ptr<ITexture> got;
	ASSERT_TRUE(material->getParameter(id("tex"), 0, got));
	EXPECT_EQ(got, flat);
	// Drops the reference taken by reading, which would otherwise spoil the count of 1 expected
	// below.
	got.reset();

	const boost::intrusive_ptr<ITexture> pair[2] = {nullptr, cube};
	LogCapture log;
	// The elements are handled one by one: the null clears element 0 and the cube map is refused
	// for element 1. The refusal is logged, yet the call as a whole answers true.
	EXPECT_TRUE(material->setParameterCvt(id("tex"), pair, 0));
	EXPECT_TRUE(log.contains("Material Parameter Error: trying to set parameter tex of type sampler2D from type samplerCUBE",
							 ELL_ERROR))
		<< log.text();
	EXPECT_EQ(flat->getReferenceCount(), 1) << "the null element released the texture";
	EXPECT_EQ(cube->getReferenceCount(), 2) << "the cube map was refused: only the array holds it";
}

TEST_F(ParameterFixture, ArrayConversionsWriteEveryElement)
{
	const float contiguous[3] = {1.5f, 2.5f, 3.5f};
	ASSERT_TRUE(material->setParameterCvt(id("arr"), contiguous, 0));
	float f = 0;
	material->getParameter(id("arr"), 2, f);
	EXPECT_EQ(f, 3.5f);

	const int ints[3] = {4, 5, 6};
	ASSERT_TRUE(material->setParameterCvt(id("arr"), ints, 0)) << "stride 0 is contiguous for any source type";
	material->getParameter(id("arr"), 1, f);
	EXPECT_EQ(f, 5.0f);

	// The values are separated by a padding field. If the stride were ignored, element 2 would be
	// read from strided[1] and give 8 and not 9.
	struct SStrided
	{
		float value;
		int padding;
	} strided[3] = {{7, 0}, {8, 0}, {9, 0}};
	ASSERT_TRUE(material->setParameterCvt(id("arr"), ESPVT_FLOAT, &strided[0].value, sizeof(SStrided)));
	material->getParameter(id("arr"), 2, f);
	EXPECT_EQ(f, 9.0f);
	EXPECT_FALSE(material->setParameterCvt(id("arr"), ESPVT_FLOAT3X3, contiguous, 0)) << "no such source";

	boost::intrusive_ptr<CLight> light = CLight::allocate();
	// The parameter has a single element, so the address of one pointer serves as an array of one.
	// The material then holds a second reference until the parameter is dropped.
	ASSERT_TRUE(material->setParameterCvt(id("light"), &light, 0));
	EXPECT_EQ(light->refCount, 2);
	material->dropParameter(id("light"));
	EXPECT_EQ(light->refCount, 1);
}

TEST_F(ParameterFixture, RendererDefaultsStartNeutral)
{
	// Starts at zero so that a read which does nothing can't pass as the white default.
	SColorf c(0, 0, 0, 0);
	renderer->getParameter(id("c"), 0, c);
	EXPECT_EQ(c.r, 1.0f);
	SColor packed;
	renderer->getParameter(id("packed"), 0, packed);
	EXPECT_EQ(packed, SColor(0xFFFFFFFFu));
	// The default has to be changed before the material is allocated, because it is copied at that
	// moment.
	ASSERT_TRUE(renderer->setParameterCvt(id("c"), 0, SColor(0, 0, 0, 255)));
	boost::intrusive_ptr<CMaterial> fresh = CMaterial::allocate(renderer);
	fresh->getParameter(id("c"), 0, c);
	EXPECT_EQ(c.r, 0.0f) << "new materials copy the renderer's defaults";
}

} // namespace material_parameters_test
