// The language tab holds the language widget while it is shown and lets it go when the player
// moves to another option tab.
#include "game/menus/MenuWidgetTestSupport.h"

#include "Game/Menus/OptionLanguageState.h"

namespace menu_widgets_test
{
namespace
{
using menu_movie::textField;

std::vector<SMenuClip> languageTabMovie()
{
	// The shared widget movie gets one more top-level clip, the language widget with its two texts
	// and three buttons.
	std::vector<SMenuClip> movie = widgetMovie();
	movie.insert(movie.begin(), widgetClip("widgetLanguage", {textField("txtTitle"), textField("txtValue"), btn("btnLeft"),
									btn("btnRight"), btn("btnOk")}));
	return movie;
}

class OptionLanguageTab : public MenuWidgetsFixture
{
protected:
	OptionLanguageTab() : MenuWidgetsFixture(languageTabMovie()) {}
	// Closing here also covers a test that an ASSERT ended early, and it runs before the base
	// fixture is destroyed.
	~OptionLanguageTab() override { MenuManager::getInstance().closeAllMenus(true); }
};

TEST_F(OptionLanguageTab, TheTabOwnsTheLanguageWidgetWhileShown)
{
	MenuManager& manager = MenuManager::getInstance();
	// The manager keeps this widget throughout, so the pointer stays the same across menu changes
	// and only its owner varies.
	MenuWidget* language = manager.getWidget(OptionLanguageState::kLanguageWidget);
	ASSERT_NE(language, nullptr);
	manager.pushMenu("MainMenu", true);
	manager.pushMenu("OptionLanguage", false);
	EXPECT_EQ(language->getOwner(), manager.getState("OptionLanguage"));
	EXPECT_TRUE(language->isShown());
	// Switching replaces the tab on top, while popping removes it; both ways of leaving must clear
	// the owner.
	manager.switchMenu("OptionControls", false);
	EXPECT_EQ(language->getOwner(), nullptr) << "leaving the tab releases it";
	manager.switchMenu("OptionLanguage", false);
	EXPECT_EQ(language->getOwner(), manager.getState("OptionLanguage"));
	manager.popMenu(true);
	EXPECT_EQ(language->getOwner(), nullptr);
}

} // namespace
} // namespace menu_widgets_test
