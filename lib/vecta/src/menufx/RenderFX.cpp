/*
 * Sets up the vecta Flash player once per process, then lets each RenderFX object load one movie,
 * advance and draw it, and reach into its tree of characters. Initialize must come first unless
 * callers bring their own context, because Load falls back on the default context it creates. Load
 * ties player and facade together through the player's embedder pointer, which is how FSCommands
 * and ClearFonts get from a player back to its RenderFX. The path forms of the operations look a
 * character up through FindOrLog and hand it to the form that takes a character. Searches reuse
 * arrays kept in the object, so a new search replaces the result of the one before.
 */
#include "menufx/RenderFX.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "vecta/as_value.h"
#include "vecta/bitmap_character_def.h"
#include "vecta/builtin_methods.h"
#include "vecta/call_method.h"
#include "vecta/display_list.h"
#include "vecta/edit_text_character.h"
#include "vecta/html_reader.h"
#include "vecta/bitmap_glyph_provider.h"
#include "vecta/bitmap_glyph_texture_cache.h"
#include "vecta/default_bitmap_glyph_provider.h"
#include "vecta/effect.h"
#include "vecta/font.h"
#include "vecta/glyph.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"
#include "vecta/log.h"
#include "vecta/movie_def_impl.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/qs_file.h"
#include "vecta/qs_loadlib.h"
#include "vecta/root.h"
#include "vecta/sprite_instance.h"
#include "vecta/texture_loader.h"
#include "vecta/utf8.h"
#include "vecta/vecta_render_handler_lumora.h"

// Doubles as the mark that Initialize has run: it stays null until the end of that method, and a
// second call returns as soon as it finds it set.
vecta::player_context* RenderFX::s_default_context = nullptr;

namespace
{

vecta::qs_file* openPlayerFile(const char* path)
{
	return new vecta::qs_file(path, "rb");
}

// Every message to standard output, errors also to standard error, flushed at once.
void printLog(bool error, const char* message)
{
	// Written with fputs, not as a printf format, so a percent sign in the message prints as
	// itself.
	std::fputs(message, stdout);
	std::fflush(stdout);
	if (error)
	{
		std::fputs(message, stderr);
		std::fflush(stderr);
	}
}

// Null for a character that is no edit text, so callers use the result as their type test.
vecta::edit_text_character* asTextField(vecta::character* ch)
{
	return vecta::objectAs<vecta::edit_text_character>(ch, vecta::AS_EDIT_TEXT);
}

// A missing label leaves the clip and its play state alone.
bool gotoLabel(vecta::sprite_instance* sprite, const char* label, bool play)
{
	// A null sprite is accepted here, which lets PlayTransition pass the result of AsSprite
	// straight in.
	if (!sprite || !label || !sprite->goto_labeled_frame(vecta::qs_stringi(label)))
		return false;
	sprite->set_play_state(play ? vecta::character::PLAY : vecta::character::STOP);
	return true;
}

// The cache's filter variant for a text filter: a glow by its larger radius, a blur or drop
// shadow by both radii, anything else plain.
vecta::glyph_texture_cache::filter_info filterInfoOf(const vecta::filter* filter)
{
	vecta::glyph_texture_cache::filter_info info;
	if (!filter)
		return info;
	// Cuts off the fraction and clamps to 0 to 255 before the narrowing cast, which could not
	// represent larger values: 4.7 gives 4, 300 gives 255 and -2 gives 0.
	auto toByte = [](float v) { return static_cast<std::uint8_t>(v >= 255.0f ? 255 : (v > 0.0f ? static_cast<int>(v) : 0)); };
	if (filter->m_id == vecta::filter::GLOW)
		info.m_glow = toByte(filter->m_blur_x > filter->m_blur_y ? filter->m_blur_x : filter->m_blur_y);
	else if (filter->m_id == vecta::filter::BLUR || filter->m_id == vecta::filter::DROP_SHADOW)
	{
		info.m_blur_x = toByte(filter->m_blur_x);
		info.m_blur_y = toByte(filter->m_blur_y);
	}
	return info;
}

// One buffer for all RenderFX objects of the process; each FormatText call overwrites it.
char s_stringBuffer[RenderFX::s_stringBufferSize];

// The movie's FSCommands go to the listener of the facade that owns its player.
void forwardFsCommand(vecta::character* movie, const char* command, const char* arguments)
{
	// The way back from a movie is its player and then the player's embedder. Load sets the
	// embedder and Unload clears it, so a movie that outlives its facade has no owner here and its
	// command is dropped.
	vecta::player* p = movie ? movie->get_player() : nullptr;
	RenderFX* owner = p ? static_cast<RenderFX*>(p->get_embedder()) : nullptr;
	if (owner && owner->GetEventListener())
		owner->GetEventListener()->OnFSCommand(command ? command : "", arguments ? arguments : "");
}

} // namespace

void RenderFX::Initialize(InitializationParameters& parameters)
{
	if (s_default_context)
		return;
	// Called outside the assert and kept in a variable, because with NDEBUG the assert and
	// everything inside it vanish, and the validation would not run.
	const bool typesValid = vecta::qs_types_validate();
	assert(typesValid && "vecta::qs_types_validate()");
	(void)typesValid;
	vecta::register_file_opener_callback(openPlayerFile);
	vecta::register_fscommand_callback(forwardFsCommand);
	if (vecta::get_verbose_parse())
		vecta::register_log_callback(printLog);
	if (parameters.textureLoader)
		vecta::register_texture_loader_callback(parameters.textureLoader);
	vecta::standard_method_map_init();
	// Programs without a display (and the tests) draw through a handler of their own.
	if (parameters.videoDriver)
	{
		vecta::s_render_handler = new vecta::render_handler_lumora(parameters.videoDriver);
		vecta::s_render_handler->open();
		vecta::s_render_handler->set_antialiased(true);
	}
	s_default_context = CreateContext(parameters);
	s_default_context->add_ref(); // lives for the whole process
}

// No reference is taken here on the new context. The caller has to hold it, as Initialize does
// with add_ref.
vecta::player_context* RenderFX::CreateContext(InitializationParameters& parameters)
{
	vecta::player_context* context = new (swf::MEMHINT_NONE) vecta::player_context();
	context->m_glyph_provider = new vecta::glyph_provider(parameters.glyphCacheWidth, parameters.glyphCacheHeight,
		parameters.loadFontsInMemory, parameters.glyphScale);
	context->m_bitmap_glyph_provider = new vecta::default_bitmap_glyph_provider(
		parameters.loadFontsInMemory, parameters.bitmapGlyphCacheWidth, parameters.bitmapGlyphCacheHeight);
	return context;
}

void RenderFX::ClearFonts(vecta::player_context* context)
{
	if (!context)
		context = s_default_context;
	// Menu states may come up before the runtime is set up: there are no fonts to clear then.
	if (!context)
		return;
	if (vecta::glyph_provider* provider = context->m_glyph_provider)
	{
		provider->clear_faces();
		if (vecta::glyph_texture_cache* cache = provider->get_texture_cache())
			cache->reset();
	}
	if (vecta::bitmap_glyph_provider* provider = context->m_bitmap_glyph_provider)
	{
		provider->clear_fonts();
		if (vecta::bitmap_glyph_texture_cache* cache = provider->get_texture_cache())
			cache->reset();
	}
	// Both caches are already reset at this point, so the fields are emptied before anything can
	// draw them again.
	for (int p = 0; p < context->m_players.size(); ++p)
	{
		vecta::player* player = context->m_players[p];
		assert(player && "player");
		// The embedder is null for a player that its facade has let go of; with asserts compiled
		// out such a player is passed over.
		RenderFX* renderFX = player ? static_cast<RenderFX*>(player->get_embedder()) : nullptr;
		assert(renderFX && "renderFX");
		if (!renderFX)
			continue;
		// This refills that facade's own result list, so a reference its FindCharacters returned
		// earlier now shows these characters. A facade without a movie gives an empty list.
		vecta::array<vecta::character*>& all = renderFX->FindCharacters(renderFX->GetFlashRoot(), nullptr, 0);
		for (int i = 0; i < all.size(); ++i)
		{
			if (vecta::edit_text_character* field = asTextField(all[i]))
				field->set_text_value("", false);
		}
	}
}

int RenderFX::PreloadGlyphs(const unsigned short* codes, int count, const char* fontName, int size, bool bold,
	bool italic, const vecta::filter* filter)
{
	if (count <= 0 || !codes || !m_player)
		return 0;
	vecta::player_context* context = m_player->get_context();
	// A temporary font that only carries name and style for the glyph lookup. The smart pointer
	// releases it on return, while the rendered glyphs stay in the context's caches. Without a
	// font name it keeps the name it was constructed with.
	vecta::smart_ptr<vecta::font> f = new (swf::MEMHINT_NONE) vecta::font(m_player.get_ptr());
	if (fontName)
		f->set_name(fontName);
	f->set_bold(bold);
	f->set_italic(italic);
	vecta::glyph_texture_cache* glyphs =
		context && context->m_glyph_provider ? context->m_glyph_provider->get_texture_cache() : nullptr;
	vecta::bitmap_glyph_texture_cache* bitmapGlyphs =
		context && context->m_bitmap_glyph_provider ? context->m_bitmap_glyph_provider->get_texture_cache() : nullptr;
	vecta::glyph_texture_cache::filter_info info = filterInfoOf(filter);
	for (int i = 0; i < count; ++i)
	{
		vecta::glyph g;
		if (!f->get_glyph(&g, codes[i], size) || !g.m_bitmap)
			continue;
		vecta::rect region;
		// The glyph's bitmap tells which provider answered: it is compared with the bitmap of each
		// cache, and only the matching cache is asked for the region. The region itself is not
		// used; the request is made for its effect on the cache. The filter variant applies to the
		// first cache only, as the bitmap glyph cache takes no filter.
		if (glyphs && g.m_bitmap.get_ptr() == glyphs->get_bitmap())
			glyphs->get_glyph_region(codes[i], g.m_entity, size, info, region);
		else if (bitmapGlyphs && g.m_bitmap.get_ptr() == bitmapGlyphs->get_bitmap())
			bitmapGlyphs->get_glyph_region(codes[i], g.m_entity, size, region);
	}
	// The number of codes asked for, not of glyphs found: codes skipped above for lack of a glyph
	// or bitmap are counted too.
	return count;
}

int RenderFX::PreloadGlyphs(const char* text, const char* fontName, int size, bool bold, bool italic,
	const vecta::filter* filter)
{
	if (!text || !*text)
		return 0;
	std::vector<unsigned short> codes;
	const char* cursor = text;
	// The decoder moves the cursor past each character, which may take several bytes, and its zero
	// at the end of the text stops the loop.
	while (const unsigned c = vecta::decode_next_unicode_character(&cursor))
		codes.push_back(static_cast<unsigned short>(c));
	return PreloadGlyphs(codes.data(), static_cast<int>(codes.size()), fontName, size, bold, italic, filter);
}

bool RenderFX::PreloadGlyphs(vecta::character* root)
{
	vecta::array<vecta::character*>& all = FindCharacters(root ? root : GetFlashRoot(), nullptr, 0);
	// Copied: preloading may not touch the collection, but it is the facade's shared list.
	std::vector<vecta::edit_text_character*> fields;
	for (int i = 0; i < all.size(); ++i)
		if (vecta::edit_text_character* field = asTextField(all[i]))
			fields.push_back(field);
	for (vecta::edit_text_character* field : fields)
	{
		vecta::font* f = field->m_font.get_ptr();
		if (!f)
			continue;
		// A copy, because removeHTML edits the string in place and the field must keep its markup.
		vecta::qs_string text = field->m_text;
		vecta::removeHTML(text);
		// The text height is in twips, 20 to a pixel, and the fraction is dropped: 240 gives 12,
		// and 250 also gives 12.
		const int size = static_cast<int>(field->m_text_height / 20.0f);
		const vecta::array<vecta::filter>& filters = field->get_effect_ptr()->m_filters;
		// Each filter is a separate variant in the glyph cache, so a field with two filters goes
		// through its text three times, counting the plain pass below.
		for (int i = 0; i < filters.size(); ++i)
			PreloadGlyphs(text.c_str(), f->get_name().c_str(), size, f->is_bold(), f->is_italic(), &filters[i]);
		PreloadGlyphs(text.c_str(), f->get_name().c_str(), size, f->is_bold(), f->is_italic(), nullptr);
	}
	return true;
}

vecta::sprite_instance* RenderFX::AsSprite(vecta::character* ch)
{
	return vecta::objectAs<vecta::sprite_instance>(ch, vecta::AS_SPRITE);
}

RenderFX::RenderFX() = default;

RenderFX::~RenderFX()
{
	// In a destructor a virtual call stays in this class, so an Unload overridden by a derived
	// class is not run from here.
	Unload();
}

// A missing context or path is refused before anything changes, so a movie loaded earlier stays.
// After that check the earlier movie is let go before the new one is read, and a failure leaves
// the object empty instead of going back to it.
bool RenderFX::Load(const char* path, vecta::player_context* context)
{
	if (!context)
		context = s_default_context;
	assert(context != nullptr && "context != NULL");
	if (!context || !path)
	{
		vecta::log_error("RenderFX: no context or no path to load\n");
		return false;
	}
	m_filename = path;
	// The focus and touches of the previous movie must not outlive its player.
	for (Controller& controller : m_controllers)
		controller.Reset();
	m_root = nullptr; // before its player, which reports definitions still held
	// Someone else may still hold the old player, and it must no longer lead back to this object.
	if (m_player)
		m_player->set_embedder(nullptr);
	m_player = new (swf::MEMHINT_NONE) vecta::player(context);
	// Set before load_file, so that anything looking for the player's owner during the load
	// already finds it.
	m_player->set_embedder(this);

	const char* slash = std::strrchr(path, '/');
	const char* backslash = std::strrchr(path, '\\');
	// The later of the two separators ends the folder, so either style works. For
	// "ui/menus/main.swf" it is the slash at index 8, and the length of 8 + 1 keeps it:
	// "ui/menus/". A path without a separator leaves the player's work folder unset.
	const char* last = slash > backslash ? slash : backslash;
	if (last)
	{
		const std::string folder(path, static_cast<std::size_t>(last - path) + 1);
		m_player->set_workdir(folder.c_str());
	}

	m_root = m_player->load_file(path);
	// The player makes an empty movie of a file without a header (the game's opener answers an
	// empty file for a missing one): version 0 is no movie.
	if (m_root && (!m_root->get_movie_definition() || m_root->get_movie_definition()->get_version() == 0))
		m_root = nullptr;
	if (!m_root)
	{
		// The game starts without its data pack: stay empty and usable.
		vecta::log_error("RenderFX: cannot load the movie \"%s\"\n", path);
		m_player = nullptr;
		m_filename = "";
		m_menuRoot = nullptr;
		return false;
	}
	m_menuRoot = m_root->get_root_movie();
	return true;
}

void RenderFX::Unload()
{
	if (vecta::s_render_handler)
		vecta::s_render_handler->reset();
	// The controllers hold characters of the movie by smart pointer, so they let go first, then
	// the root, then the player. Each step copes with an object that is already empty, so Unload
	// may be called again.
	for (Controller& controller : m_controllers)
		controller.Reset();
	m_root = nullptr;
	if (m_player)
		m_player->set_embedder(nullptr); // someone else may still hold it
	m_player = nullptr;
	m_filename = "";
	m_menuRoot = nullptr;
}

void RenderFX::Update(int milliseconds, bool catchUp)
{
	vecta::root* r = m_player ? m_player->get_root() : nullptr;
	// The divisor is a double because an integer division would turn every step under a second
	// into 0; 16 ms becomes 0.016 s.
	if (r)
		r->advance(static_cast<float>(milliseconds / 1000.0), catchUp);
	// Runs after the advance, so whether a clip's animation has stopped is judged on the state
	// this step produced.
	if (!(m_inputBehavior & INPUT_NO_TRANSITIONS))
		firePendingClicks();
}

void RenderFX::Render()
{
	vecta::root* r = m_player ? m_player->get_root() : nullptr;
	if (r)
		r->display();
}

void RenderFX::ReplaceTexture(const char* exportName, lumora::video::ITexture* texture)
{
	vecta::movie_def_impl* definition = m_root ? m_root->get_movie_definition() : nullptr;
	if (!definition || !exportName || !texture)
		return;
	vecta::character_def* resource = definition->get_exported_resource(vecta::qs_string(exportName));
	// The type must be checked before the static_cast below, which does no check of its own.
	if (!resource || !resource->is(vecta::AS_BITMAP))
		return;
	if (vecta::bitmap_info* bitmap = static_cast<vecta::bitmap_character_def*>(resource)->get_bitmap_info())
		bitmap->set_texture(texture);
}

void RenderFX::SetViewport(int x, int y, int width, int height)
{
	if (m_root)
		m_root->set_display_viewport(x, y, width, height);
}

void RenderFX::SetOrientation(vecta::orientation_mode mode)
{
	if (vecta::s_render_handler)
		vecta::s_render_handler->set_orientation(mode);
}

void RenderFX::SetTextBufferingEnabled(bool on)
{
	if (m_root)
		m_root->set_text_buffering(on);
}

vecta::character* RenderFX::GetFlashRoot() const
{
	return m_root ? m_root->get_root_movie() : nullptr;
}

// The two depth searches are lenient about levels missing from the path. Only when both fail does
// the movie resolve the path as an ActionScript target.
vecta::character* RenderFX::Find(const char* path)
{
	if (!path)
		return nullptr;
	if (m_menuRoot)
	{
		if (vecta::character* found = DepthSearch(m_menuRoot.get_ptr(), path))
			return found;
	}
	vecta::character* movie = GetFlashRoot();
	if (!movie)
		return nullptr;
	if (vecta::character* found = DepthSearch(movie, path))
		return found;
	return vecta::asCharacter(movie->find_target(path));
}

// Searches breadth first, so the shallowest match wins, and within one level the order of the
// display lists decides. A character whose name does not match passes the unchanged path on to its
// children, so levels may be left out: "menu.btnOk" also finds a btnOk inside a panel inside menu.
// The start character's own name takes part in the match. The entries point into path and to
// characters that are not held, so they mean nothing after the call.
vecta::character* RenderFX::DepthSearch(vecta::character* start, const char* path)
{
	vecta::array<std::int32_t>& levels = m_searchData.levels;
	vecta::array<DepthSearchEntry>& entries = m_searchData.entries;
	levels.resize(0);
	entries.resize(0);
	levels.push_back(0);
	entries.push_back(DepthSearchEntry{start, path});
	for (int level = 0;; ++level)
	{
		const int begin = levels[level];
		// Fixed before the loop, which appends the next level to the same array. With three
		// children under the start, level 0 covers entry 0 and level 1 covers entries 1 to 3.
		const int end = entries.size();
		levels.push_back(end);
		for (int i = begin; i < end; ++i)
		{
			// Both values are copied out of the entry, since the push_back below may move the
			// array's storage.
			vecta::character* ch = entries[i].character;
			const char* rest = entries[i].path;
			const char* dot = std::strchr(rest, '.');
			const int length = dot ? static_cast<int>(dot - rest) : static_cast<int>(std::strlen(rest));
			const vecta::qs_string& name = ch->get_name();
			// Comparing the lengths first keeps "btn" from matching "btnOk" and keeps memcmp
			// inside both strings. The match is case sensitive.
			if (name.length() == length && std::memcmp(name.c_str(), rest, static_cast<std::size_t>(length)) == 0)
			{
				if (!dot)
					return ch;
				// This part of the path is used up, and the children are matched against what
				// follows the dot.
				rest = dot + 1;
			}
			if (vecta::sprite_instance* sprite = AsSprite(ch))
			{
				const vecta::display_list& list = sprite->get_display_list();
				for (int c = 0; c < list.size(); ++c)
				{
					if (vecta::character* child = list.get_character(c))
						entries.push_back(DepthSearchEntry{child, rest});
				}
			}
		}
		// No child was added, so there is no deeper level to search.
		if (entries.size() == end)
			return nullptr;
	}
}

vecta::array<vecta::character*>& RenderFX::FindCharacters(vecta::character* root, const char* pattern, int flags)
{
	m_characters.resize(0);
	return CollectCharacters(root, pattern, flags);
}

vecta::array<vecta::character*>& RenderFX::CollectCharacters(vecta::character* root, const char* pattern, int flags)
{
	// With a null root nothing is appended, and the caller gets the earlier result unchanged.
	if (root)
		Collect(root, pattern, flags);
	return m_characters;
}

// Adds a character before its children, in display list order. The visibility and enabled tests
// drop the whole subtree, while a name that does not fit drops only the character itself, so a
// matching child of an unnamed clip is still found. Flags add up: 5 skips invisible characters and
// empty names. ch must not be null.
void RenderFX::Collect(vecta::character* ch, const char* pattern, int flags)
{
	if ((flags & 1) && !ch->get_visible())
		return;
	vecta::sprite_instance* sprite = AsSprite(ch);
	if ((flags & 2) && sprite && !sprite->get_enabled())
		return;
	const char* name = ch->get_name().c_str();
	if ((!pattern || std::strstr(name, pattern)) && (!(flags & 4) || name[0] != '\0'))
		m_characters.push_back(ch);
	if (!sprite)
		return;
	const vecta::display_list& list = sprite->get_display_list();
	for (int c = 0; c < list.size(); ++c)
	{
		if (vecta::character* child = list.get_character(c))
			Collect(child, pattern, flags);
	}
}

bool RenderFX::GotoFrame(vecta::character* ch, int frame, bool play)
{
	vecta::sprite_instance* sprite = AsSprite(ch);
	if (!sprite)
	{
		logNotA(ch, "clip");
		return false;
	}
	sprite->goto_frame(frame);
	sprite->set_play_state(play ? vecta::character::PLAY : vecta::character::STOP);
	return true;
}

bool RenderFX::GotoFrame(vecta::character* ch, const char* label, bool play)
{
	vecta::sprite_instance* sprite = AsSprite(ch);
	if (!sprite || !label)
	{
		logNotA(ch, "clip");
		return false;
	}
	if (!gotoLabel(sprite, label, play))
	{
		vecta::log_error("RenderFX: \"%s\" has no frame label \"%s\"\n", ch->get_name().c_str(), label);
		return false;
	}
	return true;
}

bool RenderFX::PlayTransition(vecta::character* ch, const char* label)
{
	return gotoLabel(AsSprite(ch), label, true);
}

vecta::character* RenderFX::FindOrLog(const char* path)
{
	vecta::character* ch = Find(path);
	if (!ch)
		vecta::log_error("RenderFX: no character at \"%s\"\n", path ? path : "");
	return ch;
}

// A null character is passed over silently, as there is no name to print.
void RenderFX::logNotA(vecta::character* ch, const char* kind)
{
	if (ch)
		vecta::log_error("RenderFX: \"%s\" is not a %s\n", ch->get_name().c_str(), kind);
}

bool RenderFX::GotoFrame(const char* path, int frame, bool play)
{
	vecta::character* ch = FindOrLog(path);
	return ch && GotoFrame(ch, frame, play);
}

bool RenderFX::GotoFrame(const char* path, const char* label, bool play)
{
	vecta::character* ch = FindOrLog(path);
	return ch && GotoFrame(ch, label, play);
}

void RenderFX::SetVisible(const char* path, bool visible)
{
	if (vecta::character* ch = FindOrLog(path))
		ch->set_visible(visible);
}

void RenderFX::SetEnabled(vecta::character* ch, bool enabled)
{
	vecta::sprite_instance* sprite = AsSprite(ch);
	if (!sprite)
	{
		logNotA(ch, "clip");
		return;
	}
	// Compared before the new value is stored below, so enabling a clip that is already enabled
	// does not restart its animation. A clip without these labels still gets the flag.
	if (sprite->get_enabled() != enabled && !(m_inputBehavior & INPUT_NO_TRANSITIONS))
	{
		if (!enabled)
			PlayTransition(sprite, "disabled");
		else if (!PlayTransition(sprite, "activated"))
			PlayTransition(sprite, "focus_out");
	}
	sprite->set_enabled(enabled);
}

void RenderFX::SetEnabled(const char* path, bool enabled)
{
	if (vecta::character* ch = FindOrLog(path))
		SetEnabled(ch, enabled);
}

const char* RenderFX::GetText(vecta::character* ch)
{
	vecta::edit_text_character* field = asTextField(ch);
	return field ? field->get_text_value() : nullptr;
}

void RenderFX::SetText(vecta::character* ch, const char* text, bool html)
{
	if (vecta::edit_text_character* field = asTextField(ch))
		field->set_text_value(text, html);
	else
		logNotA(ch, "text field");
}

void RenderFX::SetText(const char* path, const char* text, bool html)
{
	if (vecta::character* ch = FindOrLog(path))
		SetText(ch, text, html);
}

void RenderFX::FormatText(const char* path, const char* format, ...)
{
	if (!format || std::strlen(format) >= static_cast<std::size_t>(s_stringBufferSize))
	{
		vecta::log_error("RenderFX: the text format for \"%s\" is missing or %d bytes or longer; not set\n",
			path ? path : "", s_stringBufferSize);
		return;
	}
	// Looked up before formatting, so a path to nothing leaves the shared buffer untouched.
	vecta::character* ch = FindOrLog(path);
	if (!ch)
		return;
	va_list args;
	va_start(args, format);
	// The arguments are read into the buffer before the field changes, so one of them may be the
	// field's own GetText result.
	std::vsnprintf(s_stringBuffer, sizeof s_stringBuffer, format, args);
	va_end(args);
	SetText(ch, s_stringBuffer, false);
}

bool RenderFX::InvokeASCallback(vecta::character* ch, const char* method, const vecta::as_value* args, int count)
{
	if (!ch || !method)
		return false;
	vecta::sprite_instance* sprite = AsSprite(ch);
	// A text field has no environment of its own to offer, so its parent clip's is used, but the
	// method is still called on ch itself.
	if (!sprite)
		sprite = AsSprite(ch->get_parent());
	if (!sprite)
	{
		vecta::log_error("RenderFX: \"%s\" has no clip to call %s in\n", ch->get_name().c_str(), method);
		return false;
	}
	// The script may remove ch from the movie; this reference keeps the object alive until the
	// call has returned.
	vecta::smart_ptr<vecta::character> keep(ch);
	vecta::call_method(sprite->get_environment(), ch, method, args, count);
	return true;
}

bool RenderFX::InvokeASCallback(const char* path, const char* method, const vecta::as_value* args, int count)
{
	vecta::character* ch = FindOrLog(path);
	// A path to nothing is logged by FindOrLog, and a character without a clip by the form called
	// here.
	return ch && InvokeASCallback(ch, method, args, count);
}

bool RenderFX::RegisterDisplayCallback(vecta::character* ch, vecta::display_callback callback, void* user)
{
	// A null character is the one case refused, without a log line; callback and user pointer are
	// passed on as given.
	if (!ch)
		return false;
	ch->set_display_callback(callback, user);
	return true;
}
