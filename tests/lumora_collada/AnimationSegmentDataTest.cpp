#include <gtest/gtest.h>

#include "lumora/collada/CAnimationSegmentData.h"
#include "lumora/collada/COnDemandReader.h"
#include "lumora/collada/SColladaAnimation.h"

namespace segmentdatatest
{
using lumora::collada::CAnimationSegmentData;

// A damaged container can put a resident block anywhere: one that lies in no loaded container is
// never read.
TEST(AnimationSegmentData, AResidentBlockOutsideEveryContainerGivesNoData)
{
	lumora::collada::SAnimationSegment segment{};
	segment.Size = 64;
	segment.Data.Value = 0x6f6f6c62u;
	lumora::collada::COnDemandReader reader(nullptr);
	CAnimationSegmentData* data = new CAnimationSegmentData(nullptr, segment, reader, "damaged.bdae");
	EXPECT_EQ(data->getData(), nullptr);
	EXPECT_EQ(data->getLoadedSize(), 0u);
	data->drop();
}
} // namespace segmentdatatest
