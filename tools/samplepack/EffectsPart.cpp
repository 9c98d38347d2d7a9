// The engine-extension area: the effect containers the game's collada factories swap in and the
// collectibles' glow effects with their textures.
#include <string_view>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ContainerWriterGameEffects.h"

namespace
{
// Ties the pack's file names to the effect writer's at compile time, then adds the writer's
// containers and images to the pack under those names.
constexpr const char* kEffectsPartName = "effects";

namespace st = sample_town;
// The factory tests write the same files under the writer's names.
static_assert(std::string_view(st::kAlphaTestFile) == game_effects::kAlphaTestFile);
// The string_view makes this compare characters; two bare char pointers would compare addresses.
static_assert(std::string_view(st::kCarEnvMapFile) == game_effects::kCarEnvMapFile);
static_assert(std::string_view(st::kEnvSphereFile) == game_effects::kEnvSphereFile);
static_assert(std::string_view(st::kGlowCollectibleFile) == game_effects::kGlowCollectibleFile);
static_assert(std::string_view(st::kGlowBadgeFile) == game_effects::kGlowBadgeFile);
static_assert(std::string_view(st::kGlowCollectibleTexture) == game_effects::kGlowCollectibleTexture);
static_assert(std::string_view(st::kGlowBadgeTexture) == game_effects::kGlowBadgeTexture);
} // namespace

bool addEffectsPart(SPackParts& parts)
{
	CPackCollector& pack = parts.Pack;
	bool ok = pack.addPackFile(st::kAlphaTestFile, game_effects::alphaTestContainer(), kEffectsPartName);
	// The add stands left of ok, so one failed file does not keep the later ones from being tried,
	// yet the result stays false.
	ok = pack.addPackFile(st::kCarEnvMapFile, game_effects::carEnvMapContainer(), kEffectsPartName) && ok;
	ok = pack.addPackFile(st::kEnvSphereFile, game_effects::envSphereImage(), kEffectsPartName) && ok;
	// The container is given only its texture's name; the image goes in under that same constant
	// further down, so the two must change together.
	ok = pack.addPackFile(st::kGlowCollectibleFile, game_effects::glowContainer(st::kGlowCollectibleTexture), kEffectsPartName) && ok;
	ok = pack.addPackFile(st::kGlowBadgeFile, game_effects::glowContainer(st::kGlowBadgeTexture), kEffectsPartName) && ok;
	ok = pack.addPackFile(st::kGlowCollectibleTexture, game_effects::glowImage(255, 220, 60), kEffectsPartName) && ok;
	ok = pack.addPackFile(st::kGlowBadgeTexture, game_effects::glowImage(70, 140, 255), kEffectsPartName) && ok;
	return ok;
}
