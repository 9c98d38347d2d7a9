/*
 * Plays a repeating cycle of five request kinds on ten characters and compares the tracked heap
 * before and after, so that growth during requests or frames fails the test.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "AnimatorTreeTestSupport.h"
#include "memory/TrackedAllocator.h"

namespace animatortreetest
{

//! One step of a character's play: a request of every kind the trees take, with the blends and
//! the synchronised pair, then frames.
void step(Figure& f, int n)
{
	static const AnimationRequest kUpper = request(4, ED_UPPER, 4);
	static const AnimationRequest kAim = request(2, ED_DIRECTIONAL_UP, 1);
	switch (n % 5)
	{
	case 0:
		f.tree.play(false, request(1, ED_PRIMARY, 83), 125, nullptr, 1);
		break;
	case 1:
		f.tree.play(false, request(1, ED_KEEPS_UPPER, 3), 0, &kUpper, 2);
		break;
	case 2:
		f.tree.play(true, request(5, ED_KEEPS_UPPER, 5), 250, &kAim, 8);
		f.tree.blendEightWay(2, 0.3f, 0.8f);
		break;
	case 3:
		f.tree.play(false, request(3, ED_DIRECTIONAL, 2), 60, nullptr, 4);
		f.tree.blendFourWay(2, -0.4f, 0.2f);
		break;
	default:
		f.tree.play(false, request(6, ED_ONCE, 106, false), 0, nullptr, 1);
		f.tree.blendBySpeed(2, 100.0f, -1.0f);
		break;
	}
	// Ids 3 and 4 form a synchronised pair, so the step that plays an upper clip in step with its
	// base must pass 3 as the base id here.
	f.frame(16, n % 5 == 1 ? 3 : 83, 4);
}

TEST(AnimatorTreeAllocation, RequestsAndFramesOfTenCharactersAllocateNothingAfterWarmUp)
{
	TreeWorld world(true);
	std::vector<std::unique_ptr<Figure>> figures;
	for (int i = 0; i < 10; ++i)
		figures.push_back(std::make_unique<Figure>(world));
	// Fifty steps take each figure ten times through the five request kinds, so buffers that grow
	// on first use have their size before the first reading.
	for (int n = 0; n < 50; ++n)
		for (auto& f : figures)
			step(*f, n);

	SMemStats before, after;
	MemGetStats(&before);
	for (int n = 0; n < 100; ++n)
		for (auto& f : figures)
		{
			step(*f, n);
			f->frame(16);
		}
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks);
	EXPECT_EQ(after.liveBytes, before.liveBytes) << "a block allocated and freed would move the bytes";
}

} // namespace animatortreetest
