// The statuses of process-buffer requests and what they leave in the streams.
#include "fixtures/LogCapture.h"
#include "lumora/video/CDriverBinding.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
constexpr std::uint32_t kPositions = 1u << EVA_POSITION;

class ProcessBufferTest : public NoGLDriverTest
{
protected:
	boost::intrusive_ptr<CVertexStreams> eight() { return streams(std::vector<STestVertex>(8), 1u << EVA_NORMAL); }
	static const SVertexStream& position(const boost::intrusive_ptr<CVertexStreams>& s)
	{
		return *s->getStream(EVA_POSITION);
	}
	void TearDown() override
	{
		delete Binding;
		NoGLDriverTest::TearDown();
	}
	CDriverBinding* Binding = nullptr;
};
} // namespace

TEST_F(ProcessBufferTest, TwoTemporaryRequestsTakeTwoPoolEntriesThatComeBackOnRelease)
{
	auto a = eight(), b = eight();
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 0, 8, kPositions, a, nullptr, true), EPBS_READY);
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 0, 8, kPositions, b, nullptr, true), EPBS_READY);
	ASSERT_TRUE(position(a).Buffer && position(b).Buffer);
	EXPECT_NE(position(a).Buffer, position(b).Buffer);
	EXPECT_NE(position(a).Buffer->getData(), position(b).Buffer->getData());
	// Skinning writes each frame's positions there.
	std::memset(position(a).Buffer->getData(), 0, 8 * position(a).Stride);
	const std::size_t taken = Driver->getProcessBufferPoolSize();
	Driver->releaseProcessBuffer(EPBT_TEMPORARY, a, 0, kPositions, nullptr);
	Driver->releaseProcessBuffer(EPBT_TEMPORARY, b, 0, kPositions, nullptr);
	EXPECT_EQ(Driver->getProcessBufferPoolSize(), taken + 2);
}

TEST_F(ProcessBufferTest, PersistentRequestsKeepTheirStorageInTheBinding)
{
	auto s = eight();
	ASSERT_EQ(Driver->getProcessBuffer(EPBT_PERSISTENT, 2, 6, kPositions, s, &Binding, true), EPBS_READY);
	ASSERT_NE(Binding, nullptr);
	const void* storage = Binding->Buffer->getData();
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_PERSISTENT, 2, 6, kPositions, s, &Binding, false), EPBS_READY)
		<< "the same range and mask need no allocation";
	EXPECT_EQ(Binding->Buffer->getData(), storage);

	const SVertexStream before = position(s);
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_PERSISTENT, 0, 8, kPositions, s, &Binding, false), EPBS_OTHER_STORAGE);
	EXPECT_EQ(position(s).Buffer, before.Buffer);
	EXPECT_EQ(position(s).Offset, before.Offset);

	auto temporary = eight();
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 0, 8, kPositions, temporary, &Binding, true),
			  EPBS_NOTHING_TO_DO)
		<< "the binding holds a CPU copy";

	const std::uint32_t stride = position(s).Stride, offset = position(s).Offset;
	Driver->releaseProcessBuffer(EPBT_PERSISTENT, s, 2, kPositions, Binding);
	EXPECT_FALSE(position(s).Buffer);
	EXPECT_EQ(position(s).Stride, 0u);
	EXPECT_EQ(position(s).Offset, offset - 2 * stride);
}

TEST_F(ProcessBufferTest, RequestsOutsideTheStreamsAreRefusedWithALogLine)
{
	auto s = eight();
	const SVertexStream before = position(s);
	LogCapture log;
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 6, 2, kPositions, s, nullptr, true), EPBS_NO_STORAGE);
	EXPECT_TRUE(log.contains("the range ends before it begins", ELL_ERROR));
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_TEMPORARY, 0, 8, 1u << EVA_TEXCOORD0, s, nullptr, true), EPBS_NO_STORAGE);
	EXPECT_TRUE(log.contains("an attribute the streams lack", ELL_ERROR));
	EXPECT_EQ(Driver->getProcessBuffer(EPBT_PERSISTENT, 0, 8, kPositions, s, nullptr, true), EPBS_NO_STORAGE);
	EXPECT_EQ(position(s).Buffer, before.Buffer);
}
