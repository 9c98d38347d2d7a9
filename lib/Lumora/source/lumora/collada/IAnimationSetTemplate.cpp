/*
 * Turns records queued by the owner into extra node-transform channels for an animation set.
 * addChannels walks the records still waiting and appends a channel and its track together, so
 * lists that start equally long stay paired by index. The channels live in low arena blocks that
 * the template owns, so pointers handed out end with it. setUnAdded makes the records eligible
 * again for another compile.
 */
#include "lumora/collada/IAnimationSetTemplate.h"

#include <cstdint>
#include <cstring>

#include "CLowArena.h"
#include "resWords.h"
#include "lumora/collada/CAnimationSet.h"
#include "lumora/collada/CSceneNodeTracks.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace collada
{
namespace
{
constexpr std::int32_t kFloatKeys = 2;
} // namespace

IAnimationSetTemplate::~IAnimationSetTemplate()
{
	for (void* block : Blocks)
		res::CLowArena::get().release(block);
}

void IAnimationSetTemplate::addChannelRecord(SChannel::Type type, const scene::ISceneNode* node)
{
	SChannelRecord record;
	record.ChannelType = type;
	record.Node = node;
	Records.push_back(record);
}

void IAnimationSetTemplate::addChannels(std::vector<const SChannel*>& channels,
										std::vector<const CAnimationTrackEx*>& tracks)
{
	for (SChannelRecord& record : Records)
	{
		if (record.Added)
			continue;
		CAnimationTrackEx* track = animation_track::sceneNodeTrack(record.ChannelType, kFloatKeys);
		if (track == nullptr || record.Node == nullptr)
		{
			os::Printer::logf(ELL_WARNING, "Animation set template: channel type %d %s; not added", record.ChannelType,
							  track == nullptr ? "is no node transform" : "has no node");
			continue;
		}
		const SChannel* channel = makeChannel(record.ChannelType, record.Node->getUID());
		// A failed allocation leaves the record waiting, so a later call tries it again.
		if (channel == nullptr)
			continue;
		record.Channel = channel;
		record.Added = true;
		// The comparison needs a finished channel, so one is built even when the set already has
		// it; the spare block stays in Blocks until the destructor.
		bool present = false;
		for (const SChannel* existing : channels)
		{
			if (isSameChannel(*existing, *channel))
			{
				record.Channel = existing;
				present = true;
				break;
			}
		}
		if (!present)
		{
			channels.push_back(channel);
			tracks.push_back(track);
		}
	}
}

void IAnimationSetTemplate::setUnAdded()
{
	for (SChannelRecord& record : Records)
	{
		record.Added = false;
		record.Channel = nullptr;
	}
}

const SChannel* IAnimationSetTemplate::makeChannel(SChannel::Type type, const char* target)
{
	const char* uid = target != nullptr ? target : "";
	// For the UID "box" the length is 3 and the block takes sizeof(SChannel) + 4 + 3 + 1 bytes.
	const auto length = static_cast<std::uint32_t>(std::strlen(uid));
	// The channel, then the target's length word, characters and terminating zero.
	const std::uint32_t size = static_cast<std::uint32_t>(sizeof(SChannel)) + 4 + length + 1;
	auto* block = static_cast<std::uint8_t*>(res::CLowArena::get().allocate(size, this));
	if (block == nullptr)
	{
		os::Printer::log("Animation set template: no container memory left for a channel", ELL_ERROR);
		return nullptr;
	}
	Blocks.push_back(block);
	auto* channel = new (block) SChannel{};
	channel->ChannelType = type;
	std::uint8_t* text = block + sizeof(SChannel);
	res::write32(text, length);
	std::memcpy(text + 4, uid, length + 1);
	// The slot holds 32 bits, so the address must fit in them, which is why the block comes from
	// the low arena.
	channel->Target.Chars.Value = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(text + 4));
	return channel;
}

} // namespace collada
} // namespace lumora
