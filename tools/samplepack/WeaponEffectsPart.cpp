// The weapons' effects: the flash quad that hits and muzzles show and the skid marks' texture.
#include <string_view>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ContainerWriterFlash.h"

namespace
{
constexpr const char* kWeaponEffectsPartName = "weapon effects";

namespace st = sample_town;
// The effect tests write the same files under the writer's names.
static_assert(std::string_view(st::kMuzzleFlashFile) == flash_effects::kMuzzleFlashFile);
static_assert(std::string_view(st::kTrailTextureFile) == flash_effects::kTrailTexture);
static_assert(st::kMuzzleFlashClipMs == flash_effects::kFlashClipMs);
static_assert(st::kTrailTextureSize[0] == flash_effects::kTrailTextureWidth &&
			  st::kTrailTextureSize[1] == flash_effects::kTrailTextureHeight);
} // namespace

bool addWeaponEffectsPart(SPackParts& parts)
{
	CPackCollector& pack = parts.Pack;
	bool ok = pack.addPackFile(st::kMuzzleFlashFile, flash_effects::muzzleFlashContainer(), kWeaponEffectsPartName);
	ok = pack.addPackFile(st::kTrailTextureFile, flash_effects::trailImage(), kWeaponEffectsPartName) && ok;
	return ok;
}
