// Test label: threads
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "tandry/support/TandryStateLoop.h"
#include "tandry/support/TandryStepping.h"

namespace
{

using WorkerLoop = TandryStateLoop;

TEST_F(WorkerLoop, EachOpeningRunsALoopThatEndsOnTheQuitFlag)
{
	startLoop();
	ASSERT_TRUE(stepUntil([] {}, [] { return TandryStateTANDRY::m_frameCount.load() > 0; }));
	stopLoop();
	const int passes = TandryStateTANDRY::m_frameCount.load();

	State->SetTrophyJob();   // queued while no loop runs
	startLoop();
	EXPECT_EQ("f|86|i|1234|u|u9|", nextRequestText());
	stopLoop();
	EXPECT_GT(TandryStateTANDRY::m_frameCount.load(), passes);
}

TEST_F(WorkerLoop, ASecondLoopWhileOneRunsReturnsAtOnce)
{
	startLoop();
	ASSERT_TRUE(stepUntil([] {}, [] { return TandryStateTANDRY::m_frameCount.load() > 0; }));
	std::atomic<bool> returned{false};
	std::thread second([&] {
		State->Update();
		returned = true;
	});
	const bool quick = stepUntil([] {}, [&] { return returned.load(); });
	if (!quick)
		State->SetQuit(true);
	second.join();
	EXPECT_TRUE(quick);
	State->SetTrophyJob();
	EXPECT_EQ("f|86|i|1234|u|u9|", nextRequestText()) << "the first loop goes on";
}

TEST_F(WorkerLoop, TheAvatarGoesOutAsAQuoteAndBase64ThenThePageReloads)
{
	Hub.setAvatar("\x89PNG");
	startLoop();
	State->SetAvatarJob();
	EXPECT_EQ("f|71|i|1234|u|u9|d|\"iVBORw==|", nextRequestText());
	EXPECT_TRUE(Hub.waitForReload());
	EXPECT_EQ(4, iPicLengthLive);
}

TEST_F(WorkerLoop, JobsQueuedTogetherWaitForEachOtherInsteadOfReplacingEachOther)
{
	Folders.writeDocument("mysave", "progress=7");
	State->SetTrophyJob();
	State->loadSaveFile("mysave");
	startLoop();
	EXPECT_EQ("f|86|i|1234|u|u9|", nextRequestText());
	EXPECT_EQ("f|66|i|1234|u|u9|k|saveFile|d|progress=7|", nextRequestText());
	EXPECT_TRUE(Hub.waitForAlert("UploadDone done"));
}

TEST_F(WorkerLoop, AnAnswerThatRenewsTheComponentKeepsTheUser)
{
	ASSERT_TRUE(Server.answer(86, "normal", "f|1|r|s|"));
	startLoop();
	State->SetTrophyJob();
	EXPECT_EQ("f|86|i|1234|u|u9|", nextRequestText());
	State->SetTrophyJob();
	EXPECT_EQ("f|86|i|1234|u|u9|", nextRequestText()) << "the new component is configured and knows the user";
}

} // namespace
