// Any bytes as one animation channel: the first bytes choose the channel type, key-time code,
// key storage code, interpolation and a default value; the next ones are the quantisation scales
// and offsets; the rest is the animation data block as it stands. The animation is laid out in a
// container of our own writer (its records must lie in container memory), and every track the
// database can choose is evaluated through the accessor at several times in every form, into
// buffers, a scene node and a light, once its records pass the check the database makes before
// it hands out a track; then once more through a channel view resolved for the block. Nothing
// may be read outside the block or the records.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriter.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CFloatEx.h"
#include "lumora/collada/CParameterTracks.h"
#include "lumora/collada/CSceneNodeTracks.h"
#include "lumora/collada/CTextureTransformEx.h"
#include "lumora/collada/CVector3dEx.h"
#include "lumora/collada/CVisibilityEx.h"
#include "lumora/collada/CWeightEx.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/video/CLight.h"
#include "resFile.h"

using namespace lumora;
using namespace lumora::collada;
using namespace lumora::collada::animation_track;

namespace
{
constexpr std::uint32_t kColladaRootSize = 180;
const std::int32_t kKeyTimeCodes[] = {1, 3, 4, 2};
const std::int32_t kStorageCodes[] = {-1, 0, 1, 2};

std::uint8_t take(const std::uint8_t*& data, std::size_t& size)
{
	if (size == 0)
		return 0;
	--size;
	return *data++;
}

std::vector<float> takeFloats(const std::uint8_t*& data, std::size_t& size, std::size_t count)
{
	std::vector<float> out(count, 0.0f);
	const std::size_t bytes = size < count * 4 ? size : count * 4;
	if (bytes != 0)
		std::memcpy(out.data(), data, bytes);
	data += bytes;
	size -= bytes;
	return out;
}

//! Every track that applies to the target kind, with the buffers large enough for any value.
void evaluate(const CAnimationTrackEx& track, const SAnimationAccessor& accessor, bool node, bool light)
{
	// As the database does before it hands out a track: records it cannot read get none.
	if (!SAnimationAccessor(accessor.Animation, nullptr, 0).report(track.getKeyLayout()))
		return;
	alignas(16) std::uint8_t out[64] = {};
	scene::CEmptySceneNode target;
	boost::intrusive_ptr<video::CLight> lamp = video::CLight::allocate();
	for (const std::int32_t time : {-50, 0, 33, 100, 150, 1000, 100000})
	{
		std::int32_t hint = time / 40;
		track.getValue(accessor, time, out, true);
		track.getValue(accessor, time, out, hint, true);
		track.getValue(accessor, time / 2, time, out, hint, true);
		track.getValue(accessor, time, out, 0.5f, true);
		track.getValue(accessor, time, out, hint, 0.5f, false);
		if (node)
		{
			track.applyValue(accessor, time, &target, nullptr, hint, true);
			track.applyValue(accessor, time / 2, time, &target, nullptr, hint, true);
		}
		else if (light)
			track.applyValue(accessor, time, lamp.get(), nullptr, hint, true);
		else if (&track != &CTextureTransformEx::s_Instance && track.getValueSize() <= 12)
			track.applyValue(accessor, time, out, nullptr, hint, true);
	}
}

//! The chosen track and every track the channel type could meet, through the accessor.
void evaluateAll(const CAnimationTrackEx* chosen, const SAnimationAccessor& accessor, std::uint8_t type)
{
	if (chosen != nullptr)
		evaluate(*chosen, accessor, type <= 13 || type == 20, type == 16);
	for (const std::int32_t code : {0, 1, 2})
		if (const CAnimationTrackEx* node = sceneNodeTrack(1 + type % 13, code))
			evaluate(*node, accessor, true, false);
	const CAnimationTrackEx* simple[] = {&CFloatEx::s_Instance, &CWeightEx::s_Instance, &CVector3dEx::s_Instance,
										 &CVisibilityEx::s_Instance, &CTextureTransformEx::s_Instance};
	for (const CAnimationTrackEx* track : simple)
		evaluate(*track, accessor, track == &CVisibilityEx::s_Instance, false);
	evaluate(CLightColorTrack::getInstance(), accessor, false, true);
	for (const int component : {-1, 0, 3})
	{
		if (const CAnimationTrackEx* material = materialParameterTrack(false, 4, component))
			evaluate(*material, accessor, false, false);
		if (const CAnimationTrackEx* colour = materialParameterTrack(true, 4, component))
			evaluate(*colour, accessor, false, false);
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	os::Printer::setLogLevel(ELL_NONE);
	const std::uint8_t type = take(data, size) % 68;
	const std::uint8_t codes = take(data, size);
	const std::uint8_t flags = take(data, size);
	const std::uint8_t channels = static_cast<std::uint8_t>(1 + take(data, size) % 3);

	SAnimationLayout layout;
	for (std::uint8_t c = 0; c < channels; ++c)
	{
		SAnimationLayout::SChannel channel;
		channel.Type = type >= 63 ? 63 + (type + c) % 5 : type;
		channel.KeyTimeFormat = kKeyTimeCodes[codes & 3];
		channel.Interpolation = flags & 1;
		channel.KeyTimeArray = 2 * c;
		channel.ValueArray = 2 * c + 1;
		channel.ValueType = (flags & 2) != 0 ? 1 : 6;
		channel.Components = 1 + (flags >> 4) % 4;
		layout.Channels.push_back(channel);
	}
	layout.StorageCode = kStorageCodes[(codes >> 2) & 3];
	const std::size_t quantised = (flags >> 2) & 3;
	layout.Scales = takeFloats(data, size, quantised);
	layout.Offsets = takeFloats(data, size, quantised);
	if ((flags & 0x40) != 0)
	{
		layout.HasDefault = true;
		layout.ComponentMask = 1u << ((codes >> 4) & 3);
		layout.VectorSize = 1 + ((codes >> 6) & 3);
		const std::vector<float> defaults = takeFloats(data, size, 5);
		layout.DefaultBytes.assign(reinterpret_cast<const char*>(defaults.data()), defaults.size() * 4);
	}

	ContainerWriter container;
	const std::uint32_t root = container.reserve(kColladaRootSize);
	container.setRoot(ContainerWriter::STarget::data(root));
	writeAnimations(container, root, {layout});
	const std::string image = container.build();
	res::File file("fuzz.bdae");
	if (!file.setImage(image.data(), static_cast<std::uint32_t>(image.size())) || file.Init() != 0)
		return 0;
	const SCollada* loaded = static_cast<const SCollada*>(file.getRoot());
	const SAnimation* animation = res::File::table(loaded->Animations);
	if (animation == nullptr)
		return 0;

	// The block as it stands: copied so it ends exactly where the input does.
	const std::vector<std::uint8_t> block(data, data + size);
	SKeyFrameCache cache;
	cache.reset((flags & 0x80) != 0);
	const SAnimationAccessor accessor(animation, block.data(), static_cast<std::uint32_t>(block.size()), &cache);
	accessor.report(SKeyLayout{4, 1, 0, 0, true});
	const CAnimationTrackEx* chosen = CColladaDatabase::getAnimationTrackEx(animation);
	evaluateAll(chosen, accessor, type);

	// Again through a view resolved for the block, as the animators evaluate: with the chosen
	// track stored in the record, the view's checked answer serves that track and its arrays
	// serve every other one.
	if (chosen != nullptr)
		file.getObjects().set(const_cast<SAnimation*>(animation)->Track, const_cast<CAnimationTrackEx*>(chosen));
	SChannelView view;
	view.refresh(animation, block.data(), static_cast<std::uint32_t>(block.size()), 1);
	cache.reset((flags & 0x80) != 0);
	evaluateAll(chosen, SAnimationAccessor(view, &cache), type);
	view.release();
	return 0;
}
