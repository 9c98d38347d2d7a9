/*
 * Plays one library of an animation set at a time: BindingBase selects the library's run of
 * bindings, while Targets, Infos, KeyHints and Views hold one entry per channel and are sized
 * together by init. A frame starts in beginPass, which advances the timeline and settles time,
 * data block and key cache once, and then visits the channels that are enabled and bound. Compute
 * writes raw values into target memory, apply goes through the applicators; both lay down the
 * default first and the animation over it.
 */
#include "lumora/collada/CColladaSceneNodeAnimatorSet.h"

#include <cstring>
#include <string>

#include "lumora/collada/CAnimationStreamingManager.h"
#include "lumora/collada/CAnimationTrackEx.h"
#include "lumora/collada/CTimelineController.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace collada
{

CSceneNodeAnimatorSet::CSceneNodeAnimatorSet(const boost::intrusive_ptr<CAnimationSet>& set) { init(set); }

CSceneNodeAnimatorSet::~CSceneNodeAnimatorSet() { clearInfos(); }

// Nulls each pointer after the delete, so that init and the destructor can both run it without
// freeing an applicator twice.
void CSceneNodeAnimatorSet::clearInfos()
{
	for (CApplicatorInfo*& info : Infos)
	{
		delete info;
		info = nullptr;
	}
}

void CSceneNodeAnimatorSet::init(const boost::intrusive_ptr<CAnimationSet>& set)
{
	Set = set;
	clearInfos();
	const std::size_t count = Set ? static_cast<std::size_t>(Set->getChannelCount()) : 0;
	Targets.assign(count, nullptr);
	Infos.assign(count, nullptr);
	KeyHints.assign(count, 0);
	Views.assign(count, SChannelView{});
	BindingBase = 0;
	CurrentBlock.reset();
	auto* controller = new CTimelineController();
	setTimelineCtrl(controller);
	// Needs the controller set just above, since it looks it up again through getTimelineCtrl. A
	// null set has no channels and only gets the warning here.
	setCurrentAnimation(0);
	controller->drop();
}

void CSceneNodeAnimatorSet::setCurrentAnimation(int library)
{
	if (!Set || library < 0 || library >= Set->getLibraryCount())
	{
		os::Printer::log(("CSceneNodeAnimatorSet::setCurrentAnimation: no library " + std::to_string(library)).c_str(),
						 ELL_WARNING);
		return;
	}
	Length = static_cast<std::uint32_t>(Set->getLength(library));
	// The bindings lie library after library, one per channel: with 10 channels, library 2 starts
	// at 20 and its channel 4 reads binding 24.
	BindingBase = library * Set->getChannelCount();
	CurrentLibrary = library;
	const CColladaDatabase& database = Set->getDatabase(library);
	auto* controller = dynamic_cast<CTimelineController*>(getTimelineCtrl());
	if (controller == nullptr)
		return;
	const res::vector<SAnimationClip>* clips = database.getAnimationClipLibrary();
	if (clips != nullptr && clips->Count > 0)
	{
		controller->setClipLibrary(clips);
		controller->setClip(0);
	}
	else
	{
		// Clears the clips of the library played before, which would otherwise stay set beside the
		// new range.
		controller->setClipLibrary(nullptr);
		controller->setRange(Set->getStart(library), Set->getEnd(library), true);
	}
	setEventsData(database);
}

const std::uint8_t* CSceneNodeAnimatorSet::getAnimationData(std::int32_t time, std::uint32_t& size)
{
	const scene::ITimelineController* controller = getTimelineCtrl();
	// Qualified, since the member hides the free function of the same name. CurrentBlock keeps the
	// block between calls, and beginPass reads its serial right after this one.
	return collada::getAnimationData(Set->getDatabase(CurrentLibrary),
									 controller != nullptr ? controller->getCurrentClipIndex() : 0, time, CurrentBlock, size);
}

void CSceneNodeAnimatorSet::beginPass(std::uint32_t timeMs, SPass& pass)
{
	ISceneNodeAnimator::updateTime(timeMs);
	const scene::ITimelineController* controller = getTimelineCtrl();
	// Read after updateTime, or the pass would use the previous frame's time. Without a controller
	// the time wraps at the length: 2500 ms over 1000 gives 500, and a length of 0 gives 0 in
	// place of a division by zero.
	pass.Time = controller != nullptr ? controller->getCurrentTime()
									  : (Length != 0 ? static_cast<std::int32_t>(timeMs % Length) : 0);
	const SCollada* root = Set->getDatabase(CurrentLibrary).getRoot();
	pass.Shared = root != nullptr && root->SharedKeys != 0;
	pass.Data = getAnimationData(pass.Time, pass.Size);
	pass.Serial = CurrentBlock ? CurrentBlock->getDataSerial() : 0;
	if (pass.Data == nullptr)
		for (SChannelView& view : Views)
			view.release();
	pass.Cache.reset(pass.Shared);
	pass.Interpolate = InterpolationMode != EIM_STEP;
}

const SChannelView& CSceneNodeAnimatorSet::channelView(int i, const SAnimation* animation, const SPass& pass)
{
	SChannelView& view = Views[static_cast<std::size_t>(i)];
	view.refresh(animation, pass.Data, pass.Size, pass.Serial);
	return view;
}

void CSceneNodeAnimatorSet::computeChannel(int i, SPass& pass)
{
	const CAnimationSet::SBinding& entry = Set->getBinding(BindingBase + i);
	void* target = Targets[static_cast<std::size_t>(i)];
	// The default stays as the result when the binding is not of kind 2 or there is no data for
	// the time; otherwise the animation writes after it.
	if (entry.DefaultValue != nullptr)
		std::memcpy(target, entry.DefaultValue, static_cast<std::size_t>(getTargetSize(i)));
	if (entry.Kind == 2 && pass.Data != nullptr)
	{
		// With shared keys the channels go through hint 0, so that the position found for one can
		// serve the next.
		std::int32_t& hint = pass.Shared ? KeyHints[0] : KeyHints[static_cast<std::size_t>(i)];
		SAnimationAccessor(channelView(i, entry.Animation, pass), &pass.Cache).getValue(pass.Time, target, hint, pass.Interpolate);
	}
}

void CSceneNodeAnimatorSet::applyChannel(int i, SPass& pass)
{
	const CAnimationSet::SBinding& entry = Set->getBinding(BindingBase + i);
	void* target = Targets[static_cast<std::size_t>(i)];
	const CApplicatorInfo* info = Infos[static_cast<std::size_t>(i)];
	if (entry.DefaultValue != nullptr)
		if (const CAnimationTrackEx* track = getAnimationTrackEx(i))
			track->applyGivenValue(entry.DefaultValue, target, info);
	if (entry.Kind == 2 && pass.Data != nullptr)
		SAnimationAccessor(channelView(i, entry.Animation, pass), &pass.Cache)
			.applyValue(pass.Time, target, info, KeyHints[static_cast<std::size_t>(i)], pass.Interpolate);
}

void CSceneNodeAnimatorSet::computeAnimationValues(std::uint32_t timeMs)
{
	// With an events manager the pass runs even without targets, because beginPass is what
	// advances the time.
	if (getTargetCount() == 0 && EventsManager == nullptr)
		return;
	SPass pass;
	beginPass(timeMs, pass);
	for (int i = 0; i < getTargetCount(); ++i)
		if (isTargetEnabled(i) && isBound(i))
			computeChannel(i, pass);
}

void CSceneNodeAnimatorSet::applyAnimationValues(std::uint32_t timeMs)
{
	if (getTargetCount() == 0 && EventsManager == nullptr)
		return;
	SPass pass;
	beginPass(timeMs, pass);
	for (int i = 0; i < getTargetCount(); ++i)
		if (isTargetEnabled(i) && isBound(i))
			applyChannel(i, pass);
}

const SChannel* CSceneNodeAnimatorSet::getAnimationTrack(int index) const
{
	return Set ? Set->getChannel(static_cast<unsigned>(index)) : nullptr;
}

const CAnimationTrackEx* CSceneNodeAnimatorSet::getAnimationTrackEx(int index) const
{
	return Set ? Set->getAnimationTrackEx(index) : nullptr;
}

void CSceneNodeAnimatorSet::setTarget(int index, void* target, const CApplicatorInfo* info)
{
	storeTarget(Targets, Infos, index, target, info);
}

const char* CSceneNodeAnimatorSet::getBindURI(int index) const { return channelTarget(getAnimationTrack(index)); }

int CSceneNodeAnimatorSet::getTargetCount() const { return static_cast<int>(Targets.size()); }

void CSceneNodeAnimatorSet::getAnimationValue(int index, int timeMs, void* out)
{
	if (index < 0 || index >= getTargetCount() || out == nullptr)
		return;
	const CAnimationSet::SBinding& entry = Set->getBinding(BindingBase + index);
	if (entry.DefaultValue != nullptr)
		std::memcpy(out, entry.DefaultValue, static_cast<std::size_t>(getTargetSize(index)));
	if (entry.Kind != 2)
		return;
	// Samples the given time without moving the timeline. The accessor is built straight on the
	// data and leaves the channel's view alone, but the block and the key hint are those of
	// playback.
	std::uint32_t size = 0;
	const std::uint8_t* data = getAnimationData(timeMs, size);
	if (data == nullptr)
		return;
	const SCollada* root = Set->getDatabase(CurrentLibrary).getRoot();
	const bool shared = root != nullptr && root->SharedKeys != 0;
	SAnimationAccessor(entry.Animation, data, size)
		.getValue(timeMs, out, shared ? KeyHints[0] : KeyHints[static_cast<std::size_t>(index)],
				  InterpolationMode != EIM_STEP);
}

} // namespace collada
} // namespace lumora
