/*
 * Puts captions into the text fields of the movie's "Texts" clip and runs the chapter intro with
 * its large pictures. Each slot finds its field on first use, and setHudText then does the
 * showing, hiding and counting. setHudTextId sits on top of it and remembers the string id, which
 * lets refreshHudTexts read the same line again. The intro moves through its phases as the movie
 * calls back, and its pictures are swapped into the movie's bitmaps at the start and out again at
 * the end.
 */
#include "Game/Menus/MenuManager.h"

#include <string>

#include "Core/Application.h"
#include "Game/Menus/IMenuStackObserver.h"
#include "Game/Menus/MenuWidget.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "vecta/as_value.h"
#include "vecta/character.h"
#include "vecta/qs_string.h"
#include "vecta/root.h"

namespace
{
// The position is the slot number, so slot 16 is "Texts.txtTimer". Entry 2 must stay the dialogue
// field, which kDialogSlot singles out.
constexpr const char* kSlotPaths[MenuManager::kHudTextSlots] = {"Texts.txtCarName", "Texts.txtCopyright",
	"Texts.txtCutsceneDialog", "Texts.txtCutsceneSkipButton", "Texts.txtFailureEvent", "Texts.txtFailureCause",
	"Texts.txtFailureTouchScreen", "Texts.txtLoadingTitle", "Texts.txtLoadingPerc", "Texts.txtMissionObjective",
	"Texts.txtNewMissionObjective", "Texts.txtMissionCompleted", "Texts.txtMissionTitle", "Texts.txtRaceTimer",
	"Texts.txtSplashTouchScreen", "Texts.txtSplashMoreGames", "Texts.txtTimer", "Texts.txtWarning",
	"Texts.txtDisclaimer", "Texts.txtRacePosition", "Texts.txtChrName1", "Texts.txtChrName2",
	"Texts.txtLoadingCinema"};
constexpr const char* kTextsClip = "Texts";
constexpr const char* kDialogArrowClip = "dialogArrow";
constexpr const char* kShowIntro = "showChapterIntro";
constexpr const char* kHideIntro = "hideChapterIntro";
// The dialogue box keeps its bottom on the 320-unit stage: 4 units of margin, 10 under the text.
constexpr int kStageHeight = 320;
constexpr int kDialogMargin = 4;
constexpr int kDialogBottom = 310;
constexpr int kStringIdMask = 0xFFFF;
constexpr int kSecondPictureMission = 4;

// The movie's own intro function, if it has one.
bool hasFunction(vecta::character* root, const char* name)
{
	vecta::as_value value;
	return root != nullptr && root->get_member(vecta::qs_stringi(name), &value) && value.is_function();
}

bool validSlot(int slot)
{
	return slot >= 0 && slot < MenuManager::kHudTextSlots;
}

// A missing character or member reads as 0, so a field without a text height counts as having no
// height.
double numberMember(vecta::character* ch, const char* name)
{
	vecta::as_value value;
	if (ch == nullptr || !ch->get_member(vecta::qs_stringi(name), &value))
		return 0.0;
	return value.to_number();
}

} // namespace

// The slot must already be checked, as the index is used as it comes.
vecta::character* MenuManager::slotField(int slot)
{
	SHudSlot& s = slots[slot];
	if (!s.looked && menu != nullptr && menu->GetRoot() != nullptr)
	{
		// Set only once a movie is loaded, so a call made too early does not use up the lookup. A
		// missing field is then logged once per movie and not on every text.
		s.looked = true;
		s.field = menu->Find(kSlotPaths[slot]);
		if (s.field == nullptr)
			lumora::os::Printer::logf(lumora::ELL_ERROR, "MenuManager: the menu movie has no text field %s", kSlotPaths[slot]);
		else if (slot == kDialogSlot)
			dialogFieldY = static_cast<int>(numberMember(s.field, "_y"));
	}
	return s.field;
}

// A bad slot or missing field fails before any state changes. The slot's string id is left as it
// was; setHudTextId and the refresh look after it.
bool MenuManager::setHudText(int slot, const char* text, int* heightOut)
{
	if (!validSlot(slot))
		return false;
	vecta::character* field = slotField(slot);
	if (field == nullptr)
		return false;
	SHudSlot& s = slots[slot];
	const bool show = text != nullptr;
	// The counter moves only when the slot changes between hidden and shown, so replacing a
	// visible text leaves it alone.
	if (show && !s.shown)
		++shownHudTexts;
	else if (!show && s.shown)
		--shownHudTexts;
	s.shown = show;
	field->set_visible(show);
	// The slot keeps its own copy: callers hand stack buffers.
	s.text = show ? text : "";
	// Hiding does not write heightOut.
	if (!show)
		return true;
	idle = false;
	menu->SetText(field, s.text.c_str(), true);
	if (heightOut == nullptr && slot != kDialogSlot)
		return true;
	const int height = static_cast<int>(numberMember(field, "textHeight"));
	// heightOut cannot be null in this branch: a null one for any slot but the dialogue has
	// returned above.
	if (slot != kDialogSlot)
	{
		*heightOut = height;
		return true;
	}
	// With the field at 250, a text 60 high fits, as 70 is not less than 64, and stays at 250. One
	// 70 high does not, as 70 is less than 74, and moves up to 310 - 70 = 240. Both cases start
	// from the movie's own position, so a short line after a tall one goes back down.
	const bool tooTall = kStageHeight - dialogFieldY < height + kDialogMargin;
	field->set_member(vecta::qs_stringi("_y"), vecta::as_value(tooTall ? kDialogBottom - height : dialogFieldY));
	if (heightOut != nullptr)
		*heightOut = height + kDialogMargin;
	return true;
}

// For a bad slot only hiding counts as success.
bool MenuManager::setHudTextId(int slot, int id, int* heightOut)
{
	if (!validSlot(slot))
		return id == -1;
	SHudSlot& s = slots[slot];
	if (s.id == id)
	{
		// Id -1 is hidden again even when it is already recorded, because setHudText may have put
		// a plain text there without an id.
		if (id != -1)
			return false;
		setHudText(slot, nullptr);
		return true;
	}
	// Only the low 16 bits choose the string, while the whole id is compared and stored: 0x10005
	// reads string 5. The test for -1 must come first, since masked it would read string 65535.
	const char* text = id == -1 ? nullptr : getString(id & kStringIdMask);
	if (!setHudText(slot, text, heightOut))
		return false;
	// Stored only after success, so a failed attempt can be repeated with the same id.
	s.id = id;
	return true;
}

int MenuManager::getHudTextId(int slot) const
{
	return validSlot(slot) ? slots[slot].id : -1;
}

// The pointer is into the slot's own copy and holds only until that slot's text changes.
const char* MenuManager::getHudText(int slot) const
{
	return validSlot(slot) && slots[slot].shown ? slots[slot].text.c_str() : nullptr;
}

int MenuManager::getHudFieldTextWidth(int slot) const
{
	// The field is not searched for here; a slot never used before gives -1.
	if (!validSlot(slot) || slots[slot].field == nullptr)
		return -1;
	return static_cast<int>(numberMember(slots[slot].field, "textWidth"));
}

void MenuManager::refreshHudTexts()
{
	for (MenuWidget* widget : widgets)
		if (widget != nullptr && widget->isShown())
			widget->refresh();
	for (int slot = 0; slot < kHudTextSlots; ++slot)
	{
		// Only texts with an id can be read again, so a slot showing a plain text ends up hidden.
		// If the text cannot be shown the id is cleared, or setHudTextId would later refuse it as
		// already shown.
		const int id = slots[slot].id;
		setHudText(slot, nullptr);
		if (id == -1 || !setHudText(slot, getString(id & kStringIdMask)))
			slots[slot].id = -1;
	}
}

void MenuManager::forgetHudTexts()
{
	for (int slot = 0; slot < kHudTextSlots; ++slot)
	{
		setHudText(slot, nullptr);
		// A kept id would also make setHudTextId turn down the same line the next time it is asked
		// for.
		slots[slot].id = -1;
	}
}

void MenuManager::clearLevelTexts()
{
	// The movie outlives the level: what the level's scripts wrote into it (the intro's title and
	// text, the dialogue, the captions) would otherwise stay until a later line replaced it.
	if (introPhase == INTRO_SHOWING || introPhase == INTRO_SHOWN)
		hideChapterIntro();
	hideDialogArrow();
	emptyEveryTextField();
	forgetHudTexts();
	// What the emptied fields and the closed menus let go is collected now, not at the movie's next
	// periodic pass, whose time falls anywhere in the next level.
	if (menu != nullptr && menu->GetRoot() != nullptr)
		menu->GetRoot()->collect_garbage();
}

// Switches the whole clip; the slots keep their own shown flags, texts and count.
void MenuManager::showHudTexts()
{
	idle = false;
	if (menu != nullptr && menu->GetRoot() != nullptr)
		menu->SetVisible(kTextsClip, true);
}

void MenuManager::hideHudTexts()
{
	if (menu != nullptr && menu->GetRoot() != nullptr)
		menu->SetVisible(kTextsClip, false);
}

void MenuManager::showDialogArrow()
{
	if (menu != nullptr && menu->GetRoot() != nullptr)
		menu->SetVisible(kDialogArrowClip, true);
}

void MenuManager::hideDialogArrow()
{
	if (menu != nullptr && menu->GetRoot() != nullptr)
		menu->SetVisible(kDialogArrowClip, false);
}

void MenuManager::showChapterIntro(int chapter, int mission, int number3, int titleId, int textId, int number6)
{
	if (IMenuStackObserver* observer = stackObserver())
		observer->chapterIntroShown(SChapterIntroShow{chapter, mission, number3, titleId, textId, number6});
	// Own copies keep both strings valid until the movie's function has been called, whatever the
	// second getString does to the first pointer.
	const std::string title = getString(titleId);
	const std::string text = getString(textId);
	const vecta::as_value args[6] = {vecta::as_value(chapter), vecta::as_value(mission), vecta::as_value(number3),
		vecta::as_value(title.c_str()), vecta::as_value(text.c_str()), vecta::as_value(number6)};
	// Both numbers must be set before the pictures load: they choose the pictures, and a chapter
	// other than 0 makes loadMenuTexture stop answering with the placeholder.
	introChapter = chapter;
	introMission = mission;
	loadChapterPictures();
	// Set before the movie's function runs, because onChapterIntroEnd reads the phase if the movie
	// calls back at once.
	introPhase = INTRO_SHOWING;
	vecta::character* root = menu != nullptr ? menu->GetFlashRoot() : nullptr;
	if (!hasFunction(root, kShowIntro))
	{
		// Nothing would ever end the show: without the movie's intro there is none.
		lumora::os::Printer::logf(lumora::ELL_WARNING, "MenuManager: the menu movie has no _root.%s", kShowIntro);
		introPhase = INTRO_IDLE;
		releaseChapterPictures();
		return;
	}
	menu->InvokeASCallback(root, kShowIntro, args, 6);
}

void MenuManager::hideChapterIntro()
{
	introPhase = INTRO_HIDING;
	vecta::character* root = menu != nullptr ? menu->GetFlashRoot() : nullptr;
	if (!hasFunction(root, kHideIntro))
	{
		// With no movie function to call back, the end is reported here; the phase is already
		// HIDING, so it goes idle and frees the pictures.
		onChapterIntroEnd();
		return;
	}
	menu->InvokeASCallback(root, kHideIntro, nullptr, 0);
}

// One callback serves every step, so the phase gives it its meaning: SHOWING becomes SHOWN, SHOWN
// becomes HIDING, and HIDING ends the intro. As hideChapterIntro sets HIDING first, the next
// callback after it is the last.
void MenuManager::onChapterIntroEnd()
{
	if (introPhase == INTRO_HIDING)
	{
		introPhase = INTRO_IDLE;
		releaseChapterPictures();
		return;
	}
	introPhase = introPhase == INTRO_SHOWN ? INTRO_HIDING : INTRO_SHOWN;
}

void MenuManager::replaceTexture(const char* exportName, lumora::video::ITexture* texture)
{
	if (menu != nullptr && menu->GetRoot() != nullptr && exportName != nullptr)
		menu->ReplaceTexture(exportName, texture);
}

void MenuManager::loadChapterPictures()
{
	// Chapters count from 1 and table entries from 0: chapter 3 uses entry 2. A chapter outside
	// the table loads nothing.
	const int index = introChapter - 1;
	if (index < 0 || index >= chapterTextures.getCount())
		return;
	const char* name = chapterTextures.getName(index);
	lumora::video::ITexture* picture = fetchTexture(name);
	replaceTexture(name, picture);
	chapterTextures.setTexture(index, picture);
	if (introChapter == 2 && introMission >= kSecondPictureMission)
	{
		lumora::video::ITexture* second = fetchTexture(kSecondChapter2Picture);
		replaceTexture(kSecondChapter2Picture, second);
		// Kept in the first entry so that the release removes it too.
		chapterTextures.setTexture(0, second);
	}
}

// Without the placeholder there is nothing to put into the bitmaps, so the pictures stay where
// they are and only the chapter is reset.
void MenuManager::releaseChapterPictures()
{
	lumora::video::ITexture* placeholder = fetchTexture(kPlaceholderTexture);
	if (placeholder != nullptr)
	{
		lumora::video::CTextureManager* manager = getTextureManager();
		// The bitmaps hold references: each lets go of its picture before the manager is asked to
		// remove it, the second chapter 2 picture (kept in the first entry) included.
		if (introChapter == 2 && introMission >= kSecondPictureMission)
			replaceTexture(kSecondChapter2Picture, placeholder);
		// Bitmaps are found by the entry's name but textures are removed by the kept pointer.
		// These differ for entry 0 when it holds the second chapter 2 picture, whose bitmap was
		// handled just above.
		for (int i = 0; i < chapterTextures.getCount(); ++i)
		{
			replaceTexture(chapterTextures.getName(i), placeholder);
			if (lumora::video::ITexture* kept = chapterTextures.getTexture(i))
			{
				// The placeholder is shared by all these bitmaps and must stay in the manager.
				if (manager != nullptr && kept != placeholder)
					manager->removeTexture(kept);
				chapterTextures.setTexture(i, nullptr);
			}
		}
	}
	// Reset last, as the test for the second picture reads it; from here on loadMenuTexture gives
	// the placeholder for chapter pictures again.
	introChapter = 0;
}
