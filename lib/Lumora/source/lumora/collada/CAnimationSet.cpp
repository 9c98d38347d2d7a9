/*
 * Merges the animations of several libraries into one list of distinct channels and works out, for
 * each library and channel, what drives it: an animation or a default value. Libraries are added
 * first; compile then collects channels, drops those a library cannot supply, fills the binding
 * table and records time ranges. Channels and Tracks run in parallel, and an optional template
 * filters channels, adds its own and supplies fallback defaults.
 */
#include "lumora/collada/CAnimationSet.h"

#include <cstring>
#include <string>

#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/IColladaSceneNodeAnimator.h"
#include "lumora/collada/IColladaSceneNodeAnimatorChannelType.h"
#include "lumora/os/Printer.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
// Only the first channel stands for an animation in the set.
const SChannel* channelOfAnimation(const SAnimation* animation)
{
	return animation != nullptr && animation->ChannelCount > 0 ? res::File::record(animation->Channels) : nullptr;
}

const char* channelParameterName(const SChannel& channel)
{
	return res::File::string(res::String{res::Ptr32<const char>{channel.SubTarget}});
}
} // namespace

bool isSameChannel(const SChannel& existing, const SChannel& channel)
{
	if (!detail::IColladaSceneNodeAnimatorChannelType::isCompatible(existing.ChannelType, channel.ChannelType))
		return false;
	if (std::strcmp(channelTarget(&existing), channelTarget(&channel)) != 0)
		return false;
	// For this type only the low byte of SubTarget tells channels apart: 0x0103 and 0x0203 count
	// as the same.
	if (channel.ChannelType == 14 && (existing.SubTarget & 0xFF) != (channel.SubTarget & 0xFF))
		return false;
	if (channel.ChannelType == 62)
	{
		const char* a = channelParameterName(existing);
		const char* b = channelParameterName(channel);
		// Two missing names match and one missing name does not; names that differ in text are
		// different pointers, so a == b is false for them as well.
		if (a == nullptr || b == nullptr || std::strcmp(a, b) != 0)
			return a == b;
	}
	return true;
}

// Answers the channel's index, or -1 without a channel or track. For a channel already present,
// the first animation's track is kept and the existing index returned.
int CAnimationSet::addAnimation(const SAnimation* animation)
{
	const SChannel* channel = channelOfAnimation(animation);
	if (channel == nullptr)
		return -1;
	for (std::size_t i = 0; i < Channels.size(); ++i)
		if (isSameChannel(*Channels[i], *channel))
			return static_cast<int>(i);
	const CAnimationTrackEx* track = CColladaDatabase::getAnimationTrackEx(animation);
	if (track == nullptr)
		return -1;
	Channels.push_back(channel);
	Tracks.push_back(track);
	return static_cast<int>(Channels.size()) - 1;
}

const SChannel* CAnimationSet::getChannel(unsigned index) const
{
	return index < Channels.size() ? Channels[index] : nullptr;
}

const CAnimationTrackEx* CAnimationSet::getAnimationTrackEx(int index) const
{
	return index >= 0 && index < static_cast<int>(Tracks.size()) ? Tracks[static_cast<std::size_t>(index)] : nullptr;
}

int CAnimationSet::addAnimationLibrary(const char* url)
{
	CResFileManager* manager = CResFileManager::Inst;
	CResFile* file = manager != nullptr && url != nullptr ? manager->load(url, false) : nullptr;
	if (file == nullptr)
	{
		os::Printer::log((std::string("CAnimationSet::addAnimationLibrary: Unable to add url: ") + (url != nullptr ? url : ""))
							 .c_str(),
						 ELL_ERROR);
		return -1;
	}
	const bool autoUnload = manager->getAutoUnload();
	// Automatic unloading stays off while the temporary database is made, copied into Libraries
	// and destroyed. The inner scope ends the temporary before the manager's former setting
	// returns.
	manager->setAutoUnload(false);
	int index;
	{
		const CColladaDatabase temporary(file, &CColladaDatabase::DefaultFactory);
		index = addAnimationLibrary(temporary);
	}
	manager->setAutoUnload(autoUnload);
	return index;
}

int CAnimationSet::addAnimationLibrary(const CColladaDatabase& database)
{
	Libraries.push_back(database);
	return static_cast<int>(Libraries.size()) - 1;
}

void CAnimationSet::compile()
{
	if (Template)
		Template->setUnAdded();
	for (const CColladaDatabase& library : Libraries)
	{
		const SCollada* root = library.getRoot();
		for (std::int32_t k = 0; root != nullptr && k < root->Animations.Count; ++k)
		{
			const SAnimation* animation = library.getAnimation(k);
			const SChannel* channel = channelOfAnimation(animation);
			if (!Template || (channel != nullptr && Template->acceptChannel(*channel)))
				addAnimation(animation);
		}
	}
	if (Template)
		Template->addChannels(Channels, Tracks);
	// Unless KeepChannelsWithoutDefault is set, a channel survives only if every library has an
	// animation or a default for it, the template's default included. One library lacking both
	// removes it for all.
	for (const CColladaDatabase& library : Libraries)
	{
		for (std::size_t i = 0; i < Channels.size();)
		{
			if (KeepChannelsWithoutDefault == 0 && library.getBlendableAnimation(Channels[i]) == nullptr &&
				!hasDefaultValue(library, *Channels[i]))
			{
				// Both arrays lose the same index to stay parallel. The next channel slides into
				// place i, so i does not advance.
				Channels.erase(Channels.begin() + static_cast<std::ptrdiff_t>(i));
				Tracks.erase(Tracks.begin() + static_cast<std::ptrdiff_t>(i));
				continue;
			}
			++i;
		}
	}
	ChannelCount = static_cast<int>(Channels.size());
	// Sized only after pruning, because the row width is the final channel count. With 3 channels,
	// library 1 and channel 2 use entry 1 * 3 + 2 = 5.
	Bindings.assign(Libraries.size() * Channels.size(), SBinding{0, nullptr, nullptr});
	for (std::size_t l = 0; l < Libraries.size(); ++l)
	{
		for (std::size_t i = 0; i < Channels.size(); ++i)
		{
			SBinding& entry = Bindings[l * Channels.size() + i];
			void* value = nullptr;
			Libraries[l].getDefaultValue(Channels[i], &value);
			entry.DefaultValue = value;
			entry.Animation = Libraries[l].getBlendableAnimation(Channels[i]);
			// Kind 2 marks an animated channel and 1 one without an animation, even when no
			// default is found either.
			entry.Kind = entry.Animation != nullptr ? 2 : 1;
			// The template's default is the last resort, asked only when the library gave neither
			// animation nor default.
			if (entry.Animation == nullptr && entry.DefaultValue == nullptr && Template &&
				Template->getDefaultValue(*Channels[i], &value))
				entry.DefaultValue = value;
		}
	}
	CompileInternal();
}

bool CAnimationSet::hasDefaultValue(const CColladaDatabase& library, const SChannel& channel) const
{
	// The value itself is discarded; only whether one was found matters here.
	void* value = nullptr;
	if (library.getDefaultValue(&channel, &value) != 0)
		return true;
	return Template && Template->getDefaultValue(channel, &value);
}

// Takes each library's whole range, so 200 to 1200 gives length 1000. A library without a root
// keeps zeros, and the indices still match Libraries.
void CAnimationSet::CompileInternal()
{
	Starts.assign(Libraries.size(), 0);
	Ends.assign(Libraries.size(), 0);
	Lengths.assign(Libraries.size(), 0);
	for (std::size_t l = 0; l < Libraries.size(); ++l)
	{
		const SCollada* root = Libraries[l].getRoot();
		if (root == nullptr)
			continue;
		Starts[l] = root->WholeRange.Start;
		Ends[l] = root->WholeRange.End;
		Lengths[l] = Ends[l] - Starts[l];
	}
}

} // namespace collada
} // namespace lumora
