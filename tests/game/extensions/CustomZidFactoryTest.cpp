// The game's engine factory: it is the installed one, and a device made through the framework runs
// the game's file system (variants included) and the game's scene manager.
#include <gtest/gtest.h>

#include <string>

#include <brix/App.h>
#include <brix/Fs.h>

#include "Game/LumoraExtensions/CCustomFileSystem.h"
#include "Game/LumoraExtensions/CCustomSceneManager.h"
#include "Game/LumoraExtensions/CCustomZidFactory.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "fixtures/DataTree.h"
#include "lumora/CBrixDevice.h"
#include "lumora/io/IReadFile.h"

namespace customzidfactorytest
{

TEST(CustomZidFactory, ADeviceMadeByTheGameRunsTheGamesFileSystemAndSceneManager)
{
	// Stops the test at once if another factory is installed, since the device made below would
	// then say nothing about this one.
	ASSERT_EQ(lumora::CZidFactory::getInstance(), &CCustomZidFactory::instance);

	DataTree tree;
	ASSERT_TRUE(tree.writeData("car_a.pvr", "plain"));
	// The two files differ in content, so both the name and the bytes read back later tell which
	// one was opened.
	ASSERT_TRUE(tree.writeData("car_a_hi.pvr", "high"));
	gPerformanceProfile = PerformanceProfile{};
	// With this flag on, the request for car_a.pvr below is answered by car_a_hi.pvr.
	gPerformanceProfile.highResolutionFiles = true;

	brix::App app;
	app.GetCreationSettings().driverType = 0; // the null driver
	app.GetFs().SetDataDir(tree.data.c_str());
	lumora::IDevice* device = lumora::createDeviceEx(&app);
	ASSERT_NE(device, nullptr);

	EXPECT_NE(dynamic_cast<CCustomFileSystem*>(device->getFileSystem()), nullptr);
	auto* scene = dynamic_cast<CCustomSceneManager*>(device->getSceneManager());
	ASSERT_NE(scene, nullptr);
	// Comparing pointers shows that the scene manager shares the device's own objects and was not
	// given a second set.
	EXPECT_EQ(scene->getFileSystem(), device->getFileSystem());
	EXPECT_EQ(scene->getVideoDriver(), device->getVideoDriver());
	EXPECT_NE(device->getGUIEnvironment(), nullptr);

	lumora::io::IReadFile* file = device->getFileSystem()->createAndOpenFile("car_a.pvr");
	ASSERT_NE(file, nullptr);
	EXPECT_STREQ(file->getFileName(), "car_a_hi.pvr");
	std::string bytes(4, '\0');
	EXPECT_EQ(file->read(bytes.data(), 4), 4);
	EXPECT_EQ(bytes, "high");
	// The opened file is a reference held by the test, so it is released before the device.
	file->drop();

	device->drop();
	// The profile is a global, so the flag would otherwise carry over into later tests.
	gPerformanceProfile = PerformanceProfile{};
}

} // namespace customzidfactorytest
