// Test label: threads
#include <gtest/gtest.h>

#include <string>

#include "tandry/support/TandryStateLoop.h"
#include "tandry/support/TandryStepping.h"

namespace
{

using SaveTransfer = TandryStateLoop;

TEST_F(SaveTransfer, AnUploadSendsTheFilesTextAndSaysSo)
{
	Folders.writeDocument("mysave", "progress=7");
	EXPECT_EQ(6, State->loadSaveFile("MySave"));
	startLoop();
	EXPECT_EQ("f|66|i|1234|u|u9|k|saveFile|d|progress=7|", nextRequestText());
	EXPECT_TRUE(Hub.waitForAlert("UploadDone done"));
}

TEST_F(SaveTransfer, ADownloadStoresTheTextUnderTheLowerCasedName)
{
	State->setUserNumber("4242");
	ASSERT_TRUE(Server.answer(65, "normal", "f|65|r|s|downloaded-7"));
	State->saveSaveFile("MySave");
	startLoop();
	EXPECT_EQ("f|65|i|1234|u|u9|k|saveFile|un|4242|", nextRequestText());
	ASSERT_TRUE(Hub.waitForAlert("Download done"));
	EXPECT_EQ("downloaded-7", Folders.readDocument("mysave"));
}

TEST_F(SaveTransfer, ANameOutsideTheDocumentsFolderStoresNothingAndUploadsNothing)
{
	Folders.writeDocument("../escaped", "outside");
	State->loadSaveFile("../escaped");
	startLoop();
	EXPECT_TRUE(Hub.waitForAlert("No file to upload"));

	TandryLogCapture log;
	State->saveSaveFile("../escaped");
	EXPECT_EQ("f|65|i|1234|u|u9|k|saveFile|", nextRequestText());
	ASSERT_TRUE(stepUntil([] {}, [&] { return log.contains("SaveFile(), Error creating file ../escaped"); }));
	stopLoop();
	EXPECT_EQ("outside", Folders.readDocument("../escaped"));
	for (const std::string& alert : Hub.alerts())
		EXPECT_NE("Download done", alert);
}

TEST_F(SaveTransfer, ServiceAndNetworkFailuresAreShown)
{
	ASSERT_TRUE(Server.answer(65, "normal", "f|65|r|e|64|"));
	State->saveSaveFile("MySave");
	startLoop();
	EXPECT_TRUE(Hub.waitForAlert("No file to download"));
	stopLoop();

	Folders.writeLoopbackConfig(1);   // nothing listens there
	TandryStateTANDRY::SetHub(nullptr);
	State.reset();
	State = std::make_unique<TandryStateTANDRY>();
	TandryStateTANDRY::SetHub(&Hub);
	State->saveSaveFile("MySave");
	startLoop();
	EXPECT_TRUE(Hub.waitForAlert("Download failed")) << "a network error names the request that failed";
}

TEST_F(SaveTransfer, TextTheServiceCannotCarryIsRefusedInsteadOfStoredCutShort)
{
	Folders.writeDocument("bars", "a|k|injected");
	Folders.writeDocument("binary", std::string("ab\0cd", 5));
	startLoop();
	State->loadSaveFile("bars");
	ASSERT_TRUE(Hub.waitForAlert("Upload failed failed"));
	State->loadSaveFile("binary");
	ASSERT_TRUE(stepUntil([] {}, [&] { return Hub.alerts().size() == 2; }));
	EXPECT_EQ("Upload failed failed", Hub.alerts()[1]);
	TandryTestServer::SRequest request;
	EXPECT_FALSE(Server.nextRequest(request, 200)) << "nothing was sent";
}

} // namespace
