#include <gtest/gtest.h>

#include <cstring>

#include "CObjectTable.h"
#include "lumora/collada/CResFilePath.h"
#include "lumora/video/ITexture.h"

using namespace lumora;

// In a damaged container two records may overlap, so that one run-time field is both, say, an
// image's texture and a container's path holder: what one stored must not read as the other.
TEST(ObjectTable, AnObjectReadsBackOnlyAsTheTypeItWasStoredAs)
{
	res::CObjectTable objects;
	std::uint32_t shared = 0;
	auto& asPath = reinterpret_cast<res::Ref32<collada::CResFilePath>&>(shared);
	auto& asTexture = reinterpret_cast<res::Ref32<video::ITexture>&>(shared);
	auto* path = new collada::CResFilePath("a.bdae");
	objects.set(asPath, path);
	path->drop();
	EXPECT_EQ(objects.get(asPath), path);
	EXPECT_EQ(objects.get(asTexture), nullptr);

	std::uint32_t copy = shared; // the same index through another field
	EXPECT_EQ(objects.get(reinterpret_cast<res::Ref32<collada::CResFilePath>&>(copy)), nullptr);
	objects.set(asPath, static_cast<collada::CResFilePath*>(nullptr));
	EXPECT_EQ(objects.getCount(), 0u);
}
