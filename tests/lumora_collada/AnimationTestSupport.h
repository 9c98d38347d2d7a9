#ifndef KESTRANE_TESTS_LUMORA_COLLADA_ANIMATIONTESTSUPPORT_H
#define KESTRANE_TESTS_LUMORA_COLLADA_ANIMATIONTESTSUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriter.h"
#include "lumora/collada/CAnimationTrackEx.h"
#include "lumora/collada/SAnimationAccessor.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora_collada/ContainerTestSupport.h"
#include "resFile.h"

namespace animationtest
{

constexpr std::uint32_t kRootSize = 180;

//! Animations in a container of their own (a bare root), loaded in place so their records lie in
//! container memory, and a data block in test memory.
struct LoadedAnimations
{
	explicit LoadedAnimations(const std::vector<SAnimationLayout>& layouts, const std::string& name = "anims.bdae")
		: File(new lumora::res::File(name.c_str()))
	{
		ContainerWriter container;
		const std::uint32_t root = container.reserve(kRootSize);
		container.setRoot(ContainerWriter::STarget::data(root));
		writeAnimations(container, root, layouts);
		EXPECT_EQ(containertest::loadInPlace(*File, container.build()), 0);
	}

	lumora::collada::SAnimation* animation(std::int32_t i = 0) const
	{
		auto* root = static_cast<lumora::collada::SCollada*>(File->getRoot());
		return root != nullptr ? lumora::res::File::table(root->Animations) + i : nullptr;
	}
	//! Stores the track in the animation's record, as the post-load step does.
	void setTrack(std::int32_t i, lumora::collada::CAnimationTrackEx* track)
	{
		File->getObjects().set(animation(i)->Track, track);
	}
	lumora::collada::SAnimationAccessor accessor(const std::string& block, std::int32_t i = 0,
												 lumora::collada::SKeyFrameCache* cache = nullptr) const
	{
		return lumora::collada::SAnimationAccessor(animation(i), block.data(), static_cast<std::uint32_t>(block.size()), cache);
	}

	std::unique_ptr<lumora::res::File> File;
};

//! One channel of the given type over key-time array 0 and value array 1.
inline SAnimationLayout::SChannel channel(std::int32_t type, std::int32_t keyTimeFormat = 4, std::uint32_t interpolation = 1)
{
	SAnimationLayout::SChannel c;
	c.Type = type;
	c.KeyTimeFormat = keyTimeFormat;
	c.Interpolation = interpolation;
	return c;
}

inline SAnimationLayout animationOf(std::int32_t type, std::int32_t keyTimeFormat = 4, std::uint32_t interpolation = 1)
{
	SAnimationLayout layout;
	layout.Channels.push_back(channel(type, keyTimeFormat, interpolation));
	return layout;
}

//! A block of one key-time array (array 0) and one key-value array (array 1).
inline std::string block(const std::string& times, std::int32_t keyCount, const std::string& values, std::int32_t valueCount)
{
	AnimationDataBlock b;
	b.add(times, keyCount);
	b.add(values, valueCount);
	return b.build();
}

inline std::string floatBlock(const std::vector<std::int32_t>& msTimes, const std::vector<float>& values)
{
	return block(AnimationDataBlock::s32(msTimes), static_cast<std::int32_t>(msTimes.size()), AnimationDataBlock::f32(values),
				 static_cast<std::int32_t>(values.size()));
}

} // namespace animationtest

#endif
