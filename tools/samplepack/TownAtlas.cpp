/*
 * Paints an atlas page by handing the page writer a callback that computes each pixel from its
 * coordinates. The callback finds the pixel's region, takes that region's flat colour, cuts the
 * tree crown to a circle through alpha and, for the night page, lights the glass regions and dims
 * the rest.
 */
#include "TownAtlas.h"

#include "SampleTown.h"
#include "fixtures/AtlasPageWriter.h"

namespace st = sample_town;

namespace town_atlas
{
namespace
{
constexpr std::uint32_t kRegionSize = 256;
//! Radius of the round tree crown inside its region; outside it the crown card is transparent.
constexpr std::uint32_t kCrownRadius = 112;

atlas_pages::SRgba colourAt(std::uint32_t x, std::uint32_t y, bool night)
{
	// Row times columns plus column: with four columns, pixel (300, 600) is in column 1, row 2, so
	// region 9.
	const int region = static_cast<int>((y / kRegionSize) * st::kAtlasColumns + x / kRegionSize);
	const st::SAtlasColour c = st::kAtlasRegionColours[region];
	std::uint8_t alpha = 255;
	if (region == st::EAR_TREE_CROWNS)
	{
		// Signed, since pixels left of the centre give negative offsets.
		const int dx = static_cast<int>(x % kRegionSize) - static_cast<int>(kRegionSize / 2);
		const int dy = static_cast<int>(y % kRegionSize) - static_cast<int>(kRegionSize / 2);
		if (static_cast<std::uint32_t>(dx * dx + dy * dy) > kCrownRadius * kCrownRadius)
			alpha = 0;
	}
	if (!night)
		return {c.R, c.G, c.B, alpha};
	if (region == st::EAR_LAMP_GLASS || region == st::EAR_WINDOW_GLASS)
		return {st::kNightLitColour.R, st::kNightLitColour.G, st::kNightLitColour.B, alpha};
	const auto dim = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * st::kNightBrightnessPercent / 100); };
	return {dim(c.R), dim(c.G), dim(c.B), alpha};
}
} // namespace

std::string page(bool night)
{
	const atlas_pages::Bytes bytes =
		atlas_pages::page(false, [night](std::uint32_t x, std::uint32_t y) { return colourAt(x, y, night); });
	return std::string(bytes.begin(), bytes.end());
}
} // namespace town_atlas
