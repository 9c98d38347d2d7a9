// Any bytes as one on-demand animation segment: the record's file offset and size (the block's
// real ones or the input's words) and the block bytes, read from the container's file through the
// streaming manager, checked, and evaluated by every track kind the container's animations choose.
// Nothing may be read outside the block, the file or the records.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "AnimationSegmentFuzz.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "lumora/collada/CAnimationStreamingManager.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/SAnimationAccessor.h"
#include "lumora/os/Printer.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace
{
constexpr const char* kName = "anim.bdae";

// Built once and kept for every input: the container image and the opened database stay the same,
// while each run rewrites the file with a new block behind the image.
struct Harness
{
	Harness() : device(new ColladaDevice(dir))
	{
		lumora::os::Printer::setLogLevel(lumora::ELL_NONE);
		ContainerWriter container;
		const std::uint32_t root = container.reserve(180);
		container.setRoot(ContainerWriter::STarget::data(root));
		std::vector<SAnimationLayout> animations;
		// Paired by index with kChannelTypes, so the two lists must keep the same order and this
		// one must be at least as long.
		const std::int32_t components[] = {3, 1, 4, 1, 3, 1, 3, 1, 1, 3, 1, 1};
		for (std::size_t i = 0; i < std::size(animationsegmentfuzz::kChannelTypes); ++i)
		{
			SAnimationLayout layout;
			layout.Id = "a" + std::to_string(i);
			layout.Target = "t" + std::to_string(i);
			SAnimationLayout::SChannel channel;
			channel.Type = animationsegmentfuzz::kChannelTypes[i];
			channel.Components = components[i];
			channel.KeyTimeArray = 0;
			// Array 0 holds the key times all the animations share, so values start at 1: the
			// animation at index 2 reads array 3.
			channel.ValueArray = static_cast<std::uint32_t>(1 + i);
			if (channel.Type == 62)
				channel.SubTargetName = "Color";
			layout.Channels.push_back(channel);
			animations.push_back(layout);
		}
		writeAnimations(container, root, animations);
		setWholeRange(container, root, 0, 1000);
		setSourceFileName(container, root, kName);
		writeSegments(container, root, {{0, 1000, "", true, 0, 0}});
		image = container.build();
		dir.write(kName, image);
		database = new lumora::collada::CColladaDatabase(kName, &lumora::collada::CColladaDatabase::DefaultFactory);
		// The database outlives each input while the block's bytes change, so a block kept from an
		// earlier run would be stale.
		device->getAnimationStreamingManager()->setMaximumCacheSize(0);
	}

	// Must stay declared before the device, whose initialiser uses it.
	TempDir dir;
	ColladaDevice* device;
	std::string image;
	lumora::collada::CColladaDatabase* database;
};

std::uint32_t word(const std::uint8_t* at)
{
	// Copied rather than cast because the words sit at odd offsets, 1 and 5; the caller must make
	// sure four bytes are there.
	std::uint32_t value;
	std::memcpy(&value, at, 4);
	return value;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static Harness harness;
	if (size < animationsegmentfuzz::kHeaderSize)
		return 0;
	const std::string block(reinterpret_cast<const char*>(data) + animationsegmentfuzz::kHeaderSize,
							size - animationsegmentfuzz::kHeaderSize);
	// The block starts right where the image ends, so an image of 4096 bytes and a block of 100
	// give a real offset of 4096 and a real size of 100.
	harness.dir.write(kName, harness.image + block);
	auto* segment = const_cast<lumora::collada::SAnimationSegment*>(harness.database->getAnimationSegment(0));
	if (segment == nullptr)
		return 0;
	// The record lives on between runs, so both fields are set every time. The two low bits are
	// independent: a first byte of 1 takes the offset from the input but keeps the real size.
	segment->FileOffset = (data[0] & 1) != 0 ? word(data + 1) : static_cast<std::uint32_t>(harness.image.size());
	segment->Size = (data[0] & 2) != 0 ? word(data + 5) : static_cast<std::uint32_t>(block.size());

	boost::intrusive_ptr<lumora::collada::CAnimationBlock> current;
	std::uint32_t blockSize = 0;
	const std::uint8_t* bytes = lumora::collada::getAnimationData(*harness.database, 0, 0, current, blockSize);
	if (bytes != nullptr)
	{
		alignas(16) std::uint8_t out[64] = {};
		for (std::int32_t i = 0; harness.database->getAnimation(i) != nullptr; ++i)
		{
			const lumora::collada::SAnimationAccessor accessor(harness.database->getAnimation(i), bytes, blockSize);
			// Times before, at the edges of, inside and past the range 0 to 1000.
			for (const std::int32_t time : {-5, 0, 250, 999, 1000, 5000})
			{
				// Division truncates, so -5 gives hint 0, 999 gives 9 and 5000 gives 50.
				std::int32_t hint = time / 100;
				accessor.getValue(time, out, hint, true);
				accessor.getValue(time, out, hint, false);
			}
		}
	}
	return 0;
}
