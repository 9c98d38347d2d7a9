/*
 * Checks how a light is allocated, cloned, serialized and counted. A light gets its matrix either
 * from the shared matrix pool or from the caller, and the pool's free count, read before and after
 * a release, shows which of the two happened. Cloning and the attribute round trip share one
 * comparison helper that covers the light's values and leaves out its transformation. The tests
 * take their own lights from CLight::allocate and rely on the reference count to destroy them at a
 * known point.
 */
#include <limits>

#include <gtest/gtest.h>

#include "lumora/core/Matrix4Pool.h"
#include "lumora/io/CAttributes.h"
#include "lumora/video/CLight.h"

using namespace lumora;
using namespace lumora::video;

namespace
{

bool sameColor(const SColorf& a, const SColorf& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Compares with exact equality, so a value that is rounded or clamped on the way fails. The
// transformation source and the reference count are left out because they belong to one light and
// are not copied.
void expectSameValues(const CLight& a, const CLight& b)
{
	EXPECT_TRUE(sameColor(a.ambientColor, b.ambientColor));
	EXPECT_TRUE(sameColor(a.diffuseColor, b.diffuseColor));
	EXPECT_TRUE(sameColor(a.specularColor, b.specularColor));
	EXPECT_EQ(a.attenuation, b.attenuation);
	EXPECT_EQ(a.radius, b.radius);
	EXPECT_EQ(a.innerConeAngle, b.innerConeAngle);
	EXPECT_EQ(a.outerConeAngle, b.outerConeAngle);
	EXPECT_EQ(a.falloff, b.falloff);
	EXPECT_EQ(a.type, b.type);
	EXPECT_EQ(a.castShadows, b.castShadows);
}

TEST(Light, OwnTransformationIsAPooledIdentityGivenBackWithTheLight)
{
	memory::Matrix4Pool& pool = memory::Matrix4Pool::getShared();
	boost::intrusive_ptr<CLight> light = CLight::allocate();
	ASSERT_TRUE(light);
	// Read while the light already holds its matrix, so giving that matrix back must raise the
	// count by exactly one.
	const unsigned int freeWhileAlive = pool.getFreeCount();
	EXPECT_EQ(light->refCount, 1);
	EXPECT_FALSE(light->transformationSource.external);
	ASSERT_NE(light->transformationSource.matrix, nullptr);
	EXPECT_TRUE(pool.owns(light->transformationSource.matrix));
	EXPECT_EQ(*light->transformationSource.matrix, core::IdentityMatrix);
	EXPECT_TRUE(light->transformationSource.matrix->getIdentityFlag());

	// The defaults.
	EXPECT_TRUE(sameColor(light->ambientColor, SColorf(0, 0, 0, 1)));
	EXPECT_TRUE(sameColor(light->diffuseColor, SColorf(1, 1, 1, 1)));
	EXPECT_EQ(light->attenuation, core::vector3d<float>(1, 0, 0));
	EXPECT_EQ(light->radius, std::numeric_limits<float>::max());
	EXPECT_EQ(light->outerConeAngle, 45);
	EXPECT_EQ(light->falloff, 2);
	EXPECT_EQ(light->type, ELT_POINT);
	EXPECT_TRUE(light->castShadows);

	// The count was 1, so this destroys the light and its matrix returns to the pool.
	light.reset();
	EXPECT_EQ(pool.getFreeCount(), freeWhileAlive + 1);
}

TEST(Light, ExternalTransformationIsHandedToTheCaller)
{
	memory::Matrix4Pool& pool = memory::Matrix4Pool::getShared();
	core::CMatrix4<float> nodeTransform;
	STransformationSource* source = nullptr;
	// Passing the address of a source pointer selects the external mode: the light takes no pooled
	// matrix, and the pointer comes back aimed at the light's own source for the caller to fill
	// in.
	boost::intrusive_ptr<CLight> light = CLight::allocate(&source);
	ASSERT_TRUE(light);
	EXPECT_EQ(source, &light->transformationSource);
	EXPECT_TRUE(light->transformationSource.external);
	EXPECT_EQ(light->transformationSource.matrix, nullptr);
	source->matrix = &nodeTransform;
	// Read after the light was allocated and just before it is released, so the release alone
	// could change it.
	const unsigned int freeBefore = pool.getFreeCount();
	light.reset(); // must not hand the node's matrix to the pool
	EXPECT_EQ(pool.getFreeCount(), freeBefore);
}

TEST(Light, ACloneCopiesValuesButNotTheTransformation)
{
	boost::intrusive_ptr<CLight> light = CLight::allocate();
	light->type = ELT_SPOT;
	light->diffuseColor = SColorf(0.5f, 0.25f, 0.125f, 1);
	light->radius = 12;
	light->innerConeAngle = 10;
	light->castShadows = false;
	// A translation makes the source matrix differ from identity. Without it, a clone that wrongly
	// copied the matrix would still pass the identity check below.
	light->transformationSource.matrix->setTranslation(core::vector3d<float>(1, 2, 3));

	boost::intrusive_ptr<CLight> copy = light->clone();
	ASSERT_TRUE(copy);
	expectSameValues(*light, *copy);
	EXPECT_NE(copy->transformationSource.matrix, light->transformationSource.matrix);
	EXPECT_EQ(*copy->transformationSource.matrix, core::IdentityMatrix);

	STransformationSource* source = nullptr;
	// The clone chooses its mode by its own argument: the original has a pooled matrix, yet this
	// copy starts external with a null one.
	boost::intrusive_ptr<CLight> external = light->clone(&source);
	EXPECT_EQ(source, &external->transformationSource);
	EXPECT_EQ(external->transformationSource.matrix, nullptr);
}

TEST(Light, AttributesRoundTripEveryValueButTheTransformation)
{
	boost::intrusive_ptr<CLight> light = CLight::allocate();
	boost::intrusive_ptr<CLight> read = CLight::allocate();
	// Remembered so that each round can show that reading attributes leaves the light's matrix
	// pointer alone.
	core::CMatrix4<float>* readMatrix = read->transformationSource.matrix;

	struct Case
	{
		const char* name;
		// A plain function pointer is enough because the lambdas in the table capture nothing.
		void (*change)(CLight&);
	};
	// The changes add up, since the same light is used throughout. The third case alters the type
	// alone and still carries radius 100, falloff 8 and the colours of the second.
	const Case cases[] = {
		{"defaults", [](CLight&) {}},
		{"a directional light without shadows",
		 [](CLight& l) {
			 l.type = ELT_DIRECTIONAL;
			 l.castShadows = false;
			 l.ambientColor = SColorf(0.1f, 0.2f, 0.3f, 0.4f);
			 // A channel above 1 has to come back as 2, so the round trip must not clamp colours.
			 l.specularColor = SColorf(2, 0, 0, 1);
			 l.attenuation = core::vector3d<float>(0.5f, 0.25f, 0.125f);
			 l.radius = 100;
			 l.innerConeAngle = 5;
			 l.outerConeAngle = 30;
			 l.falloff = 8;
		 }},
		{"an ambient light", [](CLight& l) { l.type = ELT_AMBIENT; }},
	};
	for (const Case& c : cases)
	{
		c.change(*light);
		io::CAttributes* bag = new io::CAttributes();
		light->serializeAttributes(bag, nullptr);
		// The order of the attributes is checked as well as their names, so adding or moving one
		// in the light means changing this list and the count of 10.
		const char* order[] = {"Type",        "AmbientColor",   "DiffuseColor",   "SpecularColor", "Attenuation",
		                       "Radius",      "InnerConeAngle", "OuterConeAngle", "Falloff",       "CastShadows"};
		ASSERT_EQ(bag->getAttributeCount(), 10) << c.name;
		for (int i = 0; i < 10; ++i)
			EXPECT_STREQ(bag->getAttributeName(i), order[i]) << c.name;
		EXPECT_EQ(bag->getAttributeType("Type"), io::EAT_ENUM);
		// The null pointer is never read: its type picks the overload that returns the names of
		// the light types, which are then indexed by the enum value.
		EXPECT_STREQ(bag->getEnum("Type"), getStringsInternal(static_cast<E_LIGHT_TYPE*>(nullptr))[light->type]);

		// The reading light is kept between rounds and still holds the previous case's values, so
		// an attribute that is skipped shows up as a stale value.
		read->deserializeAttributes(bag, nullptr);
		expectSameValues(*light, *read);
		EXPECT_EQ(read->transformationSource.matrix, readMatrix) << c.name;
		bag->drop();
	}
}

TEST(Light, AnUnknownTypeLiteralKeepsTheType)
{
	boost::intrusive_ptr<CLight> light = CLight::allocate();
	// Spot is not the default type, so falling back to the default point light would be noticed.
	light->type = ELT_SPOT;
	io::CAttributes* bag = new io::CAttributes();
	// "Laser" matches none of the type names, so there is nothing to map it to and the light keeps
	// what it had.
	bag->addEnum("Type", "Laser", getStringsInternal(static_cast<E_LIGHT_TYPE*>(nullptr)));
	light->deserializeAttributes(bag, nullptr);
	EXPECT_EQ(light->type, ELT_SPOT);
	bag->drop();
}

TEST(Light, ConstReferencesCountLikeOthers)
{
	boost::intrusive_ptr<CLight> light = CLight::allocate();
	{
		// Converting to a pointer to const adds a reference, and leaving the inner scope takes it
		// back: 1, 2, then 1 again.
		boost::intrusive_ptr<const CLight> reader = light;
		EXPECT_EQ(light->refCount, 2);
	}
	EXPECT_EQ(light->refCount, 1);
}

} // namespace
