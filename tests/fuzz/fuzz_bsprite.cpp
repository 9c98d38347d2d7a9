// Arbitrary bytes as a ".bsprite" sprite sheet over a small sheet image: loading, then painting
// every module, frame and animation frame its tables reach (each capped), with both flips, must
// read nothing outside the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzDataFolder.h"
#include "../fixtures/ImageFixtures.h"
#include "../fixtures/StubDevice.h"
#include "Data/ASprite/ASprite.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/os/Printer.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CNullDriver.h"

namespace
{
//! Few of each: one paint of a frame may visit thousands of nested frame-modules.
constexpr int kCap = 8;

//! The null driver and the 2D driver over the fuzz folder.
class SheetFuzzDevice : public StubDevice
{
public:
	explicit SheetFuzzDevice(FuzzDataFolder& folder)
	{
		FileSystem = new lumora::io::CBrixFileSystem(&folder.roots);
		VideoDriver = new lumora::video::CNullDriver(this);
		Driver2D = new lumora::video::C2DDriver(VideoDriver);
	}
};

std::vector<std::uint8_t> sheetImage()
{
	const std::vector<std::uint8_t> row(16 * 3, 0x40);
	return image_fixtures::png(16, 16, 8, 2, std::vector<std::vector<std::uint8_t>>(16, row));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("f.bsprite");
	static SheetFuzzDevice* device = [] {
		lumora::os::Printer::setLogLevel(lumora::ELL_NONE);
		const std::vector<std::uint8_t> image = sheetImage();
		folder.writeOther("f.png", image.data(), image.size());
		auto* made = new SheetFuzzDevice(folder);
		ASprite::setDevice(made);
		return made;
	}();
	(void)device;
	if (!folder.write(data, size))
		return 0;
	ASprite sprite("f.bsprite");
	sprite.setHorizontalOffset(false);
	for (int flags : {0, ASprite::kFlipX | ASprite::kFlipY})
	{
		for (int m = 0; m < sprite.getModuleCount() && m < kCap; ++m)
			sprite.paintModule(m, 10, 10, flags);
		for (int f = 0; f < sprite.getFrameCount() && f < kCap; ++f)
		{
			sprite.paintFrame(f, 100, 100, flags);
			sprite.getFrameRect(f);
		}
		for (int a = 0; a < sprite.getAnimationCount() && a < kCap; ++a)
		{
			for (int i = 0; i < sprite.getAFrameCount(a) && i < kCap; ++i)
			{
				sprite.paintAFrame(a, i, 50, 50, flags);
				sprite.getAFrameRect(a, i);
			}
			sprite.getAFrameAt(a, sprite.getAnimDuration(a) / 2);
		}
	}
	// Ids past every table, and negative ones.
	sprite.paintFrame(-1, 0, 0, 0);
	sprite.paintModule(1 << 20, 0, 0, 0);
	sprite.paintAFrame(1 << 16, 0, 0, 0, 0);
	return 0;
}
