#include "tandry/support/TandryTestFolders.h"

#include "TandryManager/client/TRQPaths.h"

TandryTestFolders::TandryTestFolders()
{
	Root.makeDir("bundle");
	Root.makeDir("Documents");
	Folders.SetDataDir((bundle() + "/").c_str());
	Folders.SetHomeDir((documents() + "/").c_str());
	InitMacPathForTRQ();
}

void TandryTestFolders::writeConfig(const std::string& text) const { Root.write("bundle/oconf.bar", text); }

void TandryTestFolders::writeLoopbackConfig(int port) const
{
	writeConfig("VRN:1234\nKynoplayerURL:http://127.0.0.1:" + std::to_string(port) +
				"/kp/api.php\nKYPHPVerNo:2\nGameVer:1.1.5\n");
}
