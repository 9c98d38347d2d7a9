#ifndef MENUFX_RENDERFX_H
#define MENUFX_RENDERFX_H

//! The game's one way into a Flash movie: a RenderFX owns one player and its movie, advances and
//! draws it, finds characters by dotted path, moves clips to frames and labels, shows, enables
//! and texts them, and calls their ActionScript methods. Initialize sets up the runtime once.
//! Touches come in as cursor samples of four controllers; the facade keeps one focus per
//! controller, plays the button labels and raises input events, first to its listener, then to
//! the target's ActionScript handlers.
//! Main thread only; the search arrays and the format buffer make it non-reentrant.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/character.h"
#include "vecta/point.h"
#include "vecta/qs_string.h"
#include "vecta/render_handler.h"
#include "vecta/smart_ptr.h"
#include "vecta/weak_ptr.h"

namespace vecta
{
class as_value;
struct filter;
class player;
class player_context;
class root;
class sprite_instance;
} // namespace vecta

namespace lumora
{
namespace video
{
class IVideoDriver;
class ITexture;
} // namespace video
} // namespace lumora

class RenderFX
{
public:
	//! Filled by the caller (zeroed first) and read once by Initialize.
	struct InitializationParameters
	{
		lumora::video::IVideoDriver* videoDriver;
		lumora::video::ITexture* (*textureLoader)(const char* exportName, int width, int height);
		std::int32_t glyphCacheWidth, glyphCacheHeight;
		std::int32_t bitmapGlyphCacheWidth, bitmapGlyphCacheHeight;
		bool loadFontsInMemory;
		float glyphScale;
	};

	//! One pending step of Find: a character and the part of the path left to match there.
	struct DepthSearchEntry
	{
		vecta::character* character;
		const char* path;
	};
	struct DepthSearchData
	{
		vecta::array<std::int32_t> levels;
		vecta::array<DepthSearchEntry> entries;
	};

	enum EInputBehavior
	{
		INPUT_KEEP_FOCUS = 0x01,
		INPUT_HIT_WHOLE_MOVIE = 0x04,
		INPUT_DISABLE_COVERED = 0x08,
		INPUT_FOCUS_ON_PRESS = 0x10,
		INPUT_WAIT_FOR_CLICK = 0x20,
		INPUT_NO_TRANSITIONS = 0x40,
		INPUT_FOCUS_FOLLOWS_TOUCH = 0x80
	};

	static constexpr int CONTROLLER_COUNT = 4;

	//! One touch sample filled by the game: position in screen pixels, non-zero state while down.
	struct Cursor
	{
		float x = 0.0f, y = 0.0f;
		float rotation = 0.0f; //!< radians; kept, no effect on input
		std::int32_t state = 0;
	};

	//! One controller's touch state; the characters are held.
	struct Controller
	{
		Cursor m_cursor;
		vecta::smart_ptr<vecta::character> m_focus;
		vecta::smart_ptr<vecta::character> m_rollOver; //!< under the touch at the last sample
		vecta::smart_ptr<vecta::character> m_pendingClick; //!< clicked once its animation stops
		vecta::smart_ptr<vecta::character> m_pressed;
		void Reset();
	};

	enum EEventType
	{
		EVENT_FOCUS_IN = 0,
		EVENT_FOCUS_OUT = 1,
		EVENT_CLICKED = 2,
		EVENT_PRESS = 4,
		EVENT_DRAG = 5,
		EVENT_RELEASE = 6,
		EVENT_RELEASE_OUTSIDE = 7,
		EVENT_ROLL_OVER = 8,
		EVENT_ROLL_OUT = 9,
		EVENT_DRAG_OVER = 10,
		EVENT_DRAG_OUT = 11,
		EVENT_TYPE_COUNT = 12
	};
	//! Names of the event types by value ("" for the unused 3).
	static const char* const EventTypeNames[EVENT_TYPE_COUNT];
	//! The ActionScript method an event type calls on its target, or null.
	static const char* GetEventMethod(int type);

	//! One input event, built on the stack.
	struct Event
	{
		vecta::character* target = nullptr;
		const char* targetName = "";
		std::int32_t type = 0;
		float x = 0.0f, y = 0.0f; //!< the touch in the target's coordinates, twips
		std::int32_t reserved0 = 0;
		std::int32_t cursorState = 0;
		std::int32_t reserved1 = 0;
		std::int32_t controller = 0;
		bool handled = false; //!< set by the listener to keep the ActionScript handler from running
		char path[256] = {}; //!< the target's dotted path, filled by the game on demand
	};

	//! Told of every event before the ActionScript handlers, and of the movie's FSCommands.
	class EventListener
	{
	public:
		virtual ~EventListener() = default;
		virtual void OnEvent(Event& event) = 0;
		virtual void OnFSCommand(const char* command, const char* arguments) = 0;
		//! False cancels the event (focus in, roll over and out, drag over and out, release).
		virtual bool CanHandleEvent(Event& event) = 0;
	};

	//! The shared FormatText buffer's size in bytes.
	static constexpr int s_stringBufferSize = 8192;

	// Process set-up.
	//! Once per process: validates the player's types, registers the file opener and (verbose
	//! parse only) the log hook, the FSCommand hook, the texture loader, the method maps and
	//! the default context. Later calls do nothing.
	static void Initialize(InitializationParameters& parameters);
	//! A new context with the glyph providers the parameters ask for.
	static vecta::player_context* CreateContext(InitializationParameters& parameters);
	static vecta::player_context* GetDefaultContext() { return s_default_context; }
	//! Drops the glyph caches of context (null: the default one) and empties every text field
	//! of its players' movies, so that no text keeps regions of the old caches.
	static void ClearFonts(vecta::player_context* context);

	RenderFX();
	virtual ~RenderFX();
	RenderFX(const RenderFX&) = delete;
	RenderFX& operator=(const RenderFX&) = delete;

	// Movie life.
	//! A new player on context (null: the default one) reading path; the work folder is the
	//! path's folder. False with a log line when the movie cannot be read: the object is empty.
	virtual bool Load(const char* path, vecta::player_context* context = nullptr);
	virtual void Unload();
	//! Advances the movie by milliseconds, then fires the clicks whose animation stopped.
	virtual void Update(int milliseconds, bool catchUp);
	//! One sample of controller 0 to 3: hit test, focus, labels and events.
	virtual void UpdateCursor(Cursor& cursor, int controller);
	void Render();
	void SetViewport(int x, int y, int width, int height);
	void SetTextBufferingEnabled(bool on);
	//! Passes the code to the render handler's set_orientation; the engine's handler ignores it.
	void SetOrientation(vecta::orientation_mode mode);
	//! Gives the bitmap exported under the name the game's texture; nothing when there is none.
	void ReplaceTexture(const char* exportName, lumora::video::ITexture* texture);
	void SetInputBehavior(int bits) { m_inputBehavior = bits; }
	int GetInputBehavior() const { return m_inputBehavior; }

	vecta::root* GetRoot() const { return m_root.get_ptr(); }
	//! The root's movie sprite (_root), or null.
	vecta::character* GetFlashRoot() const;
	vecta::character* GetMenuRoot() const { return m_menuRoot.get_ptr(); }
	vecta::player* GetPlayer() const { return m_player.get_ptr(); }
	const char* GetFilename() const { return m_filename.c_str(); }

	// Finding characters.
	//! From the menu root, then the movie sprite, then as an ActionScript target path; null.
	vecta::character* Find(const char* path);
	//! Characters under root whose names contain pattern (null: all); flags 1 skip invisible,
	//! 2 skip disabled sprites, 4 skip empty names. Valid until the next call.
	vecta::array<vecta::character*>& FindCharacters(vecta::character* root, const char* pattern, int flags);
	//! The same, appended to the previous result.
	vecta::array<vecta::character*>& CollectCharacters(vecta::character* root, const char* pattern, int flags);

	// Frames, visibility, enabling.
	bool GotoFrame(vecta::character* ch, int frame, bool play);
	//! False when ch is no sprite or has no such label (play state left alone); both logged, as
	//! is a path to nothing in the path forms of this and the operations below.
	bool GotoFrame(vecta::character* ch, const char* label, bool play);
	bool GotoFrame(const char* path, int frame, bool play);
	bool GotoFrame(const char* path, const char* label, bool play);
	bool PlayAnim(vecta::character* ch, const char* label, int) { return GotoFrame(ch, label, true); }
	void SetVisible(const char* path, bool visible);
	//! Plays "activated" (or "focus_out") or "disabled" when the flag changes, then stores it.
	void SetEnabled(vecta::character* ch, bool enabled);
	void SetEnabled(const char* path, bool enabled);

	// Texts.
	//! The text field's text (valid until it changes), or null for other characters.
	const char* GetText(vecta::character* ch);
	void SetText(vecta::character* ch, const char* text, bool html);
	void SetText(const char* path, const char* text, bool html);
	//! printf into the shared buffer, set as plain text; a result of more than 8191 characters is
	//! cut. A format of s_stringBufferSize bytes or more is refused with a log line.
	void FormatText(const char* path, const char* format, ...) __attribute__((format(printf, 3, 4)));
	//! Renders the glyphs of the codes (font by name and style, size in pixels, an optional glow,
	//! blur or drop-shadow filter) into the glyph caches ahead of use; the count (0 when not
	//! positive, or without a loaded movie).
	int PreloadGlyphs(const unsigned short* codes, int count, const char* font, int size, bool bold, bool italic,
		const vecta::filter* filter);
	//! The same for the characters of a UTF-8 text, up to its end; 0 for an empty text.
	int PreloadGlyphs(const char* text, const char* font, int size, bool bold, bool italic, const vecta::filter* filter);
	//! Every text field under root (the movie when null): its text without markup, in its font,
	//! style and size, once per filter of the field and once plain; true.
	bool PreloadGlyphs(vecta::character* root);

	// Scripts and drawing hooks.
	//! Calls the method of ch in its sprite's environment (ch's own, or its parent's); false when
	//! there is none. A missing method still answers true.
	bool InvokeASCallback(vecta::character* ch, const char* method, const vecta::as_value* args, int count);
	bool InvokeASCallback(const char* path, const char* method, const vecta::as_value* args, int count);
	bool RegisterDisplayCallback(vecta::character* ch, vecta::display_callback callback, void* user);

	// Focus and events.
	//! Null clears the focus; the old focus plays "focus_out", the new one "focus_in" unless the
	//! listener refuses it.
	void SetFocus(vecta::character* ch, int controller);
	void SetFocus(const char* path, int controller);
	vecta::character* GetFocus(int controller) const;
	const Controller& GetController(int controller) const;
	//! To the listener, then, unless it handled the event, to the target's ActionScript method.
	void SendEvent(Event& event);
	void SetEventListener(EventListener* listener) { m_listener = listener; }
	EventListener* GetEventListener() const { return m_listener; }
	//! Which characters take touches: a name containing "btn" takes them (a sprite only while
	//! enabled); any other character only with an ActionScript mouse handler.
	static bool sprite_can_handle_mouse_event_callback(vecta::character* ch);

protected:
	vecta::array<vecta::character*> m_characters;
	DepthSearchData m_searchData;
	vecta::smart_ptr<vecta::player> m_player;
	vecta::smart_ptr<vecta::root> m_root;
	//! Weak: a script may remove the menu clip; Find then starts at the movie.
	vecta::weak_ptr<vecta::character> m_menuRoot;
	vecta::qs_string m_filename;
	Controller m_controllers[CONTROLLER_COUNT];
	int m_inputBehavior = 0;
	EventListener* m_listener = nullptr;

	//! ch as a sprite, or null.
	static vecta::sprite_instance* AsSprite(vecta::character* ch);
	//! label played on a clip without a log line when it is missing (the facade's own
	//! transitions try labels that a clip may not have).
	bool PlayTransition(vecta::character* ch, const char* label);
	//! Find, with a log line when nothing is there.
	vecta::character* FindOrLog(const char* path);

	static vecta::player_context* s_default_context;

private:
	static void logNotA(vecta::character* ch, const char* kind);
	bool validController(int controller) const;
	//! Without a listener every event counts as accepted.
	bool canHandle(Event& event);
	//! An event on target at (x, y) in twips of the movie (none: no coordinates).
	Event makeEvent(EEventType type, vecta::character* target, int controller, const vecta::point* twips, int cursorState);
	void fireEvent(EEventType type, vecta::character* target, int controller, const vecta::point* twips, int cursorState);
	void offerEvent(EEventType type, vecta::character* target, int controller, const vecta::point* twips, int cursorState);
	void firePendingClicks();
	vecta::character* DepthSearch(vecta::character* start, const char* path);
	void Collect(vecta::character* ch, const char* pattern, int flags);
};

#endif
