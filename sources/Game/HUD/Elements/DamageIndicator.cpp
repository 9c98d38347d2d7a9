/*
 * Fades four direction frames independently: a strength set from outside falls on each update and
 * serves as the frame's alpha when drawn.
 */
#include "Game/HUD/Elements/DamageIndicator.h"

#include "Data/ASprite/ASprite.h"
#include "lumora/os/Printer.h"

namespace damageindicator
{
constexpr double kFallPerMs = 0.51;
} // namespace damageindicator

DamageIndicator::DamageIndicator(ASprite* sheetIn, int firstFrame) : HudElement(sheetIn, 0, true)
{
	for (int i = 0; i < kCount; ++i)
		frames[i] = firstFrame + i;
}

void DamageIndicator::setStrength(int index, int strength)
{
	if (index < 0 || index >= kCount)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "DamageIndicator::setStrength: no counter %d", index);
		return;
	}
	strengths[index] = strength;
}

void DamageIndicator::update(double frameMs)
{
	// A 16 ms frame takes off 8 (8.16 cut), so 255 is used up after 32 frames. The last step may
	// go below 0, which draw() treats as off.
	for (int& s : strengths)
		if (s > 0)
			s -= static_cast<int>(frameMs * damageindicator::kFallPerMs);
}

void DamageIndicator::draw()
{
	bool painted = false;
	for (int i = 0; i < kCount; ++i)
	{
		if (strengths[i] < 1)
			continue;
		// The strength becomes the alpha byte: 128 gives 0x80FFFFFF.
		const std::uint32_t argb = (static_cast<std::uint32_t>(strengths[i] & 0xFF) << 24) | 0xFFFFFFu;
		for (lumora::video::SColor& c : colours)
			c = lumora::video::colorFromARGB(argb);
		ASprite::s_colors = colours;
		if (sheet != nullptr)
			sheet->paintFrame(frames[i], 0, 0, 0);
		painted = true;
	}
	if (painted)
		ASprite::s_colors = nullptr;
}
