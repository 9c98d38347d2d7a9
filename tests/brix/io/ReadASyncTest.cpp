// Test label: threads

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/FileStream.h>
#include <brix/Fs.h>
#include <brix/ReadASync.h>

#include "core/ThreadRegistry.h"

#include "fixtures/DataTree.h"

namespace ios = brix::ios;

namespace
{

// Every wait of these tests ends by this time, so a read that never completes fails the test.
constexpr int kWaitLimitMs = 10000;

//! A file stream that records the pieces the read thread asks for and can hold the thread in a
//! read until the test opens the gate.
class RecordingStream : public brix::FileStream
{
public:
	using brix::FileStream::FileStream;

	long ReadWithOffset(void* buffer, unsigned long n, unsigned long offset) override
	{
		{
			std::unique_lock<std::mutex> lock(mutex);
			pieces.push_back(n);
			opened.wait_for(lock, std::chrono::milliseconds(kWaitLimitMs), [this] { return !gated; });
		}
		return brix::FileStream::ReadWithOffset(buffer, n, offset);
	}

	void openGate()
	{
		std::lock_guard<std::mutex> lock(mutex);
		gated = false;
		opened.notify_all();
	}

	std::mutex mutex;
	std::condition_variable opened;
	bool gated = false;
	std::vector<unsigned long> pieces;
};

//! What a completion saw; the test waits for WaitAllDone before it looks.
struct Completion
{
	std::atomic<int> calls{0};
	std::atomic<int> result{0};
	brix::Stream* stream = nullptr;
};

void record(int result, brix::Stream& stream, void* user)
{
	Completion* c = static_cast<Completion*>(user);
	c->stream = &stream;
	c->result = result;
	++c->calls;
}

class ReadASyncTest : public ::testing::Test
{
protected:
	ReadASyncTest() { roots.SetDataDir(tree.data.c_str()); }
	// The first read starts the process-wide read thread; it stops with the test that made it,
	// so the thread tests after it find the registry empty (a later read starts it again).
	~ReadASyncTest() override { brix::ThreadRegistry::Get().StopAll(); }

	DataTree tree;
	brix::Fs roots;
};

TEST_F(ReadASyncTest, ReadsIn16KPiecesAndCallsBackOnce)
{
	const std::string bytes = DataTree::pattern(40000);
	tree.writeData("big.bin", bytes);
	RecordingStream s("big.bin", ios::rootData | ios::in);
	ASSERT_TRUE(s.IsOpened());

	std::string buffer(40000, '\0');
	Completion done;
	EXPECT_EQ(1, s.ReadASync(buffer.data(), buffer.size(), 0, record, &done));
	ASSERT_TRUE(brix::WaitAllDone(&s, kWaitLimitMs));

	EXPECT_EQ((std::vector<unsigned long>{16384, 16384, 7232}), s.pieces);
	EXPECT_EQ(1, done.calls.load());
	EXPECT_EQ(40000, done.result.load());
	EXPECT_EQ(&s, done.stream);
	EXPECT_EQ(bytes, buffer);
}

TEST_F(ReadASyncTest, ReadsAtTheOffsetAndFailsPastTheEnd)
{
	tree.writeData("small.bin", "0123456789");
	brix::FileStream s("small.bin", ios::rootData | ios::in);
	char buffer[8] = {};
	Completion atOffset, pastEnd;
	s.ReadASync(buffer, 4, 3, record, &atOffset);
	static char other[8];
	s.ReadASync(other, 8, 6, record, &pastEnd); // only 4 bytes are there: the second piece gives 0
	ASSERT_TRUE(brix::WaitAllDone(&s, kWaitLimitMs));
	EXPECT_EQ(4, atOffset.result.load());
	EXPECT_EQ("3456", std::string(buffer, 4));
	EXPECT_EQ(-1, pastEnd.result.load());
	EXPECT_EQ(0, s.Tell()); // the owner's position never moves
}

TEST_F(ReadASyncTest, WaitAllDoneAnswersAtOnceOrWhenTimeRunsOut)
{
	tree.writeData("g.bin", "abcd");
	RecordingStream held("g.bin", ios::rootData | ios::in);
	brix::FileStream idle("g.bin", ios::rootData | ios::in);
	held.gated = true;
	char buffer[4];
	Completion done;
	held.ReadASync(buffer, 4, 0, record, &done);

	EXPECT_TRUE(brix::WaitAllDone(&idle, 0));
	EXPECT_FALSE(brix::WaitAllDone(&held, 0));
	EXPECT_TRUE(brix::HasQueuedReads(&held));

	held.openGate();
	EXPECT_TRUE(brix::WaitAllDone(&held, kWaitLimitMs));
	EXPECT_EQ(1, done.calls.load());
	EXPECT_EQ(4, done.result.load());
}

//! Closes its own stream from the completion; later requests of that stream fail with -1.
struct SelfClosing
{
	brix::FileStream* stream;
	Completion first;
	Completion second;
	std::atomic<bool> closedOnReadThread{false};
};

void closeOwnStream(int result, brix::Stream& stream, void* user)
{
	SelfClosing* s = static_cast<SelfClosing*>(user);
	s->first.result = result;
	s->closedOnReadThread = brix::IsReadASyncThread();
	stream.Close();
	++s->first.calls;
}

void recordSecond(int result, brix::Stream& stream, void* user)
{
	record(result, stream, &static_cast<SelfClosing*>(user)->second);
}

TEST_F(ReadASyncTest, ACompletionMayCloseItsOwnStream)
{
	tree.writeData("c.bin", DataTree::pattern(100));
	RecordingStream gate("c.bin", ios::rootData | ios::in);
	gate.gated = true;
	char gateBuffer[1];
	Completion gateDone;
	gate.ReadASync(gateBuffer, 1, 0, record, &gateDone); // holds the thread while both are queued

	brix::FileStream s("c.bin", ios::rootData | ios::in);
	SelfClosing state;
	state.stream = &s;
	char a[10], b[10];
	s.ReadASync(a, 10, 0, closeOwnStream, &state);
	s.ReadASync(b, 10, 10, recordSecond, &state);
	gate.openGate();

	ASSERT_TRUE(brix::WaitAllDone(&s, kWaitLimitMs));
	EXPECT_EQ(1, state.first.calls.load());
	EXPECT_EQ(10, state.first.result.load());
	EXPECT_TRUE(state.closedOnReadThread.load());
	EXPECT_EQ(1, state.second.calls.load());
	EXPECT_EQ(-1, state.second.result.load());
	EXPECT_FALSE(s.IsOpened());
}

TEST_F(ReadASyncTest, RequestsFromManyThreadsAreAllServed)
{
	tree.writeData("m.bin", DataTree::pattern(256));
	brix::FileStream s("m.bin", ios::rootData | ios::in);
	const int kThreads = 4, kEach = 25;
	std::vector<Completion> done(kThreads * kEach);
	std::vector<char> buffers(done.size() * 2);
	std::vector<std::thread> threads;
	for (int t = 0; t < kThreads; ++t)
		threads.emplace_back([&, t] {
			for (int i = 0; i < kEach; ++i)
			{
				int k = t * kEach + i;
				s.ReadASync(&buffers[k * 2], 2, unsigned(k), record, &done[k]);
			}
		});
	for (std::thread& t : threads)
		t.join();
	ASSERT_TRUE(brix::WaitAllDone(&s, kWaitLimitMs));
	for (size_t k = 0; k < done.size(); ++k)
	{
		EXPECT_EQ(1, done[k].calls.load());
		EXPECT_EQ(char(k % 251), buffers[k * 2]);
	}
}

} // namespace

// The registry stops every thread at exit; the read thread waits for requests without a time
// limit, so the stop has to wake it, and a read after the stop starts it again.
TEST_F(ReadASyncTest, StopAllEndsTheWaitingReadThreadAndALaterReadStartsItAgain)
{
	tree.writeData("small.bin", DataTree::pattern(100));
	RecordingStream s("small.bin", ios::rootData | ios::in);
	ASSERT_TRUE(s.IsOpened());
	std::string buffer(100, '\0');
	for (int round = 0; round < 2; ++round)
	{
		Completion done;
		EXPECT_EQ(1, s.ReadASync(buffer.data(), buffer.size(), 0, record, &done));
		ASSERT_TRUE(brix::WaitAllDone(&s, kWaitLimitMs)) << "round " << round;
		EXPECT_EQ(100, done.result.load()) << "round " << round;

		std::atomic<bool> stopped{false};
		std::thread stopper([&] {
			brix::ThreadRegistry::Get().StopAll();
			stopped = true;
		});
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitLimitMs);
		while (!stopped && std::chrono::steady_clock::now() < deadline)
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		if (!stopped)
		{
			stopper.detach();
			FAIL() << "the idle read thread never ended (round " << round << ")";
		}
		stopper.join();
	}
}
