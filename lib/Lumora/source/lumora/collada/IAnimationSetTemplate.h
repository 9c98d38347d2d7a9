#ifndef LUMORA_COLLADA_IANIMATIONSETTEMPLATE_H
#define LUMORA_COLLADA_IANIMATIONSETTEMPLATE_H

#include <vector>

#include "lumora/collada/SColladaAnimation.h"
#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace collada
{
class CAnimationTrackEx;

//! What an owner may add to an animation set's compile: a filter on the libraries' channels, default
//! values for channels, and node-transform channels that the set gets whether or not a library
//! animates them. The set owns its template.
class IAnimationSetTemplate
{
public:
	//! A channel to add: its type (1 to 13, a node transform) on the node whose UID is its target.
	//! The node is read only by compile and is not counted: it is usually bound by the very
	//! animator that holds the set, so a counted reference would keep both alive for ever.
	struct SChannelRecord
	{
		bool Added = false;
		SChannel::Type ChannelType = 0;
		const scene::ISceneNode* Node = nullptr;
		const SChannel* Channel = nullptr; // null until added
	};

	IAnimationSetTemplate() = default;
	IAnimationSetTemplate(const IAnimationSetTemplate&) = delete;
	IAnimationSetTemplate& operator=(const IAnimationSetTemplate&) = delete;
	//! Gives back the memory of every channel made.
	virtual ~IAnimationSetTemplate();

	//! Whether an animation with this channel may join the set.
	virtual bool acceptChannel(const SChannel& channel) = 0;
	//! Stores in *value the bytes of a default value for the channel (kept valid while the set
	//! lives) and answers true, or answers false.
	virtual bool getDefaultValue(const SChannel& channel, void** value) = 0;

	void addChannelRecord(SChannel::Type type, const scene::ISceneNode* node);
	const std::vector<SChannelRecord>& getChannelRecords() const { return Records; }

	//! For each record not yet added: a channel of its type targeting its node's UID, appended with
	//! its float-key node track (or, when the set already has that channel, the existing one
	//! taken and nothing appended). A record of another type or without a node is logged and
	//! stays not added.
	void addChannels(std::vector<const SChannel*>& channels, std::vector<const CAnimationTrackEx*>& tracks);
	//! Clears every record's added flag and channel.
	void setUnAdded();

private:
	//! A channel and its target string in container memory, which 32-bit record slots can reach.
	const SChannel* makeChannel(SChannel::Type type, const char* target);

	std::vector<SChannelRecord> Records;
	std::vector<void*> Blocks;
};

} // namespace collada
} // namespace lumora

#endif
