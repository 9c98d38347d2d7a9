// The HUD's screen tint: the image its band samples. Its effect "Multiply" goes into
// "AlphaTest.bdae" with the effects part.
#include <string_view>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ContainerWriterTint.h"

namespace
{
constexpr const char* kTintPartName = "tint";

namespace st = sample_town;
static_assert(std::string_view(st::kTintEffectName) == tint_effects::kEffectName);
static_assert(std::string_view(st::kTintImageFile) == tint_effects::kImageFile);
static_assert(st::kTintImageWidth == tint_effects::kImageWidth && st::kTintImageHeight == tint_effects::kImageHeight);
static_assert(st::kTintWhiteFirst == tint_effects::kWhiteFirst && st::kTintWhiteLast == tint_effects::kWhiteLast);
} // namespace

bool addTintEffectPart(SPackParts& parts)
{
	return parts.Pack.addPackFile(st::kTintImageFile, tint_effects::effectImage(), kTintPartName);
}
