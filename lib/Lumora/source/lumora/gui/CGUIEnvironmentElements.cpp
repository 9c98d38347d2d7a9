// The environment's add functions and its element factories.
#include "lumora/gui/CGUIButton.h"
#include "lumora/gui/CGUICheckBox.h"
#include "lumora/gui/CGUIColorSelectDialog.h"
#include "lumora/gui/CGUIComboBox.h"
#include "lumora/gui/CGUIContextMenu.h"
#include "lumora/gui/CGUIEditBox.h"
#include "lumora/gui/CGUIFileOpenDialog.h"
#include "lumora/gui/CGUIFont.h"
#include "lumora/gui/CGUIImage.h"
#include "lumora/gui/CGUIInOutFader.h"
#include "lumora/gui/CGUIListBox.h"
#include "lumora/gui/CGUIMenu.h"
#include "lumora/gui/CGUIMeshViewer.h"
#include "lumora/gui/CGUIMessageBox.h"
#include "lumora/gui/CGUIScrollBar.h"
#include "lumora/gui/CGUISpinBox.h"
#include "lumora/gui/IGUISkin.h"
#include "lumora/gui/CGUIEnvironment.h"
#include "lumora/gui/CGUIModalScreen.h"
#include "lumora/gui/CGUIStaticText.h"
#include "lumora/gui/CGUITab.h"
#include "lumora/gui/CGUITabControl.h"
#include "lumora/gui/CGUITable.h"
#include "lumora/gui/CGUIToolBar.h"
#include "lumora/gui/CGUIWindow.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/IGUIElementFactory.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace gui
{
namespace
{
// The parent's list keeps the widget alive; the creation reference is given back.
template <class Widget>
Widget* released(Widget* widget)
{
	widget->drop();
	// The result is borrowed: a caller that wants the widget to outlive its place in the tree must
	// grab it, and one that did not grab it must not drop it.
	return widget;
}
} // namespace

// A null parent puts the button under the root. Null text or a null tool tip skips its setter, so
// the button keeps what its constructor gave it.
IGUIButton* CGUIEnvironment::addButton(const core::rect<std::int32_t>& rectangle, IGUIElement* parent, std::int32_t id,
									   const wchar_t* text, const wchar_t* toolTipText)
{
	CGUIButton* button = new CGUIButton(this, parentOrRoot(parent), id, rectangle);
	if (text != nullptr)
		button->setText(text);
	if (toolTipText != nullptr)
		button->setToolTipText(toolTipText);
	return released(button);
}

// Takes no rectangle, and the id is fixed at -1, so the screen cannot be told from others by its
// id. dialogParent uses the pointer at once as a parent, which works because the tree already
// holds the screen when the creation reference goes.
IGUIElement* CGUIEnvironment::addModalScreen(IGUIElement* parent)
{
	return released(new CGUIModalScreen(this, parentOrRoot(parent), -1));
}

IGUICheckBox* CGUIEnvironment::addCheckBox(bool checked, const core::rect<std::int32_t>& rectangle,
										   IGUIElement* parent, std::int32_t id, const wchar_t* text)
{
	CGUICheckBox* box = new CGUICheckBox(checked, this, parentOrRoot(parent), id, rectangle);
	if (text != nullptr)
		box->setText(text);
	return released(box);
}

// The text goes straight to the constructor, null included, unlike the add functions that test it
// first. Word wrap is not a constructor argument and has to be set before the label is handed out.
IGUIStaticText* CGUIEnvironment::addStaticText(const wchar_t* text, const core::rect<std::int32_t>& rectangle,
											   bool border, bool wordWrap, IGUIElement* parent, std::int32_t id,
											   bool fillBackground)
{
	CGUIStaticText* label = new CGUIStaticText(text, border, this, parentOrRoot(parent), id, rectangle, fillBackground);
	label->setWordWrap(wordWrap);
	return released(label);
}

IGUIScrollBar* CGUIEnvironment::addScrollBar(bool horizontal, const core::rect<std::int32_t>& rectangle,
											 IGUIElement* parent, std::int32_t id)
{
	return released(new CGUIScrollBar(horizontal, this, parentOrRoot(parent), id, rectangle));
}

IGUIListBox* CGUIEnvironment::addListBox(const core::rect<std::int32_t>& rectangle, IGUIElement* parent,
										 std::int32_t id, bool drawBackground)
{
	CGUIListBox* list = new CGUIListBox(this, parentOrRoot(parent), id, rectangle, true, drawBackground, false);
	// The skin's sprite bank comes first. Without a skin, or with a skin that has no bank, the
	// built-in font's bank stands in. The type test must come before the static_cast, which is
	// valid only for a bitmap font. If the built-in font failed to load, getBuiltInFont returns
	// null and no bank is set here.
	if (CurrentSkin != nullptr && CurrentSkin->getSpriteBank() != nullptr)
		list->setSpriteBank(CurrentSkin->getSpriteBank());
	else if (IGUIFont* font = getBuiltInFont(); font != nullptr && font->getType() == EGFT_BITMAP)
		list->setSpriteBank(static_cast<CGUIFont*>(font)->getSpriteBank());
	return released(list);
}

IGUIEditBox* CGUIEnvironment::addEditBox(const wchar_t* text, const core::rect<std::int32_t>& rectangle, bool border,
										 IGUIElement* parent, std::int32_t id)
{
	return released(new CGUIEditBox(text, border, this, parentOrRoot(parent), id, rectangle));
}

IGUISpinBox* CGUIEnvironment::addSpinBox(const wchar_t* text, const core::rect<std::int32_t>& rectangle,
										 IGUIElement* parent, std::int32_t id)
{
	return released(new CGUISpinBox(text, this, parentOrRoot(parent), id, rectangle));
}

IGUIComboBox* CGUIEnvironment::addComboBox(const core::rect<std::int32_t>& rectangle, IGUIElement* parent,
										   std::int32_t id)
{
	return released(new CGUIComboBox(this, parentOrRoot(parent), id, rectangle));
}

// With modal set, a new modal screen goes under the parent and becomes the parent of the dialog,
// so the tree reads parent, screen, dialog. Each modal call adds a screen of its own. Without
// modal the parent is used directly. The result also replaces a null parent, so callers may
// dereference it.
IGUIElement* CGUIEnvironment::dialogParent(IGUIElement* parent, bool modal)
{
	return modal ? addModalScreen(parent) : parentOrRoot(parent);
}

// For a modal window the parent handed to the constructor is the new screen, not the element the
// caller named. Code that walks up from the window meets that screen first.
IGUIWindow* CGUIEnvironment::addWindow(const core::rect<std::int32_t>& rectangle, bool modal, const wchar_t* text,
									   IGUIElement* parent, std::int32_t id)
{
	parent = dialogParent(parent, modal);
	CGUIWindow* window = new CGUIWindow(this, parent, id, rectangle);
	if (text != nullptr)
		window->setText(text);
	return released(window);
}

IGUIWindow* CGUIEnvironment::addMessageBox(const wchar_t* caption, const wchar_t* text, bool modal, std::int32_t flags,
										   IGUIElement* parent, std::int32_t id)
{
	// The box takes its size from the skin, so there is none without one. This test must stay
	// ahead of dialogParent: after it, a failed call would leave an empty modal screen in the
	// tree.
	if (CurrentSkin == nullptr)
		return nullptr;
	parent = dialogParent(parent, modal);
	const std::int64_t width = CurrentSkin->getSize(EGDS_MESSAGE_BOX_WIDTH);
	const std::int64_t height = CurrentSkin->getSize(EGDS_MESSAGE_BOX_HEIGHT);
	// The parent's rectangle is read only after dialogParent, when parent can no longer be null.
	// For a modal box it is the screen's rectangle that counts.
	const core::rect<std::int32_t> rectangle = detail::centredRect(parent->getAbsolutePosition(), width, height);
	return released(new CGUIMessageBox(this, caption, text, flags, parent, id, rectangle));
}

// No rectangle is taken: the dialog gets only its title, parent and id, and its constructor
// settles the rest.
IGUIFileOpenDialog* CGUIEnvironment::addFileOpenDialog(const wchar_t* title, bool modal, IGUIElement* parent,
													   std::int32_t id)
{
	parent = dialogParent(parent, modal);
	return released(new CGUIFileOpenDialog(title, this, parent, id));
}

IGUITabControl* CGUIEnvironment::addTabControl(const core::rect<std::int32_t>& rectangle, IGUIElement* parent,
											   bool fillBackground, bool border, std::int32_t id)
{
	return released(new CGUITabControl(this, parentOrRoot(parent), rectangle, fillBackground, border, id));
}

IGUITab* CGUIEnvironment::addTab(const core::rect<std::int32_t>& rectangle, IGUIElement* parent, std::int32_t id)
{
	return released(new CGUITab(-1, this, parentOrRoot(parent), rectangle, id));
}

IGUIContextMenu* CGUIEnvironment::addContextMenu(const core::rect<std::int32_t>& rectangle, IGUIElement* parent,
												 std::int32_t id)
{
	return released(new CGUIContextMenu(this, parentOrRoot(parent), id, rectangle, true, true));
}

IGUIContextMenu* CGUIEnvironment::addMenu(IGUIElement* parent, std::int32_t id)
{
	// The root has to replace a null parent before the next line reads its area.
	parent = parentOrRoot(parent);
	const core::rect<std::int32_t>& area = parent->getAbsolutePosition();
	// The bar is placed from the parent's own corner, so only the width and height matter: a
	// parent from X 100 to X 740 gives a rectangle from 0 to 640. The sizes are taken in 64 bits
	// because the difference of two 32-bit edges may not fit: from -2000000000 to 2000000000 is
	// 4000000000, which is clamped to 2147483647.
	const core::rect<std::int32_t> rectangle(0, 0, detail::clampToInt32(detail::width64(area)),
											 detail::clampToInt32(detail::height64(area)));
	return released(new CGUIMenu(this, parent, id, rectangle));
}

IGUIToolBar* CGUIEnvironment::addToolBar(IGUIElement* parent, std::int32_t id)
{
	// The starting rectangle is a fixed 10 by 10 square at the origin, whatever the size of the
	// parent.
	return released(new CGUIToolBar(this, parentOrRoot(parent), id, core::rect<std::int32_t>(0, 0, 10, 10)));
}

IGUIImage* CGUIEnvironment::addImage(const boost::intrusive_ptr<video::ITexture>& image,
									 core::position2d<std::int32_t> position, bool useAlphaChannel, IGUIElement* parent,
									 std::int32_t id, const wchar_t* text)
{
	// Starts as an empty rectangle at the position and stays so when there is no image. With one,
	// the lower right corner is the position plus the texture's size: a 64 by 32 texture at (20,
	// 30) ends at (84, 62). The sums are clamped, so a position near the 32-bit limit does not
	// wrap round.
	core::rect<std::int32_t> rectangle(position, position);
	if (image)
		rectangle.LowerRightCorner = core::position2d<std::int32_t>(
			detail::addClamped(position.X, image->getWidth()), detail::addClamped(position.Y, image->getHeight()));
	CGUIImage* element = new CGUIImage(this, parentOrRoot(parent), id, rectangle);
	if (text != nullptr)
		element->setText(text);
	// Only true is passed on; with false the element keeps the setting its constructor chose.
	if (useAlphaChannel)
		element->setUseAlphaChannel(true);
	if (image)
		element->setImage(image);
	return released(element);
}

// The rectangle is taken as given and no texture is set, so the size does not follow an image that
// is set later through this call's result.
IGUIImage* CGUIEnvironment::addImage(const core::rect<std::int32_t>& rectangle, IGUIElement* parent, std::int32_t id,
									 const wchar_t* text)
{
	CGUIImage* element = new CGUIImage(this, parentOrRoot(parent), id, rectangle);
	if (text != nullptr)
		element->setText(text);
	return released(element);
}

IGUIInOutFader* CGUIEnvironment::addInOutFader(const core::rect<std::int32_t>* rectangle, IGUIElement* parent,
											   std::int32_t id)
{
	// A given rectangle wins. Otherwise the fader covers the render target that is current at this
	// moment, so an 800 by 600 target gives (0, 0, 800, 600); a later change of target is not
	// followed here. With neither a rectangle nor a driver the area stays empty.
	core::rect<std::int32_t> area(0, 0, 0, 0);
	if (rectangle != nullptr)
		area = *rectangle;
	else if (video::IVideoDriver* driver = getVideoDriver())
	{
		const core::dimension2d<std::int32_t> size = driver->getCurrentRenderTargetSize();
		area = core::rect<std::int32_t>(0, 0, size.Width, size.Height);
	}
	return released(new CGUIInOutFader(this, parentOrRoot(parent), id, area));
}

IGUIMeshViewer* CGUIEnvironment::addMeshViewer(const core::rect<std::int32_t>& rectangle, IGUIElement* parent,
											   std::int32_t id, const wchar_t* text)
{
	CGUIMeshViewer* viewer = new CGUIMeshViewer(this, parentOrRoot(parent), id, rectangle);
	if (text != nullptr)
		viewer->setText(text);
	return released(viewer);
}

// As with the other dialogs, modal puts a screen between the parent and the dialog.
IGUIColorSelectDialog* CGUIEnvironment::addColorSelectDialog(const wchar_t* title, bool modal, IGUIElement* parent,
															 std::int32_t id)
{
	parent = dialogParent(parent, modal);
	return released(new CGUIColorSelectDialog(title, this, parent, id));
}



IGUITable* CGUIEnvironment::addTable(const core::rect<std::int32_t>& rectangle, IGUIElement* parent, std::int32_t id,
									 bool drawBackground)
{
	return released(new CGUITable(this, parentOrRoot(parent), id, rectangle, true, drawBackground, false));
}

// The default factory is simply the one registered first; the result is null while none is
// registered.
IGUIElementFactory* CGUIEnvironment::getDefaultGUIElementFactory() const { return getGUIElementFactory(0); }

// Order of registration is order of precedence, since addGUIElement asks from the front. There is
// no test for duplicates: a factory registered twice is listed twice and holds two references.
void CGUIEnvironment::registerGUIElementFactory(IGUIElementFactory* factory)
{
	if (factory == nullptr)
		return;
	// The list owns this reference, so the caller may drop its own once the factory is registered.
	factory->grab();
	GUIElementFactoryList.push_back(factory);
}

std::uint32_t CGUIEnvironment::getRegisteredGUIElementFactoryCount() const
{
	return static_cast<std::uint32_t>(GUIElementFactoryList.size());
}

// An index equal to the count or above gives null. The factory is returned without an extra
// reference, so the caller must not drop it.
IGUIElementFactory* CGUIEnvironment::getGUIElementFactory(std::uint32_t index) const
{
	return index < GUIElementFactoryList.size() ? GUIElementFactoryList[index] : nullptr;
}

// The first factory to return an element wins, so a later one cannot replace a type name that an
// earlier one already handles. The size is read again on each turn, so a factory added during the
// loop is asked as well.
IGUIElement* CGUIEnvironment::addGUIElement(const char* elementName, IGUIElement* parent)
{
	// By index: a factory may register another one while it is asked.
	for (std::size_t i = 0; i < GUIElementFactoryList.size(); ++i)
		if (IGUIElement* element = GUIElementFactoryList[i]->addGUIElement(elementName, parentOrRoot(parent)))
			return element;
	// No factory knew the name. readGUIElement relies on null here to report an unknown type and
	// go on with the file.
	return nullptr;
}

} // namespace gui
} // namespace lumora
