// The animation binding of the collada database: which shared track object evaluates an
// animation, which animation drives a given target, and where a target's rest value lies.
#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>

#include "lumora/collada/CColladaDatabase.h"
#include "resFile.h"
#include "lumora/collada/CFloatEx.h"
#include "lumora/collada/CParameterTracks.h"
#include "lumora/collada/CSceneNodeTracks.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/collada/CTextureTransformEx.h"
#include "lumora/collada/CVector3dEx.h"
#include "lumora/collada/CVisibilityEx.h"
#include "lumora/collada/CWeightEx.h"
#include "lumora/collada/RecordLookup.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace collada
{
namespace
{

constexpr std::int32_t kByteValues = 1;
constexpr std::int32_t kFloatValues = 6;
// A request type: matchesGroup answers it with a channel of type 63 to 67, while chooseTrack has
// no form for a channel that carries 256 itself.
constexpr SChannel::Type kTextureTransformGroup = 256;

//! The material-parameter form over count elements, whole (component -1) or one component.
CAnimationTrackEx* materialTrack(bool bytes, std::int32_t count, int component)
{
	return animation_track::materialParameterTrack(bytes, count, component);
}

//! The column of the float table a component mask selects (0: the whole value).
int maskColumn(std::uint32_t mask)
{
	// Columns count from 1, so mask 4 gives 3 and the caller subtracts 1 to get the component. A
	// mask with several bits, such as 15, or with none ends at 0.
	switch (mask)
	{
	case 1:
		return 1;
	case 2:
		return 2;
	case 4:
		return 3;
	case 8:
		return 4;
	default:
		return 0;
	}
}

// Picks the shared form from the output's value type and component count. The selection matters
// just for one-component outputs, where it says which part of a larger vector is driven. Null
// means the animation gets no track.
CAnimationTrackEx* materialParameterTrack(const SAnimation& animation)
{
	const SAnimationOutput* output = res::File::record(animation.Outputs);
	if (output == nullptr)
		return nullptr;
	// Without a selection both mask and size are 0, and a one-component output is then refused by
	// the size test of its branch.
	const SComponentSelection* selection = res::File::record(animation.Selection);
	const std::uint32_t mask = selection != nullptr ? selection->ComponentMask : 0;
	const std::uint32_t size = selection != nullptr ? selection->VectorSize : 0;
	const std::int32_t n = output->ComponentCount;
	if (output->ValueType == kByteValues)
	{
		if (n == 4 || n == 3)
			return materialTrack(true, n, -1);
		// A lone byte has to address a vector of two or more elements. The form returned is the
		// four-element one whatever the size: size 3 with mask 2 gives count 4, component 1.
		if (n != 1 || size < 2)
			return nullptr;
		switch (mask)
		{
		case 1:
			return materialTrack(true, 4, 0);
		case 2:
			return materialTrack(true, 4, 1);
		case 4:
			return materialTrack(true, 4, 2);
		case 8:
			return materialTrack(true, 4, 3);
		case 15:
			return materialTrack(true, 4, -1);
		default:
			return nullptr;
		}
	}
	if (output->ValueType != kFloatValues)
		return nullptr;
	if (n >= 2 && n <= 4)
		return materialTrack(false, n, -1);
	if (n != 1 || size < 1 || size > 4)
		return nullptr;
	// With size 3, mask 4 gives column 3 and so component 2, mask 8 gives column 4 and is refused,
	// and mask 15 gives column 0, the whole form over 3 elements.
	const int column = maskColumn(mask);
	if (column == 0)
		return materialTrack(false, static_cast<std::int32_t>(size), -1);
	// One float is whole in both its columns; otherwise a column past the vector has no form.
	if (size == 1)
		return column == 1 ? materialTrack(false, 1, -1) : nullptr;
	if (static_cast<std::uint32_t>(column) > size)
		return nullptr;
	return materialTrack(false, static_cast<std::int32_t>(size), column - 1);
}

const SChannel* firstChannel(const SAnimation& animation)
{
	return animation.ChannelCount > 0 ? res::File::record(animation.Channels) : nullptr;
}

bool sameTarget(const SChannel& channel, const char* targetId)
{
	// The comparison is case-sensitive, and a missing id on either side is no match, even when
	// both are missing.
	const char* target = res::File::string(channel.Target);
	return target != nullptr && targetId != nullptr && std::strcmp(target, targetId) == 0;
}

bool inRange(SChannel::Type type, SChannel::Type first, SChannel::Type last) { return type >= first && type <= last; }

//! Whether an animation whose first channel has type c answers a request for type.
bool matchesGroup(SChannel::Type type, SChannel::Type c, const SChannel& channel, unsigned char sub)
{
	// Within a group the members answer for each other and sub is not compared: a request for 2
	// accepts a channel of type 3.
	if (inRange(type, 1, 4))
		return inRange(c, 1, 4);
	if (type == 5 || type == 9)
		return c == 5 || c == 9;
	if (inRange(type, 63, 67) || type == kTextureTransformGroup)
		return inRange(c, 63, 67);
	// Outside the groups the type must be equal, and so must the low byte of SubTarget: 0x0103
	// matches sub 3.
	return c == type && static_cast<unsigned char>(channel.SubTarget & 0xFF) == sub;
}

//! Checks the animation once against its records and every resident data block of its container,
//! so a channel that cannot be read whole is reported before it is played: false when its records
//! cannot (it then gets no track); a bad block plays nothing by the check before each evaluation.
bool recordsReadable(const SAnimation& animation, const CAnimationTrackEx& track)
{
	// This pass has no data block, so it judges the records alone; its failure is the one that
	// costs the animation its track.
	if (!SAnimationAccessor(&animation, nullptr, 0).report(track.getKeyLayout()))
		return false;
	const res::File* owner = res::File::findOwner(&animation);
	const SCollada* root = owner != nullptr ? static_cast<const SCollada*>(owner->getRoot()) : nullptr;
	const SAnimationSegments* table = root != nullptr ? res::File::record(root->Segments) : nullptr;
	const SAnimationSegment* segments = table != nullptr ? res::File::table(table->Segments) : nullptr;
	for (std::int32_t i = 0; segments != nullptr && i < table->Segments.Count; ++i)
	{
		const std::uint8_t* block = segments[i].Data.get();
		// Blocks that are absent or not readable are skipped. The first one that fails ends the
		// loop, and the result stays true.
		if (block != nullptr && res::File::isReadable(block, segments[i].Size == 0 ? 1 : segments[i].Size) &&
			!SAnimationAccessor(&animation, block, segments[i].Size).report(track.getKeyLayout()))
			break;
	}
	return true;
}

CAnimationTrackEx* chooseTrack(const SAnimation* animation);
} // namespace

CAnimationTrackEx* CColladaDatabase::getAnimationTrackEx(const SAnimation* animation)
{
	// chooseTrack returns null for a null animation, so the dereference in the next line is never
	// reached with one.
	CAnimationTrackEx* track = chooseTrack(animation);
	return track != nullptr && recordsReadable(*animation, *track) ? track : nullptr;
}

namespace
{
CAnimationTrackEx* chooseTrack(const SAnimation* animation)
{
	const SChannel* channel = animation != nullptr ? firstChannel(*animation) : nullptr;
	if (channel == nullptr)
		return nullptr;
	const SKeyStorage* storage = res::File::record(animation->KeyStorage);
	switch (channel->ChannelType)
	{
	case 1:
	case 2:
	case 3:
	case 4:
	case 5:
	case 6:
	case 7:
	case 8:
	case 9:
	case 10:
	case 11:
	case 12:
	case 13:
		// An animation without a key storage record is taken as key format 2.
		return animation_track::sceneNodeTrack(channel->ChannelType, storage != nullptr ? storage->KeyFormat : 2);
	case 14:
		return &animation_track::CWeightEx::s_Instance;
	case 16:
		return &animation_track::CLightColorTrack::getInstance();
	case 20:
		return &animation_track::CVisibilityEx::s_Instance;
	// Both types also lie in the range 28 to 46 tested after the switch; if they were not caught
	// here they would get the float track.
	case 33:
	case 39:
		return &animation_track::CVector3dEx::s_Instance;
	case 62:
		return materialParameterTrack(*animation);
	default:
		break;
	}
	if (inRange(channel->ChannelType, 28, 46))
		return &animation_track::CFloatEx::s_Instance;
	if (inRange(channel->ChannelType, 63, 67))
		return &animation_track::CTextureTransformEx::s_Instance;
	return nullptr;
}
} // namespace

// Scans in file order and returns the first match, so of two animations on one target the earlier
// wins. The result points at the container's own record, not at a copy.
SAnimation* CColladaDatabase::getAnimation(const char* targetId, SChannel::Type type, unsigned char sub) const
{
	SCollada* root = getRoot();
	SAnimation* animations = root != nullptr ? res::File::table(root->Animations) : nullptr;
	for (std::int32_t i = 0; animations != nullptr && i < root->Animations.Count; ++i)
	{
		const SChannel* channel = firstChannel(animations[i]);
		if (channel != nullptr && matchesGroup(type, channel->ChannelType, *channel, sub) && sameTarget(*channel, targetId))
			return &animations[i];
	}
	return nullptr;
}

// Unlike the overload with a byte, this one wants the exact type, without groups, and finds
// nothing for a null subName.
SAnimation* CColladaDatabase::getAnimation(const char* targetId, SChannel::Type type, const char* subName) const
{
	SCollada* root = getRoot();
	SAnimation* animations = root != nullptr ? res::File::table(root->Animations) : nullptr;
	for (std::int32_t i = 0; animations != nullptr && subName != nullptr && i < root->Animations.Count; ++i)
	{
		const SChannel* channel = firstChannel(animations[i]);
		if (channel == nullptr || channel->ChannelType != type || !sameTarget(*channel, targetId))
			continue;
		// SubTarget is read here as a reference to a string in the file, not as a number. The name
		// comparison ignores case, while the target id comparison does not.
		const char* name = res::File::string(res::String{res::Ptr32<const char>{channel->SubTarget}});
		if (name != nullptr && strcasecmp(name, subName) == 0)
			return &animations[i];
	}
	return nullptr;
}

// Looks in this database for an animation of the channel's target. Group matching applies, so a
// channel of type 2 can return an animation of type 3.
SAnimation* CColladaDatabase::getBlendableAnimation(const SChannel* channel) const
{
	if (channel == nullptr)
		return nullptr;
	const char* target = res::File::string(channel->Target);
	return getAnimation(target, channel->ChannelType, static_cast<unsigned char>(channel->SubTarget & 0xFF));
}

// Success returns 1 and points out into the loaded record, so the pointer must not outlive the
// container's data. Otherwise the result is 0 and out, if given, is null. What sub points to
// depends on the type: one byte for 14, 32 bits for 62.
int CColladaDatabase::getDefaultValue(const char* targetId, SChannel::Type type, void** out, void* sub) const
{
	if (out == nullptr)
		return 0;
	*out = nullptr;
	SCollada* root = getRoot();
	if (root == nullptr)
		return 0;
	if (inRange(type, 1, 13) || type == 20)
	{
		SNode* node = getNode(targetId);
		if (node == nullptr)
			return 0;
		// Types 1 to 4 all yield the start of Position and 5 to 9 the start of Rotation. The scale
		// types 11, 12 and 13 get their own component, and 10 shares the address of 11.
		if (inRange(type, 1, 4))
			*out = node->Position;
		else if (inRange(type, 5, 9))
			*out = node->Rotation;
		else if (type == 10 || type == 11)
			*out = &node->Scale[0];
		else if (type == 12)
			*out = &node->Scale[1];
		else if (type == 13)
			*out = &node->Scale[2];
		else
			*out = &node->Visible;
		return 1;
	}
	if (type == 14)
	{
		SController* controller = getController(targetId);
		SMorph* morph = controller != nullptr && controller->Kind == 1
							? res::File::record(res::Ptr32<SMorph>{controller->Data.Value})
							: nullptr;
		const unsigned index = sub != nullptr ? *static_cast<const unsigned char*>(sub) : 0;
		// A negative target count is clamped to 0 first, since as an unsigned number it would pass
		// as huge. Index 2 then asks for 3 floats, enough to cover the weight returned.
		const float* weights = morph != nullptr && index < static_cast<unsigned>(std::max(morph->TargetCount, 0))
								   ? res::File::record(morph->Weights, index + 1)
								   : nullptr;
		if (weights == nullptr)
			return 0;
		*out = const_cast<float*>(&weights[index]);
		return 1;
	}
	if (type == 16)
	{
		SLight* light = findRecordById(root->Lights, targetId);
		if (light == nullptr)
			return 0;
		*out = light->Color;
		return 1;
	}
	if (type == 62)
	{
		SMaterial* material = getMaterial(targetId);
		if (material == nullptr)
		{
			os::Printer::log((std::string("Material \"") + (targetId != nullptr ? targetId : "") + "\" not found.").c_str(),
							 ELL_WARNING);
			return 0;
		}
		const std::uint32_t wanted = sub != nullptr ? *static_cast<const std::uint32_t*>(sub) : 0;
		SMaterialParameter* parameters = res::File::table(material->Parameters);
		for (std::int32_t i = 0; parameters != nullptr && i < material->Parameters.Count; ++i)
			if (parameters[i].Key == wanted)
				os::Printer::log("TODO - SetParam Default Values", ELL_INFORMATION);
	}
	return 0;
}

int CColladaDatabase::getDefaultValue(const SChannel* channel, void** out) const
{
	if (channel == nullptr)
	{
		if (out != nullptr)
			*out = nullptr;
		return 0;
	}
	// The cast only fits the void pointer parameter; the callee just reads through it. Type 14
	// reads the first byte, which is the low byte of SubTarget on a little-endian machine.
	return getDefaultValue(res::File::string(channel->Target), channel->ChannelType, out,
						   const_cast<std::uint32_t*>(&channel->SubTarget));
}

} // namespace collada
} // namespace lumora
