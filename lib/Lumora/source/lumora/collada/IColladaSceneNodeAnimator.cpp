/*
 * Connects an animator's channels to live scene objects and undoes those bindings when nodes go.
 * onBind remembers a node and forceBind walks the targets; bindTarget then picks an object by
 * channel type and hands it to the subclass's setTarget. onUnbind clears targets by UID, while
 * forceUnbindAll also takes the animator off the nodes. Redirected channels pass through fits,
 * which compares UID and channel type. updateTime moves the timeline and reports the interval to
 * the events manager, if setEventsData has made one.
 */
#include "lumora/collada/IColladaSceneNodeAnimator.h"

#include <cstring>
#include <strings.h>

#include "lumora/collada/CColladaAnimationTrackMaterial.h"
#include "lumora/collada/CAnimationTrackEx.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CEventsManager.h"
#include "lumora/collada/CLightSceneNode.h"
#include "lumora/collada/CMorphingMesh.h"
#include "lumora/os/Printer.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/IColladaSceneNodeAnimatorChannelType.h"
#include "lumora/collada/IParticleParameterTable.h"
#include "lumora/core/ParameterKey.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
constexpr SChannel::Type kMorphWeight = 14;

const char* const kInterpolationNames[] = {"Default", "Step", "Linear", nullptr};

//! Parameter names of the particle channel types 28 to 46.
const char* const kParticleParameterNames[] = {
	"BirthRate",		   "TargetSize",		  "SizeVariation",		 "Speed",		   "SpeedVariation",
	"Direction",		   "DirectionVariation",  "SpinTime",			 "SpinVariation",  "SpinPhase",
	"SpinPhaseVariation",  "SpinAxis",			  "SpinAxisVariation",	 "AnimOffset",	   "AnimOffsetVariation",
	"AnimLength",		   "AnimLengthVariation", "AnimScaleMultiplier", "AnimScaleMultiplierVariation",
};

bool isTypeBetween(SChannel::Type type, SChannel::Type first, SChannel::Type last) { return type >= first && type <= last; }

//! Node channels; the angle forms 6 to 8 animate their node like the other rotations.
bool isNodeType(SChannel::Type type) { return isTypeBetween(type, 1, 13) || type == 20; }

// Morph channels keep the target number in the low byte of SubTarget, so it ranges from 0 to 255.
unsigned char subTargetIndex(const SChannel& channel) { return static_cast<unsigned char>(channel.SubTarget & 0xFF); }

//! The weight of morph target k (counted from 0) of the scene's morphing mesh of that id: entry 0
//! of the mesh is its base, so target k is entry k + 1. Null, and logged, when there is none.
float* morphWeight(const CRootSceneNode* root, const char* uid, unsigned char k)
{
	CMorphingMesh* mesh = root != nullptr ? root->getMorphingMesh(uid) : nullptr;
	if (mesh == nullptr)
		return nullptr;
	std::vector<CMorphingMesh::STarget>& targets = mesh->getTargets();
	// With three entries, the base and two targets, k = 1 reaches entry 2, while k = 2 would need
	// entry 3 and is refused.
	if (static_cast<std::size_t>(k) + 1 >= targets.size())
	{
		os::Printer::log("Morph weight channel names a target the morphing mesh does not have", uid, ELL_WARNING);
		return nullptr;
	}
	return &targets[static_cast<std::size_t>(k) + 1].Weight;
}

const char* subTargetName(const SChannel& channel)
{
	// For material parameter channels the same SubTarget word is a 32-bit pointer to the
	// parameter's name, not a number.
	return res::File::string(res::String{res::Ptr32<const char>{channel.SubTarget}});
}
} // namespace

const char* channelTarget(const SChannel* channel)
{
	const char* target = channel != nullptr ? res::File::string(channel->Target) : nullptr;
	return target != nullptr ? target : "";
}

void storeTarget(std::vector<void*>& targets, std::vector<animation_track::CApplicatorInfo*>& infos, int index, void* target,
				 const animation_track::CApplicatorInfo* info)
{
	// The two lists run in parallel, so a bad index or lists of different length change nothing.
	if (index < 0 || index >= static_cast<int>(targets.size()) || targets.size() != infos.size())
		return;
	targets[static_cast<std::size_t>(index)] = target;
	// The old info is deleted before the new one is cloned, so the caller must not pass the info
	// already stored at this index. The caller keeps ownership of what it passes.
	delete infos[static_cast<std::size_t>(index)];
	infos[static_cast<std::size_t>(index)] = info != nullptr ? info->clone() : nullptr;
}

int ISceneNodeAnimator::getTargetSize(int index) const
{
	const CAnimationTrackEx* track = getAnimationTrackEx(index);
	return track != nullptr ? track->getValueSize() : 0;
}

int ISceneNodeAnimator::getTargetsSize() const
{
	int total = 0;
	for (int i = 0; i < getTargetCount(); ++i)
		total += getTargetSize(i);
	return total;
}

ISceneNodeAnimator::~ISceneNodeAnimator()
{
	if (EventsManager != nullptr)
		EventsManager->drop();
}

void ISceneNodeAnimator::updateTime(std::uint32_t timeMs)
{
	scene::ITimelineController* controller = getTimelineCtrl();
	if (controller == nullptr)
		return;
	// The time is read before the update because the events manager needs both ends of the
	// interval to find the events that fall between them.
	const int previous = controller->getCurrentTime();
	controller->update(static_cast<int>(timeMs));
	if (EventsManager != nullptr)
		EventsManager->onTimeChanged(previous, controller->getCurrentTime(), controller->getCurrentClipStart(),
									 controller->getCurrentClipEnd());
}

void ISceneNodeAnimator::onBind(scene::ISceneNode* node)
{
	// Binding the same node again does nothing; forceBind is the way to look the targets up
	// afresh.
	if (node == BoundNode)
		return;
	BoundNode = node;
	// Without targets the node is only remembered, and a later forceBind can bind the targets that
	// have been added by then.
	if (getTargetCount() > 0)
		forceBind();
}

void ISceneNodeAnimator::onUnbind(scene::ISceneNode* node)
{
	if (node == nullptr)
		return;
	const char* uid = node->getUID();
	// Nodes are found ignoring case, so they are let go the same way.
	for (int i = 0; i < getTargetCount(); ++i)
		if (strcasecmp(getBindURI(i), uid != nullptr ? uid : "") == 0)
			setTarget(i, nullptr, nullptr);
	if (node == BoundNode)
		BoundNode = nullptr;
}

void ISceneNodeAnimator::forceBind()
{
	if (BoundNode == nullptr)
		return;
	for (int i = 0; i < getTargetCount(); ++i)
		bindTarget(i);
}

void ISceneNodeAnimator::reserveBindings(scene::ISceneNode* root) const
{
	if (root == nullptr)
		return;
	for (int i = 0; i < getTargetCount(); ++i)
	{
		const SChannel* channel = getAnimationTrack(i);
		if (channel == nullptr || !isNodeType(channel->ChannelType))
			continue;
		// The call is made per target, so a node named by three node channels is asked three
		// times, matching the three addBindedAnimator calls that bindTarget would make.
		if (scene::ISceneNode* node = root->getSceneNodeFromUID(getBindURI(i)))
			node->reserveBindedAnimators(1);
	}
}

// BoundNode must not be null here, which forceBind checks first. Each path ends in setTarget, so a
// failed lookup clears the old target instead of leaving it in place. A missing channel counts as
// type 0 and ends in the last branch, which unbinds.
void ISceneNodeAnimator::bindTarget(int i)
{
	const SChannel* channel = getAnimationTrack(i);
	const SChannel::Type type = channel != nullptr ? channel->ChannelType : 0;
	const char* uid = getBindURI(i);
	// Lights, materials and morphing meshes are looked up through the root scene node, so when the
	// animator is bound to another kind of node those channels get a null target.
	auto* root = dynamic_cast<CRootSceneNode*>(BoundNode);
	if (isNodeType(type))
	{
		scene::ISceneNode* node = BoundNode->getSceneNodeFromUID(uid);
		setTarget(i, node, nullptr);
		if (node != nullptr)
			node->addBindedAnimator(this);
	}
	else if (type == 15)
		setTarget(i, BoundNode, nullptr);
	else if (type == 16)
	{
		CLightSceneNode* light = root != nullptr ? root->getLight(uid) : nullptr;
		setTarget(i, light != nullptr ? light->getLight().get() : nullptr, nullptr);
	}
	else if (type == 26)
	{
		const boost::intrusive_ptr<video::CMaterial> material = root != nullptr ? root->getMaterial(uid, nullptr) : nullptr;
		setTarget(i, material.get(), nullptr);
	}
	else if (isTypeBetween(type, 28, 46))
	{
		auto* table = dynamic_cast<IParticleParameterTable*>(BoundNode->getSceneNodeFromUID(uid));
		// The name table starts at type 28: type 28 takes entry 0, "BirthRate", and type 46 takes
		// entry 18, "AnimScaleMultiplierVariation".
		setTarget(i, table != nullptr ? table->findOrAddParameter(core::getParameterKey(kParticleParameterNames[type - 28]))
									  : nullptr,
				  nullptr);
	}
	else if (isTypeBetween(type, 62, 67))
	{
		const boost::intrusive_ptr<video::CMaterial> material = root != nullptr ? root->getMaterial(uid, nullptr) : nullptr;
		if (material == nullptr)
		{
			setTarget(i, nullptr, nullptr);
			return;
		}
		const char* name = subTargetName(*channel);
		const video::CMaterialRenderer* renderer = material->getMaterialRenderer().get();
		// A missing renderer or name still binds the material, but with kNoParameter in place of a
		// parameter ID.
		const animation_track::CMaterialApplicatorInfo info(
			name, renderer != nullptr && name != nullptr ? renderer->getParameterID(name, 0)
													  : animation_track::CMaterialApplicatorInfo::kNoParameter);
		// The info lives on this stack frame, so setTarget has to clone it rather than keep the
		// pointer.
		setTarget(i, material.get(), &info);
	}
	else if (type == kMorphWeight)
		setTarget(i, morphWeight(root, uid, subTargetIndex(*channel)), nullptr);
	else
		setTarget(i, nullptr, nullptr);
}

void ISceneNodeAnimator::forceUnbindAll()
{
	// Nodes may hold the last references to this animator.
	grab();
	// removeBindedAnimator may release a reference to this object, and the grab above keeps it
	// alive until the loop is done.
	for (int i = 0; i < getTargetCount(); ++i)
	{
		if (BoundNode != nullptr)
			if (scene::ISceneNode* node = BoundNode->getSceneNodeFromUID(getBindURI(i)))
				node->removeBindedAnimator(this);
		setTarget(i, nullptr, nullptr);
	}
	// Members must be settled before drop, since that call may destroy the animator.
	BoundNode = nullptr;
	drop();
}

bool ISceneNodeAnimator::fits(int i, const SChannel& channel) const
{
	const SChannel* own = getAnimationTrack(i);
	// The UID match is case-sensitive here, unlike the one in onUnbind.
	if (own == nullptr || std::strcmp(getBindURI(i), channelTarget(&channel)) != 0)
		return false;
	// Morph channels of one mesh share both UID and type, so the target number has to match too;
	// the compatibility table alone would let target 0 take the values of target 1.
	if (channel.ChannelType == kMorphWeight)
		return own->ChannelType == kMorphWeight && subTargetIndex(*own) == subTargetIndex(channel);
	return detail::IColladaSceneNodeAnimatorChannelType::isCompatible(own->ChannelType, channel.ChannelType);
}

bool ISceneNodeAnimator::hasCompatibleTarget(const SChannel& channel) const
{
	for (int i = 0; i < getTargetCount(); ++i)
		if (fits(i, channel))
			return true;
	return false;
}

bool ISceneNodeAnimator::setCompatibleTarget(const SChannel& channel, void* target)
{
	// The search stops at the first fit, so later targets that would also accept the channel keep
	// what they have.
	for (int i = 0; i < getTargetCount(); ++i)
	{
		if (fits(i, channel))
		{
			setTarget(i, target, nullptr);
			return true;
		}
	}
	return false;
}

void ISceneNodeAnimator::setTarget(const char* uid, void* target)
{
	// A null UID ends the loop before its first step, and an unknown one changes nothing.
	for (int i = 0; uid != nullptr && i < getTargetCount(); ++i)
	{
		if (std::strcmp(getBindURI(i), uid) == 0)
		{
			setTarget(i, target, nullptr);
			return;
		}
	}
}

// The argument is not read. The names stand at the index of their mode, so EIM_LINEAR, 2, finds
// "Linear".
const char* const* ISceneNodeAnimator::getStringsInternal(E_INTERPOLATION_MODE*) { return kInterpolationNames; }

void ISceneNodeAnimator::setEventsCallback(EventsCallback callback, void* user)
{
	// The callback is kept here as well so that setEventsData can give it to a manager made later;
	// the two calls may come in either order.
	Callback = callback;
	CallbackUserData = user;
	if (EventsManager != nullptr)
		EventsManager->setEventsCallback(callback, user);
}

void ISceneNodeAnimator::setEventsData(const CColladaDatabase& database)
{
	if (EventsManager != nullptr)
		EventsManager->drop();
	// Cleared before the early return, so a database without an event track leaves no manager
	// rather than a pointer to the dropped one.
	EventsManager = nullptr;
	const SCollada* root = database.getRoot();
	const SEventTrack* track = root != nullptr ? res::File::record(root->EventTrack) : nullptr;
	if (track == nullptr)
		return;
	EventsManager = new CEventsManager(track);
	EventsManager->setEventsCallback(Callback, CallbackUserData);
}

void ISceneNodeAnimator::FxEchoNotHandledEvents(const STriggeredEvent& event, void* user)
{
	CEventsManager::FxEchoNotHandledEvents(event, user);
}

} // namespace collada
} // namespace lumora
