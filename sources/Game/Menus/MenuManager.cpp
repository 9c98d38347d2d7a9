/*
 * Builds the game's menu movie and takes it down again, together with the widgets, states and
 * textures that live around it. Set-up first discards any previous movie, then loads the two
 * tables, starts the Flash runtime with its callbacks, loads the movie, and only then makes the
 * objects that look up clips in it. Teardown runs through one routine that both a repeated init
 * and shutdown use, and it frees things in the order of who points at whom. Bitmaps asked for by
 * the movie come through a static loader that hands out the one-pixel picture for chapter pictures
 * while no intro is set.
 */
#include "Game/Menus/MenuManager.h"

#include <cstring>

#include "Core/Application.h"
#include "Game/Menus/AchievementState.h"
#include "Game/Menus/BlockingTutorialState.h"
#include "Game/Menus/CarRentalState.h"
#include "Game/Menus/CarRepairState.h"
#include "Game/Menus/ConfirmState.h"
#include "Game/Menus/CopBribeState.h"
#include "Game/Menus/CorruptionState.h"
#include "Game/Menus/GameSettingsState.h"
#include "Game/Menus/InGameCarRentalState.h"
#include "Game/Menus/InGameWeaponShopState.h"
#include "Game/Menus/InfoAboutState.h"
#include "Game/Menus/InfoAchievementsState.h"
#include "Game/Menus/InfoHelpState.h"
#include "Game/Menus/InfoStatisticsState.h"
#include "Game/Menus/MainMenuState.h"
#include "Game/Menus/MapMenuState.h"
#include "Game/Menus/MenuFontPath.h"
#include "Game/Menus/MinisaveState.h"
#include "Game/Menus/OptionControlsState.h"
#include "Game/Menus/OptionLanguageState.h"
#include "Game/Menus/OptionVolumesState.h"
#include "Game/Menus/ServiceMissionsState.h"
#include "Game/Menus/SplashState.h"
#include "Game/Menus/TutorialState.h"
#include "Game/Menus/WeaponShopState.h"
#include "Game/Menus/WidgetAbout.h"
#include "Game/Menus/WidgetAchievement.h"
#include "Game/Menus/WidgetAchievements.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetBlackBox.h"
#include "Game/Menus/WidgetConfirm.h"
#include "Game/Menus/WidgetControls.h"
#include "Game/Menus/WidgetCorruption.h"
#include "Game/Menus/WidgetGameSetting.h"
#include "Game/Menus/WidgetHelp.h"
#include "Game/Menus/WidgetIGMenu.h"
#include "Game/Menus/WidgetLanguage.h"
#include "Game/Menus/WidgetMainMenu.h"
#include "Game/Menus/WidgetMapLegend.h"
#include "Game/Menus/WidgetMission.h"
#include "Game/Menus/WidgetMoney.h"
#include "Game/Menus/WidgetObjective.h"
#include "Game/Menus/WidgetShop.h"
#include "Game/Menus/WidgetStatistics.h"
#include "Game/Menus/WidgetTitle.h"
#include "Game/Menus/WidgetTutoBlock.h"
#include "Game/Menus/WidgetTutorial.h"
#include "Game/Menus/WidgetVolumes.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "vecta/array.h"
#include "vecta/builtin_methods.h"
#include "vecta/character.h"
#include "vecta/flash_read_file.h"
#include "vecta/font_file_path.h"
#include "vecta/qs_file.h"
#include "vecta/root.h"

namespace
{
constexpr int kInputBehavior = 132;
constexpr int kGlyphCacheSide = 512;
constexpr const char* kPlaceholderClip = "dummy";
constexpr const char* kFlushMarker = "flush_text";
// The native function is registered under this name, so it has to match the one the movie's
// scripts call.
constexpr const char* kIntroEndFunction = "chapterIntroEndCallback";

// The set-up makes the widgets in index order except that 32 comes between 19 and 20 and 25 to 27
// as 26, 27, 25, then 31, before 28.
constexpr int kCreationOrder[MenuManager::kWidgetCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
	17, 18, 19, 32, 20, 21, 22, 23, 24, 26, 27, 25, 31, 28, 29, 30, 33};

// The clips of the widgets whose classes come later: plain widgets over their clips until then.
constexpr const char* kWidgetClips[MenuManager::kWidgetCount] = {"widgetMainMenu", "widgetIGMenu",
	"widgetObjective", "widgetShop", "widgetMapLegend", "widgetCorruption", "widgetMission", "widgetVolumes",
	"widgetControls", "widgetLanguage", "widgetAchievement", "widgetAchievements", "widgetStatistics",
	"widgetHelp", "widgetAbout", "widgetTitle", "widgetMoney", "widgetContentBox", "widgetArrows", "widgetBG",
	"widgetBGMain", "widgetConfirm", "widgetCarRepair", "widgetTutorial", "widgetTutoBlock", "widgetSplash",
	"widgetSplashKorean", "widgetSplashJapanese", "widgetGameSetting", "widgetBlackBox", "widgetConfirm",
	"widgetRetroEffect", "topBar", "widgetBGMain"};

// Indexes without a case of their own, such as 17, 19 or 22, become plain widgets over the clip
// named in the table. Two indexes may share a clip: 21 and 30 are both confirm widgets over
// "widgetConfirm", the latter made with the extra flag. The caller owns the result.
MenuWidget* makeWidget(RenderFX* movie, int index)
{
	switch (index)
	{
	case 0: return new WidgetMainMenu(movie);
	case 1: return new WidgetIGMenu(movie);
	case 2: return new WidgetObjective(movie);
	case 3: return new WidgetShop(movie);
	case 4: return new WidgetMapLegend(movie);
	case 5: return new WidgetCorruption(movie);
	case 6: return new WidgetMission(movie);
	case 7: return new WidgetVolumes(movie);
	case 8: return new WidgetControls(movie);
	case 9: return new WidgetLanguage(movie);
	case 10: return new WidgetAchievement(movie);
	case 11: return new WidgetAchievements(movie);
	case 12: return new WidgetStatistics(movie);
	case 13: return new WidgetHelp(movie);
	case 14: return new WidgetAbout(movie);
	case 15: return new WidgetTitle(movie);
	case 16: return new WidgetMoney(movie);
	case 18: return new WidgetArrows(movie);
	case 21: return new WidgetConfirm(movie, kWidgetClips[index]);
	case 23: return new WidgetTutorial(movie);
	case 24: return new WidgetTutoBlock(movie);
	case 28: return new WidgetGameSetting(movie);
	case 29: return new WidgetBlackBox(movie);
	case 30: return new WidgetConfirm(movie, kWidgetClips[index], true);
	default: return new MenuWidget(movie, kWidgetClips[index]);
	}
}

// The root whose buffered text a "flush_text" marker draws.
void flushText(const vecta::render_state&, void* user)
{
	if (auto* root = static_cast<vecta::root*>(user))
		root->flush_buffered_text();
}

} // namespace

// The instance is built at the first call and destroyed at process exit, where the destructor's
// shutdown frees what is still held.
MenuManager& MenuManager::getInstance()
{
	static MenuManager instance;
	return instance;
}

MenuManager::~MenuManager()
{
	shutdown();
}

void MenuManager::init()
{
	// A movie or bare state stack from an earlier init or from ensureStates goes first; the
	// pointers assigned below would otherwise leak the old objects.
	releaseMovie();
	// 1. The records.
	carRentals.load(CarRentalTable::kFileName);
	// This has to precede the movie: loadMenuTexture looks bitmap names up in this table, and with
	// an empty one the chapter pictures would be loaded at full size.
	chapterTextures.load(ChapterTextureTable::kFileName);
	// 2. The cursors.
	for (int i = 0; i < kCursorCount; ++i)
	{
		cursors[i] = RenderFX::Cursor();
		cursors[i].x = cursors[i].y = -1.0f;
		cursorTouchIds[i] = -1;
	}
	cursorCount = 0;
	// 3. The Flash runtime, once per process.
	RenderFX::InitializationParameters parameters;
	// Whatever is not assigned below stays zero or null.
	std::memset(&parameters, 0, sizeof(parameters));
	Application* app = Application::GetInstance();
	parameters.videoDriver = app != nullptr ? app->GetVideoDriver() : nullptr;
	// The loader and the file opener must be in place before Load, because the movie is read and
	// its bitmaps are fetched through them.
	parameters.textureLoader = &MenuManager::loadMenuTexture;
	parameters.glyphCacheWidth = parameters.glyphCacheHeight = kGlyphCacheSide;
	parameters.loadFontsInMemory = true;
	parameters.glyphScale = 1.0f;
	RenderFX::Initialize(parameters);
	vecta::qs_file::register_opener(&MenuManager::openMenuFile);
	vecta::register_font_file_path_callback(&getFontFilePath);
	// 4. The movie; a missing one leaves an empty movie whose finds answer nothing.
	menu = new MenuFX();
	if (!menu->Load(kMovieFile))
		lumora::os::Printer::logf(lumora::ELL_ERROR, "MenuManager: no menu movie %s; the menus show nothing", kMovieFile);
	menu->SetInputBehavior(kInputBehavior);
	// The first frame's scripts define the movie's functions (the chapter intro's among them).
	menu->Update(0, false);
	// 5. The widgets.
	createWidgets();
	// 6. The states, all over the placeholder clip.
	createStates();
	// 7. The slots.
	for (int slot = 0; slot < kHudTextSlots; ++slot)
	{
		// This is also the first lookup of each field, so the dialogue field's position is read
		// here before any text has moved it.
		setHudText(slot, nullptr);
		slots[slot].id = -1;
	}
	// The count is set by hand because setHudText lowers it only for a slot that was shown, and a
	// new manager starts at 23 with no slot shown.
	shownHudTexts = 0;
	// 8. The text markers, invisible ones included.
	registerFlushCallbacks();
	// 9. The dialogue arrow, the intro's callback and phase.
	hideDialogArrow();
	vecta::register_as_native_function(kIntroEndFunction, &MenuManager::chapterIntroEndCallback);
	introPhase = INTRO_IDLE;
}

void MenuManager::createWidgets()
{
	// The table gets its full size first because creation does not follow index order: entry 32 is
	// filled while 20 to 31 are still null.
	widgets.assign(kWidgetCount, nullptr);
	for (int index : kCreationOrder)
		widgets[static_cast<std::size_t>(index)] = makeWidget(menu, index);
}

void MenuManager::createStates()
{
	// The manager owns the states through this list; the movie is only given pointers to them, all
	// under the same clip.
	states = {new MainMenuState(), new MapMenuState(), new ServiceMissionsState(), new WeaponShopState(),
		new CarRentalState(), new CorruptionState(), new OptionVolumesState(), new OptionControlsState(),
		new OptionLanguageState(), new GameSettingsState(), new InfoHelpState(), new InfoAboutState(),
		new InfoAchievementsState(), new InfoStatisticsState(), new ConfirmState(), new AchievementState(),
		new BlockingTutorialState(), new TutorialState(), new InGameWeaponShopState(), new InGameCarRentalState(),
		new CarRepairState(), new CopBribeState(), new MinisaveState(), new SplashState()};
	for (MenuState* state : states)
		menu->RegisterState(state, kPlaceholderClip);
}

void MenuManager::registerFlushCallbacks()
{
	// The root is handed to each marker as the callback's user pointer, so the callbacks are valid
	// only as long as this movie. Without a loaded movie there is nothing to register.
	vecta::root* root = menu->GetRoot();
	vecta::character* movie = menu->GetFlashRoot();
	if (root == nullptr || movie == nullptr)
		return;
	vecta::array<vecta::character*>& markers = menu->FindCharacters(movie, kFlushMarker, 0);
	// The search array is shared: copy before registering.
	std::vector<vecta::character*> found;
	for (int i = 0; i < markers.size(); ++i)
		found.push_back(markers[i]);
	for (vecta::character* marker : found)
		menu->RegisterDisplayCallback(marker, &flushText, root);
}

// Makes a movie object with nothing loaded, so menus can be pushed before init. A later init
// releases it and starts over.
void MenuManager::ensureStates()
{
	if (menu != nullptr)
		return;
	menu = new MenuFX();
	createStates();
}

// The order follows the pointers: pictures and the stack need the movie, widgets sit over its
// clips, states are registered with it, and its bitmaps use the textures. Each group is therefore
// freed only when nothing left still uses it. Calling this with nothing loaded is harmless, since
// the lists are empty and the pointer is null.
void MenuManager::releaseMovie()
{
	if (menu != nullptr)
	{
		// The pictures are swapped for the placeholder inside the movie's bitmaps, which requires
		// the movie to be alive and the table still to hold its names.
		releaseChapterPictures();
		// The stack is emptied on the movie object directly, so the map menu's depth is zeroed
		// separately at the end.
		while (menu->GetCurrentState() != nullptr)
			menu->PopMenu();
	}
	for (MenuWidget* widget : widgets)
		delete widget;
	widgets.clear();
	if (menu != nullptr)
		menu->Unload();
	for (MenuState* state : states)
		delete state;
	states.clear();
	delete menu;
	menu = nullptr;
	// Gives back the one reference loadMenuTexture took for each entry; a texture loaded twice is
	// listed twice and dropped twice.
	for (lumora::video::ITexture* texture : menuTextures)
		texture->drop();
	menuTextures.clear();
	chapterTextures.clear();
	carRentals.clear();
	for (SHudSlot& slot : slots)
	{
		// The field pointers belong to the movie just deleted. Clearing the looked flag makes
		// slotField search again in the next one.
		slot.field = nullptr;
		slot.looked = false;
	}
	mapMenuDepth = 0;
}

void MenuManager::shutdown()
{
	releaseMovie();
	mapMenuDepth = 0;
	tutorialTitleId = tutorialBodyId = -1;
	servicePrice = 0;
	for (int i = 0; i < kCursorCount; ++i)
	{
		cursors[i] = RenderFX::Cursor();
		cursorTouchIds[i] = -1;
	}
	cursorCount = 0;
	idle = clearingFocus = false;
	for (SHudSlot& slot : slots)
		slot = SHudSlot();
	// This is the value after construction, not a count of visible slots; init sets it to 0.
	shownHudTexts = kHudTextSlots;
	asianLanguage = false;
	animateWidgetHiding = hideAnimationSwitch = true;
	cheatsUnlocked = false;
	cheatSequence.setArmed(false);
	tutorialOpen = false;
	handledEvents = 0;
	dialogFieldY = -1;
	missionStartedFromMenu = false;
	introChapter = introMission = 0;
	introPhase = INTRO_IDLE;
	resetSwipe();
	swipeInProgress = cursorCapture = captureRelease = false;
	capturedCursor = -1;
	lastScreenWidth = lastScreenHeight = 0;
	// The playlist is kept by the widget class, not by a widget, so deleting the widgets does not
	// reset it.
	WidgetVolumes::setSelectedPlaylist(WidgetVolumes::kNoPlaylist);
	strings = nullptr;
	textures = nullptr;
	mainMenuSeen = false;
	mapAction = 0;
	openMenuLock = sceneHidden = menuRequested = false;
}

MenuWidget* MenuManager::getWidget(int index) const
{
	// The size is converted to int so that a negative index is compared as negative. Before init
	// the table is empty and every index gives null.
	return index >= 0 && index < static_cast<int>(widgets.size()) ? widgets[static_cast<std::size_t>(index)] : nullptr;
}

// A manager set through setTextureManager wins over the application's; null means there is
// neither.
lumora::video::CTextureManager* MenuManager::getTextureManager() const
{
	if (textures != nullptr)
		return textures;
	Application* app = Application::GetInstance();
	return app != nullptr ? app->GetTextureManager() : nullptr;
}

lumora::video::ITexture* MenuManager::fetchTexture(const char* name) const
{
	lumora::video::CTextureManager* manager = getTextureManager();
	if (manager == nullptr || name == nullptr)
		return nullptr;
	// The caller gets a bare pointer without a reference of its own and must grab the texture to
	// keep it.
	return manager->getTexture(name).get();
}

// The requested size is ignored. A null name matches no chapter picture and ends as a null
// texture.
lumora::video::ITexture* MenuManager::loadMenuTexture(const char* name, int, int)
{
	MenuManager& manager = getInstance();
	// The large chapter pictures wait for an intro: until then every one is the one-pixel picture.
	const bool chapterPicture = name != nullptr
		&& (manager.chapterTextures.find(name) >= 0 || std::strcmp(name, kSecondChapter2Picture) == 0);
	// The movie's bitmaps take their own reference and never drop the one a loader hands them, so
	// the texture goes back borrowed: the texture manager and the kept list hold it.
	if (chapterPicture && manager.introChapter == 0)
		return manager.fetchTexture(kPlaceholderTexture);
	lumora::video::ITexture* texture = manager.fetchTexture(name);
	if (texture == nullptr)
		return nullptr;
	// The kept list takes its own reference, which keeps the texture alive until
	// releaseMenuTextures or releaseMovie drops it.
	texture->grab();
	manager.menuTextures.push_back(texture);
	return texture;
}

void* MenuManager::openMenuFile(const char* path, const char* mode)
{
	return vecta::open_flash_file_handle(path, mode);
}

void MenuManager::releaseMenuTextures(const char* pattern)
{
	if (pattern == nullptr)
		return;
	lumora::video::CTextureManager* manager = getTextureManager();
	// The index advances only past entries that stay. A match is overwritten by the last entry,
	// which must be tested in turn: with three entries and a match at 0, entry 2 moves to 0 and is
	// looked at next. The order of the list is not kept.
	for (std::size_t i = 0; i < menuTextures.size();)
	{
		lumora::video::ITexture* texture = menuTextures[i];
		if (std::strstr(texture->getName().c_str(), pattern) == nullptr)
		{
			++i;
			continue;
		}
		// The manager is asked first, while the list's own reference still keeps the texture alive
		// for the call. Without a manager only that reference is given back.
		if (manager != nullptr)
			manager->removeTexture(texture);
		texture->drop();
		menuTextures[i] = menuTextures.back();
		menuTextures.pop_back();
	}
}

// The player calls a plain function with no object, so the singleton is fetched here; the call's
// arguments are not used.
void MenuManager::chapterIntroEndCallback(const vecta::fn_call&)
{
	getInstance().onChapterIntroEnd();
}
