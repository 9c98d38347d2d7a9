// The environment's add functions and its element factories.
#include "lumora/gui/CGUIButton.h"
#include "lumora/gui/CGUICheckBox.h"
#include "lumora/gui/CGUIEnvironment.h"
#include "lumora/gui/CGUIModalScreen.h"
#include "lumora/gui/CGUIStaticText.h"
#include "lumora/gui/IGUIElementFactory.h"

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
	return widget;
}
} // namespace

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

IGUIStaticText* CGUIEnvironment::addStaticText(const wchar_t* text, const core::rect<std::int32_t>& rectangle,
											   bool border, bool wordWrap, IGUIElement* parent, std::int32_t id,
											   bool fillBackground)
{
	CGUIStaticText* label = new CGUIStaticText(text, border, this, parentOrRoot(parent), id, rectangle, fillBackground);
	label->setWordWrap(wordWrap);
	return released(label);
}

// Widgets that come later: none is made until its kind exists.
IGUIWindow* CGUIEnvironment::addWindow(const core::rect<std::int32_t>&, bool, const wchar_t*, IGUIElement*, std::int32_t)
{
	return nullptr;
}

IGUIWindow* CGUIEnvironment::addMessageBox(const wchar_t*, const wchar_t*, bool, std::int32_t, IGUIElement*, std::int32_t)
{
	return nullptr;
}

IGUIScrollBar* CGUIEnvironment::addScrollBar(bool, const core::rect<std::int32_t>&, IGUIElement*, std::int32_t)
{
	return nullptr;
}

IGUIImage* CGUIEnvironment::addImage(const boost::intrusive_ptr<video::ITexture>&, core::position2d<std::int32_t>, bool,
									 IGUIElement*, std::int32_t, const wchar_t*)
{
	return nullptr;
}

IGUIImage* CGUIEnvironment::addImage(const core::rect<std::int32_t>&, IGUIElement*, std::int32_t, const wchar_t*)
{
	return nullptr;
}

IGUIListBox* CGUIEnvironment::addListBox(const core::rect<std::int32_t>&, IGUIElement*, std::int32_t, bool)
{
	return nullptr;
}

IGUIMeshViewer* CGUIEnvironment::addMeshViewer(const core::rect<std::int32_t>&, IGUIElement*, std::int32_t,
											   const wchar_t*)
{
	return nullptr;
}

IGUIFileOpenDialog* CGUIEnvironment::addFileOpenDialog(const wchar_t*, bool, IGUIElement*, std::int32_t)
{
	return nullptr;
}

IGUIColorSelectDialog* CGUIEnvironment::addColorSelectDialog(const wchar_t*, bool, IGUIElement*, std::int32_t)
{
	return nullptr;
}

IGUIEditBox* CGUIEnvironment::addEditBox(const wchar_t*, const core::rect<std::int32_t>&, bool, IGUIElement*,
										 std::int32_t)
{
	return nullptr;
}

IGUISpinBox* CGUIEnvironment::addSpinBox(const wchar_t*, const core::rect<std::int32_t>&, IGUIElement*, std::int32_t)
{
	return nullptr;
}

IGUIInOutFader* CGUIEnvironment::addInOutFader(const core::rect<std::int32_t>*, IGUIElement*, std::int32_t)
{
	return nullptr;
}

IGUITabControl* CGUIEnvironment::addTabControl(const core::rect<std::int32_t>&, IGUIElement*, bool, bool, std::int32_t)
{
	return nullptr;
}

IGUITab* CGUIEnvironment::addTab(const core::rect<std::int32_t>&, IGUIElement*, std::int32_t) { return nullptr; }

IGUIContextMenu* CGUIEnvironment::addContextMenu(const core::rect<std::int32_t>&, IGUIElement*, std::int32_t)
{
	return nullptr;
}

IGUIContextMenu* CGUIEnvironment::addMenu(IGUIElement*, std::int32_t) { return nullptr; }

IGUIToolBar* CGUIEnvironment::addToolBar(IGUIElement*, std::int32_t) { return nullptr; }

IGUIComboBox* CGUIEnvironment::addComboBox(const core::rect<std::int32_t>&, IGUIElement*, std::int32_t)
{
	return nullptr;
}

IGUITable* CGUIEnvironment::addTable(const core::rect<std::int32_t>&, IGUIElement*, std::int32_t, bool)
{
	return nullptr;
}

IGUIElementFactory* CGUIEnvironment::getDefaultGUIElementFactory() const { return getGUIElementFactory(0); }

void CGUIEnvironment::registerGUIElementFactory(IGUIElementFactory* factory)
{
	if (factory == nullptr)
		return;
	factory->grab();
	GUIElementFactoryList.push_back(factory);
}

std::uint32_t CGUIEnvironment::getRegisteredGUIElementFactoryCount() const
{
	return static_cast<std::uint32_t>(GUIElementFactoryList.size());
}

IGUIElementFactory* CGUIEnvironment::getGUIElementFactory(std::uint32_t index) const
{
	return index < GUIElementFactoryList.size() ? GUIElementFactoryList[index] : nullptr;
}

IGUIElement* CGUIEnvironment::addGUIElement(const char* elementName, IGUIElement* parent)
{
	// By index: a factory may register another one while it is asked.
	for (std::size_t i = 0; i < GUIElementFactoryList.size(); ++i)
		if (IGUIElement* element = GUIElementFactoryList[i]->addGUIElement(elementName, parentOrRoot(parent)))
			return element;
	return nullptr;
}

} // namespace gui
} // namespace lumora
