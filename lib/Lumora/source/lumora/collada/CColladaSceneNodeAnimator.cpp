/*
 * Evaluates a set of animation bindings at the time given by a timeline controller. A pass
 * advances the time, fetches the data block covering it, points every bound channel's view at that
 * block and then either writes the values to the targets or applies them through the applicator
 * infos. The current block is shared by all bindings, so views are refreshed with its serial and
 * released when no data is available. Bindings are addressed by position, and removing one shifts
 * the later indices.
 */
#include "lumora/collada/CColladaSceneNodeAnimator.h"

#include "lumora/collada/CAnimationStreamingManager.h"
#include "lumora/collada/CAnimationTrackEx.h"
#include "lumora/collada/CResFile.h"
#include "lumora/collada/CTimelineController.h"
#include "lumora/io/IAttributes.h"
#include "lumora/scene/ISceneNode.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{

CSceneNodeAnimator::CSceneNodeAnimator(const CColladaDatabase& database, const res::vector<SAnimationClip>* clips)
	: collada::IObject(database, nullptr), Clips(clips)
{
	const SCollada* root = database.getRoot();
	SharedKeys = root != nullptr && root->SharedKeys != 0;
	auto* controller = new CTimelineController();
	// With clips, playback starts on clip 0. Otherwise the controller covers the root's whole
	// range; without a root it keeps its initial state.
	if (clips != nullptr && clips->Count > 0)
	{
		controller->setClipLibrary(clips);
		controller->setClip(0);
	}
	else if (root != nullptr)
		controller->setRange(root->WholeRange.Start, root->WholeRange.End, true);
	if (root != nullptr)
	{
		Start = root->WholeRange.Start;
		End = root->WholeRange.End;
	}
	Length = static_cast<std::uint32_t>(End - Start);
	setTimelineCtrl(controller);
	// Gives up the reference held since construction; the animator keeps the controller through
	// setTimelineCtrl.
	controller->drop();
}

CSceneNodeAnimator::~CSceneNodeAnimator()
{
	for (SBinding& binding : Bindings)
		delete binding.Info;
}

void CSceneNodeAnimator::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	if (out == nullptr)
		return;
	out->addFloat("BlendOutWeight", BlendOutWeight, false);
	// Times are stored in milliseconds and written in seconds, so 1500 becomes 1.5.
	out->addFloat("Start", Start / 1000.0f, true);
	out->addFloat("End", End / 1000.0f, true);
	out->addFloat("Length", Length / 1000.0f, true);
	out->addEnum("Interpolation Type", InterpolationMode, getStringsInternal(nullptr), false);
	// An animator bound to no node names none.
	out->addString("Binded to", BoundNode != nullptr ? BoundNode->getUID() : "", true);
	const CResFile* file = Database.getResFile();
	out->addString("Source", file != nullptr ? file->getName().c_str() : nullptr, true);
}

void CSceneNodeAnimator::updateTime(std::uint32_t timeMs)
{
	if (!Bindings.empty() || EventsManager != nullptr)
		ISceneNodeAnimator::updateTime(timeMs);
}

void CSceneNodeAnimator::computeAnimationValues(std::uint32_t timeMs) { evaluate(timeMs, false); }

void CSceneNodeAnimator::applyAnimationValues(std::uint32_t timeMs) { evaluate(timeMs, true); }

// A controller's own time wins and timeMs is then ignored. Without one, timeMs wraps into the
// range: with Start 500 and Length 1000, 2300 gives 300 + 500 = 800. A zero length gives Start,
// which also avoids a modulo by zero.
int CSceneNodeAnimator::evaluationTime(std::uint32_t timeMs) const
{
	if (const scene::ITimelineController* controller = getTimelineCtrl())
		return controller->getCurrentTime();
	return Length != 0 ? static_cast<int>(timeMs % Length) + Start : Start;
}

const std::uint8_t* CSceneNodeAnimator::getAnimationData(std::int32_t time, std::uint32_t& size)
{
	const scene::ITimelineController* controller = getTimelineCtrl();
	return collada::getAnimationData(Database, controller != nullptr ? controller->getCurrentClipIndex() : 0, time,
									 CurrentBlock, size);
}

void CSceneNodeAnimator::evaluate(std::uint32_t timeMs, bool apply)
{
	if (Bindings.empty() && EventsManager == nullptr)
		return;
	// The base update has to come first, because evaluationTime reads the controller's current
	// time afterwards.
	ISceneNodeAnimator::updateTime(timeMs);
	const int time = evaluationTime(timeMs);
	std::uint32_t size = 0;
	const std::uint8_t* data = getAnimationData(time, size);
	// The views are released so that none keeps pointing into a block that may have been let go.
	// Targets keep their previous values.
	if (data == nullptr)
	{
		releaseViews();
		return;
	}
	const std::uint64_t serial = currentSerial();
	// The cache lives for this pass only and is handed to every accessor, so key lookups can be
	// reused between bindings at the same time.
	SKeyFrameCache cache;
	cache.reset(SharedKeys);
	const bool interpolate = InterpolationMode != EIM_STEP;
	for (SBinding& binding : Bindings)
	{
		if (binding.Target == nullptr)
			continue;
		// With shared keys the first binding's hint serves the whole pass, even if that binding
		// has no target itself.
		std::int32_t& hint = SharedKeys ? Bindings.front().KeyHint : binding.KeyHint;
		binding.View.refresh(binding.Animation, data, size, serial);
		const SAnimationAccessor accessor(binding.View, &cache);
		if (apply)
			accessor.applyValue(time, binding.Target, binding.Info, hint, interpolate);
		else
			accessor.getValue(time, binding.Target, hint, interpolate);
	}
}

const SChannel* CSceneNodeAnimator::getAnimationTrack(int index) const
{
	if (index < 0 || index >= getTargetCount())
		return nullptr;
	const SAnimation* animation = Bindings[static_cast<std::size_t>(index)].Animation;
	// Only the animation's first channel is returned, and null when it has none.
	return animation->ChannelCount > 0 ? res::File::record(animation->Channels) : nullptr;
}

const CAnimationTrackEx* CSceneNodeAnimator::getAnimationTrackEx(int index) const
{
	return index >= 0 && index < getTargetCount() ? CAnimationTrackEx::of(Bindings[static_cast<std::size_t>(index)].Animation)
												  : nullptr;
}

void CSceneNodeAnimator::setTarget(int index, void* target, const CApplicatorInfo* info)
{
	if (index < 0 || index >= getTargetCount())
		return;
	SBinding& binding = Bindings[static_cast<std::size_t>(index)];
	binding.Target = target;
	delete binding.Info;
	// The binding stores its own clone, so the caller keeps ownership of the info passed in.
	binding.Info = info != nullptr ? info->clone() : nullptr;
}

const char* CSceneNodeAnimator::getBindURI(int index) const { return channelTarget(getAnimationTrack(index)); }

// Samples one binding at exactly the time given, without advancing the timeline and without
// touching the bound target. When no data block covers the time, out is left unwritten.
void CSceneNodeAnimator::getAnimationValue(int index, int timeMs, void* out)
{
	if (index < 0 || index >= getTargetCount() || out == nullptr)
		return;
	std::uint32_t size = 0;
	const std::uint8_t* data = getAnimationData(timeMs, size);
	if (data == nullptr)
	{
		releaseViews();
		return;
	}
	SBinding& binding = Bindings[static_cast<std::size_t>(index)];
	binding.View.refresh(binding.Animation, data, size, currentSerial());
	SAnimationAccessor(binding.View).getValue(timeMs, out, binding.KeyHint, InterpolationMode != EIM_STEP);
}

void CSceneNodeAnimator::releaseViews()
{
	for (SBinding& binding : Bindings)
		binding.View.release();
}

void CSceneNodeAnimator::addAnimationTrack(const SAnimation* animation)
{
	if (animation != nullptr)
	{
		Bindings.push_back(SBinding{animation, nullptr, nullptr, 0, SChannelView{}});
		// The track is looked up now, when the channel is bound; the arrays when a block comes.
		Bindings.back().View.refresh(animation, nullptr, 0, 0);
	}
}

void CSceneNodeAnimator::removeAnimationTrack(const SAnimation* animation)
{
	for (auto it = Bindings.begin(); it != Bindings.end(); ++it)
	{
		if (it->Animation == animation)
		{
			// Erasing the binding does not free its info, since that is a raw owning pointer. The
			// return follows at once because erase invalidates the iterator.
			delete it->Info;
			Bindings.erase(it);
			return;
		}
	}
}

void CSceneNodeAnimator::removeAnimationTracks()
{
	for (SBinding& binding : Bindings)
	{
		// Bindings without an info are passed over and keep their target.
		if (binding.Info == nullptr)
			continue;
		delete binding.Info;
		binding.Info = nullptr;
		binding.Target = nullptr;
	}
}

} // namespace collada
} // namespace lumora
