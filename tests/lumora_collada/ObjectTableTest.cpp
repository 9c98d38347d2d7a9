// The container's table of run-time objects: a field answers only with what was stored through it.
#include <gtest/gtest.h>

#include <cstdint>

#include "CObjectTable.h"
#include "lumora/core/IObject.h"

using lumora::res::CObjectTable;
using lumora::res::Ref32;

namespace
{
struct CTrackLike : lumora::IObject
{
};
struct CTextureLike : lumora::IObject
{
};
} // namespace

TEST(ObjectTable, AFieldReadsOnlyAsTheTypeItWasStoredAs)
{
	// A damaged container can lay a texture field of one record over a track field of another.
	alignas(4) std::uint32_t word = 0;
	auto& asTrack = *reinterpret_cast<Ref32<CTrackLike>*>(&word);
	auto& asTexture = *reinterpret_cast<Ref32<CTextureLike>*>(&word);
	CObjectTable table;
	CTrackLike* track = new CTrackLike;
	table.set(asTrack, track);
	track->drop(); // the table holds it now
	EXPECT_EQ(table.get(asTrack), track);
	EXPECT_EQ(table.get(asTexture), nullptr);
	// Storing through the other type replaces the entry, and the first type no longer reads it.
	CTextureLike* texture = new CTextureLike;
	table.set(asTexture, texture);
	texture->drop();
	EXPECT_EQ(table.get(asTexture), texture);
	EXPECT_EQ(table.get(asTrack), nullptr);
	EXPECT_EQ(table.getCount(), 1u);
	// A copy of the field elsewhere reads as none.
	alignas(4) std::uint32_t copy = word;
	EXPECT_EQ(table.get(*reinterpret_cast<Ref32<CTextureLike>*>(&copy)), nullptr);
}
