/*
 * Animates a scene node's visibility as an on/off flag. Keys are floats that visibleKey turns into
 * a bool, while values passed between calls are four-byte slots written by writeFlag and read by
 * flagOf. The get forms write such a slot and the apply forms call setVisible on the target, which
 * must be a scene node. Blending and adding both search with firstWeighted, but for opposite
 * flags.
 */
#include "lumora/collada/CVisibilityEx.h"

#include "lumora/collada/AnimationKeys.h"
#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{

CVisibilityEx CVisibilityEx::s_Instance;

namespace
{
// The threshold is 1, so a key of 0.99 counts as hidden.
bool visibleKey(const SAnimationAccessor& accessor, std::int32_t key) { return floatKey(accessor, 0, key) >= 1.0f; }

void writeFlag(void* out, bool visible)
{
	const std::uint32_t value = visible ? 1 : 0;
	std::memcpy(out, &value, 4);
}

// Only the first byte of each four-byte slot is read; on a little-endian machine that byte holds
// the 0 or 1 from writeFlag.
std::uint8_t flagOf(const void* values, std::int32_t i) { return static_cast<const std::uint8_t*>(values)[4 * i]; }

//! Index of the first value with a non-zero weight whose flag is wanted, or -1.
std::int32_t firstWeighted(const void* values, const float* weights, std::int32_t count, std::uint8_t wanted)
{
	// Weights matter only as zero or non-zero, so a value with weight 0 has no say whatever its
	// flag.
	for (std::int32_t i = 0; i < count; ++i)
		if (weights[i] != 0.0f && flagOf(values, i) == wanted)
			return i;
	return -1;
}

scene::ISceneNode* node(void* target) { return static_cast<scene::ISceneNode*>(target); }
} // namespace

void CVisibilityEx::getNeutralValue(void* out) const { writeFlag(out, true); }

void CVisibilityEx::getBlendedValue(const void* values, const float* weights, std::int32_t count, void* out) const
{
	// Hidden wins: flags 1 and 0 with weights 0.9 and 0.1 give hidden. With no weighted values the
	// result is visible.
	writeFlag(out, firstWeighted(values, weights, count, 0) < 0);
}

void CVisibilityEx::getAddedValue(const void* values, const float* weights, std::int32_t count, void* out) const
{
	// Visible wins here, and with no weighted values the result is hidden, the reverse of the
	// blend.
	writeFlag(out, firstWeighted(values, weights, count, 1) >= 0);
}

void CVisibilityEx::applyBlendedValue(const void* values, const float* weights, std::int32_t count, void* target,
									  const CApplicatorInfo*) const
{
	// Sets the default first and then overrides it, ending in the same state getBlendedValue would
	// report.
	node(target)->setVisible(true);
	if (firstWeighted(values, weights, count, 0) >= 0)
		node(target)->setVisible(false);
}

void CVisibilityEx::applyAddedValue(const void* values, const float* weights, std::int32_t count, void* target,
									const CApplicatorInfo*) const
{
	node(target)->setVisible(false);
	if (firstWeighted(values, weights, count, 1) >= 0)
		node(target)->setVisible(true);
}

void CVisibilityEx::getKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t, float,
									   void* out) const
{
	// A flag cannot be interpolated, so the second key and the factor are ignored and the state of
	// key0 holds until the next key is reached.
	writeFlag(out, visibleKey(accessor, key0));
}

void CVisibilityEx::getKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t, std::int32_t key0,
											std::int32_t, float, void* out) const
{
	// The reference key is ignored too: the delta of a flag is simply its state at key0.
	writeFlag(out, visibleKey(accessor, key0));
}

void CVisibilityEx::getKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* out) const
{
	writeFlag(out, visibleKey(accessor, key));
}

void CVisibilityEx::getKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t, std::int32_t key, void* out) const
{
	writeFlag(out, visibleKey(accessor, key));
}

void CVisibilityEx::applyKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t, float,
										 void* target, const CApplicatorInfo*) const
{
	node(target)->setVisible(visibleKey(accessor, key0));
}

void CVisibilityEx::applyKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t, std::int32_t key0,
											  std::int32_t, float, void* target) const
{
	// As in the get form, neither the reference key nor the factor has a part in the result.
	node(target)->setVisible(visibleKey(accessor, key0));
}

void CVisibilityEx::applyKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* target,
								  const CApplicatorInfo*) const
{
	node(target)->setVisible(visibleKey(accessor, key));
}

void CVisibilityEx::applyKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t, std::int32_t key,
									   void* target) const
{
	node(target)->setVisible(visibleKey(accessor, key));
}

void CVisibilityEx::applyGivenValue(const void* value, void* target, const CApplicatorInfo*) const
{
	// Here a non-zero first byte counts as visible, whereas the weighted search compares with
	// exactly 0 or 1.
	node(target)->setVisible(flagOf(value, 0) != 0);
}

void CVisibilityEx::getTargetValue(const void* target, void* out) const
{
	// Writes one byte, the one flagOf reads; the other three bytes of the slot keep their
	// contents.
	static_cast<std::uint8_t*>(out)[0] = static_cast<const scene::ISceneNode*>(target)->isVisible() ? 1 : 0;
}

} // namespace animation_track
} // namespace collada
} // namespace lumora
