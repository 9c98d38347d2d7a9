/*
 * Checks that attribute maps are kept in one slot per pass across a material's techniques, that a
 * slot shares ownership of its map, and that a filled material map differs per pass.
 */
#include <gtest/gtest.h>

#include "lumora/video/CMaterialVertexAttributeMap.h"
#include "lumora_video/materials/MaterialFixtures.h"

using namespace lumora;
using namespace lumora::video;

TEST_F(MaterialFixture, AMaterialMapHoldsOneMapPerPassOfEveryTechnique)
{
	auto s = shader(1, {});
	manager().beginMaterialRenderer("passes", true);
	// One pass and then three make the four slots counted below.
	for (int passes : {1, 3})
	{
		manager().beginTechnique(nullptr, false);
		for (int p = 0; p < passes; ++p)
			manager().addRenderPass(s, {});
		manager().endTechnique(false, 0);
	}
	auto renderer = manager().getMaterialRenderer(manager().endMaterialRenderer());
	ASSERT_TRUE(renderer);

	auto empty = CMaterialVertexAttributeMap::allocate(renderer);
	ASSERT_TRUE(empty);
	EXPECT_EQ(empty->getPassCount(), 4u);
	EXPECT_FALSE(empty->get(1, 2));
	boost::intrusive_ptr<CVertexAttributeMap> map = new CVertexAttributeMap(nullptr);
	empty->set(1, 2, map);
	EXPECT_EQ(empty->get(1, 2), map);
	EXPECT_EQ(map->getReferenceCount(), 2);
	// Technique 1 has passes 0 to 2, so pass 3 is out of range and the count stays at two: the
	// local pointer and slot (1, 2).
	empty->set(1, 3, map);
	EXPECT_EQ(map->getReferenceCount(), 2) << "a pass the renderer lacks is ignored";
	empty.reset();
	EXPECT_EQ(map->getReferenceCount(), 1);

	auto filled = CMaterialVertexAttributeMap::allocate(renderer, nullptr);
	ASSERT_TRUE(filled->get(0, 0) && filled->get(1, 0));
	EXPECT_NE(filled->get(0, 0), filled->get(1, 0)) << "each pass has its own map";
	EXPECT_EQ(0, std::memcmp(filled->get(0, 0)->getTable(), filled->get(1, 2)->getTable(), 24));
	EXPECT_EQ(renderer->getReferenceCount(), 3) << "registry, filled map and this test";
}
