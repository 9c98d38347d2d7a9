#include "lumora/collada/CAnimationTrackEx.h"
#include "lumora/collada/SAnimationAccessor.h"

namespace lumora
{
namespace collada
{

void SChannelView::release()
{
	Data = nullptr;
	DataSize = 0;
	DataSerial = 0;
	Usable = false;
	Times = SKeyArray{};
	Values = SKeyArray{};
}

bool SChannelView::resolve(const SAnimation* animation, const void* data, std::uint32_t size, std::uint64_t serial)
{
	if (animation != Animation)
	{
		// The one guarded look-up of the container's object table, when the channel is bound.
		Animation = animation;
		Track = CAnimationTrackEx::of(animation);
		Layout = Track != nullptr ? Track->getKeyLayout() : SKeyLayout{};
		KeyTimeFormat = 0;
		Interpolates = false;
		const SAnimationAccessor records(animation, nullptr, 0);
		if (const SAnimationOutput* first = records.getSampler(0))
		{
			KeyTimeFormat = first->KeyTimeFormat;
			Interpolates = first->Interpolation != 0;
		}
		DefaultValue = records.resolveDefaultValue();
		Scales = records.resolveScales();
		Offsets = records.resolveOffsets();
	}
	release();
	if (Animation == nullptr || data == nullptr)
		return false;
	Data = static_cast<const std::uint8_t*>(data);
	DataSize = size;
	DataSerial = serial;
	// Resolved and checked without the view, exactly as an evaluation without one would.
	const SAnimationAccessor accessor(Animation, Data, DataSize);
	Times = accessor.resolveKeyTimes(0);
	Values = accessor.resolveOutput(0);
	Usable = Track != nullptr && accessor.isUsable(Layout);
	return Usable;
}

} // namespace collada
} // namespace lumora
