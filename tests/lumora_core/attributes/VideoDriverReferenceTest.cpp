/*
 * Checks that a driver reference is released through the hook that was current when it was taken,
 * even if the hooks are swapped in between. The fixture saves the hooks and restores them after
 * each test.
 */
#include <gtest/gtest.h>

#include "fixtures/RecordingDriver.h"
#include "lumora/io/AttributeVideoHooks.h"
#include "lumora/io/CVideoDriverReference.h"

using namespace lumora;
using namespace lumora::io;

namespace
{

// Counts releases that wrongly go to the replacement hook.
int gOtherDrops = 0;

class VideoDriverReference : public ::testing::Test
{
protected:
	void SetUp() override { Previous = getAttributeVideoHooks(); }
	void TearDown() override { setAttributeVideoHooks(Previous); }

	RecordingDriver Driver; // made first, so its library's hooks are in place
	SAttributeVideoHooks Previous;
};

} // namespace

TEST_F(VideoDriverReference, ReleaseIsTheOneInPlaceWhenTaken)
{
	const int before = Driver.getReferenceCount();
	{
		CVideoDriverReference held(&Driver);
		EXPECT_EQ(held.get(), &Driver);
		EXPECT_EQ(Driver.getReferenceCount(), before + 1);
		SAttributeVideoHooks other = Previous;
		other.dropDriver = [](video::IVideoDriver*) { ++gOtherDrops; };
		// The swap happens while the reference is held, so the end of this scope shows which hook
		// is used.
		setAttributeVideoHooks(other);
	}
	EXPECT_EQ(Driver.getReferenceCount(), before);
	EXPECT_EQ(gOtherDrops, 0);

	setAttributeVideoHooks(SAttributeVideoHooks{});
	{
		CVideoDriverReference uncounted(&Driver); // taken without hooks: given back without them
		// If the release looked up the current hooks, it would now drop a reference that was never
		// taken, leaving the count one too low.
		setAttributeVideoHooks(Previous);
	}
	EXPECT_EQ(Driver.getReferenceCount(), before);
}
