/*
 * Lays out temporary bundle and documents folders, points the framework and the client at them,
 * and fills them with configurations and pictures for a test.
 */
#include "tandry/support/TandryTestFolders.h"

#include <vector>

#include "TandryManager/client/TRQPaths.h"
#include "host/HostPngWriter.h"

TandryTestFolders::TandryTestFolders()
{
	Root.makeDir("bundle");
	Root.makeDir("Documents");
	Folders.SetDataDir((bundle() + "/").c_str());
	Folders.SetHomeDir((documents() + "/").c_str());
	// Runs last, because the client's paths are derived from the two folders set just above.
	InitMacPathForTRQ();
}

void TandryTestFolders::writeConfig(const std::string& text) const { Root.write("bundle/oconf.bar", text); }

void TandryTestFolders::writeLoopbackConfig(int port) const
{
	writeConfig("VRN:1234\nKynoplayerURL:http://127.0.0.1:" + std::to_string(port) +
				"/kp/api.php\nKYPHPVerNo:2\nGameVer:1.1.5\n");
}

bool TandryTestFolders::writePicture(const std::string& name, int width, int height, bool inDocuments) const
{
	// Four bytes a pixel, all 0x80: a 2 by 3 picture takes 24 bytes. The cast comes first so that
	// the product is computed as size_t.
	const std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0x80);
	return host::WritePng(((inDocuments ? documents() : bundle()) + "/" + name).c_str(), width, height, pixels.data());
}
