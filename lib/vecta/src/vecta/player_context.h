#ifndef VECTA_PLAYER_CONTEXT_H
#define VECTA_PLAYER_CONTEXT_H

//! What all players of the program share: the glyph providers of the text renderer, the list
//! of live players, the counter that numbers movie definitions and the engine's texture manager. The facade makes one at
//! start-up and fills the providers; the context owns them, not the players.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/ref_counted.h"

namespace lumora
{
namespace video
{
class CTextureManager;
}
} // namespace lumora

namespace vecta
{

class bitmap_glyph_provider;
class glyph_provider;
class player;

class player_context : public ref_counted
{
public:
	player_context() = default;
	//! Destroys both glyph providers; the players are not destroyed.
	~player_context() override;

	player_context(const player_context&) = delete;
	player_context& operator=(const player_context&) = delete;

	glyph_provider* m_glyph_provider = nullptr;               //!< owned: FreeType fonts
	bitmap_glyph_provider* m_bitmap_glyph_provider = nullptr; //!< owned: bitmap font files
	array<player*> m_players;                          //!< live players, construction order
	std::int32_t m_definition_counter = 0;             //!< serial number of the next definition
	float m_font_setting = 0.0f;
	//! The engine's texture manager, set by the embedder (not owned): images that movies load by
	//! name come from it when the texture-loader callback gives none. Null: only the callback serves.
	lumora::video::CTextureManager* m_texture_manager = nullptr;
};

} // namespace vecta

#endif
